// The browser build with devices other than the keyboard, in headless chromium: a gamepad
// the page sees through the browser's gamepad API, the browser's fullscreen from the page's
// button and keys, and the pause when the player leaves the page.
//   node devices_test.js DIST_DIR
"use strict";
const {
  screenshot, waitForPicture, animationFrames, check, runChecks, withServedBrowser,
  pageKeepingErrors,
} = require("./browser");
const {
  levelSelectShows, speechBoxShown, niblyX, colourAt, shadedFrom, press, waitForGameLevelSelect,
} = require("./game_screen");

const [distDir] = process.argv.slice(2);

// A pad of the browser's standard mapping, installed before the page's own scripts run.
// The test sets its buttons and axes through window.testPad.
function installPad() {
  const pad = {
    id: "test pad (standard mapping)",
    index: 0,
    connected: true,
    mapping: "standard",
    timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.testPad = {
    set(index, down) {
      pad.buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
    },
    stick(x, y) {
      pad.axes = [x, y, 0, 0];
      pad.timestamp++;
    },
  };
  navigator.getGamepads = () => [pad, null, null, null];
  window.addEventListener("load", () => {
    const event = new Event("gamepadconnected");
    event.gamepad = pad;
    window.dispatchEvent(event);
  });
}

const PAD = { faceDown: 0, faceRight: 1, start: 9, dpadRight: 15 };

// A pad button held over a few of the game's frames, as a key is.
async function padPress(page, button, frames = 3) {
  await page.evaluate((b) => window.testPad.set(b, true), button);
  await animationFrames(page, 3);
  await page.evaluate((b) => window.testPad.set(b, false), button);
  await animationFrames(page, frames);
}
async function stickPush(page, x, y) {
  await page.evaluate((sx, sy) => window.testPad.stick(sx, sy), x, y);
  await animationFrames(page, 3);
  await page.evaluate(() => window.testPad.stick(0, 0));
  await animationFrames(page, 3);
}

// The game's window, the canvas at the page's top left, once it has followed the browser
// window's size (which headless chromium's fullscreen changes to its screen's, and may leave).
async function gameView(page) {
  await animationFrames(page, 10);
  return page.evaluate(() => ({ width: canvas.width, height: canvas.height }));
}

const isFullscreen = (page) => page.evaluate(() => document.fullscreenElement !== null);

async function main() {
  const pageErrors = [];
  await withServedBrowser(distDir, async (server, browser) => {
    const page = await pageKeepingErrors(browser, pageErrors);
    const view = { width: 1296, height: 864 };
    await page.setViewport(view);
    await page.evaluateOnNewDocument(installPad);
    await page.goto(server.url);
    await waitForGameLevelSelect(page, view);

    // --- fullscreen ---------------------------------------------------------------
    let picture;
    await press(page, "F11");
    check("F11 asks the browser for fullscreen", await isFullscreen(page));
    await press(page, "F11");
    check("F11 again leaves it", !(await isFullscreen(page)));
    await page.keyboard.down("Alt");
    await press(page, "Enter");
    await page.keyboard.up("Alt");
    check("Alt+Enter asks for fullscreen", await isFullscreen(page));
    await animationFrames(page, 5);
    let game = await gameView(page);
    check("Alt+Enter does not start the level under the cursor",
          levelSelectShows(await screenshot(page), game, 0), `(game ${game.width} x ${game.height})`);
    check("fullscreen shows the game's canvas alone",
          await page.evaluate(() => document.fullscreenElement === document.getElementById("canvas")));
    await press(page, "F11");
    check("F11 leaves it", !(await isFullscreen(page)));
    await page.click("#fullscreen");
    check("the Fullscreen button asks for it", await isFullscreen(page));
    await page.evaluate(() => document.exitFullscreen());
    await page.mouse.click(3, 3);  // the keyboard back to the canvas
    game = await gameView(page);

    // --- the gamepad --------------------------------------------------------------
    await padPress(page, PAD.dpadRight);
    picture = await screenshot(page);
    check("the pad's d-pad moves the highlight", levelSelectShows(picture, game, 1));
    await stickPush(page, 0, 1);
    check("the stick moves it down", levelSelectShows(await screenshot(page), game, 4));
    await stickPush(page, 0.2, -0.2);
    check("a stick inside its dead zone does not", levelSelectShows(await screenshot(page), game, 4));
    await stickPush(page, -1, 0);
    await stickPush(page, 0, -1);
    check("the stick moves it back to box 1", levelSelectShows(await screenshot(page), game, 0));

    await padPress(page, PAD.faceDown);
    picture = await waitForPicture(page, "level 1's speech box", (p) => speechBoxShown(p, game), 10000)
      .catch(() => null);
    check("the lower face button starts level 1", picture !== null);
    for (let i = 0; i < 40 && speechBoxShown(await screenshot(page), game); i++) {
      await padPress(page, PAD.faceDown, 4);
    }
    picture = await screenshot(page);
    check("the lower face button goes through the dialogue", !speechBoxShown(picture, game));

    const before = niblyX(picture, game);
    await page.evaluate(() => window.testPad.set(15, true));
    await animationFrames(page, 30);
    await page.evaluate(() => window.testPad.set(15, false));
    await animationFrames(page, 2);
    const after = niblyX(await screenshot(page), game);
    check("the held d-pad walks the nibly right", after - before > 30, `from x ${before} to ${after}`);

    const sky = colourAt(await screenshot(page), game, 600, 200);
    await padPress(page, PAD.start);
    check("Start pauses", shadedFrom(sky, colourAt(await screenshot(page), game, 600, 200)));
    await padPress(page, PAD.faceRight);
    check("the right face button resumes from the pause, as Escape",
          !shadedFrom(sky, colourAt(await screenshot(page), game, 600, 200)));

    // --- leaving the page ---------------------------------------------------------
    // Another tab in front hides the game's page; back in front, the level is paused.
    const other = await browser.newPage();
    await other.bringToFront();
    await new Promise((r) => setTimeout(r, 500));
    const hidden = await page.evaluate(() => document.visibilityState);
    await page.bringToFront();
    await animationFrames(page, 5);
    check("a hidden page pauses the level",
          shadedFrom(sky, colourAt(await screenshot(page), game, 600, 200)),
          `(the page was ${hidden})`);
    await animationFrames(page, 30);
    check("and it stays paused when the page is back",
          shadedFrom(sky, colourAt(await screenshot(page), game, 600, 200)));
    await other.close();
    await page.mouse.click(3, 3);
    await press(page, "Escape");
    check("Escape resumes", !shadedFrom(sky, colourAt(await screenshot(page), game, 600, 200)));

    check("no errors on the page", pageErrors.length === 0, pageErrors.join("; "));
  });
}

runChecks(main);
