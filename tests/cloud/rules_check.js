// Evaluates the database rules with targaryen (the rules simulator the test
// peer brings along) for a list of requests, and prints one line a request:
// "allowed" or "denied". Usage: node rules_check.js PEER_DIR RULES CASES
// where CASES is a JSON list of {"op": "read"|"write", "path": ..., "data": ...}.
'use strict';
const fs = require('fs');
const path = require('path');
const [peerDir, rulesFile, casesFile] = process.argv.slice(2);
const targaryen = require(path.join(peerDir, 'node_modules', 'targaryen'));
const rules = JSON.parse(fs.readFileSync(rulesFile, 'utf8'));
const cases = JSON.parse(fs.readFileSync(casesFile, 'utf8'));
const db = targaryen.database(rules, {}).as(null);
for (const c of cases) {
  const result = c.op === 'read' ? db.read(c.path) : db.write(c.path, c.data);
  console.log(result.allowed ? 'allowed' : 'denied');
}
