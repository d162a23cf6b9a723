// After one visit the site plays with no network: its service worker
// (sw.js) keeps it. Once a newer build than this page's has taken over,
// one line says that the next load brings it.
import { build } from "./program.js";

const update = document.getElementById("update");

async function tellOfNewBuild() {
  try {
    const kept = await caches.keys();
    if (kept.some((name) => name.startsWith("orvak9-")) && !kept.includes(`orvak9-${build}`)) {
      update.textContent = "A NEW VERSION IS READY: IT STARTS WHEN THE PAGE IS LOADED AGAIN.";
      update.hidden = false;
    }
  } catch (error) {
    // no caches to look at: nothing to tell
  }
}

// Registered once the page has all it loads, so that the worker finds
// every file in the browser's cache and fetches none again.
export function keepSiteOffline(loaded) {
  if (!("serviceWorker" in navigator)) {
    return;
  }
  navigator.serviceWorker.addEventListener("controllerchange", tellOfNewBuild);
  loaded.then(() => navigator.serviceWorker.register("sw.js"))
    .then((registration) => {
      registration.addEventListener("updatefound", () => {
        const worker = registration.installing;
        worker?.addEventListener("statechange", () => {
          if (worker.state === "activated") {
            tellOfNewBuild();
          }
        });
      });
    })
    .catch(() => {});
}
