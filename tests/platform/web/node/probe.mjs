import * as h from "./harness.mjs";
const server = await h.serve();
const browser = await h.openBrowser();
const { page } = await h.openGame(browser, server.url, { start: false, beforeLoad: () => {
  localStorage.setItem("orvak9-view", "page");
  window.stats = { blit: 0, area: 0, sleep: 0, sleepZero: 0, reading: 0, mirror: 0, play: 0, cursor: 0 };
  const wrap = () => {
    const p = window.Module?.page;
    if (!p?.blit) { setTimeout(wrap, 0); return; }
    for (const name of ["blit", "sleep", "reading", "mirror", "play", "cursor"]) {
      const f = p[name];
      p[name] = (...a) => { ++stats[name]; if (name === "blit") stats.area += a[5] * a[6]; if (name === "sleep" && a[0] <= 1) ++stats.sleepZero; return f(...a); };
    }
  };
  wrap();
}});
const session = await page.createCDPSession();
await session.send("Profiler.enable");
await session.send("Profiler.setSamplingInterval", { interval: 200 });
await session.send("Profiler.start");
await page.keyboard.press(" ");
const t0 = Date.now();
await h.waitFor(() => h.awaitingKey(page), "credits");
const { profile } = await session.send("Profiler.stop");
const self = new Map();
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const dt = new Map();
profile.samples.forEach((id, i) => dt.set(id, (dt.get(id) ?? 0) + (profile.timeDeltas[i] ?? 0)));
for (const [id, t] of dt) {
  const n = byId.get(id);
  const key = `${n.callFrame.functionName || "(anon)"} ${n.callFrame.url.split("/").pop()}:${n.callFrame.lineNumber}`;
  self.set(key, (self.get(key) ?? 0) + t);
}
console.log([...self].sort((a, b) => b[1] - a[1]).slice(0, 25).map(([k, t]) => `${(t / 1000).toFixed(1)}ms ${k}`).join("\n"));
console.log(h.engine, (Date.now() - t0) / 1000, await page.evaluate(() => JSON.stringify(stats)));
await browser.close(); await server.close();
