#!/bin/sh
# quintelle-mots as a player runs it, in a private folder: the round trip of
# the word list through a text file, --skip-bad, the exit statuses, and bad
# inputs that must leave the word list as it was.
#   QuintelleMotsTest.sh QUINTELLE_MOTS VERSION
set -u
tool=$(readlink -f "$1")
version=$2
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" LC_ALL=C.UTF-8
mkdir -p "$HOME" "$work/folder"
cd "$work/folder"

as_player=""
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run COMMAND...: the tool's status in $status, its output in out and err.
run() {
    $as_player "$tool" "$@" >"$work/out" 2>"$work/err"
    status=$?
}

# expect STATUS WHAT: the last run ended with STATUS.
expect() {
    [ "$status" = "$1" ] || fail "$2: status $status, not $1; stderr: $(cat "$work/err")"
}

# err_has TEXT WHAT / out_is TEXT WHAT
err_has() {
    grep -qF -- "$1" "$work/err" || fail "$2: stderr lacks '$1': $(cat "$work/err")"
}
out_is() {
    [ "$(cat "$work/out")" = "$1" ] || fail "$2: stdout is '$(cat "$work/out")', not '$1'"
}

# Only the files named may be in the folder: no temporary file left behind.
only_files() {
    listed=$(ls -A | sort | tr '\n' ' ')
    [ "$listed" = "$* " ] || fail "$what: folder holds '$listed', not '$* '"
}

what="no word file yet"
run count
expect 1 "$what"
err_has "Le fichier de mots 'mots.dat' est introuvable" "$what"
out_is "" "$what"
[ ! -e mots.dat ] || fail "$what: count created mots.dat"

what="import of a text with a byte-order mark, CR LF and small accented letters"
printf '\357\273\277abcde\r\n\303\251l\303\250ve\r\nC\305\223URS\r\n' >mots.txt
run import mots.txt
expect 0 "$what"
out_is "3 mots importés dans 'mots.dat'." "$what"
[ "$(wc -c <mots.dat)" = 15 ] || fail "$what: mots.dat is not three records"
run count
expect 0 "$what"
out_is 3 "$what"
run list
expect 0 "$what"
out_is "$(printf 'ABCDE\nÉLÈVE\nCŒURS')" "$what"
only_files mots.dat mots.txt

what="export then import gives the same file"
awk 'BEGIN { for (i = 0; i < 1200; i++) { w = ""; n = i
    for (j = 0; j < 5; j++) { w = sprintf("%c", 65 + n % 26) w; n = int(n / 26) } print w } }' \
    >long.txt
run import long.txt
expect 0 "$what"
cp mots.dat saved.dat
run export copy.txt
expect 0 "$what"
out_is "1200 mots exportés dans 'copy.txt'." "$what"
cmp -s copy.txt long.txt || fail "$what: the export differs from the imported text"
printf 'ABCDE\n' >mots.txt
run import mots.txt
run import copy.txt
expect 0 "$what"
cmp -s mots.dat saved.dat || fail "$what: mots.dat differs after the round trip"
run list
[ "$(cat "$work/out")" = "$(cat long.txt)" ] || fail "$what: list differs from the export"
only_files copy.txt long.txt mots.dat mots.txt saved.dat

what="a bad line stops the import"
printf 'abcde\nabcd\nfghij\n' >bad.txt
run import bad.txt
expect 1 "$what"
err_has "bad.txt, ligne 2 : 'abcd' : le mot doit comporter 5 lettres." "$what"
err_has "--skip-bad" "$what"
out_is "" "$what"
cmp -s mots.dat saved.dat || fail "$what: mots.dat changed"

what="--skip-bad leaves the bad line out"
run import --skip-bad bad.txt
expect 0 "$what"
out_is "2 mots importés dans 'mots.dat', 1 ligne laissée de côté." "$what"
run list
out_is "$(printf 'ABCDE\nFGHIJ')" "$what"
cp mots.dat saved.dat

# bad_import WHAT FILE [OPTION]: the import fails with a message and leaves
# mots.dat as it was.
bad_import() {
    what=$1
    shift
    run import "$@"
    expect 1 "$what"
    [ -s "$work/err" ] || fail "$what: no message"
    out_is "" "$what"
    cmp -s mots.dat saved.dat || fail "$what: mots.dat changed"
}

bad_import "missing text file" absent.txt
err_has "Le fichier 'absent.txt' est introuvable." "$what"
mkdir dossier
bad_import "a folder" dossier
err_has "'dossier' est un dossier" "$what"
printf 'abcde\n\351l\350ve\n' >latin1.txt
bad_import "a Windows-1252 text" --skip-bad latin1.txt
err_has "n'est pas un texte UTF-8 (ligne 2)" "$what"
: >empty.txt
bad_import "an empty text" empty.txt
err_has "ne contient aucun mot" "$what"
head -c 4096 /dev/urandom >garbage.txt
bad_import "random bytes" --skip-bad garbage.txt
awk 'BEGIN { for (i = 0; i < 32768; i++) { w = ""; n = i
    for (j = 0; j < 5; j++) { w = sprintf("%c", 65 + n % 26) w; n = int(n / 26) } print w } }' \
    >many.txt
bad_import "more than 32767 words" many.txt
err_has "32768 mots, plus que les 32767" "$what"
# Permissions bind a player, not root: as root, these cases run as nobody,
# who owns the folders as the player would, through a copy of the tool that
# nobody can reach.
player_tool=$tool
if [ "$(id -u)" = 0 ]; then
    cp "$tool" "$work/quintelle-mots"
    chmod 755 "$work" "$work/quintelle-mots"
    chown -R 65534:65534 "$work/folder" "$HOME"
    as_player="setpriv --reuid=65534 --regid=65534 --clear-groups"
    tool=$work/quintelle-mots
fi
printf 'abcde\n' >locked.txt
chmod 000 locked.txt
bad_import "an unreadable text" locked.txt
err_has "Impossible de lire le fichier 'locked.txt'." "$what"
chmod 444 mots.dat
bad_import "a write-protected word file" mots.txt
err_has "Impossible d'écrire le fichier de mots 'mots.dat' !" "$what"
chmod 644 mots.dat
as_player=""
tool=$player_tool

what="a truncated word file: the last partial record is ignored"
printf 'ab' >>mots.dat
run count
out_is 2 "$what"
cp saved.dat mots.dat

what="export over the word file itself"
run export ./mots.dat
expect 1 "$what"
err_has "est le fichier de mots lui-même" "$what"
cmp -s mots.dat saved.dat || fail "$what: mots.dat changed"

what="a result that cannot be written"
if [ -w /dev/full ]; then
    "$tool" list >/dev/full 2>"$work/err"
    status=$?
    expect 1 "$what"
    err_has "impossible d'écrire le résultat" "$what"
fi

what="help"
run --help
expect 0 "$what"
grep -q "^Usage : quintelle-mots" "$work/out" || fail "$what: no usage line"
for option in list count import export --skip-bad --help --version; do
    grep -qF -- " $option" "$work/out" || fail "$what: $option is not described"
done
grep -q -- "^  --  " "$work/out" || fail "$what: -- is not described"

what="version"
run --version
expect 0 "$what"
out_is "quintelle-mots $version" "$what"

what="-- ends the options, for a file named like one"
run export -- -liste.txt
expect 0 "$what"
[ "$(cat -- -liste.txt)" = "$(printf 'ABCDE\nFGHIJ')" ] || fail "$what: -liste.txt is not the export"
rm -f -- -liste.txt

what="an unknown option"
run --force list
err_has "quintelle-mots : option inconnue : '--force'." "$what"

for arguments in "" "lister" "list extra" "import" "count --skip-bad" "--force list"; do
    what="usage error: '$arguments'"
    # shellcheck disable=SC2086
    run $arguments
    expect 2 "$what"
    err_has "Pour l'aide : quintelle-mots --help" "$what"
    out_is "" "$what"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "quintelle-mots: all cases passed"
