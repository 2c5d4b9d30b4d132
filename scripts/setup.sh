# shellcheck shell=bash
# The steps that the other scripts share. Each reports one line on standard error and repeats no work.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
logs=$build/logs

packages=(
    cmake ninja-build dpkg-dev patch xz-utils g++-mingw-w64-x86-64-posix mingw-w64-tools libwine-dev wine wine64
)

# Runs that start side by side in one checkout take turns to set up and build, so that a later run waits for
# the Wine prefix and the build that the first makes, and then uses them. Their programs may then run side by
# side, each holding the temporary folders' lock shared; a test run takes that lock alone to see what its
# tests left, while no other program of ours has files there. scripts/run.sh holds the lock of its words file
# while it runs. Each lock is a descriptor of this shell, named here once it is open.
build_lock='' temp_lock='' words_lock=''

# lock VARIABLE FILE [FLOCK OPTION]: opens the file on a new descriptor, whose number goes to the variable, and
# waits for the lock, saying so when another run holds it.
lock() {
    local -n descriptor=$1
    [[ -n $descriptor ]] || exec {descriptor}>"$2"
    flock -n ${3:+"$3"} "$descriptor" && return
    echo "Waiting for another run in this checkout ..." >&2
    flock ${3:+"$3"} "$descriptor"
}

# unlock VARIABLE: lets the lock go.
unlock() {
    local -n descriptor=$1
    [[ -z $descriptor ]] || exec {descriptor}>&-
    descriptor=''
}

# A program that we start must not inherit our locks: a Wine server that it boots lingers for seconds after
# it, and would hold them so long. The programs that take part in a lock are this shell's children.
close_locks() {
    local descriptor
    for descriptor in $build_lock $temp_lock $words_lock; do
        exec {descriptor}>&-
    done
}

# step TITLE ADVICE COMMAND...: runs the command with its output in a log, and ends the script if it fails.
# Ctrl-C during the step ends the script by INT once the step has ended: a shell goes on after a command that
# INT reached unless the command died by it, and a build that INT stops ends with a status of its own, or with
# success when it had nothing left to do.
step() {
    local title=$1 advice=$2 status stop=''
    shift 2
    local log=$logs/${title//[^A-Za-z0-9]/-}.log
    mkdir -p "$logs"
    printf '%s ... ' "$title" >&2
    trap 'stop=INT' INT
    set +e
    (set -e; close_locks; "$@") >"$log" 2>&1 </dev/null
    status=$?
    set -e
    trap - INT
    [[ -z $stop ]] || kill -s INT "$BASHPID"
    if ((status == 0)); then
        echo ok >&2
        return
    fi
    { echo FAILED; tail -n 60 "$log"; echo; echo "$advice"; echo "The whole output is in $log"; } >&2
    exit 1
}

# need_packages [PACKAGE...]: installs what the build needs, and the packages named.
need_packages() {
    local package missing=() sudo=()
    for package in "${packages[@]}" "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    # Look again once no other run installs: it may have installed these.
    [[ -n $build_lock ]] || { locked need_packages "$@"; return; }
    local advice="As root, run: apt-get install --no-install-recommends ${missing[*]}"
    if ((EUID != 0)); then
        sudo=(sudo)
        # Ask for the password now: the step's own output goes to a log.
        sudo -v || { echo "$advice" >&2; exit 1; }
    fi
    install_packages() {
        # One unreachable third-party source must not stop us; a missing package still does.
        "${sudo[@]}" apt-get update || true
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    }
    step "Installing packages" "$advice" install_packages
}

# Fetches a source package from the machine's own mirrors into the current folder, leaving apt's set-up alone.
fetch_source_package() {
    local file apt=$PWD/apt
    mkdir -p "$apt"/{sources,lists/partial,cache/archives/partial}
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources}; do
        [[ -f $file ]] || continue
        sed -E -e '/^deb-src /d' -e 's/^deb /deb-src /' -e 's/^Types:.*/Types: deb-src/' "$file" \
            >"$apt/sources/${file##*/}"
    done
    local options=(-o "Dir::Etc::SourceParts=$apt/sources" -o Dir::Etc::SourceList=/dev/null
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
    apt-get "${options[@]}" update || true
    apt-get "${options[@]}" source --download-only "$1"
}

build_xerces() {
    local work=$build/xerces
    rm -rf "$work"
    mkdir -p "$work"
    cd "$work"
    fetch_source_package xerces-c
    dpkg-source -x xerces-c_*.dsc source
    cmake -S source -B objects -G Ninja --toolchain "$root/cmake/MinGW.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CROSSCOMPILING_EMULATOR= -DCMAKE_INSTALL_PREFIX="$build/deps" -DBUILD_SHARED_LIBS=OFF \
        -Dnetwork=OFF -Dtranscoder=windows -Dxmlch-type=wchar_t -Dmutex-manager=windows
    cmake --build objects --target xerces-c
    # The library comes last, so that an interrupted installation is not found later.
    mkdir -p "$build/deps/include" "$build/deps/lib"
    (cd source/src && find xercesc \( -name '*.hpp' -o -name '*.c' \) -exec cp --parents -t "$build/deps/include" {} +)
    (cd objects/src && find xercesc -name '*.hpp' -exec cp --parents -t "$build/deps/include" {} +)
    mv objects/src/libxerces-c.a "$build/deps/lib/"
    rm -rf "$work"
}

# Builds Xerces-C unless CMake finds one for Windows.
need_xerces() {
    [[ -f $build/deps/lib/libxerces-c.a ]] && return
    cmake -S "$root/cmake/probe" -B "$build/probe" -G Ninja --toolchain "$root/cmake/MinGW.cmake" \
        >/dev/null 2>&1 && return
    step "Building Xerces-C" "apt's sources must offer Debian's source package xerces-c." build_xerces
}

make_wine_prefix() {
    rm -rf "$build/wine"
    "$root/scripts/wine.sh" wineboot --init
    # A crash must end the process, not wait for a click.
    "$root/scripts/wine.sh" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    set_crash_report
    WINEPREFIX=$build/wine wineserver -k
    WINEPREFIX=$build/wine wineserver -w
    touch "$build/wine/.ready"
}

# The debugger that a crash starts reports it and passes the crash back, unhandled, so that the process ends
# itself with the crash's code as its status while the debugger waits for its end. Wine's own way ends the
# process from the debugger, which at times gives status 0: a crashed test would pass. A debugger that detaches
# lets the process run the faulting instruction again as it leaves, and of crashes at once that at times ended
# with status 1 or in a fault of Wine's own. The debugger takes its commands on its command line, one a line: a
# file of them would be opened for exclusive use, and of crashes at once, as CTest's programs are, only one
# would report.
crash_commands=$(printf '%s\n' 'echo Modules:' 'info share' 'echo Threads:' 'info threads' pass)
crash_debugger="winedbg --command \"$crash_commands\" %ld %ld"
# Holds the setting that the prefix has, so that a prefix with an older one gets this.
crash_setting=$build/wine/.crash-debugger
set_crash_report() {
    "$root/scripts/wine.sh" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger \
        /t REG_SZ /d "$crash_debugger" /f
    rm -f "$build/wine/drive_c/windows/crash-commands.txt"
    printf '%s' "$crash_debugger" >"$crash_setting"
}

need_wine_prefix() {
    [[ -f $build/wine/.ready ]] ||
        step "Making the Wine prefix" "Check that 'wine --version' runs, and that 1 GB is free." make_wine_prefix
    [[ $(cat "$crash_setting" 2>/dev/null) == "$crash_debugger" ]] ||
        step "Setting up crash reports" "Check that 'wine --version' runs." set_crash_report
}

compile() {
    local preset=$1
    shift
    cd "$root"
    if [[ ! -f $build/$preset/build.ninja ]] || ! grep -qx "LIRO_BUILD_TESTS:BOOL=$tests" "$build/$preset/CMakeCache.txt"; then
        cmake --preset "$preset" "-DLIRO_BUILD_TESTS=$tests"
    fi
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# locked COMMAND...: runs the command holding the lock of set-up and build, which it takes unless it is held.
locked() {
    if [[ -n $build_lock ]]; then
        "$@"
        return
    fi
    mkdir -p "$build"
    lock build_lock "$build/.build.lock"
    "$@"
    unlock build_lock
}

# need_build PRESET [TARGET...]: sets everything up and builds the targets, or all of them.
need_build() { locked set_up_and_build "$@"; }

set_up_and_build() {
    need_packages
    need_xerces
    need_wine_prefix
    # Only the tests need GoogleTest, so they are defined once it is there.
    local tests=OFF
    [[ -d /usr/src/googletest ]] && tests=ON
    step "Building $1" "Mend the error above. To start afresh, delete build/$1." compile "$@"
}

# The signals that stop a run: INT from Ctrl-C, TERM from a caller that gives up, HUP from a closed terminal.
stop_signals=(INT TERM HUP)
# The exit status of a program of ours that a console stop ended, the low byte of STATUS_CONTROL_C_EXIT.
console_stop_status=$((0xC000013A & 0xFF))

# What the prefix's temporary folders hold, one path a line.
temp_contents() {
    find "$build"/wine/drive_c/users/*/Temp "$build"/wine/drive_c/windows/temp -mindepth 1 2>/dev/null | sort || true
}

# Where each stopped run notes what was new in the temporary folders when it ended, a file a run. Every program
# of ours deletes what it makes there before it ends, unless a stop ends it first.
stopped_runs=$build/.stopped-runs

# temp_folders: the prefix's temporary folders, one a line, with every link in their paths followed.
temp_folders() {
    realpath -e -- "$build"/wine/drive_c/users/*/Temp "$build"/wine/drive_c/windows/temp 2>/dev/null || true
}

# in_folders PATH FOLDER...: whether the path, with every link and ".." in it followed, lies inside one of the
# folders, each given with its links followed.
in_folders() {
    local path folder
    path=$(realpath -e -- "$1" 2>/dev/null) || return 1
    shift
    for folder in "$@"; do
        [[ $path != "$folder"/* ]] || return 0
    done
    return 1
}

# stopped_runs_left: what the stopped runs noted, one path a line, sorted.
stopped_runs_left() {
    local notes=("$stopped_runs"/*)
    [[ ! -f ${notes[0]} ]] || sort -u -- "${notes[@]}"
}

# clear_stopped_runs: deletes what the stopped runs noted. Call it holding the temporary folders' lock alone: no
# program of ours runs then, so what is still there is left over, whichever run made it. A note may be damaged,
# so only what lies inside a temporary folder goes, never the folder itself nor what a link or ".." leads to.
clear_stopped_runs() {
    local note path folders
    mapfile -t folders < <(temp_folders)
    for note in "$stopped_runs"/*; do
        [[ -f $note ]] || continue
        while IFS= read -r path; do
            # What a folder that went earlier held is gone with it.
            if [[ -e $path ]] && in_folders "$path" "${folders[@]}"; then rm -rf -- "$path"; fi
        done <"$note"
        rm -f -- "$note"
    done
}

# clear_stopped_runs_if_alone: clears what stopped runs left unless another program of ours runs, which may
# hold some of it, and holds the temporary folders' lock shared again.
clear_stopped_runs_if_alone() {
    compgen -G "$stopped_runs/*" >/dev/null || return 0
    if flock -n -x "$temp_lock"; then clear_stopped_runs; fi
    flock -s "$temp_lock"
}

# run_processes RUN: the processes of the run that are still there, one a line. Every process that a run's
# program starts, here or as a Windows program, in whatever process group or session, carries the run's name in
# its environment, after the names of the runs that this run is part of: the runs that a suite's test starts,
# in sessions of their own as a terminal's commands are, are part of the suite. On Linux neither a test
# driver's tests, once a signal has ended it, nor a Windows program's children are children of the program.
# What serves every program of the prefix is no part of any run: scripts/wine.sh starts Wine's server, its
# services and its desktop without a run's name.
run_processes() {
    local environment
    while IFS= read -r environment; do
        echo "${environment//[^0-9]/}"
    done < <(grep -lzxE "LIRO_RUN=(.* )?${1//./[.]}( .*)?" /proc/[0-9]*/environ 2>/dev/null)
}

# running PROCESS: whether the process is there and has not ended.
running() {
    local status
    read -r status 2>/dev/null <"/proc/$1/stat" || return 1
    status=${status##*) }
    [[ ${status%% *} != Z ]]
}

# signal_run RUN SIGNAL [PROCESS...]: sends the signal to the processes named and to each process of the run,
# but not to those in the caller's `signalled`, to which it adds them, so that each gets a stop's signal once.
signal_run() {
    local process
    for process in "${@:3}" $(run_processes "$1"); do
        [[ $signalled != *" $process "* ]] || continue
        kill -s "$2" "$process" 2>/dev/null || true
        signalled+="$process "
    done
}

# The seconds that a stop's signal has to end a process of the run before KILL ends it: Wine drops an INT that
# comes in the first fraction of a second of a Windows program's life, before it can take one.
stop_grace=3

# run_left RUN [PROCESS...]: the processes of the run, and those named, that have not ended, one a line.
run_left() {
    local process
    run_processes "$1"
    for process in "${@:2}"; do
        if running "$process"; then echo "$process"; fi
    done
}

# end_run RUN SIGNAL [PROCESS...]: sends the signal once to the processes named and to each process of the run,
# those that start later too, and waits until they have all ended.
end_run() {
    local run=$1 signal=$2 deadline=$((SECONDS + stop_grace)) left
    shift 2
    signal_run "$run" "$signal" "$@"
    while left=$(run_left "$run" "$@") && [[ -n $left ]]; do
        sleep 0.05
        if ((SECONDS < deadline)); then
            signal_run "$run" "$signal"
        else
            # shellcheck disable=SC2086 # one process a word
            kill -s KILL $left 2>/dev/null || true
        fi
    done
}

# watch_run RUN: ends the run's processes once the shell that runs it is gone without a word on this function's
# input, as a shell that KILL ended, so that they don't run on for good. The shell says "ended" once the run has
# ended. A stop signal to the shell's process group is the shell's to pass on.
watch_run() {
    local word='' signalled=' '
    trap '' "${stop_signals[@]}"
    read -r word || true
    [[ $word == ended ]] || end_run "$1" TERM
}

# run_program COMMAND...: runs a program that uses the Wine prefix, holding the temporary folders' lock shared
# while it runs, and gives its exit status.
# A stop signal that reaches this shell is passed on to the program and to every process that it started, and
# once they have all ended the shell ends by the same signal, as a shell's command does: a run that somebody
# stopped neither leaves programs running nor reads as a success. Wine ends a program on INT with the program's
# own status, often 0, so that status says nothing of the stop. What the stopped run may have left in the
# temporary folders is deleted once no other program of ours runs, then or at a later start.
run_program() {
    local status=0 program='' signal='' signalled=' ' name before run=$BASHPID.$SRANDOM watch
    lock temp_lock "$build/.temp.lock" -s
    clear_stopped_runs_if_alone
    before=$(temp_contents)
    # The first stop signal is the run's, passed on at once to what runs, and a stop before the program starts
    # keeps it from starting.
    for name in "${stop_signals[@]}"; do
        # shellcheck disable=SC2064 # the trap names its signal and the run now
        trap "signal=\${signal:-$name}; signal_run $run \$signal \$program" "$name"
    done
    # A watcher ends what runs should this shell go without a word, as KILL ends it. Bash keeps a coprocess's
    # pipes out of other children, so that the watcher's input ends with this shell.
    coproc run_watch { watch_run "$run" >/dev/null; } 2>/dev/null
    watch=${run_watch[1]}
    if [[ -z $signal ]]; then
        # In the background, a program would read from nothing and ignore INT; it keeps the shell's input, and
        # takes INT as a program of a terminal does.
        (close_locks; export LIRO_RUN=${LIRO_RUN:+$LIRO_RUN }$run; exec env --default-signal=INT "$@") <&0 &
        program=$!
        # A stop that came before the program had its number reaches it here, a later one from the trap.
        [[ -z $signal ]] || signal_run "$run" "$signal" "$program"
        wait "$program" || status=$?
    fi
    # INT may reach the program and not this shell, which can't trap it when it started with INT ignored, as a
    # background job of another script does. A program that INT ended, by the signal or as a stopped Windows
    # program, stopped the run all the same.
    if [[ -z $signal ]] && ((status == 128 + 2 || status == console_stop_status)); then
        echo "Stopped by INT (Ctrl-C)." >&2
        signal=INT status=130
    fi
    # A signal interrupts the wait, not the program: wait until the program has ended, and what it started.
    [[ -z $signal ]] || end_run "$run" "$signal" $program
    trap - "${stop_signals[@]}"
    { echo ended >&"$watch"; } 2>/dev/null || true
    exec {watch}>&-
    if [[ -n $signal ]]; then
        mkdir -p "$stopped_runs"
        comm -13 <(echo "$before") <(temp_contents) >"$stopped_runs/$run"
        clear_stopped_runs_if_alone
        kill -s "$signal" "$BASHPID"
    fi
    return $status
}
