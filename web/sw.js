// The site kept for playing with no network: every file of one build in a
// cache named after that build. Each file's address names its build
// (file?b=BUILD), so the browser's cache never gives one build's file for
// another's: installing takes what the page has just loaded from there,
// and the network only for what it has not. A new build installs whole
// into a cache of its own and takes over at once; the old build's cache
// goes. The page itself comes from the network while there is one, so the
// next load after an update is the new build, whole; with no network the
// cached page asks only for files in its own build's cache.
"use strict";

const kBuild = "@ORVAK_SITE_BUILD@";
const kCache = `orvak9-${kBuild}`;
const kFiles = [@ORVAK_SITE_FILES@];
// Kept once the browser has asked for them: it fetches them itself, past
// the page's cache, so taking them at install would fetch them twice.
const kIcons = [@ORVAK_SITE_ICONS@].map((file) => new URL(file, self.location).href);

// The page of this build: the one the browser has just loaded if it is,
// else the server's.
async function thisBuildsPage() {
  const marker = `data-build="${kBuild}"`;
  for (const cache of ["force-cache", "no-cache"]) {
    const response = await fetch(new Request("./", { cache }));
    if (response.ok && (await response.clone().text()).includes(marker)) {
      return response;
    }
  }
  throw new Error(`the server's page is not build ${kBuild}`);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    await cache.put("./", await thisBuildsPage());
    await cache.addAll(kFiles.filter((file) => file !== "./")
      .map((file) => new Request(file, { cache: "force-cache" })));
    await self.skipWaiting();
  })());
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
  if (request.mode === "navigate") {
    // The newest page while the server answers; this build's without it.
    event.respondWith(fetch(request.url, { cache: "no-cache", credentials: "same-origin" })
      .then((response) => (response.ok ? response : Promise.reject(new Error(`HTTP ${response.status}`))))
      .catch(() => caches.open(kCache).then((cache) => cache.match("./")))
      .then((response) => response ?? Response.error()));
    return;
  }
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const cached = await cache.match(request);
    if (cached) {
      return cached;
    }
    const response = await fetch(request);
    if (response.ok && kIcons.includes(request.url)) {
      await cache.put(request, response.clone());
    }
    return response;
  }));
});
