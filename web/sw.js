// The site kept for playing with no network: every file of one build in a
// cache named after that build. A new build installs whole into a cache of
// its own and takes over at once; the old build's cache goes, so a page
// never gets files of two builds.
"use strict";

const kBuild = "@ORVAK_SITE_BUILD@";
const kCache = `orvak9-${kBuild}`;
const kFiles = [@ORVAK_SITE_FILES@];

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache: the files of this build, not older ones.
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith("orvak9-") && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The site's address itself is its page.
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true })
      .then((cached) => cached ?? (request.mode === "navigate" ? cache.match("./") : undefined)))
    .then((cached) => cached ?? fetch(request)));
});
