#!/usr/bin/env bash
# Runs scripts/test.sh and scripts/run.sh in a checkout of their own, whose suite's tests and whose Windows
# program are shell scripts, and stops suites and runs as a person would. It checks what a user relies on: a
# stopped suite leaves nothing running, though its tests start runs in sessions of their own, and frees the
# temporary folders' lock, so that the next suite ends; a suite beside a stopped one answers only for what its
# own tests left, and a list of leftovers however long ends it with 1; what a stopped run left is deleted at a
# later start, once no other run goes on; and a damaged note deletes nothing outside the temporary folders.
# usage: test_script_test.sh
set -uo pipefail
tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scripts=${tests%/tests/winerun}/scripts
source "$tests/checks.sh"

# The checkout holds copies of the scripts under test. Its Wine runs a program as a shell script, and its host
# runs the script that its words name.
co=$work/checkout
temp=$co/build/wine/drive_c/users/me/Temp
mkdir -p "$co/scripts" "$co/tests" "$co/build/deps/lib" "$co/build/release/bin" "$temp" \
    "$co/build/wine/drive_c/windows/temp"
cp "$scripts"/{setup,test,run}.sh "$co/scripts/"
printf '#!/usr/bin/env bash\nexec bash "$@"\n' >"$co/scripts/wine.sh"
# shellcheck disable=SC2016 # the host's shell expands them
printf '%s\n' 'mapfile -d "" words <"$2"' 'exec bash "${words[@]}"' >"$co/build/release/bin/qarhost.exe"
chmod +x "$co"/scripts/*.sh
# What the scripts would otherwise make first: the library, and a Wine prefix with its crash reports set up.
touch "$co/build/deps/lib/libxerces-c.a" "$co/build/wine/.ready"
# shellcheck disable=SC2154 # setup.sh names them
(source "$co/scripts/setup.sh" && printf '%s' "$crash_debugger" >"$crash_setting")
cat >"$co/CMakePresets.json" <<'PRESETS'
{
  "version": 6,
  "configurePresets": [{ "name": "release", "generator": "Ninja", "binaryDir": "${sourceDir}/build/release" }],
  "buildPresets": [{ "name": "release", "configurePreset": "release" }],
  "testPresets": [{ "name": "release", "configurePreset": "release", "execution": { "noTestsAction": "error" } }]
}
PRESETS
cat >"$co/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.20)
project(checkout NONE)
option(LIRO_BUILD_TESTS "" OFF)
add_custom_target(qarhost)
enable_testing()
foreach(test nested later takes tidy leaves leaky)
    add_test(NAME ${test} COMMAND bash "${CMAKE_SOURCE_DIR}/tests/${test}.sh")
endforeach()
set_tests_properties(later PROPERTIES DEPENDS nested)
PROJECT

# Every process that a suite or a run of the checkout starts carries this in its environment.
mark=LIRO_TEST_CHECKOUT=$co

# remaining: the processes of the checkout that still run, one "PID COMMAND" a line.
remaining() {
    local environment pid
    grep -lzx "$mark" /proc/[0-9]*/environ 2>/dev/null | while read -r environment; do
        pid=${environment//[^0-9]/}
        echo "$pid $(tr "\0" " " 2>/dev/null <"/proc/$pid/cmdline")"
    done
}
none_remain() { [[ -z $(remaining) ]]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
lock_free() { flock -n -x "$co/build/.temp.lock" true; }
stopped_runs_noted() { compgen -G "$co/build/.stopped-runs/*" >/dev/null; }

# start NAME SCRIPT ARGUMENT...: starts the checkout's script in a session of its own, as a terminal's command,
# with its output in NAME.out and NAME.err. Its process id is in $started. A terminal's command takes INT; with
# INT_IGNORED set, the script starts with INT ignored, as a background job of another script does.
start() {
    local name=$1 script=$2 shell=(env --default-signal=INT)
    shift 2
    [[ -z ${INT_IGNORED-} ]] || shell=(bash -c 'trap "" INT && exec "$@"' -)
    env "$mark" setsid "${shell[@]}" "$co/scripts/$script" "$@" >"$work/$name.out" 2>"$work/$name.err" \
        </dev/null &
    started=$!
}

# finish NAME SHELL STATUS: fails the case unless the shell ends with the status.
finish() {
    local status=0
    if within 60 ended "$2"; then
        { wait "$2"; } 2>/dev/null || status=$?
        ((status == $3)) || fail "$1: exit status $status, not $3. It wrote: $(tail -n 25 "$work/$1.err")"
    else
        fail "$1: it did not end"
        kill -KILL -- "-$2"
    fi
}

# sweep NAME: fails the case unless nothing of the checkout runs, and ends what does.
sweep() {
    local process
    within 60 none_remain || fail "$1: still running: $(remaining)"
    for process in $(remaining | cut -d' ' -f1); do kill -KILL "$process" 2>/dev/null; done
}

# tidy_up: takes away what a case left for the next one.
tidy_up() {
    rm -rf "$co/build/.stopped-runs" "$work/go"
    find "$temp" -mindepth 1 -delete
}

# waiter FILE: the lines of a shell script that says "waiting" in the file and then waits until a signal ends
# it. A bound of minutes keeps a failed case from leaving it for good.
waiter() { printf 'echo waiting >%q\nexec sleep 600\n' "$1"; }
waits() { grep -qs waiting "$1"; }

# A test that starts two runs of its own, each in a session of its own, as the test of scripts/wine.sh does:
# one whose shell takes INT, and one started with INT ignored, as a background job is, whose program ends
# itself on INT, as a Windows program does. A later test that runs only once that test has ended.
# shellcheck disable=SC2016 # the runner's shell expands them
printf 'source "$1/setup.sh" && shift && run_program "$@"\n' >"$work/runner.sh"
waiter "$work/nested.1" >"$work/nested-program.sh"
cat >"$work/nested-program.py" <<'PROGRAM'
import os, signal, sys, time
signal.signal(signal.SIGINT, lambda *_: os._exit(58))
open(sys.argv[1], "w").write("waiting\n")
while True:
    time.sleep(1)
PROGRAM
{
    printf 'setsid env --default-signal=INT bash %q %q bash %q &\n' "$work/runner.sh" "$co/scripts" \
        "$work/nested-program.sh"
    printf 'setsid bash %q %q python3 %q %q &\n' "$work/runner.sh" "$co/scripts" "$work/nested-program.py" \
        "$work/nested.2"
    echo wait
} >"$co/tests/nested.sh"
printf 'echo started >%q\n' "$work/later.out" >"$co/tests/later.sh"
# A test of the scripts whose program takes INT as its own.
printf 'source %q\npython3 %q %q\necho went on >%q\n' "$tests/checks.sh" "$work/nested-program.py" \
    "$work/takes.state" "$work/takes.out" >"$co/tests/takes.sh"
tests_wait() { waits "$work/nested.1" && waits "$work/nested.2" && waits "$work/takes.state"; }

# A suite stopped by Ctrl-C, INT to its process group, or by a caller's TERM or INT to its shell alone, once its
# tests and their runs wait: it ends as stopped, ends every process of its tests, in whatever session, goes on
# to no other test nor a test to its next step, and leaves the lock free. So does a suite whose shell ignores
# INT, which its test driver then ignores too, stopped by Ctrl-C.
for stop in INT-group TERM-shell INT-shell INT-ignored; do
    signal=${stop%-*}
    rm -f "$work"/nested.[12] "$work"/{later.out,takes.state,takes.out}
    ignored=''
    [[ $stop != *-ignored ]] || ignored=1
    INT_IGNORED=$ignored start "$stop" test.sh release -R '^(nested|later|takes)$'
    suite=$started
    within 60 tests_wait || fail "$stop: the tests never waited"
    if [[ ${stop#*-} == shell ]]; then kill -s "$signal" "$suite"; else kill -s "$signal" -- "-$suite"; fi
    finish "$stop" $suite $((128 + $(kill -l "$signal")))
    sweep "$stop"
    within 60 lock_free || fail "$stop: the temporary folders' lock is still held"
    [[ ! -e $work/later.out ]] || fail "$stop: the suite went on to its next test"
    [[ ! -e $work/takes.out ]] || fail "$stop: a test went on to its next step"
    tidy_up
done

# A suite that ends green beside a suite that is stopped answers only for what its own tests left, though it
# looks once the stopped one has ended, and clears what that one left once it is alone.
printf 'touch %q\necho waiting >%q\nuntil [[ -e %q ]]; do ((SECONDS < 120)) && sleep 0.05 || exit 1; done\nrm %q\n' \
    "$temp/tidy" "$work/tidy.state" "$work/go" "$temp/tidy" >"$co/tests/tidy.sh"
{
    printf 'mkdir %q && touch %q\n' "$temp/leaves" "$temp/leaves/"{1,2,3}
    waiter "$work/leaves.state"
} >"$co/tests/leaves.sh"
rm -f "$work/tidy.state" "$work/leaves.state"
start green test.sh release -R '^tidy$'
green=$started
within 60 waits "$work/tidy.state" || fail "beside: the green suite's test never waited"
start stopped test.sh release -R '^leaves$'
within 60 waits "$work/leaves.state" || fail "beside: the stopped suite's test never waited"
kill -s TERM $started
finish stopped $started 143
touch "$work/go"
finish green $green 0
[[ -z $(ls -A "$temp") ]] || fail "beside: the temporary folder still holds: $(ls -A "$temp")"
sweep beside
tidy_up

# A suite whose test leaves more than a pipe holds of names ends with 1, and names the first of them.
# shellcheck disable=SC2016 # the test's shell expands it
printf 'for file in {1000..1999}; do touch %q$file; done\n' "$temp/a-file-that-the-test-forgot-to-delete-" \
    >"$co/tests/leaky.sh"
start leaky test.sh release -R '^leaky$'
finish leaky $started 1
grep -qx '    drive_c/users/me/Temp/a-file-that-the-test-forgot-to-delete-1000' "$work/leaky.err" ||
    fail "leaky: the first file left is not named"
grep -qx '    and 980 more' "$work/leaky.err" || fail "leaky: no count of the files not named"
sweep leaky
tidy_up

# A run that leaves a file in the temporary folder is stopped while another run goes on, which keeps what it
# made there since the stopped one started. Once that one has ended, a later run deletes the file, and the note
# of it.
printf 'touch %q\n%s' "$temp/left" "$(waiter "$work/left.state")" >"$work/left.sh"
printf 'touch %q\necho waiting >%q\nuntil [[ -e %q ]]; do ((SECONDS < 120)) && sleep 0.05 || exit 1; done\nrm %q\n' \
    "$temp/held" "$work/held.state" "$work/go" "$temp/held" >"$work/held.sh"
: >"$work/quick.sh"
rm -f "$work/left.state" "$work/held.state"
start left run.sh "$work/left.sh"
left=$started
within 60 waits "$work/left.state" || fail "later start: the run that leaves a file never waited"
start held run.sh "$work/held.sh"
held=$started
within 60 waits "$work/held.state" || fail "later start: the run beside never waited"
kill -s TERM $left
finish left $left 143
[[ -e $temp/held ]] || fail "later start: a stop deleted what the run beside it holds"
touch "$work/go"
finish held $held 0
start quick run.sh "$work/quick.sh"
finish quick $started 0
[[ ! -e $temp/left ]] || fail "later start: what the stopped run left is still there"
! stopped_runs_noted || fail "later start: the stopped run's note is still there"
sweep "later start"
tidy_up

# A damaged note may name anything: a later start deletes only what lies inside a temporary folder, through no
# link and no "..", and never the folder itself.
mkdir -p "$co/build/.stopped-runs" "$co/outside" "$temp/inside"
touch "$temp/left" "$temp/inside/left" "$co/outside/file" "$co/build/wine/drive_c/windows/win.ini"
ln -s "$co/outside" "$temp/out"
kept=("$co/outside/file" "$co/build/wine/drive_c/windows/win.ini" "$temp/../../../../../../outside/file"
    "$temp/out/file" "$temp/out" "$temp" "$co/build/wine/drive_c/windows/temp")
printf '%s\n' "$temp/left" "$temp/inside/../inside/left" "${kept[@]}" "" >"$co/build/.stopped-runs/damaged"
start damaged run.sh "$work/quick.sh"
finish damaged $started 0
for path in "$temp/left" "$temp/inside/left"; do
    [[ ! -e $path ]] || fail "damaged note: ${path#"$co/"} is still there"
done
for path in "${kept[@]}"; do
    [[ -e $path ]] || fail "damaged note: ${path#"$co/"} was deleted"
done
! stopped_runs_noted || fail "damaged note: the note is still there"
sweep "damaged note"

((failures == 0)) || exit 1
echo "a stopped suite or run leaves nothing running and its lock free, a suite answers only for what its own" \
    "tests left, and what a stopped run left is deleted at a later start, inside the temporary folders alone"
