// The browser build on a phone-sized headless Chromium: the start screen, a
// tap on Play, a touch drag that fires a volley, the level rising, a reload
// that resumes the same turn, a reload with the server gone that still
// starts from the service worker's copy, and the Chinese page's texts.
// Then the same input script natively and in the browser, same seed: the
// same screens and level.
// Usage: node browser_test.mjs SITE NATIVE_GAME ASSETS
import assert from "node:assert/strict";
import { test } from "node:test";

import { serve } from "../../web/serve.mjs";
import {
  PHONE, LOAD_TIMEOUT_MS, PLAY_TIMEOUT_MS, launchChromium, newGamePage, waitForState, waitForWidget, tapWidget,
  touchDrag, lightShares,
} from "./browser.mjs";
import { runNatively, runInBrowser, sameScriptSteps } from "./same_script.mjs";

const [site, nativeGame, assets] = process.argv.slice(2);
if (!site || !nativeGame || !assets) {
  console.error("usage: node browser_test.mjs SITE NATIVE_GAME ASSETS");
  process.exit(2);
}

// Every frame advances the same time, so the turn plays the same on every run.
const PARAMS = "?seed=7&fixed-dt=0.0166667";
const showing = (screen) => (s) => (s.visible || []).length === 1 && s.visible[0] === screen;
const turnOf = (s) => ({ Level: s.Level, PlayerBalls: s.PlayerBalls, board: s.board });

const browser = await launchChromium();
test.after(() => browser.close());

test("a phone plays, resumes after a reload and starts offline", async () => {
  let server = await serve(site);
  const page = await newGamePage(browser);
  await page.goto(server.url + PARAMS);
  await waitForState(page, showing("v_Start"), "the start screen", LOAD_TIMEOUT_MS);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [390 * 3, 844 * 3], "the canvas has the page's device pixels");
  assert.equal(await page.evaluate(() => document.scrollingElement.scrollHeight), 844,
               "the page does not scroll");

  await tapWidget(page, "ButtonStar");
  const first = await waitForState(page, (s) => showing("v_GameMain")(s) && s.CanShot,
                                   "the game after a tap on Play");
  assert.equal(first.GameState, "InGame");
  assert.equal(first.Level, 1);

  // Pull down from the middle of the field: the volley flies up.
  const { width, height } = PHONE.viewport;
  await touchDrag(page, [width * 0.5, height * 0.52], [width * 0.4, height * 0.72]);
  await waitForState(page, (s) => !s.CanShot, "the volley in flight");
  const risen = await waitForState(page, (s) => s.Level === 2 && s.CanShot, "the next level");

  // The turn's end is committed that frame and written to IndexedDB within a second.
  const syncs = await page.evaluate(() => window.bvStoreSyncs || 0);
  await page.waitForFunction((n) => (window.bvStoreSyncs || 0) >= n + 2,
                             { timeout: PLAY_TIMEOUT_MS }, syncs);
  await page.reload();
  const resumed = await waitForState(page, (s) => showing("v_GameMain")(s) && s.CanShot,
                                     "the game after a reload", LOAD_TIMEOUT_MS);
  assert.deepEqual(turnOf(resumed), turnOf(risen), "a reload resumes the same turn");

  await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                             { timeout: LOAD_TIMEOUT_MS });
  await server.close();
  server = null;
  await page.reload();
  const offline = await waitForState(page, showing("v_GameMain"), "the game with no server",
                                     LOAD_TIMEOUT_MS);
  assert.deepEqual(turnOf(offline), turnOf(risen), "the offline copy resumes the same turn");
  await page.close();
});

test("the Chinese page draws its texts", async () => {
  const server = await serve(site);
  try {
    const page = await newGamePage(browser);
    await page.goto(server.url + PARAMS + "&lang=chinese");
    await waitForState(page, showing("v_Start"), "the Chinese start screen", LOAD_TIMEOUT_MS);
    // Labels sit in the lower part of the bottom buttons and right of the Play icon.
    const boxes = [];
    const play = await waitForWidget(page, "ButtonStar");
    boxes.push({ x: play.x + play.w * 0.45, y: play.y, w: play.w * 0.45, h: play.h });
    for (const name of ["Shop", "GameCenter", "achievement"]) {
      const b = await waitForWidget(page, name);
      assert.ok(b, `the ${name} button shows`);
      boxes.push({ x: b.x, y: b.y + b.h * 0.6, w: b.w, h: b.h * 0.4 });
    }
    const shares = await lightShares(page, boxes);
    for (const [i, share] of shares.entries())
      assert.ok(share > 0.02, `label ${i} has its glyphs drawn (light share ${share})`);
    await page.close();
  } finally {
    await server.close();
  }
});

test("the same script natively and in the browser reaches the same screens and level",
     async () => {
  const steps = sameScriptSteps();
  const native = runNatively(nativeGame, assets, steps);
  const server = await serve(site, 0, { "/same-script.jsonl": steps.replaceAll("@DIR@", "/tmp") });
  try {
    const web = await runInBrowser(browser, server.url, steps);
    assert.equal(web.length, native.length);
    for (const [i, dump] of native.entries()) {
      const seen = (d) => ({ visible: d.visible, GameState: d.GameState, Level: d.Level });
      assert.deepEqual(seen(web[i]), seen(dump), `dump ${i}`);
    }
    assert.ok(native.at(-1).Level >= 2, "the script played a turn");
  } finally {
    await server.close();
  }
});
