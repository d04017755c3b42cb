// A database that misbehaves, for tests/e2e/cloud_shots.sh and
// tests/e2e/cloud_request_count.sh:
//   node cloud_fault_server.js PORT hang        never answers
//   node cloud_fault_server.js PORT no-record   every id free and every write taken, every
//                                               read of an account record fails (500)
//   node cloud_fault_server.js PORT refused     the same, but reads of an account record or of
//                                               a whole copy are refused (401)
//   node cloud_fault_server.js PORT down        every request fails (500)
//   node cloud_fault_server.js PORT huge        every id free, every copy read 9 MB long
// Every request is written to standard output as one line: "METHOD PATH".
'use strict';
const http = require('http');
const [port, mode] = process.argv.slice(2);
http.createServer((req, res) => {
  process.stdout.write(`${req.method} ${req.url}\n`);
  if (mode === 'hang') return;  // the request stays open until the client gives up
  let body = '';
  req.on('data', (d) => { body += d; });
  req.on('end', () => {
    res.setHeader('Content-Type', 'application/json');
    const record = req.method === 'GET' && req.url.endsWith('/AccountSave.json');
    const copy = req.method === 'GET' && /^\/Users\/[^/]*\.json$/.test(req.url);
    if (mode === 'down') {
      res.statusCode = 500;
      return res.end('{"error":"internal"}');
    }
    if (mode === 'refused' && (record || copy)) {
      res.statusCode = 401;
      return res.end('{"error" : "Permission denied"}');
    }
    if (mode === 'huge' && copy) return res.end(`"${'x'.repeat(9 << 20)}"`);
    if (record && mode !== 'huge') {
      res.statusCode = 500;
      return res.end('{"error":"internal"}');
    }
    res.end(req.method === 'GET' ? 'null' : body);
  });
}).listen(Number(port), '127.0.0.1');
