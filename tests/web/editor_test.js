// The editor on the web page, in headless chromium: a new level painted and saved with Enter
// into the browser's storage, the page reloaded and the level found again, downloaded byte
// for byte as the writer writes it, and played with Tab; a level file chosen or dropped on
// the editor's bar opened in the editor; the editor's keys kept from the browser; lint's
// markers on a grid far larger than one frame's slice of lint, kept current after an edit.
//   node editor_test.js DIST_DIR FIXTURE_DIR
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { startServer } = require("./static_server");
const {
  launchChromium, screenshot, near, waitForPicture, animationFrames, check, runChecks,
  pageKeepingErrors,
} = require("./browser");
const { waitForGameLevelSelect, press } = require("./game_screen");
const {
  cellPoint, overCell, clickCell, withHeld, editing, waitForEditing, keptBytes,
} = require("./editor_page");

const [distDir, fixtureDir] = process.argv.slice(2);

// The level the steps of main() make, as the writer writes it: a 12 x 12 new level with three
// cells of grass and one of rock on the bottom row, the start, a finish cell and a carrot.
function expectedLevel() {
  const air = (n) => Array(n).fill('"air"');
  const rows = [];
  for (let i = 0; i < 11; i++) rows.push(`[${air(12).join(",")}]`);
  rows.push(`[${['"grass"', '"grass"', '"grass"', '"rock"', ...air(8)].join(",")}]`);
  return `{"tiles":[${rows.join(",")}],"start":{"row":10,"col":0},"start_facing":"right",` +
         `"finish":[{"row":10,"col":11}],"carrots":[{"row":10,"col":5}],"enemies":[],` +
         `"start_dialogue":[],"finish_dialogue":[],"is_final_level":false,` +
         `"player_type":"nibly","timed_spawns":[],"timer":null}`;
}

// 400 x 400 cells of air over a floor of grass, 160,000 cells, far more than one frame's
// slice of lint covers: the start at the bottom left, a finish cell at the bottom right, and
// a carrot at (3, 5) walled in with grass, which lint marks as never reached.
function walledCarrotLevel() {
  const size = 400;
  const rows = [];
  for (let row = 0; row < size; row++) {
    const cells = Array(size).fill(row === size - 1 ? 1 : 0);
    if (row === 2 || row === 4) cells[5] = 1;
    if (row === 3) cells[4] = cells[6] = 1;
    rows.push(`[${cells.join(",")}]`);
  }
  return `{"tiles":[${rows.join(",")}],"start":{"row":398,"col":0},"start_facing":"right",` +
         `"finish":[{"row":398,"col":399}],"carrots":[{"row":3,"col":5}],"enemies":[],` +
         `"start_dialogue":[],"finish_dialogue":[],"is_final_level":false,` +
         `"player_type":"nibly","timed_spawns":[],"timer":null}`;
}

// A point on the right edge of lint's outline round a cell at zoom 1.
function markPoint(row, col) {
  return [432 + 36 * col + 35, 432 + 36 * row + 18];
}
const LINT_MARK = [255, 150, 0];

const savedNames = (page) =>
  page.$$eval("#saved-levels option", (options) => options.map((o) => o.value));

// Where the nibly stands in the level: the centre of its white pixels (below the HUD's
// lives) from the level's left edge, found on the line y = 300 of the sky. The camera
// follows the nibly, so the level moves in the window where the nibly does not.
function niblyInLevel(picture) {
  let edge = 0;
  while (edge < picture.width && near(picture.pixel(edge, 300), [0, 0, 0], 8)) edge++;
  return whiteCentre(picture) - edge;
}

// The centre of the white pixels in the window below the HUD, or NaN.
function whiteCentre(picture) {
  let sum = 0, count = 0;
  for (let y = 100; y < picture.height; y += 2) {
    for (let x = 0; x < picture.width; x += 2) {
      const [r, g, b] = picture.pixel(x, y);
      if (r > 235 && g > 235 && b > 235) {
        sum += x;
        count++;
      }
    }
  }
  return count > 10 ? sum / count : NaN;
}

async function dropOn(page, selector, name, bytes) {
  await page.evaluate((target, fileName, base64) => {
    const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([data], fileName, { type: "application/json" }));
    document.querySelector(target).dispatchEvent(
      new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, selector, name, Buffer.from(bytes).toString("base64"));
}

async function main() {
  const server = await startServer(distDir);
  const browser = await launchChromium();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "tovekin-downloads-"));
  const pageErrors = [];
  try {
    const page = await pageKeepingErrors(browser, pageErrors);
    const warnings = [];  // raylib's, a shader that did not compile among them
    page.on("console", (message) => {
      if (message.text().includes("WARNING")) warnings.push(message.text());
    });
    // Tall enough that the page's bars at the bottom leave the editor's 12 x 12 grid, which
    // ends at window y 864, clear for the mouse.
    const view = { width: 1296, height: 1000 };
    await page.setViewport(view);
    await page.goto(server.url);
    await waitForGameLevelSelect(page, view);
    check("a fresh browser offers no saved level and nothing to download",
          (await savedNames(page)).length === 0 &&
          (await page.$eval("#download", (b) => b.disabled)));

    // --- a new level, painted and saved ------------------------------------------
    await page.click("#new-level");
    check("New level opens the editor", await waitForEditing(page, true));
    check("the canvas has the keyboard in the editor",
          await page.evaluate(() => document.activeElement === document.getElementById("canvas")));
    await animationFrames(page, 3);
    const air = (await screenshot(page)).pixel(...cellPoint(11, 0));
    for (const col of [0, 1, 2]) await clickCell(page, 11, col);  // the brush is grass
    await press(page, "KeyU");                                     // brush rock
    await clickCell(page, 11, 3);
    await clickCell(page, 9, 9);
    await withHeld(page, "Control", "KeyZ");  // the rock at (9, 9) undone
    await overCell(page, 10, 0);
    await withHeld(page, "Shift", "KeyB");  // the start
    await overCell(page, 10, 11);
    await withHeld(page, "Shift", "KeyZ");  // a finish cell
    await overCell(page, 10, 5);
    await withHeld(page, "Shift", "KeyC");  // a carrot
    await page.mouse.move(3, 3);
    let picture = await screenshot(page);
    const grass = picture.pixel(...cellPoint(11, 1));
    const rock = picture.pixel(...cellPoint(11, 3));
    check("painting shows in the editor", !near(grass, air, 10) && !near(rock, air, 10) &&
          near(picture.pixel(...cellPoint(9, 9)), air, 10), `air ${air}, grass ${grass}`);

    // Nothing of the editor's keys goes to the browser: no focus moves, no reload, no help.
    const keptKeys = await page.evaluate(() =>
      ["Tab", "F1", "F5", "Enter", "Backspace", "Delete", "z"].filter((key) => {
        const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true,
                                                     ctrlKey: key === "z" });
        document.getElementById("canvas").dispatchEvent(event);
        return !event.defaultPrevented;
      }));
    check("the editor's keys are kept from the browser", keptKeys.length === 0,
          `default kept for ${keptKeys}`);

    await press(page, "Enter");
    await page.waitForFunction(
      () => Array.from(document.querySelectorAll("#saved-levels option")).length > 0,
      { timeout: 10000 }).catch(() => {});
    const expected = Buffer.from(expectedLevel());
    let kept = await keptBytes(page, "level-1.json");
    check("Enter keeps the level in the browser's storage as the writer writes it",
          kept !== null && kept.equals(expected), kept ? kept.toString() : "nothing kept");
    check("the saved level is offered on the page",
          String(await savedNames(page)) === "level-1.json");

    // --- the page reloaded: the level is found again and opened --------------------
    await page.reload();
    await waitForGameLevelSelect(page, view, "the level select after a reload");
    await page.waitForFunction(() => document.querySelectorAll("#saved-levels option").length > 0,
                               { timeout: 10000 }).catch(() => {});
    check("after a reload the saved level is offered again",
          String(await savedNames(page)) === "level-1.json");
    check("the game starts on the level select after a reload", !(await editing(page)));
    await page.click("#edit-saved");
    check("Edit opens the saved level in the editor", await waitForEditing(page, true));
    await page.mouse.move(3, 3);
    picture = await waitForPicture(page, "the saved level in the editor",
                                   (p) => near(p.pixel(...cellPoint(11, 1)), grass, 10), 10000)
      .catch(() => null);
    check("the reopened level shows what was saved", picture !== null &&
          near(picture.pixel(...cellPoint(11, 3)), rock, 10) &&
          near(picture.pixel(...cellPoint(11, 4)), air, 10));

    // Zoomed out, the grid is one picture drawn by a shader of its own, which must show
    // each cell's tile where the tiles drawn one by one show it.
    await press(page, "Minus");
    picture = await screenshot(page);
    check("zoomed out to 1/2, the grid picture shows the tiles in their cells",
          near(picture.pixel(...cellPoint(11, 1, 0.5)), grass, 10) &&
          near(picture.pixel(...cellPoint(11, 3, 0.5)), rock, 10) &&
          near(picture.pixel(...cellPoint(11, 4, 0.5)), air, 10) &&
          near(picture.pixel(...cellPoint(10, 1, 0.5)), air, 10));
    const shaderWarnings = warnings.filter((w) => w.includes("SHADER"));
    check("the grid picture's shader compiles in WebGL", shaderWarnings.length === 0,
          shaderWarnings.join("; "));
    await press(page, "Equal");

    // --- downloaded -----------------------------------------------------------
    const cdp = await browser.target().createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await page.click("#download");
    const file = path.join(downloads, "level-1.json");
    for (let i = 0; i < 100 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 100));
    const downloaded = fs.existsSync(file) ? fs.readFileSync(file) : null;
    check("Download saves the level's file byte for byte",
          downloaded !== null && downloaded.equals(expected),
          downloaded ? downloaded.toString() : "no file");

    // --- played with Tab ----------------------------------------------------------
    await page.focus("#canvas");
    await press(page, "Tab");
    check("Tab leaves the editor", await waitForEditing(page, false));
    check("Tab keeps the keyboard on the canvas",
          await page.evaluate(() => document.activeElement === document.getElementById("canvas")));
    await animationFrames(page, 30);
    const before = niblyInLevel(await screenshot(page));
    await page.keyboard.down("ArrowRight");
    await animationFrames(page, 30);
    await page.keyboard.up("ArrowRight");
    await animationFrames(page, 2);
    const after = niblyInLevel(await screenshot(page));
    check("the saved level is played: held Right walks the nibly right", after - before > 20,
          `from x ${before} to ${after}`);

    // --- a level file chosen, and one dropped on the editor's bar -----------------------
    const rockRoom = path.join(fixtureDir, "rock-room.json");
    const isRock = (p) => {
      const c = p.pixel(...cellPoint(4, 4));  // inside the room's rock, clear of its finish
      return Math.abs(c[0] - c[2]) < 40 && c[0] > 40 && !near(c, air, 30);
    };
    const input = await page.$("#edit-file");
    await input.uploadFile(rockRoom);
    check("a chosen file opens in the editor", await waitForEditing(page, true));
    await page.mouse.move(3, 3);
    check("the chosen file's level is shown",
          (await waitForPicture(page, "the chosen level", isRock, 10000).catch(() => null)) !== null);
    await press(page, "Tab");
    await waitForEditing(page, false);
    await dropOn(page, "#editor-bar", "dropped-room.json", fs.readFileSync(rockRoom));
    check("a file dropped on the editor's bar opens in the editor", await waitForEditing(page, true));
    // Saved, it is kept beside the first under its own name.
    await press(page, "Enter");
    await page.waitForFunction(() => document.querySelectorAll("#saved-levels option").length > 1,
                               { timeout: 10000 }).catch(() => {});
    kept = await keptBytes(page, "dropped-room.json");
    check("a dropped file saved is kept under its name",
          kept !== null && (await savedNames(page))[0] === "dropped-room.json" &&
          kept.includes(Buffer.from('"rock"')));

    // --- lint on a grid far past one frame's slice, and again after an edit ----------
    await press(page, "Tab");
    await waitForEditing(page, false);
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tovekin-lint-"));
    const walled = path.join(scratch, "walled-carrot.json");
    fs.writeFileSync(walled, walledCarrotLevel());
    await input.uploadFile(walled);
    check("a level of 160,000 cells opens in the editor", await waitForEditing(page, true));
    await animationFrames(page, 3);
    fs.rmSync(scratch, { recursive: true, force: true });
    await page.mouse.move(3, 3);
    await animationFrames(page, 3);
    const unmarked = (await screenshot(page)).pixel(...markPoint(3, 5));
    await press(page, "F1");
    picture = await waitForPicture(page, "lint's marker on the walled-in carrot",
                                   (p) => near(p.pixel(...markPoint(3, 5)), LINT_MARK, 10), 20000)
      .catch(() => null);
    check("lint marks the walled-in carrot on a grid of 160,000 cells",
          picture !== null && !near(unmarked, LINT_MARK, 10), `without the view ${unmarked}`);
    check("lint marks nothing else in view",
          picture !== null && !near(picture.pixel(...markPoint(3, 4)), LINT_MARK, 10) &&
          !near(picture.pixel(...markPoint(5, 5)), LINT_MARK, 10));
    // A carrot put inside the wall: lint starts over on the new level and marks it too.
    await overCell(page, 3, 4);
    await withHeld(page, "Shift", "KeyC");
    await page.mouse.move(3, 3);
    picture = await waitForPicture(page, "lint's marker on the carrot in the wall",
                                   (p) => near(p.pixel(...markPoint(3, 4)), LINT_MARK, 10), 20000)
      .catch(() => null);
    check("after an edit lint marks the carrot put inside the wall",
          picture !== null && near(picture.pixel(...markPoint(3, 5)), LINT_MARK, 10));

    check("no errors on the page", pageErrors.length === 0, pageErrors.join("; "));
    check("nothing on the page's message line", (await page.$eval("#message", (e) => e.textContent)) === "");
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

runChecks(main);
