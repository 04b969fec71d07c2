// A small static server for the built page (build/web/bin): the tests' server on
// 127.0.0.1, and `scripts/run web`'s for a phone on the same network.
//
// usage: node web/serve.js FOLDER [PORT] [HOST]
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// Resolves to the server once it listens; only files inside folder are served.
function serve(folder, port = 0, host = "127.0.0.1") {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end("not found");
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const [folder, port = "8080", host = "0.0.0.0"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node web/serve.js FOLDER [PORT] [HOST]");
    process.exit(2);
  }
  serve(folder, Number(port), host).then(server => {
    const {port: bound} = server.address();
    console.log(`Rimefold is served on port ${bound}. Open one of these in a browser:`);
    console.log(`  http://localhost:${bound}/   (this machine; offline play and install work here)`);
    if (host === "0.0.0.0") {
      for (const list of Object.values(os.networkInterfaces())) {
        for (const a of list || []) {
          if (a.family === "IPv4" && !a.internal) console.log(`  http://${a.address}:${bound}/   (a phone on the same network)`);
        }
      }
    }
    console.log("Ctrl-C stops it.");
  });
}
