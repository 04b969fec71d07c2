// The browser build in headless Chromium, seen and touched the way a player would:
// a static server on 127.0.0.1, a phone-sized page with touch, finger gestures sent
// through the DevTools protocol, and the scene read back from the game itself.
"use strict";
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {chromium} = require("playwright-core");
const {serve} = require("../serve.js");

// RIMEFOLD_CHROMIUM, or chromium on PATH.
function findChromium() {
  if (process.env.RIMEFOLD_CHROMIUM) return process.env.RIMEFOLD_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
    } catch (e) {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH; set RIMEFOLD_CHROMIUM to the browser's path");
}

const chromiumFlags = [
  "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync",
  // WebGL on the CPU: a test machine has no GPU.
  "--enable-unsafe-swiftshader",
  // As on phones: sound only after the player has touched the page.
  "--autoplay-policy=user-gesture-required",
];

class GamePage {
  // folder: the built page (build/web/bin). phone: {width, height, scale}.
  static async open(folder, phone = {width: 390, height: 844, scale: 1}) {
    const game = new GamePage();
    game.server = await serve(folder);
    game.url = `http://127.0.0.1:${game.server.address().port}/`;
    // A new, empty profile of its own (not an incognito one, where nothing installs).
    game.profile = temporaryFolder();
    game.context = await chromium.launchPersistentContext(game.profile, {
      executablePath: findChromium(), args: chromiumFlags,
      // The driver's own default lets pages play sound before any gesture.
      ignoreDefaultArgs: ["--autoplay-policy=no-user-gesture-required"],
      viewport: {width: phone.width, height: phone.height},
      deviceScaleFactor: phone.scale, hasTouch: true, isMobile: true, locale: "en-US",
    });
    game.page = game.context.pages()[0] || (await game.context.newPage());
    // Vibrations are counted instead of felt.
    await game.page.addInitScript(() => {
      window.vibrations = [];
      navigator.vibrate = pattern => {
        window.vibrations.push(pattern);
        return true;
      };
    });
    game.log = [];
    game.page.on("console", message => game.log.push(message.text()));
    game.page.on("pageerror", error => game.log.push("page error: " + error.message));
    game.cdp = await game.context.newCDPSession(game.page);
    return game;
  }

  async close() {
    await this.context.close();
    this.server.close();
    fs.rmSync(this.profile, {recursive: true, force: true});
  }

  // Loads the page (or loads it again) and waits until the game's first frame; the milliseconds it took.
  async load({reload = false} = {}) {
    const start = Date.now();
    if (reload) await this.page.reload();
    else await this.page.goto(this.url);
    await this.page.waitForFunction(() => window.Module && Module.startedAt, null, {timeout: 90000});
    return Date.now() - start;
  }

  // The active nodes: {path, x, y, w, h, text?, button?} in the page's CSS pixels.
  async nodes() {
    return this.page.evaluate(() => {
      const scene = JSON.parse(UTF8ToString(Module._rimefold_describe_scene()));
      const ratio = window.innerWidth / scene.width;
      return (scene.nodes || []).map(n => ({...n, x: n.x * ratio, y: n.y * ratio, w: n.w * ratio, h: n.h * ratio}));
    });
  }

  // The first active node whose path ends with suffix (or matches a RegExp), else null.
  async find(pattern) {
    const matches = n => (pattern instanceof RegExp ? pattern.test(n.path) : n.path.endsWith(pattern));
    return (await this.nodes()).find(matches) || null;
  }

  async waitFor(pattern, {timeout = 30000, gone = false} = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const node = await this.find(pattern);
      if (gone ? !node : node) return node;
      if (Date.now() > end) throw new Error(`${gone ? "still there" : "never appeared"}: ${pattern}\n${this.log.slice(-20).join("\n")}`);
      await this.page.waitForTimeout(100);
    }
  }

  static centre(node) {
    return {x: node.x + node.w / 2, y: node.y + node.h / 2};
  }

  async touch(type, point) {
    await this.cdp.send("Input.dispatchTouchEvent", {type, touchPoints: point ? [{x: point.x, y: point.y}] : []});
  }

  async tap(node) {
    const at = GamePage.centre(node);
    await this.touch("touchStart", at);
    await this.page.waitForTimeout(60);
    await this.touch("touchEnd");
    await this.page.waitForTimeout(120);
  }

  // A finger from one point to another in small steps, a frame or so apart.
  async drag(from, to, steps = 24) {
    await this.touch("touchStart", from);
    await this.page.waitForTimeout(80);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch("touchMove", {x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t});
      await this.page.waitForTimeout(20);
    }
    await this.page.waitForTimeout(80);
    await this.touch("touchEnd");
    await this.page.waitForTimeout(200);
  }

  async screenshot(file) {
    fs.mkdirSync(path.dirname(file), {recursive: true});
    await this.page.screenshot({path: file});
  }
}

function temporaryFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), "rimefold-web-"));
}

module.exports = {GamePage};
