// Whole games in the web page, typed with real key events: the page text,
// read from the live region, must be the headless edition's final page for
// the same answers, the run must end with its status and the offer to play
// again, and no run may log an error or a warning.
import assert from "node:assert/strict";
import { test } from "node:test";

import * as h from "./harness.mjs";

const openGame = h.gameOpener();

const kOpening = ["", "", ""];  // credits, cast and briefing, each turned

const kGames = [
  { name: "the call nobody answers", answers: ["N"] },
  { name: "the reversed engines", answers: ["Y", "E"] },
  { name: "the kind and peaceful captain", answers: ["Y", "V", "Y", "Y", "3", "F", "N"] },
  { name: "victory", answers: ["Y", "V", "Y", "Y", "3", "F", "Y", "Y", "S", "Y", "", "P", "F", "", "", ""] },
];

test("the opening pages read as the headless edition shows them", async () => {
  const { page, problems } = await openGame();
  for (let turned = 0; turned <= kOpening.length; ++turned) {
    await h.waitFor(() => h.awaitingKey(page), `opening read ${turned + 1}`);
    assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(kOpening.slice(0, turned)));
    if (turned < kOpening.length) {
      await page.keyboard.press("Enter");
    }
  }
  assert.deepEqual(problems, []);
  await page.close();
});

for (const game of kGames) {
  test(`${game.name}: the last page, the exit and the offer to play again`, async () => {
    const { page, problems } = await openGame();
    await h.answer(page, kOpening.concat(game.answers));
    assert.equal(await h.waitFor(() => h.endStatus(page), "the end", 120000), "0");
    assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(kOpening.concat(game.answers)));
    assert.equal(await page.$eval("#again", (button) => !button.hidden), true);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test("play again starts a new run from the title", async () => {
  const { page, problems } = await openGame();
  await h.answer(page, kOpening.concat(["N"]));
  await h.waitFor(() => h.endStatus(page), "the end");
  // Keys after the end go nowhere; the control starts the next run.
  await page.keyboard.type("XYZ");
  await page.click("#again");
  await h.waitFor(() => h.awaitingKey(page), "the credits page of the new run");
  assert.equal(await h.endStatus(page), null);
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage([]));
  await h.answer(page, kOpening.concat(["Y", "E"]));
  assert.equal(await h.waitFor(() => h.endStatus(page), "the second end"), "0");
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(kOpening.concat(["Y", "E"])));
  assert.deepEqual(problems, []);
  await page.close();
});
