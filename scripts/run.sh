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
                       hand over this definition and parameterization, in place of SCRIPT; TEXT is one
                       word of the command line, which holds 131,072 bytes on Linux with the NUL that ends
                       it, so at most 131,071 bytes of text
  --parameters-file FILE
                       in place of --parameters TEXT, the parameterization in FILE: its UTF-8 text whole,
                       of any length; blanks around its elements, a line feed at its end too, count for
                       nothing

Exits with 1 when the plug-in fails, and with 2 on wrong usage. A run stopped by INT (Ctrl-C), TERM or
HUP ends with 130, 143 or 129, as a stopped command does, and stops its program too; a run that KILL
ends can't say so, but its program ends all the same.
HELP
    exit
done

need_build release qarhost

# Where each run keeps the file of its words.
words_folder=$build/run-words

# clear_words: deletes the words files of runs that no longer run: those that no process holds locked and whose
# shell, named in the file's name, is gone. The name covers the moment between the file's making and its lock; a
# file whose shell's number another process has taken since goes once that one has ended too.
clear_words() {
    local file shell lock
    for file in "$words_folder"/*.*; do
        shell=${file##*/}
        [[ -f $file && ! -e /proc/${shell%%.*} ]] || continue
        exec {lock}<"$file" 2>/dev/null || continue
        if flock -n -x "$lock"; then rm -f -- "$file"; fi
        exec {lock}<&-
    done
}

if (($# == 0)); then
    echo "Running the first example: scripts/run.sh examples/logger/logger.vbs examples/logger/logger.csv" >&2
    set -- "$root"/examples/logger/logger.{vbs,csv}
fi

# Wine takes its code page from the locale, and can't name files beyond ASCII in the plain C locale.
case ${LC_ALL:-${LC_CTYPE:-${LANG:-C}}} in C | POSIX) export LC_ALL=C.UTF-8 ;; esac
# A Windows command line holds too few characters for a long parameterization, so the words reach the host in a
# file of this run's own, as they are, each ended by a NUL. It lies in the build folder, whose name the host can
# open and read unchanged where a temporary folder's may hold characters that Windows or its command line take
# for others. Its name holds the run's process id, and the run holds a lock on it while it runs, so that a later
# start deletes the files of runs that a KILL ended, and only theirs.
mkdir -p "$words_folder"
clear_words
words=$(mktemp "$words_folder/$$.XXXXXXXXXX")
lock words_lock "$words" -s
trap 'rm -f "$words"' EXIT
printf '%s\0' "$@" >"$words"
set -- --words "$words"
run_program "$root/scripts/wine.sh" "$build/release/bin/qarhost.exe" "$@"
