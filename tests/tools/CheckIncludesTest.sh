#!/bin/sh
# The include check against the real folder table: on the real sources it
# passes; on a small fixture tree, each row below plants one file with one
# include and expects the check to pass or to fail naming that file's line.
#   CheckIncludesTest.sh CHECK_INCLUDES SOURCE_FOLDER
set -u
check=$(readlink -f "$1")
sources=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! sh "$check" "$sources" >"$work/out" 2>&1; then
    fail "the real sources:"
    cat "$work/out"
fi

# The README shows the table as it stands: the fenced block after its
# mention of src/FOLDERS.
awk '/src\/FOLDERS/ { seen = 1 } seen && /^```/ { if (inside) exit; inside = 1; next } inside' \
    "$sources/../README.md" >"$work/shown"
if ! cmp -s "$work/shown" "$sources/FOLDERS"; then
    fail "the README's folder table differs from src/FOLDERS:"
    diff "$work/shown" "$sources/FOLDERS"
fi

# A tree with the real table, a folder for each of its rows and two headers
# to include.
fixture() {
    rm -rf "$work/src"
    mkdir "$work/src"
    cp "$sources/FOLDERS" "$work/src/FOLDERS"
    for folder in $(grep -v '^[[:space:]]*#' "$sources/FOLDERS" | awk '{print $1}'); do
        mkdir "$work/src/$folder"
    done
    : >"$work/src/base/Colour.h"
    : >"$work/src/wordlist/WordText.h"
}

# expect pass|fail FILE INCLUDE_LINE: FILE (under src/) holds the include on
# its second line.
expect() {
    fixture
    mkdir -p "$(dirname "$work/src/$2")"
    printf '#pragma once\n%s\n' "$3" >"$work/src/$2"
    if sh "$check" "$work/src" >"$work/out" 2>&1; then
        [ "$1" = pass ] || fail "$2 with '$3' passed"
    elif [ "$1" = pass ]; then
        fail "$2 with '$3' failed:"
        cat "$work/out"
    elif ! grep -q "src/$2:2:" "$work/out"; then
        fail "$2 with '$3' failed without naming the line:"
        cat "$work/out"
    fi
}

expect pass wordlist/WordFile.cpp '#include "base/Colour.h"'
expect pass wordlist/WordFile.cpp '#include "WordText.h"'
expect pass wordlist/WordFile.cpp '#include "./WordText.h"'
expect pass wordlist/WordFile.cpp '#include "../base/Colour.h"'
expect pass wordlist/WordFile.cpp '#include <vector>'
expect pass windows/Form1.cpp '#include <QWidget>'
expect pass windows/Form1.cpp '#include "game/GameTable.h"'
expect pass platform/QtPlatform.cpp '#include <pulse/simple.h>'
expect pass main.cpp '#include "windows/ProgramWindows.h"'

expect fail wordlist/WordText.cpp '#include "settings/SettingsState.h"'
expect fail wordlist/WordText.cpp '#include "../settings/SettingsState.h"'
expect fail wordlist/WordText.cpp '#include "./../settings/SettingsState.h"'
expect fail wordlist/WordText.cpp '#include <settings/SettingsState.h>'
expect fail wordlist/WordText.cpp '  #  include   "settings/SettingsState.h"'
expect fail wordlist/deeper/Part.h '#include "../../settings/SettingsState.h"'
expect fail base/Colour.h '#include "wordlist/WordText.h"'
expect fail platform/QtPlatform.cpp '#include "game/GameTable.h"'
expect fail program/Program.cpp '#include "windows/Form1.h"'
expect fail game/Mark.h '#include <QString>'
expect fail game/Mark.h '#include <QtCore/QString>'
expect fail game/Mark.h '#include <qglobal.h>'
expect pass game/Mark.h '#include <queue>'
expect fail game/Mark.h '#include "../../outside.h"'
expect fail game/Mark.h '#include "../main.h"'
expect fail game/Mark.h '#include "unlisted/Thing.h"'

# A folder that the table does not list.
fixture
mkdir "$work/src/unlisted"
: >"$work/src/unlisted/Thing.h"
if sh "$check" "$work/src" >"$work/out" 2>&1; then
    fail "a folder missing from the table passed"
fi

# A tree without its table.
fixture
rm "$work/src/FOLDERS"
if sh "$check" "$work/src" >"$work/out" 2>&1; then
    fail "a tree without its table passed"
fi

[ "$failures" -eq 0 ] || exit 1
echo "every row as expected"
