#!/usr/bin/env bash
# Time from process start to the first painted frame: the app's splash page against a bare Qt
# window of the same size, run interleaved in one X server (Xvfb, or the offscreen platform
# with OFFSCREEN=1) so that both see the same load. Prints both medians, their ratio and the
# app's peak RSS. Usage: bench/startup/run.sh [runs] [build dir]
set -euo pipefail
runs="${1:-11}"
build="${2:-$(cd "$(dirname "$0")/../.." && pwd)/build}"
app="$build/bench/startup/zenmark_startup_bench"
bare="$build/bench/startup/zenmark_bare_window_bench"
for bin in "$app" "$bare"; do
    [ -x "$bin" ] || { echo "build the targets zenmark_startup_bench and zenmark_bare_window_bench first" >&2; exit 1; }
done

export XDG_CONFIG_HOME="$(mktemp -d)"  # a first launch: no session, empty store
export XDG_CACHE_HOME="$(mktemp -d)"
app_times=()
bare_times=()
rss=()
# Prints the milliseconds from launch to the frame; the peak RSS goes to the named array.
time_one() {
    local bin="$1" log start end
    log="$(mktemp)"
    start=$(date +%s%N)
    end=$(/usr/bin/time -v -o "$log" "$bin" 2>/dev/null | tail -n 1)
    echo $(( (end - start) / 1000000 )) "$(awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}' "$log")"
    rm -f "$log"
}
if [ "${OFFSCREEN:-0}" = 1 ]; then
    export QT_QPA_PLATFORM=offscreen
else
    # One X server for all runs, so its own start-up is not counted.
    display=":$(( 90 + RANDOM % 9 ))"
    Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null' EXIT
    sleep 1
    export DISPLAY="$display"
fi
# One warm-up of each, so that the first measured run does not pay for a cold page cache.
time_one "$bare" >/dev/null
time_one "$app" >/dev/null
for _ in $(seq "$runs"); do
    read -r ms _ < <(time_one "$bare")
    bare_times+=("$ms")
    read -r ms kib < <(time_one "$app")
    app_times+=("$ms")
    rss+=("$kib")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
app_median=$(median "${app_times[@]}")
bare_median=$(median "${bare_times[@]}")
echo "runs: $runs (interleaved)"
echo "bare window, start to first frame, ms: median $bare_median (all: ${bare_times[*]})"
echo "app splash, start to first frame, ms: median $app_median (all: ${app_times[*]})"
echo "ratio app / bare: $(awk -v a="$app_median" -v b="$bare_median" 'BEGIN {printf "%.2f", a / b}')"
echo "app peak RSS, KiB: median $(median "${rss[@]}")"
