// The site as an installable app: its manifest and icons, and after one
// visit a whole game with the server gone.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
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
  assert.ok(manifest.id);
  assert.ok(manifest.icons.some((icon) => icon.purpose === "maskable"));
  assert.deepEqual(problems, []);
  await page.close();
});

// Before the server goes: the notice and its files come from it.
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

// A copy of the site to change, served on an address of its own (so its
// worker and caches are its own).
async function siteCopy() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "orvak-site-"));
  fs.cpSync(h.site, folder, { recursive: true });
  const server = await h.serve(folder);
  return { folder, server };
}

// The site kept by its worker: active, with the one cache of `build`.
function keptAs(page, build) {
  return page.evaluate(async (build) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const names = await caches.keys();
    return registration?.active?.state === "activated" && names.length === 1 && names[0] === `orvak9-${build}`;
  }, build);
}

test("a first visit fetches each file once: the worker keeps what the page has just loaded", async () => {
  const { folder, server } = await siteCopy();
  const { page, problems } = await h.openGame(openGame.browser(), server.url);
  const build = await page.evaluate(() => document.documentElement.dataset.build);
  await h.waitFor(() => keptAs(page, build), "the site kept by its worker");
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  const byFile = new Map();
  for (const url of server.requests) {
    const file = new URL(url, "http://x").pathname;
    byFile.set(file, [...(byFile.get(file) ?? []), url]);
  }
  assert.deepEqual([...byFile.values()].filter((urls) => urls.length > 1), []);
  // Every file the worker keeps was asked for by this build's name.
  const kept = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys())
    .map((request) => new URL(request.url).search).filter((search) => search !== ""));
  assert.ok(kept.length > 10 && kept.every((search) => search === `?b=${build}`), kept.join(" "));
  assert.deepEqual(problems, []);
  await page.close();
  await server.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

// The site's next build, as the build would make it: a new name in the
// page, the manifest and the worker, and a changed style sheet.
function nextBuild(folder, build) {
  const next = "0123456789abcdef";
  for (const file of ["index.html", "manifest.webmanifest", "sw.js"]) {
    const name = path.join(folder, file);
    fs.writeFileSync(name, fs.readFileSync(name, "utf8").replaceAll(build, next));
  }
  fs.appendFileSync(path.join(folder, "page.css"), "\n:root { --orvak-build: next; }\n");
  return next;
}

test("an update arrives whole at the next load, and one line says so to a page of the old build", async () => {
  const { folder, server } = await siteCopy();
  const { page, problems } = await h.openGame(openGame.browser(), server.url, { start: false });
  const build = await page.evaluate(() => document.documentElement.dataset.build);
  await h.waitFor(() => keptAs(page, build), "the first build kept");
  const next = nextBuild(folder, build);
  // The open page's worker looks for an update, as it does at any load.
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  const line = await h.waitFor(() => page.$eval("#update", (update) => !update.hidden && update.textContent),
    "the line of a new build");
  assert.match(line, /NEW VERSION/);
  assert.equal(await page.$$eval("#update:not([hidden])", (lines) => lines.length), 1);
  // Loaded again: the new build, every file of it; and so with no server.
  const wholeBuild = () => page.evaluate(() => ({
    build: document.documentElement.dataset.build,
    style: getComputedStyle(document.documentElement).getPropertyValue("--orvak-build").trim(),
    builds: [...new Set(performance.getEntriesByType("resource").map((entry) => new URL(entry.name).searchParams.get("b"))
      .filter((b) => b !== null))],
    line: !document.getElementById("update").hidden,
  }));
  // Reloaded once the program has loaded (a load cut short warns).
  const programLoaded = () => h.waitFor(() => page.evaluate(() => window.Module?.HEAPU8 !== undefined), "the program");
  await programLoaded();
  await page.reload({ waitUntil: "load" });
  assert.deepEqual(await wholeBuild(), { build: next, style: "next", builds: [next], line: false });
  await h.waitFor(() => keptAs(page, next), "the new build kept");
  await programLoaded();
  await server.close();
  await page.reload({ waitUntil: "load" });
  assert.deepEqual(await wholeBuild(), { build: next, style: "next", builds: [next], line: false });
  await page.keyboard.press(" ");
  await h.waitFor(() => h.awaitingKey(page), "the credits page with no server");
  assert.deepEqual(problems.filter((problem) => !problem.includes("request failed")), []);
  await page.close();
  fs.rmSync(folder, { recursive: true, force: true });
});
