import * as h from "/work/wt/web/tests/platform/web/node/harness.mjs";
const server = await h.serve();
for (const prefs of [{ "ui.prefersReducedMotion": 1 }]) {}
const browser = await h.openBrowser({ prefers: { reducedMotion: true, moreContrast: true } });
const page = await browser.newPage();
await page.goto(server.url);
console.log(h.engine, await page.evaluate(() => [matchMedia("(prefers-reduced-motion: reduce)").matches, matchMedia("(prefers-contrast: more)").matches]));
await browser.close(); await server.close();
