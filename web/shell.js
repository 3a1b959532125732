// The page around the game: it takes the save's lock (one tab at a time),
// mounts the save folder on the browser's storage, hands the game its
// command line (the address's arg= parameters) and offers the save as a
// download and an upload, and the share's capture as a download.
"use strict";

const statusLine = document.getElementById("status");
const canvas = document.getElementById("canvas");
const saveDir = "/save";
const pendingImport = saveDir + "/.import.json";

function say(text) {
  statusLine.textContent = text;
}

// Each arg= parameter is one word of the command line, in order.
function commandLine() {
  return new URLSearchParams(location.search).getAll("arg");
}

var Module = {
  canvas,
  arguments: commandLine(),
  // The game plays in Japanese for a Japanese browser (ja, ja-JP), else in
  // English, as for the desktop's locale: a language such as jam is not ja.
  language: (navigator.language ?? "").toLowerCase().split("-")[0] === "ja" ? "ja" : "en",
  noticeIcon: "icon-192.png",
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  preRun: [
    () => {
      FS.mkdir(saveDir);
      FS.mount(IDBFS, {}, saveDir);
      Module.addRunDependency("save");
      FS.syncfs(true, (error) => {
        if (error) {
          console.error("milfos: the save could not be read from the browser's storage: " + error);
        }
        // Files for the command line, from a page that embeds the game or a test.
        for (const [path, text] of Object.entries(window.milfosFiles ?? {})) {
          FS.writeFile(path, text);
        }
        Module.removeRunDependency("save");
      });
    },
  ],
  onRuntimeInitialized: () => {
    say("");
    document.getElementById("save-menu").hidden = false;
  },
  onStop: (reason) => {
    Module.stopped = reason;
    if (reason !== "over") {
      say("ミルフォスを始められません / Milfos cannot start: " + reason);
    }
  },
  setStatus: (text) => {
    if (text) {
      say(text);
    }
  },
};

// Offers the bytes as a file for the browser to save (the game's share
// capture comes this way too); the name's extension tells its kind.
function offerDownload(name, bytes, type = "application/octet-stream") {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
Module.offerDownload = offerDownload;

// The save as the same JSON the desktop's --export-save writes.
function exportSave() {
  const path = "/tmp/milfos-save.json";
  if (!Module.ccall("milfos_export_save", "boolean", ["string"], [path])) {
    say("The save could not be exported; the console says why.");
    setTimeout(() => say(""), 4000);
    return;
  }
  offerDownload("milfos-save.json", FS.readFile(path), "application/json");
}

// An uploaded save replaces this one at the next start, as the desktop's
// --import-save does with the game closed: the page starts again for it.
function importSave(file) {
  file.arrayBuffer().then((data) => {
    FS.writeFile(pendingImport, new Uint8Array(data));
    Module.ccall("milfos_leave", null, [], []);
    afterWriteBack(() => FS.syncfs(false, () => location.reload()));
  });
}

// The game's own write-back first: two at once may trip over each other.
function afterWriteBack(then) {
  if (Module.milfosSyncing) {
    setTimeout(() => afterWriteBack(then), 50);
  } else {
    then();
  }
}

document.getElementById("export-save").addEventListener("click", exportSave);
document.getElementById("import-save").addEventListener("click", () =>
  document.getElementById("import-file").click());
document.getElementById("import-file").addEventListener("change", (event) => {
  if (event.target.files.length > 0) {
    importSave(event.target.files[0]);
  }
});

// Notifications are asked for on a tap, the only time browsers ask.
function askForNotifications() {
  if (typeof Notification !== "undefined" && Notification.permission === "default") {
    Notification.requestPermission();
  }
}
canvas.addEventListener("pointerup", askForNotifications, { once: true });
canvas.focus();

function start() {
  const script = document.createElement("script");
  script.src = "milfos.js";
  script.async = true;
  script.onerror = () => say("ミルフォスを読み込めません / Milfos could not be loaded.");
  document.body.appendChild(script);
}

// One tab plays the save; another says so instead of racing it. The lock is
// held until the tab closes.
if (navigator.locks) {
  navigator.locks.request("milfos-save", { ifAvailable: true }, (lock) => {
    if (!lock) {
      Module.refused = true;
      say("ミルフォスは別のタブで開いています。 / Milfos is already open in another tab.");
      return undefined;
    }
    start();
    return new Promise(() => {});
  });
} else {
  start();
}

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("sw.js").catch((error) =>
    console.error("milfos: no offline copy: " + error));
}
