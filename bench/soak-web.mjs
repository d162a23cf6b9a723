// Web soak: rides the elevator again and again in the web page, in each
// view, and shows what the page keeps: the reading log's elements and the
// page's whole DOM, the script heap, and the main thread's time per ride.
// The log keeps the last pages only, so each figure must level off.
//   node bench/soak-web.mjs [RIDES] [SITE] [VIEWS]
// (default: 10000, build-web/site, page,text)
// Debian's Chromium (ORVAK_BROWSER=firefox for Firefox ESR, which gives no
// heap or main-thread figures: the DOM's are still counted).
import path from "node:path";

import * as h from "../tests/platform/web/node/harness.mjs";

const rides = Number(process.argv[2] ?? 10000);
const site = path.resolve(process.argv[3] ?? "build-web/site");
const views = (process.argv[4] ?? "page,text").split(",");
const kSamples = 10;
// To the elevator: the opening's three pages, then the bridge's answers.
const kToElevator = ["", "", "", "Y", "V", "Y", "Y"];
// The rides: floor 5, the captain's quarters, where nothing happens; floor
// 4, the engine room, whose engineer asks for a speed; then floor 5 again.
// The screen is not cleared on the way, so the text scrolls.
const kCycle = [{ answer: "5", ride: true }, { answer: "4", ride: true }, { answer: "FULL", ride: false }];

const server = await h.serve(site);
const browser = await h.openBrowser();
let failed = false;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Counts every read as it starts, whatever wakes it, so that a ride is
// known to be over when the next read comes.
function countReads() {
  window.orvakReads = 0;
  new MutationObserver(() => {
    if (document.body.dataset.awaiting === "key") {
      ++window.orvakReads;
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-awaiting"] });
}

for (const view of views) {
  const { page, problems } = await h.openGame(browser, server.url, {
    beforeLoad: new Function(`localStorage.setItem("orvak9-view", "${view}");\n(${countReads})();`),
  });
  await h.answer(page, kToElevator);
  const cdp = h.isFirefox ? null : await page.createCDPSession();
  if (cdp) {
    await cdp.send("Performance.enable");
  }
  const taskSeconds = async () => {
    if (!cdp) {
      return null;
    }
    const { metrics } = await cdp.send("Performance.getMetrics");
    return metrics.find((metric) => metric.name === "TaskDuration").value;
  };
  const samples = [];
  const every = Math.max(1, Math.floor(rides / kSamples));
  let lastTasks = await taskSeconds();
  let lastAt = 0;
  const started = Date.now();
  for (let ride = 0, step = 0; ride < rides; ++step) {
    const { answer, ride: isRide } = kCycle[step % kCycle.length];
    await h.waitFor(() => h.awaitingKey(page), `the read before ride ${ride + 1}`);
    await page.keyboard.type(answer);
    const reads = await h.waitFor(() => page.evaluate((typed) => document.body.dataset.awaiting === "key" &&
      document.getElementById("answer").value === typed && window.orvakReads, answer), `'${answer}' typed`);
    await page.keyboard.press("Enter");
    await h.waitFor(() => page.evaluate((before) => window.orvakReads > before &&
      document.body.dataset.awaiting === "key", reads), `the read after ride ${ride + 1}`);
    if (!isRide) {
      continue;
    }
    ++ride;
    if (ride % every === 0 || ride === rides) {
      if (cdp) {
        await cdp.send("HeapProfiler.collectGarbage");
      }
      const counts = await page.evaluate(() => ({
        logElements: document.getElementById("log").getElementsByTagName("*").length,
        pageElements: document.getElementsByTagName("*").length,
        removedNote: document.querySelector("#log .removed") !== null,
        heap: performance.memory?.usedJSHeapSize ?? null,
      }));
      const tasks = await taskSeconds();
      const msPerRide = tasks === null ? null : (tasks - lastTasks) * 1000 / (ride - lastAt);
      lastTasks = tasks;
      lastAt = ride;
      samples.push({ ride, ...counts, msPerRide });
      console.log(`${view} view, ride ${String(ride).padStart(6)}: log ${counts.logElements} elements, ` +
        `page ${counts.pageElements}, heap ${counts.heap === null ? "n/a" : (counts.heap / 1048576).toFixed(1) + " MiB"}, ` +
        `main thread ${msPerRide === null ? "n/a" : msPerRide.toFixed(2) + " ms"} a ride` +
        `${counts.removedNote ? ", earlier pages removed" : ""} (${((Date.now() - started) / 1000).toFixed(0)} s)`);
    }
  }
  // Level: the second half of the run holds no more than the first's
  // largest, with a little room for the page being printed.
  const half = samples.slice(Math.floor(samples.length / 2));
  const firstHalf = samples.slice(0, Math.floor(samples.length / 2));
  const most = (list, key) => Math.max(...list.map((sample) => sample[key]));
  if (firstHalf.length > 0 && most(half, "logElements") > most(firstHalf, "logElements") * 1.1) {
    console.log(`${view} view: the log still grows`);
    failed = true;
  }
  if (cdp && firstHalf.length > 0) {
    const early = median(firstHalf.map((sample) => sample.msPerRide));
    const late = median(half.map((sample) => sample.msPerRide));
    console.log(`${view} view: main thread a ride, median ${early.toFixed(2)} ms in the first half, ${late.toFixed(2)} ms in the second`);
  }
  if (problems.length > 0) {
    console.log(`${view} view: ${problems.join("; ")}`);
    failed = true;
  }
  await page.close();
}
await browser.close();
await server.close();
process.exit(failed ? 1 : 0);
