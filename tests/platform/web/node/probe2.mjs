import * as h from "./harness.mjs";
const server = await h.serve(process.argv[2]);
const browser = await h.openBrowser();
for (const view of ["page", "text"]) {
  const { page } = await h.openGame(browser, server.url, { beforeLoad: new Function(`localStorage.setItem("orvak9-view", "${view}")`) });
  await h.waitFor(() => h.awaitingKey(page), "credits");
  const s = await page.createCDPSession();
  await s.send("Performance.enable");
  const m = async () => Object.fromEntries((await s.send("Performance.getMetrics")).metrics.map((x) => [x.name, x.value]));
  const a = await m();
  await new Promise((r) => setTimeout(r, 5000));
  const b = await m();
  const d = (k) => (b[k] - a[k]);
  console.log(view, `task ${(d("TaskDuration") * 1000 / 5).toFixed(2)} ms/s style ${d("RecalcStyleCount") / 5}/s layout ${d("LayoutCount") / 5}/s script ${(d("ScriptDuration") * 1000 / 5).toFixed(2)}ms/s`);
  await page.close();
}
await browser.close(); await server.close();
