// The keyboard in the web page: type-ahead during the title, Break at a
// read, keys that would scroll or leave a page going to the game instead,
// Alt+Enter for the full screen and Ctrl+F5 for a screenshot; and every way
// a soft keyboard or an input method delivers text.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";

import * as h from "./harness.mjs";

const openGame = h.gameOpener();

function lastRow(text) {
  return h.trimPage(text).split("\n").pop();
}

async function chord(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

test("a key typed during the title is type-ahead for the credits page", async () => {
  const { page, problems } = await openGame();
  assert.equal(await h.awaitingKey(page), false);  // the title runs
  await page.keyboard.type("X");
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  assert.equal(lastRow(await h.liveText(page)), "? X");
  assert.deepEqual(problems, []);
  await page.close();
});

// On a slow machine the player's first key may come before the program has
// loaded: what is typed next waits for it.
test("a key typed after the start while the program still loads is type-ahead for the credits page", async () => {
  const { page, problems } = await openGame({
    beforeLoad: () => {
      const loads = new Promise((resolve) => {
        window.orvakLoadProgram = resolve;
      });
      for (const name of ["instantiate", "instantiateStreaming"]) {
        const instantiate = WebAssembly[name];
        WebAssembly[name] = (...args) => loads.then(() => instantiate.apply(WebAssembly, args));
      }
    },
  });
  await page.keyboard.type("X");
  assert.equal(await h.liveText(page), "");  // nothing drawn yet
  await page.evaluate(() => window.orvakLoadProgram());
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  assert.equal(lastRow(await h.liveText(page)), "? X");
  assert.deepEqual(problems, []);
  await page.close();
});

for (const [name, modifier, key] of [["Ctrl+Break", "Control", "Pause"], ["Ctrl+C", "Control", "KeyC"]]) {
  test(`${name} at a read prints *Break* and ends the run`, async () => {
    const { page, problems } = await openGame();
    await h.waitFor(() => h.awaitingKey(page), "the credits page");
    await page.keyboard.type("AB");
    await chord(page, modifier, key);
    await h.waitFor(async () => (await h.liveText(page)).includes("*Break*"), "*Break*");
    assert.equal(await h.endStatus(page), null);  // it waits for a key first
    await h.waitFor(() => h.awaitingKey(page), "the key after Break");
    await page.keyboard.press(" ");
    assert.equal(await h.waitFor(() => h.endStatus(page), "the end after Break"), "0");
    assert.match(await h.liveText(page), /\? AB\*Break\*/);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test("keys that would reload, scroll or leave the page go to the game", async () => {
  const { page, problems } = await openGame();
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  await page.evaluate(() => { window.orvakStillHere = true; });
  for (const key of ["F5", "F1", "Tab", "PageDown", " ", "ArrowDown", "End", "Backspace"]) {
    await page.keyboard.press(key);
  }
  await chord(page, "Control", "KeyL");  // the browser's address bar
  await chord(page, "Alt", "ArrowLeft");  // the browser's back
  await page.keyboard.type("OK");
  // Tab went to the game's line editor (blanks to the next tab stop), Space
  // then Backspace took their blank away, the rest typed nothing or rang
  // the bell (each bell sounds after the one before).
  await h.waitFor(async () => /^\? {2,}OK$/.test(lastRow(await h.liveText(page))), "'OK' after the tab");
  assert.equal(await page.evaluate(() => window.orvakStillHere === true), true);
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test("Alt+Enter and the button toggle the full screen", async () => {
  const { page, problems } = await openGame();
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
  await chord(page, "Alt", "Enter");
  await h.waitFor(fullscreen, "the full screen");
  await chord(page, "Alt", "Enter");
  await h.waitFor(async () => !(await fullscreen()), "the window again");
  await page.click("#fullscreen");
  await h.waitFor(fullscreen, "the full screen from the button");
  // Neither Enter reached the game: the read is still open.
  assert.equal(lastRow(await h.liveText(page)), "?");
  assert.deepEqual(problems, []);
  await page.close();
});

test("where the browser has no full screen for a page, FULL SCREEN gives the page the whole window", async () => {
  const { page, problems } = await openGame({
    beforeLoad: () => {
      delete Element.prototype.requestFullscreen;
      delete Element.prototype.webkitRequestFullscreen;
    },
  });
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  const shown = () => page.evaluate(() => ({
    full: "fullWindow" in document.body.dataset,
    pressed: document.getElementById("fullscreen").getAttribute("aria-pressed"),
    controls: [...document.querySelectorAll("#controls > *")].filter((control) => control.offsetWidth > 0)
      .map((control) => control.id),
  }));
  // Every control makes room, those added after the page's own too.
  const before = await shown();
  assert.ok(before.controls.includes("new-game") && before.controls.includes("licences"), before.controls);
  await page.click("#fullscreen");
  assert.deepEqual(await shown(), { full: true, pressed: "true", controls: ["fullscreen"] });
  await chord(page, "Alt", "Enter");
  assert.deepEqual(await shown(), { ...before, pressed: "false" });
  assert.equal(lastRow(await h.liveText(page)), "?");
  assert.deepEqual(problems, []);
  await page.close();
});

test("Ctrl+F5 and the button download the page as a PNG", async () => {
  const { page, problems } = await openGame();
  const folder = openGame.browser().downloads;
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  await chord(page, "Control", "F5");
  const shot = await h.waitFor(() => h.downloaded(openGame.browser())[0], "the downloaded screenshot");
  const png = await h.waitFor(() => {
    const bytes = fs.readFileSync(path.join(folder, shot));
    return bytes.length > 24 ? bytes : null;
  }, "the whole file");
  assert.equal(png.subarray(1, 4).toString("latin1"), "PNG");
  assert.equal(png.readUInt32BE(16), 1280);  // width: the window's, 4:3
  assert.equal(png.readUInt32BE(20), 960);  // height
  // Each download under its own name (the page names each by the time).
  await page.click("#screenshot");
  await h.waitFor(() => h.downloaded(openGame.browser()).length === 2, "the second screenshot");
  assert.equal(lastRow(await h.liveText(page)), "?");
  assert.deepEqual(problems, []);
  await page.close();
});

// Each way a phone's keyboard can deliver text, one after another in one
// line: each reaches the game's own line editor, and whatever the way
// before it left behind (an emptied composition with no end above all)
// stops nothing after it.
test("every way a soft keyboard delivers text reaches the game's line", async () => {
  const { page, problems } = await openGame({ viewport: h.kPhone });
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  const keyboard = await h.softKeyboard(page);
  const kWays = [
    { way: "inserted", type: () => keyboard.insert("A"), typed: "A" },
    { way: "behind key code 229", type: () => keyboard.keyCode229("B"), typed: "B" },
    { way: "composed and committed", type: () => keyboard.compose("CD"), typed: "CD" },
    { way: "composed, then emptied", type: () => keyboard.composeEmptied("Y"), typed: "" },
    { way: "inserted after the emptied composition", type: () => keyboard.insert("E"), typed: "E" },
    { way: "composed, then cancelled", type: () => keyboard.composeCancelled("XY"), typed: "" },
    { way: "inserted after the cancelled composition", type: () => keyboard.insert("F"), typed: "F" },
    { way: "by execCommand", type: () => keyboard.execCommand("G"), typed: "G" },
    { way: "in an input event with no beforeinput", type: () => keyboard.inputOnly("H"), typed: "H" },
    { way: "composed after all that", type: () => keyboard.compose("IJ"), typed: "IJ" },
  ];
  let line = "";
  for (const { way, type, typed } of kWays) {
    await type();
    line += typed;
    await h.waitFor(async () => lastRow(await h.liveText(page)) === `? ${line}` &&
      (await h.answerField(page)) === line, `'${line}' after the text ${way}`, 10000);
  }
  await keyboard.backspace();
  line = line.slice(0, -1);
  await h.waitFor(async () => lastRow(await h.liveText(page)) === `? ${line}`, "the Backspace");
  await keyboard.enter();
  await h.waitFor(async () => (await h.awaitingKey(page)) &&
    h.trimPage(await h.liveText(page)) === h.headlessPage([line]), "the cast page for the whole line");
  assert.equal(await h.answerField(page), "");
  assert.deepEqual(problems, []);
  await page.close();
});
