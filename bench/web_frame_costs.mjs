// The native game's frame cost for the same script the browser runs: the
// desktop host's closing "frame cost" line of a headless run.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { spawnSync } from "node:child_process";
import os from "node:os";
import path from "node:path";

const COST_LINE = /frame cost over (\d+) frames: median ([\d.]+) ms, 99th percentile ([\d.]+) ms/;

// `params` are the page's (seed=...&fixed-dt=...), given to the game as options.
export function runNativeCosts(game, assets, script, params) {
  const folder = mkdtempSync(path.join(os.tmpdir(), "bv-native-costs-"));
  try {
    const file = path.join(folder, "script.jsonl");
    writeFileSync(file, script);
    const options = [...new URLSearchParams(params)].flatMap(([k, v]) => [`--${k}`, v]);
    const run = spawnSync(game, ["--headless", "--autoplay", "--assets", assets,
      "--data-dir", path.join(folder, "data"), "--window", "540x960", "--script", file,
      ...options], { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
                     encoding: "utf8" });
    const found = COST_LINE.exec(run.stderr + run.stdout);
    if (run.status !== 0 || !found) throw new Error(`native run failed (${run.status}): ${run.stderr}`);
    return { frames: Number(found[1]), median: Number(found[2]), p99: Number(found[3]) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
