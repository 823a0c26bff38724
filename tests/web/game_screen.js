// Where the game draws what the browser tests look for, and how they press its keys and
// hand it level files.
"use strict";
const { near, animationFrames, waitForPicture } = require("./browser");

const SKY = [0, 121, 241]; // the level select's background, and the meadow's sky
const BOX = [200, 50, 100];
const BOX_LIT = [255, 127, 200];
const WHITE = [255, 255, 255];
const BLACK = [0, 0, 0];

// The canvas's 864 x 864 square inside a browser window of w x h, as the game fits it.
function fit(w, h) {
  const s = Math.min(w, h) / 864;
  return { s, x: (w - 864 * s) / 2, y: (h - 864 * s) / 2 };
}
function windowPoint(view, cx, cy) {
  const f = fit(view.width, view.height);
  return [cx * f.s + f.x, cy * f.s + f.y];
}
// A point just inside level select box i's top-left corner, clear of its label.
function boxPoint(view, i) {
  return windowPoint(view, 312 + 84 * (i % 3) + 5, 270 + 84 * Math.floor(i / 3) + 5);
}
function colourAt(picture, view, cx, cy) {
  return picture.pixel(...windowPoint(view, cx, cy));
}

// The level select as drawn: box `lit` highlighted, every other box plain.
function levelSelectShows(picture, view, lit) {
  if (!near(picture.pixel(3, 3), SKY)) return false;
  for (let i = 0; i < 11; i++) {
    if (!near(picture.pixel(...boxPoint(view, i)), i === lit ? BOX_LIT : BOX)) return false;
  }
  return true;
}

// The game's own level select, box 1 lit: the page's start screen shows the same boxes
// before the game is in, and takes no level file, page control or touch button.
async function waitForGameLevelSelect(page, view, what = "the level select", ms = 60000) {
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.ready, { timeout: ms });
  return waitForPicture(page, what, (p) => levelSelectShows(p, view, 0), ms);
}

// The speech box of a level's dialogue, at the canvas's top left.
function speechBoxShown(picture, view) {
  return near(colourAt(picture, view, 320, 100), WHITE, 2);
}

// The centre of the white nibly's pixels near the ground of the meadow's first screen.
function niblyX(picture, view) {
  let sum = 0, count = 0;
  for (let cy = 400; cy < 450; cy += 2) {
    for (let cx = 0; cx < 864; cx += 2) {
      const [r, g, b] = colourAt(picture, view, cx, cy);
      if (r > 235 && g > 235 && b > 235) {
        sum += cx;
        count++;
      }
    }
  }
  return count > 20 ? sum / count : NaN;
}

// The sky at (600, 200) darkened by the pause's shade.
function shadedFrom(sky, colour) {
  return colour.every((c, i) => c < sky[i] * 0.8 || sky[i] < 10);
}

// A key held for two frames: the game reads a key's state once a frame, so a press and a
// release between two frames would not be seen.
async function press(page, key, frames = 3) {
  await page.keyboard.down(key);
  await animationFrames(page, 2);
  await page.keyboard.up(key);
  await animationFrames(page, frames);
}

// Hands a file to the page as a drop on the canvas would: the page plays it.
async function dropFile(page, name, bytes) {
  await page.evaluate(
    (fileName, base64) => {
      const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], fileName, { type: "application/json" }));
      document.getElementById("canvas").dispatchEvent(
        new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    },
    name,
    Buffer.from(bytes).toString("base64"),
  );
}

module.exports = {
  SKY, BOX, BOX_LIT, WHITE, BLACK, fit, windowPoint, boxPoint, colourAt, levelSelectShows,
  waitForGameLevelSelect, speechBoxShown, niblyX, shadedFrom, press, dropFile,
};
