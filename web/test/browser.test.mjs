// The browser build in Debian's headless Chromium: the same scripted play as
// the desktop's headless run, a hidden tab's absence and its notices, the
// save kept across tabs, one tab at a time, and the browser's input (touch,
// mouse, wheel, Esc) reaching the game.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import {
  desktopRun, entries, exportedSave, fakeTabLife, halfSize, madeByTaps, openGame, pagePoint,
  pastTheTutorial, pictureDifference, readPageFile, servedAndLaunched, stock, toTheFloor, waitForEnd,
  waitForStart,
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

const held = servedAndLaunched();

test("a scripted play ends with the desktop's save and pictures", async () => {
  const args = ["--headless", "--seed", seed, "--now", now];
  const desktop = desktopRun(args, play);

  const context = await held.browser.newContext();
  const page = await openGame(context, held.site.base, [...args, "--script", "/tmp/play.txt"],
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

test("a hidden hour brings its production, and the save outlives the tab", async () => {
  const context = await held.browser.newContext();
  const page = await openGame(context, held.site.base, ["--seed", seed],
    { "/save/.import.json": producing });
  await waitForStart(page);
  assert.equal(stock(await exportedSave(page)), 1000, "the upload became the save");

  // Hidden: the game leaves (and commits); an hour later it is shown again.
  await fakeTabLife(page);
  await page.evaluate(() => {
    milfosTest.hide();
    milfosTest.moveClocks(3600);
    milfosTest.show();
  });
  await page.waitForTimeout(500);
  const away = stock(await exportedSave(page));
  assert.ok(away > 1000 + 3600, `an hour away brought production (stock ${away})`);

  // Hidden again, the game commits and the page writes the save back; the
  // tab then closes, and a new one opens the same save.
  await page.evaluate(() => {
    Module.written = false;
    Module.onSaveWritten = (ok) => { Module.written = ok; };
    milfosTest.hide();
  });
  await page.waitForFunction(() => Module.written && !Module.milfosSyncing, null, { timeout: 20000 });
  await page.close({ runBeforeUnload: true });
  // The closed tab's hold on the save goes with it, soon after.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const again = await openGame(context, held.site.base, ["--seed", seed]);
  await waitForStart(again);
  const reopened = stock(await exportedSave(again));
  assert.ok(reopened >= away, `the new tab has the save (${reopened} after ${away})`);
  await context.close();
});

// A write-back that fails (a file gone between its listing and its copy)
// is tried once more, so leaving does not end on a stale copy.
test("a failed write-back of the save is tried once more", async () => {
  const context = await held.browser.newContext();
  const page = await openGame(context, held.site.base, ["--seed", seed],
    { "/save/.import.json": pastTheTutorial() });
  await waitForStart(page);
  await fakeTabLife(page);
  await page.waitForFunction(() => !Module.milfosSyncing);
  await page.evaluate(() => {
    const real = FS.syncfs;
    let failed = false;
    FS.syncfs = (populate, done) => {
      if (populate || failed) {
        real(populate, done);
        return;
      }
      failed = true;
      setTimeout(() => done(new Error("a file went away")), 0);
    };
    Module.written = [];
    Module.onSaveWritten = (ok) => Module.written.push(ok);
    milfosTest.hide();
  });
  await page.waitForFunction(() => Module.written.length >= 2 && !Module.milfosSyncing, null,
    { timeout: 10000 });
  assert.deepEqual(await page.evaluate(() => Module.written), [false, true]);
  await context.close();
});

// The corner's menu: Export save downloads what --export-save writes, and
// Import save uploads such a file, which the page starts again with.
test("the save goes out as a download and comes in as an upload", async () => {
  const context = await held.browser.newContext({ viewport: halfSize });
  const page = await openGame(context, held.site.base, ["--seed", seed]);
  await waitForStart(page);
  await page.click("#save-menu summary");
  const download = page.waitForEvent("download");
  await page.click("#export-save");
  const file = await download;
  assert.equal(file.suggestedFilename(), "milfos-save.json");
  const downloaded = JSON.parse(readFileSync(await file.path(), "utf8"));
  assert.equal(downloaded.format, "milfos-save");
  assert.deepEqual(entries(downloaded), entries(await exportedSave(page)));

  const reloaded = page.waitForEvent("load");
  await page.setInputFiles("#import-file", {
    name: "milfos-save.json", mimeType: "application/json", buffer: Buffer.from(pastTheTutorial(5678)),
  });
  await reloaded;
  await waitForStart(page);
  assert.equal(stock(await exportedSave(page)), 5678, "the upload is the save now");
  await context.close();
});

test("a second tab on the same save is refused", async () => {
  const context = await held.browser.newContext();
  const first = await openGame(context, held.site.base, []);
  await waitForStart(first);
  const second = await openGame(context, held.site.base, []);
  await second.waitForFunction(() => window.Module?.refused === true);
  assert.match(await second.textContent("#status"), /already open in another tab/);
  assert.equal(await second.evaluate(() => typeof window.FS), "undefined", "the game never loads");
  await context.close();
});

// A notice the game leaves for later comes while the tab is still hidden,
// from the page's own timer (a hidden tab has no frames), as the browser's
// notification once the player has allowed them.
test("a notice comes due while the tab is hidden", async () => {
  const context = await held.browser.newContext();
  await context.addInitScript(() => {
    window.notified = [];
    window.Notification = class {
      static permission = "granted";
      constructor(title, options) {
        window.notified.push(options.body);
      }
    };
  });
  const page = await openGame(context, held.site.base, ["--seed", seed],
    { "/save/.import.json": pastTheTutorial() });
  await waitForStart(page);
  await fakeTabLife(page);
  // Leaving foretells the ukon's first visit, six hours on.
  await page.evaluate(() => {
    milfosTest.hide();
    milfosTest.moveClocks(6 * 3600 + 5);
  });
  await page.waitForFunction(() => window.notified.length > 0, null, { timeout: 10000 });
  assert.deepEqual(await page.evaluate(() => window.notified),
    ["うこん出現！ちんすこうが破壊されてしまいます！"]);
  await context.close();
});

for (const input of ["touch", "mouse"]) {
  test(`a ${input} tap on the submarine makes chinsuko`, async () => {
    const context = await held.browser.newContext({ hasTouch: input === "touch", viewport: halfSize });
    const page = await openGame(context, held.site.base, ["--seed", seed],
      { "/save/.import.json": pastTheTutorial() });
    const tap = (x, y) => (input === "touch" ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
    await toTheFloor(page, tap);
    assert.ok(await madeByTaps(page, tap) > 0, "the taps made chinsuko");
    await context.close();
  });
}

// The wheel scrolls the floor under the pointer: the submarine goes up out
// of its place, and comes back.
test("the wheel scrolls the factory floor", async () => {
  const context = await held.browser.newContext({ viewport: halfSize });
  const page = await openGame(context, held.site.base, ["--seed", seed],
    { "/save/.import.json": pastTheTutorial() });
  await toTheFloor(page);
  assert.ok(await madeByTaps(page) > 0, "the submarine is there at first");
  await page.mouse.move(...pagePoint(360, 700));
  for (const notches of [5, -5]) {
    for (let i = 0; i < Math.abs(notches); ++i) {
      await page.mouse.wheel(0, Math.sign(notches) * 100);
      await page.waitForTimeout(50);
    }
    await page.waitForTimeout(1000);  // the glide
    const made = await madeByTaps(page);
    if (notches > 0) {
      assert.equal(made, 0, "scrolled down, the submarine is gone from its place");
    } else {
      assert.ok(made > 0, "scrolled back, the submarine is there again");
    }
  }
  await context.close();
});

// Esc closes the topmost screen: the collection over the floor.
test("Esc is the back key", async () => {
  const context = await held.browser.newContext({ viewport: halfSize });
  const page = await openGame(context, held.site.base, ["--seed", seed],
    { "/save/.import.json": pastTheTutorial() });
  await toTheFloor(page);
  await page.mouse.click(...pagePoint(440, 170));  // ずかん
  await page.waitForTimeout(1000);
  assert.equal(await madeByTaps(page), 0, "the collection lies over the submarine");
  await page.keyboard.press("Escape");
  await page.waitForTimeout(1000);
  assert.ok(await madeByTaps(page) > 0, "Esc closed the collection");
  await context.close();
});

test("once loaded, the page starts offline", async () => {
  const context = await held.browser.newContext();
  const page = await openGame(context, held.site.base, []);
  await waitForStart(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  await context.setOffline(true);
  const offline = await openGame(context, held.site.base, []);
  await waitForStart(offline);
  assert.equal(await offline.evaluate(() => Module.calledRun), true);
  await context.close();
});
