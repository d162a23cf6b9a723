// The keys: the browser's keyboard, and the answer field that a phone's
// soft keyboard or an input method types into. Every key and every piece
// of text becomes the game's keys, so that the game's own line editor makes
// the line; the field only shows that line.
import { kAction, kModifier, run, sendKey } from "./program.js";

const field = document.getElementById("answer");

let shownLine = "";  // the game's line as the field shows it
// Whether the field holds a composition (text an input method or a soft
// keyboard offers and may still change), as the field's last event said:
// a composition emptied or dropped without its end is over at the next
// event that is not part of one.
let composing = false;

// The field has the focus from the page's load on and while the game
// runs, so that a screen reader is in its typing mode before the first
// key, and a phone's soft keyboard stays up between answers. Once a run
// has ended nothing touches it: PLAY AGAIN has the focus.
export function focusField() {
  if (!run.ended && document.activeElement !== field) {
    field.focus({ preventScroll: true });
  }
}

// The game's line, with its cursor, as the field shows it. Only what
// changed is put in, so that a screen reader hears a typed letter as that
// letter, not the whole line again.
export function showAnswer(answer) {
  shownLine = answer ? answer.text : "";
  if (composing || run.ended) {
    return;
  }
  const old = field.value;
  if (old !== shownLine) {
    let start = 0;
    while (start < old.length && start < shownLine.length && old[start] === shownLine[start]) {
      ++start;
    }
    let end = 0;
    while (end < old.length - start && end < shownLine.length - start &&
           old[old.length - 1 - end] === shownLine[shownLine.length - 1 - end]) {
      ++end;
    }
    field.setRangeText(shownLine.slice(start, shownLine.length - end), start, old.length - end, "end");
  }
  if (answer && document.activeElement === field &&
      (field.selectionStart !== answer.cursor || field.selectionEnd !== answer.cursor)) {
    field.setSelectionRange(answer.cursor, answer.cursor);
  }
}

// The field's text set against the game's line: what was taken away before
// the end both share becomes Backspaces, what was put there typed, and the
// field shows the game's line again. The game's editor has its cursor
// where the field's edit was.
function takeFieldEdit() {
  const text = field.value;
  if (text === shownLine) {
    return;
  }
  const was = [...shownLine];
  const now = [...text];
  let head = 0;
  while (head < was.length && head < now.length && was[head] === now[head]) {
    ++head;
  }
  let tail = 0;
  while (tail < was.length - head && tail < now.length - head &&
         was[was.length - 1 - tail] === now[now.length - 1 - tail]) {
    ++tail;
  }
  field.value = shownLine;
  for (let i = head; i < was.length - tail; ++i) {
    sendKey("Backspace", "Backspace");
  }
  typeText(now.slice(head, now.length - tail).join(""));
}

// Text a soft keyboard or an input method gives: each character typed
// as its key, so the game's own line editor makes the line.
function typeText(text) {
  for (const character of text) {
    if (character === "\n" || character === "\r") {
      sendKey("Enter", "Enter");
    } else {
      sendKey("", character);
    }
  }
}

function modifiers(event) {
  return (event.ctrlKey ? kModifier.ctrl : 0) | (event.shiftKey ? kModifier.shift : 0) |
    (event.altKey ? kModifier.alt : 0) | (event.metaKey ? kModifier.meta : 0) |
    (event.getModifierState("NumLock") ? kModifier.numLock : 0);
}

// What a soft keyboard does to the field becomes the game's keys; the
// field then shows the game's line again.
const kEditKeys = {
  deleteContentBackward: ["Backspace", "Backspace"],
  deleteWordBackward: ["Backspace", "Backspace"],
  deleteContentForward: ["Delete", "Delete"],
  insertLineBreak: ["Enter", "Enter"],
  insertParagraph: ["Enter", "Enter"],
};

// The keys and the field, listened to from now on: `begin` takes the
// player's first key, and the page's own answers to a key (the full
// screen, the mute) are `toggleFullscreen` and `toggleMute`.
export function listenToKeys({ begin, toggleFullscreen, toggleMute }) {
  window.addEventListener("keydown", (event) => {
    if (!run.started) {
      begin(event);
      return;
    }
    // The controls and the licences' link work as usual from the keyboard,
    // and Shift+Tab leaves the game's field for them.
    if (event.target instanceof HTMLButtonElement || event.target instanceof HTMLAnchorElement ||
        (event.key === "Tab" && event.shiftKey && !event.ctrlKey && !event.altKey)) {
      return;
    }
    // A soft keyboard's or an input method's key: its text comes as input.
    if (event.isComposing || event.keyCode === 229) {
      return;
    }
    // Every other key is the game's: nothing scrolls the page or leaves it;
    // one typed before the program runs waits for it.
    event.preventDefault();
    const action = sendKey(event.code, event.key, modifiers(event));
    if (action === kAction.fullscreen && !event.repeat) {
      toggleFullscreen();
    }
    if (action === kAction.mute && !event.repeat) {
      toggleMute();
    }
  }, { capture: true });
  window.addEventListener("keyup", (event) => {
    if (run.started && !(event.target instanceof HTMLButtonElement ||
                         event.target instanceof HTMLAnchorElement)) {
      event.preventDefault();
    }
  }, { capture: true });

  // An edit the browser lets the page cancel becomes the game's keys
  // before it touches the field.
  field.addEventListener("beforeinput", (event) => {
    composing = event.isComposing;
    if (event.isComposing || !event.cancelable || event.inputType.endsWith("CompositionText")) {
      return;  // shown in the field until the composition is over
    }
    event.preventDefault();
    const edit = kEditKeys[event.inputType];
    if (edit) {
      sendKey(edit[0], edit[1]);
    } else if (event.data) {
      typeText(event.data);
    } else if (event.dataTransfer) {
      typeText(event.dataTransfer.getData("text/plain"));
    }
  });
  // Any other way text reaches the field (a composition ended, emptied or
  // cancelled, an edit with no beforeinput, execCommand): once no
  // composition is open, what the field holds beyond the game's line
  // becomes the game's keys.
  field.addEventListener("input", (event) => {
    composing = event.isComposing;
    if (!event.isComposing) {
      takeFieldEdit();
    }
  });
  field.addEventListener("compositionend", () => {
    composing = false;
    takeFieldEdit();
  });
  document.getElementById("line").addEventListener("submit", (event) => {
    event.preventDefault();
    sendKey("Enter", "Enter");
  });

  // A tap anywhere but on a control gives the field the focus back.
  document.addEventListener("pointerup", (event) => {
    if (!(event.target instanceof HTMLButtonElement)) {
      focusField();
    }
  });
}
