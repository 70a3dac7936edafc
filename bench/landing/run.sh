#!/usr/bin/env bash
# Start to the demo student's profile painted, against the local stack (it must be up, with
# the full seed), run interleaved with a bare Qt window of the same size in one X server so
# that both see the same load; then the peak RSS after visiting every page of the app.
# Prints the medians and their ratios to the bare window's first frame:
#   - the profile painted from the record kept by the previous run: first as the launch
#     picture kept with it, then by the pages built from it; and then with the fresh record
#     (the usual launch);
#   - the profile painted with the fresh record when nothing is kept (the first launch).
# Runs under Xvfb (or offscreen with OFFSCREEN=1).
# Usage: bench/landing/run.sh [runs] [build dir]
set -euo pipefail
runs="${1:-11}"
build="${2:-$(cd "$(dirname "$0")/../.." && pwd)/build}"
bin="$build/bench/landing/zenmark_landing_bench"
bare="$build/bench/startup/zenmark_bare_window_bench"
for b in "$bin" "$bare"; do
    [ -x "$b" ] || { echo "build the targets zenmark_landing_bench and zenmark_bare_window_bench first" >&2; exit 1; }
done

export XDG_CONFIG_HOME="$(mktemp -d)"  # a stored session of the demo student, made below
export XDG_CACHE_HOME="$(mktemp -d)"
records="$XDG_CACHE_HOME/Zenmark/Zenmark/records"
trap 'rm -rf "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"' EXIT
if [ "${OFFSCREEN:-0}" = 1 ]; then
    export QT_QPA_PLATFORM=offscreen
else
    # One X server for all runs, so its own start-up is not counted.
    display=":$(( 90 + RANDOM % 9 ))"
    Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null; rm -rf "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"' EXIT
    sleep 1
    export DISPLAY="$display"
fi
"$bin" --sign-in || { echo "could not sign the demo student in: is the local stack up?" >&2; exit 1; }

bare_times=()
picture_times=()
kept_times=()
fresh_times=()
first_times=()
# Runs the landing once; prints "<picture ms or -> <kept ms or -> <fresh ms>" counted from
# the launch.
land_once() {
    local start out picture kept fresh
    start=$(date +%s%N)
    out=$("$bin" 2>/dev/null) || { echo "the landing run failed" >&2; exit 1; }
    picture=$(awk '$1 == "picture" {print $2}' <<<"$out")
    kept=$(awk '$1 == "kept" {print $2}' <<<"$out")
    fresh=$(awk '$1 == "fresh" {print $2}' <<<"$out")
    [ -n "$fresh" ] || { echo "the landing run printed no fresh frame" >&2; exit 1; }
    since() { [ -n "$1" ] && echo $(( ($1 - start) / 1000000 )) || echo -; }
    echo "$(since "$picture") $(since "$kept") $(since "$fresh")"
}
bare_once() {
    local start end
    start=$(date +%s%N)
    end=$("$bare" 2>/dev/null | tail -n 1)
    echo $(( (end - start) / 1000000 ))
}
# One warm-up of each, which also keeps the record for the runs below.
bare_once >/dev/null
land_once >/dev/null
for _ in $(seq "$runs"); do
    bare_times+=("$(bare_once)")
    read -r picture kept fresh < <(land_once)
    [ "$picture" != - ] && picture_times+=("$picture")
    [ "$kept" != - ] && kept_times+=("$kept")
    fresh_times+=("$fresh")
    # Nothing kept: without its record, the launch picture is not shown either.
    rm -rf "$records"
    read -r _ _ fresh < <(land_once)
    first_times+=("$fresh")
done
log="$(mktemp)"
/usr/bin/time -v -o "$log" "$bin" --visit-all >/dev/null
rss=$(awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}' "$log")
rm -f "$log"
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
bare_median=$(median "${bare_times[@]}")
echo "runs: $runs (interleaved); load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bare window, start to first frame, ms: median $bare_median (all: ${bare_times[*]})"
if [ "${#picture_times[@]}" -gt 0 ]; then
    picture_median=$(median "${picture_times[@]}")
    echo "profile from the kept record, as its launch picture, ms: median $picture_median, ratio $(ratio "$picture_median" "$bare_median") (${#picture_times[@]} runs; all: ${picture_times[*]})"
else
    echo "profile from the kept record, as its launch picture: never shown"
fi
if [ "${#kept_times[@]}" -gt 0 ]; then
    kept_median=$(median "${kept_times[@]}")
    echo "profile from the kept record, pages built, ms: median $kept_median, ratio $(ratio "$kept_median" "$bare_median") (${#kept_times[@]} runs; all: ${kept_times[*]})"
else
    echo "profile from the kept record, pages built: never painted before the fresh answer"
fi
fresh_median=$(median "${fresh_times[@]}")
echo "profile with the fresh record, kept one shown first, ms: median $fresh_median, ratio $(ratio "$fresh_median" "$bare_median") (all: ${fresh_times[*]})"
first_median=$(median "${first_times[@]}")
echo "profile with the fresh record, nothing kept, ms: median $first_median, ratio $(ratio "$first_median" "$bare_median") (all: ${first_times[*]})"
echo "peak RSS after visiting every page, KiB: $rss"
