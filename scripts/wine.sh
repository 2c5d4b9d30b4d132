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

# A server that lingers makes the next start quick. It, Wine's services and the desktop (explorer.exe) serve
# every program that comes later, and each of them holds the standard streams of the process that brought it
# up. So a start of ours, with streams of its own, brings them all up before the program: rundll32 opens a
# window, which brings up the desktop. Started by the program instead, they would hold its output pipes and
# keep its caller, such as CTest, waiting long after it ended, and end with a display that is only the
# program's.
# A server goes down on its own 20 s after its last program ended, and the desktop 1 s after. While the
# server goes down it still holds its lock but takes no program, and a program that meets it then boots a
# server of its own, services and all. So a start of ours always comes first: it boots whatever server takes
# it, which then lingers for seconds, and the program comes within milliseconds. What serves every program
# runs in a session of its own, as Wine's server and services put themselves, and without the name of the run
# that brought it up (LIRO_RUN, see run_processes in setup.sh): the desktop would otherwise stay in this run's
# process group, where Ctrl-C would end it under the programs that it serves, and a stop of a run ends every
# process that carries the run's name. The program then runs in this process, so that it gets every signal sent
# to the script and gives the script its exit status.
if [[ -f $WINEPREFIX/.ready ]]; then
    {
        wineserver -k0 || env -u LIRO_RUN wineserver -p20
        WINEDEBUG=-all LC_ALL=C.UTF-8 setsid -w env -u DISPLAY -u LIRO_RUN "${wine[@]}" rundll32
    } </dev/null >/dev/null 2>&1 || true
fi
exec "${wine[@]}" "$@"
