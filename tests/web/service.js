// The community service for the browser tests: `tovekin-server serve` on a free loopback
// port, serving the built page, and calls to its API from the test itself.
"use strict";
const { spawn } = require("child_process");

// Resolves once the service says where it listens, with its address and its process. With
// no `workers` nothing proves the levels sent: they stay queued.
function startService(serverProgram, distDir, dataDir, workers = 1) {
  return new Promise((resolve, reject) => {
    const child = spawn(serverProgram, ["serve", "--listen", "127.0.0.1:0", "--data", dataDir,
                                        "--web", distDir, "--workers", String(workers)],
                        { stdio: ["ignore", "pipe", "inherit"] });
    let output = "";
    const timer = setTimeout(() => { child.kill("SIGKILL"); reject(new Error("no listening line")); },
                             30000);
    child.stdout.on("data", (data) => {
      output += data;
      const match = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(output);
      if (match) {
        clearTimeout(timer);
        resolve({ url: match[1], child });
      }
    });
    child.on("exit", (code) => { clearTimeout(timer); reject(new Error(`server ended: ${code}`)); });
  });
}

function stopService(service) {
  return new Promise((resolve) => {
    if (service.child.exitCode !== null) return resolve();
    service.child.removeAllListeners("exit");
    service.child.on("exit", () => resolve());
    service.child.kill("SIGTERM");
  });
}

async function call(service, method, pathName, body, token) {
  const headers = { "Content-Type": "application/json" };
  if (token) headers.Authorization = `Bearer ${token}`;
  const response = await fetch(service.url + pathName,
                               { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  const text = await response.text();
  return { status: response.status, body: text ? JSON.parse(text) : null };
}

module.exports = { startService, stopService, call };
