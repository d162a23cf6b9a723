// The run kept as its key log in the browser's storage: a reload, or the
// tab closed and the site opened again with the server gone, resumes at
// the same read with the same page; NEW GAME drops the run; SAVE
// RECORDING downloads its log, which opened again replays to the same
// place; a recording that is no key log, and storage that refuses, are
// one note each and a game that plays as before.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";

import * as h from "./harness.mjs";

const openGame = h.gameOpener();

const kOpening = ["", "", ""];
const kVictory = ["Y", "V", "Y", "Y", "3", "F", "Y", "Y", "S", "Y", "", "P", "F", "", "", ""];
// The opening's pages and three prompts answered.
const kPlayed = kOpening.concat(kVictory.slice(0, 3));

const keptRun = (page) => page.evaluate(() => localStorage.getItem("orvak9-run"));
const keyLines = (log) => log.split("\n").slice(1).filter((line) => line !== "");
const note = (page) => page.evaluate(() => document.getElementById("keylog-note")?.textContent ?? null);

// Waits for the read after `lines`, with the page the headless edition
// shows there.
async function atRead(page, lines) {
  await h.waitFor(() => h.awaitingKey(page), `the read after ${lines.length} answers`);
  await h.waitFor(async () => h.trimPage(await h.liveText(page)) === h.headlessPage(lines),
    `the page after ${lines.length} answers`, 20000).catch(() => {});
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(lines));
}

test("three prompts answered, a reload: the same read, page and log, then the same end", async () => {
  const { page, problems } = await openGame();
  await h.answer(page, kPlayed);
  await atRead(page, kPlayed);
  const log = await keptRun(page);
  assert.match(log, /^ORVAK 9 key log, version 1, game [^\n]+\n/);
  assert.equal(keyLines(log).filter((line) => line.endsWith(" Enter")).length, kPlayed.length);

  await page.reload({ waitUntil: "load" });
  await page.keyboard.press(" ");
  await atRead(page, kPlayed);
  assert.equal(await keptRun(page), log);
  assert.equal(await note(page), null);

  await h.answer(page, kVictory.slice(3));
  assert.equal(await h.waitFor(() => h.endStatus(page), "the end", 120000), "0");
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(kOpening.concat(kVictory)));
  // The kept log is the whole run, and the headless player replays it to
  // the same end.
  const whole = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "orvak-keys-")), "web.keys");
  fs.writeFileSync(whole, await keptRun(page));
  assert.equal(h.trimPage(execFileSync(h.headlessProgram, ["--replay", whole], { encoding: "latin1" })),
    h.headlessPage(kOpening.concat(kVictory)));
  fs.rmSync(path.dirname(whole), { recursive: true, force: true });
  assert.deepEqual(problems, []);
  await page.close();
});

test("the tab closed and the site opened again with the server gone resumes the run", async () => {
  // A server of this test's own, which it closes.
  const server = await h.serve();
  const browser = openGame.browser();
  const { page, problems } = await h.openGame(browser, server.url);
  await h.answer(page, kPlayed);
  await atRead(page, kPlayed);
  const log = await keptRun(page);
  await h.waitFor(() => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration?.active?.state === "activated";
  }), "the site kept by its service worker");
  await page.close();
  await server.close();

  const again = await browser.newPage();
  await again.setViewport(h.kViewport);
  await again.goto(server.url, { waitUntil: "load" });
  await again.keyboard.press(" ");
  await atRead(again, kPlayed);
  assert.equal(await keptRun(again), log);
  assert.deepEqual(problems, []);
  await again.close();
});

test("NEW GAME drops the kept run and starts from the title", async () => {
  const { page, problems } = await openGame();
  await h.answer(page, kOpening.concat(["Y"]));
  await h.waitFor(() => h.awaitingKey(page), "a read");
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click("#new-game")]);
  assert.equal(await keptRun(page), null);
  await page.keyboard.press(" ");
  await atRead(page, []);
  assert.deepEqual(keyLines(await keptRun(page)), []);
  assert.deepEqual(problems, []);
  await page.close();
});

test("PLAY AGAIN starts a run that keeps only its own keys", async () => {
  const { page, problems } = await openGame();
  await h.answer(page, kOpening.concat(["N"]));
  await h.waitFor(() => h.endStatus(page), "the end");
  await page.click("#again");
  await atRead(page, []);
  assert.deepEqual(keyLines(await keptRun(page)), []);
  assert.deepEqual(problems, []);
  await page.close();
});

test("SAVE RECORDING downloads the run's log; opened again, it replays to the same read", async () => {
  const browser = openGame.browser();
  const { page, problems } = await openGame();
  await h.answer(page, kPlayed);
  await atRead(page, kPlayed);
  const log = await keptRun(page);
  // Chromium saves a download under a name of its own: the new file.
  const before = h.downloaded(browser);
  await page.click("#save-recording");
  const [name] = await h.waitFor(() => {
    const files = h.downloaded(browser).filter((file) => !before.includes(file));
    return files.length > 0 && files;
  }, "the recording downloaded");
  const saved = path.join(browser.downloads, name);
  assert.equal(fs.readFileSync(saved, "utf8"), log);

  // Opened in a page that has moved on: that run gives way to the
  // recording, played at its moments.
  await page.click("#new-game").catch(() => {});
  await page.waitForNavigation({ waitUntil: "load" }).catch(() => {});
  const chooser = await page.$("#controls input[type=file]");
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), chooser.uploadFile(saved)]);
  await page.keyboard.press(" ");
  await atRead(page, kPlayed);
  assert.equal(await keptRun(page), log);
  assert.deepEqual(problems, []);
  await page.close();
});

test("a recording that is no key log is one note, and the game starts afresh", async () => {
  const { page, problems } = await openGame({ start: false });
  // Loaded whole first: a reload cuts no compiling short.
  await h.waitFor(() => page.evaluate(() => Module.HEAPU8 !== undefined), "the program loaded");
  await page.evaluate(() => localStorage.setItem("orvak9-opened", "ORVAK 9 key log, version 1, game 0.9.0\n5 Enter\n4 Y\n"));
  await page.reload({ waitUntil: "load" });
  await page.keyboard.press(" ");
  await atRead(page, []);
  assert.match(await note(page), /^THAT RECORDING IS NO KEY LOG \(LINE 3: [^\n]+\)\.$/);
  assert.deepEqual(problems, []);
  await page.close();
});

test("storage that refuses: one note, and the game plays as before", async () => {
  const { page, problems } = await openGame({
    beforeLoad: () => {
      Storage.prototype.setItem = () => {
        throw new DOMException("full", "QuotaExceededError");
      };
    },
  });
  await h.answer(page, kOpening.concat(["N"]));
  assert.equal(await h.waitFor(() => h.endStatus(page), "the end"), "0");
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(kOpening.concat(["N"])));
  assert.equal(await note(page), "THIS BROWSER KEEPS NO RUN: A RELOAD STARTS THE GAME AFRESH.");
  assert.equal(await page.$$eval("#keylog-note", (notes) => notes.length), 1);
  assert.deepEqual(problems, []);
  await page.close();
});
