// The page around the game: checks what the browser must offer, takes the data folder's
// lock, loads the data folder from IndexedDB, turns page parameters into the game's
// options, shows a loading bar, and hands the canvas to the program (blobfall.js).
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const message = document.getElementById("message");

  function say(text) {
    loading.hidden = true;
    canvas.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    say("Blobfall needs WebAssembly, which this browser does not offer.");
    return;
  }
  let idb = null;
  try {
    idb = window.indexedDB;
  } catch (error) {
    idb = null;
  }
  if (!idb) {
    say("Blobfall keeps its progress in the browser's storage (IndexedDB), which is turned off here.");
    return;
  }

  // Page parameters as the game's options, for links to a level and for seeded test runs.
  const params = new URLSearchParams(window.location.search);
  const args = ["--data-dir", "/data"];
  const options = [
    ["seed", "--seed"], ["level", "--level"], ["scene", "--scene"], ["ads", "--ads"],
    ["fixeddt", "--fixed-dt"], ["frames", "--frames"], ["levels", "--play-levels"],
    ["dateservice", "--date-service"], ["renderer", "--renderer"],
  ];
  for (const [name, option] of options) {
    const value = params.get(name);
    if (value !== null) args.push(option, value);
  }
  if (params.get("autoplay") === "1") args.push("--autoplay");
  // The desktop's rule for "auto": a GPU that is a software rasteriser draws slower than SDL's
  // own software renderer, which redraws only what changed. In a browser that is WebGL on
  // SwiftShader (or on Mesa's llvmpipe), or no WebGL at all.
  if (params.get("renderer") === null && drawsWebGlInSoftware()) args.push("--renderer", "software");
  if (params.get("verbose") === "1") args.push("--verbose");

  // The game's summary of a run with a frame budget or levels to play, once it has ended.
  window.blobfallSummary = () => (Module.blobfallSummaryText ? JSON.parse(Module.blobfallSummaryText) : null);
  // Frames the game has run.
  window.blobfallFrames = () => (Module._blobfall_frames ? Module._blobfall_frames() : 0);
  // Frames drawn and presented: a still screen draws none.
  window.blobfallDrawn = () => (Module._blobfall_drawn ? Module._blobfall_drawn() : 0);
  // Blobs and goals where the page shows them, their types, and the score.
  window.blobfallProbe = () => (Module._blobfall_probe ? JSON.parse(Module.UTF8ToString(Module._blobfall_probe())) : null);
  // Resolves once every write so far is in IndexedDB.
  window.blobfallSaved = () => {
    const saving = Module.blobfallSaving;
    if (!saving || (!saving.dirty && !saving.running)) return Promise.resolve(true);
    return new Promise((resolve) => saving.waiters.push(resolve));
  };

  function drawsWebGlInSoftware() {
    const gl = document.createElement("canvas").getContext("webgl");
    if (!gl) return true;
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    const lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return /swiftshader|llvmpipe|softpipe|software/i.test(name);
  }

  function showProgress(text) {
    const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (parts) fill.style.width = (100 * Number(parts[1]) / Math.max(1, Number(parts[2]))) + "%";
  }

  // Browsers start sound only after a touch, a click or a key; a page that stays muted
  // never holds the game up. SDL hands its audio context over when it opens the output.
  const contexts = [];
  function resumeSound() {
    for (const context of contexts)
      if (context.state === "suspended") context.resume().catch(() => {});
  }
  window.autoResumeAudioContext = (context) => {
    contexts.push(context);
    resumeSound();
  };
  for (const kind of ["touchstart", "touchend", "mousedown", "keydown"])
    window.addEventListener(kind, resumeSound, { capture: true, passive: true });

  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  // The browser's back key opens the pause menu instead of leaving the page.
  history.pushState({ blobfall: true }, "");
  window.addEventListener("popstate", () => {
    history.pushState({ blobfall: true }, "");
    if (Module._blobfall_back) Module._blobfall_back();
  });

  window.Module = {
    canvas: canvas,
    arguments: args,
    blobfallLock: "held",
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: showProgress,
    blobfallFirstFrame: () => {
      loading.hidden = true;
      window.blobfallFirstFrameAt = performance.now();
    },
    preRun: [() => {
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      Module.addRunDependency("data folder");
      FS.syncfs(true, (error) => {
        if (error) console.warn("Blobfall: the saved progress could not be read: " + error);
        if (params.get("dateservice") === null && !namesDateService()) args.push("--date-service", besidePage);
        Module.removeRunDependency("data folder");
      });
    }],
    onAbort: (what) => say("Blobfall stopped: " + what),
  };

  // The date service beside the page (scripts/web serves it), unless a parameter or
  // "DateServiceUrl" in the data folder's settings.json names one.
  const besidePage = window.location.origin + "/wp-content/uploads/2017/quillmoss/getdate.php";
  function namesDateService() {
    try {
      return typeof JSON.parse(FS.readFile("/data/settings.json", { encoding: "utf8" })).DateServiceUrl === "string";
    } catch (error) {
      return false;
    }
  }

  function start() {
    const script = document.createElement("script");
    script.src = "blobfall.js";
    script.onerror = () => say("Blobfall could not be loaded.");
    document.body.appendChild(script);
  }

  // One game per data folder: a second tab finds the lock taken and says so instead of
  // writing over the first one's progress. The lock is held while this page lives.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("blobfall-data", { ifAvailable: true }, (lock) => {
      if (!lock) {
        say("Blobfall is already open in another tab or window of this browser.");
        return undefined;
      }
      start();
      return new Promise(() => {});
    });
  } else {
    window.Module.blobfallLock = "unavailable";
    start();
  }
})();
