// The canvas, read back, must be pixel for pixel what the native renderer
// and scaler make of the same page at the same size (web_page_picture):
// a text page, a picture, and both phases of a blinking banner.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";

import * as h from "./harness.mjs";

const opener = h.gameOpener();

const kPhases = ["chars1-cursor1", "chars1-cursor0", "chars0-cursor1", "chars0-cursor0"];

// The native pictures of the page where `lines` leave the game, by phase:
// their SHA-256 and their pixels.
function nativePictures(lines, size) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "orvak-picture-"));
  const [mode, description] = execFileSync(process.env.ORVAK_PAGE_PICTURE,
    [String(size.width), String(size.height), folder],
    { input: lines.map((line) => line + "\n").join(""), encoding: "utf8" }).split("\n");
  const pictures = {};
  for (const phase of kPhases) {
    const pixels = fs.readFileSync(path.join(folder, `${phase}.rgba`));
    pictures[phase] = { hash: crypto.createHash("sha256").update(pixels).digest("hex"), pixels };
  }
  fs.rmSync(folder, { recursive: true, force: true });
  return { mode, description, pictures };
}

function canvasHash(page) {
  return page.evaluate(async () => {
    const canvas = document.getElementById("screen");
    const data = window.orvakReadBack(canvas);
    const digest = await crypto.subtle.digest("SHA-256", data);
    return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, "0")).join("");
  });
}

// The canvas's pixels. Reading them again and again is this test's doing,
// and Chromium warns of it; the page itself never reads its canvas.
function readBack() {
  window.orvakReadBack = (canvas) =>
    canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
}
const openGame = (options) =>
  opener({ beforeLoad: readBack, ignoredWarning: /willReadFrequently/, ...options });

// For a failure: how many canvas pixels differ from a native picture.
async function differingPixels(page, pixels) {
  const data = Buffer.from(await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const bytes = window.orvakReadBack(canvas);
    let text = "";
    for (let i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    }
    return btoa(text);
  }), "base64");
  let differing = 0;
  for (let i = 0; i < pixels.length; i += 4) {
    differing += pixels.compare(data, i, i + 4, i, i + 4) !== 0 ? 1 : 0;
  }
  return { differing, size: data.length };
}

// Polls the canvas until each of `wanted` phases has been seen (any phase
// counts when `wanted` is empty); fails on a picture that is none of them.
async function expectPhases(page, pictures, wanted, what) {
  const byHash = new Map(kPhases.map((phase) => [pictures[phase].hash, phase]));
  const seen = new Set();
  let unknown = 0;
  await h.waitFor(async () => {
    const phase = byHash.get(await canvasHash(page));
    if (phase === undefined) {
      ++unknown;
      return unknown > 40 ? "give up" : false;
    }
    seen.add(phase);
    return wanted.length === 0 || wanted.every((name) => [...seen].some((s) => s.startsWith(name)));
  }, what, 20000).catch(() => {});
  if (wanted.length === 0 ? seen.size === 0 : !wanted.every((name) => [...seen].some((s) => s.startsWith(name)))) {
    const { differing, size } = await differingPixels(page, pictures["chars1-cursor1"].pixels);
    assert.fail(`${what}: canvas matched ${[...seen].join(", ") || "no phase"}; ` +
      `${differing} pixels differ from chars1-cursor1 (${size} bytes read back)`);
  }
}

// The canvas's own size, the window less the controls' bar, once it has
// followed the window's.
function canvasSize(page) {
  return h.waitFor(() => page.$eval("#screen", (canvas) =>
    canvas.width === canvas.clientWidth && canvas.height === canvas.clientHeight &&
    { width: canvas.width, height: canvas.height }), "the canvas at the window's size");
}

// Where two pictures of the canvas differ: their bounding box.
function differenceBox(a, b, width) {
  let box = null;
  for (let i = 0; i < a.length; i += 4) {
    if (a.compare(b, i, i + 4, i, i + 4) !== 0) {
      const x = (i / 4) % width;
      const y = Math.floor(i / 4 / width);
      box = box === null ? { left: x, top: y, right: x + 1, bottom: y + 1 } : {
        left: Math.min(box.left, x), top: Math.min(box.top, y),
        right: Math.max(box.right, x + 1), bottom: Math.max(box.bottom, y + 1),
      };
    }
  }
  return box;
}

test("a text page: the credits, its cursor blinking over the canvas where the canvas would draw it", async () => {
  const { page, problems } = await openGame();
  const size = await canvasSize(page);
  const { mode, pictures } = nativePictures([], size);
  assert.equal(mode, "text");
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  await expectPhases(page, pictures, [], "the credits page");
  // The canvas leaves the cursor out: the page's element shows it.
  assert.equal(await canvasHash(page), pictures["chars1-cursor0"].hash);
  const drawn = differenceBox(pictures["chars1-cursor1"].pixels, pictures["chars1-cursor0"].pixels, size.width);
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById("screen").getBoundingClientRect();
    const cursor = document.getElementById("cursor");
    const box = cursor.getBoundingClientRect();
    return cursor.hidden ? null : {
      left: box.left - canvas.left, top: box.top - canvas.top,
      right: box.right - canvas.left, bottom: box.bottom - canvas.top,
    };
  });
  assert.ok(shown !== null, "no cursor shown");
  for (const edge of ["left", "top", "right", "bottom"]) {
    assert.ok(Math.abs(shown[edge] - drawn[edge]) <= 1, `${edge}: ${shown[edge]} shown, ${drawn[edge]} drawn`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test("a resized window gets the page drawn anew at its own size", async () => {
  const size = { width: 1000, height: 700 };  // wider than 4:3: bars at the sides
  const { page, problems } = await openGame();
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  await page.setViewport(size);
  const { pictures } = nativePictures([], await canvasSize(page));
  await expectPhases(page, pictures, [], "the credits page at 1000x700");
  assert.deepEqual(problems, []);
  await page.close();
});

test("a picture: the private message, answered inside its frame", async () => {
  const lines = ["", "", "", "Y", "V", "Y", "Y", "2", "Y", "1", "Y"];
  const { page, problems } = await openGame();
  const { mode, description, pictures } = nativePictures(lines, await canvasSize(page));
  assert.equal(mode, "graphics");
  await h.answer(page, lines);
  await h.waitFor(() => h.awaitingKey(page), "the sector read");
  await expectPhases(page, pictures, [], "the message picture");
  // The reading view's log describes the picture as the page does.
  const described = await page.$$eval("#log .picture .words", (words) => words.map((caption) => caption.textContent));
  assert.equal(described.at(-1), `Picture: ${description}`);
  assert.deepEqual(problems, []);
  await page.close();
});

test("a blinking banner, in both of its phases, on the last page", async () => {
  const lines = ["", "", "", "N"];
  const { page, problems } = await openGame();
  const { mode, pictures } = nativePictures(lines, await canvasSize(page));
  assert.equal(mode, "text");
  assert.notEqual(pictures["chars1-cursor1"].hash, pictures["chars0-cursor1"].hash);
  await h.answer(page, lines);
  await h.waitFor(() => h.endStatus(page), "the end");
  await expectPhases(page, pictures, ["chars1", "chars0"], "the banner's phases");
  assert.deepEqual(problems, []);
  await page.close();
});
