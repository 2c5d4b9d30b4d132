#!/usr/bin/env bash
# Measures the release build against plain loops and prints a table; see docs/performance.md.
# scripts/bench.sh WORD measures only the cases whose title holds the word. The data take 2 GB under build/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

need_build release bench
mkdir -p "$build/bench"
cd "$build/bench"
LC_ALL=C.UTF-8 run_program "$root/scripts/wine.sh" "$build/release/bin/bench.exe" "${@:1:1}"
