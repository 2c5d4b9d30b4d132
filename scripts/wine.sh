#!/usr/bin/env bash
# Runs a Windows program in the project's own Wine prefix: scripts/wine.sh PROGRAM [ARGUMENT...]
set -eu
WINEPREFIX=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine
export WINEPREFIX WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Each Windows process needs the page at 0x7FFE0000 for the data that it shares with the system. Wine's
# loader, without a preloader here, sits 48 MB below it, and address randomisation starts the loader's heap
# anywhere in the gigabyte above. Where that heap covers the page, the process ends at once with status 1,
# and with no word when WINEDEBUG is -all. Unrandomised, the heap starts right behind the loader; child
# processes inherit that.
wine=(setarch "$(uname -m)" --addr-no-randomize wine)

# A server that lingers makes the next start quick. It and Wine's services are started apart from the
# program, or they would end with a display that is only the program's.
# A server goes down on its own 20 s after its last program ended. While it goes down it still holds its
# lock but takes no program, and a program that meets it then boots a server of its own, services and all.
# So a start of ours always comes first: it boots whatever server takes it, which then lingers for seconds,
# and the program comes within milliseconds.
if [[ -f $WINEPREFIX/.ready ]]; then
    {
        wineserver -k0 || wineserver -p20
        WINEDEBUG=-all LC_ALL=C.UTF-8 env -u DISPLAY "${wine[@]}" cmd /c exit
    } </dev/null >/dev/null 2>&1 || true
fi

# Every process that Wine starts gets the standard error of the one that started it, and some serve all the
# programs that come later and end only after the last: the desktop (explorer.exe), which a program's first
# window brings up, and the server and its services where a program has to boot them. Holding the error pipe
# of the program that brought them up, they kept its caller, such as CTest, waiting long after it ended. So
# the program's errors go to a file of ours, which is relayed until the program has ended; what lingers holds
# only that file. The relay follows a stand-in process that ends with the program, which itself runs in the
# foreground as it would without the relay.
errors=$(mktemp)
exec {to_errors}>"$errors" {from_errors}<"$errors"
rm "$errors"
sleep infinity </dev/null >/dev/null 2>&1 {to_errors}>&- {from_errors}<&- &
running=$!
tail --follow --sleep-interval=0.1 --pid=$running --bytes=+1 <&$from_errors >&2 {to_errors}>&- {from_errors}<&- &
relay=$!
exec {from_errors}<&-
status=0
"${wine[@]}" "$@" 2>&$to_errors {to_errors}>&- || status=$?
kill $running
wait $relay || true
exit $status
