// What the player asks of every page: less motion (nothing blinks, in
// either view) and more contrast (the page view in the reading view's
// lightened colours).
import assert from "node:assert/strict";
import { test } from "node:test";

import * as h from "./harness.mjs";

const stillGame = h.gameOpener({ prefers: { reducedMotion: true } });
const clearGame = h.gameOpener({ prefers: { moreContrast: true } });

// Each wait the program asks the page for, in milliseconds (-1: until
// woken), from the moment it is called.
function watchWaits() {
  window.orvakWaits = [];
  const watch = () => {
    const sleep = window.Module?.page?.sleep;
    if (!sleep) {
      setTimeout(watch, 0);
      return;
    }
    window.Module.page.sleep = (millis, forKey) => {
      window.orvakWaits.push(millis);
      return sleep(millis, forKey);
    };
  };
  watch();
}

const kEnding = ["", "", "", "N"];  // the last page's banner blinks

for (const view of ["page", "text"]) {
  test(`less motion: nothing blinks in the ${view} view, and the program wakes for no blink`, async () => {
    const { page, problems } = await stillGame({
      beforeLoad: new Function(`localStorage.setItem("orvak9-view", "${view}"); (${watchWaits})();`),
    });
    await h.waitFor(() => h.awaitingKey(page), "the credits page");
    // The credits page's cursor, and the log's blinking text, keep still.
    const animations = () => page.evaluate(() => [...document.querySelectorAll("#cursor, .blink")]
      .map((element) => getComputedStyle(element).animationName).filter((name) => name !== "none"));
    assert.deepEqual(await animations(), []);
    await h.answer(page, kEnding);
    await h.waitFor(() => h.endStatus(page), "the end");
    assert.ok(await page.$(".blink"), "the banner is in the log as blinking text");
    assert.deepEqual(await animations(), []);
    // At the end the program waits for PLAY AGAIN alone, its banner lit.
    await h.waitFor(() => page.evaluate(() => window.orvakWaits.at(-1) === -1), "a wait with no deadline");
    assert.match(await h.liveText(page), /\S/);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// The canvas's colours, each once, as #rrggbb.
function canvasColours(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4) {
      seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    }
    return [...seen].map((rgb) => `#${rgb.toString(16).padStart(6, "0")}`).sort();
  });
}

test("more contrast: the page view draws in the reading view's colours, black staying the ground", async () => {
  const { page, problems } = await clearGame({
    beforeLoad: () => localStorage.setItem("orvak9-view", "page"),
    ignoredWarning: /willReadFrequently/,
  });
  if (!h.isFirefox) {
    // Asked for as the game runs: the page is drawn again.
    const session = await page.createCDPSession();
    await session.send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-contrast", value: "more" }] });
  }
  assert.equal(await page.evaluate(() => matchMedia("(prefers-contrast: more)").matches), true);
  // The cast page has the game's colours on black.
  await h.answer(page, ["", ""]);
  await h.waitFor(() => h.awaitingKey(page), "the cast page");
  const palettes = await page.evaluate(() => {
    const style = getComputedStyle(document.documentElement);
    return ["--pc-palette", "--reading-palette"].map((name) => style.getPropertyValue(name).trim().split(/\s+/));
  });
  const [pc, reading] = palettes;
  assert.equal(pc.length, 16);
  const darker = new Set(pc.filter((colour, number) => number !== 0 && colour !== reading[number]));
  assert.ok(darker.size > 0);
  const shown = await h.waitFor(async () => {
    const colours = await canvasColours(page);
    return colours.length > 2 && colours;
  }, "the page drawn");
  assert.deepEqual(shown.filter((colour) => darker.has(colour)), [], "a colour too dark to read on black");
  assert.ok(shown.includes("#000000"));
  const lightened = reading.filter((colour, number) => colour !== pc[number]);
  assert.ok(shown.some((colour) => lightened.includes(colour)), shown.join(" "));
  assert.deepEqual(problems, []);
  await page.close();
});
