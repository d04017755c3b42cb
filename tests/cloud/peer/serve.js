// Starts the pinned firebase-server (its own command line, with every option
// it takes) from PEER_DIR, taking request bodies up to HELLHAND_PEER_MAX_BODY
// bytes instead of its built-in 1,000,000 (after which it drops the
// connection). The real database takes 256 MB a write; the cloud tests
// export a large inventory through this.
//   HELLHAND_PEER_MAX_BODY=16000000 node serve.js PEER_DIR -e -a 127.0.0.1 -p PORT [-r RULES]
'use strict';
const path = require('path');
const http = require('http');
const peerDir = process.argv[2];
const maxBody = Number(process.env.HELLHAND_PEER_MAX_BODY || 0);
if (maxBody > 0) {
  // The peer's REST layer destroys request.connection past 1e6 characters;
  // it gets a connection whose destroy waits for our own bound instead.
  const createServer = http.createServer;
  http.createServer = (handler) => createServer((req, res) => {
    const socket = req.socket;
    let bytes = 0;
    req.on('data', (d) => {
      bytes += d.length;
      if (bytes > maxBody) socket.destroy();
    });
    Object.defineProperty(req, 'connection', { value: { destroy() {} } });
    handler(req, res);
  });
}
const bin = path.join(peerDir, 'node_modules', 'firebase-server', 'bin', 'firebase-server.js');
process.argv = [process.argv[0], bin, ...process.argv.slice(3)];
require(bin);
