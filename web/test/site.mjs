// What the browser tests share: the built page served on 127.0.0.1, Debian's
// Chromium driven through playwright-core, and the desktop's headless run to
// compare with.
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { after, before } from "node:test";
import { mkdtempSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { chromium } from "playwright-core";

export const siteDir = process.env.MILFOS_SITE ?? "build-web/site";
export const desktopMilfos = process.env.MILFOS_DESKTOP ?? "build-test/app/milfos";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// A static server for the site folder, on a free port of the loopback.
export function serve() {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(siteDir, path.endsWith("/") ? path + "index.html" : path);
    try {
      if (!file.startsWith(siteDir) || !statSync(file).isFile()) {
        throw new Error("not a file");
      }
      response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ server, base: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

// Chromium from the PATH (Debian's) or MILFOS_CHROMIUM; nothing downloaded.
export function launch() {
  const asRoot = process.getuid?.() === 0;
  return chromium.launch({
    executablePath: process.env.MILFOS_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    // Its sandbox does not start as root; every other user keeps it.
    chromiumSandbox: !asRoot,
    args: [
      "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required",
    ],
  });
}

// The site served and Chromium started for a test file's tests, both closed
// after them; `site` and `browser` are there once the tests run.
export function servedAndLaunched() {
  const held = { site: null, browser: null };
  before(async () => {
    held.site = await serve();
    held.browser = await launch();
  });
  after(async () => {
    await held.browser?.close();
    held.site?.server.close();
  });
  return held;
}

// The page with these command-line words and files put in its file system
// before the game starts. The checks read the game's first language, so the
// words start with --lang ja, whatever the browser's is, unless the language
// is null: then the page chooses from the browser's.
export async function openGame(context, base, args, files = {}, language = "ja") {
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error("page error:", error.message));
  page.on("console", (message) => {
    if (message.type() === "error") {
      console.error("page console:", message.text());
    }
  });
  await page.addInitScript((given) => {
    window.milfosFiles = given;
  }, files);
  const words = language ? ["--lang", language, ...args] : args;
  const query = words.map((word) => "arg=" + encodeURIComponent(word)).join("&");
  await page.goto(base + "index.html" + (query ? "?" + query : ""));
  return page;
}

export function waitForStart(page) {
  return page.waitForFunction(() => window.Module?.calledRun === true || window.Module?.stopped,
    null, { timeout: 120000 });
}

export function waitForEnd(page) {
  return page.waitForFunction(() => window.Module?.stopped, null, { timeout: 300000 });
}

// The save as --export-save writes it, from inside the page.
export function exportedSave(page) {
  return page.evaluate(() => {
    const path = "/tmp/exported.json";
    if (!Module.ccall("milfos_export_save", "boolean", ["string"], [path])) {
      return null;
    }
    return JSON.parse(new TextDecoder().decode(FS.readFile(path)));
  });
}

export function readPageFile(page, path) {
  return page.evaluate((p) => Array.from(FS.readFile(p)), path).then((bytes) => Buffer.from(bytes));
}

// The desktop's headless run of the same command line: its exported save
// and the folder it ran in.
export function desktopRun(args, script) {
  const dir = mkdtempSync(join(tmpdir(), "milfos-desktop-"));
  const scriptFile = join(dir, "play.txt");
  writeFileSync(scriptFile, script.replaceAll("@DIR@", dir));
  const save = join(dir, "save");
  const env = {
    ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy",
    LC_ALL: "", LC_MESSAGES: "", LANG: "ja_JP.UTF-8",
  };
  execFileSync(desktopMilfos, [...args, "--script", scriptFile, "--save-dir", save],
    { env, stdio: ["ignore", "ignore", "inherit"] });
  const exported = join(dir, "save.json");
  execFileSync(desktopMilfos, ["--save-dir", save, "--export-save", exported],
    { env, stdio: ["ignore", "ignore", "inherit"] });
  return { dir, save: JSON.parse(readFileSync(exported, "utf8")) };
}

export function entries(save) {
  return Object.fromEntries(save.entries.map((e) => [e.key, { type: e.type, value: e.value }]));
}

// How many pixels of two PNGs differ by more than a few steps in any
// channel, as a fraction, decoded by the browser itself.
export function pictureDifference(page, first, second) {
  return page.evaluate(async ([a, b]) => {
    const load = async (base64) => {
      const image = new Image();
      image.src = "data:image/png;base64," + base64;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) {
      return 1;
    }
    let differing = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        if (Math.abs(x.data[i + c] - y.data[i + c]) > 24) {
          ++differing;
          break;
        }
      }
    }
    return differing / (x.width * x.height);
  }, [first.toString("base64"), second.toString("base64")]);
}

// The tests that play by hand show the page at half the design size; a
// design point (y up, as the game and the README's table of buttons give it)
// is then this point of the page.
export const halfSize = { width: 360, height: 640 };
export function pagePoint(x, y) {
  return [x / 2, (1280 - y) / 2];
}

// A context at half size in which any address off the test's server gets a
// stand-in page, so that a link the game opens goes nowhere off this machine.
export async function contextOffTheNetwork(browser, base, options = {}) {
  const context = await browser.newContext({ viewport: halfSize, ...options });
  await context.route((url) => !url.href.startsWith(base), (route) =>
    route.fulfill({ status: 200, contentType: "text/html", body: "<p>elsewhere</p>" }));
  return context;
}

// A save past the opening and the tutorial, producing nothing, with this
// stock and any further entries.
export function pastTheTutorial(stock = 1000, more = []) {
  return JSON.stringify({
    format: "milfos-save",
    entries: [
      { key: "openningDoneFlg", type: "int", value: 1 },
      { key: "tutorialConditions", type: "int", value: 6 },
      { key: "_productRate", type: "float", value: 0 },
      { key: "_chinsuko", type: "double", value: stock },
      ...more,
    ],
  });
}

// From the start of a page at half size, past the title's splash with a
// tap, to the factory floor faded in.
export async function toTheFloor(page, tap = (x, y) => page.mouse.click(x, y)) {
  await waitForStart(page);
  await page.waitForTimeout(3500);
  await tap(...pagePoint(360, 640));
  await page.waitForTimeout(2500);
}

export function stock(save) {
  return entries(save)._chinsuko?.value;
}

// What three taps on the submarine's place made (nothing when something
// lies over it or the floor has moved away).
export async function madeByTaps(page, tap = (x, y) => page.mouse.click(x, y)) {
  const before = stock(await exportedSave(page));
  for (let i = 0; i < 3; ++i) {
    await tap(...pagePoint(600, 820));
    await page.waitForTimeout(100);
  }
  await page.waitForTimeout(300);
  return stock(await exportedSave(page)) - before;
}

// Puts page-side helpers in window.milfosTest: hide() and show() the tab as
// the browser does (its visibility, and no animation frames while hidden:
// the game's loop waits), and moveClocks(seconds), which moves the page's
// clocks, the wall's and the steady one, on.
export function fakeTabLife(page) {
  return page.evaluate(() => {
    const realNow = Date.now;
    const realPerformanceNow = performance.now.bind(performance);
    let offset = 0;
    const visibility = (hidden) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
      Object.defineProperty(document, "visibilityState",
        { configurable: true, get: () => (hidden ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    };
    window.milfosTest = {
      hide() {
        Module.pauseMainLoop();
        visibility(true);
      },
      show() {
        visibility(false);
        Module.resumeMainLoop();
      },
      moveClocks(seconds) {
        offset += seconds * 1000;
        Date.now = () => realNow() + offset;
        performance.now = () => realPerformanceNow() + offset;
      },
    };
  });
}
