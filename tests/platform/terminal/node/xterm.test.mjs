// The terminal edition in a headless xterm.js, driven through a
// pseudo-terminal: keys as xterm sends them, the cells with their colours
// and blinking, and the cursor's shape, which tmux does not report.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { constants } from 'node:os';
import { join } from 'node:path';
import pty from 'node-pty';
import xterm from '@xterm/headless';
import {
  ansiOfPc, recordDir, records, removeDir, settle, standIn, waitFor, wrapper,
} from './harness.mjs';

const { Terminal } = xterm;

// What xterm sends for the keys, with the cursor keys in application mode
// as the game's keypad mode asks.
const kKeys = {
  enter: '\r', backspace: '\x7f', tab: '\t', escape: '\x1b',
  left: '\x1bOD', right: '\x1bOC', up: '\x1bOA', home: '\x1bOH', end: '\x1bOF',
  insert: '\x1b[2~', delete: '\x1b[3~', pageUp: '\x1b[5~', f1: '\x1bOP',
  ctrlLeft: '\x1b[1;5D', ctrlRight: '\x1b[1;5C', ctrlEnd: '\x1b[1;5F',
  ctrlC: '\x03',
};

class XtermSession {
  constructor(dir, command, termName = 'xterm-256color') {
    this.dir = dir;
    this.term = new Terminal({ cols: 80, rows: 25, allowProposedApi: true });
    this.pty = pty.spawn(wrapper, [dir, ...command], {
      name: termName, cols: 80, rows: 25,
      env: { ...process.env, TERM: termName, LANG: 'C.UTF-8' },
    });
    this.output = '';
    this.pty.onData((data) => {
      this.output += data;
      this.term.write(data);
    });
    this.term.onData((data) => this.pty.write(data));
  }

  send(data) {
    this.pty.write(data);
  }

  line(row) {
    return this.term.buffer.active.getLine(row)?.translateToString(true) ?? '';
  }

  rows() {
    const rows = [];
    for (let row = 0; row < this.term.rows; ++row) rows.push(this.line(row));
    return rows;
  }

  cell(row, column) {
    return this.term.buffer.active.getLine(row).getCell(column);
  }

  // The cursor's shape as DECSCUSR set it, and whether it is hidden: kept
  // by xterm.js's core, which its public interface does not show.
  cursor() {
    const core = this.term._core.coreService;
    return {
      style: core.decPrivateModes.cursorStyle ?? 'block',
      blink: core.decPrivateModes.cursorBlink ?? false,
      hidden: core.isCursorHidden,
      x: this.term.buffer.active.cursorX,
      y: this.term.buffer.active.cursorY,
    };
  }

  async shows(text) {
    return waitFor(() => this.rows().join('\n').includes(text),
      () => `"${text}" on\n${this.rows().join('\n')}`);
  }

  async ended() {
    await waitFor(() => records(this.dir).status !== null, () => `the end on\n${this.rows().join('\n')}`);
    // The last bytes written before the prompt are in; let xterm.js parse them.
    await this.shows('PROMPT$');
  }

  close() {
    try {
      this.pty.kill('SIGKILL');
    } catch {
      // Already gone.
    }
    this.term.dispose();
  }
}

async function withStandIn(scenario, body, termName = undefined) {
  const dir = recordDir();
  const session = new XtermSession(dir, [standIn, scenario, join(dir, 'pid')], termName);
  try {
    await body(session, dir);
  } finally {
    session.close();
    removeDir(dir);
  }
}

// The terminal as it was before: stty modes, normal screen, cursor shown
// in the terminal's own shape, cursor keys in normal mode.
function assertRestored(session, status) {
  const record = records(session.dir);
  assert.equal(record.status, String(status));
  assert.equal(record.after, record.before, 'stty -g before and after');
  assert.equal(session.term.buffer.active.type, 'normal');
  const cursor = session.cursor();
  assert.equal(cursor.hidden, false, 'cursor shown');
  assert.equal(cursor.style, 'block', "the terminal's cursor shape");
  assert.equal(cursor.blink, false);
  assert.equal(session.term.modes.applicationCursorKeysMode, false);
  assert.equal(session.term.modes.applicationKeypadMode, false);
}

test('the cursor: an underline at a read, a block in insert mode, hidden otherwise', async () => {
  await withStandIn('typeahead', async (session) => {
    await session.shows('WAIT');
    assert.equal(session.cursor().hidden, true, 'hidden during the pause');
    await session.shows('READ');
    // The shape, the showing and the move of the cursor are separate
    // writes: judge the cursor once all of them are in.
    await settle(() => {
      const { hidden, style, blink } = session.cursor();
      return { hidden, style, blink };
    }, { hidden: false, style: 'underline', blink: true }, 'the cursor at the read');
    session.send(`ab${kKeys.insert}`);
    await settle(() => {
      const { style, x, y } = session.cursor();
      return { style, x, y };
    }, { style: 'block', x: 4, y: 2 }, 'the insert-mode cursor after the line');
    session.send(kKeys.enter);
    await session.ended();
    assertRestored(session, 0);
  });
});

// Under rxvt-unicode's entry the terminal's cursor stays hidden and the
// game draws the PC's in its cell, blinking: it comes and goes there, and
// leaves no mark behind when it moves on or the game ends.
test("rxvt-unicode: the game's own cursor in the cell, and no mark left", async () => {
  await withStandIn('typeahead', async (session) => {
    await session.shows('READ');
    const cellAt = (x) => session.cell(2, x).getChars();
    for (const [x, mark] of [[2, '\u2581'], [4, '\u2584']]) {
      if (x === 4) session.send(`ab${kKeys.insert}`);
      await waitFor(() => cellAt(x) === mark, () => `${mark} at ${x}: ${session.line(2)}`);
      await waitFor(() => cellAt(x).trim() === '', () => `the blink off at ${x}: ${session.line(2)}`);
      assert.equal(session.cursor().hidden, true, "the terminal's cursor hidden");
    }
    assert.equal(session.line(2).trimEnd(), '? ab');
    session.send(kKeys.enter);
    await session.ended();
    assert.doesNotMatch(session.rows().join('\n'), /[\u2581\u2584]/);
    assertRestored(session, 0);
  }, 'rxvt-unicode-256color');
});

test("the graphics mode's cursor: a steady block, an underline in insert mode", async () => {
  await withStandIn('picture', async (session) => {
    await session.shows('SHIP');
    await settle(() => {
      const { hidden, style, blink } = session.cursor();
      return { hidden, style, blink };
    }, { hidden: false, style: 'block', blink: false }, 'the cursor at the read');
    session.send(kKeys.insert);
    await settle(() => {
      const { style, blink } = session.cursor();
      return { style, blink };
    }, { style: 'underline', blink: false }, 'the insert-mode cursor');
    session.send(kKeys.enter);
    await session.ended();
    assertRestored(session, 0);
  });
});

test('a key typed costs only its echo: its character, or a Backspace over it', async () => {
  await withStandIn('read', async (session) => {
    await session.shows('TYPE A LINE');
    await waitFor(() => !session.cursor().hidden, () => 'the cursor at the read');
    const cases = [
      { key: 'A', echo: 'A' },
      { key: 'B', echo: 'B' },
      { key: kKeys.backspace, echo: '\b \b' },
      { key: kKeys.left, echo: '\b' },
    ];
    for (const c of cases) {
      const since = session.output.length;
      session.send(c.key);
      await settle(() => session.output.slice(since), c.echo, JSON.stringify(c.key));
    }
    session.send(`${kKeys.end}${kKeys.backspace}${kKeys.enter}`);
    await session.shows('[]');
    session.send(`END${kKeys.enter}`);
    await session.ended();
  });
});

test('editing keys as xterm sends them', async () => {
  await withStandIn('read', async (session) => {
    await session.shows('TYPE A LINE');
    const cases = [
      { keys: `abcd${kKeys.left}${kKeys.left}${kKeys.insert}X`, answer: 'abXcd' },
      { keys: `ab cd${kKeys.ctrlLeft}${kKeys.delete}${kKeys.end}Z${kKeys.home}${kKeys.ctrlRight}Q`, answer: 'ab QZ' },
      { keys: `abcdef${kKeys.home}${kKeys.right}${kKeys.right}${kKeys.ctrlEnd}`, answer: 'ab' },
      { keys: `abc${kKeys.backspace}${kKeys.home}${kKeys.delete}`, answer: 'b' },
      { keys: `ab${kKeys.up}${kKeys.pageUp}${kKeys.f1}c`, answer: 'abc' },
      { keys: `a${kKeys.tab}b`, answer: 'a       b' },
      // Esc with keys right behind it, as pasted: Esc, then each key.
      { keys: `wrong${kKeys.escape}YES`, answer: 'YES' },
    ];
    for (const c of cases) {
      session.send(c.keys + kKeys.enter);
      await session.shows(`[${c.answer}]`);
    }
    session.send('wrong');
    await session.shows('? wrong');
    session.send(kKeys.escape);
    await waitFor(() => !session.rows().join('\n').includes('? wrong'), () => 'Esc to empty the line');
    session.send(`END${kKeys.enter}`);
    await session.ended();
    assertRestored(session, 0);
  });
});

test("a banner's colours and blink", async () => {
  await withStandIn('banner', async (session) => {
    await session.shows('THE END');
    for (let color = 1; color < 16; ++color) {
      const cell = session.cell(0, color);
      assert.equal(cell.isFgPalette(), true, `colour ${color}`);
      assert.equal(cell.getFgColor(), ansiOfPc(color), `colour ${color}`);
      assert.equal(cell.isBlink(), 0);
    }
    for (let column = 0; column < 7; ++column) {
      const cell = session.cell(2, column);
      assert.equal(cell.getFgColor(), ansiOfPc(4));
      assert.notEqual(cell.isBlink(), 0, 'THE END blinks');
      assert.equal(cell.getBgColor(), 0, 'on black');
    }
    session.send(kKeys.enter);
    await session.ended();
    assertRestored(session, 0);
    const rows = session.rows();
    const prompt = rows.findIndex((row) => row.startsWith('PROMPT$'));
    assert.deepEqual(rows.slice(prompt - 4, prompt).map((row) => row.trimEnd()),
      ['0123456789ABCDEF', 'THIS IS:', 'THE END', '?']);
    // The page left behind reads on any background of the terminal's own:
    // every cell of it on the page's black. The shell's prompt below it
    // has the terminal's own colours, and does not blink.
    for (let row = prompt - 4; row < prompt; ++row) {
      for (let column = 0; column < 80; ++column) {
        const cell = session.cell(row, column);
        assert.equal(cell.isBgPalette() && cell.getBgColor() === 0, true, `row ${row}, column ${column} on black`);
      }
    }
    const promptCell = session.cell(prompt, 0);
    assert.equal(promptCell.isBgDefault(), true, "the prompt on the terminal's background");
    assert.equal(promptCell.isFgDefault(), true, "the prompt in the terminal's colour");
    assert.equal(promptCell.isBlink(), 0, 'the prompt does not blink');
  });
});

test('the terminal is restored after Break and after SIGTERM', async () => {
  await withStandIn('read', async (session) => {
    await session.shows('TYPE A LINE');
    session.send(`ab${kKeys.insert}${kKeys.ctrlC}`);
    await session.shows('Hit any key to return to system');
    session.send('x');
    await session.ended();
    assertRestored(session, 0);
  });
  await withStandIn('read', async (session, dir) => {
    await session.shows('TYPE A LINE');
    session.send(`ab${kKeys.insert}`);
    await waitFor(() => session.cursor().style === 'block', () => 'the insert-mode cursor');
    process.kill(Number(records(dir).pid), 'SIGTERM');
    await session.ended();
    assertRestored(session, 143);
  });
});

// The bytes a process has written so far, as the kernel counts them.
function bytesWritten(pid) {
  return Number(/wchar: (\d+)/.exec(readFileSync(`/proc/${pid}/io`, 'utf8'))[1]);
}

test('a signal from outside ends the game while the terminal takes none of its output', async () => {
  for (const signal of ['SIGTERM', 'SIGINT']) {
    const dir = recordDir();
    // Nobody reads this terminal: once it holds all it can, the game's
    // output waits.
    const game = pty.spawn(standIn, ['flood', join(dir, 'pid')], {
      name: 'xterm-256color', cols: 80, rows: 25,
      env: { ...process.env, TERM: 'xterm-256color', LANG: 'C.UTF-8' },
    });
    game.pause();
    let exit = null;
    game.onExit((end) => { exit = end; });
    try {
      const pid = Number(await waitFor(() => records(dir).pid, () => 'the pid file'));
      let last = -1;
      let polls = 0;
      await waitFor(() => {
        const written = bytesWritten(pid);
        polls = written === last ? polls + 1 : 0;
        last = written;
        return polls >= 20;
      }, () => 'the output to wait');
      process.kill(pid, signal);
      await waitFor(() => exit !== null, () => `the end by ${signal}`);
      assert.equal(exit.signal, constants.signals[signal], signal);
    } finally {
      try {
        game.kill('SIGKILL');
      } catch {
        // Already gone.
      }
      removeDir(dir);
    }
  }
});
