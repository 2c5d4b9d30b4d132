#!/usr/bin/env bash
# Runs scripts/run.sh as a user does, with parameterizations short and longer than a Windows command line holds,
# and checks that the script receives each as it was given, characters beyond ASCII included, and that the run
# leaves no file of its own behind, whether it ends or is stopped. Then it stops runs as users and their tools
# do, and checks that each run ends as stopped and leaves nothing running.
# usage: run_script_test.sh
set -uo pipefail
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts
run_sh=$scripts/run.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# words SESSION: the words file that the host of the run in that session was given.
words() {
    local host
    host=$(pgrep -s "$1" -f 'qarhost\.exe --words ') || return 1
    tr '\0' '\n' <"/proc/${host%%$'\n'*}/cmdline" | sed -n '/^--words$/{n;p;q}'
}

hosting() { [[ -n $(words "$1") ]]; }

# quiet SESSION: whether no process of the session is left.
quiet() { ! pgrep -s "$1" >/dev/null; }

ended() { ! kill -0 "$1" 2>/dev/null; }

# start NAME RUN.SH ARGUMENT...: runs the script in a session of its own, as a terminal's command runs, with
# output to NAME.out and NAME.err; the session's number goes to `session`.
start() {
    setsid env --default-signal=INT bash "$run_sh" "${@:2}" >"$work/$1.out" 2>"$work/$1.err" </dev/null &
    session=$!
}

# finish NAME SESSION STATUS: fails the case unless the run's shell ends with the status and, in a while, nothing
# of its session runs.
finish() {
    local status=0
    if within 60 ended "$2"; then
        wait "$2" || status=$?
        ((status == $3)) || fail "$1: exit status $status, not $3: $(tail -n 3 "$work/$1.err")"
    else
        fail "$1: the run did not end"
    fi
    within 60 quiet "$2" || fail "$1: left running: $(pgrep -a -s "$2")"
    kill -KILL -- "-$2" 2>/dev/null
}

# definition NAME BODY: writes a script whose ReadStore takes one text parameter p, and its definition.
definition() {
    printf 'Sub ReadStore(p)\n%s\nEnd Sub\n' "$2" >"$work/$1.vbs"
    local script="Z:${work//\//\\}\\$1.vbs"
    printf '%s' "<?xml version='1.0' encoding='UTF-16'?><liropluginparameterization version='1.7'>" \
        "<liropluginname>$1</liropluginname><programfilename>$script</programfilename><templateparameters>" \
        "<templateparameter><name>p</name><type>%8</type></templateparameter></templateparameters>" \
        "</liropluginparameterization>" >"$work/$1.xml"
}

# echoes NAME UNITS TEXT -- RUN.SH OPTION...: fails the case unless a run with the options prints that the script
# received the text, of that many UTF-16 units.
echoes() {
    local name=$1 units=$2 text=$3 status=0
    shift 4
    "$run_sh" --definition "$work/echo.xml" "$@" >"$work/echo.out" 2>"$work/echo.err" </dev/null || status=$?
    ((status == 0)) || fail "$name: exit status $status: $(tail -n 3 "$work/echo.err")"
    grep -Fxq "  length = $units" "$work/echo.out" || fail "$name: $(grep length "$work/echo.out")"
    [[ $(grep '^  p = ' "$work/echo.out") == "  p = \"$text\"" ]] || fail "$name: the text arrived changed"
}

# The script shows the text that it received, and its length in UTF-16 units.
definition echo $'Root.Properties.Add "length", Len(p)\nRoot.Properties.Add "p", p'
# Six UTF-16 units in eleven bytes. A Linux argument holds 131,072 bytes, and a Windows command line 32,767
# units.
unit='aä€😀 '
for count in 1 10000; do
    text=$(printf "$unit%.0s" $(seq $count))
    LC_ALL=C.UTF-8 echoes "$count units" $((count * 6)) "$text" -- --parameters "<p>$text</p>"
done

# A parameterization longer than an argument holds comes in a file, read whole, in either form and with the
# line end that an editor leaves at its end.
text=$(printf "$unit%.0s" $(seq 12000))
printf '%s\n' "<p>$text</p>" >"$work/bare.txt"
printf '%s\r\n' "<?xml version='1.0' encoding='UTF-16'?><liropluginsourceparameterization><p>$text</p>" \
    "</liropluginsourceparameterization>" >"$work/whole.txt"
for form in bare whole; do
    (($(stat -c %s "$work/$form.txt") > 131072)) || fail "$form: the file is too short to show the bound"
    LC_ALL=C echoes "$form file" 72000 "$text" -- --parameters-file "$work/$form.txt"
done

# A temporary folder whose name Windows or its command line would read as another.
odd=$work/$'odd *?"\\\nfolder'
mkdir "$odd"
TMPDIR=$odd echoes "TMPDIR with odd characters" 1 x -- --parameters "<p>x</p>"

definition busy 'Do : Loop'
busy=(--definition "$work/busy.xml" --parameters "<p>x</p>")

# A run that is stopped while its script runs deletes its words file.
start stop "${busy[@]}"
within 60 hosting $session || fail "stop: the host never started"
file=$(words $session)
kill -s TERM $session
finish stop $session 143
[[ ! -e $file ]] || fail "stop: the run left $file"

# A run whose shell KILL ends, as a caller's time limit does, ends its host too; its words file goes at a later
# start, while that of a run that goes on beside stays.
start killed "${busy[@]}"
killed=$session
start beside "${busy[@]}"
beside=$session
if ! within 60 hosting $killed || ! within 60 hosting $beside; then fail "KILL: the hosts never started"; fi
killed_file=$(words $killed) beside_file=$(words $beside)
kill -s KILL $killed
within 60 quiet $killed || fail "KILL: left running: $(pgrep -a -s $killed)"
kill -KILL -- -$killed 2>/dev/null
{ wait $killed; } 2>/dev/null
echoes "start after KILL" 1 x -- --parameters "<p>x</p>"
[[ ! -e $killed_file ]] || fail "KILL: the later start left the killed run's $killed_file"
[[ -e $beside_file ]] || fail "KILL: the later start deleted $beside_file of the run beside"
hosting $beside || fail "KILL: the run beside ended"
kill -s TERM $beside
finish beside $beside 143

# Ctrl-C as soon as the host has started, before Wine takes an INT.
start early "${busy[@]}"
within 60 hosting $session || fail "early INT: the host never started"
kill -s INT -- -$session
finish "early INT" $session 130

# Ctrl-C to a loop of runs while a build runs: a build that INT ends with a status of its own must not let the
# shell go on. The stand-in for CMake builds until INT ends it so, and runs CMake for all else.
mkdir "$work/bin"
printf '%s\n' '#!/usr/bin/env bash' \
    "[[ \$1 == --build ]] || exec $(command -v cmake) \"\$@\"" \
    "trap 'exit 1' INT" "touch $work/building" 'while :; do sleep 0.05; done' >"$work/bin/cmake"
chmod +x "$work/bin/cmake"
PATH=$work/bin:$PATH setsid env --default-signal=INT bash -c \
    'for run in 1 2; do echo run >>"$0.runs"; bash "$@" --parameters "<p>x</p>"; done' "$work/loop" \
    "$run_sh" --definition "$work/echo.xml" >"$work/loop.out" 2>"$work/loop.err" </dev/null &
session=$!
within 60 test -e "$work/building" || fail "loop: the build never started"
kill -s INT -- -$session
finish loop $session 130
(($(wc -l <"$work/loop.runs") == 1)) || fail "loop: it went on to its second run"

# Each process of a stopped run gets the stop's signal once: a program that ends its work on the first, as a test
# driver does, must not be cut short by a second. The program here leaves behind a process that counts its
# TERMs and stays a second after the first.
printf '%s\n' "trap 'echo TERM >>\"\$1\"; stopped=1' TERM" 'touch "$1.ready"' \
    'until [[ -n ${stopped-} ]]; do sleep 0.05; done' 'for ((i = 0; i < 20; i++)); do sleep 0.05; done' \
    >"$work/counter.sh"
# shellcheck disable=SC2016 # the runner's shell expands them
echo 'source "$1/setup.sh" && shift && run_program "$@"' >"$work/runner.sh"
setsid bash "$work/runner.sh" "$scripts" bash -c 'bash "$0" "$1" & wait' "$work/counter.sh" "$work/terms" \
    >"$work/once.out" 2>"$work/once.err" </dev/null &
session=$!
within 60 test -e "$work/terms.ready" || fail "once: the program never started"
kill -s TERM $session
finish once $session 143
(($(wc -l <"$work/terms") == 1)) || fail "once: $(wc -l <"$work/terms") TERMs reached one process"

# A run whose shell KILL ends, as a suite's under a caller's time limit, ends a Linux program too, which holds
# everything that the shell gave it.
setsid bash "$work/runner.sh" "$scripts" bash -c 'touch "$0"; while :; do sleep 0.05; done' "$work/looping" \
    >"$work/looping.out" 2>&1 </dev/null &
session=$!
within 60 test -e "$work/looping" || fail "KILL a suite: the program never started"
kill -s KILL $session
within 60 quiet $session || fail "KILL a suite: left running: $(pgrep -a -s $session)"
kill -KILL -- -$session 2>/dev/null

# Wine's desktop serves every program of the prefix, so a stop of the run that brought it up, by TERM to its
# shell or to its process group as a caller's time limit sends it, must not end it under a run beside. Once
# the desktop has gone down, the run that comes first brings it up; in a suite another program may keep it up.
prefix=${scripts%/scripts}/build/wine
desktop() {
    local process
    for process in $(pgrep -f 'explorer\.exe /desktop'); do
        grep -qzx "WINEPREFIX=$prefix" "/proc/$process/environ" 2>/dev/null && echo "$process"
    done
}
desktop_up() { [[ -n $(desktop) ]]; }
desktop_down() { [[ -z $(desktop) ]]; }
for target in group shell; do
    within 10 desktop_down || true
    start "TERM-$target" "${busy[@]}"
    stopped=$session
    if ! within 60 hosting $stopped || ! within 60 desktop_up; then
        fail "desktop: the run or its desktop never started"
    fi
    serving=$(desktop)
    start keeper "${busy[@]}"
    within 60 hosting $session || fail "desktop: the keeper never started"
    if [[ $target == group ]]; then kill -s TERM -- -$stopped; else kill -s TERM $stopped; fi
    finish "TERM-$target" $stopped 143
    [[ $(desktop) == "$serving" ]] || fail "desktop: a stop by TERM to the $target ended the desktop"
    kill -s TERM $session
    finish keeper $session 143
done

((failures == 0)) || exit 1
echo "scripts/run.sh hands over a parameterization of any length as it was given, and leaves no file behind;" \
    "a run that is stopped or killed ends as stopped and leaves nothing running"
