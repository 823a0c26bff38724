// Browser figures for scripts/bench, printed as one JSON object:
//   first_frame_ms, bare_first_frame_ms: navigation start to the end of the first animation
//     frame that draws, for the game's page and a bare raylib page, runs alternating, both
//     served compressed (their .br copies) on loopback;
//   slow_first_frame_ms, bare_slow_first_frame_ms: the same over a slow link (SLOW_LINK);
//   game_ready_ms, slow_game_ready_ms: for the game's page, navigation start to the game's
//     own first frame, after it took over from the start screen;
//   level2_frame_ms: time in each animation frame's callback while level 2 plays, and
//   level2_interval_ms: time between the frames;
//   phases, bare_phases: where the time to the first frame goes (medians, ms from
//     navigation start): the loader script fetched, the module's compilation started,
//     the module fetched, compiled (and instantiated, where the loader does both at
//     once), main entered; for the game's page all of these are the start screen's (the
//     page's first module), and game_ready the game's first frame.
//   level_select_frame_ms and editor_1000: the level select's frames, and the editor's on a
//     1000 x 1000 grid at every zoom from 1/32 to 8, RUNS repetitions of 60 frames each:
//     the median of the repetitions' medians and the worst repetition's median;
//   editor_1000_linting: the same on a 1000 x 1000 grid of air with the author's view on
//     while lint, started over by an edit every 12 frames, is always under way.
//   node bench.js GAME_DIR BARE_DIR RUNS
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { startServer } = require("./static_server");
const { launchChromium, animationFrames } = require("./browser");

const [gameDir, bareDir, runsText] = process.argv.slice(2);
const RUNS = Number(runsText) || 5;
const SLOW_RUNS = Math.min(RUNS, 5);  // each run waits seconds for the link

// Installed before the page's own scripts: notes the end of the first animation frame in
// which the page clears or draws with WebGL, and times the callbacks that draw.
function instrument() {
  window.__firstFrameMs = null;
  window.__phases = {};
  window.__frameMs = [];
  window.__frameStarts = [];
  let drewThisFrame = false;
  const proto = WebGLRenderingContext.prototype;
  for (const name of ["clear", "drawArrays", "drawElements"]) {
    const original = proto[name];
    proto[name] = function (...args) {
      drewThisFrame = true;
      return original.apply(this, args);
    };
  }
  // The module's compilation, however the page's loader asks for it.
  const phases = window.__phases;
  for (const name of ["instantiate", "instantiateStreaming", "compile", "compileStreaming"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      phases.compile_start ??= performance.now();
      return original.apply(this, args).then((result) => {
        phases.compiled ??= performance.now();
        return result;
      });
    };
  }
  // The loader calls onRuntimeInitialized right before main: the start screen's, whose
  // factory the page calls with its options, and the bare page's.
  Object.defineProperty(window, "TovekinStart", {
    configurable: true,
    get() { return this.__startFactory; },
    set(factory) {
      this.__startFactory = (options) => {
        const initialized = options.onRuntimeInitialized;
        options.onRuntimeInitialized = function () {
          phases.main ??= performance.now();
          if (initialized) initialized.apply(this, arguments);
        };
        return factory(options);
      };
    },
  });
  Object.defineProperty(window, "Module", {
    configurable: true,
    get() { return this.__module; },
    set(module) {
      const initialized = module.onRuntimeInitialized;
      module.onRuntimeInitialized = function () {
        if (!window.__startFactory) phases.main ??= performance.now();
        if (initialized) initialized.apply(this, arguments);
      };
      this.__module = module;
    },
  });
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    requestFrame((time) => {
      const start = performance.now();
      drewThisFrame = false;
      try {
        callback(time);
      } finally {
        const end = performance.now();
        // Only the frames that draw: the page's other callbacks are not the game's.
        if (drewThisFrame) {
          if (window.__firstFrameMs === null) window.__firstFrameMs = end;
          window.__frameMs.push(end - start);
          window.__frameStarts.push(start);
        }
      }
    });
}

// A slow mobile link, as the browser's network emulation gives it: 1.6 Mbit/s down,
// 750 kbit/s up, 150 ms of latency.
const SLOW_LINK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                    uploadThroughput: 750e3 / 8 };

async function firstFrame(browser, url, link = null) {
  const page = await browser.newPage();
  try {
    await page.setCacheEnabled(false);
    await page.setBypassServiceWorker(true);  // a fresh visit, whatever an earlier run kept
    if (link) await (await page.createCDPSession()).send("Network.emulateNetworkConditions", link);
    await page.setViewport({ width: 864, height: 864 });
    await page.evaluateOnNewDocument(instrument);
    await page.goto(url);
    await page.waitForFunction(() => window.__firstFrameMs !== null, { timeout: 60000 });
    // The game's page goes on to the game itself, which marks its first frame.
    const gameReady = () => performance.getEntriesByName("tovekin: game ready")[0]?.startTime;
    if (await page.evaluate(() => !!window.__startFactory)) {
      await page.waitForFunction(gameReady, { timeout: 120000 });
    }
    return await page.evaluate(() => {
      const fetched = (ending) => {
        const entry = performance.getEntriesByType("resource").find((e) => e.name.endsWith(ending));
        return entry ? entry.responseEnd : null;
      };
      return { ...window.__phases,
               script_fetched: fetched("tovekin_start.js") ?? fetched("bare_page.js"),
               fetched: fetched("tovekin_start.wasm") ?? fetched("bare_page.wasm"),
               first_frame: window.__firstFrameMs,
               game_ready: performance.getEntriesByName("tovekin: game ready")[0]?.startTime ?? null };
    });
  } finally {
    await page.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function hold(page, key, frames) {
  await page.keyboard.down(key);
  await animationFrames(page, frames);
  await page.keyboard.up(key);
}

// Level 2 from the level select (Right, Enter), its dialogue passed with Enter, then 300
// frames of walking right and jumping.
async function level2Frames(browser, url) {
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 864, height: 864 });
    await page.evaluateOnNewDocument(instrument);
    await page.goto(url);
    // The game itself, not the start screen before it.
    await page.waitForFunction(() => window.Module && Module.ready, { timeout: 60000 });
    await animationFrames(page, 10);
    await hold(page, "ArrowRight", 2);
    await hold(page, "Enter", 2);
    for (let i = 0; i < 30; i++) await hold(page, "Enter", 3);
    await page.evaluate(() => {
      window.__frameMs = [];
      window.__frameStarts = [];
    });
    await page.keyboard.down("ArrowRight");
    for (let i = 0; i < 10; i++) await hold(page, "Space", 30);
    await page.keyboard.up("ArrowRight");
    const [frameMs, starts] = await page.evaluate(() => [window.__frameMs, window.__frameStarts]);
    const intervals = starts.slice(1).map((t, i) => t - starts[i]);
    return { frameMs, intervals };
  } finally {
    await page.close();
  }
}

// A key pressed `times` times, from within the page: down in one animation frame, up in the
// next, as fast as the game can see presses (it samples the keys once a frame).
function pressInFrames(page, code, times, shift = false) {
  return page.evaluate((keyCode, count, withShift) => new Promise((resolve) => {
    const send = (type, c) => window.dispatchEvent(new KeyboardEvent(type, {
      code: c, key: c, shiftKey: withShift, bubbles: true, cancelable: true }));
    if (withShift) send("keydown", "ShiftLeft");
    let frame = 0;
    const step = () => {
      if (frame === 2 * count) {
        if (withShift) send("keyup", "ShiftLeft");
        requestAnimationFrame(() => requestAnimationFrame(resolve));
        return;
      }
      send(frame % 2 === 0 ? "keydown" : "keyup", keyCode);
      frame++;
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }), code, times, shift);
}

// The callback times of the next `n` frames that draw.
async function frameTimes(page, n) {
  await page.evaluate(() => { window.__frameMs = []; });
  await page.waitForFunction((count) => window.__frameMs.length >= count, { timeout: 60000 }, n);
  return page.evaluate((count) => window.__frameMs.slice(0, count), n);
}

// Median of the repetitions' medians, and the worst repetition's median.
async function repetitions(page, runs) {
  const medians = [];
  for (let i = 0; i < runs; i++) medians.push(median(await frameTimes(page, 60)));
  return { median_ms: median(medians), worst_ms: Math.max(...medians) };
}

// A level of 500 rows by 1000 columns, every tile kind by its one-digit ordinal (the file
// would pass the reader's size limit with 1000 rows), for the editor to double in height.
function halfOfTheLargeGrid() {
  const row = Array.from({ length: 1000 }, (_, col) => String((col * 7) % 10)).join(",");
  const rows = Array.from({ length: 500 }, () => `[${row}]`).join(",");
  return `{"tiles":[${rows}],"start":{"row":0,"col":0},"start_facing":"right","finish":[],` +
         `"carrots":[],"enemies":[],"start_dialogue":[],"finish_dialogue":[],` +
         `"is_final_level":false,"player_type":"nibly","timed_spawns":[],"timer":null}`;
}

// The level select's frames, then the editor opened on the 500 x 1000 grid, made
// 1000 x 1000 with Shift+Down, zoomed out to 1/32 and dragged with the middle button so that
// the grid's middle is at the window's centre, then timed at each zoom up to 8.
async function editorFrames(browser, url, runs) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tovekin-bench-"));
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 864, height: 864 });
    await page.evaluateOnNewDocument(instrument);
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.ready, { timeout: 60000 });
    await animationFrames(page, 60);
    const levelSelect = await repetitions(page, runs);

    const file = path.join(scratch, "large.json");
    fs.writeFileSync(file, halfOfTheLargeGrid());
    await (await page.$("#edit-file")).uploadFile(file);
    await page.waitForFunction(() => Module.editing, { timeout: 60000 });
    await page.mouse.move(432, 432);
    await pressInFrames(page, "ArrowDown", 500, true);
    await pressInFrames(page, "Minus", 5);
    // The grid's middle, 18000 world pixels from its corner, is 562.5 window pixels away at
    // 1/32: the view dragged by that much.
    await page.mouse.move(800, 800);
    await page.mouse.down({ button: "middle" });
    for (let i = 1; i <= 10; i++) {
      await page.mouse.move(800 - 56.25 * i, 800 - 56.25 * i);
      await animationFrames(page, 2);
    }
    await page.mouse.up({ button: "middle" });
    await page.mouse.move(0, 0);
    const zooms = {};
    for (let eighths = 0.25; eighths <= 64; eighths *= 2) {
      await animationFrames(page, 10);
      zooms[`zoom_${eighths / 8}`] = await repetitions(page, runs);
      if (eighths < 64) await pressInFrames(page, "Equal", 1);
    }
    return { levelSelect, zooms };
  } finally {
    await page.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

// 500 rows by 1000 columns of air, for the editor to double in height: a grid lint's search
// has to cross whole.
function halfAGridOfAir() {
  const row = Array(1000).fill("0").join(",");
  const rows = Array.from({ length: 500 }, () => `[${row}]`).join(",");
  return `{"tiles":[${rows}],"start":{"row":0,"col":0},"start_facing":"right","finish":[],` +
         `"carrots":[],"enemies":[],"start_dialogue":[],"finish_dialogue":[],` +
         `"is_final_level":false,"player_type":"nibly","timed_spawns":[],"timer":null}`;
}

// From within the page, until stopped: every `period` animation frames an edit, a carrot
// put under the mouse (Shift+C) and then taken back (Ctrl+Z) in turn, so that lint always
// starts over on a new version before it can end.
function startEditing(page, period) {
  return page.evaluate((every) => {
    const send = (type, code, mods) => window.dispatchEvent(new KeyboardEvent(type, {
      code, key: code, ...mods, bubbles: true, cancelable: true }));
    let frame = 0, carrot = true;
    window.__editing = true;
    const step = () => {
      if (!window.__editing) return;
      const at = frame++ % every;
      const [modifier, code, mods] = carrot ? ["ShiftLeft", "KeyC", { shiftKey: true }]
                                            : ["ControlLeft", "KeyZ", { ctrlKey: true }];
      if (at === 0) {
        send("keydown", modifier, mods);
        send("keydown", code, mods);
      } else if (at === 1) {
        send("keyup", code, mods);
        send("keyup", modifier, {});
        carrot = !carrot;
      }
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }, period);
}

// The editor's frames with the author's view on while lint works through a 1000 x 1000 grid
// of air: opened as 500 x 1000 and made 1000 x 1000 with Shift+Down, the view zoomed out to
// 1/32 with the mouse over the grid, then timed at each zoom up to 8 while an edit every 12
// frames starts lint over (a whole lint of that grid takes about 20 frames' slices).
async function editorLintFrames(browser, url, runs) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tovekin-bench-"));
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 864, height: 864 });
    await page.evaluateOnNewDocument(instrument);
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.ready, { timeout: 60000 });
    const file = path.join(scratch, "air.json");
    fs.writeFileSync(file, halfAGridOfAir());
    await (await page.$("#edit-file")).uploadFile(file);
    await page.waitForFunction(() => Module.editing, { timeout: 60000 });
    await page.mouse.move(500, 500);  // right of and below the grid's corner at every zoom
    await pressInFrames(page, "ArrowDown", 500, true);
    await pressInFrames(page, "Minus", 5);
    await pressInFrames(page, "F1", 1);
    await startEditing(page, 12);
    const zooms = {};
    for (let eighths = 0.25; eighths <= 64; eighths *= 2) {
      await animationFrames(page, 10);
      zooms[`zoom_${eighths / 8}`] = await repetitions(page, runs);
      if (eighths < 64) await pressInFrames(page, "Equal", 1);
    }
    await page.evaluate(() => { window.__editing = false; });
    return zooms;
  } finally {
    await page.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

async function main() {
  const game = await startServer(gameDir, { compressed: true });
  const bare = await startServer(bareDir, { compressed: true, policy: false });
  const browser = await launchChromium();
  try {
    const ours = [], peer = [];
    for (let i = 0; i < RUNS; i++) {
      peer.push(await firstFrame(browser, bare.url));
      ours.push(await firstFrame(browser, game.url));
    }
    const slowOurs = [], slowPeer = [];
    for (let i = 0; i < SLOW_RUNS; i++) {
      slowPeer.push(await firstFrame(browser, bare.url, SLOW_LINK));
      slowOurs.push(await firstFrame(browser, game.url, SLOW_LINK));
    }
    const phases = (runs) => Object.fromEntries(Object.keys(runs[0]).map(
        (key) => [key, median(runs.map((run) => run[key]).filter((v) => v != null))]));
    const level2 = await level2Frames(browser, game.url);
    const editor = await editorFrames(browser, game.url, RUNS);
    const linting = await editorLintFrames(browser, game.url, RUNS);
    console.log(JSON.stringify({
      runs: RUNS,
      first_frame_ms: median(ours.map((run) => run.first_frame)),
      bare_first_frame_ms: median(peer.map((run) => run.first_frame)),
      slow_runs: SLOW_RUNS,
      slow_first_frame_ms: median(slowOurs.map((run) => run.first_frame)),
      game_ready_ms: median(ours.map((run) => run.game_ready)),
      slow_game_ready_ms: median(slowOurs.map((run) => run.game_ready)),
      bare_slow_first_frame_ms: median(slowPeer.map((run) => run.first_frame)),
      phases: phases(ours),
      bare_phases: phases(peer),
      level2_frames: level2.frameMs.length,
      level2_frame_ms: median(level2.frameMs),
      level2_frame_ms_p95: [...level2.frameMs].sort((a, b) => a - b)[Math.floor(level2.frameMs.length * 0.95)],
      level2_interval_ms: median(level2.intervals),
      level_select_frame_ms: editor.levelSelect,
      editor_1000: editor.zooms,
      editor_1000_linting: linting,
    }));
  } finally {
    await browser.close();
    await game.close();
    await bare.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
