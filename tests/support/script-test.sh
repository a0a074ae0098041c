# What the tests written as shell scripts share, sourced by them: failures
# counted and told, the programs a test needs, and its last word.

failures=0

# Counts a failure and says what it was.
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Stops the test unless each PROGRAM of the PROGRAM:PACKAGE arguments is on
# PATH, naming the Debian package of each one missing.
require_tools() {
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null ||
            fail "${tool%%:*} is missing: install the Debian package ${tool#*:}"
    done
    [ "$failures" = 0 ] || exit 1
}

# Ends the test: status 1 with the count of failures, or the words given.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "$*"
}
