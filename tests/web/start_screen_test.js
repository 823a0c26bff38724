// The page's start screen, in headless chromium with the game's module held back by request
// interception: it shows the level select while the game is not in, its arrows move the
// lit box, and the game's first picture after the hand-over is the start screen's last one,
// with the cursor where the player left it. A level chosen there (Enter, a click, a tap on
// a phone) waits for the game under a bar along the picture's foot that fills with the
// module's download, and is the level the game then plays.
//   node start_screen_test.js DIST_DIR
"use strict";
const {
  screenshot, near, waitForPicture, animationFrames, check, runChecks, withServedBrowser,
  pageKeepingErrors,
} = require("./browser");
const { BOX, BOX_LIT, fit, boxPoint, colourAt, levelSelectShows, speechBoxShown, press } =
  require("./game_screen");

const [distDir] = process.argv.slice(2);

const DESKTOP = { width: 1296, height: 864 };
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const WAITING_BAR = BOX_LIT;  // the start screen draws it in the lit box's colour
const WAITING_TRACK = BOX;    // over a track of the boxes' own
const BAR_ROW = 858;          // canvas row inside the 12 pixel bar along the picture's foot
// Slow enough that the bar is seen part filled for some seconds, with no wait in the test.
const SLOW_DOWNLOAD = { offline: false, latency: 0, downloadThroughput: 400000,
                        uploadThroughput: 400000 };
// The labels' digits are drawn from the start screen's digits-only font atlas and from the
// game's full one: a few edge pixels of a label come out a shade apart (10 pixels seen). A
// different lit box alone changes 5184 pixels, the waiting bar over 10000.
const SAME_PICTURE_PIXELS = 100;

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Opens the page with tovekin.wasm held back until `release()`: the page asks for it only
// once the start screen's first frame is up, so this resolves with the start screen shown.
// `release` lets it through, at `SLOW_DOWNLOAD`'s rate when `slowly`.
async function openWithGameHeld(browser, url, view, errors) {
  const page = await pageKeepingErrors(browser, errors);
  await page.bringToFront();  // a page behind others gets no animation frames
  await page.setViewport(view);
  // The service worker an earlier page registered would answer from its cache, unseen here.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  let held = null;
  let releasing = false;
  let asked;
  const gameAsked = new Promise((resolve) => (asked = resolve));
  page.on("request", (request) => {
    if (!releasing && new URL(request.url()).pathname === "/tovekin.wasm") {
      held = request;
      asked();
    } else {
      request.continue();
    }
  });
  await page.goto(url);
  await withTimeout(gameAsked, 60000, "the page to ask for the game's module");
  return {
    page,
    async release(slowly = false) {
      if (slowly) {
        const session = await page.createCDPSession();
        await session.send("Network.emulateNetworkConditions", SLOW_DOWNLOAD);
      }
      releasing = true;
      await held.continue();
    },
  };
}

function gameState(page) {
  return page.evaluate(() => {
    const line = document.getElementById("game-loading");
    return {
      ready: Module.ready,
      screen: Module.screen,
      handedOver: Module.handedOver || null,
      loadingHidden: document.getElementById("loading").hidden,
      gameLoading: line.hidden ? null : line.textContent,  // the panel's line, when shown
    };
  });
}

function waitForGame(page) {
  return page.waitForFunction(() => Module.ready, { timeout: 60000 });
}

// The boxes drawn lit, by index.
function litBoxes(picture, view) {
  return Array.from({ length: 11 }, (_, i) => i)
    .filter((i) => near(picture.pixel(...boxPoint(view, i)), BOX_LIT));
}

// How far along the picture's foot the waiting bar reaches, in canvas pixels (0: none).
function waitingBarLength(picture, view) {
  let length = 0;
  while (length < 864 && near(colourAt(picture, view, length + 1, BAR_ROW), WAITING_BAR)) {
    length += 2;
  }
  return length;
}

// The pixels of the game's square that differ between two pictures by more than a shade.
function differingPixels(a, b, view) {
  const f = fit(view.width, view.height);
  let count = 0;
  for (let y = Math.ceil(f.y); y < Math.floor(f.y + 864 * f.s); y++) {
    for (let x = Math.ceil(f.x); x < Math.floor(f.x + 864 * f.s); x++) {
      if (!near(a.pixel(x, y), b.pixel(x, y), 2)) count++;
    }
  }
  return count;
}

// A picture that stays as it is over half a second: a level's dialogue once its line is
// written out, the world behind it at rest.
async function settledPicture(page, view) {
  let last = await screenshot(page);
  for (let i = 0; i < 20; i++) {
    await animationFrames(page, 30);
    const now = await screenshot(page);
    if (differingPixels(last, now, view) === 0) return now;
    last = now;
  }
  throw new Error("the picture did not settle");
}

// Box 1 lit and the loading box gone while the game is held; the arrows move the lit box;
// the game's first picture is the start screen's last, and the game's cursor goes on from it.
async function cursorHandedOver(browser, url, errors) {
  const { page, release } = await openWithGameHeld(browser, url, DESKTOP, errors);
  try {
    let picture = await waitForPicture(page, "the start screen's level select",
                                       (p) => levelSelectShows(p, DESKTOP, 0), 20000).catch(() => null);
    let state = await gameState(page);
    check("the start screen shows the level select, box 1 lit, while the game is held",
          picture !== null && !state.ready, JSON.stringify(state));
    check("the loading box goes and the panel's loading line shows", state.loadingHidden &&
          state.gameLoading !== null, JSON.stringify(state));

    await press(page, "ArrowRight");
    await press(page, "ArrowDown");
    const before = await screenshot(page);
    check("the arrows move the start screen's lit box (right, then down to box 5)",
          levelSelectShows(before, DESKTOP, 4), `lit: ${litBoxes(before, DESKTOP)}`);

    await release();
    await waitForGame(page);
    await animationFrames(page, 3);
    const after = await screenshot(page);
    const differing = differingPixels(before, after, DESKTOP);
    check("the game's picture after the hand-over is the start screen's",
          differing <= SAME_PICTURE_PIXELS, `${differing} pixels differ`);
    state = await gameState(page);
    check("the start screen hands over its cursor and no level",
          state.handedOver && state.handedOver.cursor === 4 && state.handedOver.chosen === -1 &&
            state.screen === "level-select",
          JSON.stringify(state));
    check("the panel's loading line goes with the game in", state.gameLoading === null,
          JSON.stringify(state));
    await press(page, "ArrowRight");
    picture = await screenshot(page);
    check("the game's cursor goes on from there (right to box 6)",
          levelSelectShows(picture, DESKTOP, 5), `lit: ${litBoxes(picture, DESKTOP)}`);
  } finally {
    await page.close();
  }
}

// Holds the mouse button, or a finger, for a few frames over box `i`: the screens read the
// mouse once a frame.
async function clickBox(page, view, i) {
  await page.mouse.move(...boxPoint(view, i));
  await page.mouse.down();
  await animationFrames(page, 2);
  await page.mouse.up();
  await animationFrames(page, 2);
  await page.mouse.move(3, 3);  // off the boxes, so that only the cursor lights one
  await animationFrames(page, 2);
}
async function tapBox(page, view, i) {
  const touch = await page.touchscreen.touchStart(...boxPoint(view, i));
  await animationFrames(page, 2);
  await touch.end();
  await animationFrames(page, 3);
}

// Ways of choosing a level on the level select, the start screen's or the game's: the
// level's index, the cursor's box and the boxes lit once it is chosen.
const CHOICES = [
  { how: "Enter on box 2", view: DESKTOP, level: 1, cursor: 1, lit: [1],
    choose: async (page) => {
      await press(page, "ArrowRight");
      await press(page, "Enter");
    } },
  { how: "a click on box 3", view: DESKTOP, level: 2, cursor: 0, lit: [0],
    choose: (page, view) => clickBox(page, view, 2) },
  { how: "a tap on box 3 on a phone", view: PHONE, level: 2, cursor: 0, lit: [0, 2],
    choose: (page, view) => tapBox(page, view, 2) },
];

// The level as the game plays it when chosen on its own level select: the picture once its
// dialogue's first line is out.
async function levelAsPlayed(browser, url, choice, errors) {
  const page = await pageKeepingErrors(browser, errors);
  try {
    await page.bringToFront();
    await page.setViewport(choice.view);
    await page.goto(url);
    await waitForGame(page);
    await choice.choose(page, choice.view);
    await page.waitForFunction(() => Module.screen === "play", { timeout: 10000 });
    await waitForPicture(page, "the level's speech box", (p) => speechBoxShown(p, choice.view), 10000);
    return await settledPicture(page, choice.view);
  } finally {
    await page.close();
  }
}

async function levelChosenEarly(browser, url, choice, errors) {
  const { view } = choice;
  const { page, release } = await openWithGameHeld(browser, url, view, errors);
  try {
    await waitForPicture(page, "the start screen's level select", (p) => levelSelectShows(p, view, 0),
                         20000);
    await choice.choose(page, view);
    await press(page, "ArrowDown");  // a chosen level waits: the cursor stays
    let picture = await screenshot(page);
    const lit = litBoxes(picture, view);
    check(`${choice.how} on the start screen: the boxes stay as they were chosen`,
          String(lit) === String(choice.lit), `lit: ${lit}`);

    await release(true);
    let barSeen = null;
    picture = await waitForPicture(page, "the waiting bar part filled", (p) => {
      const length = waitingBarLength(p, view);
      barSeen = length;
      return length > 0 && length < 800;
    }, 20000).catch(() => null);
    const first = barSeen;
    check(`${choice.how}: a bar along the picture's foot fills as the game comes`,
          picture !== null && near(colourAt(picture, view, 860, BAR_ROW), WAITING_TRACK),
          `bar ${barSeen} pixels`);
    const state = await gameState(page);
    check(`${choice.how}: the game is still coming while the bar shows, the panel counting it`,
          !state.ready && /^Loading the game… [0-9]+ %$/.test(state.gameLoading),
          JSON.stringify(state));
    picture = await waitForPicture(page, "the waiting bar longer", (p) => {
      barSeen = waitingBarLength(p, view);
      return barSeen > first || barSeen === 0;
    }, 20000).catch(() => null);
    check(`${choice.how}: the bar grows`, picture !== null && barSeen > first,
          `from ${first} to ${barSeen} pixels`);

    await waitForGame(page);
    await page.waitForFunction(() => Module.screen === "play", { timeout: 10000 })
      .catch(() => {});
    const handed = await gameState(page);
    check(`${choice.how}: the game starts the level chosen`,
          handed.screen === "play" && handed.handedOver && handed.handedOver.chosen === choice.level &&
            handed.handedOver.cursor === choice.cursor,
          JSON.stringify(handed));
    await waitForPicture(page, "the level's speech box", (p) => speechBoxShown(p, view), 10000);
    const played = await settledPicture(page, view);
    const reference = await levelAsPlayed(browser, url, choice, errors);
    await page.bringToFront();
    const differing = differingPixels(played, reference, view);
    check(`${choice.how}: the level played is the one the game's own level select starts`,
          differing <= SAME_PICTURE_PIXELS, `${differing} pixels differ`);
  } finally {
    await page.close();
  }
}

async function main() {
  const errors = [];
  await withServedBrowser(distDir, async (server, browser) => {
    await cursorHandedOver(browser, server.url, errors);
    for (const choice of CHOICES) await levelChosenEarly(browser, server.url, choice, errors);
  });
  check("no errors on the page", errors.length === 0, errors.join("; "));
}

runChecks(main);
