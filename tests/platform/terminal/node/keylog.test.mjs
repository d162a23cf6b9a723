// A run's key log across the editions: the golden games recorded by the
// headless player are replayed in the terminal (tmux) and in the window
// (the X server of xvfb-run), each recording its own log as it replays; a
// run typed in the terminal is replayed by the others; a run killed by
// SIGKILL leaves a log that resumes at the same prompt. The same keys at
// the same moments must give the same final page, colours and tones, so
// each edition's page is compared with the headless player's and each log
// it writes with the one it was given.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseSgrLine, recordDir, records, removeDir, ttyGame, waitFor } from './harness.mjs';
import { TmuxSession } from './tmux.mjs';

const headless = process.env.ORVAK_HEADLESS;
const windowGame = process.env.ORVAK_WINDOW;
if (!headless || !windowGame) {
  throw new Error('ORVAK_HEADLESS and ORVAK_WINDOW must name the programs under test');
}

// A golden game replays on the real clock as long as it was played: the
// victory takes some 17 s of the game's time.
const kRunTimeoutMs = 60000;

// The opening's three pages, then the answers.
const kGames = [
  { name: 'the call nobody answers', lines: ['', '', '', 'N'] },
  { name: 'the reversed engines', lines: ['', '', '', 'Y', 'E'] },
  { name: 'the kind and peaceful captain', lines: ['', '', '', 'Y', 'V', 'Y', 'Y', '3', 'F', 'N'] },
  {
    name: 'victory',
    lines: ['', '', '', 'Y', 'V', 'Y', 'Y', '3', 'F', 'Y', 'Y', 'S', 'Y', '', 'P', 'F', '', '', ''],
  },
];

// The headless player: its final page, colours and tones as it prints
// them, and its status.
function playHeadless(args, input = '') {
  const ran = spawnSync(headless, ['--colors', '--tones', ...args], { input, encoding: 'utf8' });
  return { status: ran.status, errors: ran.stderr, out: ran.stdout };
}

function sections(out) {
  const [page, rest] = out.split('--- colors ---\n');
  const [colors, tones] = rest.split('--- tones ---\n');
  return { page: page.split('\n').slice(0, 25), colors: colors.split('\n').slice(0, 25), tones };
}

// The pages at each read of a run of `lines`, as the headless player has
// them.
function pagesAtReads(lines) {
  const ran = spawnSync(headless, ['--pages'], { input: lines.map((l) => `${l}\n`).join(''), encoding: 'utf8' });
  return ran.stdout.split(/^--- read \d+ ---\n/m).slice(1).map((page) => page.split('\n').slice(0, 25));
}

const trimmed = (rows) => rows.map((row) => row.replace(/\s+$/u, ''));
const lastRows = (rows) => {
  const kept = trimmed(rows);
  while (kept.length > 0 && kept.at(-1) === '') kept.pop();
  return kept;
};

// The page that orvak9-tty reprinted after its end, above the stand-in
// prompt, with its cells' colours.
function ttyFinalPage(session) {
  const rows = session.rows({ escapes: true });
  const prompt = rows.findIndex((row) => row.includes('PROMPT$'));
  assert.ok(prompt >= 0, `prompt on\n${session.rows().join('\n')}`);
  // A row's style goes on from the row above: parsed as one text.
  const cells = parseSgrLine(rows.slice(0, prompt).join('\n'));
  const page = [[]];
  for (const cell of cells) {
    if (cell.ch === '\n') page.push([]);
    else page.at(-1).push(cell);
  }
  return page;
}

// Each printed cell's colour as the terminal shows it must be the page's:
// the headless --colors letters, PC colours in base 32, blinking 16 more.
const kAnsiOfPc = [0, 4, 2, 6, 1, 5, 3, 7];
function assertSameColours(cellRows, colorRows, where) {
  for (let y = 0; y < cellRows.length; ++y) {
    const cells = cellRows[y];
    for (let x = 0; x < cells.length; ++x) {
      if (cells[x].ch === ' ') continue;
      const number = parseInt(colorRows[y][x], 32);
      const pc = number & 15;
      const ansi = kAnsiOfPc[pc & 7] + (pc >= 8 ? 8 : 0);
      const fg = cells[x].fg === null ? 7 : cells[x].fg + (cells[x].bold && cells[x].fg < 8 ? 8 : 0);
      assert.equal(fg, ansi, `${where}: colour of '${cells[x].ch}' at row ${y + 1}, column ${x + 1}`);
      assert.equal(cells[x].blink, number >= 16, `${where}: blink at row ${y + 1}, column ${x + 1}`);
    }
  }
}

async function inTmux(command, body) {
  const session = new TmuxSession();
  const dir = recordDir();
  try {
    session.start(dir, command);
    await body(session, dir);
  } finally {
    session.kill();
    removeDir(dir);
  }
}

async function tmuxEnded(session, dir) {
  await waitFor(() => session.ended(dir), () => `the end on\n${session.rows().join('\n')}`, kRunTimeoutMs);
  return records(dir).status;
}

// orvak9 in the X server replaying `log` and recording `record`: once the
// record holds the whole log the run is over; the window then holds its
// last page, and is closed.
async function replayInWindow(log, record) {
  const game = spawn(windowGame, ['--mute', '--replay', log, '--record', record], {
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let errors = '';
  game.stderr.on('data', (data) => { errors += data; });
  const exited = new Promise((resolve) => game.on('exit', (code, signal) => resolve({ code, signal })));
  const want = readFileSync(log, 'utf8');
  try {
    await waitFor(() => existsSync(record) && readFileSync(record, 'utf8') === want,
      () => `the window's record to reach the log's end (it has ${existsSync(record) ? readFileSync(record, 'utf8').split('\n').length : 0} lines; ${errors})`,
      kRunTimeoutMs);
  } finally {
    game.kill('SIGTERM');
  }
  await exited;
  assert.equal(errors, '');
}

test('every golden game recorded headless replays alike in the terminal and the window', async () => {
  for (const game of kGames) {
    const dir = recordDir();
    try {
      const log = join(dir, 'headless.keys');
      const typed = playHeadless(['--record', log], game.lines.map((l) => `${l}\n`).join(''));
      assert.equal(typed.status, 0, typed.errors);
      const expected = sections(typed.out);

      // The terminal: the same page and colours, and the log it records
      // as it replays is the one it was given, key for key and moment for
      // moment.
      const ttyLog = join(dir, 'tty.keys');
      await inTmux([ttyGame, '--mute', '--replay', log, '--record', ttyLog], async (session, runDir) => {
        assert.equal(await tmuxEnded(session, runDir), '0', game.name);
        const page = ttyFinalPage(session);
        assert.deepEqual(lastRows(page.map((cells) => cells.map((c) => c.ch).join(''))),
          lastRows(expected.page), `${game.name}: the terminal's last page`);
        assertSameColours(page, expected.colors, game.name);
      });
      assert.equal(readFileSync(ttyLog, 'utf8'), readFileSync(log, 'utf8'), `${game.name}: the terminal's log`);

      // The window replays the terminal's log and records it again.
      const windowLog = join(dir, 'window.keys');
      await replayInWindow(ttyLog, windowLog);
      assert.equal(readFileSync(windowLog, 'utf8'), readFileSync(log, 'utf8'), `${game.name}: the window's log`);

      // And the headless player replays the window's to the same page,
      // colours and tones, with nothing on standard input.
      const replayed = playHeadless(['--replay', windowLog]);
      assert.equal(replayed.status, 0, replayed.errors);
      assert.equal(replayed.out, typed.out, `${game.name}: the headless replay`);
    } finally {
      removeDir(dir);
    }
  }
});

// Types `lines` into the terminal edition in tmux, each once the page of
// its read is on the screen, so the run is a player's, on the real clock.
async function typeAtReads(session, pages, lines, count) {
  let previous = null;
  for (let read = 0; read < count; ++read) {
    const wanted = lastRows(pages[read]).filter((row) => row !== '');
    await waitFor(() => {
      const rows = trimmed(session.rows());
      const shown = rows.join('\n');
      return shown !== previous && wanted.every((row) => rows.includes(row)) && shown;
    }, () => `read ${read + 1} on\n${session.rows().join('\n')}`, kRunTimeoutMs).then((shown) => {
      previous = shown;
    });
    if (lines[read] !== '') session.type(lines[read]);
    session.send('Enter');
  }
}

test('a victory typed in the terminal replays to the same end headless and in the window', async () => {
  const victory = kGames[3];
  const pages = pagesAtReads(victory.lines);
  const dir = recordDir();
  try {
    const log = join(dir, 'typed.keys');
    let ttyPage = null;
    await inTmux([ttyGame, '--mute', '--record', log], async (session, runDir) => {
      await typeAtReads(session, pages, victory.lines, victory.lines.length);
      assert.equal(await tmuxEnded(session, runDir), '0');
      ttyPage = ttyFinalPage(session);
    });
    const replayed = playHeadless(['--replay', log]);
    assert.equal(replayed.status, 0, replayed.errors);
    const expected = sections(replayed.out);
    assert.deepEqual(lastRows(ttyPage.map((cells) => cells.map((c) => c.ch).join(''))), lastRows(expected.page));
    assertSameColours(ttyPage, expected.colors, 'typed victory');
    // The same ending as the golden run, whatever the moments.
    const golden = sections(playHeadless([], victory.lines.map((l) => `${l}\n`).join('')).out);
    assert.deepEqual(expected.page, golden.page);

    const windowLog = join(dir, 'window.keys');
    await replayInWindow(log, windowLog);
    assert.equal(readFileSync(windowLog, 'utf8'), readFileSync(log, 'utf8'));
  } finally {
    removeDir(dir);
  }
});

test('a run killed by SIGKILL leaves a log that resumes at the same prompt', async () => {
  const victory = kGames[3];
  const pages = pagesAtReads(victory.lines);
  const answered = 9;
  const dir = recordDir();
  try {
    const log = join(dir, 'killed.keys');
    await inTmux([ttyGame, '--mute', '--record', log], async (session, runDir) => {
      await typeAtReads(session, pages, victory.lines, answered);
      // The prompt after the answers, then no warning at all.
      const wanted = lastRows(pages[answered]).filter((row) => row !== '');
      await waitFor(() => wanted.every((row) => trimmed(session.rows()).includes(row)),
        () => `read ${answered + 1} on\n${session.rows().join('\n')}`, kRunTimeoutMs);
      const pid = session.format('#{pane_pid}');
      const game = spawnSync('pgrep', ['-P', pid, '-x', 'orvak9-tty'], { encoding: 'utf8' }).stdout.trim();
      assert.ok(game !== '', 'the game is running');
      process.kill(Number(game), 'SIGKILL');
      await waitFor(() => records(runDir).status !== null, () => 'the kill');
      assert.equal(records(runDir).status, '137');
    });
    const kept = readFileSync(log, 'utf8');
    const enters = kept.split('\n').filter((line) => line.endsWith(' Enter')).length;
    assert.equal(enters, answered, kept);

    // The headless player resumes it and waits at the same prompt.
    const resumed = spawnSync(headless, ['--replay', log], { input: '', encoding: 'utf8' });
    assert.equal(resumed.status, 3, resumed.stderr);
    assert.deepEqual(lastRows(resumed.stdout.split('\n')), lastRows(pages[answered]));

    // The terminal resumes it too, and the player goes on from there to
    // the same end.
    await inTmux([ttyGame, '--mute', '--replay', log], async (session, runDir) => {
      await typeAtReads(session, pages.slice(answered), victory.lines.slice(answered), victory.lines.length - answered);
      assert.equal(await tmuxEnded(session, runDir), '0');
      const golden = sections(playHeadless([], victory.lines.map((l) => `${l}\n`).join('')).out);
      assert.deepEqual(lastRows(ttyFinalPage(session).map((cells) => cells.map((c) => c.ch).join(''))),
        lastRows(golden.page));
    });
  } finally {
    removeDir(dir);
  }
});

test('a log that is no key log stops the terminal edition before it starts', async () => {
  const dir = recordDir();
  try {
    const log = join(dir, 'bad.keys');
    writeFileSync(log, 'ORVAK 9 key log, version 1, game 0.9.0\n5 Enter\n4 Y\n');
    const ran = spawnSync(ttyGame, ['--replay', log], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    assert.equal(ran.status, 2);
    assert.equal(ran.stdout, '');
    assert.match(ran.stderr, /^orvak9-tty: cannot replay '.*bad\.keys': line 3: [^\n]*\n$/u);
  } finally {
    removeDir(dir);
  }
});
