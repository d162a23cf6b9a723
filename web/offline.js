// After one visit the site plays with no network: its service worker
// (sw.js) keeps it.
export function keepSiteOffline() {
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
}
