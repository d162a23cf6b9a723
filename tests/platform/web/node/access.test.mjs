// The web page for everyone: a phone with only its soft keyboard, a screen
// reader's live region, the controls, axe-core and Lighthouse.
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import { test } from "node:test";

import * as h from "./harness.mjs";

const openGame = h.gameOpener();
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

const kOpening = ["", "", ""];

function lastRow(text) {
  return h.trimPage(text).split("\n").pop();
}

test("a phone chooses the reading view and types through its soft keyboard into the game's own line", async () => {
  const { page, problems } = await openGame({ viewport: h.kPhone });
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  assert.equal(await page.evaluate(() => document.body.dataset.view), "text");
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer");
  const keyboard = await h.softKeyboard(page);
  const kWays = [
    { way: "inserted", type: (text) => keyboard.insert(text) },
    { way: "behind key code 229", type: (text) => keyboard.keyCode229(text) },
    { way: "composed", type: (text) => keyboard.compose(text) },
  ];
  let line = "";
  for (const { way, type } of kWays) {
    await type("AB");
    await keyboard.backspace();
    line += "A";
    await h.waitFor(async () => lastRow(await h.liveText(page)) === `? ${line}`, `'${line}' typed ${way}`);
    assert.equal(await h.answerField(page), line, way);
  }
  await keyboard.enter();
  await h.waitFor(async () => (await h.awaitingKey(page)) &&
    h.trimPage(await h.liveText(page)) === h.headlessPage([line]), "the cast page");
  assert.equal(await h.answerField(page), "");
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer");
  assert.deepEqual(problems, []);
  await page.close();
});

test("a whole game on a phone: soft keyboard only, nothing to scroll sideways, the prompt above the keyboard", async () => {
  const { page, problems } = await openGame({ viewport: h.kPhone });
  const keyboard = await h.softKeyboard(page);
  const answers = kOpening.concat(["Y", "V", "Y", "Y", "3", "F", "N"]);
  for (const answer of answers) {
    await h.waitFor(() => h.awaitingKey(page), `a read for '${answer}'`);
    if (answer) {
      await keyboard.insert(answer);
    }
    await keyboard.enter();
  }
  assert.equal(await h.waitFor(() => h.endStatus(page), "the end"), "0");
  assert.equal(h.trimPage(await h.liveText(page)), h.headlessPage(answers));
  assert.equal(await page.evaluate(() => document.activeElement.id), "again");
  // The soft keyboard takes half the screen: what takes the answer's
  // place at the end, PLAY AGAIN, stays in view.
  await page.setViewport({ ...h.kPhone, height: 420 });
  const layout = await page.evaluate(() => ({
    scrollWidth: document.documentElement.scrollWidth,
    width: window.innerWidth,
    fieldBottom: document.getElementById("again").getBoundingClientRect().bottom,
    height: window.innerHeight,
  }));
  assert.ok(layout.scrollWidth <= layout.width, `the page is ${layout.scrollWidth} px wide in ${layout.width}`);
  assert.ok(layout.fieldBottom <= layout.height, `the field ends at ${layout.fieldBottom} of ${layout.height}`);
  assert.deepEqual(problems, []);
  await page.close();
});

test("the log tells each batch once, whole, at the read: typing tells nothing, the answer once, nothing told is taken back", async () => {
  const { page, problems } = await openGame({ viewport: h.kPhone });
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  // What a screen reader is told: each element the log's live region
  // gains that is not hidden from it, with the game waiting for a key.
  await page.evaluate(() => {
    window.orvakTold = [];
    window.orvakRemoved = 0;
    const log = document.getElementById("log");
    new MutationObserver((records) => {
      for (const record of records) {
        for (const node of record.removedNodes) {
          if (record.target === log && node.getAttribute?.("aria-hidden") !== "true") {
            ++window.orvakRemoved;
          }
        }
        for (const node of record.addedNodes) {
          if (record.target !== log) {
            if (!record.target.closest("[aria-hidden=true]")) {
              window.orvakTold.push({ text: `inside: ${node.textContent}`, atRead: false });
            }
          } else if (node.getAttribute?.("aria-hidden") !== "true") {
            window.orvakTold.push({ text: node.textContent, atRead: document.body.dataset.awaiting === "key" });
          }
        }
      }
    }).observe(log, { childList: true, subtree: true, characterData: true });
  });
  const told = () => page.evaluate(() => window.orvakTold);
  const keyboard = await h.softKeyboard(page);
  for (const letter of "ABCDEFGHIJ") {
    await keyboard.insert(letter);
  }
  await h.waitFor(async () => (await h.answerField(page)) === "ABCDEFGHIJ", "ten letters in the field");
  assert.deepEqual(await told(), []);
  await keyboard.enter();
  await h.waitFor(() => h.awaitingKey(page), "the cast page");
  await h.waitFor(async () => (await told()).length > 0, "the cast page told");
  const afterAnswer = await told();
  assert.equal(afterAnswer.length, 1, JSON.stringify(afterAnswer));
  assert.ok(afterAnswer[0].text.startsWith("? ABCDEFGHIJ"), afterAnswer[0].text);
  await h.answer(page, ["", "", "Y", "V", "Y", "Y", "2", "Y", "1", "Y"]);
  await h.waitFor(() => h.awaitingKey(page), "the sector read");
  const all = await told();
  // One batch a read, each told while the game waits; the message picture
  // once, by its words; no bare prompt; nothing told was taken back.
  assert.deepEqual(all.filter(({ atRead }) => !atRead), []);
  assert.equal(all.length, 11, JSON.stringify(all.map(({ text }) => text.slice(0, 40))));
  assert.equal(all.filter(({ text }) => text.includes("Picture: A FRAMED MESSAGE")).length, 1);
  assert.deepEqual(all.filter(({ text }) => /^\s*\?\s*$/.test(text)), []);
  assert.equal(await page.evaluate(() => window.orvakRemoved), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test("the answer field has the focus from the load; Shift+Tab reaches the controls, Escape and Tab come back; the ending names PLAY AGAIN's group", async () => {
  const { page, problems } = await openGame({ start: false });
  const focused = () => page.evaluate(() => document.activeElement.id);
  assert.equal(await focused(), "answer");
  await page.keyboard.press(" ");
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  assert.equal(await focused(), "view");
  await page.keyboard.press("Escape");
  assert.equal(await focused(), "answer");
  // Every control, the licences' link the last, is in reach.
  const controls = await page.$$eval("#controls button, #controls a", (all) => all.map((control) => control.id));
  assert.equal(controls.at(-1), "licences");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  for (const id of controls.slice(1)) {
    await page.keyboard.press("Tab");
    assert.equal(await focused(), id);
  }
  await page.keyboard.press("Tab");
  assert.equal(await focused(), "answer");
  const answers = kOpening.concat(["N"]);
  await h.answer(page, answers);
  assert.equal(await h.waitFor(() => h.endStatus(page), "the end"), "0");
  assert.equal(await focused(), "again");
  // The group's name is the ending as the log tells it, its last line
  // the page's last.
  const ending = await page.evaluate(() => {
    const group = document.getElementById("again-group");
    return document.getElementById(group.getAttribute("aria-labelledby")).textContent;
  });
  assert.ok(ending.trimEnd().endsWith(lastRow(h.headlessPage(answers)).trim()), ending);
  assert.deepEqual(problems, []);
  await page.close();
});

test("BREAK ends the run at a read and PAUSE holds the game until the next key, which goes no further", async () => {
  const { page, problems } = await openGame({ viewport: h.kPhone });
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  const keyboard = await h.softKeyboard(page);
  await h.tap(page, "#pause");
  assert.equal(await page.$eval("#pause", (button) => button.getAttribute("aria-pressed")), "true");
  await keyboard.insert("X");  // lets the game go on
  await keyboard.insert("Y");
  await h.waitFor(async () => lastRow(await h.liveText(page)) === "? Y", "'Y' after the pause");
  assert.equal(await page.$eval("#pause", (button) => button.getAttribute("aria-pressed")), "false");
  await h.tap(page, "#break");
  await h.waitFor(async () => (await h.liveText(page)).includes("*Break*"), "*Break*");
  await h.waitFor(() => h.awaitingKey(page), "the key after Break");
  await keyboard.insert("Z");
  assert.equal(await h.waitFor(() => h.endStatus(page), "the end after Break"), "0");
  assert.equal(await page.evaluate(() => document.activeElement.id), "again");
  assert.deepEqual(problems, []);
  await page.close();
});

test("the VIEW control switches the view, and the choice is kept for the next visit", async () => {
  const { page, problems } = await openGame();
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  const view = () => page.evaluate(() => document.body.dataset.view);
  assert.equal(await view(), "page");
  await page.click("#view");
  assert.equal(await view(), "text");
  assert.equal(lastRow(await page.$eval("#log", (log) => log.innerText)), "PRESS ANY KEY TO CONTINUE");
  await page.reload({ waitUntil: "load" });
  assert.equal(await view(), "text");
  await page.keyboard.press(" ");
  await page.click("#view");
  assert.equal(await view(), "page");
  assert.deepEqual(problems, []);
  await page.close();
});

// Where a character of the page would be under 8 CSS pixels wide the
// reading view is chosen: a phone either way up, a window zoomed to 200 %
// (half as many CSS pixels); a rotation or a zoom chooses again until the
// player has chosen.
const kChoices = [
  { size: h.kPhone, view: "text", what: "a phone held upright" },
  { size: { ...h.kPhone, width: 844, height: 390 }, view: "text", what: "a phone held sideways" },
  { size: { width: 640, height: 360 }, view: "text", what: "1280x720 zoomed to 200 %" },
  { size: { width: 1280, height: 960 }, view: "page", what: "1280x960" },
];
const unchosen = () => localStorage.removeItem("orvak9-view");
test("the reading view is chosen wherever the page's characters would be under 8 pixels wide", async () => {
  for (const { size, view, what } of kChoices) {
    const { page, problems } = await openGame({ viewport: size, start: false, beforeLoad: unchosen });
    assert.equal(await page.evaluate(() => document.body.dataset.view), view, what);
    await page.close();
    assert.deepEqual(problems, []);
  }
  const { page, problems } = await openGame({ viewport: kChoices[3].size, beforeLoad: unchosen });
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  const view = () => page.evaluate(() => document.body.dataset.view);
  await page.setViewport(kChoices[2].size);
  await h.waitFor(async () => (await view()) === "text", "the reading view after a zoom");
  await page.setViewport(kChoices[3].size);
  await h.waitFor(async () => (await view()) === "page", "the page view again");
  assert.deepEqual(problems, []);
  await page.close();
});

test("a picture in the reading view fits the log after a rotation, and PLAY AGAIN takes the unused field's place", async () => {
  const { page, problems } = await openGame({ viewport: h.kPhone, beforeLoad: unchosen });
  const lines = kOpening.concat(["Y", "V", "Y", "Y", "2", "Y", "1", "Y"]);
  await h.answer(page, lines);
  await h.waitFor(() => h.awaitingKey(page), "the sector read");
  const fits = () => page.evaluate(() => {
    const log = document.getElementById("log").getBoundingClientRect();
    const picture = [...document.querySelectorAll("#log .picture img")].at(-1).getBoundingClientRect();
    return { picture: [picture.width, picture.height], log: [log.width, log.height] };
  });
  for (const size of [h.kPhone, { ...h.kPhone, width: 844, height: 390 }]) {
    await page.setViewport(size);
    const { picture, log } = await h.waitFor(async () => {
      const box = await fits();
      return box.log[0] > 0 && box;
    }, "the log laid out");
    assert.ok(picture[0] <= log[0] && picture[1] <= log[1], `a ${picture} picture in a ${log} log at ${size.width}x${size.height}`);
  }
  await page.setViewport(h.kPhone);
  await h.answer(page, ["N"]);
  await h.waitFor(() => h.endStatus(page), "the end");
  const boxes = await page.evaluate(() => ["again", "line", "log"].map((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return { id, top: box.top, bottom: box.bottom, height: box.height };
  }));
  const [again, line, log] = boxes;
  assert.equal(line.height, 0, "the answer field is put away");
  assert.ok(again.top >= log.bottom && again.bottom <= h.kPhone.height, JSON.stringify(boxes));
  assert.deepEqual(problems, []);
  await page.close();
});

// No control lies over the page: each is outside the canvas, which the
// page fills at 4:3 with black margins.
const kWindows = [
  { width: 1366, height: 768 },
  { width: 1280, height: 960 },
  { width: 1024, height: 768 },
  { width: 800, height: 1280 },
  { width: 640, height: 400 },
];
test("at any window size the controls stand beside the page, never on it", async () => {
  const { page, problems } = await openGame();
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  for (const size of kWindows) {
    await page.setViewport(size);
    const overlaps = await page.evaluate(() => {
      const screen = document.getElementById("screen").getBoundingClientRect();
      return [...document.querySelectorAll("#controls button")].filter((button) => {
        const r = button.getBoundingClientRect();
        return r.left < screen.right && r.right > screen.left && r.top < screen.bottom && r.bottom > screen.top;
      }).map((button) => button.id);
    });
    assert.deepEqual(overlaps, [], `${size.width}x${size.height}`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] },
    });
    return result.violations.map((violation) =>
      `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`);
  });
}

const kAxeCases = [
  { view: "page", when: "the start" },
  { view: "text", when: "the start" },
  { view: "page", when: "play", answers: ["", "", "", "Y", "V", "Y", "Y", "2", "Y", "1"] },
  { view: "text", when: "play", answers: ["", "", "", "Y", "V", "Y", "Y", "2", "Y", "1"] },
  { view: "page", when: "an ending", answers: ["", "", "", "N"] },
  { view: "text", when: "an ending", answers: ["", "", "", "N"] },
];
for (const { view, when, answers } of kAxeCases) {
  test(`axe-core finds no WCAG 2.1 A or AA violation in the ${view} view at ${when}`, async () => {
    const { page, problems } = await openGame({
      start: answers !== undefined,
      beforeLoad: new Function(`localStorage.setItem("orvak9-view", "${view}");`),
    });
    if (answers) {
      await h.answer(page, answers);
      await h.waitFor(async () => (await h.awaitingKey(page)) || (await h.endStatus(page)) !== null, "the read or the end");
    }
    assert.deepEqual(await axeViolations(page), []);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test("Lighthouse on a phone: accessibility and best practices 100",
  h.chromiumOnly("Lighthouse audits through the DevTools protocol"), async () => {
  const { scores, shortfalls } = await h.lighthouseScores(openGame.browser(), openGame.server().url,
    ["accessibility", "best-practices"]);
  assert.deepEqual({ scores, shortfalls }, { scores: { accessibility: 100, "best-practices": 100 }, shortfalls: [] });
});
