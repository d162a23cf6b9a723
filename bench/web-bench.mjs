// The web edition measured in Debian's headless Chromium: what the site
// costs to transfer (gzip), how long from navigation to the game's first
// frame, what the page costs while the game waits at a prompt, and
// Lighthouse's mobile scores.
//   node bench/web-bench.mjs [SITE]      (default: build-web/site)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import * as h from "../tests/platform/web/node/harness.mjs";

const site = path.resolve(process.argv[2] ?? "build-web/site");
const kLoads = 5;
const kIdleSeconds = 10;

// The figures of the site before it had the reading view, the app's files
// and its cut in size (measured on the build machine, Debian's Chromium
// 1280x960 headless): what each figure below is set against.
const kBefore = {
  gzippedBytes: 228742,
  firstFrameMillis: 47.3,
  keyToFrameMillis: 28.5,
  idlePercent: 1.13,
  lighthouse: { performance: 100, accessibility: 88, "best-practices": 100 },
};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Transfer size: every file of the site, gzipped as a server would.
let raw = 0;
let gzipped = 0;
for (const name of fs.readdirSync(site).sort()) {
  const bytes = fs.readFileSync(path.join(site, name));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzipped += packed;
  console.log(`${name.padEnd(12)} ${String(bytes.length).padStart(8)} bytes, gzip ${String(packed).padStart(8)}`);
}
console.log(`site total   ${String(raw).padStart(8)} bytes, gzip ${String(gzipped).padStart(8)} ` +
  `(before: ${kBefore.gzippedBytes}; at most 150 kB wanted)`);

const server = await h.serve(site);
const browser = await h.openBrowser();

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
  await page.keyboard.press("Space");
  const [frame, key] = await h.waitFor(
    () => page.evaluate(() => window.orvakFirstFrame !== undefined && [window.orvakFirstFrame, window.orvakStartKey]),
    "the first frame");
  firstFrames.push(frame);
  afterKey.push(frame - key);
  await page.close();
}
console.log(`navigation to first frame: median ${median(firstFrames).toFixed(1)} ms of ${kLoads} loads ` +
  `(${firstFrames.map((t) => t.toFixed(0)).join(", ")}); start key to first frame ${median(afterKey).toFixed(1)} ms ` +
  `(before: ${kBefore.firstFrameMillis} and ${kBefore.keyToFrameMillis} ms)`);

// Idle at a prompt: the credits page's read, with its blinking cursor, in
// each view.
for (const view of ["page", "text"]) {
  const { page } = await h.openGame(browser, server.url, {
    beforeLoad: new Function(`localStorage.setItem("orvak9-view", "${view}");`),
  });
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const metric = async (name) =>
    (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value;
  await page.evaluate(() => {
    window.orvakWrites = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      ++window.orvakWrites;
      return put.apply(this, args);
    };
  });
  const taskStart = await metric("TaskDuration");
  const scriptStart = await metric("ScriptDuration");
  const wallStart = Date.now();
  await new Promise((resolve) => setTimeout(resolve, kIdleSeconds * 1000));
  const wall = (Date.now() - wallStart) / 1000;
  const task = (await metric("TaskDuration")) - taskStart;
  const script = (await metric("ScriptDuration")) - scriptStart;
  const writes = await page.evaluate(() => window.orvakWrites);
  console.log(`idle at a prompt in the ${view} view for ${wall.toFixed(1)} s: main thread busy ${(100 * task / wall).toFixed(2)}% ` +
    `(script ${(100 * script / wall).toFixed(2)}%), ${(writes / wall).toFixed(1)} canvas writes a second ` +
    `(before: ${kBefore.idlePercent}% with the page; at most 0.3% wanted)`);
  await page.close();
}

const { scores, shortfalls } = await h.lighthouseScores(browser, server.url);
const was = kBefore.lighthouse;
console.log(`Lighthouse, mobile: performance ${scores.performance}, accessibility ${scores.accessibility}, ` +
  `best practices ${scores["best-practices"]} (before: ${was.performance}, ${was.accessibility}, ${was["best-practices"]})`);
for (const shortfall of shortfalls) {
  console.log(`  short of full marks: ${shortfall}`);
}

await browser.close();
await server.close();
