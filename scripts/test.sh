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

echo "Testing $preset ..." >&2
cd "$root"
ctest --preset "$preset" --parallel "$(nproc)" "$@" || {
    echo "Run a failed program alone with: scripts/wine.sh build/$preset/bin/NAME.exe --gtest_filter=CASE" >&2
    exit 1
}
