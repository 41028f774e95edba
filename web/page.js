// The page around the game: turns page parameters into the game's options,
// keeps the player's store in the browser's IndexedDB (IDBFS), makes the
// browser's back button the game's back, and registers the service worker
// that lets the game start offline.
"use strict";

(function () {
  const DATA_DIR = "/data";
  const SCRIPT_FILE = "/tmp/page-script.jsonl";
  const params = new URLSearchParams(location.search);
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  let syncing = false;
  let syncAgain = false;

  // Page parameter -> option of the game's command line.
  const VALUE_OPTIONS = {
    "seed": "--seed",
    "fixed-dt": "--fixed-dt",
    "lang": "--lang",
    "services": "--services",
    "promo-url": "--promo-url",
    "frames": "--frames",
  };
  const FLAG_OPTIONS = { "fps": "--fps", "autoplay": "--autoplay" };

  function gameArguments() {
    const args = ["--data-dir", DATA_DIR, "--assets", "/assets",
                  "--font", "/fonts/NotoSansCJKsc-Subset.otf"];
    for (const [name, option] of Object.entries(VALUE_OPTIONS))
      if (params.has(name)) args.push(option, params.get(name));
    for (const [name, option] of Object.entries(FLAG_OPTIONS))
      if (params.has(name) && params.get(name) !== "0") args.push(option);
    if (params.has("script")) args.push("--script", SCRIPT_FILE);
    return args;
  }

  function show(text) {
    status.textContent = text;
    status.style.display = text ? "block" : "none";
  }

  // Writes the store to IndexedDB; a call during a write runs once it ends.
  function syncStore() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn("cannot save the player's store:", error);
      window.bvStoreSyncs = (window.bvStoreSyncs || 0) + 1;
      if (syncAgain) { syncAgain = false; syncStore(); }
    });
  }

  function mountStore() {
    FS.mkdirTree(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    Module.addRunDependency("player-store");
    FS.syncfs(true, (error) => {
      if (error) console.warn("cannot read the player's store:", error);
      Module.removeRunDependency("player-store");
    });
  }

  // Only a script of this site: a link must not feed the game someone else's input.
  function fetchScript() {
    if (!params.has("script")) return;
    const url = new URL(params.get("script"), location.href);
    if (url.origin !== location.origin) {
      show("The script must come from this site: " + url);
      throw new Error("script from another site refused: " + url);
    }
    Module.addRunDependency("script");
    fetch(url).then((r) => {
      if (!r.ok) throw new Error("HTTP " + r.status + " for " + url);
      return r.text();
    }).then((text) => {
      FS.mkdirTree("/tmp");
      FS.writeFile(SCRIPT_FILE, text);
      Module.removeRunDependency("script");
    }).catch((error) => show("Cannot load the script: " + error.message));
  }

  // Back leaves nothing: it goes to the game, which closes what is open.
  function catchBackButton() {
    history.pushState({ brickvolley: true }, "");
    window.addEventListener("popstate", () => {
      if (window.bvState !== "running") return;
      history.pushState({ brickvolley: true }, "");
      Module._bv_web_back();
    });
  }

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && window.bvState === "running") syncStore();
  });
  window.addEventListener("pagehide", () => { if (window.bvState === "running") syncStore(); });
  // A drag on the page must never scroll, zoom or bounce it.
  for (const type of ["touchmove", "gesturestart", "dblclick"])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  window.bvState = "loading";
  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    preRun: [mountStore, fetchScript],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => show(text ? "Loading…" : ""),
    bvSyncStore: syncStore,
    bvStarted: () => {
      window.bvState = "running";
      show("");
      catchBackButton();
      canvas.focus();
    },
    bvExited: (code) => {
      window.bvState = "exited";
      window.bvExitCode = code;
      show(code === 0 ? "Brick Volley has closed. Reload the page to play again."
                      : "Brick Volley stopped (status " + code + ").");
    },
    bvOpenLink: (url) => {
      // With noopener the browser hands back no window, so there is nothing to check.
      window.open(url, "_blank", "noopener,noreferrer");
      return true;
    },
    onAbort: (what) => { window.bvState = "failed"; show("Brick Volley failed: " + what); },
  };

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch((error) =>
      console.warn("no offline copy:", error));
  }
})();
