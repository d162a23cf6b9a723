// A tmux server of its own per test, with one 80x25 window running a
// program under run-recorded.sh.

import { execFileSync } from 'node:child_process';
import { records, wrapper } from './harness.mjs';

let serial = 0;

export class TmuxSession {
  constructor() {
    this.socket = `orvak-e2e-${process.pid}-${++serial}`;
  }

  tmux(...args) {
    return execFileSync('tmux', ['-L', this.socket, ...args], {
      encoding: 'utf8',
      env: { ...process.env, LANG: 'C.UTF-8' },
    });
  }

  // Starts `command` (an argument list) recorded into `dir`; `term` is the
  // TERM the program sees, `env` more of its environment.
  start(dir, command, { term = 'tmux-256color', cols = 80, rows = 25, env = {} } = {}) {
    const more = Object.entries(env).map(([name, value]) => `${name}=${value}`);
    this.tmux('-f', '/dev/null', 'new-session', '-d', '-x', String(cols), '-y', String(rows),
      '-e', 'LANG=C.UTF-8',
      'env', `TERM=${term}`, ...more, wrapper, dir, ...command);
    this.tmux('set-option', '-g', 'remain-on-exit', 'on');
  }

  send(...keys) {
    this.tmux('send-keys', ...keys);
  }

  // Text typed as it is, not read as key names.
  type(text) {
    this.tmux('send-keys', '-l', text);
  }

  // The screen's rows; with `escapes`, with their SGR codes.
  rows({ escapes = false } = {}) {
    const args = ['capture-pane', '-p'];
    if (escapes) args.push('-e');
    return this.tmux(...args).split('\n');
  }

  format(spec) {
    return this.tmux('display-message', '-p', spec).trim();
  }

  cursor() {
    const [x, y] = this.format('#{cursor_x},#{cursor_y}').split(',').map(Number);
    return { x, y };
  }

  // Whether the program is gone and the stand-in prompt shows.
  ended(dir) {
    return records(dir).status !== null;
  }

  resize(cols, rows) {
    this.tmux('resize-window', '-x', String(cols), '-y', String(rows));
  }

  kill() {
    try {
      this.tmux('kill-server');
    } catch {
      // Already gone.
    }
  }
}
