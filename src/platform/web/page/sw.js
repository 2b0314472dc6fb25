// The page's service worker: keeps the page, its content-hashed files and icons, so the game
// starts again without a network. Written by scripts/web-package.mjs, which fills in the
// version and the list of files.
"use strict";
const VERSION = "%VERSION%";
const FILES = %PRECACHE%;
const CACHE = "fishing-" + VERSION;
const PAGE = new URL("./", self.location).href;
// How long the page waits for the network's copy of itself before taking the kept one.
const PAGE_WAIT_MS = 4000;

self.addEventListener("install", (event) => {
  // The files came moments ago with long-lived caching, so these mostly come from the
  // browser's own cache, not over the network again.
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("fishing-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

function isPage(request, url) {
  return request.mode === "navigate" || url.href === PAGE || url.href.split("?")[0] === PAGE + "index.html";
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  // The game server and anything else elsewhere go straight to the network.
  if (url.origin !== self.location.origin) return;
  if (isPage(request, url)) {
    // The network's page names the newest files; the kept one serves when there is none.
    const kept = () => caches.open(CACHE).then((c) => c.match(PAGE));
    const fresh = fetch(request).then((res) => {
      if (res.ok) {
        const copy = res.clone();
        caches.open(CACHE).then((c) => c.put(PAGE, copy));
      }
      return res;
    });
    const late = new Promise((ok) => setTimeout(ok, PAGE_WAIT_MS)).then(kept);
    event.respondWith(
      Promise.race([fresh, late.then((r) => r || fresh)]).catch(() => kept().then((r) => r || Response.error())));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then((r) => r || fetch(request)));
});
