// Shared helpers for the end-to-end tests: paths of the programs under
// test, polling for a screen state with a bounded timeout, a small SGR
// parser for captured screens, and the records of run-recorded.sh.

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, existsSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { setTimeout as delay } from 'node:timers/promises';
import { isDeepStrictEqual } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));

export const wrapper = join(here, 'run-recorded.sh');
export const standIn = process.env.ORVAK_STAND_IN;
export const ttyGame = process.env.ORVAK_TTY;

if (!standIn || !ttyGame) {
  throw new Error('ORVAK_STAND_IN and ORVAK_TTY must name the programs under test');
}

// How long a screen state may take to appear. Generous, since the
// sanitizer build is several times slower; a passing run never waits it.
export const kScreenTimeoutMs = 15000;
const kPollIntervalMs = 10;

// Polls `probe` until it returns a truthy value and returns that, or
// fails with `describe()` once the timeout has passed.
export async function waitFor(probe, describe, timeoutMs = kScreenTimeoutMs) {
  const start = Date.now();
  for (;;) {
    const value = await probe();
    if (value) {
      return value;
    }
    if (Date.now() - start > timeoutMs) {
      throw new Error(`timed out waiting for ${describe()}`);
    }
    await delay(kPollIntervalMs);
  }
}

// Polls `read` until what it returns deep-equals `expected`, then asserts
// it, so that a failure shows the difference. A state made of several
// things that the program writes one after another (the cells, then the
// cursor's move; the modes, then the prompt) may be half through the
// terminal when the first of them shows: it is only judged once whole, or
// once the timeout has passed.
export async function settle(read, expected, message, timeoutMs = kScreenTimeoutMs) {
  const start = Date.now();
  let actual = await read();
  while (!isDeepStrictEqual(actual, expected) && Date.now() - start <= timeoutMs) {
    await delay(kPollIntervalMs);
    actual = await read();
  }
  assert.deepEqual(actual, expected, message);
}

// A folder for run-recorded.sh's records.
export function recordDir() {
  return mkdtempSync(join(tmpdir(), 'orvak-tty-'));
}

export function records(dir) {
  const read = (name) => {
    const path = join(dir, name);
    return existsSync(path) ? readFileSync(path, 'utf8').trim() : null;
  };
  return {
    before: read('before'), after: read('after'), stopped: read('stopped'),
    status: read('status'), pid: read('pid'),
  };
}

export function removeDir(dir) {
  rmSync(dir, { recursive: true, force: true });
}

// The PC colour numbers as the terminal's: the first eight reordered,
// the bright half 8 more.
const kAnsiOfPc = [0, 4, 2, 6, 1, 5, 3, 7];
export function ansiOfPc(color) {
  return kAnsiOfPc[color & 7] + (color >= 8 ? 8 : 0);
}

// Parses one line of `tmux capture-pane -e` output into cells of
// { ch, fg, bold, blink }; fg is the colour number or null.
export function parseSgrLine(line) {
  const cells = [];
  let style = { fg: null, bold: false, blink: false };
  const pattern = /\x1b\[([0-9;]*)m|([\s\S])/gu;
  for (const match of line.matchAll(pattern)) {
    if (match[2] !== undefined) {
      cells.push({ ch: match[2], ...style });
      continue;
    }
    const codes = match[1] === '' ? [0] : match[1].split(';').map(Number);
    for (let i = 0; i < codes.length; ++i) {
      const code = codes[i];
      if (code === 0) style = { fg: null, bold: false, blink: false };
      else if (code === 1) style = { ...style, bold: true };
      else if (code === 22) style = { ...style, bold: false };
      else if (code === 5) style = { ...style, blink: true };
      else if (code === 25) style = { ...style, blink: false };
      else if (code >= 30 && code <= 37) style = { ...style, fg: code - 30 };
      else if (code >= 90 && code <= 97) style = { ...style, fg: code - 90 + 8 };
      else if (code === 39) style = { ...style, fg: null };
      else if (code === 38 && codes[i + 1] === 5) {
        style = { ...style, fg: codes[i + 2] };
        i += 2;
      }
    }
  }
  return cells;
}

// The cells of `text` where it starts in `cells`, or null.
export function cellsOf(cells, text) {
  const chars = cells.map((cell) => cell.ch).join('');
  const at = chars.indexOf(text);
  return at < 0 ? null : cells.slice(at, at + [...text].length);
}
