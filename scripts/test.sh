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

# How many of the paths that the tests left a failed run names; the rest it counts.
named_left=20

lock temp_lock "$build/.temp.lock" -s
before=$(temp_contents)
echo "Testing $preset ..." >&2
cd "$root"
status=0
run_program ctest --preset "$preset" --parallel "$(nproc)" "$@" || status=$?
((status == 0)) ||
    echo "Run a failed program alone with: scripts/wine.sh build/$preset/bin/NAME.exe --gtest_filter=CASE" >&2

# Each test deletes what it makes, and what Wine keeps there was there before the tests, so what is new is a
# test's, unless a run stopped beside the tests noted it: that is the stopped run's. It is counted once no other
# program of ours runs, and before what the stopped runs left is cleared.
lock temp_lock "$build/.temp.lock" -x
left=$(comm -23 <(comm -13 <(echo "$before") <(temp_contents)) <(stopped_runs_left))
clear_stopped_runs
unlock temp_lock
if [[ -n $left ]]; then
    mapfile -t left <<<"$left"
    named=("${left[@]:0:named_left}")
    echo "The tests left these in the Wine prefix's temporary folders; a test deletes what it makes:" >&2
    printf '    %s\n' "${named[@]#"$build/wine/"}" >&2
    ((${#left[@]} == ${#named[@]})) || echo "    and $((${#left[@]} - ${#named[@]})) more" >&2
    status=1
fi
exit $status
