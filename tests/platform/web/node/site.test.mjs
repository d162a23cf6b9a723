// The site as an installable app: its manifest and icons, and after one
// visit a whole game with the server gone.
import assert from "node:assert/strict";
import { test } from "node:test";

import * as h from "./harness.mjs";

const openGame = h.gameOpener();

test("the manifest names the game, its start, a black theme and its icons", async () => {
  const { page, problems } = await openGame({ start: false });
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector("link[rel=manifest]");
    const response = await fetch(link.href);
    const json = await response.json();
    json.iconSizes = await Promise.all(json.icons.map(async (icon) => {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode();
      return `${image.naturalWidth}x${image.naturalHeight}`;
    }));
    return json;
  });
  assert.equal(manifest.name, "ORVAK 9");
  assert.equal(manifest.start_url, "./");
  assert.ok(["standalone", "fullscreen"].includes(manifest.display));
  assert.equal(manifest.theme_color, "#000000");
  assert.equal(manifest.background_color, "#000000");
  assert.deepEqual(manifest.iconSizes, manifest.icons.map((icon) => icon.sizes));
  assert.ok(manifest.icons.some((icon) => icon.sizes === "192x192"));
  assert.deepEqual(problems, []);
  await page.close();
});

test("after one visit the game loads and plays with the server gone", async () => {
  const { page } = await openGame({ start: false });
  // The visit is over once the site's worker is active with the site in
  // its cache; the page it controls from the next load on.
  const kept = () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration?.active?.state === "activated" && (await caches.keys()).length === 1;
  });
  await h.waitFor(kept, "the site kept by its service worker");
  await openGame.server().close();
  const problems = [];
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  // What the page loads itself; the browser's own look at the manifest's
  // icons, say, is no part of playing. Firefox's WebDriver BiDi tells
  // neither a request's kind nor a response from the worker: there every
  // failed request counts.
  const pageLoads = (request) => h.isFirefox || !["other", "manifest"].includes(request.resourceType());
  page.on("requestfailed", (request) => {
    if (pageLoads(request)) {
      problems.push(`request failed: ${request.url()}`);
    }
  });
  page.on("response", (response) => {
    if (!h.isFirefox && pageLoads(response.request()) && !response.fromServiceWorker() &&
        !response.url().startsWith("data:")) {
      problems.push(`from the network: ${response.url()}`);
    }
  });
  await assert.rejects(fetch(openGame.server().url), "the server still answers");
  await page.reload({ waitUntil: "load" });
  await page.keyboard.press(" ");
  const answers = ["", "", "", "N"];
  await h.answer(page, answers);
  assert.equal(await h.waitFor(() => h.endStatus(page), "the end"), "0");
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(answers));
  // The site's worker controls the page: it answers each of its loads,
  // and one it passed on to the network would fail.
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller?.state), "activated");
  assert.deepEqual(problems, []);
  await page.close();
});

test("a link beside the controls leads to the licences, and each file they name is on the site", async () => {
  const { page, problems } = await openGame({ start: false });
  const href = await page.$eval("#controls a#licences", (link) => link.href);
  const files = await page.evaluate(async (url) => {
    const response = await fetch(url);
    const notice = new DOMParser().parseFromString(await response.text(), "text/html");
    const local = [...notice.querySelectorAll("a[href]")]
      .map((link) => new URL(link.getAttribute("href"), url))
      .filter((link) => link.origin === location.origin && link.pathname !== new URL("./", url).pathname);
    return Promise.all(local.map(async (link) => {
      const file = await fetch(link, { cache: "no-store" });
      const body = await file.arrayBuffer();
      return { file: link.pathname.replace(/^.*\//, ""), status: file.status, bytes: body.byteLength };
    }));
  }, href);
  assert.deepEqual(files.map(({ file }) => file).sort(), [
    "GPL-2.txt", "LICENSE.txt", "default8x16.psf.gz", "default8x9.psf.gz", "orvak9-source.tar.xz",
  ]);
  for (const { file, status, bytes } of files) {
    assert.equal(status, 200, file);
    assert.ok(bytes > 1000, `${file} has ${bytes} bytes`);
  }
  // The game's own licence and the glyphs' are named in the notice.
  const text = await page.evaluate(async (url) => (await fetch(url)).text(), href);
  assert.match(text, /MIT licence/);
  assert.match(text, /General Public License, version 2/);
  assert.deepEqual(problems, []);
  await page.close();
});
