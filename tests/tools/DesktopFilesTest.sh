#!/bin/sh
# The desktop entry and the AppStream metainfo pass Debian's validators
# (desktop-file-utils, appstream), offline, warnings counting as failures.
# Without the validators the test fails: they are part of the test set-up.
#   DesktopFilesTest.sh INSTALL_FOLDER
set -u
folder=$1
desktop=$folder/fr.quintelle.Quintelle.desktop
metainfo=$folder/fr.quintelle.Quintelle.metainfo.xml

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
    command -v "${tool%%:*}" >/dev/null ||
        fail "${tool%%:*} is missing: install the Debian package ${tool#*:}"
done
[ "$failures" = 0 ] || exit 1

# desktop-file-validate exits 0 on warnings: any error or warning fails here.
report=$(desktop-file-validate "$desktop" 2>&1)
status=$?
if [ "$status" != 0 ] || printf '%s\n' "$report" | grep -qE ': (error|warning):'; then
    fail "desktop-file-validate: $report"
fi

if ! appstreamcli validate --no-net --strict --explain "$metainfo"; then
    fail "appstreamcli validate rejects $metainfo"
fi

# The two files name each other and what is installed.
grep -q '<launchable type="desktop-id">fr.quintelle.Quintelle.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch fr.quintelle.Quintelle.desktop"
grep -q '<id>fr.quintelle.Quintelle</id>' "$metainfo" || fail "the metainfo id is not the desktop id"
grep -qx 'Exec=quintelle-launcher' "$desktop" || fail "the desktop entry does not start the launcher"
grep -qx 'Icon=fr.quintelle.Quintelle' "$desktop" || fail "the desktop entry's icon is not the id"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "desktop files: valid"
