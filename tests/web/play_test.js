// The browser build played in headless chromium: the page and its icon, the level select,
// a level started and played with held keys, the pause, level files dropped or chosen,
// memory running out, and the ending's photograph, which the page fetches beside the module.
//   node play_test.js DIST_DIR FIXTURE_DIR
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const {
  decodePng, screenshot, near, waitForPicture, animationFrames, check, runChecks,
  withServedBrowser, pageKeepingErrors,
} = require("./browser");
const {
  SKY, BOX_LIT, WHITE, BLACK, windowPoint, boxPoint, colourAt, levelSelectShows, speechBoxShown,
  niblyX, shadedFrom, press, dropFile, waitForGameLevelSelect,
} = require("./game_screen");

const [distDir, fixtureDir] = process.argv.slice(2);

async function chooseFile(page, file) {
  const input = await page.$("#level-file");
  await input.uploadFile(file);
}

function messageText(page) {
  return page.$eval("#message", (e) => e.textContent);
}

async function waitForMessage(page, text) {
  await page.waitForFunction(
    (expected) => document.getElementById("message").textContent === expected,
    { timeout: 10000 },
    text,
  ).catch(() => {});
  return messageText(page);
}

// A final level with nothing to do is won at once: the ending comes up on a page of its own,
// and shows the photograph (points clear of the thanks along its bottom), which the module
// does not hold and the page fetched for it.
async function endingShowsPhoto(browser, url, fixtureDir) {
  const photo = decodePng(fs.readFileSync(path.join(distDir, "ending_photo.png")));
  const points = [[100, 100], [432, 200], [700, 120], [250, 450], [600, 520]];
  const view = { width: 1296, height: 864 };
  const page = await browser.newPage();
  const pageErrors = [];
  page.on("pageerror", (error) => pageErrors.push(error.message));
  try {
    await page.bringToFront();  // a page behind others gets no animation frames
    await page.setViewport(view);
    await page.goto(url);
    await waitForGameLevelSelect(page, view);
    await dropFile(page, "final-clearing.json",
                   fs.readFileSync(path.join(fixtureDir, "final-clearing.json")));
    const shows = (p) => points.every(([x, y]) => near(colourAt(p, view, x, y), photo.pixel(x, y), 6));
    const picture = await waitForPicture(page, "the ending's photograph", shows, 60000)
      .catch(() => null);
    const last = picture || (await screenshot(page));
    const seen = points.map(([x, y]) => colourAt(last, view, x, y).join(" "));
    return { shown: picture !== null && pageErrors.length === 0,
             detail: `page errors: ${pageErrors.join("; ")}; message "${await messageText(page)}"; ` +
                     `photograph asked for: ${await page.evaluate(() => Module.endingPhotoAsked)}; ` +
                     `seen ${seen.join(", ")}` };
  } finally {
    await page.close();
  }
}

async function main() {
  const pageErrors = [];
  await withServedBrowser(distDir, async (server, browser) => {
    const page = await pageKeepingErrors(browser, pageErrors);
    const missing = [];
    page.on("response", (response) => {
      // On a plain file host the page asks for nothing it does not have: not even the
      // community service's listing, which only the service's own pages look for.
      if (response.status() >= 400) missing.push(new URL(response.url()).pathname);
    });
    let view = { width: 1296, height: 864 };
    await page.setViewport(view);
    await page.goto(server.url);

    // --- the page -----------------------------------------------------------
    let picture = await waitForGameLevelSelect(page, view);
    check("title", (await page.title()) === "tovekin!");
    const icon = await page.evaluate(async () => {
      const link = document.querySelector("link[rel=icon]");
      if (!link) return null;
      const response = await fetch(link.href);
      const bytes = new Uint8Array(await response.arrayBuffer());
      return { status: response.status, type: response.headers.get("Content-Type"),
               signature: Array.from(bytes.subarray(1, 4), (b) => String.fromCharCode(b)).join("") };
    });
    check("the page's icon is a picture it serves", icon !== null && icon.status === 200 &&
          icon.type === "image/png" && icon.signature === "PNG", JSON.stringify(icon));
    check("the canvas has the keyboard at load",
          await page.evaluate(() => document.activeElement === document.getElementById("canvas")));
    const canvasSize = () => page.evaluate(() => [canvas.width, canvas.height, window.scrollY]);
    check("the canvas fills the window", String(await canvasSize()) === "1296,864,0");
    const notScrolling = await page.evaluate(() =>
      ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", " ", "PageDown"].filter((key) => {
        const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true });
        document.getElementById("canvas").dispatchEvent(event);
        return !event.defaultPrevented;
      }));
    check("arrow keys and space do not scroll the page", notScrolling.length === 0,
          `default kept for ${notScrolling}`);

    // --- level select -------------------------------------------------------
    check("the level select's boxes at their places, box 1 under the cursor",
          levelSelectShows(picture, view, 0));
    // Over box 5 the pointer lights it; away from it, the cursor's box alone is lit.
    await page.mouse.move(...boxPoint(view, 4));
    await animationFrames(page, 3);
    picture = await screenshot(page);
    check("the box under the pointer is lit", near(picture.pixel(...boxPoint(view, 4)), BOX_LIT));
    await page.mouse.move(3, 3);
    await press(page, "ArrowRight");
    await press(page, "ArrowDown");
    picture = await screenshot(page);
    check("arrow keys move the cursor (right, then down to box 5)", levelSelectShows(picture, view, 4));
    await press(page, "ArrowUp");
    await press(page, "ArrowLeft");

    // The window's size is followed: a tall window letterboxes the square above and below.
    view = { width: 600, height: 900 };
    await page.setViewport(view);
    picture = await waitForPicture(page, "the level select in a tall window",
                                   (p) => levelSelectShows(p, view, 0), 10000).catch(() => null);
    check("a resized window is followed", picture !== null && String(await canvasSize()) === "600,900,0");
    view = { width: 1296, height: 864 };
    await page.setViewport(view);
    await waitForPicture(page, "the level select", (p) => levelSelectShows(p, view, 0), 10000);

    // Keyboard focus comes back with a click on the canvas.
    await page.focus("#level-file");
    await page.mouse.click(...windowPoint(view, 800, 800));
    check("a click gives the canvas the keyboard",
          await page.evaluate(() => document.activeElement === document.getElementById("canvas")));

    // --- level 1 --------------------------------------------------------------
    await press(page, "Enter");
    picture = await waitForPicture(page, "level 1's speech box", (p) => speechBoxShown(p, view), 10000)
      .catch(() => null);
    check("Enter starts level 1 with its speech box", picture !== null &&
          near(picture.pixel(3, 3), BLACK) && near(colourAt(picture, view, 600, 200), SKY));

    // Enter shows each line whole, then the next; the dialogue ends within a few dozen.
    for (let i = 0; i < 40 && speechBoxShown(await screenshot(page), view); i++) {
      await press(page, "Enter", 4);
    }
    picture = await screenshot(page);
    check("Enter goes through the dialogue", !speechBoxShown(picture, view));
    const before = niblyX(picture, view);
    await page.keyboard.down("ArrowRight");
    await animationFrames(page, 30);
    await page.keyboard.up("ArrowRight");
    await animationFrames(page, 2);
    const after = niblyX(await screenshot(page), view);
    check("held Right walks the nibly right", after - before > 30, `from x ${before} to ${after}`);

    picture = await screenshot(page);
    const sky = colourAt(picture, view, 600, 200);
    await press(page, "Escape");
    picture = await screenshot(page);
    const shaded = colourAt(picture, view, 600, 200);
    check("Escape shades the screen", shadedFrom(sky, shaded),
          `sky ${sky} became ${shaded}`);
    await press(page, "Escape");

    // --- level files of one's own ------------------------------------------------
    // A level that is rock all round the player: grey where the meadow is sky.
    const rockRoom = path.join(fixtureDir, "rock-room.json");
    const isRockRoom = (p) => {
      const c = colourAt(p, view, 600, 200);
      return !near(c, SKY, 40) && Math.abs(c[0] - c[2]) < 40 && !near(c, BLACK, 20);
    };
    await dropFile(page, "rock-room.json", fs.readFileSync(rockRoom));
    picture = await waitForPicture(page, "the dropped level", isRockRoom, 10000).catch(() => null);
    check("a dropped level file is played", picture !== null);
    check("no message after a readable file", (await messageText(page)) === "");

    const broken = [
      { how: "dropped", name: "cut.json", bytes: fs.readFileSync(rockRoom).subarray(0, 30),
        message: "error: UnexpectedEndOfInput" },
      { how: "chosen", name: "unknown-field.json",
        bytes: Buffer.from('{"tiles":[[0]],"colour":1}'), message: "error: UnknownField" },
      { how: "dropped", name: "big.json", bytes: Buffer.alloc(1048577, 32), message: "error: FileTooBig" },
    ];
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tovekin-web-"));
    try {
      for (const c of broken) {
        await page.evaluate(() => Module.showMessage(""));
        if (c.how === "dropped") {
          await dropFile(page, c.name, c.bytes);
        } else {
          const file = path.join(scratch, c.name);
          fs.writeFileSync(file, c.bytes);
          await chooseFile(page, file);
        }
        const text = await waitForMessage(page, c.message);
        await animationFrames(page, 3);
        check(`a broken file ${c.how} (${c.name}) shows "${c.message}" and the game goes on`,
              text === c.message && isRockRoom(await screenshot(page)), `message "${text}"`);
      }
      // The file button plays a readable file as a drop does; it replaces the level.
      await press(page, "Escape");
      await press(page, "Backspace");
      await waitForPicture(page, "the level select", (p) => levelSelectShows(p, view, 0), 10000);
      await chooseFile(page, rockRoom);
      picture = await waitForPicture(page, "the chosen level", isRockRoom, 10000).catch(() => null);
      check("a level file chosen with the file button is played", picture !== null);
    } finally {
      fs.rmSync(scratch, { recursive: true, force: true });
    }

    // --- memory running out in a frame ---------------------------------------
    // The heap taken from the page until not one more byte is given, then a level started:
    // the game ends as the desktop's does, with the error's name, shown on the page.
    await page.evaluate(() => Module.showMessage(""));
    await press(page, "Escape");
    await press(page, "Backspace");
    await waitForPicture(page, "the level select", (p) => levelSelectShows(p, view, 0), 10000);
    const held = await page.evaluate(() => {
      let count = 0;
      for (let size = 1 << 26; size >= 1;) {
        if (Module._malloc(size) !== 0) count++;
        else size >>= 1;
      }
      return count;
    });
    await press(page, "Enter");
    const text = await waitForMessage(page, "error: OutOfMemory");
    check("memory running out in a frame shows \"error: OutOfMemory\" on the page",
          text === "error: OutOfMemory", `message "${text}" after taking ${held} blocks`);

    check("no errors on the page", pageErrors.length === 0, pageErrors.join("; "));
    check("nothing the page asks for is missing", missing.length === 0, missing.join(", "));
    await page.close();

    const ending = await endingShowsPhoto(browser, server.url, fixtureDir);
    check("a won final level ends on the photograph the page fetched", ending.shown, ending.detail);
  });
}

runChecks(main);
