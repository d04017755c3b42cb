#!/usr/bin/env bash
# Renders the cloud copy's screens and every message they give at 540x960 and
# 1080x1920 through the driver: cloud_screens.hhs, cloud_markup.hhs and
# cloud_long_name.hhs against the local database peer (npm firebase-server,
# put in build/cloud-peer by scripts/install-cloud-peer.sh, taking bodies of
# up to 16 MB) holding cloud_copy.json under C0FFEE1234, cloud_markup_copy.json
# under C0FFEE5555 and a copy with a 1 MB name under C0FFEE2222; the panels
# and lines of a failing cloud against misbehaving servers
# (cloud_fault_server.js); and a driver without a database.
#   tests/e2e/cloud_shots.sh build/debug/hellhand-driver OUT
# Shots land in OUT/<size>/ (the suite runs it as
# CloudShots.EveryCloudScriptAtBothSizes with OUT build/<preset>/e2e/cloud-shots);
# the not-connected panel, which needs a device without network, is rendered
# by the cloud screen tests into build/<preset>/cloud-shots/.
set -euo pipefail
driver=$(realpath "$1")
out=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
root=$(dirname "$(dirname "$here")")
peer="${HELLHAND_CLOUD_PEER_DIR:-$root/build/cloud-peer}/node_modules/firebase-server/bin/firebase-server.js"
# The suite runs this too: without node at all (and not on CI) it is skipped (77).
if ! command -v node >/dev/null && [ -z "${CI:-}" ]; then echo "node is not installed" >&2; exit 77; fi
[ -f "$peer" ] || { echo "no peer at $peer: run scripts/install-cloud-peer.sh" >&2; exit 2; }

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

free_port() { node -e "const s=require('net').createServer();s.listen(0,'127.0.0.1',()=>{console.log(s.address().port);s.close()})"; }
wait_port() {
  for _ in $(seq 200); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.05
  done
  echo "nothing listens on $1" >&2
  return 1
}
serve() {  # serve PORT COMMAND...: starts a server in the background, waits for it
  local port=$1
  shift
  "$@" >"$out/server-$port.log" 2>&1 &
  pids+=($!)
  wait_port "$port"
}

mkdir -p "$out"
peer_port=$(free_port)
HELLHAND_PEER_MAX_BODY=16000000 serve "$peer_port" node "$root/tests/cloud/peer/serve.js" \
  "$root/build/cloud-peer" -e -a 127.0.0.1 -p "$peer_port"
declare -A fault
for mode in hang no-record refused down huge; do
  fault[$mode]=$(free_port)
  serve "${fault[$mode]}" node "$here/cloud_fault_server.js" "${fault[$mode]}" "$mode"
done

status=0
run() {  # run SIZE PORT SCRIPT (PORT "-": no database)
  local dir="$out/$1" name db=()
  name=$(basename "$3" .hhs)
  [ "$2" = "-" ] || db=(--database-url "http://127.0.0.1:$2/")
  mkdir -p "$dir"
  rm -rf "$dir/data-$name"
  (cd "$dir" && "$driver" --data "data-$name" --size "$1" "${db[@]}" "$3" \
      >"$name.log" 2>&1) || { echo "$name at $1 stopped:"; tail -3 "$dir/$name.log"; status=1; }
}
put() {  # put ID FILE: a copy on the peer
  curl -sf -X PUT --data-binary @"$2" "http://127.0.0.1:$peer_port/Users/$1.json" >/dev/null
}
node -e "process.stdout.write(JSON.stringify({UserSave: {userName: 'n'.repeat(1 << 20), userId: 'C0FFEE2222'}}))" \
  >"$out/long-name-copy.json"
for size in 540x960 1080x1920; do
  put C0FFEE1234 "$here/cloud_copy.json"
  put C0FFEE5555 "$here/cloud_markup_copy.json"
  put C0FFEE2222 "$out/long-name-copy.json"
  run "$size" "$peer_port" "$here/cloud_screens.hhs"
  run "$size" "$peer_port" "$here/cloud_markup.hhs"
  run "$size" "$peer_port" "$here/cloud_long_name.hhs"
  run "$size" "${fault[hang]}" "$here/cloud_please_wait.hhs"
  run "$size" "${fault[hang]}" "$here/cloud_still_waiting.hhs"
  run "$size" "${fault[no-record]}" "$here/cloud_unavailable.hhs"
  run "$size" "${fault[no-record]}" "$here/cloud_retrying.hhs"
  run "$size" "${fault[refused]}" "$here/cloud_refused.hhs"
  run "$size" "${fault[down]}" "$here/cloud_account_failed.hhs"
  run "$size" "${fault[huge]}" "$here/cloud_too_large.hhs"
  run "$size" - "$here/cloud_not_set_up.hhs"
  echo "$size: $(ls "$out/$size"/*.png | wc -l) shots in $out/$size"
done
exit $status
