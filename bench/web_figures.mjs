// The browser build's figures, measured side by side in one run:
//   - the compressed download (every file of the site, gzip -9), goal under 10 MB;
//   - page load to the start screen in headless Chromium (phone viewport, fresh
//     storage, nothing cached), goal under 3 s; every run is printed;
//   - the frame cost of the same autoplayed game in the browser and natively
//     (headless), each run's median and 99th percentile.
// Usage: node bench/web_figures.mjs SITE NATIVE_GAME ASSETS [RUNS]   (after ./test, which
// installs puppeteer-core in tests/web)
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";

import { serve } from "../web/serve.mjs";
import { launchChromium, newGamePage, waitForState, LOAD_TIMEOUT_MS, PLAY_TIMEOUT_MS } from
  "../tests/web/browser.mjs";
import { runNativeCosts } from "./web_frame_costs.mjs";

const [site, nativeGame, assets, runsText] = process.argv.slice(2);
const RUNS = Number(runsText || 5);
const GOAL_BYTES = 10 * 1024 * 1024;
const GOAL_LOAD_MS = 3000;
// Start, Play, then the built-in player for 30 s of game time at 60 frames a second.
const FRAME_SCRIPT = [{ wait: 1.5 }, { tap: "ButtonStar" }, { wait: 30 }, { quit: true }]
  .map((s) => JSON.stringify(s)).join("\n") + "\n";
const PARAMS = "seed=7&fixed-dt=0.0166667";

function downloadSize() {
  let raw = 0, packed = 0;
  for (const name of readdirSync(site)) {
    const file = path.join(site, name);
    if (!statSync(file).isFile()) continue;
    const bytes = readFileSync(file);
    raw += bytes.length;
    packed += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, packed };
}

async function loadTimes(browser, url) {
  const times = [];
  for (let i = 0; i < RUNS; ++i) {
    const page = await newGamePage(browser);
    const start = Date.now();
    await page.goto(url + "?" + PARAMS);
    await waitForState(page, (s) => (s.visible || []).includes("v_Start"), "the start screen",
                       LOAD_TIMEOUT_MS);
    times.push(Date.now() - start);
    await page.browserContext().close();
  }
  return times;
}

async function browserFrameCosts(browser, url) {
  const page = await newGamePage(browser, {
    viewport: { width: 540, height: 960, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
  });
  await page.goto(`${url}?${PARAMS}&autoplay&script=frames.jsonl`);
  await page.waitForFunction(() => window.bvState === "exited",
                             { timeout: LOAD_TIMEOUT_MS + PLAY_TIMEOUT_MS });
  const costs = await page.evaluate(() => [0, 1, 2].map((i) => Module._bv_web_frame_cost(i)));
  await page.browserContext().close();
  return { median: costs[0], p99: costs[1], frames: costs[2] };
}

const mb = (n) => (n / 1024 / 1024).toFixed(2) + " MB";
const { raw, packed } = downloadSize();
console.log(`download: ${mb(packed)} compressed (gzip -9), ${mb(raw)} as files; ` +
            `goal under ${mb(GOAL_BYTES)}: ${packed < GOAL_BYTES ? "met" : "NOT met"}`);

const server = await serve(site, 0, { "/frames.jsonl": FRAME_SCRIPT });
const browser = await launchChromium();
try {
  const times = await loadTimes(browser, server.url);
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  console.log(`page load to the start screen: ${times.join(", ")} ms; median ${median} ms; ` +
              `goal under ${GOAL_LOAD_MS} ms: ${median < GOAL_LOAD_MS ? "met" : "NOT met"}`);
  for (let i = 0; i < RUNS; ++i) {
    const web = await browserFrameCosts(browser, server.url);
    const native = runNativeCosts(nativeGame, assets, FRAME_SCRIPT, PARAMS);
    console.log(`frame cost run ${i + 1}: browser median ${web.median.toFixed(3)} ms, ` +
                `p99 ${web.p99.toFixed(3)} ms (${web.frames} frames); native median ` +
                `${native.median.toFixed(3)} ms, p99 ${native.p99.toFixed(3)} ms ` +
                `(${native.frames} frames); browser/native median ` +
                `${(web.median / native.median).toFixed(2)}x`);
  }
} finally {
  await browser.close();
  await server.close();
}
