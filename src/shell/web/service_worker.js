// Keeps this version of the game's page, module and pictures, so that a reload without a
// network plays the built-in levels and opens the editor; and what the page was shown of
// the community levels, so that those opened once stay playable without the service. Each version has a cache of its
// own (VERSION is written in by the build from the files' contents); a new version fills its
// cache, takes over at once and removes the caches of older ones.
"use strict";
const VERSION = "development";
const CACHE = "tovekin-" + VERSION;
const FILES = [
  "./", "index.html", "page.css", "page.js", "level_editing.js", "tovekin_start.js",
  "tovekin_start.wasm", "tovekin.js", "tovekin.wasm",
  "ending_photo.png", "icon.png", "icon-192.png", "icon-512.png", "manifest.webmanifest", "community.js",
];
// Kept across versions: the levels do not change with the game.
const COMMUNITY_CACHE = "community-levels";

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Through the browser's HTTP cache: the files the page has just loaded come from it,
      // revalidated as their headers say, instead of a second download.
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith("tovekin-") && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The community's answers come from the network when it answers, else as last seen.
function communityAnswer(request) {
  return fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(COMMUNITY_CACHE).then((cache) => cache.put(request, copy)).catch(() => {});
    }
    return response;
  }, (error) => caches.open(COMMUNITY_CACHE)
    .then((cache) => cache.match(request))
    .then((kept) => kept || Promise.reject(error)));
}

// The page's own files come from this version's cache, anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  // An author's own requests (the editor following an upload) want the service's answer
  // of the moment, or none: never one kept from before, and none is kept.
  if (request.headers.has("Authorization")) return;
  if (url.pathname.startsWith("/api/levels")) {
    event.respondWith(communityAnswer(request));
    return;
  }
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)),
  );
});
