#!/bin/sh
# The launcher with a fake game program in a private home: it creates the
# game folder, seeds it with the default files that are missing, never
# replaces a file the player has, and starts the program inside it; it makes
# the copies as the umask says, and answers at the shell like the game. When
# it cannot start the game, the game shows why, unless a terminal does.
#   LauncherTest.sh QUINTELLE_LAUNCHER VERSION
set -u
launcher=$(readlink -f "$1")
version=$2
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
cd "$work"
files="mots.dat quintelle.ini quintelle.ima quintelle.hlp rouge.son jaune.son rien.son"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The defaults, each file holding its own name; one read-only, as files
# installed by a package may be.
mkdir defaults
for file in $files; do
    echo "default $file" >"defaults/$file"
done
chmod 444 defaults/mots.dat

# The fake game: records where it runs and what it finds there, or the
# launcher's error that it is given to show.
cat >game <<'GAME'
#!/bin/sh
if [ "${1:-}" = --launcher-error ]; then
    printf '%s\n' "$2" >"$RAN.error"
    exit 1
fi
pwd >"$RAN"
ls -A >"$RAN.files"
GAME
chmod 755 game
export RAN="$work/ran"

# start [ENVIRONMENT...]: runs the launcher in a clean environment.
start() {
    rm -f "$RAN" "$RAN.files" "$RAN.error"
    env -i PATH="$PATH" RAN="$RAN" "$@" sh "$launcher" "$work/game" "$work/defaults" \
        >"$work/out" 2>"$work/err"
    status=$?
}

folder=$work/xdg/quintelle
what="first start"
start HOME="$work/home" XDG_DATA_HOME="$work/xdg"
[ "$status" = 0 ] || fail "$what: status $status: $(cat "$work/err")"
[ "$(cat "$RAN" 2>/dev/null)" = "$folder" ] || fail "$what: the game did not run in $folder"
for file in $files; do
    cmp -s "defaults/$file" "$folder/$file" || fail "$what: $file is not the default"
done
[ "$(ls -A "$folder" | wc -l)" = 7 ] || fail "$what: the folder holds not just the seven files: $(ls -A "$folder" | tr "\n" " ")"
[ ! -e "$work/home" ] || fail "$what: HOME was used although XDG_DATA_HOME is set"
[ ! -e "$RAN.error" ] || fail "$what: the game was given an error: $(cat "$RAN.error")"

what="later start, the player's own files kept although the defaults are newer"
echo "player words" >"$folder/mots.dat"
echo "player settings" >"$folder/quintelle.ini"
rm "$folder/rouge.son"
touch -d tomorrow defaults/*
start HOME="$work/home" XDG_DATA_HOME="$work/xdg"
[ "$status" = 0 ] || fail "$what: status $status: $(cat "$work/err")"
[ "$(cat "$folder/mots.dat")" = "player words" ] || fail "$what: mots.dat replaced"
[ "$(cat "$folder/quintelle.ini")" = "player settings" ] || fail "$what: quintelle.ini replaced"
cmp -s defaults/rouge.son "$folder/rouge.son" || fail "$what: the missing rouge.son is not seeded"
[ "$(ls -A "$folder" | wc -l)" = 7 ] || fail "$what: leftover files: $(ls -A "$folder")"

what="a broken link of a player's file is left alone"
rm "$folder/quintelle.ini"
ln -s "$work/elsewhere/quintelle.ini" "$folder/quintelle.ini"
start HOME="$work/home" XDG_DATA_HOME="$work/xdg"
[ -L "$folder/quintelle.ini" ] || fail "$what: the link was replaced"
[ ! -e "$work/elsewhere" ] || fail "$what: a file was written through the link"

what="the program and defaults named relative to the current folder, as make run does"
rm -rf "$work/named"
rm -f "$RAN"
env -i PATH="$PATH" RAN="$RAN" HOME="$work/home" XDG_DATA_HOME="$work/named" \
    sh "$launcher" ./game defaults >"$work/out" 2>"$work/err"
[ "$(cat "$RAN" 2>/dev/null)" = "$work/named/quintelle" ] ||
    fail "$what: the game did not run in the game folder: $(cat "$work/err")"
for file in $files; do
    cmp -s "defaults/$file" "$work/named/quintelle/$file" || fail "$what: $file is not the default"
done

what="no XDG_DATA_HOME: the folder is under HOME"
start HOME="$work/home"
[ "$(cat "$RAN" 2>/dev/null)" = "$work/home/.local/share/quintelle" ] ||
    fail "$what: the game ran in '$(cat "$RAN" 2>/dev/null)'"

what="a relative XDG_DATA_HOME is not valid and is ignored"
rm -rf "$work/home"
start HOME="$work/home" XDG_DATA_HOME="relative"
[ "$(cat "$RAN" 2>/dev/null)" = "$work/home/.local/share/quintelle" ] ||
    fail "$what: the game ran in '$(cat "$RAN" 2>/dev/null)'"
[ ! -e relative ] || fail "$what: a relative folder was created"

# shown WHAT MESSAGE: the launcher said MESSAGE on stderr and had the game
# show it, with status 1, and the game did not start.
shown() {
    [ "$status" = 1 ] || fail "$1: status $status, not 1"
    [ "$(cat "$work/err")" = "quintelle-launcher : $2" ] || fail "$1: stderr is '$(cat "$work/err")'"
    [ "$(cat "$RAN.error" 2>/dev/null)" = "$2" ] ||
        fail "$1: the game was not given the error to show: '$(cat "$RAN.error" 2>/dev/null)'"
    [ ! -e "$RAN" ] || fail "$1: the game ran"
}

what="no HOME and no XDG_DATA_HOME"
start
shown "$what" "HOME n'est pas défini : pas de dossier de jeu."

what="a relative HOME"
start HOME=relative-home
shown "$what" "HOME n'est pas un chemin absolu : pas de dossier de jeu."
[ ! -e relative-home ] || fail "$what: a relative folder was created"

what="an error at a terminal is said there only"
rm -f "$RAN.error"
script -qec "env -i PATH='$PATH' RAN='$RAN' sh '$launcher' '$work/game' '$work/defaults'" \
    /dev/null >"$work/out" 2>&1 </dev/null
status=$?
[ "$status" = 1 ] || fail "$what: status $status, not 1"
grep -q "quintelle-launcher : HOME n'est pas défini" "$work/out" ||
    fail "$what: the terminal shows '$(cat "$work/out")'"
[ ! -e "$RAN.error" ] || fail "$what: the game was given the error too"

what="a missing program"
rm -f "$RAN"
env -i PATH="$PATH" HOME="$work/home2" sh "$launcher" "$work/absent" "$work/defaults" \
    >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] || fail "$what: status $status, not 1"
[ "$(cat "$work/err")" = "quintelle-launcher : programme introuvable : $work/absent" ] ||
    fail "$what: stderr is '$(cat "$work/err")'"

what="the game folder's name is taken by a file"
mkdir -p "$work/taken"
echo "not a folder" >"$work/taken/quintelle"
start HOME="$work/home" XDG_DATA_HOME="$work/taken"
shown "$what" "impossible de créer le dossier de jeu $work/taken/quintelle"
[ "$(cat "$work/taken/quintelle")" = "not a folder" ] || fail "$what: the file changed"

what="a game folder that the player may not enter"
# Permissions bind a player, not root: as root, the player is nobody.
# The checkout may sit where nobody cannot read (a private home or
# temporary folder): the player runs a copy of the launcher.
as_player=""
player_launcher=$launcher
if [ "$(id -u)" = 0 ]; then
    as_player="setpriv --reuid=65534 --regid=65534 --clear-groups"
    chmod 755 "$work"
    player_launcher=$work/quintelle-launcher
    cp "$launcher" "$player_launcher"
    chmod 755 "$player_launcher"
fi
mkdir -p "$work/closed/quintelle"
[ -z "$as_player" ] || chown -R 65534:65534 "$work/closed"
chmod 600 "$work/closed/quintelle"
rm -f "$RAN"
# The fake game writes its record as the player.
: >"$RAN.error"
[ -z "$as_player" ] || chown 65534:65534 "$RAN.error"
$as_player env -i PATH="$PATH" RAN="$RAN" HOME="$work/home" XDG_DATA_HOME="$work/closed" \
    sh "$player_launcher" "$work/game" "$work/defaults" >"$work/out" 2>"$work/err"
status=$?
shown "$what" "impossible d'ouvrir le dossier de jeu $work/closed/quintelle"
chmod 755 "$work/closed/quintelle"

# Root started with a player's HOME or XDG_DATA_HOME (sudo -E) refuses, and
# leaves nothing of root's among the player's files; as a player, another's
# home is not writable anyway.
if [ "$(id -u)" = 0 ]; then
    mkdir -p "$work/theirs/.local/share/quintelle" "$work/fresh-home"
    chown -R 65534:65534 "$work/theirs" "$work/fresh-home"
    for case in "theirs/.local/share" "fresh-home/.local/share"; do
        what="root with the game folder in $case, the player's"
        before=$(find "$work/${case%%/*}" -printf '%p %u\n' | sort)
        start HOME="$work/${case%%/*}"
        shown "$what" "le dossier de jeu $work/$case/quintelle appartient à l'utilisateur nobody : lancez le jeu depuis son compte, pas en root."
        [ "$(find "$work/${case%%/*}" -printf '%p %u\n' | sort)" = "$before" ] ||
            fail "$what: the player's folder changed: $(find "$work/${case%%/*}" -user 0)"
    done
fi

# The copies' modes under three umasks, although the defaults are read-only.
for case in 022:644:755 002:664:775 077:600:700; do
    mask=${case%%:*}
    file_mode=${case#*:}
    file_mode=${file_mode%:*}
    folder_mode=${case##*:}
    what="umask $mask"
    rm -rf "$work/masked"
    umask "$mask"
    start HOME="$work/home" XDG_DATA_HOME="$work/masked"
    umask 022
    [ "$status" = 0 ] || fail "$what: status $status: $(cat "$work/err")"
    [ "$(stat -c %a "$work/masked/quintelle")" = "$folder_mode" ] ||
        fail "$what: the game folder has mode $(stat -c %a "$work/masked/quintelle")"
    for file in $files; do
        [ "$(stat -c %a "$work/masked/quintelle/$file")" = "$file_mode" ] ||
            fail "$what: $file has mode $(stat -c %a "$work/masked/quintelle/$file"), not $file_mode"
    done
done

# A game folder on a USB stick (FAT, exFAT), whose mount fixes every file's
# mode and refuses chmod: every file is seeded all the same.
what="a file system that refuses a change of mode"
mkdir -p "$work/fixed-modes"
printf '#!/bin/sh\necho "chmod: Operation not permitted" >&2\nexit 1\n' >"$work/fixed-modes/chmod"
chmod 755 "$work/fixed-modes/chmod"
start HOME="$work/home" XDG_DATA_HOME="$work/stick" PATH="$work/fixed-modes:$PATH"
[ "$status" = 0 ] || fail "$what: status $status: $(cat "$work/err")"
for file in $files; do
    cmp -s "defaults/$file" "$work/stick/quintelle/$file" || fail "$what: $file is not seeded"
done
[ ! -s "$work/err" ] || fail "$what: the launcher said: $(cat "$work/err")"

# At the shell: --help and --version answer and start nothing, an unknown
# option or one argument too many is refused with status 2; -- ends the
# options.
# shell STATUS OUT_START ERR_START ARGUMENTS...
shell() {
    expected=$1 out_start=$2 err_start=$3
    shift 3
    rm -f "$RAN"
    env -i PATH="$PATH" RAN="$RAN" HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
        sh "$launcher" "$@" >"$work/out" 2>"$work/err"
    status=$?
    what="arguments '$*'"
    [ "$status" = "$expected" ] || fail "$what: status $status, not $expected: $(cat "$work/err")"
    [ "$(head -c ${#out_start} "$work/out")" = "$out_start" ] ||
        fail "$what: stdout is '$(cat "$work/out")'"
    [ "$(head -c ${#err_start} "$work/err")" = "$err_start" ] ||
        fail "$what: stderr is '$(cat "$work/err")'"
    if [ "$expected" = 2 ]; then
        tail -n 1 "$work/err" | grep -qx "Pour l'aide : quintelle-launcher --help" ||
            fail "$what: no pointer to the help"
    fi
}
shell 0 "Usage : quintelle-launcher " "" --help
shell 0 "Usage : quintelle-launcher " "" -h "$work/game"
grep -q "^Code de sortie" "$work/out" || fail "--help: the exit statuses are not given"
shell 0 "quintelle-launcher $version" "" --version
[ "$(cat "$work/out")" = "quintelle-launcher $version" ] || fail "--version: '$(cat "$work/out")'"
[ ! -e "$RAN" ] || fail "--help or --version started the game"
shell 2 "" "quintelle-launcher : option inconnue : '--bogus'." --bogus
shell 2 "" "quintelle-launcher : option inconnue : '-x'." -x "$work/game"
shell 2 "" "quintelle-launcher : trop d'arguments" "$work/game" "$work/defaults" extra
shell 2 "" "quintelle-launcher : option inconnue : '--bogus'." "$work/game" --bogus
shell 0 "Usage : quintelle-launcher " "" "$work/game" "$work/defaults" --help
[ ! -e "$RAN" ] || fail "a refused command line started the game"
shell 0 "" "" -- "$work/game" "$work/defaults"
[ "$(cat "$RAN" 2>/dev/null)" = "$work/xdg/quintelle" ] || fail "after --: the game did not run"
shell 0 "" "" "$work/game" -- "$work/defaults"
[ "$(cat "$RAN" 2>/dev/null)" = "$work/xdg/quintelle" ] || fail "after --: the game did not run"

what="without arguments, the program and defaults of the build tree beside the script"
mkdir -p tree/tools tree/build/data
cp "$launcher" tree/tools/quintelle-launcher
cp game tree/build/quintelle
echo "build words" >tree/build/data/mots.dat
env -i PATH="$PATH" RAN="$RAN" HOME="$work/home3" sh tree/tools/quintelle-launcher \
    >"$work/out" 2>"$work/err"
[ "$(cat "$RAN" 2>/dev/null)" = "$work/home3/.local/share/quintelle" ] ||
    fail "$what: the build program did not run: $(cat "$work/err")"
[ "$(cat "$work/home3/.local/share/quintelle/mots.dat")" = "build words" ] ||
    fail "$what: mots.dat is not the build's"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "launcher: all cases passed"
