// Publishing from the page's editor in headless chromium, against a real community service
// that serves the built page: a level opened in the editor, won with F5 through the page's
// keys, published with Ctrl+U (the first publish asks for the author's name, the title
// offered is the file's name) and followed to "proven" on the page's line, proven by the
// author's own win and found in the service's list; then, the service stopped, Ctrl+U
// gives a clear line and the level in the editor keeps its unsaved change; and a service
// that stops while the upload waits for its proof gives the line too, not the last status
// the page saw.
//   node publish_test.js DIST_DIR TOVEKIN_SERVER
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launchChromium, animationFrames, check, runChecks } = require("./browser");
const { press } = require("./game_screen");
const { clickCell, withHeld, waitForEditing, keptBytes } = require("./editor_page");
const { startService, stopService, call } = require("./service");

const [distDir, serverProgram] = process.argv.slice(2);

// A 12 x 12 room as the writer writes it: a floor of grass under columns 0 to 7 (`floor`
// cells), the nibly standing on it at column 1 and the finish five cells to its right.
function walkLevel(floor = 8) {
  const rows = [];
  for (let row = 0; row < 12; row++) {
    const cells = Array.from({ length: 12 }, (_, col) => (row === 11 && col < floor ? '"grass"' : '"air"'));
    rows.push(`[${cells.join(",")}]`);
  }
  return `{"tiles":[${rows.join(",")}],"start":{"row":10,"col":1},"start_facing":"right",` +
         `"finish":[{"row":10,"col":6}],"carrots":[],"enemies":[],` +
         `"start_dialogue":[],"finish_dialogue":[],"is_final_level":false,` +
         `"player_type":"nibly","timed_spawns":[],"timer":null}`;
}

const message = (page) =>
  page.$eval("#message", (m) => ({ text: m.textContent, done: m.classList.contains("done") }));

// The page's line once it tells how a publish ended (or as it is after `ms`).
async function publishOutcome(page, ms = 60000) {
  await page.waitForFunction(
    () => /^publish: (level \d+: (proven|unproven|impossible)|refused|cannot|no |lost|too )/
      .test(document.getElementById("message").textContent),
    { timeout: ms }).catch(() => {});
  return message(page);
}

// The author's token as the page keeps it for the service.
const pageToken = (page, server) => page.evaluate((origin) => {
  const record = JSON.parse(localStorage.getItem("tovekin.community") || "{\"accounts\":[]}");
  const account = record.accounts.find((a) => a.server === origin);
  return account ? account.token : null;
}, server);

// A page of the service's own, under its service worker, with the editor open on `file`
// once the page has found the service it came from.
async function editOnServicePage(browser, service, file, pageErrors) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => pageErrors.push(error.message));
  await page.bringToFront();
  await page.setViewport({ width: 1296, height: 1000 });
  await page.goto(service.url + "/");
  await page.waitForFunction(() => Module.ready, { timeout: 60000 });
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 10000 })
    .catch(() => {});
  await page.waitForFunction(() => !document.getElementById("community-open").hidden,
                             { timeout: 10000 }).catch(() => {});
  await (await page.$("#edit-file")).uploadFile(file);
  const opened = await waitForEditing(page, true);
  await animationFrames(page, 3);
  return { page, opened };
}

// Ctrl+U, the author's name typed, and the title offered sent.
async function publishAs(page, name) {
  await withHeld(page, "Control", "KeyU");
  await page.keyboard.type(name, { delay: 50 });
  await animationFrames(page, 3);
  await press(page, "Enter");  // the author's name
  await press(page, "Enter");  // the title offered: the file's name
}

async function main() {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "tovekin-publish-"));
  const idleDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "tovekin-publish-idle-"));
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tovekin-publish-level-"));
  const service = await startService(serverProgram, distDir, dataDir);
  let idleService = null;
  const browser = await launchChromium();
  const pageErrors = [];
  try {
    const levelFile = path.join(scratch, "walk.json");
    fs.writeFileSync(levelFile, walkLevel());
    const { page, opened } = await editOnServicePage(browser, service, levelFile, pageErrors);
    check("the level opens in the page's editor", opened);

    // --- won with F5 from its start, through the page's keys --------------------------------
    await press(page, "F5");
    check("F5 plays the level", await waitForEditing(page, false));
    await page.keyboard.down("ArrowRight");
    await animationFrames(page, 150);
    await page.keyboard.up("ArrowRight");
    await animationFrames(page, 5);
    await press(page, "Enter");  // the victory overlay leads back to the editor
    check("the level is won and the editor is back", await waitForEditing(page, true));

    // --- published with Ctrl+U ------------------------------------------------------------
    await publishAs(page, "Ann");
    const proven = await publishOutcome(page);
    check("the page's line follows the upload to \"proven\"",
          /^publish: level \d+: proven$/.test(proven.text) && proven.done, JSON.stringify(proven));
    const id = Number((/level (\d+)/.exec(proven.text) || [])[1]);

    const listed = await call(service, "GET", "/api/levels?sort=new&page=1&q=walk");
    const found = (listed.body.levels || []).find((level) => level.id === id);
    check("the service lists the level under the title offered, by the name typed",
          found !== undefined && found.title === "walk" && found.author === "Ann",
          JSON.stringify(listed.body));
    const token = await pageToken(page, service.url);
    check("the author's token is kept in the browser's storage", typeof token === "string" && token !== "");
    const detail = await call(service, "GET", `/api/levels/${id}`, undefined, token);
    check("proven by the author's own F5 win, not by a search",
          detail.body && detail.body.proof && detail.body.proof.frames_searched === 0,
          JSON.stringify(detail.body));
    const published = await fetch(`${service.url}/api/levels/${id}/file`).then((r) => r.text());
    check("the published bytes are the level as it stands, as Enter would save it",
          published === walkLevel(), published);

    // --- the service stopped: a line, and the level as it was ------------------------------
    await clickCell(page, 11, 8);  // grass under column 8: an unsaved change
    await stopService(service);
    await withHeld(page, "Control", "KeyU");
    await press(page, "Enter");  // the title offered again
    const refused = await publishOutcome(page, 30000);
    check("with the service stopped, the page's line says it cannot be reached",
          refused.text.startsWith(`publish: cannot reach ${service.url}: `) && !refused.done,
          JSON.stringify(refused));
    check("the editor is still on the level", await page.evaluate(() => Module.editing));
    await press(page, "Enter");  // saved into the browser's storage
    await page.waitForFunction(() => document.querySelectorAll("#saved-levels option").length > 0,
                               { timeout: 10000 }).catch(() => {});
    const kept = await keptBytes(page, "walk.json");
    check("the level keeps its unsaved change through the failed publish",
          kept !== null && kept.toString() === walkLevel(9), kept ? kept.toString() : "nothing kept");

    // --- a service that stops while the upload waits for its proof -------------------------
    // With no worker the level stays queued while the editor asks how it stands.
    idleService = await startService(serverProgram, distDir, idleDataDir, 0);
    const waiting = await editOnServicePage(browser, idleService, levelFile, pageErrors);
    await publishAs(waiting.page, "Bo");
    await waiting.page.waitForFunction(
      () => document.getElementById("message").textContent === "publish: level 1: queued",
      { timeout: 20000 }).catch(() => {});
    check("the page's line shows the upload queued", (await message(waiting.page)).text ===
          "publish: level 1: queued", JSON.stringify(await message(waiting.page)));
    await animationFrames(waiting.page, 70);  // the status asked for again, and kept by nothing
    await stopService(idleService);
    const lost = await publishOutcome(waiting.page, 20000);
    check("a service stopped while the proof is awaited gives its line",
          lost.text.startsWith(`publish: cannot reach ${idleService.url}: `) && !lost.done,
          JSON.stringify(lost));

    check("no errors on the page", pageErrors.length === 0, pageErrors.join("; "));
  } finally {
    await browser.close();
    await stopService(service);
    if (idleService) await stopService(idleService);
    for (const dir of [dataDir, idleDataDir, scratch]) fs.rmSync(dir, { recursive: true, force: true });
  }
}

runChecks(main);
