// Browser figures for scripts/bench, printed as one JSON object:
//   first_frame_ms, bare_first_frame_ms: navigation start to the end of the first animation
//     frame that draws, for the game's page and a bare raylib page, runs alternating;
//   level2_frame_ms: time in each animation frame's callback while level 2 plays, and
//   level2_interval_ms: time between the frames;
//   phases, bare_phases: where the time to the first frame goes (medians, ms from
//     navigation start): the loader script fetched, the module's compilation started,
//     the module fetched, compiled (and instantiated, where the loader does both at
//     once), main entered.
//   node bench.js GAME_DIR BARE_DIR RUNS
"use strict";
const { startServer } = require("./static_server");
const { launchChromium, animationFrames } = require("./browser");

const [gameDir, bareDir, runsText] = process.argv.slice(2);
const RUNS = Number(runsText) || 5;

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
  // The loader calls onRuntimeInitialized right before main.
  Object.defineProperty(window, "Module", {
    configurable: true,
    get() { return this.__module; },
    set(module) {
      const initialized = module.onRuntimeInitialized;
      module.onRuntimeInitialized = function () {
        phases.main ??= performance.now();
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

async function firstFrame(browser, url) {
  const page = await browser.newPage();
  try {
    await page.setCacheEnabled(false);
    await page.setViewport({ width: 864, height: 864 });
    await page.evaluateOnNewDocument(instrument);
    await page.goto(url);
    await page.waitForFunction(() => window.__firstFrameMs !== null, { timeout: 60000 });
    return await page.evaluate(() => {
      const fetched = (ending) => {
        const entry = performance.getEntriesByType("resource").find((e) => e.name.endsWith(ending));
        return entry ? entry.responseEnd : null;
      };
      return { ...window.__phases, script_fetched: fetched(".js"), fetched: fetched(".wasm"),
               first_frame: window.__firstFrameMs };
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
    await page.waitForFunction(() => window.__firstFrameMs !== null, { timeout: 60000 });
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

async function main() {
  const game = await startServer(gameDir);
  const bare = await startServer(bareDir);
  const browser = await launchChromium();
  try {
    const ours = [], peer = [];
    for (let i = 0; i < RUNS; i++) {
      peer.push(await firstFrame(browser, bare.url));
      ours.push(await firstFrame(browser, game.url));
    }
    const phases = (runs) => Object.fromEntries(Object.keys(runs[0]).map(
        (key) => [key, median(runs.map((run) => run[key]).filter((v) => v != null))]));
    const level2 = await level2Frames(browser, game.url);
    console.log(JSON.stringify({
      runs: RUNS,
      first_frame_ms: median(ours.map((run) => run.first_frame)),
      bare_first_frame_ms: median(peer.map((run) => run.first_frame)),
      phases: phases(ours),
      bare_phases: phases(peer),
      level2_frames: level2.frameMs.length,
      level2_frame_ms: median(level2.frameMs),
      level2_frame_ms_p95: [...level2.frameMs].sort((a, b) => a - b)[Math.floor(level2.frameMs.length * 0.95)],
      level2_interval_ms: median(level2.intervals),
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
