// The page under what a player, a browser or a phone may throw at it: a
// remembered view that is garbage or storage that refuses, the view
// toggled and the window resized again and again while the game runs,
// compositions begun and dropped by the dozen, PLAY AGAIN pressed over and
// over, the tab frozen and woken. The game reads on as the headless
// edition does, and the page reports no problem.
import assert from "node:assert/strict";
import { test } from "node:test";

import * as h from "./harness.mjs";

const openGame = h.gameOpener();

const kGarbage = [
  "garbage",
  "TEXT",
  "page\u0000",
  "{\"view\":\"text\"}",
  "\uD800",
  "x".repeat(100000),
];
test("garbage for the remembered view, or storage that refuses, leaves the view to the window's size", async () => {
  for (const stored of kGarbage) {
    const { page, problems } = await openGame({
      start: false,
      beforeLoad: new Function(`localStorage.setItem("orvak9-view", ${JSON.stringify(stored)});`),
    });
    assert.equal(await page.evaluate(() => document.body.dataset.view), "page", JSON.stringify(stored.slice(0, 20)));
    assert.deepEqual(problems, []);
    await page.close();
  }
  const { page, problems } = await openGame({
    beforeLoad: () => {
      Storage.prototype.getItem = () => {
        throw new DOMException("refused", "SecurityError");
      };
      Storage.prototype.setItem = Storage.prototype.getItem;
    },
  });
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  await page.click("#view");
  assert.equal(await page.evaluate(() => document.body.dataset.view), "text");
  assert.deepEqual(problems, []);
  await page.close();
});

test("the view toggled and the window resized again and again as the game runs: it reads on unharmed", async () => {
  const { page, problems } = await openGame({ beforeLoad: () => localStorage.removeItem("orvak9-view") });
  const sizes = [{ width: 1280, height: 960 }, { width: 844, height: 390 }, { width: 390, height: 844 },
    { width: 1366, height: 768 }, { width: 640, height: 400 }];
  const storm = async (times) => {
    for (let i = 0; i < times; ++i) {
      await page.setViewport(sizes[i % sizes.length]);
      await page.evaluate(() => document.getElementById("view").click());
    }
    await page.setViewport(h.kViewport);
  };
  await storm(15);  // during the title
  const answers = ["", "", "", "Y", "V"];
  for (const answer of answers) {
    await h.waitFor(() => h.awaitingKey(page), `a read for '${answer}'`);
    await storm(6);
    await page.focus("#answer");
    if (answer) {
      await page.keyboard.type(answer);
    }
    await page.keyboard.press("Enter");
  }
  await h.waitFor(() => h.awaitingKey(page), "the read after the storms");
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(answers));
  // The canvas follows the window it ended at.
  await page.evaluate(() => { document.body.dataset.view === "text" && document.getElementById("view").click(); });
  await h.waitFor(() => page.$eval("#screen", (canvas) =>
    canvas.width === Math.round(canvas.clientWidth * devicePixelRatio) && canvas.width > 1), "the canvas at the window's size");
  assert.deepEqual(problems, []);
  await page.close();
});

test("compositions begun and dropped by the dozen leave the game's line as typed", async () => {
  const { page, problems } = await openGame({ viewport: h.kPhone, beforeLoad: () => localStorage.removeItem("orvak9-view") });
  await h.answer(page, ["", "", ""]);
  await h.waitFor(() => h.awaitingKey(page), "the cast's question");
  const keyboard = await h.softKeyboard(page);
  for (let i = 0; i < 12; ++i) {
    await keyboard.composeCancelled("NO");
    await keyboard.composeEmptied("YES");
    await keyboard.insert("Q");
    await keyboard.backspace();
  }
  await keyboard.compose("Y");
  await h.waitFor(async () => (await h.answerField(page)) === "Y", "the line 'Y'");
  await keyboard.enter();
  await h.waitFor(() => h.awaitingKey(page), "the next read");
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(["", "", "", "Y"]));
  assert.deepEqual(problems, []);
  await page.close();
});

test("PLAY AGAIN pressed over and over starts one new run", async () => {
  const { page, problems } = await openGame();
  await h.answer(page, ["", "", "", "N"]);
  await h.waitFor(() => h.endStatus(page), "the end");
  await page.evaluate(() => {
    const again = document.getElementById("again");
    for (let i = 0; i < 20; ++i) {
      again.click();
    }
  });
  await page.click("#again").catch(() => {});  // hidden by now: no second run
  await h.answer(page, ["", "", "", "N"]);
  assert.equal(await h.waitFor(() => h.endStatus(page), "the second end"), "0");
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(["", "", "", "N"]));
  assert.deepEqual(problems, []);
  await page.close();
});

test("a tab frozen and woken again mid-title plays on", h.chromiumOnly("freezing a page is the DevTools protocol's"), async () => {
  const { page, problems } = await openGame();
  const session = await page.createCDPSession();
  for (let i = 0; i < 5; ++i) {
    await session.send("Page.setWebLifecycleState", { state: "frozen" });
    await session.send("Page.setWebLifecycleState", { state: "active" });
  }
  await h.answer(page, ["", "", "", "N"]);
  assert.equal(await h.waitFor(() => h.endStatus(page), "the end"), "0");
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(["", "", "", "N"]));
  assert.deepEqual(problems, []);
  await page.close();
});
