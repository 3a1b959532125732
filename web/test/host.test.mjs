// The page as the game's host: a share opens the network's page in a new
// tab and offers the capture as a download; the store alert asks in the
// page and its "review" opens the store in a new tab.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import {
  contextOffTheNetwork, entries, exportedSave, openGame, pagePoint, pastTheTutorial,
  servedAndLaunched, toTheFloor,
} from "./site.mjs";

const storeLink = "https://play.google.com/store/apps/details?id=jp.co.kavori.milfos";

const held = servedAndLaunched();

test("a share opens the network's page and offers the capture as a download", async () => {
  const context = await contextOffTheNetwork(held.browser, held.site.base);
  const page = await openGame(context, held.site.base, ["--seed", "7"],
    { "/save/.import.json": pastTheTutorial() });
  await toTheFloor(page);
  await page.mouse.click(...pagePoint(667, 1127));  // the camera: the share panel
  await page.waitForTimeout(1500);
  const popup = page.waitForEvent("popup", { timeout: 10000 });
  const download = page.waitForEvent("download", { timeout: 10000 });
  await page.mouse.click(...pagePoint(360, 680));  // its ポスト
  const [network, capture] = await Promise.all([popup, download]);

  const shared = new URL(network.url());
  assert.equal(shared.origin + shared.pathname, "https://twitter.com/intent/tweet");
  assert.match(shared.searchParams.get("text"), /^「ミルフォス」\n現在の総生産ちんすこう数：/);
  assert.equal(shared.searchParams.get("url"), storeLink);

  assert.match(capture.suggestedFilename(), /^milfos-\d{8}-\d{6}\.png$/);
  const png = readFileSync(await capture.path());
  assert.equal(png.subarray(1, 4).toString(), "PNG");
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [720, 1280],
    "the capture is the game's whole picture");
  await context.close();
});

// A save past the title with more than 1000 chinsuko, never asked: the
// floor asks at once. The page's first box is "review?"; when not, a
// second tells "later" (asked again another time) from "never".
for (const { answer, boxes, opensStore, asked } of [
  { answer: "review", boxes: [true], opensStore: true, asked: 1 },
  { answer: "later", boxes: [false, true], opensStore: false, asked: 0 },
  { answer: "never", boxes: [false, false], opensStore: false, asked: 1 },
]) {
  test(`the store alert in the page, answered "${answer}"`, async () => {
    const context = await contextOffTheNetwork(held.browser, held.site.base);
    const tabs = [];
    context.on("page", (tab) => tabs.push(tab));
    const page = await openGame(context, held.site.base, ["--seed", "7"],
      { "/save/.import.json": pastTheTutorial(2000) });
    const questions = [];
    page.on("dialog", (box) => {
      questions.push(box.message());
      return boxes[questions.length - 1] ? box.accept() : box.dismiss();
    });
    await toTheFloor(page);
    await page.waitForTimeout(1000);

    assert.equal(questions.length, boxes.length);
    assert.match(questions[0], /ミルフォスを楽しんでいただけていますか？/);
    const others = tabs.filter((tab) => tab !== page).map((tab) => tab.url());
    assert.deepEqual(others, opensStore ? [storeLink] : []);
    assert.equal(entries(await exportedSave(page)).popUpDoneFlg?.value ?? 0, asked,
      "whether it is asked again");
    await context.close();
  });
}

// Without --lang the page plays in the browser's language: Japanese for a
// Japanese one, English for any other (jam is not ja); an --lang in the
// address wins. The store alert's question shows which language the game
// came up in.
const english = /\nAre you enjoying Milfos\?\n/;
const japanese = /\nミルフォスを楽しんでいただけていますか？\n/;
for (const { locale, args, question } of [
  { locale: "en-US", args: [], question: english },
  { locale: "jam", args: [], question: english },
  { locale: "ja-JP", args: [], question: japanese },
  { locale: "ja", args: [], question: japanese },
  { locale: "ja-JP", args: ["--lang", "en"], question: english },
  { locale: "en-US", args: ["--lang", "ja"], question: japanese },
]) {
  test(`a browser in ${locale} with [${args.join(" ")}] asks in its language`, async () => {
    const context = await contextOffTheNetwork(held.browser, held.site.base, { locale });
    const page = await openGame(context, held.site.base, [...args, "--seed", "7"],
      { "/save/.import.json": pastTheTutorial(2000) }, null);
    // Any later box (later or never) is dismissed by playwright itself.
    const asked = page.waitForEvent("dialog", { timeout: 120000 });
    await toTheFloor(page);
    const box = await asked;
    const text = box.message();
    await box.dismiss();
    assert.equal(await page.evaluate(() => navigator.language), locale);
    assert.match(text, question);
    await context.close();
  });
}
