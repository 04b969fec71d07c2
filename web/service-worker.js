// Offline play, and later visits that need no network: the cache answers first.
//
// Each build is a cache of its own, named by its files' hashes. A new build's worker fills
// its cache while the old one keeps serving, and takes over only once no page of the game
// is open (the next visit), so a game in progress never changes build under the player.
const VERSION = "@RIMEFOLD_VERSION@";
const CACHE = "rimefold-" + VERSION;
const HASHED = Object.values(@RIMEFOLD_FILES@);
const PAGE = ["./", "rimefold.webmanifest", "icon.svg", "icon-180.png", "icon-192.png", "icon-512.png"];

self.addEventListener("install", event => {
  // The page registers this worker once the game has started, so the browser's HTTP cache
  // already holds the files of this visit: "force-cache" takes them from there instead of
  // the network. Names with a hash never change content, so any cached copy is right.
  // The page may have put a file in already.
  event.waitUntil(
    caches.open(CACHE).then(cache =>
      Promise.all(HASHED.map(name => cache.match(name).then(found => !found && name))).then(missing =>
        cache.addAll([
          ...missing.filter(Boolean).map(name => new Request(name, {cache: "force-cache"})),
          ...PAGE.map(name => new Request(name, {cache: "no-cache"})),
        ])
      )
    )
  );
});

self.addEventListener("activate", event => {
  event.waitUntil(
    caches
      .keys()
      .then(names => Promise.all(names.filter(name => name.startsWith("rimefold") && name !== CACHE).map(name => caches.delete(name))))
      .then(() => self.clients.claim())
  );
});

// The page is asked for as "./" or "index.html", with or without a query: one entry
// answers all of them. Every other file is its own entry, navigated to or not.
function cacheKey(request) {
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  const root = new URL("./", self.location).href;
  return url.href === root + "index.html" ? root : url.href;
}

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const key = cacheKey(request);
  event.respondWith(
    caches.open(CACHE).then(cache =>
      cache.match(key).then(cached => {
        if (cached) return cached;
        return fetch(request).then(response => {
          if (response.ok && response.type === "basic") cache.put(key, response.clone());
          return response;
        });
      })
    )
  );
});
