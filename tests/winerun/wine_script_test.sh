#!/usr/bin/env bash
# Runs a probe through scripts/wine.sh, as CTest runs every test program, and checks what a caller relies on:
# the program's two streams in their order, its exit status, each signal sent to the script alone passed on to
# the program, and no process left holding the program's streams once the script has ended. Then it runs the
# probe as scripts/run.sh and scripts/test.sh run their programs, and stops that run as a person would.
# usage: wine_script_test.sh WINE_PROBE_EXE CTEST
set -uo pipefail
probe=$1 ctest=$2 qarhost=$(dirname "$1")/qarhost.exe
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts
wine_sh=$scripts/wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# holders NAME: the processes that hold a file of the run NAME open, one "PID COMMAND" a line.
holders() {
    local fd pid
    find /proc/[0-9]*/fd -maxdepth 1 -lname "$work/$1.*" 2>/dev/null | while read -r fd; do
        pid=${fd#/proc/}
        pid=${pid%%/*}
        echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done | sort -u
}

released() { [[ -z $(holders "$1") ]]; }

# opened FILE: whether a process holds the file open.
opened() { [[ -n $(find /proc/[0-9]*/fd -maxdepth 1 -lname "$1" 2>/dev/null) ]]; }

ended() { ! kill -0 "$1" 2>/dev/null; }

# left_behind NAME: fails the case unless, now that its script has ended, no process holds its streams. A crash's
# debugger may take a moment to end after the program.
left_behind() {
    within 60 released "$1" || fail "$1: still held by: $(holders "$1")"
}

# run NAME ARGUMENT...: runs the probe through the script with both streams to one file, NAME.both, as CTest
# captures a test, and gives the script's exit status.
run() {
    local name=$1 status=0
    shift
    "$wine_sh" "$probe" "$@" >"$work/$name.both" 2>&1 </dev/null || status=$?
    left_behind "$name"
    return $status
}

# The probe writes to its two streams in turn.
run turns turns 4000 || fail "turns: exit status $?"
seq 4000 | cmp -s - "$work/turns.both" ||
    fail "turns: $(seq 4000 | diff - "$work/turns.both" | grep -c '^>') of 4000 lines out of their order"

for code in 0 7; do
    run "exit$code" exit "$code"
    status=$?
    ((status == code)) || fail "exit $code: exit status $status"
done

# An access violation, 0xC0000005, ends the process with that code; the shell sees its low byte. CTest runs
# many programs at once, so several crash at once here, and each must end so and print its backtrace.
crashes=()
for crash in {1..8}; do
    "$wine_sh" "$probe" crash >"$work/crash$crash.both" 2>&1 </dev/null &
    crashes[crash]=$!
done
for crash in "${!crashes[@]}"; do
    status=0
    wait "${crashes[crash]}" || status=$?
    # The debugger writes its last line once the process has ended.
    left_behind "crash$crash"
    faults=''
    ((status == 5)) || faults+="; exit status $status, not 5"
    grep -q '^Backtrace:' "$work/crash$crash.both" || faults+="; no backtrace"
    # A debugger that leaves first lets the process run the fault again unwatched, which ends it at times
    # with another status.
    grep -q '^Process of pid=[0-9a-f]* has terminated' "$work/crash$crash.both" ||
        faults+="; the debugger left before the process ended"
    if [[ -n $faults ]]; then
        # What Wine and the debugger wrote is all that tells one such failure from another.
        fail "crash $crash: ${faults#; }. It wrote:"
        sed 's/^/    /' "$work/crash$crash.both" >&2
    fi
done

# A signal to the script alone, not to its process group, as a caller ends a test that hangs. A shell reports a
# program that a signal ended as 128 plus the signal's number. Wine ends a program on SIGINT by the program's
# own console handler, whose exit status is the program's.
for signal in TERM HUP INT; do
    "$wine_sh" "$probe" wait >"$work/$signal.out" 2>"$work/$signal.err" </dev/null &
    script=$!
    if ! within 60 grep -qs waiting "$work/$signal.out"; then
        fail "$signal: the probe never said it waits"
        kill -KILL $script
    fi
    kill -s "$signal" $script
    if within 60 ended $script; then
        status=0
        { wait $script; } 2>/dev/null || status=$?
        expected=$((128 + $(kill -l "$signal")))
        [[ $signal == INT ]] || ((status == expected)) || fail "$signal: exit status $status, not $expected"
    else
        fail "$signal: the script did not end"
        kill -KILL $script
    fi
    left_behind "$signal"
done

# A program's first window brings up the desktop unless one is up, and the desktop serves every later program.
# It must not hold the streams of the program whose window brought it up: while another program keeps the
# desktop up, a caller would wait for it.
"$wine_sh" "$probe" wait >"$work/keeper.out" 2>&1 </dev/null &
keeper=$!
within 60 grep -qs waiting "$work/keeper.out" || fail "window: the program that keeps the desktop up never waited"
run window window || fail "window: exit status $?"
kill -s TERM $keeper
wait $keeper
left_behind keeper

# A run through run_program, as scripts/run.sh, scripts/test.sh and scripts/bench.sh make one: the shell's
# arguments are the command.
runner=$work/runner.sh
# shellcheck disable=SC2016 # the runner's shell expands them
echo 'source "$1/setup.sh" && shift && run_program "$@"' >"$runner"

# stop NAME SHELL SIGNAL TARGET STATUS READY...: once the command READY succeeds, sends the signal to the run's
# shell SHELL, or to its process group (TARGET shell or group), and fails the case unless the shell ends with
# the status and nothing is left holding the files of the run NAME.
stop() {
    local name=$1 shell=$2 signal=$3 target=$2 expected=$5 status=0
    [[ $4 == group ]] && target=-$shell
    shift 5
    if ! within 60 "$@"; then
        fail "$name: the run never got ready"
        target=-$shell signal=KILL
    fi
    kill -s "$signal" -- "$target"
    if within 60 ended "$shell"; then
        { wait "$shell"; } 2>/dev/null || status=$?
        ((status == expected)) || fail "$name: exit status $status, not $expected"
    else
        fail "$name: the run did not end"
        kill -KILL -- "-$shell"
    fi
    left_behind "$name"
    # What a failed stop left running in the run's process group ends here.
    kill -KILL -- "-$shell" 2>/dev/null
}

# A run that somebody stops, in its own session as a terminal's command is: Ctrl-C sends INT to the whole
# process group, a caller that gives up on the run sends TERM to the shell alone, and a terminal that goes away
# HUP. Each way the shell ends as a stopped command does, with 128 plus the signal's number, and takes with it
# its program and the Windows program that this started. The shell must not inherit an ignored INT from this
# script's background job, which a terminal's command never has.
for stop in INT-group TERM-shell HUP-shell; do
    signal=${stop%-*}
    setsid env --default-signal=INT bash "$runner" "$scripts" "$wine_sh" "$probe" child \
        >"$work/$stop.out" 2>"$work/$stop.err" </dev/null &
    stop "$stop" $! "$signal" "${stop#*-}" $((128 + $(kill -l "$signal"))) grep -qs waiting "$work/$stop.out"
done

# A stopped suite ends its tests too, though its test driver, once stopped, leaves them running. Each test
# writes to a file of its own.
printf 'exec %q %q wait >"$1"\n' "$wine_sh" "$probe" >"$work/suite-test.sh"
tests_wait() { grep -qs waiting "$work/$1.1.out" && grep -qs waiting "$work/$1.2.out"; }
for stop in TERM-suite HUP-suite; do
    signal=${stop%-*}
    mkdir "$work/$stop"
    for test in 1 2; do
        echo "add_test($test bash \"$work/suite-test.sh\" \"$work/$stop.$test.out\")"
    done >"$work/$stop/CTestTestfile.cmake"
    setsid env --default-signal=INT bash "$runner" "$scripts" "$ctest" --test-dir "$work/$stop" --parallel 2 \
        >"$work/$stop.out" 2>"$work/$stop.err" </dev/null &
    stop "$stop" $! "$signal" shell $((128 + $(kill -l "$signal"))) tests_wait "$stop"
done

# A run started with INT ignored, as this script's background job is: its shell can't pass INT on, but the
# stand-in host, which the INT to the group reaches, ends as a stopped program, and the run ends as stopped.
# The host opens its data file before the script starts, which loops.
printf 'Sub ReadStore(File)\nDo : Loop\nEnd Sub\n' >"$work/busy.vbs"
: >"$work/INT-ignored.dat"
setsid bash "$runner" "$scripts" "$wine_sh" "$qarhost" "$work/busy.vbs" "$work/INT-ignored.dat" \
    >"$work/INT-ignored.out" 2>"$work/INT-ignored.err" </dev/null &
stop INT-ignored $! INT group 130 opened "$work/INT-ignored.dat"
grep -qx 'Stopped by INT (Ctrl-C).' "$work/INT-ignored.err" || fail "INT-ignored: no word of the stop"

# Ctrl-C stops a loop of runs too: a shell goes on after a command that a signal stopped unless the command
# died by that signal, so the run's shell must end by it, not merely with its status.
setsid env --default-signal=INT bash -c 'for run in 1 2; do bash "$@"; done' loop "$runner" "$scripts" \
    "$wine_sh" "$probe" wait >"$work/loop.out" 2>"$work/loop.err" </dev/null &
stop loop $! INT group 130 grep -qs waiting "$work/loop.out"
(($(grep -c waiting "$work/loop.out") == 1)) || fail "loop: it went on to its second run"

((failures == 0)) || exit 1
echo "scripts/wine.sh keeps the streams' order, the exit status and the signals, and leaves nothing behind;" \
    "a run that is stopped ends as stopped and takes its program with it"
