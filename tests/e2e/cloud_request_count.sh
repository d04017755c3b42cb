#!/usr/bin/env bash
# Counts the requests the settings send to a failing database while they stay
# open: the driver creates an account (its id is free, its writes succeed),
# opens the settings and waits SECONDS of game time (60 frames a second);
# the server fails every read of the account record, with 500 (no-record) or
# 401 (refused). Prints the number of account record reads.
#   tests/e2e/cloud_request_count.sh build/debug/hellhand-driver no-record 60
set -euo pipefail
driver=$(realpath "$1")
mode=${2:-no-record}
seconds=${3:-60}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

port=$(node -e "const s=require('net').createServer();s.listen(0,'127.0.0.1',()=>{console.log(s.address().port);s.close()})")
node "$here/cloud_fault_server.js" "$port" "$mode" >"$work/requests.log" 2>&1 &
server=$!
for _ in $(seq 200); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.05; done

cat >"$work/script.hhs" <<HHS
scene MainMenu
wait 0.3
press CreateAccountBtn
wait 1
press SettingsBtn
wait $seconds
HHS
start=$(date +%s.%N)
"$driver" --data "$work/data" --database-url "http://127.0.0.1:$port/" "$work/script.hhs" >"$work/driver.log" 2>&1 ||
  { cat "$work/driver.log" >&2; exit 1; }
end=$(date +%s.%N)
reads=$(grep '^GET .*AccountSave.json' "$work/requests.log" | wc -l)
echo "$mode: $reads account record reads in $seconds s of game time ($(echo "$end - $start" | bc) s of wall time), $(wc -l <"$work/requests.log") requests in all"
