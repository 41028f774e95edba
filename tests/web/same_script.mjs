// One input script played by the native game (headless) and by the browser
// build, with the same seed and frame time, in the same 540x960 pixels; each
// gives the state dumps its script wrote, in order.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { spawnSync } from "node:child_process";
import os from "node:os";
import path from "node:path";

import { LOAD_TIMEOUT_MS, PLAY_TIMEOUT_MS, newGamePage } from "./browser.mjs";

const SEED = "7";
const FIXED_DT = "0.0166667";
const DUMPS = 4;
const WINDOW = { width: 540, height: 960 };

// The script's text; "@DIR@" stands for the folder its dumps go to.
export function sameScriptSteps() {
  const dump = (i) => ({ dump: `@DIR@/dump${i}.json` });
  return [
    { wait: 1.5 }, dump(0),
    { tap: "ButtonStar" }, { wait: 2.0 }, dump(1),
    // A pull down from the middle of the field fires up to the right.
    { drag: { from: [270, 500], to: [200, 700], seconds: 0.2 } }, { wait: 0.3 }, dump(2),
    { wait: 10.0 }, dump(3),
    { quit: true },
  ].map((step) => JSON.stringify(step)).join("\n") + "\n";
}

export function runNatively(game, assets, steps) {
  const folder = mkdtempSync(path.join(os.tmpdir(), "bv-native-"));
  try {
    const script = path.join(folder, "script.jsonl");
    writeFileSync(script, steps.replaceAll("@DIR@", folder));
    const run = spawnSync(game, [
      "--headless", "--assets", assets, "--data-dir", path.join(folder, "data"),
      "--seed", SEED, "--fixed-dt", FIXED_DT, "--window", `${WINDOW.width}x${WINDOW.height}`,
      "--script", script,
    ], { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
         encoding: "utf8", timeout: PLAY_TIMEOUT_MS });
    if (run.status !== 0) throw new Error(`the native game ended with ${run.status}: ${run.stderr}`);
    return Array.from({ length: DUMPS }, (_, i) =>
      JSON.parse(readFileSync(path.join(folder, `dump${i}.json`), "utf8")));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// `url` serves the site with the script (steps with @DIR@) at /same-script.jsonl.
export async function runInBrowser(browser, url, steps) {
  const page = await newGamePage(browser, {
    viewport: { ...WINDOW, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
  });
  try {
    await page.goto(`${url}?seed=${SEED}&fixed-dt=${FIXED_DT}&script=same-script.jsonl`);
    await page.waitForFunction(() => window.bvState === "exited" || window.bvState === "failed",
                               { timeout: LOAD_TIMEOUT_MS + PLAY_TIMEOUT_MS });
    const code = await page.evaluate(() => window.bvExitCode);
    if (code !== 0) throw new Error(`the browser game ended with ${code}:\n${page.log.join("\n")}`);
    return page.evaluate((count) => Array.from({ length: count }, (_, i) =>
      JSON.parse(FS.readFile(`/tmp/dump${i}.json`, { encoding: "utf8" }))), DUMPS);
  } finally {
    await page.close();
  }
}
