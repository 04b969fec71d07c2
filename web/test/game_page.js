// The browser build seen and touched the way a player would, in any of the engines of
// browsers.js: a static server on 127.0.0.1, a phone-sized page, finger gestures, and the
// scene read back from the game itself.
"use strict";
const fs = require("fs");
const path = require("path");
const {openDriver, sleep} = require("./browsers.js");
const {serve} = require("../serve.js");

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
    for (;;) {
      let value = null;
      try {
        value = await this.driver.evaluate(fn);
      } catch (e) {
        // the page is between documents
      }
      if (value) return value;
      if (Date.now() > end) throw new Error(`never came: ${what}\n${this.log.slice(-20).join("\n")}`);
      await sleep(100);
    }
  }

  async evaluate(fn, ...args) {
    return this.driver.evaluate(fn, ...args);
  }

  // The active nodes: {path, x, y, w, h, text?, button?} in the page's CSS pixels.
  async nodes() {
    return this.driver.evaluate(() => {
      if (!window.Module || !Module._rimefold_describe_scene) return [];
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
      let node = null;
      try {
        node = await this.find(pattern);
      } catch (e) {
        // the page is between documents
      }
      if (gone ? !node : node) return node;
      if (Date.now() > end) throw new Error(`${gone ? "still there" : "never appeared"}: ${pattern}\n${this.log.slice(-20).join("\n")}`);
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

  // A finger from one point to another in small steps, a frame or so apart.
  async drag(from, to, steps = 24) {
    const points = [from];
    const pauses = [80];
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      points.push({x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t});
      pauses.push(i === steps ? 80 : 20);
    }
    await this.driver.touch(points, pauses);
    await sleep(200);
  }

  // A finger held down between calls, so the scene can be read in the middle of a gesture.
  async press(point) {
    await this.driver.press(point);
  }

  async glide(from, to, steps = 8) {
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.driver.move({x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t});
      await sleep(16);
    }
  }

  async lift() {
    await this.driver.lift();
  }

  async screenshot(file) {
    fs.mkdirSync(path.dirname(file), {recursive: true});
    await this.driver.screenshot(file);
  }
}

module.exports = {GamePage, sleep};
