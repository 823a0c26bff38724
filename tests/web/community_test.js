// The page's community levels in headless chromium, against a real community service that
// serves the built page: a level found by search, its route map and board, played with a
// winning replay held key by key through the page, its clear verified and on the board;
// likes from a named player; a level whose title, author and lines hold markup shown as
// the characters typed; an opened level played again with the service stopped.
//   node community_test.js DIST_DIR TOVEKIN_SERVER REPO_DIR [SCREENSHOT]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launchChromium, check, runChecks, pageKeepingErrors } = require("./browser");
const { startService: startServiceOf, stopService, call } = require("./service");

const [distDir, serverProgram, repoDir, screenshotFile] = process.argv.slice(2);
const startService = (dataDir) => startServiceOf(serverProgram, distDir, dataDir);

const HOSTILE_NAME = "<img src=x onerror=alert(1)>";
const HOSTILE_TITLE = "<script>window.pwned=1</script><b>Bold</b>";
const HOSTILE_LINES = [
  "<img src=x onerror=\"window.pwned=2\"> hello",
  "<a href=\"javascript:window.pwned=3\">click</a> &amp; more",
  "</li><li>not a line</li><script>window.pwned=4</script>",
];

// Publishes a level with its winning replay and waits until it is proven.
async function publish(service, token, title, levelText, replay) {
  const sent = await call(service, "POST", "/api/levels", { title, level: levelText, replay }, token);
  if (sent.status !== 202) throw new Error(`publish ${title}: ${sent.status} ${JSON.stringify(sent.body)}`);
  const end = Date.now() + 60000;
  for (;;) {
    const level = await call(service, "GET", `/api/levels/${sent.body.id}`, undefined, token);
    if (level.body.status === "proven") return sent.body.id;
    if (level.body.status === "unproven" || level.body.status === "impossible" || Date.now() > end) {
      throw new Error(`publish ${title}: ${JSON.stringify(level.body)}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Holds the replay's keys in the page frame by frame, as the game reads them: the keys of
// frame N go down (or up) once the game has recorded N frames of the level's play. Begins
// when the page hands the level over, so that the level's first frame reads frame 0.
function installKeyDriver(page, replay) {
  return page.evaluate((script) => {
    const CODES = { left: ["ArrowLeft", "ArrowLeft"], right: ["ArrowRight", "ArrowRight"],
                    up: ["ArrowUp", "ArrowUp"], down: ["ArrowDown", "ArrowDown"],
                    space: ["Space", " "], lshift: ["ShiftLeft", "Shift"],
                    rshift: ["ShiftRight", "Shift"], enter: ["Enter", "Enter"],
                    escape: ["Escape", "Escape"], backspace: ["Backspace", "Backspace"] };
    const frames = [];
    for (const line of script.split("\n")) {
      const trimmed = line.trim();
      if (trimmed === "" || trimmed.startsWith("#")) continue;
      const [count, keys] = trimmed.split(/\s+/);
      const held = keys === "-" ? [] : keys.split("+");
      for (let i = 0; i < Number(count); i++) frames.push(held);
    }
    let down = [];
    const canvas = document.getElementById("canvas");
    function hold(keys) {
      for (const key of down) {
        if (!keys.includes(key)) {
          canvas.dispatchEvent(new KeyboardEvent("keyup", { code: CODES[key][0], key: CODES[key][1], bubbles: true }));
        }
      }
      for (const key of keys) {
        if (!down.includes(key)) {
          canvas.dispatchEvent(new KeyboardEvent("keydown", { code: CODES[key][0], key: CODES[key][1], bubbles: true }));
        }
      }
      down = keys;
    }
    window.driven = new Promise((resolve) => {
      const drop = Module._tovekin_drop_level;
      Module._tovekin_drop_level = (at, size) => {
        drop(at, size);
        Module._tovekin_drop_level = drop;
        hold(frames[0]);
        let started = false;
        const step = () => {
          const n = Module._tovekin_played_frames();
          if (n >= 0) started = true;
          if ((started && n < 0) || n >= frames.length) {
            hold([]);
            resolve(n);
            return;
          }
          if (n >= 0) hold(frames[n]);
          requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
      };
    });
  }, replay);
}

const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const rowTitles = (page) =>
  page.$$eval("#community-rows tr .level-open", (buttons) => buttons.map((b) => b.textContent));

// The element's text once it matches `pattern` (or as it is after `ms`).
async function waitForText(page, selector, pattern, ms = 20000) {
  await page.waitForFunction(
    (s, source) => new RegExp(source).test(document.querySelector(s).textContent),
    { timeout: ms }, selector, pattern.source,
  ).catch(() => {});
  return text(page, selector);
}

async function search(page, words) {
  await page.$eval("#community-q", (input) => { input.value = ""; });
  await page.type("#community-q", words);
  await page.click("#community-find");
  await page.waitForFunction(() => document.getElementById("community-page-number").textContent !== "",
                             { timeout: 10000 });
  await new Promise((r) => setTimeout(r, 300));
}

async function openLevel(page, title) {
  const buttons = await page.$$("#community-rows .level-open");
  for (const button of buttons) {
    if ((await button.evaluate((b) => b.textContent)) === title) {
      await button.click();
      await page.waitForFunction((t) => document.getElementById("level-title").textContent === t,
                                 { timeout: 10000 }, title);
      await page.waitForFunction(() => document.getElementById("level-board").children.length > 0,
                                 { timeout: 10000 });
      return true;
    }
  }
  return false;
}

async function main() {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "tovekin-community-"));
  const service = await startService(dataDir);
  const browser = await launchChromium();
  const pageErrors = [];
  try {
    const meadow = fs.readFileSync(path.join(repoDir, "levels", "01-meadow.json"), "utf8");
    const replay = fs.readFileSync(path.join(repoDir, "tests", "fixtures", "replays", "level-01.replay"), "utf8");
    const author = await call(service, "POST", "/api/authors", { name: "Hana" });
    const meadowId = await publish(service, author.body.token, "Meadow of blobs", meadow, replay);

    const page = await pageKeepingErrors(browser, pageErrors);
    page.on("console", (message) => {
      if (message.type() === "error" && /Content Security Policy/.test(message.text())) {
        pageErrors.push(message.text());
      }
    });
    page.on("dialog", (dialog) => { pageErrors.push(`dialog: ${dialog.message()}`); dialog.dismiss(); });
    await page.bringToFront();
    await page.setViewport({ width: 1296, height: 864 });
    await page.goto(service.url + "/");
    await page.waitForFunction(() => Module.ready, { timeout: 60000 });
    await page.waitForFunction(() => !document.getElementById("community-open").hidden,
                               { timeout: 10000 }).catch(() => {});
    check("the page served by the service offers its community levels",
          await page.$eval("#community-open", (b) => !b.hidden));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 10000 });

    // --- found by search, its route and board ---------------------------------------------
    await page.click("#community-open");
    check("the community section opens", await page.$eval("#community", (s) => !s.hidden));
    // Typed with a space and a Backspace, which the game's keys must leave to the box.
    await search(page, "meadow off");
    await page.focus("#community-q");
    await page.keyboard.press("Backspace");
    await page.click("#community-find");
    await page.waitForFunction(() => document.querySelectorAll("#community-rows tr").length === 1,
                               { timeout: 10000 }).catch(() => {});
    check("a search finds the level by its title", String(await rowTitles(page)) === "Meadow of blobs",
          String(await rowTitles(page)));
    const row = await page.$$eval("#community-rows tr td", (cells) => cells.map((c) => c.textContent));
    check("its row: author, character, size, difficulty, plays, clear rate, likes",
          row[1] === "Hana" && row[2] === "nibly" && /^\d+ × \d+$/.test(row[3]) &&
          /^[1-5] of 5$/.test(row[4]) && row[5] === "0" && row[6] === "–" && row[7] === "0",
          JSON.stringify(row));
    await search(page, "Hana");
    check("a search finds it by its author", String(await rowTitles(page)) === "Meadow of blobs");
    check("the level opens", await openLevel(page, "Meadow of blobs"));
    check("no clear yet", (await text(page, "#level-board")) === "No clear yet.");
    await page.click("#level-route");
    const route = await page.waitForFunction(() => {
      const image = document.getElementById("level-route-map");
      return !image.hidden && image.complete && image.naturalWidth > 0 ? image.naturalWidth : 0;
    }, { timeout: 20000 }).then((h) => h.jsonValue()).catch(() => 0);
    check("\"show how it is won\" shows the route map", route > 0);

    // --- played through the page's keys, its clear verified --------------------------------
    await installKeyDriver(page, replay);
    await page.click("#level-play");
    await page.waitForFunction(() => document.getElementById("community").hidden, { timeout: 10000 })
      .catch(() => {});
    check("the section closes for the play", await page.$eval("#community", (s) => s.hidden));
    const framesDriven = await page.evaluate(() => window.driven);
    const status = await waitForText(page, "#community-status", /verified|not|error/);
    check("the win is sent and verified", /^Your clear is verified: \d+ frames\.$/.test(status),
          `${status} (driven ${framesDriven})`);
    const boardText = await waitForText(page, "#level-board", /^anonymous/);
    check("the clear is on the board, anonymous", /^anonymous: \d+ frames/.test(boardText), boardText);
    const counted = await call(service, "GET", `/api/levels/${meadowId}`);
    check("the start is counted as a play and the win as a clear",
          counted.body.plays === 1 && counted.body.clears === 1, JSON.stringify(counted.body));

    // --- likes need a name ----------------------------------------------------------------
    await page.click("#level-like");
    check("a like without a name asks for one",
          /type a name first/.test(await waitForText(page, "#community-status", /name/)));
    await page.type("#community-name", "Kazu");
    await page.click("#level-like");
    await waitForText(page, "#community-status", /^You like this level\.$/);
    const liked = await call(service, "GET", `/api/levels/${meadowId}`);
    check("a named player's like is counted", liked.body.likes === 1, JSON.stringify(liked.body));

    if (screenshotFile) {
      // A fuller list for the picture: more levels by more authors.
      const more = [["Mika", "02-long-road.json", "level-02.replay", "Thorny road"],
                    ["Rin", "03-thorn-fields.json", "level-03.replay", "Island hopping"]];
      for (const [name, file, script, title] of more) {
        const someone = await call(service, "POST", "/api/authors", { name });
        await publish(service, someone.body.token, title,
                      fs.readFileSync(path.join(repoDir, "levels", file), "utf8"),
                      fs.readFileSync(path.join(repoDir, "tests", "fixtures", "replays", script), "utf8"));
      }
      await search(page, "");
      await page.$eval("#community-level", (d) => { d.hidden = true; });
      await page.screenshot({ path: screenshotFile });
      await page.$eval("#community-level", (d) => { d.hidden = false; });
    }

    // --- markup shown as text -------------------------------------------------------------
    // The same level with markup for its title, its author's name and its lines.
    const hostileLevel = JSON.parse(meadow);
    hostileLevel.start_dialogue.forEach((line, i) => { line.text = HOSTILE_LINES[i]; });
    const hostile = await call(service, "POST", "/api/authors", { name: HOSTILE_NAME });
    await publish(service, hostile.body.token, HOSTILE_TITLE, JSON.stringify(hostileLevel), replay);
    await search(page, "Bold");
    check("the hostile title is listed as typed", String(await rowTitles(page)) === HOSTILE_TITLE,
          String(await rowTitles(page)));
    check("the hostile author's name is shown as typed",
          (await page.$eval("#community-rows tr td:nth-child(2)", (c) => c.textContent)) === HOSTILE_NAME);
    check("the hostile level opens", await openLevel(page, HOSTILE_TITLE));
    await page.waitForFunction((first) => {
      const line = document.querySelector("#level-lines li");
      return line && line.textContent === first;
    }, { timeout: 10000 }, HOSTILE_LINES[0]).catch(() => {});
    const lines = await page.$$eval("#level-lines li", (items) => items.map((i) => i.textContent));
    check("its lines are shown as typed", JSON.stringify(lines) === JSON.stringify(HOSTILE_LINES),
          JSON.stringify(lines));
    const dom = await page.evaluate(() => ({
      pwned: window.pwned,
      elements: Array.from(document.querySelectorAll(
        "#community script, #community img:not(#level-route-map), #community a, #community b"))
        .map((e) => e.outerHTML),
      facts: document.getElementById("level-facts").textContent,
    }));
    check("no element comes from the texts and nothing of theirs ran",
          dom.pwned === undefined && dom.elements.length === 0 && dom.facts.includes(HOSTILE_NAME),
          JSON.stringify(dom));

    // --- an opened level plays without the service ----------------------------------------
    await search(page, "meadow");
    await openLevel(page, "Meadow of blobs");
    await stopService(service);
    await page.click("#level-play");
    const offline = await waitForText(page, "#community-status", /^(Playing|error)/);
    check("with the service stopped, an opened level still plays", offline.startsWith("Playing Meadow"),
          offline);
    await page.waitForFunction(() => Module._tovekin_played_frames() > 10, { timeout: 10000 })
      .catch(() => {});
    check("the game plays it", await page.evaluate(() => Module._tovekin_played_frames() > 10));

    // What was never fetched cannot be shown without the service: a line says so.
    await page.click("#community-open");
    await page.$eval("#community-q", (input) => { input.value = "never searched"; });
    await page.click("#community-find");
    const gone = await waitForText(page, "#community-status", /^error/);
    check("a search with the service stopped says it does not answer",
          gone === "error: the list: the community service does not answer", gone);

    check("no page errors and nothing refused by the policy", pageErrors.length === 0,
          pageErrors.join("; "));
  } finally {
    await browser.close();
    await stopService(service);
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
}

runChecks(main);
