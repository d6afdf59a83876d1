#!/usr/bin/env bash
# The share of one core that a table's windowed demo uses, under a virtual X server. Runs the
# demo through the launcher for a fixed wall time, reads the table program's CPU time (all its
# threads, user and system) from /proc at the end of a warm-up and again MEASURE_SECONDS later,
# and prints the share of one core in between.
# The virtual X server's own work is not counted: it stands in for the desktop's.
#
# Two modes:
#   --default   the window as a user starts it: every SDL_ variable is removed from the
#               environment, so the window takes the path the program picks by itself.
#   (none)      the tuned path, spelt out in SDL variables: SDL_RENDER_DRIVER (software) and
#               SDL_FRAMEBUFFER_ACCELERATION (0) keep the window surface in memory shared with the
#               X server instead of an OpenGL texture, which here would be a software rasterizer;
#               SDL_AUDIODRIVER (dummy) is a sound device that plays nothing but pulls samples at
#               the real rate, so the mixer does its usual work. Values already set are kept.
#
# usage: bench/window_cpu.sh TABLE [--default] [BIN_DIR]    (TABLE: haunt, space, myth, billiards
#        or sorcery, as branto takes it; BIN_DIR default: build/release/bin)
# environment: MEASURE_SECONDS (20), WARMUP_SECONDS (5), SCREEN (1920x1080x24), SCALE (the
#              window's scale; unset: the largest that fits the screen, 4 on 1920x1080)
set -euo pipefail

# The whole script is read before it runs (bash reads a script as it goes), so that a rewrite of
# this file during a run cannot change what the run executes.
main() {
    root=$(cd "$(dirname "$0")/.." && pwd)
    if [[ $# -lt 1 || ${1:-} == -* ]]; then
        echo "usage: bench/window_cpu.sh TABLE [--default] [BIN_DIR]" >&2
        exit 2
    fi
    table_name=$1
    shift
    program_name=table_$table_name
    as_user=0
    if [[ ${1:-} == --default ]]; then
        as_user=1
        shift
    fi
    bin_dir=${1:-$root/build/release/bin}
    measure_seconds=${MEASURE_SECONDS:-20}
    warmup_seconds=${WARMUP_SECONDS:-5}
    screen=${SCREEN:-1920x1080x24}
    if ((as_user)); then
        while read -r variable; do
            unset "$variable"
        done < <(compgen -e | grep '^SDL_' || true)
    else
        export SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software}
        export SDL_FRAMEBUFFER_ACCELERATION=${SDL_FRAMEBUFFER_ACCELERATION:-0}
        export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    fi

    for program in branto "$program_name"; do
        if [[ ! -x $bin_dir/$program ]]; then
            echo "window_cpu: $bin_dir/$program not found (build the release preset)" >&2
            exit 1
        fi
    done
    command -v xvfb-run >/dev/null || { echo "window_cpu: xvfb-run not found" >&2; exit 1; }

    # Enough frames to outlast the warm-up and the measurement; the program then ends by itself.
    frames=$(((warmup_seconds + measure_seconds + 5) * 60))
    scale_option=()
    if [[ -n ${SCALE:-} ]]; then
        scale_option=(--scale "$SCALE")
    fi
    log=$(mktemp)
    run=""
    finish() {
        if [[ -n $run ]] && kill -0 "$run" 2>/dev/null; then
            kill "$run" 2>/dev/null || true
        fi
        rm -f "$log"
    }
    trap finish EXIT

    xvfb-run -a -s "-screen 0 $screen" "$bin_dir/branto" "$table_name" --demo --frames "$frames" \
        "${scale_option[@]}" >"$log" 2>&1 &
    run=$!

    # The table program is a descendant of the run (xvfb-run, then the launcher).
    find_table() {
        local pids=$1 pid children
        while [[ -n $pids ]]; do
            children=""
            for pid in $pids; do
                if [[ $(cat "/proc/$pid/comm" 2>/dev/null) == "$program_name" ]]; then
                    echo "$pid"
                    return 0
                fi
                children+=" $(ps -o pid= --ppid "$pid" 2>/dev/null | tr '\n' ' ')"
            done
            pids=$(echo $children)
        done
        return 1
    }

    # Clock ticks of user and system time of every thread of the process (fields 14 and 15 of
    # /proc/PID/stat, counted after the command name, which may hold spaces).
    cpu_ticks() {
        local stat
        stat=$(cat "/proc/$1/stat")
        stat=${stat##*) }
        awk '{ print $12 + $13 }' <<<"$stat"
    }

    table=""
    for _ in $(seq 100); do
        table=$(find_table "$run") && break
        sleep 0.1
    done
    if [[ -z $table ]]; then
        wait "$run" || true
        echo "window_cpu: the table program did not start:" >&2
        cat "$log" >&2
        exit 1
    fi

    sleep "$warmup_seconds"
    ticks_before=$(cpu_ticks "$table")
    wall_before=$(date +%s.%N)
    sleep "$measure_seconds"
    ticks_after=$(cpu_ticks "$table")
    wall_after=$(date +%s.%N)
    wait "$run" || { echo "window_cpu: the run failed:" >&2; cat "$log" >&2; exit 1; }
    run=""

    awk -v ticks=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" \
        -v begin="$wall_before" -v end="$wall_after" 'BEGIN {
            cpu = ticks / hz; wall = end - begin
            printf "cpu %.2f s over %.2f s of wall time: %.2f%% of one core\n", cpu, wall, 100 * cpu / wall
        }'
}

main "$@"
exit
