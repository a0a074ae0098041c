#!/bin/sh
# cmake --install of the built tree into private prefixes: every file in its
# standard place, the manual pages too, the desktop files accepted by
# appstreamcli's tree check, and the installed launcher seeding a private
# game folder from the installed defaults without replacing a player's word
# list or settings, first with a fake game, then with the real one offscreen.
#   InstallTest.sh CMAKE BUILD_FOLDER
set -u
cmake=$1
build=$(readlink -f "$2")
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
prefix=$work/prefix
app=fr.quintelle.Quintelle
defaults="mots.dat quintelle.ima quintelle.hlp rouge.son jaune.son rien.son"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

for program in quintelle quintelle-mots quintelle-launcher; do
    [ -f "$prefix/bin/$program" ] && [ -x "$prefix/bin/$program" ] ||
        fail "bin/$program is not installed as a program"
done
for file in $defaults; do
    cmp -s "$build/data/$file" "$prefix/share/quintelle/$file" ||
        fail "share/quintelle/$file is not the built default"
done
for file in applications/$app.desktop metainfo/$app.metainfo.xml \
    icons/hicolor/32x32/apps/$app.png icons/hicolor/scalable/apps/$app.svg; do
    [ -f "$prefix/share/$file" ] || fail "share/$file is not installed"
done
for page in quintelle quintelle-launcher quintelle-mots; do
    for language in "" fr/; do
        [ -f "$prefix/share/man/${language}man6/$page.6" ] ||
            fail "share/man/${language}man6/$page.6 is not installed"
    done
done
# Width and height of a PNG: two big-endian words after its signature and
# the IHDR chunk header.
size=$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/32x32/apps/$app.png" | tr -s ' ')
[ "$size" = " 0 0 0 32 0 0 0 32" ] || fail "the 32x32 icon is not 32 x 32 (header:$size)"

if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net --strict "$prefix" || fail "appstreamcli validate-tree"
else
    fail "appstreamcli is missing: install the Debian package appstream"
fi

# A DESTDIR installation holds the same files at the configured prefix, and
# the launcher names no absolute folder: it finds the installation from its
# own place.
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
if DESTDIR="$work/dest" "$cmake" --install "$build" >"$work/install.log" 2>&1; then
    listed() { (cd "$1" && find . \( -type f -o -type l \) | sort); }
    [ "$(listed "$prefix")" = "$(listed "$work/dest$configured")" ] ||
        fail "the DESTDIR installation differs from the prefix one"
    cmp -s "$prefix/bin/quintelle-launcher" "$work/dest$configured/bin/quintelle-launcher" ||
        fail "the installed launcher depends on the prefix"
else
    cat "$work/install.log"
    fail "cmake --install with DESTDIR"
fi

# The installed launcher, in a private home.
home=$work/home
folder=$home/.local/share/quintelle
runtime=$work/runtime
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
cat >"$work/game" <<'GAME'
#!/bin/sh
pwd >"$RAN"
GAME
chmod 755 "$work/game"
launch() {
    env -i PATH="$PATH" HOME="$home" RAN="$work/ran" "$@" >"$work/out" 2>"$work/err"
}

launch "$prefix/bin/quintelle-launcher" "$work/game"
[ "$(cat "$work/ran" 2>/dev/null)" = "$folder" ] ||
    fail "the installed launcher did not start the game in $folder: $(cat "$work/err")"
for file in $defaults; do
    cmp -s "$prefix/share/quintelle/$file" "$folder/$file" || fail "$file is not seeded"
done

records=$(( $(wc -c <"$prefix/share/quintelle/mots.dat") / 5 ))
counted=$(cd "$folder" && "$prefix/bin/quintelle-mots" count)
[ "$counted" = "$records" ] || fail "the installed quintelle-mots counts '$counted', not $records"

echo "player words" >"$folder/mots.dat"
echo "player settings" >"$folder/quintelle.ini"
rm "$folder/jaune.son"
touch -d tomorrow "$prefix/share/quintelle/"*

# The real game, offscreen: still running when stopped, in the player's
# folder with the player's own files.
if command -v timeout >/dev/null; then
    launch QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" DBUS_SESSION_BUS_ADDRESS=disabled: \
        timeout 3 "$prefix/bin/quintelle-launcher"
    status=$?
    [ "$status" = 124 ] || fail "the installed game ended with status $status: $(cat "$work/err")"
else
    launch "$prefix/bin/quintelle-launcher" "$work/game"
fi
[ "$(cat "$folder/mots.dat")" = "player words" ] || fail "the player's mots.dat was replaced"
[ "$(cat "$folder/quintelle.ini")" = "player settings" ] || fail "the player's quintelle.ini was replaced"
cmp -s "$prefix/share/quintelle/jaune.son" "$folder/jaune.son" || fail "the missing jaune.son is not seeded"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "installation: all cases passed"
