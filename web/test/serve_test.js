// web/serve.js answers as a static host should: the compressed form the browser takes,
// with the headers that say so, and cache lifetimes by name.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const zlib = require("node:zlib");
const {serve} = require("../serve.js");

function get(port, name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({host: "127.0.0.1", port, path: name, headers}, response => {
      const chunks = [];
      response.on("data", chunk => chunks.push(chunk));
      response.on("end", () => resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    }).on("error", reject);
  });
}

test("serve.js", async t => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "rimefold-serve-"));
  const wasm = Buffer.from("\0asm wasm bytes ".repeat(100));
  fs.writeFileSync(path.join(folder, "rimefold.0123456789ab.wasm"), wasm);
  fs.writeFileSync(path.join(folder, "rimefold.0123456789ab.wasm.br"), zlib.brotliCompressSync(wasm));
  fs.writeFileSync(path.join(folder, "rimefold.0123456789ab.wasm.gz"), zlib.gzipSync(wasm));
  fs.writeFileSync(path.join(folder, "index.html"), "<!doctype html>");
  fs.writeFileSync(path.join(folder, "icon.png"), "png");
  const server = await serve(folder);
  const {port} = server.address();
  t.after(() => {
    server.close();
    fs.rmSync(folder, {recursive: true, force: true});
  });

  await t.test("the best encoding the browser takes, and the plain file to one that takes none", async () => {
    const cases = [
      ["gzip, deflate, br", "br", body => zlib.brotliDecompressSync(body)],
      ["gzip", "gzip", body => zlib.gunzipSync(body)],
      ["", undefined, body => body],
    ];
    for (const [accepted, encoding, decode] of cases) {
      const answer = await get(port, "/rimefold.0123456789ab.wasm", {"Accept-Encoding": accepted});
      assert.equal(answer.status, 200);
      assert.equal(answer.headers["content-encoding"], encoding, accepted);
      assert.equal(answer.headers["content-type"], "application/wasm");
      assert.equal(answer.headers.vary, "Accept-Encoding");
      assert.deepEqual(decode(answer.body), wasm, accepted);
    }
  });

  await t.test("a year for hashed names, a revalidation for the page", async () => {
    const hashed = await get(port, "/rimefold.0123456789ab.wasm");
    assert.equal(hashed.headers["cache-control"], "public, max-age=31536000, immutable");
    const page = await get(port, "/");
    assert.equal(page.headers["cache-control"], "no-cache");
    const again = await get(port, "/", {"If-None-Match": page.headers.etag});
    assert.equal(again.status, 304);
    assert.equal((await get(port, "/icon.png")).headers.vary, undefined);
  });

  await t.test("nothing outside the folder, and a bad address is refused", async () => {
    // A slash the URL parser leaves encoded becomes one only in the file name.
    const outside = folder + "-outside";
    fs.writeFileSync(outside, "not for the page");
    t.after(() => fs.rmSync(outside, {force: true}));
    assert.equal((await get(port, "/%2e%2e%2f" + path.basename(outside))).status, 404);
    assert.equal((await get(port, "/%E0%A4%A")).status, 400);
    assert.equal((await get(port, "/missing.js")).status, 404);
  });
});
