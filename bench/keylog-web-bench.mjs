// The web page resuming a kept victory at its last read, in Debian's
// headless Chromium: the main thread's busy time (the DevTools protocol's
// TaskDuration) and the wall time from the start key to the read on the
// page, each the median of several reloads, beside a fresh start to its
// first read. The resume should cost under 100 ms of the main thread.
//   ORVAK_HEADLESS=build/bin/orvak9-headless node bench/keylog-web-bench.mjs [SITE]
import path from "node:path";

process.env.ORVAK_WEB_SITE = path.resolve(process.argv[2] ?? process.env.ORVAK_WEB_SITE ?? "build-web/site");
process.env.ORVAK_HEADLESS ??= path.resolve("build/bin/orvak9-headless");
const h = await import("../tests/platform/web/node/harness.mjs");

const kReloads = 7;
const kVictory = ["", "", "", "Y", "V", "Y", "Y", "3", "F", "Y", "Y", "S", "Y", "", "P", "F", "", "", ""];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function taskSeconds(page) {
  return (await page.metrics()).TaskDuration;
}

// From the start key to a read on the page: main-thread and wall time;
// and the silent replay's own time, from the run's start to the kept
// log's last key taken again (the first frame drawn after it is the page
// where the run stood).
async function startToRead(page) {
  await page.evaluate(() => {
    const log = OrvakKeyLog;
    const runStarts = log.runStarts;
    const taken = log.taken;
    let keptBytes = null;
    log.runStarts = () => {
      window.replayStart = performance.now();
      const start = runStarts();
      keptBytes = start ? start.text.length : null;
      return start;
    };
    log.taken = (line) => {
      taken(line);
      if (keptBytes !== null && log.text.length >= keptBytes && window.replayEnd === undefined) {
        window.replayEnd = performance.now();
      }
    };
  });
  const busy = await taskSeconds(page);
  const start = performance.now();
  await page.keyboard.press(" ");
  await h.waitFor(() => h.awaitingKey(page), "a read", 60000);
  const wallMillis = performance.now() - start;
  const replayMillis = await page.evaluate(() => (window.replayEnd ?? NaN) - window.replayStart);
  return { mainMillis: (await taskSeconds(page) - busy) * 1e3, wallMillis, replayMillis };
}

const server = await h.serve();
const browser = await h.openBrowser();
const { page } = await h.openGame(browser, server.url, { start: false });
await h.waitFor(() => page.evaluate(() => Module.HEAPU8 !== undefined), "the program loaded");
const fresh = await startToRead(page);
await h.answer(page, kVictory.slice(0, -1));
await h.waitFor(() => h.awaitingKey(page), "the victory's last read", 60000);
const log = await page.evaluate(() => localStorage.getItem("orvak9-run"));
console.log(`kept victory: ${log.length} bytes, ${log.split("\n").length - 2} keys`);

const resumed = [];
for (let i = 0; i < kReloads; ++i) {
  await page.reload({ waitUntil: "load" });
  // The program loaded first: its loading is no part of the resume.
  await h.waitFor(() => page.evaluate(() => Module.HEAPU8 !== undefined), "the program loaded");
  resumed.push(await startToRead(page));
  const kept = await page.evaluate(() => localStorage.getItem("orvak9-run"));
  if (kept !== log) {
    throw new Error("the resumed run kept another log");
  }
}
console.log(`fresh start to its first read: ${fresh.mainMillis.toFixed(1)} ms main thread, ${fresh.wallMillis.toFixed(0)} ms wall`);
console.log(`resume to the victory's last read (median of ${kReloads}): ` +
  `${median(resumed.map((r) => r.mainMillis)).toFixed(1)} ms main thread, ` +
  `${median(resumed.map((r) => r.wallMillis)).toFixed(0)} ms wall, of which the silent replay ` +
  `${median(resumed.map((r) => r.replayMillis)).toFixed(1)} ms`);
await browser.close();
await server.close();
