// The browser build played with fingers, in headless chromium with touch emulation: the page
// fits a phone upright and sideways with nothing to scroll, the touch buttons show on
// the first touch and hide on a key, a tapped level box starts its level, taps go through a
// dialogue, and the buttons walk, jump and pause, several held at once; the kitty climbs
// with Up and Down, and "back" leaves the pause for the level select.
//   node touch_test.js DIST_DIR
"use strict";
const {
  screenshot, near, waitForPicture, animationFrames, check, runChecks, withServedBrowser,
  pageKeepingErrors,
} = require("./browser");
const {
  SKY, BLACK, windowPoint, boxPoint, colourAt, levelSelectShows, speechBoxShown, niblyX,
  shadedFrom, press, dropFile, waitForGameLevelSelect,
} = require("./game_screen");

const [distDir] = process.argv.slice(2);

// The touch buttons' squares in a window of w x h, as the game lays them out: an edge of
// 15 % of the shorter side (40 to 96 pixels), gaps of a quarter edge, two by two in the
// bottom corners, Up and Down above Shift and back beside pause. The test taps their
// centres.
function buttonCentre(view, name) {
  const edge = Math.min(Math.max(Math.min(view.width, view.height) * 0.15, 40), 96);
  const gap = edge / 4;
  const slots = {
    left: [false, 0, 0], right: [false, 1, 0], pause: [false, 0, 1],
    jump: [true, 0, 0], shift: [true, 1, 0], enter: [true, 0, 1],
    up: [true, 1, 2], down: [true, 1, 1], back: [false, 1, 1],
  };
  const [rightCorner, column, row] = slots[name];
  const fromSide = gap + column * (edge + gap) + edge / 2;
  return [rightCorner ? view.width - fromSide : fromSide, view.height - gap - edge / 2 - row * (edge + gap)];
}

// Fingers through the DevTools protocol, as a touch screen gives them to the page.
function fingers(page) {
  const client = page.createCDPSession();
  const send = async (type, points) =>
    (await client).send("Input.dispatchTouchEvent", {
      type,
      touchPoints: points.map(([x, y], id) => ({ x, y, id })),
    });
  return {
    down: (points) => send("touchStart", points),
    up: () => send("touchEnd", []),
    // Down and up between two of the game's frames, or held over a few of them.
    async tap(point, frames = 0) {
      await send("touchStart", [point]);
      if (frames > 0) await animationFrames(page, frames);
      await send("touchEnd", []);
      await animationFrames(page, 3);
    },
  };
}

// A button (the left one unless named) drawn over the background `under`: lighter than it.
function buttonShown(picture, view, under, name = "left") {
  const colour = picture.pixel(...buttonCentre(view, name));
  return colour.every((c, i) => c > under[i] + 20 || under[i] > 235);
}
function buttonHidden(picture, view, under, name = "left") {
  return near(picture.pixel(...buttonCentre(view, name)), under, 6);
}

// The nibly in the air: the meadow's sky under its feet (standing, the ground is there).
// The camera follows the nibly up and down, so its feet stay at canvas y 450.
function airborne(picture, view) {
  const x = niblyX(picture, view);
  return !Number.isNaN(x) && near(colourAt(picture, view, x, 475), SKY, 10);
}

// A room of 24 x 24 cells, exactly the canvas, so that the view stands still: rock walls
// and floor, the kitty on the floor against the left wall, a finish cell out of reach.
function climbingRoom() {
  const rock = (row, col) => row === 23 || col === 0 || col === 23;
  const tiles = Array.from({ length: 24 }, (_, row) =>
    Array.from({ length: 24 }, (_, col) => (rock(row, col) ? "rock" : "air")));
  return JSON.stringify({
    tiles, start: { row: 22, col: 1 }, finish: [{ row: 1, col: 12 }], enemies: [],
    start_dialogue: [], carrots: [], timed_spawns: [], timer: null, player_type: "kitty",
  });
}

// The top of the kitty in the climbing room, in canvas pixels: the highest row below the
// lives (and the page's own bar) in which its column, the room's second, differs from the
// same row in the middle of the room.
function kittyTop(picture, view) {
  for (let cy = 100; cy < 826; cy += 2) {
    const air = colourAt(picture, view, 432, cy);
    let differing = 0;
    for (let cx = 40; cx < 70; cx += 2) {
      if (!near(colourAt(picture, view, cx, cy), air, 60)) differing++;
    }
    if (differing >= 3) return cy;
  }
  return NaN;
}

// Holds the fingers on `points` for `frames` of the game's frames.
async function hold(page, touch, points, frames) {
  await touch.down(points);
  await animationFrames(page, frames);
  await touch.up();
  await animationFrames(page, 3);
}

// The level select with any box lit (the finger is the browser's mouse, and may light one).
function anyLevelSelect(picture, view) {
  return Array.from({ length: 11 }, (_, i) => i).some((i) => levelSelectShows(picture, view, i));
}

// Screenshots while fingers hold buttons for about `frames` frames: how many showed the
// nibly in the air.
async function holdAndWatch(page, view, touch, points, frames) {
  await touch.down(points);
  const end = Date.now() + frames * 1000 / 60;
  let inAir = 0, pictures = 0;
  while (Date.now() < end || pictures < 3) {
    if (airborne(await screenshot(page), view)) inAir++;
    pictures++;
  }
  await touch.up();
  await animationFrames(page, 3);
  return { inAir, pictures };
}

// A phone held upright and sideways: the page is laid out at the phone's width and is
// exactly the screen, with nothing to scroll.
async function phoneFits(browser, url, view) {
  const page = await browser.newPage();
  const name = `${view.width} x ${view.height}`;
  try {
    await page.setViewport({ ...view, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
    await page.goto(url);
    await waitForGameLevelSelect(page, view, `the level select on a ${name} phone`);
    const size = await page.evaluate(() => ({
      inner: [window.innerWidth, window.innerHeight],
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      canvas: [canvas.width, canvas.height],
    }));
    check(`a ${name} phone lays the page out at its own width`,
          size.inner[0] === view.width && size.inner[1] === view.height, JSON.stringify(size));
    check(`on a ${name} phone the canvas fills the screen and nothing scrolls`,
          size.canvas[0] === view.width && size.canvas[1] === view.height &&
            size.scroll[0] <= view.width && size.scroll[1] <= view.height, JSON.stringify(size));

    // A tap clear of the level boxes: upright in the bar above the canvas, below the file
    // button; sideways on the canvas, left of the boxes. (Chromium's synthetic pinch zooms
    // no emulated phone page, guarded or not, so zooming is not tested here.)
    const [tx, ty] = view.width > view.height ? windowPoint(view, 100, 432)
                                              : [view.width / 2, windowPoint(view, 0, 0)[1] / 2 + 40];
    await fingers(page).tap([tx, ty], 3);
    // The buttons show, in the bars beside the canvas.
    const picture = await screenshot(page);
    check(`on a ${name} phone the buttons show after a touch`, buttonShown(picture, view, SKY));
    check(`on a ${name} phone the tap started no level`, levelSelectShows(picture, view, 0));
  } finally {
    await page.close();
  }
}

async function main() {
  const pageErrors = [];
  await withServedBrowser(distDir, async (server, browser) => {
    await phoneFits(browser, server.url, { width: 390, height: 844 });
    await phoneFits(browser, server.url, { width: 844, height: 390 });

    // A tablet on its side, played from the level select to a jump.
    const page = await pageKeepingErrors(browser, pageErrors);
    const game = { width: 1296, height: 864 };
    await page.setViewport({ ...game, hasTouch: true });
    await page.goto(server.url);
    await waitForGameLevelSelect(page, game);
    const touch = fingers(page);
    let picture = await screenshot(page);
    check("no touch buttons before the first touch", buttonHidden(picture, game, SKY));

    // Off the boxes a tap is not Enter: no level starts, and the buttons come up.
    await touch.tap(windowPoint(game, 100, 100), 3);
    picture = await screenshot(page);
    check("a tap beside the boxes starts no level", levelSelectShows(picture, game, 0));
    check("the first touch shows the buttons", buttonShown(picture, game, SKY));
    await press(page, "ArrowRight");
    await press(page, "ArrowRight");
    picture = await screenshot(page);
    check("a key hides the buttons", buttonHidden(picture, game, SKY) &&
          levelSelectShows(picture, game, 2));

    // The cursor is on box 3; the tap on box 1 starts level 1, the meadow (whose nibly the
    // walking checks below find).
    await touch.tap(boxPoint(game, 0), 3);
    picture = await waitForPicture(page, "level 1's speech box", (p) => speechBoxShown(p, game), 10000)
      .catch(() => null);
    check("a tap on box 1 starts level 1", picture !== null);
    for (let i = 0; i < 40 && speechBoxShown(await screenshot(page), game); i++) {
      await touch.tap(windowPoint(game, 432, 600));
    }
    picture = await screenshot(page);
    check("quick taps on the canvas go through the dialogue", !speechBoxShown(picture, game));
    check("the buttons show over the level", buttonShown(picture, game, BLACK));
    check("the nibly gets no Up or Down", buttonHidden(picture, game, BLACK, "up") &&
          buttonHidden(picture, game, BLACK, "down"));

    let before = niblyX(picture, game);
    const walk = await holdAndWatch(page, game, touch, [buttonCentre(game, "right")], 30);
    let after = niblyX(await screenshot(page), game);
    check("the held right button walks the nibly right", after - before > 30,
          `from x ${before} to ${after}`);
    check("walking it stays on the ground", walk.inAir === 0, `${walk.inAir} of ${walk.pictures}`);

    before = after;
    const jump = await holdAndWatch(page, game, touch,
                                    [buttonCentre(game, "right"), buttonCentre(game, "jump")], 45);
    await animationFrames(page, 60);  // landed
    after = niblyX(await screenshot(page), game);
    check("jump and right held together jump", jump.inAir > 0, `${jump.inAir} of ${jump.pictures}`);
    check("to the right", after - before > 30, `from x ${before} to ${after}`);

    const sky = colourAt(await screenshot(page), game, 600, 200);
    await touch.tap(buttonCentre(game, "pause"), 3);
    check("the pause button pauses", shadedFrom(sky, colourAt(await screenshot(page), game, 600, 200)));
    await touch.tap(buttonCentre(game, "pause"), 3);
    picture = await screenshot(page);
    check("and resumes", !shadedFrom(sky, colourAt(picture, game, 600, 200)));

    await press(page, "ArrowLeft");
    check("a key hides the buttons in play", buttonHidden(await screenshot(page), game, BLACK));

    // The kitty against a wall: Up and Down show, and climb it.
    await dropFile(page, "climbing-room.json", climbingRoom());
    await waitForPicture(page, "the kitty on the climbing room's floor",
                         (p) => kittyTop(p, game) > 780, 10000);
    await touch.tap(windowPoint(game, 432, 300), 3);
    picture = await screenshot(page);
    check("the kitty gets Up and Down", buttonShown(picture, game, BLACK, "up") &&
          buttonShown(picture, game, BLACK, "down"));
    check("and no back while it runs", buttonHidden(picture, game, BLACK, "back"));
    const floor = kittyTop(picture, game);
    await hold(page, touch, [buttonCentre(game, "up")], 30);
    const climbed = kittyTop(await screenshot(page), game);
    check("the held Up button climbs the wall", floor - climbed > 100,
          `kitty's top from y ${floor} to ${climbed}`);
    await animationFrames(page, 30);
    const clinging = kittyTop(await screenshot(page), game);
    check("and the kitty clings there", clinging === climbed, `from y ${climbed} to ${clinging}`);
    await hold(page, touch, [buttonCentre(game, "down")], 10);
    const lower = kittyTop(await screenshot(page), game);
    check("the held Down button climbs down", lower - clinging > 30,
          `kitty's top from y ${clinging} to ${lower}`);

    // From the pause, back goes to the level select.
    await touch.tap(buttonCentre(game, "pause"), 3);
    picture = await screenshot(page);
    check("the pause shows back, and no Up or Down", buttonShown(picture, game, BLACK, "back") &&
          buttonHidden(picture, game, BLACK, "up"));
    await touch.tap(buttonCentre(game, "back"), 3);
    picture = await waitForPicture(page, "the level select", (p) => anyLevelSelect(p, game), 5000)
      .catch(() => null);
    check("back from the pause goes to the level select", picture !== null);

    check("no errors on the page", pageErrors.length === 0, pageErrors.join("; "));
  });
}

runChecks(main);
