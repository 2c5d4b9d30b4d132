#!/usr/bin/env bash
# Installs what is missing, builds Liro and runs a script through it in the stand-in host.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

for word in "$@"; do
    [[ $word == --help || $word == -h ]] || continue
    cat <<'HELP'
usage: scripts/run.sh [OPTIONS] SCRIPT [DATAFILE]

Runs the VBScript's ReadStore, with DATAFILE as its parameter, and prints what the host gets.
With no arguments it runs the first example.

  --format tree        groups, channels, properties and the first values (the default)
  --format json        everything that the host was given, values unscaled
  --format summary     time, peak memory, and each channel's count and sum, as JSON
  --plugin-version V   1.0, 1.3, 1.4, 1.5, 1.6 or 1.7 (the default)
  --definition FILE --parameters TEXT
                       hand over this definition and parameterization, in place of SCRIPT

Exits with 1 when the plug-in fails, and with 2 on wrong usage. A run stopped by INT (Ctrl-C), TERM or
HUP ends with 130, 143 or 129, as a stopped command does, and stops its program too.
HELP
    exit
done

need_build release qarhost

if (($# == 0)); then
    echo "Running the first example: scripts/run.sh examples/logger/logger.vbs examples/logger/logger.csv" >&2
    set -- "$root"/examples/logger/logger.{vbs,csv}
fi

# Wine takes its code page from the locale, and can't name files beyond ASCII in the plain C locale.
case ${LC_ALL:-${LC_CTYPE:-${LANG:-C}}} in C | POSIX) export LC_ALL=C.UTF-8 ;; esac
# A Windows command line holds too few characters for a long parameterization, so the words reach the host in a
# file of this run's own, as they are, each ended by a NUL. Its name holds the run's process id.
words=$(mktemp -t "liro-run.$$.XXXXXXXXXX")
trap 'rm -f "$words"' EXIT
printf '%s\0' "$@" >"$words"
set -- --words "$words"
run_program "$root/scripts/wine.sh" "$build/release/bin/qarhost.exe" "$@"
