#!/usr/bin/env bash
# Runs scripts/run.sh as a user does, with parameterizations short and longer than a Windows command line holds,
# and checks that the script receives each as it was given, characters beyond ASCII included, and that the run
# leaves no file of its own behind, whether it ends or is stopped.
# usage: run_script_test.sh
set -uo pipefail
run_sh=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/run.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# left PID: the files that the run of that process id left in the temporary folder.
left() { compgen -G "${TMPDIR:-/tmp}/liro-run.$1.*"; }

# definition NAME BODY: writes a script whose ReadStore takes one text parameter p, and its definition.
definition() {
    printf 'Sub ReadStore(p)\n%s\nEnd Sub\n' "$2" >"$work/$1.vbs"
    local script="Z:${work//\//\\}\\$1.vbs"
    printf '%s' "<?xml version='1.0' encoding='UTF-16'?><liropluginparameterization version='1.7'>" \
        "<liropluginname>$1</liropluginname><programfilename>$script</programfilename><templateparameters>" \
        "<templateparameter><name>p</name><type>%8</type></templateparameter></templateparameters>" \
        "</liropluginparameterization>" >"$work/$1.xml"
}

# The script shows the text that it received, and its length in UTF-16 units.
definition echo $'Root.Properties.Add "length", Len(p)\nRoot.Properties.Add "p", p'
# Six UTF-16 units in eleven bytes. A Linux argument holds 131,072 bytes, and a Windows command line 32,767
# units.
unit='aä€😀 '
for count in 1 10000; do
    text=$(printf "$unit%.0s" $(seq $count))
    LC_ALL=C.UTF-8 "$run_sh" --definition "$work/echo.xml" --parameters "<p>$text</p>" >"$work/echo.out" \
        2>"$work/echo.err" </dev/null &
    run=$!
    status=0
    wait $run || status=$?
    ((status == 0)) || fail "$count units: exit status $status: $(tail -n 3 "$work/echo.err")"
    grep -Fxq "  length = $((count * 6))" "$work/echo.out" || fail "$count units: $(grep length "$work/echo.out")"
    grep -Fxq "  p = \"$text\"" "$work/echo.out" || fail "$count units: the text arrived changed"
    [[ -z $(left $run) ]] || fail "$count units: the run left $(left $run)"
done

# A run that is stopped while its script runs deletes its file too.
definition busy 'Do : Loop'
"$run_sh" --definition "$work/busy.xml" --parameters "<p>x</p>" >"$work/busy.out" 2>&1 </dev/null &
run=$!
within 60 pgrep -f "qarhost.exe --words .*liro-run\.$run\." >/dev/null || fail "stop: the host never started"
kill -s TERM $run
status=0
wait $run || status=$?
((status == 143)) || fail "stop: exit status $status, not 143"
[[ -z $(left $run) ]] || fail "stop: the run left $(left $run)"

((failures == 0)) || exit 1
echo "scripts/run.sh hands over a parameterization of any length as it was given, and leaves no file behind"
