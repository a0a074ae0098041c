#!/bin/sh
# Each manual page, French and English, renders with man-db at 80 columns
# without a warning from groff, and names its command and its sections; it
# gives every exit status and the options that every command has, the game's
# page the whole score rule; the French pages keep the space that French
# puts before ":", ";", "?" and "!".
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

# render LANGUAGE_FOLDER COMMAND: the page as text in $work/page, one line a
# paragraph, with no word broken at a line end.
render() {
    MANWIDTH=2000 LC_ALL=C.UTF-8 man -E UTF-8 -l "$folder/$1$2.6" >"$work/page" 2>/dev/null
}
# says LANGUAGE_FOLDER COMMAND SECTION TEXT...: the section holds each text,
# its lines joined.
says() {
    render "$1" "$2"
    awk -v name="$3" '/^[^ ]/ { inside = ($0 == name); next } inside' "$work/page" |
        tr -s ' \n' '  ' >"$work/section"
    where="$1$2.6, $3"
    shift 3
    for text in "$@"; do
        grep -qF -- "$text" "$work/section" || fail "$where does not say '$text'"
    done
}

for command in quintelle quintelle-launcher quintelle-mots; do
    page "" "$command" NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES ENVIRONMENT EXAMPLES \
        "SEE ALSO"
    page fr/ "$command" NOM SYNOPSIS DESCRIPTION OPTIONS "CODE DE RETOUR" FICHIERS ENVIRONNEMENT \
        EXEMPLES "VOIR AUSSI"
    says "" "$command" SYNOPSIS "--help" "--version"
    says fr/ "$command" SYNOPSIS "--help" "--version"
    says "" "$command" OPTIONS "-h, --help" "--version"
    says fr/ "$command" OPTIONS "-h, --help" "--version"
    says "" "$command" "EXIT STATUS" " 0 " " 1 " " 2 "
    says fr/ "$command" "CODE DE RETOUR" " 0 " " 1 " " 2 "

    # French: a space before the double signs, none glued to a word.
    render fr/ "$command"
    if grep -nE "[^[:space:]][;!?]|[^[:space:]]:( |$)|«[^[:space:]]|[^[:space:]]»" "$work/page" \
        >"$work/glued"; then
        fail "fr/$command.6: a sign without its space: $(cat "$work/glued")"
    fi
done

# The exit statuses that need saying: no display, an unknown option.
says "" quintelle "EXIT STATUS" "no display" "DISPLAY" "-display" "unknown option"
says fr/ quintelle "CODE DE RETOUR" "aucun affichage" "DISPLAY" "-display" "option inconnue"
says "" quintelle-launcher "EXIT STATUS" "no display" "unknown option"
says fr/ quintelle-launcher "CODE DE RETOUR" "faute d'affichage" "option inconnue"
# The score rule whole: the penalty with the sounds' allowance, and every
# row of the fast game's score sheet.
says "" quintelle DESCRIPTION "Temps Malus" "1.25 seconds for each try" "Nombre de mots Trouvés" \
    "Temps de réflexion" "Nombre d'erreurs" "381.5"
says fr/ quintelle DESCRIPTION "Temps Malus" "1,25 seconde par essai" "Nombre de mots Trouvés" \
    "Temps de réflexion" "Nombre d'erreurs" "381,5"
# The launcher's copies and the umask.
says "" quintelle-launcher DESCRIPTION "umask"
says fr/ quintelle-launcher DESCRIPTION "umask"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "manual pages: all render without warnings"
