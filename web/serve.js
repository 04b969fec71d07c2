// A small static server for the built page (build/web/bin): the tests' server on
// 127.0.0.1, and `scripts/run web`'s for a phone on the same network.
//
// It answers as a real host should: the brotli or gzip form that the build wrote beside a
// file when the browser takes it (with Vary: Accept-Encoding), a year's cache lifetime for
// the files whose names carry their content's hash, and a revalidation every time for the
// page, the offline worker and the manifest, whose names stay.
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

// rimefold.0123456789ab.wasm: the name changes whenever the content does.
const hashedName = /\.[0-9a-f]{12}\.[a-z]+$/;

// The encodings the browser accepts, best first, as they would be looked for beside the file.
function encodings(request) {
  const accepted = (request.headers["accept-encoding"] || "").split(",").map(part => part.trim().split(";")[0]);
  return [["br", ".br"], ["gzip", ".gz"]].filter(([name]) => accepted.includes(name));
}

// A form beside the file counts only when it is as new as the file itself.
function precompressed(file, request) {
  const plain = fs.statSync(file);
  for (const [name, suffix] of encodings(request)) {
    try {
      const packed = fs.statSync(file + suffix);
      if (packed.isFile() && packed.mtimeMs >= plain.mtimeMs) return {file: file + suffix, stat: packed, encoding: name};
    } catch (e) {
      // not built: the next encoding, or the file as it is
    }
  }
  return {file, stat: plain, encoding: null};
}

// Resolves to the server once it listens; only files inside folder are served.
// server.setOffline(true) makes it drop every request, as a lost connection would.
function serve(folder, port = 0, host = "127.0.0.1") {
  const root = path.resolve(folder);
  let offline = false;
  const server = http.createServer((request, response) => {
      if (offline) {
          request.socket.destroy();
          return;
      }
      let name;
      try {
          name = decodeURIComponent(new URL(request.url, "http://x").pathname);
      } catch (e) {
          response.writeHead(400).end("bad request");
          return;
      }
      const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
      if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
          response.writeHead(404).end("not found");
          return;
      }
      const chosen = precompressed(file, request);
      const tag = `"${chosen.stat.size.toString(16)}-${Math.floor(chosen.stat.mtimeMs).toString(16)}"`;
      const headers = {
          "Content-Type": types[path.extname(file)] || "application/octet-stream",
          "Cache-Control": hashedName.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
          ETag: tag,
          "X-Content-Type-Options": "nosniff",
      };
      if (fs.existsSync(file + ".br") || fs.existsSync(file + ".gz")) headers.Vary = "Accept-Encoding";
      if (chosen.encoding) headers["Content-Encoding"] = chosen.encoding;
      if (request.headers["if-none-match"] === tag) {
          response.writeHead(304, headers).end();
          return;
      }
      headers["Content-Length"] = chosen.stat.size;
      response.writeHead(200, headers);
      if (request.method === "HEAD") {
          response.end();
          return;
      }
      fs.createReadStream(chosen.file).pipe(response);
  });
  server.setOffline = value => {
    offline = value;
    if (offline) server.closeIdleConnections?.();
  };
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
