// The title's siren as it comes out of the page's audio graph: a tap (an
// AudioWorklet after the page's output) records every frame, and the
// project's tone analysis (web_tone_check) hears its 48 tones, each at its
// pitch and length, with no drop-out.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";

import * as h from "./harness.mjs";

const openGame = h.gameOpener();

// Runs in the page before its own script: attaches the tap when the page
// opens its audio output.
function attachTap() {
  const processor = `
    class Tap extends AudioWorkletProcessor {
      process(inputs) {
        const input = inputs[0];
        this.port.postMessage({ samples: input.length > 0 ? input[0].slice() : new Float32Array(128) });
        return true;
      }
    }
    registerProcessor("orvak-tap", Tap);`;
  window.orvakTapped = [];
  window.orvakOnAudio = async (context, output) => {
    const url = URL.createObjectURL(new Blob([processor], { type: "text/javascript" }));
    await context.audioWorklet.addModule(url);
    const tap = new AudioWorkletNode(context, "orvak-tap");
    tap.port.onmessage = (event) => window.orvakTapped.push(event.data);
    output.connect(tap);
    tap.connect(context.destination);  // silent: the tap writes no output
  };
}

// The recording from the first sound on, as 16-bit samples (base64). The
// tap runs once for every render quantum, in order; a quantum with no input
// is silence. Headless Chromium now and then reports a quantum's
// currentFrame as the one before's, so the frames are counted here instead.
function recording(page) {
  return page.evaluate(() => {
    const pieces = window.orvakTapped;
    const kQuantum = 128;
    const first = pieces.findIndex((piece) => piece.samples.some((x) => x !== 0));
    if (first < 0) {
      return { rate: 0, base64: "" };
    }
    const out = new Int16Array((pieces.length - first) * kQuantum);
    for (let p = first; p < pieces.length; ++p) {
      const samples = pieces[p].samples;
      for (let i = 0; i < samples.length; ++i) {
        out[(p - first) * kQuantum + i] = Math.max(-32768, Math.min(32767, Math.round(samples[i] * 32768)));
      }
    }
    const bytes = new Uint8Array(out.buffer);
    let text = "";
    for (let i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    }
    return { rate: Module.page.sampleRate(), base64: btoa(text) };
  });
}

// Headless Firefox renders on its mock audio device, whose graph now and
// then hears the joined 1000 Hz as two pitches (one run in seven here).
test("the title's 48 tones come out of Web Audio at their pitches and lengths",
  h.chromiumOnly("Firefox's mock audio device now and then splits the joined 1000 Hz tone"), async () => {
  const { page, problems } = await openGame({ beforeLoad: attachTap });
  await h.waitFor(() => h.awaitingKey(page), "the credits page after the title");
  const { rate, base64 } = await recording(page);
  assert.ok(rate > 0, "the page played no sound");
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "orvak-siren-")), "siren.raw");
  fs.writeFileSync(file, Buffer.from(base64, "base64"));
  let report;
  try {
    report = execFileSync(process.env.ORVAK_TONE_CHECK, [file, String(rate)], { encoding: "utf8" });
  } catch (error) {
    assert.fail(`the tone check found faults:\n${error.stdout}`);
  } finally {
    fs.rmSync(path.dirname(file), { recursive: true, force: true });
  }
  assert.match(report, /^heard 47 pitches/m);
  assert.deepEqual(problems, []);
  await page.close();
});

test("mute silences the output and gives the sound back", async () => {
  const { page, problems } = await openGame({ beforeLoad: attachTap });
  await h.waitFor(() => h.awaitingKey(page), "the credits page");
  await page.click("#mute");
  assert.equal(await page.$eval("#mute", (button) => button.getAttribute("aria-pressed")), "true");
  await page.evaluate(() => { window.orvakTapped = []; });
  // The line editor's bell (Ctrl+G is no character it takes) while muted.
  await page.keyboard.press("Tab");
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyA");
  await page.keyboard.up("Control");
  await page.keyboard.press("PageUp");
  // Half a second of the graph's output, the bell's quarter second in it.
  await h.waitFor(() => page.evaluate(() => window.orvakTapped.length * 128 > Module.page.sampleRate() / 2),
    "half a second of output");
  const muted = await page.evaluate(() => window.orvakTapped.some((piece) => piece.samples.some((x) => x !== 0)));
  assert.equal(muted, false);
  await page.click("#mute");
  await page.keyboard.press("PageUp");
  await h.waitFor(() => page.evaluate(() => window.orvakTapped.some((piece) => piece.samples.some((x) => x !== 0))),
    "the bell, heard again");
  assert.deepEqual(problems, []);
  await page.close();
});
