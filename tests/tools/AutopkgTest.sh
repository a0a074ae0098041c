#!/bin/sh
# The package's own tests (debian/tests) run by Debian's autopkgtest on the
# package built by `make deb`, in this system (the null testbed): it installs
# the package with their dependencies, runs each test, and this script purges
# the package afterwards. Installing into the system needs root: `make
# deb-test` runs it, with QUINTELLE_PACKAGE_FOLDER naming the folder that
# holds the .changes. Without either it is skipped (77).
set -u
if [ "$(id -u)" != 0 ]; then
    echo "SKIP: installing the package into the system needs root"
    exit 77
fi
if [ -z "${QUINTELLE_PACKAGE_FOLDER:-}" ]; then
    echo "SKIP: no package to test: make deb-test builds one and runs this test"
    exit 77
fi
command -v autopkgtest >/dev/null || {
    echo "FAIL: autopkgtest is missing: install the Debian package autopkgtest"
    exit 1
}
set -- "$QUINTELLE_PACKAGE_FOLDER"/quintelle_*_"$(dpkg --print-architecture)".changes
if [ "$#" != 1 ] || [ ! -f "$1" ]; then
    echo "FAIL: $QUINTELLE_PACKAGE_FOLDER holds not one quintelle .changes: $*"
    exit 1
fi
# A quintelle the system already has is not this test's to remove.
if dpkg-query -W -f='${Status}' quintelle 2>/dev/null | grep -q 'ok installed'; then
    echo "FAIL: quintelle is already installed on this system: remove it first"
    exit 1
fi

work=$(mktemp -d)
cleanup() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -o DPkg::Lock::Timeout=300 purge quintelle \
        >"$work/purge.log" 2>&1 || cat "$work/purge.log"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

autopkgtest --output-dir "$work/output" "$1" -- null >"$work/log" 2>&1
status=$?
if [ "$status" != 0 ]; then
    cat "$work/log"
    echo "FAIL: autopkgtest ended with status $status"
    exit 1
fi
cat "$work/output/summary"
