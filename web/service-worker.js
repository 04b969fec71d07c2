// Offline play after the first visit: every file of the game is kept in a cache.
// Online, the network answers first (so a new build arrives at once) and refreshes
// the cache; offline, the cache answers.
const CACHE = "rimefold";
const FILES = ["./", "index.html", "rimefold.js", "rimefold.wasm", "rimefold.data", "rimefold.webmanifest", "icon.svg",
               "icon-180.png", "icon-192.png", "icon-512.png"];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then(response => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then(cache => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then(cached => cached || Response.error()))
  );
});
