// A small static file server for the browser build: one folder, loopback only, GET and
// HEAD only, nothing outside the folder. Every answer carries the content security policy
// the game's page is served with; with `compressed`, a file's .br or .gz copy beside it is
// sent when the browser takes it, as a host serving dist/web should.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".png": "image/png",
  ".css": "text/css; charset=utf-8",
  ".webmanifest": "application/manifest+json",
};

// The policy of the hosts that serve the page: nothing inline, nothing from elsewhere.
const CONTENT_SECURITY_POLICY =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
  "img-src 'self' data: blob:; connect-src 'self'; worker-src 'self'; manifest-src 'self'; " +
  "media-src 'self' blob:; font-src 'self'; object-src 'none'; base-uri 'none'; " +
  "form-action 'self'; frame-ancestors 'none'";

// The copy to send of `file` for a request's Accept-Encoding: [path, encoding or null].
function encodedCopy(file, accepted) {
  const takes = (name) => new RegExp(`(^|[ ,])${name}([ ;,]|$)`).test(accepted || "");
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (takes(encoding) && fs.existsSync(file + suffix)) return [file + suffix, encoding];
  }
  return [file, null];
}

// Serves `root` on 127.0.0.1 at a free port; resolves to {url, close}. `policy: false`
// leaves the policy out, for a page of inline scripts that is not the game's (the bench's
// bare raylib page).
function startServer(root, { compressed = false, policy = true } = {}) {
  const guarded = policy ? { "Content-Security-Policy": CONTENT_SECURITY_POLICY } : {};
  const top = path.resolve(root);
  const server = http.createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(top, "." + name);
    if (!file.startsWith(top + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const [sent, encoding] = compressed ? encodedCopy(file, request.headers["accept-encoding"])
                                        : [file, null];
    fs.readFile(sent, (error, data) => {
      if (error) {
        response.writeHead(404, guarded).end();
        return;
      }
      response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": data.length,
        "Cache-Control": "no-store",
        ...guarded,
        ...(compressed ? { Vary: "Accept-Encoding" } : {}),
        ...(encoding ? { "Content-Encoding": encoding } : {}),
      });
      response.end(request.method === "HEAD" ? undefined : data);
    });
  });
  // Connections are not kept open past a test run.
  server.keepAliveTimeout = 1000;
  server.requestTimeout = 30000;
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
      });
    });
  });
}

module.exports = { startServer, CONTENT_SECURITY_POLICY };
