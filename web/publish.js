// Makes the built page ready to serve: the game's files under names that carry their
// content's hash (so that hosts and browsers may keep them for a year), the page and the
// offline worker told those names, and a brotli and a gzip form beside every file that
// compresses.
//
// usage: node web/publish.js SOURCE_FOLDER BIN_FOLDER
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const [source, bin] = process.argv.slice(2);
if (!source || !bin) {
  console.error("usage: node web/publish.js SOURCE_FOLDER BIN_FOLDER");
  process.exit(2);
}

// What emscripten writes, by the names its loader asks for.
const built = ["rimefold.js", "rimefold.wasm", "rimefold.data"];
const hashed = {};
const sizes = {};
for (const name of built) {
  const content = fs.readFileSync(path.join(bin, name));
  const hash = crypto.createHash("sha256").update(content).digest("hex").slice(0, 12);
  const extension = path.extname(name);
  hashed[name] = `${path.basename(name, extension)}.${hash}${extension}`;
  sizes[name] = content.length;
  const target = path.join(bin, hashed[name]);
  if (!fs.existsSync(target)) fs.writeFileSync(target, content);
}

// Older builds' hashed files and their compressed forms go.
const current = new Set(Object.values(hashed));
for (const file of fs.readdirSync(bin)) {
  const match = /^(rimefold\.[0-9a-f]{12}\.[a-z]+)(\.br|\.gz)?$/.exec(file);
  if (match && !current.has(match[1])) fs.rmSync(path.join(bin, file));
}

const version = crypto.createHash("sha256").update(Object.values(hashed).join(" ")).digest("hex").slice(0, 12);
const fill = text =>
  text
    .replaceAll("@RIMEFOLD_FILES@", JSON.stringify(hashed))
    .replaceAll("@RIMEFOLD_SIZES@", JSON.stringify(sizes))
    .replaceAll("@RIMEFOLD_VERSION@", version);
for (const name of ["index.html", "service-worker.js"]) {
  const text = fill(fs.readFileSync(path.join(source, name), "utf8"));
  const target = path.join(bin, name);
  if (!fs.existsSync(target) || fs.readFileSync(target, "utf8") !== text) fs.writeFileSync(target, text);
}

// Written only when the file is newer than its forms, for brotli at its best takes seconds.
const compressible = new Set([".html", ".js", ".wasm", ".data", ".svg", ".webmanifest"]);
for (const file of fs.readdirSync(bin)) {
  if (!compressible.has(path.extname(file)) || built.includes(file)) continue;
  const plain = path.join(bin, file);
  const {mtimeMs} = fs.statSync(plain);
  const stale = suffix => !fs.existsSync(plain + suffix) || fs.statSync(plain + suffix).mtimeMs < mtimeMs;
  if (!stale(".br") && !stale(".gz")) continue;
  const content = fs.readFileSync(plain);
  fs.writeFileSync(
    plain + ".br",
    zlib.brotliCompressSync(content, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: content.length,
      },
    })
  );
  fs.writeFileSync(plain + ".gz", zlib.gzipSync(content, {level: 9}));
}
