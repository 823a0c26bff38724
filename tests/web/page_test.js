// The game's web page as a player meets it, served compressed under the hosts' content
// security policy: on a desktop window and on a phone upright and sideways, no control of
// the page lies over the game's picture on the level select, in play or in the editor; the
// canvas's pixels follow the device pixel ratio; the dialogue shows whole on a phone held
// sideways; the page's controls keep Space and the arrows while they have the focus; the
// sound switches from the page and from F8 and stays switched for the session; the audio
// device opens at the player's first key, not before; a save in
// the editor says "saved" on the page; a reload with the server gone plays level 1 and
// opens the editor; opened as a file, the page says it must be served.
//   node page_test.js DIST_DIR [SCREENSHOT_DIR]
"use strict";
const path = require("path");
const { startServer } = require("./static_server");
const { launchChromium, decodePng, near, animationFrames, check, runChecks } = require("./browser");
const { SKY, WHITE, press } = require("./game_screen");

const [distDir, screenshotDir] = process.argv.slice(2);

const VIEWS = [
  { name: "desktop 1280 x 800", width: 1280, height: 800, deviceScaleFactor: 1 },
  { name: "phone upright 390 x 844", width: 390, height: 844, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true },
  { name: "phone sideways 844 x 390", width: 844, height: 390, deviceScaleFactor: 2,
    isMobile: true, hasTouch: true },
];

// The page's own report of where things are, in CSS pixels: the game's picture (the
// canvas's square as the game letterboxes it) and every page control on show.
function pageBoxes(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const c = canvas.getBoundingClientRect();
    const side = Math.min(c.width, c.height);
    const picture = { left: c.left + (c.width - side) / 2, top: c.top + (c.height - side) / 2,
                      width: side, height: side };
    const shown = (e) => {
      const r = e.getBoundingClientRect();
      return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== "hidden";
    };
    const controls = Array.from(document.querySelectorAll(
      "#panel, #panel h1, #panel p, #panel button, #panel select, #panel label, #menu-button"))
      .filter(shown)
      .map((e) => {
        const r = e.getBoundingClientRect();
        return { id: e.id || e.tagName, left: r.left, top: r.top, width: r.width, height: r.height };
      });
    return { picture, controls, canvas: { css: [c.width, c.height], pixels: [canvas.width, canvas.height] },
             ratio: window.devicePixelRatio, layout: document.body.dataset.layout };
  });
}

function overlaps(a, b) {
  return a.left < b.left + b.width && b.left < a.left + a.width &&
         a.top < b.top + b.height && b.top < a.top + a.height;
}

// No control's box meets the picture's rectangle, and the canvas has the screen's pixels.
async function checkLayout(page, view, where) {
  const boxes = await pageBoxes(page);
  const over = boxes.controls.filter((box) => overlaps(box, boxes.picture));
  check(`${view.name}, ${where}: no page control over the picture (${boxes.layout})`,
        over.length === 0, JSON.stringify({ picture: boxes.picture, over }));
  const [cssW, cssH] = boxes.canvas.css;
  const [w, h] = boxes.canvas.pixels;
  check(`${view.name}, ${where}: the canvas has ${view.deviceScaleFactor} pixels to a CSS pixel`,
        w === Math.round(cssW * view.deviceScaleFactor) && h === Math.round(cssH * view.deviceScaleFactor),
        JSON.stringify(boxes.canvas));
  return boxes;
}

// A screenshot as pixels, read at CSS pixel positions.
async function cssPicture(page, ratio) {
  const picture = decodePng(Buffer.from(await page.screenshot({ type: "png" })));
  return { at: (x, y) => picture.pixel(x * ratio, y * ratio) };
}
// A point of the game's 864 x 864 canvas, in CSS pixels of the page.
function gamePoint(boxes, cx, cy) {
  const s = boxes.picture.width / 864;
  return [boxes.picture.left + cx * s, boxes.picture.top + cy * s];
}

async function waitFor(page, what, test, ms = 60000) {
  return page.waitForFunction(test, { timeout: ms, polling: 100 }).then(() => true, () => {
    console.log(`(timed out waiting for ${what})`);
    return false;
  });
}

// A control pressed as a player would: on a page folded into its menu, the menu opens first.
async function pressControl(page, selector) {
  const folded = await page.$eval("#menu-button", (b) => !b.hidden);
  if (folded && (await page.$eval("#menu-button", (b) => b.getAttribute("aria-expanded"))) !== "true") {
    await page.click("#menu-button");
  }
  await page.click(selector);
}

// The level select shows, sky around box 1's highlight.
async function levelSelectShown(page, view) {
  const boxes = await pageBoxes(page);
  const picture = await cssPicture(page, view.deviceScaleFactor);
  return near(picture.at(...gamePoint(boxes, 30, 30)), SKY, 4);
}

async function onePage(browser, url, view) {
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (/Content Security Policy|Refused to/.test(message.text())) problems.push(message.text());
  });
  try {
    await page.bringToFront();
    await page.setViewport(view);
    await page.goto(url);
    const ready = await waitFor(page, "the first frame", () => Module.ready);
    check(`${view.name}: the game starts and the loading indicator goes`,
          ready && (await page.$eval("#loading", (e) => e.hidden)));
    await animationFrames(page, 5);
    check(`${view.name}: the level select shows`, await levelSelectShown(page, view));
    const select = await checkLayout(page, view, "on the level select");
    if (select.layout === "menu") {
      // The folded controls from the keyboard: Enter on the menu button opens them with the
      // focus inside, Escape closes them and gives the focus back to the button.
      await page.focus("#menu-button");
      await page.keyboard.press("Enter");
      const opened = await page.evaluate(() => !document.getElementById("panel").hidden &&
                                               document.getElementById("panel").contains(document.activeElement));
      await page.keyboard.press("Escape");
      const closed = await page.evaluate(() => document.getElementById("panel").hidden &&
                                               document.activeElement.id === "menu-button");
      check(`${view.name}: the menu opens and closes from the keyboard`, opened && closed,
            JSON.stringify({ opened, closed }));
    }
    if (screenshotDir && view.width === 1280) {
      await page.screenshot({ path: path.join(screenshotDir, "web-page.png") });
    }

    if (view.hasTouch) {
      // The touch buttons keep a thumb's size in CSS pixels, however many pixels the canvas
      // has to one: after a tap in the bar above or beside the picture, the left button's
      // centre (an edge of 15 % of the shorter side, 40 to 96 CSS pixels, a quarter edge
      // from the corner) shows it.
      const cdp = await page.createCDPSession();
      const point = view.width > view.height ? { x: select.picture.left / 2, y: 40 }
                                             : { x: view.width / 2, y: select.picture.top / 2 };
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
      await animationFrames(page, 3);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await animationFrames(page, 3);
      const edge = Math.min(Math.max(Math.min(view.width, view.height) * 0.15, 40), 96);
      const centre = [edge / 4 + edge / 2, view.height - edge / 4 - edge / 2];
      const lit = (await cssPicture(page, view.deviceScaleFactor)).at(...centre);
      // Translucent white over the level select's sky.
      check(`${view.name}: the touch buttons keep their size in CSS pixels`,
            lit.every((c, i) => c > SKY[i] + 20 || SKY[i] > 235), `left button's centre ${centre}: ${lit}`);
    }

    // Level 1, from the keyboard the canvas has: its opening dialogue, nothing over it.
    await page.focus("#canvas");
    await press(page, "Enter");
    await waitFor(page, "level 1 in play", () => Module.screen === "play", 10000);
    await animationFrames(page, 40);
    const boxes = await checkLayout(page, view, "in play");
    const picture = await cssPicture(page, view.deviceScaleFactor);
    // The speech box across the picture's top, and what lies at its corners and middle.
    const points = [[40, 40], [432, 40], [820, 40], [432, 150]].map(([x, y]) => gamePoint(boxes, x, y));
    const topmost = await page.evaluate((pts) => pts.map(([x, y]) => document.elementFromPoint(x, y)?.id),
                                        points);
    check(`${view.name}: level 1's dialogue is shown and nothing of the page covers it`,
          near(picture.at(...gamePoint(boxes, 320, 100)), WHITE, 2) &&
            topmost.every((id) => id === "canvas"), JSON.stringify(topmost));
    if (view.hasTouch) {
      check(`${view.name}: the page's controls leave the phone's screen to the level`,
            (await page.$eval("#panel", (e) => e.hidden)) &&
            (await page.$eval("#menu-button", (e) => e.hidden)));
      if (screenshotDir && view.width < view.height) {
        await page.screenshot({ path: path.join(screenshotDir, "web-phone.png") });
      }
    }
    await press(page, "Escape");
    await animationFrames(page, 3);
    await press(page, "Backspace");
    await waitFor(page, "the level select", () => Module.screen === "level-select", 10000);

    // The editor, from the page's control.
    await pressControl(page, "#new-level");
    check(`${view.name}: New level opens the editor`,
          await waitFor(page, "the editor", () => Module.screen === "editor", 10000));
    await animationFrames(page, 3);
    await checkLayout(page, view, "in the editor");
    check(`${view.name}: no page errors and nothing refused by the policy`, problems.length === 0,
          problems.join("; "));
  } finally {
    await page.close();
  }
}

// Space and the arrows for the page's controls while they have the focus; the sound from
// the page and from F8, remembered over a reload; "saved" on the page after a save.
async function controlsAndSound(browser, url) {
  const view = VIEWS[0];
  const page = await browser.newPage();
  try {
    await page.bringToFront();
    await page.setViewport(view);
    await page.goto(url);
    await waitFor(page, "the first frame", () => Module.ready);
    const soundOff = () => page.$eval("#sound", (b) => b.getAttribute("aria-pressed") === "true");

    await page.focus("#sound");
    await page.keyboard.press("Space");
    check("Space presses the focused sound button", await waitFor(page, "the sound off",
      () => document.getElementById("sound").getAttribute("aria-pressed") === "true", 5000));
    check("and the game did not take Space: the level select still shows",
          (await page.evaluate(() => Module.screen)) === "level-select");
    const arrowKept = await page.evaluate(() => {
      const event = new KeyboardEvent("keydown", { key: "ArrowDown", bubbles: true, cancelable: true });
      document.getElementById("sound").dispatchEvent(event);
      return !event.defaultPrevented;
    });
    check("an arrow on a page control keeps its default", arrowKept);

    await page.reload();
    await waitFor(page, "the first frame", () => Module.ready);
    check("the sound stays off over a reload", await soundOff());
    await page.focus("#canvas");
    await press(page, "F8");
    check("F8 in the game turns it on again, and the page's button says so",
          await waitFor(page, "the sound on",
                        () => document.getElementById("sound").getAttribute("aria-pressed") === "false",
                        5000));

    // Tab walks the page's controls.
    await page.focus("#play-file");
    await page.keyboard.press("Tab");
    check("Tab goes from one control of the page to the next",
          (await page.evaluate(() => document.activeElement.id)) === "fullscreen");

    await page.click("#new-level");
    await waitFor(page, "the editor", () => Module.screen === "editor", 10000);
    await page.focus("#canvas");
    await press(page, "Enter");
    check("a save in the editor says \"saved\" on the page",
          await waitFor(page, "the saved line",
                        () => /^saved /.test(document.getElementById("message").textContent), 10000));
  } finally {
    await page.close();
  }
}

// The audio device, the slowest step of the start-up, waits for the player: the level select
// runs without one until the first key, which opens it.
async function audioAfterTheFirstKey(browser, url) {
  const page = await browser.newPage();
  try {
    await page.bringToFront();
    await page.setViewport(VIEWS[0]);
    await page.goto(url);
    await waitFor(page, "the first frame", () => Module.ready);
    await animationFrames(page, 60);
    const opened = () => typeof window.miniaudio !== "undefined" &&
                         window.miniaudio.devices.some((device) => device !== null);
    check("no audio device while the player has done nothing", !(await page.evaluate(opened)));
    await page.focus("#canvas");
    await press(page, "ArrowRight");
    check("the first key opens the audio device", await waitFor(page, "the audio device", opened, 5000));
  } finally {
    await page.close();
  }
}

// Offline: the service worker has the page, so with the server gone a reload plays level 1
// and opens the editor.
async function offline(browser, server, distDir) {
  const view = VIEWS[0];
  const page = await browser.newPage();
  try {
    await page.bringToFront();
    await page.setViewport(view);
    await page.goto(server.url);
    await waitFor(page, "the first frame", () => Module.ready);
    const kept = await waitFor(page, "the service worker",
                               () => navigator.serviceWorker.controller !== null, 30000);
    const encoded = await page.evaluate(() =>
      performance.getEntriesByName(new URL("tovekin.wasm", location.href).href)
        .map((e) => e.encodedBodySize < e.decodedBodySize));
    check("the module came compressed", encoded.length > 0 && encoded.every(Boolean));
    await server.close();
    await page.reload();
    const ready = await waitFor(page, "the first frame offline", () => Module.ready);
    await page.focus("#canvas");
    await press(page, "Enter");
    const playing = await waitFor(page, "level 1", () => Module.screen === "play", 10000);
    await animationFrames(page, 40);
    const boxes = await pageBoxes(page);
    const picture = await cssPicture(page, 1);
    check("with the network gone a reload plays level 1",
          kept && ready && playing && near(picture.at(...gamePoint(boxes, 320, 100)), WHITE, 2));
    await press(page, "Escape");
    await animationFrames(page, 3);
    await press(page, "Backspace");
    await waitFor(page, "the level select", () => Module.screen === "level-select", 10000);
    await page.click("#new-level");
    check("and opens the editor",
          await waitFor(page, "the editor", () => Module.screen === "editor", 10000));

    const file = await browser.newPage();
    await file.goto("file://" + path.resolve(distDir, "index.html"));
    await animationFrames(file, 2);
    check("opened as a file, the page says it must be served",
          await file.$eval("#served-note", (e) => !e.hidden && /must be served/.test(e.textContent)));
    await file.close();
  } finally {
    await page.close();
  }
}

async function main() {
  const browser = await launchChromium();
  try {
    const server = await startServer(distDir, { compressed: true });
    try {
      for (const view of VIEWS) await onePage(browser, server.url, view);
      await controlsAndSound(browser, server.url);
      await audioAfterTheFirstKey(browser, server.url);
    } finally {
      await server.close();
    }
    // A server of its own, closed in the middle; a new origin, so no service worker yet.
    await offline(browser, await startServer(distDir, { compressed: true }), distDir);
  } finally {
    await browser.close();
  }
}

runChecks(main);
