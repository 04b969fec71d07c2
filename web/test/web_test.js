// The browser build end to end: headless Chromium on a phone-sized page with touch.
//
// RIMEFOLD_WEB_BIN: the built page (default build/web/bin); RIMEFOLD_NATIVE_BIN: the native
// programs (default build/release/bin), whose culture samples the page must match;
// RIMEFOLD_WEB_SHOTS: a folder for screenshots of the home screen, a game and a popup.
"use strict";
const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const path = require("node:path");
const test = require("node:test");
const {GamePage} = require("./game_page.js");

const root = path.resolve(__dirname, "..", "..");
const webBin = process.env.RIMEFOLD_WEB_BIN || path.join(root, "build", "web", "bin");
const nativeBin = process.env.RIMEFOLD_NATIVE_BIN || path.join(root, "build", "release", "bin");
const shots = process.env.RIMEFOLD_WEB_SHOTS;
const phone = process.env.RIMEFOLD_WEB_PHONE_SCALE
  ? {width: 390, height: 844, scale: Number(process.env.RIMEFOLD_WEB_PHONE_SCALE)}
  : undefined;

const home = "Screens/HomeScreen/ClassicButton";
const score = "GameScreen/Hud/Score/Text";

async function shot(game, name) {
  if (shots) await game.screenshot(path.join(shots, name + ".png"));
}

async function scoreText(game) {
  return (await game.waitFor(score)).text;
}

async function startClassic(game) {
  await game.tap(await game.waitFor(home));
  await game.waitFor(score);
  // The screen slides in; pieces are dealt into the tray.
  await game.page.waitForTimeout(800);
}

test("the browser build", async t => {
  const game = await GamePage.open(webBin, phone);
  t.after(() => game.close());

  await t.test("the page loads to the home screen", async () => {
    const started = await game.load();
    const homeAt = Date.now();
    await game.waitFor(home);
    const total = started + (Date.now() - homeAt);
    console.log(`# page load to home screen: ${total} ms`);
    assert.ok(!game.log.some(line => line.startsWith("page error")), game.log.join("\n"));
    await game.page.waitForTimeout(600);
    await shot(game, "home");
  });

  await t.test("every sound is made between frames, and plays after the first touch", async () => {
    const made = /\[Audio\] Synthesised every clip in (\d+) ms/;
    await game.page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext, null, {timeout: 10000});
    const end = Date.now() + 60000;
    while (!game.log.some(line => made.test(line)) && Date.now() < end) await game.page.waitForTimeout(200);
    const line = game.log.find(l => made.test(l));
    assert.ok(line, "the sounds were never finished:\n" + game.log.join("\n"));
    console.log(`# sounds synthesised in ${made.exec(line)[1]} ms`);
    // A touch on nothing in particular wakes the sound. (Headless Chromium counts the page as
    // touched from the start, so that the sound is silent before it is not seen here.)
    await game.tap({x: 180, y: 760, w: 20, h: 20});
    await game.page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, {timeout: 5000});
  });

  await t.test("a tap counts once, and a popup opens and closes", async () => {
    await game.tap(await game.waitFor("HomeScreen/SettingsButton"));
    const language = "SettingsPopup/Panel/Settings/Language/LanguageButton";
    await game.waitFor(language);
    await game.page.waitForTimeout(600);
    await shot(game, "popup");
    const names = [];
    for (let i = 0; i < 10; ++i) {
      names.push((await game.find(language + "/Face/Caption/Label")).text);
      await game.tap(await game.find(language));
      await game.page.waitForTimeout(150);
    }
    // One step per tap through the ten languages, and back to the first.
    assert.equal(new Set(names).size, 10, names.join(", "));
    assert.equal((await game.find(language + "/Face/Caption/Label")).text, names[0]);
    await game.tap(await game.find("SettingsPopup/Panel/Close"));
    await game.waitFor("SettingsPopup/Panel/Close", {gone: true});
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
      await game.page.waitForTimeout(400);
    }
    placedScore = await scoreText(game);
    assert.notEqual(placedScore, "0", "no piece was placed");
    assert.ok((await game.page.evaluate(() => window.vibrations.length)) > 0, "the drop did not vibrate");
    await shot(game, "game");
  });

  await t.test("a reload resumes the game", async () => {
    // At once: the game saves as the page is hidden, not only every few seconds.
    await game.load({reload: true});
    await startClassic(game);
    assert.equal(await scoreText(game), placedScore);
  });

  await t.test("a damaged stored save is survived", async () => {
    const coins = "HomeScreen/Coins/Amount/Text";
    await game.load({reload: true});
    const before = (await game.waitFor(coins)).text;
    // Away from the game first, so that nothing it saves on leaving covers the damage.
    await game.page.goto(game.url + "icon.svg");
    await game.page.evaluate(() => localStorage.setItem("rimefold/prefs.json", '{"Save": \u0001damage'));
    game.log.length = 0;
    await game.load();
    assert.equal((await game.waitFor(coins)).text, before);
    assert.ok(!game.log.some(line => line.startsWith("page error")), game.log.join("\n"));
    assert.ok(game.log.some(line => /\[(Prefs|Save)\]/.test(line)), "no word of the damage:\n" + game.log.join("\n"));
  });

  await t.test("number formats match the native build in every language", async () => {
    const native = JSON.parse(execFileSync(path.join(nativeBin, "rimefold-culture-samples"), {encoding: "utf8"}));
    const web = JSON.parse(await game.page.evaluate(() => UTF8ToString(Module._rimefold_culture_samples())));
    assert.equal(Object.keys(web).length, 10);
    assert.deepEqual(web, native);
  });

  await t.test("the layout keeps clear of the notch and the system bars", async () => {
    const insets = {top: 47, bottom: 34, left: 0, right: 0};
    await game.cdp.send("Emulation.setSafeAreaInsetsOverride", {insets});
    await game.load({reload: true});
    await game.waitFor(home);
    const safe = await game.find(/^UI\/Safe$/);
    const viewport = game.page.viewportSize();
    assert.ok(Math.abs(safe.y - insets.top) < 1, `the safe area starts at ${safe.y}`);
    assert.ok(safe.y + safe.h <= viewport.height - insets.bottom + 1, `the safe area ends at ${safe.y + safe.h}`);
    await game.page.waitForTimeout(600);
    await shot(game, "home-with-notch");
  });

  await t.test("a browser that cannot run the game says so in the player's language", async () => {
    const page = await game.context.newPage();
    try {
      await page.addInitScript(() => {
        delete window.WebAssembly;
        Object.defineProperty(navigator, "language", {get: () => "de-DE"});
      });
      await page.goto(game.url);
      await page.waitForSelector("#problem", {state: "visible", timeout: 30000});
      assert.equal(await page.textContent("#problem"), "Rimefold kann in diesem Browser nicht starten.");
    } finally {
      await page.close();
    }
  });

  await t.test("quitting from the home screen leaves the page", async () => {
    await game.waitFor(home);
    await game.page.keyboard.press("Escape");
    const quit = await game.waitFor("ConfirmPopup/Panel/OkButton");
    // Back to the page before (here the one the damage test went through), or afresh.
    await Promise.all([game.page.waitForEvent("framenavigated", {timeout: 10000}), game.tap(quit)]);
    await game.load();
    await game.waitFor(home);
  });

  await t.test("installable, and playable offline after the first visit", async () => {
    const {installabilityErrors} = await game.cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
    await game.context.setOffline(true);
    try {
      await game.load({reload: true});
      await game.waitFor(home);
    } finally {
      await game.context.setOffline(false);
    }
  });
});
