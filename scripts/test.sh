#!/usr/bin/env bash
# Installs what is missing, builds Liro and runs its tests.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

preset=release
case ${1:-} in
release | checked) preset=$1 && shift ;;
-h | --help) echo "usage: scripts/test.sh [release|checked] [CTEST OPTION...]" && exit ;;
esac

need_packages googletest xvfb xauth
need_build "$preset"

lock temp_lock "$build/.temp.lock" -s
before=$(temp_contents)
echo "Testing $preset ..." >&2
cd "$root"
status=0
run_program ctest --preset "$preset" --parallel "$(nproc)" "$@" || status=$?
((status == 0)) ||
    echo "Run a failed program alone with: scripts/wine.sh build/$preset/bin/NAME.exe --gtest_filter=CASE" >&2

# Each test deletes what it makes, and what Wine keeps there was there before the tests, so what is new is a
# test's. It is counted once no other program of ours runs, and before what a run stopped beside the tests left
# is cleared: that may hold what a test left.
lock temp_lock "$build/.temp.lock" -x
left=$(comm -13 <(echo "$before") <(temp_contents))
clear_stopped_runs
unlock temp_lock
if [[ -n $left ]]; then
    echo "The tests left these in the Wine prefix's temporary folders; a test deletes what it makes:" >&2
    sed "s|^$build/wine/|    |" <<<"$left" | head -n 20 >&2
    status=1
fi
exit $status
