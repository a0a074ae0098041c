#!/bin/sh
# tools/install-packages against a scripted apt: it waits while another apt
# run holds the lock, up to its limit, tries a failed list update once more,
# and says why when it gives up. The stand-ins for dpkg-query, apt-get, sudo
# and sleep live in a private folder first on PATH; nothing touches the system.
#   InstallPackagesTest.sh INSTALL_PACKAGES
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
failures=0

# Nothing is installed.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
# Answers each call with the next line of $work/answers for its command
# (update or install): "lock", "fail" or "ok"; past the last line, "ok".
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$work/calls"
for word in "\$@"; do
    case "\$word" in update|install) command=\$word ;; esac
done
count=\$(grep -c " \$command" "$work/calls")
answer=\$(grep "^\$command" "$work/answers" | sed -n "\${count}p" | cut -d' ' -f2)
case "\$answer" in
    lock) echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)" >&2; exit 100 ;;
    fail) echo "E: Failed to fetch" >&2; exit 100 ;;
esac
echo "\$command done"
STUB
# A player who is not root installs through sudo, whose own PATH would reach
# the real apt-get: here it runs its command as it is.
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
cat >"$work/bin/sleep" <<STUB
#!/bin/sh
echo "\$1" >>"$work/slept"
STUB
chmod +x "$work/bin/"*

# case: answers (command answer, a line each), wait limit, expected status,
# expected text in the output
check() {
    name=$1 answers=$2 limit=$3 expected_status=$4 expected_text=$5
    rm -f "$work/calls" "$work/slept"
    printf '%b' "$answers" >"$work/answers"
    output=$(PATH="$work/bin:$PATH" QUINTELLE_APT_WAIT=$limit sh "$script" cowsay 2>&1)
    status=$?
    if [ "$status" != "$expected_status" ]; then
        echo "FAIL: $name: status $status, expected $expected_status"
        echo "$output"
        failures=$((failures + 1))
    elif ! echo "$output" | grep -q -- "$expected_text"; then
        echo "FAIL: $name: output lacks '$expected_text':"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

check "a free apt installs at once" "" 600 0 "install done"
check "the lists' lock held twice, then free" \
    "update lock\nupdate lock\n" 600 0 "Waiting for another apt run"
[ "$(wc -l <"$work/slept")" = 2 ] || { echo "FAIL: expected two waits"; failures=$((failures + 1)); }
check "the lists' lock held past the limit" \
    "update lock\nupdate lock\nupdate lock\nupdate lock\n" 10 1 "held apt's lock for 10 s"
check "an update that fails once is tried again" "update fail\n" 600 0 "install done"
check "an update that fails twice stops" "update fail\nupdate fail\n" 600 1 "failed twice"
check "the dpkg lock held past apt's own wait" "install lock\n" 30 1 "held apt's lock for 30 s"
grep -q "DPkg::Lock::Timeout=30 install" "$work/calls" ||
    { echo "FAIL: install does not wait for the dpkg lock"; failures=$((failures + 1)); }

[ "$failures" = 0 ] || exit 1
echo "all install-packages cases passed"
