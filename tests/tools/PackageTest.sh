#!/bin/sh
# The built Debian package in the running system: apt-get installs it, the
# installed menu entry's command starts the game under a private X server
# with a new XDG_DATA_HOME, its main window appears and its game folder is
# seeded from the installed defaults; then the package is purged and the
# player's game folder is left as it was. Installing into the system needs
# root and a package built by `make deb`: `make deb-test` runs it, with
# QUINTELLE_PACKAGE_FOLDER naming the folder that holds the .deb. Without
# either it is skipped (77).
set -u
# shellcheck source=../support/private-servers.sh
. "$(dirname "$0")/../support/private-servers.sh"
app=fr.quintelle.Quintelle
files="mots.dat quintelle.ini quintelle.ima quintelle.hlp rouge.son jaune.son rien.son"

if [ "$(id -u)" != 0 ]; then
    echo "SKIP: installing the package into the system needs root"
    exit 77
fi
if [ -z "${QUINTELLE_PACKAGE_FOLDER:-}" ]; then
    echo "SKIP: no package to install: make deb-test builds one and runs this test"
    exit 77
fi
for tool in Xvfb:xvfb xdotool:xdotool; do
    command -v "${tool%%:*}" >/dev/null || {
        echo "FAIL: ${tool%%:*} is missing: install the Debian package ${tool#*:}"
        exit 1
    }
done
cd "$QUINTELLE_PACKAGE_FOLDER" || exit 1
set -- quintelle_*_"$(dpkg --print-architecture)".deb
if [ "$#" != 1 ] || [ ! -f "$1" ]; then
    echo "FAIL: $QUINTELLE_PACKAGE_FOLDER holds not one quintelle package: $*"
    exit 1
fi
deb=$1
# A quintelle the system already has is not this test's to remove.
if dpkg-query -W -f='${Status}' quintelle 2>/dev/null | grep -q 'ok installed'; then
    echo "FAIL: quintelle is already installed on this system: remove it first"
    exit 1
fi

work=$(mktemp -d)
server=""
game=""
installed=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    [ -n "$installed" ] && apt_get purge quintelle >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# Waits for another apt-get or dpkg to finish rather than failing on its lock.
apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -o DPkg::Lock::Timeout=300 "$@"
}

installed=yes
if ! apt_get install "./$deb" >"$work/apt.log" 2>&1; then
    cat "$work/apt.log"
    echo "FAIL: apt-get install ./$deb"
    exit 1
fi

desktop=/usr/share/applications/$app.desktop
for file in /usr/games/quintelle /usr/games/quintelle-launcher /usr/games/quintelle-mots \
    "$desktop" /usr/share/metainfo/$app.metainfo.xml /usr/share/icons/hicolor/32x32/apps/$app.png \
    /usr/share/man/man6/quintelle.6.gz /usr/share/man/fr/man6/quintelle-mots.6.gz \
    /usr/share/doc/quintelle/copyright; do
    [ -f "$file" ] || fail "$file is not installed"
done
for file in $files; do
    [ -f "/usr/share/quintelle/$file" ] || fail "the default $file is not installed"
done

# The menu entry's command, as a desktop session runs it: Debian's PATH for
# players holds /usr/games.
command=$(sed -n 's/^Exec=//p' "$desktop")
[ -n "$command" ] || fail "the menu entry has no Exec command"
home=$work/home
data=$work/data
runtime=$work/runtime
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
start_private_x_server "$work" 1024x768
display=$x_display
# shellcheck disable=SC2086 # the Exec command is split into its words
env -i HOME="$home" XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$runtime" DISPLAY="$display" \
    DBUS_SESSION_BUS_ADDRESS=disabled: PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
    $command >"$work/game.log" 2>&1 &
game=$!
if DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^Quintelle$' >/dev/null; then
    for file in $files; do
        cmp -s "/usr/share/quintelle/$file" "$data/quintelle/$file" ||
            fail "$file is not seeded into the new game folder"
    done
    [ "$(readlink -f "/proc/$game/cwd")" = "$data/quintelle" ] ||
        fail "the game does not run in its game folder"
    [ "$(readlink -f "/proc/$game/exe")" = /usr/games/quintelle ] ||
        fail "the menu entry did not start the installed game"
else
    fail "the main window did not appear: $(cat "$work/game.log")"
fi
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
game=""

# The player's folder, with a word list of their own, outlives the package.
printf 'player words' >"$data/quintelle/mots.dat"
snapshot() {
    (cd "$data" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort)
}
snapshot >"$work/before"
if apt_get purge quintelle >"$work/apt.log" 2>&1; then
    installed=""
else
    cat "$work/apt.log"
    fail "apt-get purge quintelle"
fi
for file in /usr/games/quintelle /usr/share/quintelle "$desktop"; do
    [ ! -e "$file" ] || fail "$file is left after the purge"
done
snapshot >"$work/after"
cmp -s "$work/before" "$work/after" || fail "the purge changed the game folder: $(diff "$work/before" "$work/after")"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "package: installed, played and purged; the game folder is the player's"
