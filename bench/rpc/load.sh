#!/usr/bin/env bash
# Keep-alive load on one RPC through the gateway: LOAD_CLIENTS connections (200) for
# LOAD_SECONDS (60) calling get_student_data as the demo student, measured with wrk (installed
# from Debian when missing). Reports wrk's latency percentiles, request rate and errors.
#
#   bench/rpc/load.sh [gateway URL]        (default http://127.0.0.1:54321)
#
# Environment: LOAD_CLIENTS, LOAD_SECONDS, LOAD_THREADS (2), LOAD_HTNO (245019660101),
# ANON_KEY (the local development anon key).
set -euo pipefail
url="${1:-http://127.0.0.1:54321}"
clients="${LOAD_CLIENTS:-200}"
seconds="${LOAD_SECONDS:-60}"
threads="${LOAD_THREADS:-2}"
htno="${LOAD_HTNO:-245019660101}"
anon="${ANON_KEY:-eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJpc3MiOiJzdXBhYmFzZSIsInJlZiI6IjEyNyIsInJvbGUiOiJhbm9uIiwiaWF0IjoxNzY1ODQzMjAwLCJleHAiOjIwODEyMDMyMDB9.AIr30O4htMsmhO2jvcFw3uJVD2eaZvLBbHxo8ajtgdY}"

if ! command -v wrk >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y wrk >/dev/null; else sudo apt-get install -y wrk >/dev/null; fi
fi

# A real session of the demo student (local-only account), so the call runs as a signed-in user.
token="$(curl -sf "$url/auth/v1/token?grant_type=password" -H "apikey: $anon" \
    -H 'Content-Type: application/json' \
    -d '{"email":"student@valmora.test","password":"student-demo-pass"}' |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["access_token"])')"

script="$(mktemp --suffix=.lua)"
trap 'rm -f "$script"' EXIT
cat >"$script" <<LUA
wrk.method = "POST"
wrk.body = '{"htno_input": $htno}'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["apikey"] = "$anon"
wrk.headers["Authorization"] = "Bearer $token"
LUA

echo "get_student_data: $clients keep-alive clients for $seconds s against $url"
wrk -t"$threads" -c"$clients" -d"${seconds}s" --timeout 10s --latency -s "$script" \
    "$url/rest/v1/rpc/get_student_data"
