#!/usr/bin/env bash
# Keep-alive load on one RPC through the gateway: LOAD_CLIENTS connections (200) for
# LOAD_SECONDS (60) calling get_student_data as the demo student, measured with wrk (installed
# from Debian when missing). Prints wrk's report, then one verdict line against the goal:
# no errors at all (non-2xx answers, connect/read/write errors, timeouts) and a p99 latency
# under LOAD_P99_MS (250). Exits 0 when the goal is met, 1 when it is not, 2 when the run
# could not be made.
#
#   bench/rpc/load.sh [gateway URL]        (default http://127.0.0.1:54321)
#
# Environment: LOAD_CLIENTS, LOAD_SECONDS, LOAD_THREADS (2), LOAD_HTNO (245019660101),
# LOAD_P99_MS, ANON_KEY (the local development anon key).
# Run it while holding the build lock, so that no compile shares the cores with it:
#   flock /tmp/zenmark-build.lock bench/rpc/load.sh
set -euo pipefail
url="${1:-http://127.0.0.1:54321}"
clients="${LOAD_CLIENTS:-200}"
seconds="${LOAD_SECONDS:-60}"
threads="${LOAD_THREADS:-2}"
htno="${LOAD_HTNO:-245019660101}"
p99_goal_ms="${LOAD_P99_MS:-250}"
anon="${ANON_KEY:-eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJpc3MiOiJzdXBhYmFzZSIsInJlZiI6IjEyNyIsInJvbGUiOiJhbm9uIiwiaWF0IjoxNzY1ODQzMjAwLCJleHAiOjIwODEyMDMyMDB9.AIr30O4htMsmhO2jvcFw3uJVD2eaZvLBbHxo8ajtgdY}"

if ! command -v wrk >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y wrk >/dev/null; else sudo apt-get install -y wrk >/dev/null; fi
fi

# A real session of the demo student (local-only account), so the call runs as a signed-in user.
token="$(curl -sf "$url/auth/v1/token?grant_type=password" -H "apikey: $anon" \
    -H 'Content-Type: application/json' \
    -d '{"email":"student@valmora.test","password":"student-demo-pass"}' |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["access_token"])')" || {
    echo "load: cannot sign in the demo student at $url (is the devstack up?)" >&2
    exit 2
}

script="$(mktemp --suffix=.lua)"
report="$(mktemp)"
trap 'rm -f "$script" "$report"' EXIT
cat >"$script" <<LUA
wrk.method = "POST"
wrk.body = '{"htno_input": $htno}'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["apikey"] = "$anon"
wrk.headers["Authorization"] = "Bearer $token"

-- One machine-readable line for the verdict below (latencies in microseconds).
done = function(summary, latency, requests)
    local e = summary.errors
    io.write(string.format(
        "SUMMARY requests=%d duration_us=%d p50_us=%d p99_us=%d non2xx=%d connect=%d read=%d write=%d timeout=%d\n",
        summary.requests, summary.duration, latency:percentile(50), latency:percentile(99),
        e.status, e.connect, e.read, e.write, e.timeout))
end
LUA

echo "get_student_data: $clients keep-alive clients for $seconds s against $url"
wrk -t"$threads" -c"$clients" -d"${seconds}s" --timeout 10s --latency -s "$script" \
    "$url/rest/v1/rpc/get_student_data" | tee "$report"

summary="$(grep '^SUMMARY ' "$report" || true)"
if [ -z "$summary" ]; then
    echo "load: wrk gave no summary" >&2
    exit 2
fi
python3 - "$summary" "$p99_goal_ms" <<'PY'
import sys
fields = dict(item.split("=") for item in sys.argv[1].split()[1:])
n = {key: int(value) for key, value in fields.items()}
goal_ms = float(sys.argv[2])
errors = n["non2xx"] + n["connect"] + n["read"] + n["write"] + n["timeout"]
rate = n["requests"] / (n["duration_us"] / 1e6) if n["duration_us"] else 0.0
p50_ms, p99_ms = n["p50_us"] / 1000, n["p99_us"] / 1000
met = n["requests"] > 0 and errors == 0 and p99_ms < goal_ms
print(f"{'PASS' if met else 'FAIL'}: {rate:.0f} req/s, p50 {p50_ms:.1f} ms, p99 {p99_ms:.1f} ms "
      f"(goal < {goal_ms:g} ms), errors {errors} (non-2xx {n['non2xx']}, connect {n['connect']}, "
      f"read {n['read']}, write {n['write']}, timeout {n['timeout']})")
sys.exit(0 if met else 1)
PY
