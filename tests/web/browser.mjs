// Driving the browser build in Debian's headless Chromium through
// puppeteer-core: start-up, the game's state and widgets, touches, pixels.
import { mkdtempSync, rmSync } from "node:fs";
import { execFileSync } from "node:child_process";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

// A phone in portrait: 390x844 CSS pixels at three device pixels each, touch.
export const PHONE = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Chrome Mobile Safari/537.36",
};

// Generous bounds for conditions: a loaded machine must not make a test fail.
export const LOAD_TIMEOUT_MS = 120000;
export const PLAY_TIMEOUT_MS = 180000;

function findChromium() {
  if (process.env.BV_CHROMIUM) return process.env.BV_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error("no chromium on PATH (or set BV_CHROMIUM)");
}

export async function launchChromium() {
  const profile = mkdtempSync(path.join(os.tmpdir(), "bv-chromium-"));
  const args = [
    // The closed network refuses Chromium's own background connections.
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic",
    // WebGL on the CPU, as headless machines have no GPU.
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args,
    protocolTimeout: PLAY_TIMEOUT_MS * 2,
  });
  // Chromium still writes its profile while the connection closes; its exit ends that.
  browser.process().once("exit", () =>
    rmSync(profile, { recursive: true, force: true, maxRetries: 5 }));
  return browser;
}

// A page of its own storage (store, service worker, cache), with the page's
// log lines kept for a failure report.
export async function newGamePage(browser, device = PHONE) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.log = [];
  page.on("console", (m) => page.log.push(m.text()));
  page.on("pageerror", (e) => page.log.push("page error: " + e.message));
  await page.setViewport(device.viewport);
  if (device.userAgent) await page.setUserAgent(device.userAgent);
  return page;
}

export async function gameState(page) {
  return page.evaluate(() =>
    window.bvState === "running" ? JSON.parse(UTF8ToString(Module._bv_web_state())) : null);
}

// Waits until the game runs and its state passes the test; gives that state.
export async function waitForState(page, test, what, timeout = PLAY_TIMEOUT_MS) {
  const deadline = performance.now() + timeout;
  let last = null;
  for (;;) {
    last = await gameState(page).catch(() => null);
    if (last && test(last)) return last;
    if (performance.now() > deadline) {
      throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}\n` +
                      page.log.slice(-20).join("\n"));
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

export async function widget(page, name) {
  return page.evaluate((n) => JSON.parse(Module.ccall("bv_web_widget", "string", ["string"], [n])),
                       name);
}

const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));

const sameRect = (a, b) => a && b && ["x", "y", "w", "h"].every((k) => Math.abs(a[k] - b[k]) < 0.5);

// The widget's place once a press would reach it and it has come to rest: a
// screen slides in after it is shown, and a fade covers it for a moment.
export async function waitForWidget(page, name, timeout = LOAD_TIMEOUT_MS) {
  const deadline = performance.now() + timeout;
  let last = null;
  for (;;) {
    const now = await widget(page, name);
    if (now && !now.missedBecause && sameRect(now, last)) return now;
    if (performance.now() > deadline) {
      throw new Error(`the widget ${name} does not come to rest taking input: ` +
                      (now ? JSON.stringify(now) : "none is visible"));
    }
    last = now;
    for (let i = 0; i < 5; ++i) await nextFrame(page);
  }
}

// Press and release in different frames, as a finger does.
export async function tapWidget(page, name) {
  const rect = await waitForWidget(page, name);
  await page.touchscreen.touchStart(rect.x + rect.w / 2, rect.y + rect.h / 2);
  await nextFrame(page);
  await nextFrame(page);
  await page.touchscreen.touchEnd();
}

// A touch drag in CSS pixels over about `steps` animation frames.
export async function touchDrag(page, from, to, steps = 12) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * t,
                                     from[1] + (to[1] - from[1]) * t);
    await nextFrame(page);
  }
  await page.touchscreen.touchEnd();
}

// The share of light pixels (all channels >= 200) inside each CSS-pixel
// rectangle of a screenshot: text and icons are drawn white on the game's
// dark panels and coloured buttons.
export async function lightShares(page, rects) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (data, boxes, scale) => {
    const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    return boxes.map((b) => {
      const x = Math.round(b.x * scale), y = Math.round(b.y * scale);
      const w = Math.max(1, Math.round(b.w * scale)), h = Math.max(1, Math.round(b.h * scale));
      const pixels = g.getImageData(x, y, w, h).data;
      let light = 0;
      for (let i = 0; i < pixels.length; i += 4)
        if (pixels[i] >= 200 && pixels[i + 1] >= 200 && pixels[i + 2] >= 200) ++light;
      return light / (w * h);
    });
  }, png, rects, await page.evaluate(() => window.devicePixelRatio));
}
