// The HTTP client's browser form in headless chromium, under the service's
// Content-Security-Policy: a page of the same origin as its server makes the calls a frame
// loop makes and writes what came back; connect-src 'self' lets nothing else through. And
// the community record, kept in the page's storage.
//   node net_test.js NET_PROBE_DIR
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { launchChromium } = require("./browser.js");

const POLICY =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
  "img-src 'self' data: blob:; connect-src 'self'; worker-src 'self'; manifest-src 'self'; " +
  "media-src 'self' blob:; font-src 'self'; object-src 'none'; base-uri 'none'; " +
  "form-action 'self'; frame-ancestors 'none'";
const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm" };

function serve(root) {
  const silent = [];
  const server = http.createServer((request, response) => {
    let body = "";
    request.on("data", (chunk) => (body += chunk));
    request.on("end", () => {
      const url = new URL(request.url, "http://127.0.0.1");
      const send = (status, text, headers = {}) => {
        response.writeHead(status, { "Content-Type": "text/plain", ...headers });
        response.end(text);
      };
      switch (url.pathname) {
        case "/echo":
          return send(request.method === "POST" ? 201 : 200,
            `${request.method} [${body}] ${request.headers.authorization || ""}`);
        case "/missing":
          return send(404, '{"error":"NotFound"}');
        case "/busy":
          return send(429, '{"error":"RateLimited"}', { "Retry-After": "7" });
        case "/moved":
          return send(307, "", { Location: "http://127.0.0.1:1/echo" });
        case "/big":
          return send(200, "x".repeat(5000));
        case "/silent":
          silent.push(response);  // answered only when the test ends
          return;
      }
      const file = path.join(root, path.basename(url.pathname === "/" ? "index.html" : url.pathname));
      fs.readFile(file, (error, data) => {
        if (error) return send(404, "");
        response.writeHead(200, {
          "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
          "Content-Security-Policy": POLICY,
        });
        response.end(data);
      });
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => {
          for (const r of silent) r.destroy();
          server.close();
        },
      });
    });
  });
}

const EXPECTED = [
  "get 200 GET [] Bearer t0k",
  'post 201 POST [{"name":"ann"}] Bearer t0k',
  "put 200 PUT [new] Bearer t0k",
  "delete 200 DELETE [] Bearer t0k",
  'missing 404 {"error":"NotFound"}',
  'busy 429 {"error":"RateLimited"} retry 7',
  "moved Unexpected",  // a redirect is never followed; the browser hides where it led
  "big ResponseTooBig",
  "silent NetworkTimeout",
  "elsewhere NetworkUnreachable",  // another origin: the policy's connect-src stops it
  "injected InvalidCharacter",
  "unsendable InvalidCharacter",
  "store kept tovekin.community",
  "done",
];

(async () => {
  const server = await serve(process.argv[2]);
  const browser = await launchChromium();
  let failures = 0;
  try {
    const page = await browser.newPage();
    const violations = [];
    page.on("console", (message) => {
      if (/Content Security Policy|Refused to/.test(message.text())) violations.push(message.text());
    });
    await page.goto(server.url);
    await page.waitForFunction(() => /done\n$/.test(document.getElementById("results").textContent),
      { timeout: 30000 });
    const lines = (await page.$eval("#results", (e) => e.textContent)).trim().split("\n");
    EXPECTED.forEach((expected, i) => {
      if (lines[i] !== expected) {
        console.log(`FAIL: line ${i}: [${lines[i]}], expected [${expected}]`);
        failures++;
      }
    });
    // Only the call to another origin may be refused by the policy.
    const others = violations.filter((v) => !v.includes("127.0.0.1:1"));
    if (others.length) {
      console.log(`FAIL: the policy refused: ${others.join("; ")}`);
      failures++;
    }
  } finally {
    await browser.close();
    server.close();
  }
  if (failures) process.exit(1);
  console.log("net: all browser calls as expected");
})().catch((error) => {
  console.log(`FAIL: ${error.stack || error}`);
  process.exit(1);
});
