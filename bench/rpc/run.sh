#!/usr/bin/env bash
# Builds rpc_bench and runs it against a devstack loaded with the full seed (scale 1).
# Usage: bench/rpc/run.sh [rpc_bench options]   (defaults: the devstack's local ports)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${RPC_BENCH_BUILD:-$here/../../build-bench-rpc}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
flock /tmp/zenmark-build.lock cmake --build "$build" -j2 >/dev/null
exec "$build/rpc_bench" "$@"
