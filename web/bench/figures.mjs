// The browser build's figures, measured (not tested): the download's size
// compressed, the time to the first frame from a local server, and the time
// of a pass of the loop on the stage at rate 0 and with all four belts, in
// Debian's headless Chromium. With MILFOS_DESKTOP_BENCH (main_game_bench),
// the desktop's frame at 2e11 from the same run, and the ratio.
//   node web/bench/figures.mjs      (MILFOS_SITE: default build-web/site)
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch, openGame, serve, siteDir, waitForStart } from "../test/site.mjs";

const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

let total = 0;
for (const file of ["milfos.wasm", "milfos.data", "milfos.js"]) {
  const data = readFileSync(join(siteDir, file));
  const packed = gzipSync(data, { level: 9 }).length;
  total += packed;
  console.log(`${file}: ${kib(data.length)}, ${kib(packed)} gzipped`);
}
console.log(`download: ${kib(total)} gzipped`);

const site = await serve();
const browser = await launch();

async function firstFrame() {
  const context = await browser.newContext();
  const page = await openGame(context, site.base, ["--seed", "7"]);
  await page.waitForFunction(() => window.Module?.firstFrameAt !== undefined, null,
    { timeout: 120000 });
  const at = await page.evaluate(() => Module.firstFrameAt);
  await context.close();
  return at;
}

// A save past the tutorial at this rate; the main scene opened from the
// title, then passes timed for a few seconds once the belts are steady.
async function stage(rate) {
  const save = JSON.stringify({
    format: "milfos-save",
    entries: [
      { key: "openningDoneFlg", type: "int", value: 1 },
      { key: "tutorialConditions", type: "int", value: 6 },
      { key: "_productRate", type: "float", value: rate },
      { key: "_chinsuko", type: "double", value: 0 },
    ],
  });
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  const page = await openGame(context, site.base, ["--seed", "7"], { "/save/.import.json": save });
  await waitForStart(page);
  await page.waitForTimeout(3500);
  await page.mouse.click(180, 320);
  await page.waitForTimeout(8000);
  await page.evaluate(() => { Module.passTimes = []; });
  await page.waitForTimeout(5000);
  const times = await page.evaluate(() => Module.passTimes.slice().sort((a, b) => a - b));
  await context.close();
  return { median: times[Math.floor(times.length / 2)], passes: times.length };
}

const runs = [];
for (let i = 0; i < 3; ++i) {
  runs.push(await firstFrame());
}
runs.sort((a, b) => a - b);
console.log(`first frame: ${runs[1].toFixed(0)} ms after the page began (median of 3)`);
const idle = await stage(0);
const belts = await stage(2e11);
console.log(`pass at rate 0: ${idle.median.toFixed(2)} ms (median of ${idle.passes})`);
console.log(`pass at 2e11, all belts: ${belts.median.toFixed(2)} ms (median of ${belts.passes})`);
await browser.close();
site.server.close();

if (process.env.MILFOS_DESKTOP_BENCH) {
  // The game talks on stdout; the figures go to a file of their own.
  const out = join(mkdtempSync(join(tmpdir(), "milfos-bench-")), "frame.json");
  execFileSync(process.env.MILFOS_DESKTOP_BENCH,
    ["--benchmark_filter=FrameAt2e11", `--benchmark_out=${out}`, "--benchmark_out_format=json"],
    { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
      stdio: "ignore" });
  const desktop = JSON.parse(readFileSync(out, "utf8")).benchmarks[0];
  const ms = desktop.real_time / (desktop.time_unit === "us" ? 1000 : 1);
  console.log(`desktop frame at 2e11 (update and software drawing): ${ms.toFixed(2)} ms`);
  console.log(`browser / desktop at 2e11: ${(belts.median / ms).toFixed(2)}`);
}
