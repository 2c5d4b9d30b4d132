# shellcheck shell=bash
# What the tests of the project's scripts share: a scratch folder that goes with the test, and failures that
# are counted, so that one test reports every check that failed before it ends.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A stop's INT reaches a test and the program that it waits for alike. A shell goes on after a program that
# took the INT as its own and ended with a status of its own, as a Windows program does; a stopped test ends.
trap 'exit 130' INT
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# within SECONDS COMMAND...: whether the command succeeds within that time, tried again and again. The bound is
# generous: it only ends a wait for what should happen at once.
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}
