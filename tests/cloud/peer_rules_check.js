// Writes through the peer's database protocol (the firebase 7.24.0 client it
// is pinned with), where the peer applies its security rules (its REST
// interface does not), and prints one line a write: "allowed" or "denied".
//   node peer_rules_check.js PEER_DIR PORT CASES
// where CASES is a JSON list of {"path": ..., "data": ...}.
'use strict';
const fs = require('fs');
const path = require('path');
const [peerDir, port, casesFile] = process.argv.slice(2);
const firebase = require(path.join(peerDir, 'node_modules', 'firebase'));
firebase.database.enableLogging(false);
const app = firebase.initializeApp({ databaseURL: `ws://127.0.0.1:${port}` }, 'rules-check');
const db = app.database();
const cases = JSON.parse(fs.readFileSync(casesFile, 'utf8'));
const within = (p, ms) =>
  Promise.race([p, new Promise((_, reject) => setTimeout(() => reject(new Error('no answer')), ms))]);
(async () => {
  for (const c of cases) {
    try {
      await within(db.ref(c.path).set(c.data), 10000);
      console.log('allowed');
    } catch (e) {
      console.log(e.message.includes('PERMISSION_DENIED') ? 'denied' : 'error ' + e.message);
    }
  }
  process.exit(0);
})();
