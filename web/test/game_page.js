// The browser build seen and touched the way a player would, in any of the engines of
// browsers.js: a static server on 127.0.0.1, a phone-sized page, finger gestures, and the
// scene read back from the game itself.
"use strict";
const fs = require("fs");
const path = require("path");
const {openDriver, sleep} = require("./browsers.js");
const {serve} = require("../serve.js");

// Run in the page: the scene's description (now, or one noted earlier) in CSS pixels.
function sceneNodes(noted) {
  if (!noted && (!window.Module || !Module._rimefold_describe_scene)) return [];
  const scene = JSON.parse(noted || UTF8ToString(Module._rimefold_describe_scene()));
  const ratio = window.innerWidth / scene.width;
  return (scene.nodes || []).map(n => ({...n, x: n.x * ratio, y: n.y * ratio, w: n.w * ratio, h: n.h * ratio}));
}

class GamePage {
  // folder: the built page (build/web/bin). engine: chromium, firefox or webkit.
  static async open(folder, engine = "chromium", phone = {width: 390, height: 844, scale: 1}) {
    const game = new GamePage();
    game.engine = engine;
    game.server = await serve(folder);
    game.url = `http://127.0.0.1:${game.server.address().port}/`;
    game.driver = await openDriver(engine, phone);
    game.log = game.driver.log;
    return game;
  }

  get page() {
    return this.driver.page;
  }

  async close() {
    await this.driver.close();
    this.server.close();
  }

  // Loads the page (or loads it again) and waits until the game's first frame; the milliseconds it took.
  async load({reload = false} = {}) {
    const start = Date.now();
    if (reload) await this.driver.reload();
    else await this.driver.goto(this.url);
    await this.until(() => Boolean(window.Module && Module.startedAt), {timeout: 90000, what: "the game's first frame"});
    return Date.now() - start;
  }

  // Polls fn in the page until it returns something true; that value.
  async until(fn, {timeout = 30000, what = String(fn)} = {}) {
    const end = Date.now() + timeout;
    let failure = null;
    for (;;) {
      let value = null;
      try {
        value = await this.driver.evaluate(fn);
        failure = null;
      } catch (e) {
        // the page is between documents
        failure = e;
      }
      if (value) return value;
      if (Date.now() > end) throw new Error(`never came: ${what}\n${await this.seen(failure)}`);
      await sleep(100);
    }
  }

  // For a wait in vain: what the page showed, the driver's last refusal, and the last lines.
  async seen(failure) {
    let page;
    try {
      page = await this.driver.evaluate(() => ({
        address: location.href,
        document: document.readyState,
        gameStarted: Boolean(window.Module && Module.startedAt),
        loadingBar: document.getElementById("loading") ? document.getElementById("fill").style.width || "0" : "gone",
        problem: (document.getElementById("problem") || {}).textContent || "",
      }));
      const nodes = await this.driver.evaluate(sceneNodes);
      page.screensAndPopups = nodes.filter(n => /\/(Screens|Popups)\/[^/]+$/.test(n.path)).map(n => n.path);
    } catch (e) {
      page = `no answer from the page (${e.message})`;
    }
    await this.readLog();
    const refused = failure ? `\nlast refusal: ${failure.message}` : "";
    return `page: ${JSON.stringify(page)}${refused}\n${this.log.slice(-20).join("\n")}`;
  }

  async evaluate(fn, ...args) {
    return this.driver.evaluate(fn, ...args);
  }

  // The page's console lines so far.
  async readLog() {
    await this.driver.readLog();
    return this.log;
  }

  // The active nodes: {path, x, y, w, h, text?, button?} in the page's CSS pixels.
  async nodes() {
    return this.driver.evaluate(sceneNodes);
  }

  // The first active node whose path ends with suffix (or matches a RegExp), else null.
  async find(pattern) {
    const matches = n => (pattern instanceof RegExp ? pattern.test(n.path) : n.path.endsWith(pattern));
    return (await this.nodes()).find(matches) || null;
  }

  async waitFor(pattern, {timeout = 30000, gone = false} = {}) {
    const end = Date.now() + timeout;
    let failure = null;
    for (;;) {
      let node = null;
      try {
        node = await this.find(pattern);
        failure = null;
      } catch (e) {
        // the page is between documents
        failure = e;
      }
      if (gone ? !node : node) return node;
      if (Date.now() > end) throw new Error(`${gone ? "still there" : "never appeared"}: ${pattern}\n${await this.seen(failure)}`);
      await sleep(100);
    }
  }

  static centre(node) {
    return {x: node.x + node.w / 2, y: node.y + node.h / 2};
  }

  async tap(node) {
    await this.driver.touch([GamePage.centre(node)], [60]);
    await sleep(120);
  }

  // A finger from one point to another in small steps, a frame or so apart, held still for
  // `hold` ms before it lets go: one gesture, for drivers that cannot hold a finger between calls.
  async drag(from, to, {steps = 24, hold = 80} = {}) {
    const points = [from];
    const pauses = [80];
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      points.push({x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t});
      pauses.push(i === steps ? hold : 20);
    }
    await this.driver.touch(points, pauses);
    await sleep(200);
  }

  // The same gesture, and the scene as the game showed it when the finger let go: where
  // the finger was and the active nodes, as nodes() gives them.
  async dragNotingRelease(from, to, options) {
    await this.driver.evaluate(() => {
      window.rimefoldRelease = null;
      const note = event => {
        window.rimefoldRelease = {x: event.clientX, y: event.clientY, scene: UTF8ToString(Module._rimefold_describe_scene())};
      };
      addEventListener("pointerup", note, {capture: true, once: true});
    });
    await this.drag(from, to, options);
    const release = await this.driver.evaluate(() => window.rimefoldRelease);
    if (!release) throw new Error("the page saw no finger let go");
    return {finger: {x: release.x, y: release.y}, nodes: await this.driver.evaluate(sceneNodes, release.scene)};
  }

  async screenshot(file) {
    fs.mkdirSync(path.dirname(file), {recursive: true});
    await this.driver.screenshot(file);
  }
}

module.exports = {GamePage, sleep};
