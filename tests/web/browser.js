// Debian's chromium, headless, with WebGL drawn by SwiftShader, driven by puppeteer-core;
// and what the tests read back from its screenshots.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");
const { startServer } = require("./static_server");

const CHROMIUM = process.env.TOVEKIN_CHROMIUM || "/usr/bin/chromium";

// A browser with a fresh profile of its own, removed when it closes.
async function launchChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tovekin-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    defaultViewport: null,
    dumpio: !!process.env.TOVEKIN_DUMPIO,
    args: [
      "--no-sandbox",
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      "--no-first-run",
      `--user-data-dir=${profile}`,
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

// Decodes the PNG screenshots chromium makes: 8 bits per channel, RGB or RGBA, not
// interlaced. pixel(x, y) gives [r, g, b].
function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const depth = data[8], colour = data[9], interlace = data[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) {
        throw new Error(`unexpected PNG form: depth ${depth}, colour ${colour}`);
      }
      channels = colour === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up[i];
      const c = i >= channels ? up[i - channels] : 0;
      let predicted;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) >> 1; break;
        case 4: {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: throw new Error(`bad PNG filter ${filter}`);
      }
      out[i] = (line[i] + predicted) & 0xff;
    }
  }
  return {
    width,
    height,
    pixel(x, y) {
      const i = (Math.round(y) * width + Math.round(x)) * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

async function screenshot(page) {
  return decodePng(Buffer.from(await page.screenshot({ type: "png" })));
}

function near(colour, expected, tolerance = 3) {
  return colour.every((c, i) => Math.abs(c - expected[i]) <= tolerance);
}

// Polls screenshots until `test(picture)` holds; the last picture, or an error naming
// `what` after `ms` milliseconds.
async function waitForPicture(page, what, test, ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    const picture = await screenshot(page);
    if (test(picture)) return picture;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Waits for `n` of the page's animation frames (the game runs one frame in each).
function animationFrames(page, n) {
  return page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    n,
  );
}

// Serves `distDir` and starts Chromium for `run(server, browser)`; closes both after it.
async function withServedBrowser(distDir, run) {
  const server = await startServer(distDir);
  const browser = await launchChromium();
  try {
    await run(server, browser);
  } finally {
    await browser.close();
    await server.close();
  }
}

// A new page whose uncaught errors go into `errors`.
async function pageKeepingErrors(browser, errors) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => errors.push(error.message));
  return page;
}

// A test's checks, each printed as it is made.
const failures = [];
function check(what, ok, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok ? "" : ` ${detail}`}`);
  if (!ok) failures.push(what);
}

// Runs a test's main: the process fails when main throws or when a check failed.
async function runChecks(main) {
  try {
    await main();
  } catch (error) {
    console.error(error);
    process.exit(1);
  }
  if (failures.length > 0) {
    console.log(`${failures.length} browser check(s) failed`);
    process.exit(1);
  }
}

module.exports = {
  launchChromium, withServedBrowser, pageKeepingErrors, decodePng, screenshot, near, waitForPicture,
  animationFrames, check, runChecks,
};
