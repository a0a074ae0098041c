#!/bin/sh
# Each manual page, French and English, renders with man-db at 80 columns
# without a warning from groff, and names its command and its sections.
# Without man and groff the test fails: they are part of the test set-up.
#   ManPagesTest.sh MAN_FOLDER
set -u
folder=$1
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in man:man-db groff:groff-base; do
    command -v "${tool%%:*}" >/dev/null ||
        fail "${tool%%:*} is missing: install the Debian package ${tool#*:}"
done
[ "$failures" = 0 ] || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# page LANGUAGE_FOLDER COMMAND SECTION_NAMES...
page() {
    file=$folder/$1$2.6
    if [ ! -f "$file" ]; then
        fail "$file is missing"
        return
    fi
    MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$file" >"$work/page" 2>"$work/err"
    [ -s "$work/err" ] && fail "$file: $(cat "$work/err")"
    head -n 1 "$work/page" | grep -q "^$(echo "$2" | tr a-z A-Z)(6) " ||
        fail "$file: the heading is not $2(6): $(head -n 1 "$work/page")"
    [ "$(LC_ALL=C.UTF-8 wc -L <"$work/page")" -le 80 ] || fail "$file: a line is wider than 80 columns"
    shift 2
    for section in "$@"; do
        grep -qx "$section" "$work/page" || fail "$file: no section $section"
    done
}

for command in quintelle quintelle-launcher quintelle-mots; do
    page "" "$command" NAME SYNOPSIS DESCRIPTION "EXIT STATUS" FILES ENVIRONMENT EXAMPLES "SEE ALSO"
    page fr/ "$command" NOM SYNOPSIS DESCRIPTION "CODE DE RETOUR" FICHIERS ENVIRONNEMENT EXEMPLES "VOIR AUSSI"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "manual pages: all render without warnings"
