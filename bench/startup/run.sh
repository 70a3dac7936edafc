#!/usr/bin/env bash
# Median time from process start to the splash page's first painted frame, and peak RSS,
# over several runs under Xvfb (or the offscreen platform with OFFSCREEN=1).
# Usage: bench/startup/run.sh [runs] [build dir]
set -euo pipefail
runs="${1:-9}"
build="${2:-$(cd "$(dirname "$0")/../.." && pwd)/build}"
bin="$build/bench/startup/zenmark_startup_bench"
[ -x "$bin" ] || { echo "build the target zenmark_startup_bench first" >&2; exit 1; }

export XDG_CONFIG_HOME="$(mktemp -d)"  # a first launch: no session, empty store
times=()
rss=()
one_run() {
    local log
    log="$(mktemp)"
    local start end
    start=$(date +%s%N)
    end=$(/usr/bin/time -v -o "$log" "$bin" 2>/dev/null | tail -n 1)
    times+=($(( (end - start) / 1000000 )))
    rss+=($(awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}' "$log"))
    rm -f "$log"
}
if [ "${OFFSCREEN:-0}" = 1 ]; then
    export QT_QPA_PLATFORM=offscreen
    for _ in $(seq "$runs"); do one_run; done
else
    # One X server for all runs, so its own start-up is not counted.
    Xvfb :97 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null' EXIT
    sleep 1
    export DISPLAY=:97
    for _ in $(seq "$runs"); do one_run; done
fi
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "runs: $runs"
echo "start to first splash frame, ms: median $(median "${times[@]}") (all: ${times[*]})"
echo "peak RSS, KiB: median $(median "${rss[@]}") (all: ${rss[*]})"
