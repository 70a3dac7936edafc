#!/usr/bin/env bash
# Student ranking benchmark on the offscreen platform. With no file, a synthetic batch of
# 6000 students; to use the local stack's largest answer, save studentranking_py for a whole
# batch (VU, All) to a file and pass it.
# Usage: bench/rankings/run.sh [answer.json] [build dir]
set -euo pipefail
build="${2:-$(cd "$(dirname "$0")/../.." && pwd)/build}"
bin="$build/bench/rankings/zenmark_rankings_bench"
[ -x "$bin" ] || { echo "build the target zenmark_rankings_bench first" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
exec "$bin" ${1:+"$1"}
