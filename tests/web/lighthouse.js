// Lighthouse's audit of the web page for scripts/bench, printed as one JSON object: the
// scores (0 to 100) of performance (a phone on a slow connection, Lighthouse's default),
// accessibility, best practices and SEO, the first contentful paint and the largest one
// (ms), the total blocking time (ms), and the audits that did not pass. The page is served
// compressed, under the hosts' content security policy, by the tests' static server.
//   node lighthouse.js DIST_DIR LIGHTHOUSE_NODE_MODULES
"use strict";
const { execFile } = require("child_process");
const path = require("path");
const { startServer } = require("./static_server");

const [distDir, modules] = process.argv.slice(2);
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

async function main() {
  const server = await startServer(distDir, { compressed: true });
  try {
    const report = await lighthouse(server.url);
    const score = (name) => Math.round(report.categories[name].score * 100);
    const failed = Object.values(report.audits)
      .filter((audit) => audit.scoreDisplayMode === "binary" || audit.scoreDisplayMode === "numeric")
      .filter((audit) => audit.score !== null && audit.score < 0.9)
      .map((audit) => audit.id);
    console.log(JSON.stringify({
      lighthouse: report.lighthouseVersion,
      performance: score("performance"),
      accessibility: score("accessibility"),
      best_practices: score("best-practices"),
      seo: score("seo"),
      first_contentful_paint_ms: report.audits["first-contentful-paint"].numericValue,
      largest_contentful_paint_ms: report.audits["largest-contentful-paint"].numericValue,
      total_blocking_time_ms: report.audits["total-blocking-time"].numericValue,
      failed,
    }));
  } finally {
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
