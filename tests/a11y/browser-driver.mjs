// The web edition on the screen reader's desktop: the site served on
// 127.0.0.1 and the game's page opened in a window of Chromium or Firefox
// ESR (ORVAK_BROWSER), with the browser's accessibility on, for the player's
// keys to reach through the X server. It only watches: one JSON line on
// standard output for each change the player waits for.
//
//   {"url": URL}                   the site's address, for the player to open
//   {"loaded": true}               the page has loaded (the start screen)
//   {"reads": N, "focus": ID}      the game waits for a key (N: each such
//                                  wait so far), the focus on element ID
//   {"ended": STATUS, "page": T, "focus": ID}  the run has ended
//
// It runs until its standard input closes.
//   node tests/a11y/browser-driver.mjs [VIEW]   (page or text; default page)
import readline from "node:readline";

import * as h from "../platform/web/node/harness.mjs";

const view = process.argv[2] ?? "page";

function say(message) {
  process.stdout.write(JSON.stringify(message) + "\n");
}

// Counts each wait for a key as it starts, whatever wakes it.
function countReads() {
  window.orvakReads = 0;
  new MutationObserver(() => {
    if (document.body.dataset.awaiting === "key") {
      ++window.orvakReads;
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-awaiting"] });
}

const server = await h.serve();
// Chromium builds its accessibility tree for a screen reader it finds on
// the accessibility bus; forced on, it does not depend on finding it.
const browser = await h.openBrowser({
  headless: false,
  args: ["--force-renderer-accessibility", "--window-position=0,0", "--window-size=1280,1000",
    ...(process.getuid() === 0 ? ["--no-sandbox"] : [])],
});
let closing = false;
async function close() {
  if (closing) {
    return;
  }
  closing = true;
  await browser.close().catch(() => {});
  await server.close();
  process.exit(0);
}
readline.createInterface({ input: process.stdin }).on("close", close);

const [page] = await browser.pages();
await page.evaluateOnNewDocument(new Function(
  `try { localStorage.setItem("orvak9-view", "${view}"); } catch (error) {}\n(${countReads.toString()})();`));
// The player opens the page: its address typed into the browser's own
// address bar, so that the page has the keyboard as it would have.
say({ url: server.url });
await h.waitFor(() => page.evaluate((url) => location.href === url && document.readyState === "complete",
  server.url).catch(() => false), "the page's load", 120000);
say({ loaded: true });

let reads = 0;
for (;;) {
  const state = await page.evaluate(() => ({
    awaiting: document.body.dataset.awaiting === "key",
    reads: window.orvakReads,
    status: document.body.dataset.status ?? null,
    focus: document.activeElement?.id ?? "",
    page: document.getElementById("page-text").textContent,
  })).catch(() => null);
  if (state === null) {
    break;
  }
  if (state.status !== null) {
    say({ ended: Number(state.status), page: state.page, focus: state.focus });
    break;
  }
  if (state.awaiting && state.reads !== reads) {
    reads = state.reads;
    say({ reads, focus: state.focus });
  }
  await new Promise((resolve) => setTimeout(resolve, 25));
}
await new Promise(() => {});  // until standard input closes
