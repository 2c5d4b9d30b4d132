#!/usr/bin/env bash
# Checks the format and the direction of includes. --fix formats instead; --tidy runs clang-tidy too.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$root"

sources() { find "$@" \( -name '*.cpp' -o -name '*.h' \) -print0; }

format() { sources . -path ./build -prune -o | xargs -0 -n 20 -P "$(nproc)" clang-format "$@"; }

check_includes() {
    local folders folder status=0
    mapfile -t folders < <(sed -n 's/^add_subdirectory(\(.*\))$/\1/p' src/CMakeLists.txt)
    while ((${#folders[@]} > 1)); do
        folder=${folders[0]}
        folders=("${folders[@]:1}")
        grep -rnE "#include \"($(IFS='|' && echo "${folders[*]}"))/" "src/$folder" && status=1
    done
    return $status
}

tidy() {
    local gcc=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
    find src standin bench -name '*.cpp' -print0 | xargs -0 -n 1 -P "$(nproc)" clang-tidy --quiet -p build/release \
        --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-Wno-unknown-warning-option \
        "--extra-arg=-isystem$gcc/include/c++" "--extra-arg=-isystem$gcc/include/c++/x86_64-w64-mingw32"
}

need_packages clang-format
case ${1:-} in
--fix) format -i && exit ;;
"" | --tidy) ;;
*) echo "usage: scripts/lint.sh [--fix|--tidy]" >&2 && exit 2 ;;
esac

step "Checking the format" "Run scripts/lint.sh --fix." format --dry-run --Werror
step "Checking includes" "A folder of src/ includes only from those before it in src/CMakeLists.txt." check_includes
if [[ ${1:-} == --tidy ]]; then
    need_packages clang-tidy
    need_build release
    step "Running clang-tidy" "Mend the findings above." tidy
fi
