// Lighthouse's audit of the web page for scripts/bench, printed as one JSON object: the
// medians over RUNS audits of the scores (0 to 100) of performance (a phone on a slow
// connection, Lighthouse's default), accessibility, best practices and SEO, of the first
// contentful paint and the largest one (ms) and of the total blocking time (ms); the
// lowest and highest performance score; and the audits that did not pass in any run. The
// page is served compressed, under the hosts' content security policy, by the tests'
// static server.
//   node lighthouse.js DIST_DIR LIGHTHOUSE_NODE_MODULES [RUNS]
"use strict";
const { execFile } = require("child_process");
const path = require("path");
const { startServer } = require("./static_server");

const [distDir, modules, runsText] = process.argv.slice(2);
const RUNS = Number(runsText) || 5;
const CHROMIUM = process.env.TOVEKIN_CHROMIUM || "/usr/bin/chromium";

function chromeFlags() {
  const flags = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    // The game draws with WebGL, which headless chromium draws through SwiftShader.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  ];
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  return flags.join(" ");
}

function lighthouse(url) {
  const cli = path.join(modules, "lighthouse", "cli", "index.js");
  const args = [cli, url, "--output=json", "--output-path=stdout", "--quiet",
                "--only-categories=performance,accessibility,best-practices,seo",
                `--chrome-flags=${chromeFlags()}`];
  return new Promise((resolve, reject) => {
    execFile(process.execPath, args, { env: { ...process.env, CHROME_PATH: CHROMIUM },
                                       maxBuffer: 64 << 20, timeout: 180000 },
             (error, stdout, stderr) => (error ? reject(new Error(`${error}\n${stderr}`))
                                               : resolve(JSON.parse(stdout))));
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function main() {
  const server = await startServer(distDir, { compressed: true });
  try {
    const runs = [];
    const failed = new Set();
    let version = null;
    for (let i = 0; i < RUNS; i++) {
      const report = await lighthouse(server.url);
      version = report.lighthouseVersion;
      const score = (name) => Math.round(report.categories[name].score * 100);
      runs.push({
        performance: score("performance"),
        accessibility: score("accessibility"),
        best_practices: score("best-practices"),
        seo: score("seo"),
        first_contentful_paint_ms: report.audits["first-contentful-paint"].numericValue,
        largest_contentful_paint_ms: report.audits["largest-contentful-paint"].numericValue,
        total_blocking_time_ms: report.audits["total-blocking-time"].numericValue,
      });
      Object.values(report.audits)
        .filter((audit) => audit.scoreDisplayMode === "binary" || audit.scoreDisplayMode === "numeric")
        .filter((audit) => audit.score !== null && audit.score < 0.9)
        .forEach((audit) => failed.add(audit.id));
    }
    const medians = Object.fromEntries(Object.keys(runs[0]).map(
      (key) => [key, median(runs.map((run) => run[key]))]));
    const performance = runs.map((run) => run.performance);
    console.log(JSON.stringify({
      lighthouse: version,
      runs: RUNS,
      ...medians,
      performance_lowest: Math.min(...performance),
      performance_highest: Math.max(...performance),
      failed: [...failed],
    }));
  } finally {
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
