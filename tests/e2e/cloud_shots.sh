#!/usr/bin/env bash
# Renders the cloud copy's screens at 540x960 and 1080x1920 through the driver:
# cloud_screens.hhs against the local database peer (npm firebase-server, put
# in build/cloud-peer by scripts/install-cloud-peer.sh) holding
# cloud_copy.json under C0FFEE1234, and the please-wait and cloud-unavailable
# panels against two misbehaving servers (cloud_fault_server.js).
#   tests/e2e/cloud_shots.sh build/debug/hellhand-driver OUT
# Shots land in OUT/<size>/; the not-connected panel, which needs a device
# without network, is rendered by the cloud screen tests into
# build/<preset>/cloud-shots/.
set -euo pipefail
driver=$(realpath "$1")
out=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
root=$(dirname "$(dirname "$here")")
peer="$root/build/cloud-peer/node_modules/firebase-server/bin/firebase-server.js"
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
serve "$peer_port" node "$peer" -e -a 127.0.0.1 -p "$peer_port"
hang_port=$(free_port)
serve "$hang_port" node "$here/cloud_fault_server.js" "$hang_port" hang
bad_port=$(free_port)
serve "$bad_port" node "$here/cloud_fault_server.js" "$bad_port" no-record

status=0
run() {  # run SIZE PORT SCRIPT
  local dir="$out/$1" name
  name=$(basename "$3" .hhs)
  mkdir -p "$dir"
  rm -rf "$dir/data-$name"
  (cd "$dir" && "$driver" --data "data-$name" --size "$1" --database-url "http://127.0.0.1:$2/" "$3" \
      >"$name.log" 2>&1) || { echo "$name at $1 stopped:"; tail -3 "$dir/$name.log"; status=1; }
}
for size in 540x960 1080x1920; do
  curl -sf -X PUT --data-binary @"$here/cloud_copy.json" "http://127.0.0.1:$peer_port/Users/C0FFEE1234.json" >/dev/null
  run "$size" "$peer_port" "$here/cloud_screens.hhs"
  run "$size" "$hang_port" "$here/cloud_please_wait.hhs"
  run "$size" "$bad_port" "$here/cloud_unavailable.hhs"
  echo "$size: $(ls "$out/$size"/*.png | wc -l) shots in $out/$size"
done
exit $status
