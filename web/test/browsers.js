// The three browser engines a phone may bring, driven the same way: Chromium through the
// DevTools protocol and Firefox ESR through WebDriver BiDi (both by puppeteer-core, with the
// system's browsers), WebKit through WebKitGTK's WebDriver and its MiniBrowser.
//
// A driver opens one page at a phone's size and offers: goto, reload, evaluate (a function
// run in the page, its result back), log and readLog (the page's console lines), touch (a
// finger's path in one call: touch where the engine's driver has it, mouse pointer events
// where it has not), screenshot and close.
"use strict";
const {execFileSync, spawn} = require("child_process");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const readline = require("readline");
const puppeteer = require("puppeteer-core");

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

function onPath(names) {
  for (const name of names) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
    } catch (e) {
      // try the next name
    }
  }
  return null;
}

// RIMEFOLD_<ENGINE> names the executable; else the one Debian installs.
function executable(engine) {
  const set = process.env[`RIMEFOLD_${engine.toUpperCase()}`];
  if (set) return set;
  const found = {
    chromium: () => onPath(["chromium", "chromium-browser"]),
    firefox: () => onPath(["firefox-esr", "firefox"]),
    webkit: () => onPath(["WebKitWebDriver"]),
  }[engine]();
  if (!found) throw new Error(`no ${engine} found; scripts/setup-web installs it, or set RIMEFOLD_${engine.toUpperCase()}`);
  return found;
}

function miniBrowser() {
  const candidates = [process.env.RIMEFOLD_MINIBROWSER, ...["x86_64-linux-gnu", "aarch64-linux-gnu"].map(
    arch => `/usr/lib/${arch}/webkit2gtk-4.1/MiniBrowser`)];
  const found = candidates.find(file => file && fs.existsSync(file));
  if (!found) throw new Error("no MiniBrowser: scripts/setup-web installs libwebkit2gtk-4.1-0, or set RIMEFOLD_MINIBROWSER");
  return found;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Firefox has WebGL2 only with a display, and WebKitGTK needs one to start: one X server
// of our own for the run, on a display number it picks itself.
let display = null;
async function virtualDisplay() {
  if (display) return display.name;
  const child = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  const name = await new Promise((resolve, reject) => {
    let text = "";
    child.stdio[3].on("data", chunk => {
      text += chunk;
      if (text.includes("\n")) resolve(":" + text.trim());
    });
    child.once("error", error => reject(new Error("Xvfb could not start (scripts/setup-web installs xvfb): " + error.message)));
    child.once("exit", code => reject(new Error(`Xvfb stopped at once (${code})`)));
  });
  child.unref();
  child.stdio[3].unref();
  display = {name, child};
  process.once("exit", () => child.kill());
  return name;
}

const chromiumFlags = [
  "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--lang=en-US",
  // WebGL on the CPU: a test machine has no GPU.
  "--enable-unsafe-swiftshader",
  // As on phones: sound only after the player has touched the page.
  "--autoplay-policy=user-gesture-required",
];

class PuppeteerDriver {
  static async open(engine, phone) {
    const driver = new PuppeteerDriver();
    driver.engine = engine;
    driver.profile = fs.mkdtempSync(path.join(os.tmpdir(), `rimefold-${engine}-`));
    const options = {executablePath: executable(engine), userDataDir: driver.profile, defaultViewport: null};
    if (engine === "chromium") {
      // Chromium's sandbox refuses to run as root (a container's CI user).
      const sandbox = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
      Object.assign(options, {headless: true, args: [...chromiumFlags, ...sandbox]});
    } else {
      Object.assign(options, {
        browser: "firefox", headless: false,
        env: {...process.env, DISPLAY: await virtualDisplay()},
        extraPrefsFirefox: {"dom.serviceWorkers.testing.enabled": true, "intl.accept_languages": "en-US"},
      });
    }
    driver.browser = await puppeteer.launch(options);
    driver.page = (await driver.browser.pages())[0] || (await driver.browser.newPage());
    if (engine === "chromium") {
      await driver.page.setViewport({width: phone.width, height: phone.height, deviceScaleFactor: phone.scale, isMobile: true, hasTouch: true});
      driver.cdp = await driver.page.createCDPSession();
    } else {
      await driver.page.setViewport({width: phone.width, height: phone.height});
    }
    driver.log = [];
    driver.page.on("console", message => driver.log.push(message.text()));
    driver.page.on("pageerror", error => driver.log.push("page error: " + error.message));
    return driver;
  }

  async goto(url) {
    await this.page.goto(url, {waitUntil: "load"});
  }

  async reload() {
    await this.page.reload({waitUntil: "load"});
  }

  async evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  // The page's lines arrive as they are written.
  async readLog() {}

  // points: the finger's path in CSS pixels, pauses[i] milliseconds after each point.
  async touch(points, pauses) {
    if (this.cdp) {
      const send = (type, point) =>
        this.cdp.send("Input.dispatchTouchEvent", {type, touchPoints: point ? [{x: point.x, y: point.y}] : []});
      for (let i = 0; i < points.length; ++i) {
        await send(i === 0 ? "touchStart" : "touchMove", points[i]);
        await sleep(pauses[i]);
      }
      await send("touchEnd");
      return;
    }
    // Firefox's touch actions fail (synthesizeTouchAtPoint): a mouse makes the same gesture.
    const mouse = this.page.mouse;
    await mouse.move(points[0].x, points[0].y);
    await mouse.down();
    await sleep(pauses[0]);
    for (let i = 1; i < points.length; ++i) {
      await mouse.move(points[i].x, points[i].y);
      await sleep(pauses[i]);
    }
    await mouse.up();
  }

  async screenshot(file) {
    await this.page.screenshot({path: file});
  }

  async close() {
    await this.browser.close();
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

class NoAnswer extends Error {}

// Plain W3C WebDriver over HTTP: a few calls are all the game needs.
class WebDriverDriver {
  static async open(phone) {
    const driver = new WebDriverDriver();
    driver.engine = "webkit";
    driver.log = [];
    const port = await freePort();
    driver.process = spawn(executable("webkit"), [`--port=${port}`, "--host=127.0.0.1"], {
      stdio: ["ignore", "pipe", "pipe"],
      env: {...process.env, DISPLAY: await virtualDisplay()},
    });
    // The driver's and the browser's own words (a crashed web process says so there).
    for (const stream of [driver.process.stdout, driver.process.stderr]) {
      readline.createInterface({input: stream}).on("line", line => line.trim() && driver.log.push("WebKit: " + line.trim()));
    }
    driver.base = `http://127.0.0.1:${port}`;
    try {
      await driver.startSession(phone);
    } catch (e) {
      // A driver whose browser never came would outlive the run.
      driver.process.kill();
      throw e;
    }
    return driver;
  }

  async startSession(phone) {
    for (let i = 0; ; ++i) {
      try {
        await fetch(this.base + "/status");
        break;
      } catch (e) {
        if (i > 100) throw new Error("WebKitWebDriver did not answer");
        await sleep(100);
      }
    }
    const {value} = await this.call("POST", "/session", {
      capabilities: {
        alwaysMatch: {
          browserName: "MiniBrowser",
          "webkitgtk:browserOptions": {binary: miniBrowser(), args: ["--automation"]},
        },
      },
    });
    this.session = `/session/${value.sessionId}`;
    // The window's outer size: its content comes out at the phone's size as near as it allows.
    await this.call("POST", this.session + "/window/rect", {width: phone.width, height: phone.height});
    const inner = await this.evaluate(() => ({w: window.innerWidth, h: window.innerHeight}));
    await this.call("POST", this.session + "/window/rect", {
      width: 2 * phone.width - inner.w, height: 2 * phone.height - inner.h,
    });
  }

  // A call the driver never answers fails after `seconds` instead of holding up the run.
  async call(method, route, body, seconds = 120) {
    let response;
    let answer;
    try {
      response = await fetch(this.base + route, {
        method,
        headers: {"Content-Type": "application/json"},
        body: body === undefined ? undefined : JSON.stringify(body),
        signal: AbortSignal.timeout(seconds * 1000),
      });
      answer = await response.json();
    } catch (e) {
      if (e.name !== "TimeoutError" && e.name !== "AbortError") throw e;
      throw new NoAnswer(`WebDriver ${method} ${route}: no answer in ${seconds} s`);
    }
    if (!response.ok) throw new Error(`WebDriver ${method} ${route}: ${answer.value?.error} ${answer.value?.message}`);
    return answer;
  }

  async goto(url) {
    await this.call("POST", this.session + "/url", {url});
    await this.keepConsole();
  }

  async reload() {
    await this.call("POST", this.session + "/refresh", {});
    await this.keepConsole();
  }

  // WebDriver hands over no console: from its load on (the game starts later) the page keeps
  // its lines, and readLog fetches them.
  async keepConsole() {
    await this.evaluate(() => {
      if (window.rimefoldLines) return;
      const lines = (window.rimefoldLines = []);
      const keeping = write => (...args) => {
        lines.push(args.map(String).join(" "));
        return write(...args);
      };
      for (const level of ["log", "info", "warn", "error"]) console[level] = keeping(console[level].bind(console));
      // A loader that already ran writes through the console functions it took then.
      for (const name of ["out", "err"]) if (typeof window[name] === "function") window[name] = keeping(window[name]);
      addEventListener("error", event => lines.push(`page error: ${event.message}\n${(event.error && event.error.stack) || ""}`));
      addEventListener("unhandledrejection", event => lines.push("page error: " + event.reason));
    });
  }

  async readLog() {
    try {
      this.log.push(...(await this.evaluate(() => (window.rimefoldLines || []).splice(0))));
    } catch (e) {
      this.log.push("the page's lines could not be read: " + e.message);
    }
  }

  // WebKitWebDriver now and then loses a script sent soon after a navigation: it never runs
  // and never gets an answer (other calls meanwhile do). Such a call is sent again.
  async evaluate(fn, ...args) {
    const script = `return (${fn}).apply(null, arguments);`;
    for (let attempt = 1; ; ++attempt) {
      try {
        return (await this.call("POST", this.session + "/execute/sync", {script, args}, 10)).value;
      } catch (e) {
        if (!(e instanceof NoAnswer) || attempt === 3) throw e;
        this.log.push(`WebKit: a script call got no answer in 10 s; sent again (${attempt})`);
      }
    }
  }

  // Touch pointer actions: WebKitGTK delivers them to the page as mouse pointer events.
  async touch(points, pauses) {
    const actions = [{type: "pointerMove", duration: 0, x: Math.round(points[0].x), y: Math.round(points[0].y)}, {type: "pointerDown", button: 0}];
    actions.push({type: "pause", duration: pauses[0]});
    for (let i = 1; i < points.length; ++i) {
      actions.push({type: "pointerMove", duration: 0, x: Math.round(points[i].x), y: Math.round(points[i].y)});
      actions.push({type: "pause", duration: pauses[i]});
    }
    actions.push({type: "pointerUp", button: 0});
    await this.call("POST", this.session + "/actions", {
      actions: [{type: "pointer", id: "finger", parameters: {pointerType: "touch"}, actions}],
    });
    await this.call("DELETE", this.session + "/actions");
  }

  async screenshot(file) {
    const {value} = await this.call("GET", this.session + "/screenshot");
    fs.writeFileSync(file, Buffer.from(value, "base64"));
  }

  async close() {
    try {
      await this.call("DELETE", this.session);
    } finally {
      this.process.kill();
    }
  }
}

async function openDriver(engine, phone) {
  if (engine === "webkit") return WebDriverDriver.open(phone);
  return PuppeteerDriver.open(engine, phone);
}

// DevTools' own presets for a shaped network ("Fast 3G", ...).
const networkPresets = puppeteer.PredefinedNetworkConditions;

module.exports = {
    networkPresets,
    openDriver,
    sleep
};
