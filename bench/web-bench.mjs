// The web edition measured in Debian's headless Chromium or Firefox ESR
// (ORVAK_BROWSER, as for the tests): what a first visit transfers
// (gzip, as a server would send it) and how often each file is fetched,
// how long from navigation to the game's first frame, what the page costs
// while the title plays and while the game waits at a prompt, set against
// a page that only blinks a text caret, and, in Chromium, Lighthouse's
// mobile scores.
//   node bench/web-bench.mjs [SITE]      (default: build-web/site)
//
// The browser's cost is the processor time of all its processes (from
// /proc), the same measure in either engine; in Chromium also the main
// thread's busy time and its style and layout passes (DevTools protocol).
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";

import * as h from "../tests/platform/web/node/harness.mjs";

const site = path.resolve(process.argv[2] ?? "build-web/site");
const kLoads = 5;
const kIdleSeconds = 10;
const kFirstVisitBytesWanted = 135000;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}

// Transfer size of the site's files, each once.
let raw = 0;
let gzipped = 0;
for (const name of fs.readdirSync(site).sort()) {
  const file = path.join(site, name);
  raw += fs.statSync(file).size;
  gzipped += gzipSize(file);
}
console.log(`${h.engine}: site ${raw} bytes, gzip ${gzipped}`);

const server = await h.serve(site);
const browser = await h.openBrowser();

// Processor time of the browser's processes, in seconds: the launched
// one and everything under it.
function browserCpuSeconds() {
  const root = browser.process()?.pid;
  const parents = new Map();
  const times = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(fields[1]));
      times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // gone meanwhile
    }
  }
  const under = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at) ?? 0) {
      if (at === root) {
        return true;
      }
    }
    return false;
  };
  let ticks = 0;
  for (const [pid, time] of times) {
    if (under(pid)) {
      ticks += time;
    }
  }
  return ticks / 100;  // USER_HZ
}

// The page's cost over `seconds` of doing nothing from now: the browser's
// processor time and, in Chromium, its main thread and its style and
// layout passes.
async function cost(page, seconds) {
  let session = null;
  const metrics = async () => {
    if (!session) {
      return {};
    }
    const list = (await session.send("Performance.getMetrics")).metrics;
    return Object.fromEntries(list.map((m) => [m.name, m.value]));
  };
  if (!h.isFirefox) {
    session = await page.createCDPSession();
    await session.send("Performance.enable");
  }
  const before = await metrics();
  const cpuBefore = browserCpuSeconds();
  const wallStart = Date.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const wall = (Date.now() - wallStart) / 1000;
  const cpu = browserCpuSeconds() - cpuBefore;
  const after = await metrics();
  const result = { wall, cpuPercent: 100 * cpu / wall };
  if (session) {
    result.mainPercent = 100 * (after.TaskDuration - before.TaskDuration) / wall;
    result.stylesPerSecond = (after.RecalcStyleCount - before.RecalcStyleCount) / wall;
    result.layoutsPerSecond = (after.LayoutCount - before.LayoutCount) / wall;
    await session.detach();
  }
  return result;
}

function describe(result) {
  let text = `browser ${result.cpuPercent.toFixed(2)}% of a core`;
  if (result.mainPercent !== undefined) {
    text += `, main thread ${result.mainPercent.toFixed(3)}%, ${result.stylesPerSecond.toFixed(1)} style and ` +
      `${result.layoutsPerSecond.toFixed(1)} layout passes a second`;
  }
  return text;
}

// A first visit in a fresh browser: every request the server answers
// until the site's worker holds the site, with its gzipped size.
{
  const fresh = await h.openBrowser();
  const visit = await h.serve(site);
  const { page } = await h.openGame(fresh, visit.url);
  await h.waitFor(() => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration?.active?.state === "activated" && (await caches.keys()).length === 1;
  }), "the site kept by its service worker");
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  const counts = new Map();
  let bytes = 0;
  for (const url of visit.requests) {
    const name = new URL(url, "http://x").pathname.slice(1) || "index.html";
    counts.set(name, (counts.get(name) ?? 0) + 1);
    if (fs.existsSync(path.join(site, name))) {
      bytes += gzipSize(path.join(site, name));
    }
  }
  const twice = [...counts].filter(([, count]) => count > 1).map(([name, count]) => `${name} x${count}`);
  console.log(`first visit: ${visit.requests.length} requests, ${bytes} bytes gzipped ` +
    `(at most ${kFirstVisitBytesWanted} wanted); fetched more than once: ${twice.join(", ") || "none"}`);
  await page.close();
  await fresh.close();
  await visit.close();
}

// Navigation to the first frame: the start key pressed at once (the page
// starts the program as soon as it has loaded), the frame being the first
// canvas write; and the program's own first frame after the key.
function stampFirstFrame() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (window.orvakFirstFrame === undefined) {
      window.orvakFirstFrame = performance.now();
    }
    return put.apply(this, args);
  };
  window.addEventListener("keydown", () => {
    window.orvakStartKey ??= performance.now();
  }, { capture: true });
}
const firstFrames = [];
const afterKey = [];
for (let load = 0; load < kLoads; ++load) {
  const { page } = await h.openGame(browser, server.url, { beforeLoad: stampFirstFrame, start: false });
  await page.keyboard.press(" ");
  const [frame, key] = await h.waitFor(
    () => page.evaluate(() => window.orvakFirstFrame !== undefined && [window.orvakFirstFrame, window.orvakStartKey]),
    "the first frame");
  firstFrames.push(frame);
  afterKey.push(frame - key);
  await page.close();
}
console.log(`navigation to first frame: median ${median(firstFrames).toFixed(1)} ms of ${kLoads} loads; ` +
  `start key to first frame ${median(afterKey).toFixed(1)} ms`);

// The title, from its first frame (the audio context open, the program
// started) to the credits page's read: its picture and its sweep of
// tones, in the page view.
{
  const { page } = await h.openGame(browser, server.url, {
    start: false,
    beforeLoad: () => {
      localStorage.setItem("orvak9-view", "page");
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        window.orvakDrawn = true;
        return put.apply(this, args);
      };
    },
  });
  let session = null;
  if (!h.isFirefox) {
    session = await page.createCDPSession();
    await session.send("Performance.enable");
  }
  const task = async () => (session
    ? (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value : 0);
  await page.keyboard.press(" ");
  await h.waitFor(() => page.evaluate(() => window.orvakDrawn === true), "the title's first frame", 60000);
  const taskStart = await task();
  const cpuStart = browserCpuSeconds();
  const wallStart = Date.now();
  await h.waitFor(() => h.awaitingKey(page), "the credits page", 60000);
  const wall = (Date.now() - wallStart) / 1000;
  const main = session ? `main thread ${(100 * ((await task()) - taskStart) / wall).toFixed(2)}%, ` : "";
  console.log(`the title (${wall.toFixed(1)} s): ${main}browser ${(100 * (browserCpuSeconds() - cpuStart) / wall).toFixed(2)}% of a core ` +
    "(main thread at most 1% wanted)");
  await page.close();
}

// A page that does nothing but blink a text caret in a field: what a page
// at rest costs in this browser.
{
  const caret = http.createServer((request, response) => {
    response.writeHead(200, { "content-type": "text/html" }).end(
      "<!doctype html><title>caret</title><body style='background:#000'><input autofocus></body>");
  });
  await new Promise((resolve) => caret.listen(0, "127.0.0.1", resolve));
  const page = await browser.newPage();
  await page.setViewport(h.kViewport);
  await page.goto(`http://127.0.0.1:${caret.address().port}/`, { waitUntil: "load" });
  await page.focus("input");
  console.log(`a blinking caret for ${kIdleSeconds} s: ${describe(await cost(page, kIdleSeconds))}`);
  await page.close();
  caret.closeAllConnections();
  caret.close();
}

// At a prompt: the credits page's read, with its blinking cursor, in
// each view.
for (const view of ["page", "text"]) {
  const { page } = await h.openGame(browser, server.url, {
    beforeLoad: new Function(`localStorage.setItem("orvak9-view", "${view}");`),
  });
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  await page.evaluate(() => {
    window.orvakWrites = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      ++window.orvakWrites;
      return put.apply(this, args);
    };
  });
  const result = await cost(page, kIdleSeconds);
  const writes = await page.evaluate(() => window.orvakWrites);
  console.log(`at a prompt in the ${view} view for ${result.wall.toFixed(1)} s: ${describe(result)}, ` +
    `${(writes / result.wall).toFixed(1)} canvas writes a second (at most twice the caret's wanted)`);
  await page.close();
}

if (!h.isFirefox) {
  const { scores, shortfalls } = await h.lighthouseScores(browser, server.url);
  console.log(`Lighthouse, mobile: performance ${scores.performance}, accessibility ${scores.accessibility}, ` +
    `best practices ${scores["best-practices"]}`);
  for (const shortfall of shortfalls) {
    console.log(`  short of full marks: ${shortfall}`);
  }
}

await browser.close();
await server.close();
