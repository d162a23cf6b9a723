// The program (orvak9.js) as the page sees it: whether it has loaded and
// runs, its sleeps, and the keys it is given. The program calls the page
// through Module.page; the page calls the program's orvak_* functions.

// Where a run stands.
export const run = {
  ready: false,    // the program has loaded
  started: false,  // the player has pressed a key or tapped
  running: false,  // the program runs
  ended: false,    // a run has ended; the last page stays
};

// The object the program takes as its Module: the page's side of the
// bridge (Module.page) is filled in by the page's parts.
// The program's own files are its build's, as the page's are.
export const build = document.documentElement.dataset.build ?? "";
export const Module = {
  page: {},
  noInitialRun: true,
  locateFile: (file, folder) => `${folder}${file}?b=${build}`,
};
window.Module = Module;

// The game's answers for a key press (PcKeyAction's values) and the bits
// of a key's modifiers: the program gives its own as it attaches, and a
// page that does not agree stops there.
export const kAction = { deliver: 0, ignore: 3, screenshot: 4, mute: 5, fullscreen: 6 };
export const kModifier = { ctrl: 1, shift: 2, alt: 4, meta: 8, numLock: 16 };
export const kCtrl = kModifier.ctrl;
const kKeyTextBytes = 64;

let device = 0;  // the program's device, as it attached itself (0: none)

function agree(what, ours, theirs) {
  const mine = JSON.stringify(ours);
  const its = JSON.stringify(theirs);
  if (mine !== its) {
    throw new Error(`the page's ${what} ${mine} are not the program's ${its}`);
  }
}

// The program's calls to attach its device, and to let it go.
export const programCalls = {
  attach(attached, actions, modifiers) {
    if (attached) {
      agree("key answers", kAction, actions);
      agree("modifier bits", kModifier, modifiers);
    }
    device = attached;
  },
};

// Calls the program's orvak_NAME with its device first; nothing with no
// device.
export function callProgram(name, ...args) {
  return run.running && device ? Module[`_orvak_${name}`](device, ...args) : undefined;
}

let wake = null;     // ends the program's current sleep
let keyText = 0;     // two buffers in the program's memory for a key's names
const keySent = [];  // told of each key the game is given
// The keys given after the player's first one while the program is still
// on its way (loading, or its sound opening): the game's type-ahead once
// it runs.
const earlyKeys = [];

export function wakeProgram() {
  delete document.body.dataset.awaiting;
  if (wake !== null) {
    wake();
  }
}

// While the game waits for a key with no deadline, the body says so
// (data-awaiting="key"), for styles and tests; a wake that is only the
// next blink leaves it as it is.
export function sleep(millis, forKey) {
  if (forKey) {
    if (document.body.dataset.awaiting !== "key") {
      document.body.dataset.awaiting = "key";
    }
  } else if ("awaiting" in document.body.dataset) {
    delete document.body.dataset.awaiting;
  }
  return new Promise((resolve) => {
    let timer = null;
    wake = () => {
      if (timer !== null) {
        clearTimeout(timer);
      }
      wake = null;
      resolve();
    };
    if (millis >= 0) {
      timer = setTimeout(wake, millis);
    }
  });
}

export function onKeySent(callback) {
  keySent.push(callback);
}

// A key for the game, by the browser's names for it. Before the program
// runs the key waits for it, and the page has no answer of the game's for
// it (a full screen or a mute asked for then is not done).
export function sendKey(code, key, modifiers = 0) {
  if (!run.running) {
    if (run.started) {
      earlyKeys.push([code, key, modifiers]);
    }
    return kAction.ignore;
  }
  for (const callback of keySent) {
    callback();
  }
  Module.stringToUTF8(code, keyText, kKeyTextBytes);
  Module.stringToUTF8(key, keyText + kKeyTextBytes, kKeyTextBytes);
  const action = callProgram("key_down", keyText, keyText + kKeyTextBytes, modifiers) ?? kAction.ignore;
  wakeProgram();
  return action;
}

// Starts the program once it has loaded and the player has begun;
// `beforeMain` readies the page for it.
export function startProgram(beforeMain) {
  if (!run.ready || !run.started || run.running) {
    return;
  }
  run.running = true;
  keyText = Module._malloc(2 * kKeyTextBytes);
  beforeMain();
  // The program runs until its first wait; the keys that waited for it
  // follow.
  Module.callMain([]);
  for (const [code, key, modifiers] of earlyKeys.splice(0)) {
    sendKey(code, key, modifiers);
  }
}
