// The terminal edition in tmux: keys as tmux sends them, the screen as
// tmux has it (capture-pane), the terminal's state after the program.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import {
  ansiOfPc, cellsOf, parseSgrLine, recordDir, records, removeDir, settle, standIn, ttyGame,
  waitFor,
} from './harness.mjs';
import { TmuxSession } from './tmux.mjs';

// Runs `body` with a fresh tmux window playing the stand-in's `scenario`.
async function withStandIn(scenario, body, options = {}) {
  const session = new TmuxSession();
  const dir = recordDir();
  try {
    const command = [standIn, scenario, join(dir, 'pid')];
    session.start(dir, options.script ? ['sh', '-c', '"$@"; exit $?', 'sh', ...command] : command,
      options);
    await body(session, dir);
  } finally {
    session.kill();
    removeDir(dir);
  }
}

async function screenShows(session, text) {
  return waitFor(() => session.rows().join('\n').includes(text),
    () => `"${text}" on\n${session.rows().join('\n')}`);
}

async function pid(dir) {
  return Number(await waitFor(() => records(dir).pid, () => 'the pid file'));
}

// Waits for the program's end and checks the terminal is as it was: the
// same stty modes, the normal screen, the cursor shown, keypad mode off.
async function endedRestored(session, dir, status) {
  await waitFor(() => session.ended(dir) && session.rows().some((row) => row.startsWith('PROMPT$')),
    () => `the end on\n${session.rows().join('\n')}`);
  const record = records(dir);
  assert.equal(record.status, String(status));
  assert.equal(record.after, record.before, 'stty -g before and after');
  assert.equal(session.format('#{alternate_on}'), '0', 'left the alternate screen');
  assert.equal(session.format('#{cursor_flag}'), '1', 'cursor visible');
  assert.equal(session.format('#{keypad_flag}'), '0', 'keypad mode off');
  assert.equal(session.format('#{keypad_cursor_flag}'), '0', 'cursor keys mode off');
}

// The rows of the page printed after leaving the alternate screen, down
// to the stand-in prompt, which must be on the row after them.
function pageAbovePrompt(session) {
  const rows = session.rows();
  const prompt = rows.findIndex((row) => row.startsWith('PROMPT$'));
  assert.ok(prompt >= 0, `prompt on\n${rows.join('\n')}`);
  return rows.slice(0, prompt);
}

test('editing keys in a read', async () => {
  await withStandIn('read', async (session, dir) => {
    await screenShows(session, 'TYPE A LINE');
    await waitFor(() => session.cursor().y === 1 && session.cursor().x === 2, () => 'the prompt');
    let answers = 0;
    // Each case is typed into one read; the stand-in prints the answer
    // back in brackets on the row after it.
    const cases = [
      { keys: [['-l', 'abcd'], ['Left', 'Left', 'Insert'], ['-l', 'X']], answer: 'abXcd' },
      { keys: [['-l', 'ab cd'], ['C-Left', 'Delete', 'End'], ['-l', 'Z'], ['Home', 'C-Right'], ['-l', 'Q']], answer: 'ab QZ' },
      { keys: [['-l', 'abcdef'], ['Home', 'Right', 'Right', 'C-End']], answer: 'ab' },
      { keys: [['-l', 'abc'], ['BSpace', 'Home', 'Delete']], answer: 'b' },
      { keys: [['-l', 'a'], ['Tab'], ['-l', 'b']], answer: 'a       b' },
      { keys: [['-l', 'abc'], ['C-k'], ['-l', 'X'], ['C-n'], ['-l', 'Y']], answer: 'XbcY' },
      { keys: [['-l', 'ab'], ['Up', 'Down', 'PageUp', 'F1', 'F5'], ['-l', 'c']], answer: 'abc' },
      { keys: [['-l', 'ab'], ['C-s'], ['-l', 'x'], ['-l', 'c']], answer: 'abc' },  // Ctrl+S pauses; its key is swallowed
      { keys: [['-l', 'x\u00DF\u20AC\u00E9']], answer: 'x\u00DF\u00E9' },  // no euro sign on a PC
      // A byte that is no UTF-8 (a Latin-1 e acute) gets the bell; the
      // keys after it in the same burst still count.
      { keys: [['-H', '41', 'e9', '42']], answer: 'AB', enter: ['-H', '0d'] },
      // The keypad in its application mode, which tmux's entry does not
      // describe: digits, signs and its own Enter.
      { keys: [['-l', 'd'], ['KP1', 'KP2', 'KP.', 'KP-']], answer: 'd12.-', enter: ['KPEnter'] },
      // Esc and a key at once, faster than the escape delay: Esc empties
      // the line, and the key after it is typed.
      { keys: [['-l', 'wrong'], ['Escape', 'Y']], answer: 'Y' },
      { keys: [['-l', 'no'], ['Escape', 'Escape'], ['-l', 'OK']], answer: 'OK' },
    ];
    for (const [index, c] of cases.entries()) {
      for (const keys of c.keys) {
        session.send(...keys);
      }
      session.send(...(c.enter ?? ['Enter']));
      ++answers;
      // Two cases give the same answer: wait for this one's own line, not
      // the earlier one's.
      const times = cases.slice(0, index + 1).filter((earlier) => earlier.answer === c.answer).length;
      await waitFor(() => session.rows().filter((row) => row === `[${c.answer}]`).length >= times,
        () => `[${c.answer}] ${times} times on\n${session.rows().join('\n')}`);
    }
    // Esc empties the line; it acts on its own once no more bytes follow.
    session.type('wrong');
    await screenShows(session, '? wrong');
    session.send('Escape');
    await waitFor(() => !session.rows().join('\n').includes('? wrong'), () => 'Esc to empty the line');
    session.type('END');
    session.send('Enter');
    await endedRestored(session, dir, 0);
    // The answers have scrolled the window; the page stands above the
    // prompt, the last read at its foot.
    const page = pageAbovePrompt(session);
    assert.deepEqual(page.slice(-4), ['? OK', '[OK]', '? END', '[END]']);
    assert.ok(answers > 0);
  });
});

test("a banner's colours and blink, live and after the end", async () => {
  await withStandIn('banner', async (session, dir) => {
    await screenShows(session, 'THE END');
    const check = (rows, label) => {
      const row = (text) => rows.find((line) => parseSgrLine(line).map((cell) => cell.ch).join('').includes(text));
      const digits = cellsOf(parseSgrLine(row('0123456789ABCDEF')), '0123456789ABCDEF');
      assert.ok(digits, `${label}: the colour row`);
      digits.forEach((cell, color) => {
        if (color > 0) {
          assert.equal(cell.fg, ansiOfPc(color), `${label}: colour ${color}`);
        }
        assert.equal(cell.blink, false);
      });
      const banner = cellsOf(parseSgrLine(row('THE END')), 'THE END');
      for (const cell of banner) {
        assert.equal(cell.fg, ansiOfPc(4), `${label}: the banner is red`);
        assert.equal(cell.blink, true, `${label}: the banner blinks`);
      }
      const lead = cellsOf(parseSgrLine(row('THIS IS:')), 'THIS IS:');
      assert.equal(lead[0].fg, ansiOfPc(14));
      assert.equal(lead[0].blink, false);
    };
    check(session.rows({ escapes: true }), 'live');
    session.send('Enter');
    await endedRestored(session, dir, 0);
    const page = pageAbovePrompt(session);
    assert.deepEqual(page, ['0123456789ABCDEF', 'THIS IS:', 'THE END', '?']);
    check(session.rows({ escapes: true }), 'after the end');
  });
});

test('bright colours are bold on an 8-colour terminal', async () => {
  await withStandIn('banner', async (session) => {
    await screenShows(session, 'THE END');
    const digits = cellsOf(parseSgrLine(session.rows({ escapes: true })[0]), '0123456789ABCDEF');
    digits.forEach((cell, color) => {
      if (color > 0) {
        assert.equal(cell.fg, ansiOfPc(color) & 7, `colour ${color}`);
      }
      assert.equal(cell.bold, color >= 8, `colour ${color} bold`);
    });
  }, { term: 'xterm' });
});

test('the last page carries no padding marks of the terminal entry', async () => {
  // vt100's sgr0 and bold end in "$<2>", a delay for tputs only.
  await withStandIn('read', async (session, dir) => {
    await screenShows(session, 'TYPE A LINE');
    session.type('END');
    session.send('Enter');
    await endedRestored(session, dir, 0);
    // vt100 has no alternate screen: the page printed last stands at the
    // foot of the window, above the prompt.
    const page = pageAbovePrompt(session);
    assert.deepEqual(page.slice(-3), ['TYPE A LINE', '? END', '[END]']);
    assert.ok(!session.rows().join('\n').includes('$<'), 'no padding marks');
  }, { term: 'vt100' });
});

test('a terminal that cannot place its cursor gets plain lines', async () => {
  await withStandIn('read', async (session, dir) => {
    await screenShows(session, 'TYPE A LINE');
    session.type('END');
    session.send('Enter');
    await endedRestored(session, dir, 0);
    // Line after line from the top, as printed; the page is not drawn, and
    // the answer that the terminal showed as typed is not written again.
    const rows = session.rows({ escapes: true });
    assert.deepEqual(rows.slice(0, 3), ['TYPE A LINE', '? END', '[END]']);
    assert.ok(!rows.join('\n').includes('\x1b'), 'no escape sequences');
  }, { term: 'dumb' });
});

test("a picture's cells", async () => {
  await withStandIn('picture', async (session, dir) => {
    await screenShows(session, 'SHIP');
    // The read's prompt comes after the drawing: wait for both.
    await waitFor(() => session.rows()[12].trim() !== '' && session.rows()[1] === '?',
      () => `the circle and the prompt on\n${session.rows().join('\n')}`);
    const rows = session.rows();
    // The box (8,16)-(87,31) over columns 2-11 of rows 3 and 4, and the
    // line (96,20)-(175,20) through the middle of row 3's columns 13-22.
    assert.equal(rows[0], 'SHIP');
    assert.equal(rows[1], '?');
    assert.equal(rows[2], ` \u284F${'\u2809'.repeat(8)}\u28B9 ${'\u2824'.repeat(10)}`);
    assert.equal(rows[3], ` \u28C7${'\u28C0'.repeat(8)}\u28F8`);
    // The circle of radius 40 around (300, 100): 81 pixels wide over
    // columns 33-43, 35 pixels high over rows 11-15.
    const circle = rows.slice(10, 15).map((row) => row.slice(32, 43));
    for (const row of circle) {
      assert.match(row, /^[\u2800-\u28FF ]+$/u);
      assert.notEqual(row.trim(), '');
    }
    assert.equal(rows[9].trim(), '');
    session.send('Enter');
    await endedRestored(session, dir, 0);
    const page = pageAbovePrompt(session);
    assert.equal(page[2], rows[2]);
    assert.equal(page[12], rows[12]);
  });
});

test('in 80 x 24 the page plays, with a mark while row 25 holds a drawing', async () => {
  await withStandIn('tall', async (session, dir) => {
    await screenShows(session, 'TALL');
    // Row 25's line is out of view: the view's corner says so; the read
    // on row 24 is in sight.
    await settle(() => ({ last: session.rows()[23], cursor: session.cursor() }),
      { last: `?${' '.repeat(78)}\u2193`, cursor: { x: 2, y: 23 } }, 'the read and the mark');
    assert.equal(session.rows()[0], 'TALL');
    session.send('Enter');
    await endedRestored(session, dir, 0);
    // The last page is printed whole, row 25 with it.
    const page = pageAbovePrompt(session);
    // Enter on row 24 scrolled the text window up, row 25 stood still.
    assert.deepEqual(page.slice(-3), ['?', '', `${' '.repeat(75)}${'\u28C0'.repeat(5)}`]);
  }, { rows: 24 });
});

test('in 80 x 24 the cursor\'s row stays in sight as the text scrolls', async () => {
  await withStandIn('read', async (session, dir) => {
    await screenShows(session, 'TYPE A LINE');
    const answers = 'ABCDEFGHIJKLM';
    for (const answer of answers) {
      session.type(answer);
      session.send('Enter');
    }
    await settle(() => ({ rows: session.rows().slice(21, 24), cursor: session.cursor() }),
      { rows: ['? M', '[M]', '?'], cursor: { x: 2, y: 23 } }, 'the prompt on the last row');
    assert.equal(session.rows()[0], '[B]', 'rows 1 to 24 of the page, scrolled');
    session.type('END');
    session.send('Enter');
    await endedRestored(session, dir, 0);
  }, { rows: 24 });
});

test('plain lines say a picture in words instead of drawing it', async () => {
  await withStandIn('picture', async (session, dir) => {
    await screenShows(session, '[PICTURE: A BOX, A LINE AND A CIRCLE]');
    // The read's prompt comes after the drawing: Enter only once it shows.
    await waitFor(() => session.rows()[2] === '?', () => `the prompt on\n${session.rows().join('\n')}`);
    session.send('Enter');
    await endedRestored(session, dir, 0);
    assert.deepEqual(pageAbovePrompt(session), ['[PICTURE: A BOX, A LINE AND A CIRCLE]', 'SHIP', '?']);
    assert.doesNotMatch(session.rows().join('\n'), /[\u2800-\u28FF]/u, 'no braille');
  }, { term: 'dumb' });
});

test("typed characters are read in the terminal's own character set", async () => {
  // A Latin-1 locale of our own, built where the test can reach it.
  const locales = recordDir();
  try {
    execFileSync('localedef', ['-i', 'en_US', '-f', 'ISO-8859-1', join(locales, 'en_US.ISO-8859-1')]);
    await withStandIn('bytes', async (session, dir) => {
      await waitFor(() => session.cursor().x === 2, () => 'the prompt');
      // A, e acute, sharp s and the pound sign in Latin-1 (each of which
      // begins no UTF-8 character): the PC's bytes for them.
      session.send('-H', '41', 'e9', 'df', 'a3');
      session.send('Enter');
      await screenShows(session, '[4182E19C]');
      session.send('Enter');
      await endedRestored(session, dir, 0);
    }, { env: { LOCPATH: locales, LANG: 'en_US.ISO-8859-1', LC_ALL: 'en_US.ISO-8859-1' } });
  } finally {
    removeDir(locales);
  }
});

test('keys typed during a pause and a sweep wait for the read', async () => {
  await withStandIn('typeahead', async (session, dir) => {
    await screenShows(session, 'WAIT');
    session.type('HELLO');
    session.send('Enter');
    await screenShows(session, '[HELLO]');
    await endedRestored(session, dir, 0);
    assert.deepEqual(pageAbovePrompt(session), ['WAIT', 'READ', '? HELLO', '[HELLO]']);
  });
});

test('Break at a read, then any key', async () => {
  await withStandIn('read', async (session, dir) => {
    await screenShows(session, 'TYPE A LINE');
    session.type('ab');
    await screenShows(session, '? ab');
    session.send('C-c');
    await screenShows(session, 'Hit any key to return to system');
    // The mark and the notice come in one drawing; take no row of it for
    // granted before the whole has arrived.
    await settle(() => session.rows()[1], '? ab*Break*');
    assert.equal(session.ended(dir), false, 'waits for a key');
    session.type('x');
    await endedRestored(session, dir, 0);
    assert.deepEqual(pageAbovePrompt(session),
      ['TYPE A LINE', '? ab*Break*', 'Hit any key to return to system']);
  });
});

test('a window too small asks to be larger, and the page comes back', async () => {
  await withStandIn('read', async (session, dir) => {
    await screenShows(session, 'TYPE A LINE');
    session.type('abc');
    await screenShows(session, '? abc');
    session.resize(60, 20);
    await screenShows(session, 'needs a window of at least 80 x 24');
    // Keys typed meanwhile are kept for the game.
    session.type('d');
    // Larger than the page: it stands in the middle, the cursor with it.
    session.resize(100, 30);
    await screenShows(session, '? abcd');
    // The cursor's move follows the cells that the page is drawn with.
    await settle(() => {
      const rows = session.rows();
      return {
        top: rows.slice(0, 4), notice: rows.join('\n').includes('needs a window'), cursor: session.cursor(),
      };
    }, {
      top: ['', '', `${' '.repeat(10)}TYPE A LINE`, `${' '.repeat(10)}? abcd`],
      notice: false,
      cursor: { x: 16, y: 3 },
    }, 'the page back whole, centred');
    session.resize(80, 25);
    session.send('Enter');
    await screenShows(session, '[abcd]');
    session.type('END');
    session.send('Enter');
    await endedRestored(session, dir, 0);
  });
});

test('in a window too small, Break and a key still end the game', async () => {
  await withStandIn('read', async (session, dir) => {
    await screenShows(session, 'needs a window of at least 80 x 24');
    session.send('C-c');
    // Break throws away keys that were already waiting, and nothing shows
    // when it has been taken: a key is typed, and typed again only after a
    // good while without an end, so that no key lands after the end.
    for (let tries = 0; tries < 10 && !session.ended(dir); ++tries) {
      session.type('x');
      try {
        await waitFor(() => session.ended(dir), () => 'the end', 2000);
      } catch {
        // The key came before Break was taken; another one.
      }
    }
    await endedRestored(session, dir, 0);
    // The game held at its first step, before it printed anything.
    assert.deepEqual(pageAbovePrompt(session),
      ['*Break*', 'Hit any key to return to system']);
  }, { rows: 23 });
});

test('signals from outside restore the terminal and end the program by them', async () => {
  // Every signal whose default action ends the process; the status is
  // 128 and the signal's number, as the shell reports a death by it.
  const cases = [
    { signal: 'TERM', status: 143, pageShown: true },
    { signal: 'INT', status: 130, pageShown: true },
    { signal: 'HUP', status: 129, pageShown: false },
    { signal: 'QUIT', status: 131, pageShown: true },
    { signal: 'USR1', status: 138, pageShown: true },
    { signal: 'USR2', status: 140, pageShown: true },
    { signal: 'ALRM', status: 142, pageShown: true },
    { signal: 'VTALRM', status: 154, pageShown: true },
    { signal: 'PROF', status: 155, pageShown: true },
    { signal: 'XCPU', status: 152, pageShown: true },
    { signal: 'XFSZ', status: 153, pageShown: true },
    { signal: 'PIPE', status: 141, pageShown: true },
    { signal: 'RTMIN', status: 162, pageShown: true },
    { signal: 'SEGV', status: 139, pageShown: false },
    { signal: 'ABRT', status: 134, pageShown: false },
  ];
  for (const c of cases) {
    await withStandIn('read', async (session, dir) => {
      await screenShows(session, 'TYPE A LINE');
      execFileSync('kill', [`-${c.signal}`, String(await pid(dir))]);
      await endedRestored(session, dir, c.status);
      assert.equal(session.rows().join('\n').includes('TYPE A LINE'), c.pageShown, `${c.signal}: page shown`);
    });
  }
});

test('plain lines on a terminal: Ctrl+C is Break, not the end by a signal', async () => {
  await withStandIn('read', async (session, dir) => {
    await screenShows(session, 'TYPE A LINE');
    await waitFor(() => session.rows()[1] === '?', () => `the prompt on\n${session.rows().join('\n')}`);
    session.type('ab');
    session.send('C-c');
    await screenShows(session, 'Hit any key to return to system');
    assert.equal(session.ended(dir), false, 'waits for a key');
    session.type('x');
    session.send('Enter');
    await endedRestored(session, dir, 0);
    // The terminal showed the keys as typed and its own mark for Ctrl+C;
    // the game's mark follows, then its notice.
    const rows = pageAbovePrompt(session);
    assert.match(rows[1], /^\? ab.*\*Break\*$/);
    assert.match(rows[2], /^Hit any key to return to system/);
  }, { term: 'dumb' });
});

test('standard input closed: plain lines, and the end of input is Break', async () => {
  const session = new TmuxSession();
  const dir = recordDir();
  try {
    session.start(dir, ['sh', '-c', 'exec "$0" <&-', ttyGame]);
    await endedRestored(session, dir, 0);
    const rows = pageAbovePrompt(session);
    assert.equal(rows.at(-2), '? *Break*');
    assert.equal(rows.at(-1), 'Hit any key to return to system');
  } finally {
    session.kill();
    removeDir(dir);
  }
});

test('Ctrl+Z gives the terminal back until the job is continued', async () => {
  await withStandIn('read', async (session, dir) => {
    await screenShows(session, 'TYPE A LINE');
    session.type('ab');
    await screenShows(session, '? ab');
    session.send('C-z');
    await waitFor(() => records(dir).stopped, () => 'the job to stop');
    assert.equal(records(dir).stopped, records(dir).before, 'stty -g while stopped');
    // The wrapper records the stop as soon as the job has stopped; what the
    // game wrote to give the terminal back may still be on its way through
    // tmux then.
    await settle(() => ({
      alternate: session.format('#{alternate_on}'),
      cursor: session.format('#{cursor_flag}'),
      keypad: session.format('#{keypad_flag}'),
    }), { alternate: '0', cursor: '1', keypad: '0' }, 'the terminal given back while stopped');
    session.send('Enter');  // the wrapper's fg
    await waitFor(() => session.format('#{alternate_on}') === '1', () => 'the game screen again');
    await screenShows(session, '? ab');
    // The cursor's move comes after the redrawn page's cells.
    await settle(() => ({ cursor: session.cursor(), cursorKeys: session.format('#{keypad_cursor_flag}') }),
      { cursor: { x: 4, y: 1 }, cursorKeys: '1' }, 'the cursor at the read, cursor keys mode back');
    session.send('Left', 'Left');
    await waitFor(() => session.cursor().x === 2, () => 'Left to work again');
    session.type('c');
    session.send('Enter');
    await screenShows(session, '[cb]');
    session.type('END');
    session.send('Enter');
    await endedRestored(session, dir, 0);
  });
});

test('Ctrl+Z stops a script that started the game with it', async () => {
  // The script waits for the game rather than handing over to it: only a
  // stop of the whole job gives the shell its terminal back.
  await withStandIn('read', async (session, dir) => {
    await screenShows(session, 'TYPE A LINE');
    session.type('ab');
    await screenShows(session, '? ab');
    session.send('C-z');
    await waitFor(() => records(dir).stopped, () => 'the job to stop');
    session.send('Enter');  // the wrapper's fg
    await waitFor(() => session.format('#{alternate_on}') === '1', () => 'the game screen again');
    await screenShows(session, '? ab');
    session.type('c');
    session.send('Enter');
    await screenShows(session, '[abc]');
    session.type('END');
    session.send('Enter');
    await endedRestored(session, dir, 0);
  }, { script: true });
});

test('the game itself: Break during the opening pages', async () => {
  const session = new TmuxSession();
  const dir = recordDir();
  try {
    session.start(dir, [ttyGame]);
    await screenShows(session, 'PRESS ANY KEY TO CONTINUE');
    session.send('C-c');
    await screenShows(session, 'Hit any key to return to system');
    session.send('Enter');
    await endedRestored(session, dir, 0);
    const page = pageAbovePrompt(session);
    assert.equal(page.at(-1), 'Hit any key to return to system');
  } finally {
    session.kill();
    removeDir(dir);
  }
});

test("with a row below the page the picture's words stand there, and go with the picture", async () => {
  await withStandIn('picture', async (session, dir) => {
    await screenShows(session, 'SHIP');
    await waitFor(() => session.rows()[25] === '[PICTURE: A BOX, A LINE AND A CIRCLE]',
      () => `the words below the page on\n${session.rows().join('\n')}`);
    // They come before the drawing, for a screen reader reading the screen.
    assert.equal(session.rows()[0], 'SHIP');
    session.send('Enter');
    await endedRestored(session, dir, 0);
    assert.doesNotMatch(pageAbovePrompt(session).join('\n'), /PICTURE:/u,
      'the last page is the page alone');
  }, { rows: 26 });
});
