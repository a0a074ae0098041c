#!/bin/sh
# The attack table of the command-line tools: each row a hostile or unlucky
# condition, the command run on it and the result expected. Every row runs
# under a watchdog and a memory limit that fail it when exceeded, and prints
# its time and peak memory.
#   ToolsAttackTest.sh QUINTELLE_MOTS QUINTELLE_LAUNCHER [sanitized]
# A sanitized build cannot run under an address-space limit: its rows are
# held to a resident-memory limit instead, enforced by the sanitizer.
set -u
# The files made here keep the modes the rows expect under any umask: the
# read-only row's player is another user, who must reach them.
umask 022
tool=$(readlink -f "$1")
launcher=$(readlink -f "$2")
sanitized=${3:-}
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

[ -x /usr/bin/time ] || {
    echo "FAIL: /usr/bin/time is missing (package time, make deps-test)"
    exit 1
}

# "Within a few seconds and under 100 MB", with room for a loaded machine;
# the sanitizers' own memory and slowness are allowed for.
if [ "$sanitized" = sanitized ]; then
    seconds=30
    memory_mb=250
    limit_memory="export ASAN_OPTIONS=\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}hard_rss_limit_mb=$memory_mb"
else
    seconds=5
    memory_mb=100
    limit_memory="ulimit -v $((memory_mb * 1024))"
fi

failures=0
fail() {
    echo "FAIL: $row: $*"
    failures=$((failures + 1))
}

# row NAME STATUS COMMAND...: runs COMMAND under the watchdog and the memory
# limit, its output in $work/out and $work/err, and fails the row when it
# does not end with STATUS.
row() {
    row=$1
    expected=$2
    shift 2
    /usr/bin/time -f '%e %M' -o "$work/usage" \
        timeout -k 1 "$seconds" sh -c "$limit_memory"' && exec "$@"' sh "$@" \
        </dev/null >"$work/out" 2>"$work/err"
    status=$?
    # The last line: a killed command has a line about its signal first.
    usage=$(tail -n 1 "$work/usage")
    elapsed=${usage% *}
    peak_kb=${usage#* }
    echo "row: $row: status $status, $elapsed s, $((peak_kb / 1024)) MB"
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        fail "no answer within $seconds s"
    elif [ "$status" -gt 128 ]; then
        fail "killed by signal $((status - 128)) (memory limit $memory_mb MB?): $(tail -c 300 "$work/err")"
    elif [ "$status" != "$expected" ]; then
        fail "status $status, not $expected: $(head -c 300 "$work/err")"
    fi
    [ "$peak_kb" -le $((memory_mb * 1024)) ] || fail "peak memory $((peak_kb / 1024)) MB"
}

err_has() {
    grep -qF -- "$1" "$work/err" || fail "stderr lacks '$1': $(head -c 300 "$work/err")"
}
out_is() {
    [ "$(cat "$work/out")" = "$1" ] || fail "stdout is '$(head -c 300 "$work/out")', not '$1'"
}
# At most a screenful of messages, however many lines are bad.
err_short() {
    [ "$(wc -l <"$work/err")" -le 24 ] || fail "$(wc -l <"$work/err") lines of messages"
}

# quintelle-mots, in a game folder holding a word list that a failed import
# must leave as it was.
game=$work/game
mkdir -p "$game"
cd "$game" || exit 1
printf 'AVANT\n' >saved.txt
"$tool" import saved.txt >/dev/null && cp mots.dat saved.dat || {
    echo "FAIL: the word list of the table cannot be made"
    exit 1
}
# import_row NAME STATUS FILE [OPTION]: the import of FILE; a failed one
# leaves mots.dat as it was.
import_row() {
    name=$1
    expected=$2
    shift 2
    cp saved.dat mots.dat
    row "$name" "$expected" "$tool" import "$@"
    if [ "$expected" != 0 ]; then
        cmp -s mots.dat saved.dat || fail "mots.dat changed"
        out_is ""
    fi
    err_short
}
mib16=16777216
# Each big input is removed after its row: the table runs beside others.

head -c $mib16 /dev/zero | tr '\0' '\n' >empty-lines.txt
import_row "16 MiB of empty lines" 1 empty-lines.txt
err_has "16777216 lignes refusées"
rm empty-lines.txt

yes "$(printf '\r')" | head -c $mib16 >empty-crlf.txt
import_row "16 MiB of empty CR LF lines, skipped" 1 --skip-bad empty-crlf.txt
err_has "ne contient aucun mot"
rm empty-crlf.txt

# Words of every length from 1 to 12 letters, one in twelve a word.
block=$(for n in 1 2 3 4 5 6 7 8 9 10 11 12; do printf '%.*s\n' "$n" abcdefghijkl; done)
yes "$block" | head -c 13500000 >dictionary.txt
import_row "a 13.5 MB dictionary with more than 32767 words, skipped" 1 --skip-bad dictionary.txt
err_has "plus que les 32767"
grep -q "ligne" "$work/err" && fail "the lines are reported although the count refuses the file"
rm dictionary.txt

awk 'BEGIN { for (i = 0; i < 32767; i++) { w = ""; n = i
    for (j = 0; j < 5; j++) { w = sprintf("%c", 65 + n % 26) w; n = int(n / 26) } print w } }' \
    >fullest.txt
head -c 2000000 /dev/zero | tr '\0' '\n' >>fullest.txt
import_row "the fullest list among 2 million empty lines, skipped" 0 --skip-bad fullest.txt
out_is "32767 mots importés dans 'mots.dat', 2000000 lignes laissées de côté."
rm fullest.txt

head -c $mib16 /dev/zero | tr '\0' 'a' >one-line.txt
import_row "one 16 MiB line with no line end" 1 --skip-bad one-line.txt
err_has "ligne 1 : 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…' : le mot doit comporter 5 lettres"
rm one-line.txt

truncate -s $mib16 zeros.txt
import_row "16 MiB of NUL bytes, sparse" 1 zeros.txt
err_has "ligne 1 : '??????????????????????????????…' : le mot contient un caractère"

head -c $mib16 /dev/zero | tr '\0' '\377' >not-utf8.txt
import_row "16 MiB that are not UTF-8" 1 not-utf8.txt
err_has "n'est pas un texte UTF-8 (ligne 1)"
rm not-utf8.txt

truncate -s $((mib16 + 1)) too-big.txt
import_row "one byte more than 16 MiB" 1 too-big.txt
err_has "trop gros"
truncate -s 8G huge.txt
import_row "an 8 GiB sparse file" 1 huge.txt
err_has "trop gros"

printf 'abcde\rfghij\r\rklmno' >cr-only.txt
import_row "a text with CR line ends" 1 cr-only.txt
err_has "cr-only.txt, ligne 3 : '' : le mot doit comporter 5 lettres."
import_row "a text with CR line ends, skipped" 0 --skip-bad cr-only.txt
out_is "3 mots importés dans 'mots.dat', 1 ligne laissée de côté."

mkfifo fifo.txt
import_row "a named pipe that nobody writes" 1 fifo.txt
err_has "n'est pas un fichier ordinaire"
ln -s /dev/zero zero.txt
import_row "a link to /dev/zero" 1 zero.txt
err_has "n'est pas un fichier ordinaire"

# A file-size limit (ulimit -f, in KiB) smaller than the new list: the write
# fails as on a full disk, with the message, rather than killing the tool.
awk 'BEGIN { for (i = 0; i < 400; i++) printf "%c%c%c%c%c\n", 65 + i % 26, 65 + int(i / 26) % 26, 66, 67, 68 }' >many.txt
row "an import past the file-size limit" 1 sh -c 'ulimit -f 1 && exec "$1" import many.txt' sh "$tool"
cmp -s mots.dat saved.dat || fail "mots.dat changed"
err_has "Impossible d'écrire le fichier de mots 'mots.dat' !"

# export_row NAME STATUS TARGET [COMMAND...]: the export of the list into
# TARGET, through COMMAND (a shell line) when given.
printf 'abcde\nfghij\nklmno\n' >words.txt
"$tool" import words.txt >/dev/null
cp mots.dat saved.dat
words=$(printf 'ABCDE\nFGHIJ\nKLMNO')
exported="quintelle-mots : 3 mots exportés"

row "export into -" 0 "$tool" export -
out_is "$words"
err_has "$exported sur la sortie standard."

ln -s /dev/stdout sortie
row "export into a link to /dev/stdout, standard output a file" 0 \
    sh -c '"$1" export sortie >got.txt' sh "$tool"
[ -L sortie ] || fail "the link was replaced"
[ "$(cat got.txt)" = "$words" ] || fail "the file got '$(head -c 100 got.txt)'"
row "export into a link to /dev/stdout, standard output a pipe" 0 \
    sh -c '"$1" export sortie | cat >got.txt' sh "$tool"
[ -L sortie ] || fail "the link was replaced"
[ "$(cat got.txt)" = "$words" ] || fail "the pipe got '$(head -c 100 got.txt)'"

mkfifo pipe
row "export into a named pipe that is read" 0 \
    sh -c 'cat pipe >got.txt & "$1" export pipe; status=$?; wait; exit $status' sh "$tool"
[ -p pipe ] || fail "the named pipe was replaced"
[ "$(cat got.txt)" = "$words" ] || fail "the pipe got '$(head -c 100 got.txt)'"

row "export into a terminal" 0 script -qec "'$tool' export /dev/tty" /dev/null
[ "$(tr -d '\r' <"$work/out" | grep -v '^quintelle-mots')" = "$words" ] ||
    fail "the terminal shows '$(head -c 200 "$work/out")'"

ln -s /dev/null nulle
row "export into a link to /dev/null" 0 "$tool" export nulle
[ -L nulle ] || fail "the link was replaced"
err_has "$exported dans 'nulle'."

if [ -w /dev/full ]; then
    row "export into /dev/full" 1 "$tool" export /dev/full
    err_has "Impossible d'écrire le fichier '/dev/full'."
fi

ln -s absent/cible.txt pendant
row "export into a dangling link" 1 "$tool" export pendant
[ -L pendant ] && [ ! -e absent ] || fail "the link was replaced or followed"

if [ "$(id -u)" = 0 ]; then
    # A disk that does not exist: nothing can be written whatever happens.
    if mknod disque b 240 0 2>/dev/null; then
        row "export into a disk" 1 "$tool" export disque
        err_has "'disque' est un disque : rien n'est exporté."
        [ -b disque ] || fail "the disk was replaced"
    fi
fi
cmp -s mots.dat saved.dat || fail "the exports changed mots.dat"

"$tool" import many.txt >/dev/null || fail "the list of 400 words cannot be made"
row "an export past the file-size limit" 1 sh -c 'ulimit -f 1 && exec "$1" export grand.txt' sh "$tool"
err_has "Impossible d'écrire le fichier 'grand.txt'."
[ ! -e grand.txt ] || fail "a part of the export was left as grand.txt"

# The launcher, with a fake game program that records where it runs, or
# the launcher's error that it is given to show.
cd "$work" || exit 1
mkdir defaults
for file in mots.dat quintelle.ini quintelle.ima quintelle.hlp rouge.son jaune.son rien.son; do
    echo "default $file" >"defaults/$file"
done
mkdir -m 777 records
cat >fake-game <<'GAME'
#!/bin/sh
if [ "${1:-}" = --launcher-error ]; then
    printf '%s\n' "$2" >"$RAN.error"
    exit 1
fi
pwd >"$RAN"
GAME
chmod 755 fake-game
ran=$work/records/ran
# The launcher on the fake game and the defaults, for env to start. A copy
# of it, since the player of the read-only row may not reach the checkout.
cp "$launcher" "$work/quintelle-launcher"
chmod 755 "$work/quintelle-launcher"
start=$work/start-launcher
printf '#!/bin/sh\nexec sh "%s" "%s" "%s"\n' "$work/quintelle-launcher" "$work/fake-game" "$work/defaults" >"$start"
chmod 755 "$start"

# A folder the player cannot write to: as root, the player is nobody.
folder=$work/read-only/quintelle
mkdir -p "$folder"
cp defaults/mots.dat defaults/quintelle.ini "$folder"
chmod 555 "$folder"
chmod 755 "$work"
as_player=
[ "$(id -u)" = 0 ] && as_player="setpriv --reuid=65534 --regid=65534 --clear-groups"
# shellcheck disable=SC2086
row "a read-only game folder without the sounds" 0 \
    $as_player env -i PATH="$PATH" RAN="$ran" XDG_DATA_HOME="$work/read-only" "$start"
[ "$(cat "$ran" 2>/dev/null)" = "$folder" ] || fail "the game did not start in $folder"
err_has "rouge.son"
# A desktop may start it with its standard error closed: the line is lost,
# the game starts all the same.
rm -f "$ran"
# shellcheck disable=SC2086
row "a read-only game folder without the sounds, standard error closed" 0 \
    $as_player env -i PATH="$PATH" RAN="$ran" XDG_DATA_HOME="$work/read-only" \
    sh -c '"$1" 2>&-' sh "$start"
[ "$(cat "$ran" 2>/dev/null)" = "$folder" ] || fail "the game did not start in $folder"

mkdir cwd
cd cwd || exit 1
rm -f "$ran"
row "a relative HOME, XDG_DATA_HOME unset" 1 env -i PATH="$PATH" RAN="$ran" HOME=maison "$start"
err_has "HOME"
[ ! -e "$ran" ] || fail "the game started"
grep -q "HOME" "$ran.error" 2>/dev/null || fail "the game was not given the error to show"
[ ! -e maison ] || fail "a folder was made under the current folder"
rm -f "$ran.error"
row "no HOME, standard error full" 1 env -i PATH="$PATH" RAN="$ran" sh -c '"$1" 2>/dev/full' sh "$start"
grep -q "HOME" "$ran.error" 2>/dev/null || fail "the game was not given the error to show"
rm -f "$ran.error"
row "no HOME, standard error closed" 1 env -i PATH="$PATH" RAN="$ran" sh -c '"$1" 2>&-' sh "$start"
grep -q "HOME" "$ran.error" 2>/dev/null || fail "the game was not given the error to show"
# An empty PATH: the launcher's own commands are found all the same.
mkdir "$work/home"
row "an empty PATH" 0 env -i PATH= RAN="$ran" HOME="$work/home" \
    /bin/sh "$work/quintelle-launcher" "$work/fake-game" "$work/defaults"
[ "$(cat "$ran" 2>/dev/null)" = "$work/home/.local/share/quintelle" ] || fail "the game did not start"
[ -f "$work/home/.local/share/quintelle/mots.dat" ] || fail "the word list was not copied in"
rm -f "$ran"
row "a relative HOME and a relative XDG_DATA_HOME" 1 \
    env -i PATH="$PATH" RAN="$ran" HOME=maison XDG_DATA_HOME=donnees "$start"
[ ! -e "$ran" ] || fail "the game started"
[ ! -e maison ] && [ ! -e donnees ] || fail "a folder was made under the current folder"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "attack table of the tools: all rows passed"
