// The browser build in Debian's headless Chromium: the same scripted play as
// the desktop's headless run, a hidden tab's absence, the save kept across
// tabs, one tab at a time, and touch as the game's own input.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import {
  desktopRun, entries, exportedSave, launch, openGame, pictureDifference, readPageFile, serve,
  waitForEnd, waitForStart,
} from "./site.mjs";

const now = "1700000000";
const seed = "7";

// From a fresh save: the title, the opening scrolled to its button, then the
// first talk read on. Screenshots at the title, the opening and the talk.
const play = `
at 2 screenshot @DIR@/title.png
at 3.2 tap 360 640
at 7 screenshot @DIR@/opening.png
at 8 drag 360 300 360 1200 0.5
at 9 drag 360 300 360 1200 0.5
at 10 drag 360 300 360 1200 0.5
at 11 drag 360 300 360 1200 0.5
at 12.5 tap 610 185
at 16 tap 360 470
at 17 tap 360 470
at 18 tap 360 470
at 19 screenshot @DIR@/talk.png
at 20 quit
`;

let browser;
let site;

before(async () => {
  site = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

test("a scripted play ends with the desktop's save and pictures", async () => {
  const args = ["--headless", "--seed", seed, "--now", now];
  const desktop = desktopRun(args, play);

  const context = await browser.newContext();
  const page = await openGame(context, site.base, [...args, "--script", "/tmp/play.txt"],
    { "/tmp/play.txt": play.replaceAll("@DIR@", "/tmp") });
  await waitForEnd(page);
  assert.equal(await page.evaluate(() => Module.stopped), "over");
  const saved = await exportedSave(page);
  assert.ok(saved, "the page exports its save");
  assert.deepEqual(entries(saved), entries(desktop.save));

  for (const shot of ["title.png", "opening.png", "talk.png"]) {
    const inPage = await readPageFile(page, "/tmp/" + shot);
    const onDesktop = readFileSync(join(desktop.dir, shot));
    const difference = await pictureDifference(page, inPage, onDesktop);
    assert.ok(difference < 0.01, `${shot}: ${(difference * 100).toFixed(2)}% of pixels differ`);
  }
  await context.close();
});

// A save past the tutorial, producing 100 a second.
const producing = JSON.stringify({
  format: "milfos-save",
  entries: [
    { key: "openningDoneFlg", type: "int", value: 1 },
    { key: "tutorialConditions", type: "int", value: 6 },
    { key: "_productRate", type: "float", value: 100 },
    { key: "_chinsuko", type: "double", value: 1000 },
    { key: "_maxPossessionChinsuko", type: "double", value: 1000 + 100 * 3600 },
  ],
});

function stock(save) {
  return entries(save)._chinsuko?.value;
}

test("a hidden hour brings its production, and the save outlives the tab", async () => {
  const context = await browser.newContext();
  const page = await openGame(context, site.base, ["--seed", seed],
    { "/save/.import.json": producing });
  await waitForStart(page);
  assert.equal(stock(await exportedSave(page)), 1000, "the upload became the save");

  // Hidden: the game leaves (and commits); an hour later it is shown again.
  await page.evaluate(() => {
    const realNow = Date.now;
    const realPerformanceNow = performance.now.bind(performance);
    window.hideFor = (seconds) => {
      const hide = (hidden) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        Object.defineProperty(document, "visibilityState",
          { configurable: true, get: () => (hidden ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
      };
      hide(true);
      // The page's clocks, the wall's and the steady one, move on.
      Date.now = () => realNow() + seconds * 1000;
      performance.now = () => realPerformanceNow() + seconds * 1000;
      hide(false);
    };
    window.hideFor(3600);
  });
  await page.waitForTimeout(500);
  const away = stock(await exportedSave(page));
  assert.ok(away > 1000 + 3600, `an hour away brought production (stock ${away})`);

  // Hidden again, the game commits and the page writes the save back; the
  // tab then closes, and a new one opens the same save.
  await page.evaluate(() => {
    Module.written = false;
    Module.onSaveWritten = (ok) => { Module.written = ok; };
    window.hideFor(0);
  });
  await page.waitForFunction(() => Module.written && !Module.milfosSyncing, null, { timeout: 20000 });
  await page.close({ runBeforeUnload: true });
  // The closed tab's hold on the save goes with it, soon after.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const again = await openGame(context, site.base, ["--seed", seed]);
  await waitForStart(again);
  const reopened = stock(await exportedSave(again));
  assert.ok(reopened >= away, `the new tab has the save (${reopened} after ${away})`);
  await context.close();
});

test("a second tab on the same save is refused", async () => {
  const context = await browser.newContext();
  const first = await openGame(context, site.base, []);
  await waitForStart(first);
  const second = await openGame(context, site.base, []);
  await second.waitForFunction(() => window.Module?.refused === true);
  assert.match(await second.textContent("#status"), /already open in another tab/);
  assert.equal(await second.evaluate(() => typeof window.FS), "undefined", "the game never loads");
  await context.close();
});

// Past the tutorial, nothing produced: only taps on the submarine add.
const idle = JSON.stringify({
  format: "milfos-save",
  entries: [
    { key: "openningDoneFlg", type: "int", value: 1 },
    { key: "tutorialConditions", type: "int", value: 6 },
    { key: "_productRate", type: "float", value: 0 },
    { key: "_chinsuko", type: "double", value: 1000 },
  ],
});

for (const input of ["touch", "mouse"]) {
  test(`a ${input} tap on the submarine makes chinsuko`, async () => {
    // Half the design size: the title's middle is at 180 320, the submarine at 280 237.
    const context = await browser.newContext(
      { hasTouch: input === "touch", viewport: { width: 360, height: 640 } });
    const page = await openGame(context, site.base, ["--seed", seed],
      { "/save/.import.json": idle });
    await waitForStart(page);
    const tap = (x, y) => (input === "touch" ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
    await page.waitForTimeout(3500);  // past the title's splash
    await tap(180, 320);
    await page.waitForTimeout(2500);  // the main scene faded in
    for (let i = 0; i < 5; ++i) {
      await tap(280, 237);
      await page.waitForTimeout(100);
    }
    await page.waitForTimeout(300);
    assert.ok(stock(await exportedSave(page)) > 1000, "the taps made chinsuko");
    await context.close();
  });
}

test("once loaded, the page starts offline", async () => {
  const context = await browser.newContext();
  const page = await openGame(context, site.base, []);
  await waitForStart(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  await context.setOffline(true);
  const offline = await openGame(context, site.base, []);
  await waitForStart(offline);
  assert.equal(await offline.evaluate(() => Module.calledRun), true);
  await context.close();
});
