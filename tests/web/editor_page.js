// How the browser tests work the page's editor: its cells under the mouse, its keys with a
// modifier held, whether it runs, and the levels the page keeps in the browser's storage.
"use strict";
const { animationFrames } = require("./browser");
const { press } = require("./game_screen");

// The editor draws into the window itself, not into the letterboxed canvas: cell (0, 0)'s
// corner is at window point (432, 432) at zoom 1.
function cellPoint(row, col, zoom = 1) {
  return [432 + zoom * (36 * col + 18), 432 + zoom * (36 * row + 18)];
}

async function overCell(page, row, col) {
  await page.mouse.move(...cellPoint(row, col));
  await animationFrames(page, 2);
}

// The game samples the devices once a frame, so a button is held over two frames.
async function clickCell(page, row, col) {
  await overCell(page, row, col);
  await page.mouse.down();
  await animationFrames(page, 2);
  await page.mouse.up();
  await animationFrames(page, 2);
}

async function withHeld(page, modifier, key) {
  await page.keyboard.down(modifier);
  await animationFrames(page, 1);
  await press(page, key);
  await page.keyboard.up(modifier);
  await animationFrames(page, 2);
}

const editing = (page) => page.evaluate(() => Module.editing);
const waitForEditing = (page, wanted) =>
  page.waitForFunction((w) => Module.editing === w, { timeout: 10000 }, wanted).then(() => true,
                                                                                    () => false);

// The bytes the page keeps for `name` in the browser's storage, or null.
function keptBytes(page, name) {
  return page.evaluate((wanted) => new Promise((resolve, reject) => {
    const open = indexedDB.open("tovekin");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction("levels").objectStore("levels").get(wanted);
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result ? Array.from(get.result.bytes) : null);
      };
      get.onerror = () => reject(get.error);
    };
  }), name).then((bytes) => (bytes ? Buffer.from(bytes) : null));
}

module.exports = { cellPoint, overCell, clickCell, withHeld, editing, waitForEditing, keptBytes };
