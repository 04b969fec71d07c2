// The browser build end to end on a phone-sized page, in Chromium, Firefox ESR and WebKit.
// The same player's checks run in every engine; Chromium, whose driver can emulate the
// most (the notch, installability, sound's gesture rule), runs the rest too.
//
// RIMEFOLD_WEB_BIN: the built page (default build/web/bin); RIMEFOLD_NATIVE_BIN: the native
// programs (default build/release/bin), whose culture samples the page must match;
// RIMEFOLD_WEB_ENGINES: the engines to play (default "chromium firefox webkit");
// RIMEFOLD_WEB_SHOTS: a folder for screenshots of the home screen, a game and a popup.
"use strict";
const assert = require("node:assert/strict");
const {execFileSync, spawn} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require("node:path");
const test = require("node:test");
const {GamePage, sleep} = require("./game_page.js");

const root = path.resolve(__dirname, "..", "..");
const webBin = process.env.RIMEFOLD_WEB_BIN || path.join(root, "build", "web", "bin");
const nativeBin = process.env.RIMEFOLD_NATIVE_BIN || path.join(root, "build", "release", "bin");
const engines = (process.env.RIMEFOLD_WEB_ENGINES || "chromium firefox webkit").split(/[\s,]+/).filter(Boolean);
const shots = process.env.RIMEFOLD_WEB_SHOTS;
const phone = {width: 390, height: 844, scale: Number(process.env.RIMEFOLD_WEB_PHONE_SCALE || 1)};

const home = "Screens/HomeScreen/ClassicButton";
const score = "GameScreen/Hud/Score/Text";

async function shot(game, name, {settle = 0} = {}) {
  if (!shots) return;
  await sleep(settle);
  await game.screenshot(path.join(shots, `${game.engine}-${name}.png`));
}

async function scoreText(game) {
  return (await game.waitFor(score)).text;
}

async function startClassic(game) {
  await game.tap(await game.waitFor(home));
  await game.waitFor(score);
  // The screen slides in; pieces are dealt into the tray.
  await sleep(800);
}

const cellOf = /\/BoardFrame\/Board\/Grid\/Cell(\d+)$/;
const blockOf = /\/BoardFrame\/Board\/Grid\/Block(\d+)$/;
const giveUp = /SecondChancePopup\/.*GiveUpButton$/;
const resultScore = /ResultPopup\/.*Score\/Value\/Text$/;

// The board as it is drawn: each cell's centre, and the cells a block is shown on.
function boardOf(nodes) {
  const centres = [];
  const filled = new Set();
  for (const node of nodes) {
    const cell = cellOf.exec(node.path);
    if (cell) centres[Number(cell[1])] = GamePage.centre(node);
    const block = blockOf.exec(node.path);
    if (block) filled.add(Number(block[1]));
  }
  return {centres, filled};
}

// A piece's cells as rows and columns from the top-left of its box, read off its drawn blocks.
function shapeOf(blocks) {
  const left = Math.min(...blocks.map(b => b.x));
  const top = Math.min(...blocks.map(b => b.y));
  return blocks.map(b => ({row: Math.round((b.y - top) / b.w), col: Math.round((b.x - left) / b.w)}));
}

function piecesIn(nodes, layer) {
  const pieces = [];
  for (const node of nodes) {
    const found = new RegExp(`${layer}/Piece(\\d)/Block\\d+$`).exec(node.path);
    if (found) (pieces[Number(found[1])] ||= []).push(node);
  }
  return pieces;
}

// A drop that fits and, where one can, fills no line: a game played that way ends soon.
function chooseDrop(board, shapes, random) {
  const fits = [];
  shapes.forEach((shape, slot) => {
    if (!shape) return;
    for (let row = 0; row < 8; ++row) {
      for (let col = 0; col < 8; ++col) {
        const cells = shape.map(c => ({row: row + c.row, col: col + c.col}));
        if (cells.some(c => c.row > 7 || c.col > 7 || board.filled.has(c.row * 8 + c.col))) continue;
        const after = new Set([...board.filled, ...cells.map(c => c.row * 8 + c.col)]);
        const line = i => [0, 1, 2, 3, 4, 5, 6, 7].every(j => after.has(i * 8 + j)) || [0, 1, 2, 3, 4, 5, 6, 7].every(j => after.has(j * 8 + i));
        // Touching as little as it can, pieces scatter and leave holes nothing fits.
        const touching = cells.flatMap(c => [[c.row - 1, c.col], [c.row + 1, c.col], [c.row, c.col - 1], [c.row, c.col + 1]])
          .filter(([r, k]) => r < 0 || r > 7 || k < 0 || k > 7 || board.filled.has(r * 8 + k)).length;
        fits.push({slot, row, col, touching, clears: [0, 1, 2, 3, 4, 5, 6, 7].some(line)});
      }
    }
  });
  const quiet = fits.filter(f => !f.clears);
  const some = quiet.length > 0 ? quiet : fits;
  const least = Math.min(...some.map(f => f.touching));
  const from = some.filter(f => f.touching === least);
  return from.length > 0 ? from[Math.floor(random() * from.length)] : null;
}

// Where a lifted piece is drawn from the finger, read once a game: a piece is carried below
// the tray, where it fits nowhere and goes back, and the page notes the scene as it is let go.
async function liftOf(game, nodes) {
  const slot = piecesIn(nodes, "TrayArea/Tray/Slot\\d").findIndex(Boolean);
  assert.ok(slot >= 0, "no piece in the tray");
  const start = GamePage.centre(nodes.find(n => n.path.endsWith(`TrayArea/Tray/Slot${slot}`)));
  const bottom = await game.evaluate(() => window.innerHeight);
  const {finger, nodes: held} = await game.dragNotingRelease(start, {x: start.x, y: bottom - 4}, {steps: 6, hold: 300});
  const blocks = piecesIn(held, "DragLayer")[slot];
  assert.ok(blocks, `no lifted piece at the finger's release: ${held.filter(n => /DragLayer|Tray\//.test(n.path)).map(n => n.path).join(", ")}`);
  const middle = (low, high) => (Math.min(...low) + Math.max(...high)) / 2;
  const centre = {x: middle(blocks.map(b => b.x), blocks.map(b => b.x + b.w)), y: middle(blocks.map(b => b.y), blocks.map(b => b.y + b.h))};
  // Back in its slot before the next look at the tray.
  await sleep(400);
  return {x: centre.x - finger.x, y: centre.y - finger.y};
}

// One drop by touch, in one gesture: the finger lets go where the lifted piece's top-left
// cell is over the chosen cell (a piece is drawn centred on the lift, a board cell apart).
async function dropPiece(game, nodes, board, lift, drop, shape) {
  const slot = nodes.find(n => n.path.endsWith(`TrayArea/Tray/Slot${drop.slot}`));
  const pitch = board.centres[1].x - board.centres[0].x;
  const lastCol = Math.max(...shape.map(c => c.col));
  const lastRow = Math.max(...shape.map(c => c.row));
  const cell = board.centres[drop.row * 8 + drop.col];
  const corner = {x: lift.x - (lastCol / 2) * pitch, y: lift.y - (lastRow / 2) * pitch};
  await game.drag(GamePage.centre(slot), {x: cell.x - corner.x, y: cell.y - corner.y}, {steps: 8});
}

// Plays the game on screen to its end, declines the second chance, and waits for the result.
async function playToTheEnd(game) {
  let seed = 7;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const end = Date.now() + 60000;
  let lift = null;
  let missed = 0;
  let before = "";
  for (;;) {
    assert.ok(Date.now() < end, "the game never ended");
    const nodes = await game.nodes();
    const result = nodes.find(n => resultScore.test(n.path));
    if (result) return;
    const chance = nodes.find(n => giveUp.test(n.path));
    if (chance) {
      await game.tap(chance);
      await sleep(300);
      continue;
    }
    const board = boardOf(nodes);
    const shapes = piecesIn(nodes, "TrayArea/Tray/Slot\\d").map(p => p && shapeOf(p));
    // A drop that changed nothing (the board still settling, or a finger off its mark) is
    // tried again; many in a row mean the drops miss.
    const now = JSON.stringify([[...board.filled].sort(), shapes]);
    missed = now === before ? missed + 1 : 0;
    assert.ok(missed < 5, `drops do not land (lift ${JSON.stringify(lift)}): ${now}`);
    const drop = chooseDrop(board, shapes, random);
    if (!drop) {
      await sleep(200);
      continue;
    }
    lift ||= await liftOf(game, nodes);
    before = now;
    await dropPiece(game, nodes, board, lift, drop, shapes[drop.slot]);
  }
}

// From a result to home, where the day's gift and the game's coins are claimed, one popup
// after the other, so that nothing covers the home screen for the checks after.
async function homeClaimingRewards(game) {
  await sleep(800);
  await game.tap(await game.find(/ResultPopup\/.*HomeButton$/));
  const claim = /Popups\/\w+\/Panel\/ClaimButton$/;
  for (let quiet = 0; quiet < 8;) {
    await sleep(250);
    if (!(await game.find(claim))) {
      ++quiet;
      continue;
    }
    quiet = 0;
    // Where the button is once its popup has grown to its size.
    await sleep(800);
    const button = await game.find(claim);
    if (button) await game.tap(button);
    await sleep(600);
  }
  await game.waitFor(home);
}

// What a player does in every engine: start, a drag by touch, a reload that resumes, a game
// played to its end, and a start with no network at all.
async function playerChecks(t, game) {
  await t.test("the page loads to the home screen", async () => {
    const started = await game.load();
    const homeAt = Date.now();
    await game.waitFor(home);
    console.log(`# ${game.engine}: page load to home screen: ${started + (Date.now() - homeAt)} ms`);
    assert.ok(!(await game.readLog()).some(line => line.startsWith("page error")), game.log.join("\n"));
    await sleep(600);
    await shot(game, "home");
  });

  let placedScore;
  await t.test("a touch drag places a piece and the score changes", async () => {
    await startClassic(game);
    assert.equal(await scoreText(game), "0");
    const board = await game.waitFor("BoardFrame/Board/Grid");
    const target = GamePage.centre(board);
    for (let slot = 0; slot < 3 && (await scoreText(game)) === "0"; ++slot) {
      const piece = await game.find(new RegExp(`TrayArea/Tray/Slot${slot}/Piece${slot}$`));
      if (!piece) continue;
      await game.drag(GamePage.centre(piece), target);
      await sleep(400);
    }
    placedScore = await scoreText(game);
    assert.notEqual(placedScore, "0", "no piece was placed");
    if (game.engine === "chromium") {
      assert.ok((await game.evaluate(() => window.vibrations.length)) > 0, "the drop did not vibrate");
    }
    await shot(game, "game");
  });

  await t.test("a reload resumes the game", async () => {
    // At once: the game saves as the page is hidden, not only every few seconds.
    await game.load({reload: true});
    await startClassic(game);
    assert.equal(await scoreText(game), placedScore);
  });

  await t.test("a game is played to its end and its result shows", async () => {
    const started = Date.now();
    await playToTheEnd(game);
    // The result counts up to the game's final score.
    const digits = text => text.replace(/\D/g, "");
    const final = digits(await scoreText(game));
    const until = Date.now() + 5000;
    let shown = digits((await game.waitFor(resultScore)).text);
    while (shown !== final && Date.now() < until) {
      await sleep(200);
      shown = digits(((await game.find(resultScore)) || {text: ""}).text);
    }
    console.log(`# ${game.engine}: a game to its end in ${Date.now() - started} ms, score ${shown}`);
    assert.equal(shown, final);
    assert.notEqual(final, "0");
    // The popup's rows and stars come in after its score.
    await shot(game, "result", {settle: 1500});
    await homeClaimingRewards(game);
  });

  await t.test("a later visit starts with no network", async () => {
    await game.until(() => navigator.serviceWorker.controller !== null, {what: "the offline worker in charge"});
    // The worker kept what the first visit fetched: each of the game's files came once.
    const hashed = Object.entries(game.requests).filter(([name]) => /\.[0-9a-f]{12}\.[a-z]+$/.test(name));
    assert.equal(hashed.length, 3, JSON.stringify(game.requests));
    for (const [name, count] of hashed) assert.equal(count, 1, `${name} was fetched ${count} times: ${JSON.stringify(game.requests)}`);
    game.server.setOffline(true);
    try {
      await game.load({reload: true});
      await game.waitFor(home);
    } finally {
      game.server.setOffline(false);
    }
  });
}

for (const engine of engines) {
  test(`the browser build in ${engine}`, async t => {
    const game = await GamePage.open(webBin, engine, phone);
    t.after(() => game.close());
    game.requests = {};
    game.server.on("request", request => {
      const name = new URL(request.url, "http://x").pathname;
      game.requests[name] = (game.requests[name] || 0) + 1;
    });
    if (engine === "chromium") {
      // Vibrations are counted instead of felt.
      await game.page.evaluateOnNewDocument(() => {
        window.vibrations = [];
        navigator.vibrate = pattern => {
          window.vibrations.push(pattern);
          return true;
        };
        // Every drawing context asked for, and with what.
        window.contextsAsked = [];
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function(type, attributes) {
          window.contextsAsked.push(type + " " + JSON.stringify(attributes));
          return getContext.call(this, type, attributes);
        };
      });
    }
    await playerChecks(t, game);
    if (engine === "chromium") await chromiumChecks(t, game);
  });
}

// What only Chromium's driver can show: vibration, sound's gesture rule, the notch,
// installability, and the page's answers to damage and to a browser without WebAssembly.
async function chromiumChecks(t, game) {
  await t.test("every sound is made between frames, and plays after the first touch", async () => {
    const made = /\[Audio\] Synthesised every clip in (\d+) ms/;
    await game.until(() => Module.SDL2 && Module.SDL2.audioContext, {timeout: 10000});
    // What nobody hears yet is made after the first seconds, at a gentle pace.
    const end = Date.now() + 120000;
    while (!game.log.some(line => made.test(line)) && Date.now() < end) await sleep(200);
    const line = game.log.find(l => made.test(l));
    assert.ok(line, "the sounds were never finished:\n" + game.log.join("\n"));
    console.log(`# sounds synthesised in ${made.exec(line)[1]} ms`);
    // A touch on nothing in particular wakes the sound. (Headless Chromium counts the page as
    // touched from the start, so that the sound is silent before it is not seen here.)
    await game.tap({x: 180, y: 760, w: 20, h: 20});
    await game.until(() => Module.SDL2.audioContext.state === "running", {timeout: 5000});
  });

  await t.test("a reload plays the kept sounds, and a damaged one is made again", async () => {
    const ready = /\[Audio\] Synthesised every clip in \d+ ms, (\d+) of (\d+) kept from before/;
    const keptOnReload = async () => {
      game.log.length = 0;
      await game.load({reload: true});
      await game.until(() => Module.soundsKept, {timeout: 90000, what: "the sounds kept"});
      const line = game.log.find(l => ready.test(l));
      assert.ok(line, game.log.join("\n"));
      return ready.exec(line).slice(1).map(Number);
    };
    await game.until(() => Module.soundsKept, {timeout: 90000, what: "the first visit's sounds kept"});
    const [kept, all] = await keptOnReload();
    assert.equal(kept, all, "every clip comes from the browser's storage:\n" + game.log.join("\n"));
    // What the sound device is given while the home screen's music plays.
    await game.evaluate(() => {
      const node = Module.SDL2.audio.scriptProcessorNode;
      const mix = node.onaudioprocess;
      window.loudest = 0;
      node.onaudioprocess = e => {
        mix(e);
        for (const s of e.outputBuffer.getChannelData(0)) window.loudest = Math.max(window.loudest, Math.abs(s));
      };
    });
    await game.tap({x: 180, y: 760, w: 20, h: 20});
    await game.until(() => window.loudest > 0.02, {timeout: 10000, what: "the kept music heard"});
    // One byte of the menu loop's samples changed, as a failing disk would.
    await game.evaluate(() => new Promise((done, fail) => {
      const open = indexedDB.open("rimefold-sounds");
      open.onerror = fail;
      open.onsuccess = () => {
        const transaction = open.result.transaction("clips", "readwrite");
        transaction.oncomplete = () => done();
        transaction.objectStore("clips").openCursor().onsuccess = e => {
          const cursor = e.target.result;
          if (!cursor) return fail(new Error("no kept menu loop"));
          if (!cursor.key.endsWith("/menu_music")) return cursor.continue();
          const bytes = new Uint8Array(cursor.value.slice(0));
          bytes[bytes.length >> 1] ^= 0x55;
          cursor.update(bytes.buffer);
        };
      };
    }));
    const [afterDamage] = await keptOnReload();
    assert.equal(afterDamage, all - 1);
    assert.ok(game.log.some(l => l.includes("[Audio] stored menu_music is damaged or stale; making it again")), game.log.join("\n"));
    assert.deepEqual(await keptOnReload(), [all, all], "the loop made again is kept whole");
  });

  // A canvas gives back the context it has whatever is asked: the page's early one must be
  // exactly what the renderer asks for.
  await t.test("the page makes the renderer's own drawing context early", async () => {
    await game.load({reload: true});
    const asked = await game.page.evaluate(() => window.contextsAsked);
    assert.ok(asked.length >= 2, asked.join("\n"));
    assert.equal(new Set(asked).size, 1, asked.join("\n"));
  });

  await t.test("a tap counts once, and a popup opens and closes", async () => {
    await game.load({reload: true});
    await game.tap(await game.waitFor("HomeScreen/SettingsButton"));
    const language = "SettingsPopup/Panel/Settings/Language/LanguageButton";
    await game.waitFor(language);
    await sleep(600);
    await shot(game, "popup");
    const names = [];
    for (let i = 0; i < 10; ++i) {
      names.push((await game.find(language + "/Face/Caption/Label")).text);
      await game.tap(await game.find(language));
      await sleep(150);
    }
    // One step per tap through the ten languages, and back to the first.
    assert.equal(new Set(names).size, 10, names.join(", "));
    assert.equal((await game.find(language + "/Face/Caption/Label")).text, names[0]);
    await game.tap(await game.find("SettingsPopup/Panel/Close"));
    await game.waitFor("SettingsPopup/Panel/Close", {gone: true});
  });

  await t.test("a damaged stored save is survived", async () => {
    const coins = "HomeScreen/Coins/Amount/Text";
    await game.load({reload: true});
    const before = (await game.waitFor(coins)).text;
    // Away from the game first, so that nothing it saves on leaving covers the damage. The
    // damage is done as the next page starts, before the game: an item set on the picture's
    // page is not kept once the offline worker serves it.
    await game.page.goto(game.url + "icon.svg");
    const damage = await game.page.evaluateOnNewDocument(() => {
      if (!location.pathname.endsWith(".svg")) localStorage.setItem("rimefold/prefs.json", '{"Save": \u0001damage');
    });
    game.log.length = 0;
    await game.load();
    await game.page.removeScriptToEvaluateOnNewDocument(damage.identifier);
    assert.equal((await game.waitFor(coins)).text, before);
    assert.ok(!game.log.some(line => line.startsWith("page error")), game.log.join("\n"));
    assert.ok(game.log.some(line => /\[(Prefs|Save)\]/.test(line)), "no word of the damage:\n" + game.log.join("\n"));
  });

  await t.test("number formats match the native build in every language", async () => {
    const native = JSON.parse(execFileSync(path.join(nativeBin, "rimefold-culture-samples"), {encoding: "utf8"}));
    const web = JSON.parse(await game.evaluate(() => UTF8ToString(Module._rimefold_culture_samples())));
    assert.equal(Object.keys(web).length, 10);
    assert.deepEqual(web, native);
  });

  await t.test("the layout keeps clear of the notch and the system bars", async () => {
    const insets = {top: 47, bottom: 34, left: 0, right: 0};
    await game.driver.cdp.send("Emulation.setSafeAreaInsetsOverride", {insets});
    await game.load({reload: true});
    await game.waitFor(home);
    const safe = await game.find(/^UI\/Safe$/);
    const viewport = game.page.viewport();
    assert.ok(Math.abs(safe.y - insets.top) < 1, `the safe area starts at ${safe.y}`);
    assert.ok(safe.y + safe.h <= viewport.height - insets.bottom + 1, `the safe area ends at ${safe.y + safe.h}`);
    await sleep(600);
    await shot(game, "home-with-notch");
    await game.driver.cdp.send("Emulation.setSafeAreaInsetsOverride", {insets: {top: 0, bottom: 0, left: 0, right: 0}});
  });

  await t.test("a browser that cannot run the game says so in the player's language", async () => {
    const page = await game.driver.browser.newPage();
    try {
      await page.evaluateOnNewDocument(() => {
        delete window.WebAssembly;
        Object.defineProperty(navigator, "language", {get: () => "de-DE"});
      });
      await page.goto(game.url);
      await page.waitForSelector("#problem", {visible: true, timeout: 30000});
      assert.equal(await page.$eval("#problem", e => e.textContent), "Rimefold kann in diesem Browser nicht starten.");
    } finally {
      await page.close();
    }
  });

  await t.test("installable", async () => {
    const {installabilityErrors} = await game.driver.cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
  });

  await t.test('the daily board is read with the browser\'s fetch', async t2 => {
      const program = path.join(nativeBin, 'rimefold-board');
      if (!fs.existsSync(program)) return t2.skip('no native rimefold-board built');
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'rimefold-board-'));
      const port = 20000 + Math.floor(Math.random() * 20000);
      const args = ['--port', String(port), '--sqlite', path.join(folder, 'board.sqlite')];
      const board = spawn(program, [...args, '--cors-origin', new URL(game.url).origin], {stdio: 'ignore'});
      t2.after(() => {
          board.kill('SIGKILL');
          fs.rmSync(folder, {recursive: true, force: true});
      });
      const healthy = () => new Promise(
          done => http.get(`http://127.0.0.1:${port}/v1/health`, r => done(r.statusCode === 200))
                      .on('error', () => done(false)));
      for (let i = 0; i < 100 && !(await healthy()); ++i) await sleep(50);
      const plain = game.url;
      game.url = `${plain}?board=${encodeURIComponent(`http://127.0.0.1:${port}`)}`;
      try {
          await game.load();
      } finally {
          game.url = plain;
      }
      await game.tap(await game.waitFor('HomeScreen/BoardButton'));
      // An empty board read across origins says so; a board not reached would say that instead.
      const message = /BoardPopup\/.*Message\/Text$/;
      const said = await game.waitFor(message);
      const end = Date.now() + 15000;
      let text = said.text;
      while (text !== 'No scores yet today. Be the first!' && Date.now() < end) {
          await sleep(200);
          text = ((await game.find(message)) || {}).text;
      }
      assert.equal(text, 'No scores yet today. Be the first!');

      // Today's challenge played to its end goes on the board once the player says yes,
      // and the result shows the rank the server gave.
      await game.page.keyboard.press('Escape');
      await game.waitFor('BoardPopup/Panel', {gone: true});
      await game.tap(await game.waitFor('HomeScreen/ChallengeButton'));
      await game.waitFor('BoardFrame/Board/Grid');
      await playToTheEnd(game);
      await sleep(800);
      await game.tap(await game.waitFor(/ConfirmPopup\/Panel\/OkButton$/));
      const rank = /ResultPopup\/.*Rank\/Text$/;
      const until = Date.now() + 15000;
      let shown = ((await game.find(rank)) || {}).text;
      while (shown !== 'Rank 1 of 1' && Date.now() < until) {
          await sleep(200);
          shown = ((await game.find(rank)) || {}).text;
      }
      assert.equal(shown, 'Rank 1 of 1');
      const score = Number((await game.find(resultScore)).text.replace(/\D/g, ''));
      // Today's board, or yesterday's when midnight came during the game.
      const topOf = date => new Promise((done, fail) =>
          http.get(`http://127.0.0.1:${port}/v1/boards/${date}/top`, r => {
              let body = '';
              r.on('data', chunk => (body += chunk)).on('end', () => done(JSON.parse(body).entries));
          }).on('error', fail));
      const day = offset => new Date(Date.now() - offset * 86400000).toISOString().slice(0, 10);
      const entries = [...(await topOf(day(1))), ...(await topOf(day(0)))];
      assert.deepEqual(entries.map(e => e.score), [score]);
      await homeClaimingRewards(game);
  });

  await t.test("quitting from the home screen leaves the page", async () => {
    await game.load({reload: true});
    await game.waitFor(home);
    await game.page.keyboard.press("Escape");
    const quit = await game.waitFor("ConfirmPopup/Panel/OkButton");
    // Back to the page before (here the one the damage test went through), or afresh.
    await Promise.all([game.page.waitForNavigation({timeout: 10000}), game.tap(quit)]);
    await game.load();
    await game.waitFor(home);
  });
}
