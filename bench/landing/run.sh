#!/usr/bin/env bash
# Median time from process start to the demo student's profile painted with the record,
# against the local stack (it must be up, with the full seed), and the peak RSS after
# visiting every dashboard page. Runs under Xvfb (or offscreen with OFFSCREEN=1).
# Usage: bench/landing/run.sh [runs] [build dir]
set -euo pipefail
runs="${1:-7}"
build="${2:-$(cd "$(dirname "$0")/../.." && pwd)/build}"
bin="$build/bench/landing/zenmark_landing_bench"
[ -x "$bin" ] || { echo "build the target zenmark_landing_bench first" >&2; exit 1; }

export XDG_CONFIG_HOME="$(mktemp -d)"  # a stored session of the demo student, made below
export XDG_CACHE_HOME="$(mktemp -d)"
if [ "${OFFSCREEN:-0}" = 1 ]; then
    export QT_QPA_PLATFORM=offscreen
else
    Xvfb :96 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null' EXIT
    sleep 1
    export DISPLAY=:96
fi
"$bin" --sign-in || { echo "could not sign the demo student in: is the local stack up?" >&2; exit 1; }

times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    end=$("$bin" 2>/dev/null | tail -n 1)
    times+=($(( (end - start) / 1000000 )))
done
log="$(mktemp)"
/usr/bin/time -v -o "$log" "$bin" --visit-all >/dev/null 2>&1
rss=$(awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}' "$log")
rm -f "$log"
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "runs: $runs"
echo "start to profile painted with the record, ms: median $(median "${times[@]}") (all: ${times[*]})"
echo "peak RSS after visiting every dashboard page, KiB: $rss"
