// The reading view's log: what the game printed, as a transcript that
// scrolls and that screen readers read, with each picture drawn at the
// view's width and said in words in the same flow.
//
// What the game prints between two reads shows in the view as it comes,
// in a batch kept from screen readers, and goes to them as one element
// once the game waits for the player: a live region's additions are read
// each whole and in order, where a line at a time is cut short or dropped.
// The told batches stay to be read again, the last kKeptPages pages of
// them; older ones go, and the log's first line says so.
import { Module } from "./program.js";
import { showAnswer } from "./keys.js";

const log = document.getElementById("log");
const prompt = document.getElementById("prompt");

// The pages of the game the log keeps: a page being what the game printed
// from one clear to the next, or a screenful of rows that scrolled.
export const kKeptPages = 200;
const kPageRows = 25;
const kColumns = 80;

let batch = null;       // what is being printed, kept from screen readers
let batchPages = 0;     // the pages it starts
let logPicture = null;  // the picture last put in the log, while it is drawn
let logLine = null;     // a line the screen wrapped, going on in the next row
let pageTop = true;     // the next line starts a page of the game
let pageRows = 0;       // rows in the log since the page's top
const kept = [];        // the batches told, oldest first, with their pages
let keptPages = 0;
let removedNote = null;

export function scrollLogToEnd() {
  log.scrollTop = log.scrollHeight;
}

// A new run starts on a page of its own; the last run's pages stay above
// it, to be read again.
export function newRunInLog() {
  tellBatch();
  logPicture = null;
  logLine = null;
  pageTop = true;
}

// A run of the game's colours as a span.
function runsOf(runs) {
  const fragment = document.createDocumentFragment();
  for (const [color, text] of runs) {
    const span = document.createElement("span");
    span.className = color >= 16 ? `c${color} blink` : `c${color}`;
    span.textContent = text;
    fragment.append(span);
  }
  return fragment;
}

function columnsOf(runs) {
  return runs.reduce((sum, [, text]) => sum + [...text].length, 0);
}

// A prompt that says more than "?" is a line of the transcript; the bare
// one is the answer field's.
function hasWords(runs) {
  return /[^\s?]/.test(runs.map(([, text]) => text).join(""));
}

// An element for the batch being printed; the first of a page starts it.
function append(element, rows = 1) {
  if (pageRows >= kPageRows) {
    pageTop = true;
  }
  if (pageTop) {
    element.classList.add("page-top");
    pageTop = false;
    pageRows = 0;
    ++batchPages;
  }
  pageRows += rows;
  if (batch === null) {
    batch = document.createElement("div");
    batch.className = "batch";
    batch.setAttribute("aria-hidden", "true");
    log.append(batch);
  }
  batch.append(element);
}

// The batch goes to screen readers: its lines move, whole, into an element
// that they have not seen, added at the log's end. Not `live`, it is only
// there to be read (the ending, which PLAY AGAIN's focus says). Returns
// that element, or null with nothing printed since the last.
export function tellBatch(live = true) {
  if (batch === null) {
    return null;
  }
  // A group of its own in the accessibility tree, where a bare div would
  // be left out and its lines told one by one.
  const told = document.createElement("div");
  told.className = "batch";
  told.setAttribute("role", "group");
  if (!live) {
    told.setAttribute("aria-live", "off");
  }
  told.append(...batch.childNodes);
  forgetEarlyPages(batchPages);
  batch.replaceWith(told);
  kept.push({ element: told, pages: batchPages });
  keptPages += batchPages;
  batch = null;
  batchPages = 0;
  scrollLogToEnd();
  return told;
}

// Past kKeptPages the oldest batches go, and the log's first line says so.
function forgetEarlyPages(coming) {
  let removed = false;
  while (kept.length > 0 && keptPages + coming > kKeptPages) {
    const oldest = kept.shift();
    oldest.element.remove();
    keptPages -= oldest.pages;
    removed = true;
  }
  if (removed && removedNote === null) {
    removedNote = newLine("Earlier pages removed.");
    removedNote.classList.add("removed");
    log.prepend(removedNote);
  }
}

// The page's 640x200 bitmap (one byte a pixel) drawn at the view's width,
// 4:3, each of its pixels sharp.
function drawPicture(bitmap) {
  const width = Math.max(320, Math.round(log.clientWidth * (window.devicePixelRatio || 1)));
  const height = Math.round(width * 3 / 4);
  const source = document.createElement("canvas");
  source.width = 640;
  source.height = 200;
  const pixels = new ImageData(640, 200);
  const bits = Module.HEAPU8.subarray(bitmap, bitmap + 640 * 200);
  const words = new Uint32Array(pixels.data.buffer);
  for (let i = 0; i < bits.length; ++i) {
    words[i] = bits[i] ? 0xFFFFFFFF : 0xFF000000;
  }
  source.getContext("2d").putImageData(pixels, 0, 0);
  const shown = document.createElement("canvas");
  shown.width = width;
  shown.height = height;
  const shownContext = shown.getContext("2d");
  shownContext.imageSmoothingEnabled = false;
  shownContext.drawImage(source, 0, 0, width, height);
  logPicture.src = shown.toDataURL("image/png");
}

// A line of the log: a span shown as a block. Lines and pictures are no
// objects of their own to a screen reader (a block element is one in
// Chromium, and each gets told on its own, in no order): the batch reaches
// it as one text, in every engine, each line ending in a line break.
function newLine(...content) {
  const line = document.createElement("span");
  line.className = "line";
  line.append(...content, document.createElement("br"));
  return line;
}

// One entry of the printed log (ReadingLog) into the batch.
function take(entry) {
  if (entry.page) {
    pageTop = true;
    logLine = null;
  } else if (entry.line) {
    // The row of a read: its prompt went out before, and with nothing
    // typed after it there is nothing more to say.
    if (entry.given > 0 && columnsOf(entry.line) <= entry.given) {
      logLine = null;
      return;
    }
    // A row the screen wrapped at column 80 goes on in the next, so a
    // sentence reads as one at any width of the view.
    if (logLine === null) {
      logLine = newLine(runsOf(entry.line));
      append(logLine);
    } else {
      logLine.lastChild.before(runsOf(entry.line));
      ++pageRows;
    }
    if (columnsOf(entry.line) < kColumns) {
      logLine = null;
    }
  } else if (entry.prompt) {
    // The prompt beside the field, without the blanks that place it on
    // the page's row; with words, in the log too.
    const [first, ...rest] = entry.prompt;
    const runs = [[first[0], first[1].trimStart()], ...rest];
    prompt.replaceChildren(runsOf(runs));
    logLine = null;
    if (hasWords(runs)) {
      const line = newLine(runsOf(entry.prompt));
      append(line);
    }
  } else if (entry.picture) {
    // Drawn, and said in words in the same flow.
    const figure = document.createElement("span");
    figure.className = "picture";
    logLine = null;
    logPicture = document.createElement("img");
    logPicture.alt = "";
    logPicture.setAttribute("aria-hidden", "true");
    const words = document.createElement("span");
    words.className = "words";
    words.append(`Picture: ${entry.picture}`, document.createElement("br"));
    figure.append(logPicture, words);
    append(figure, 0);
  }
}

// The program's call: what the game printed since the last page was shown
// (ReadingLog).
export const logCalls = {
  reading(update, bitmap) {
    for (const entry of update.entries) {
      take(entry);
    }
    if (update.picture && logPicture !== null) {
      drawPicture(bitmap);
    }
    if (update.answer === null && update.entries.some((entry) => entry.line)) {
      prompt.textContent = "?";
    }
    showAnswer(update.answer);
    if (update.entries.length > 0) {
      scrollLogToEnd();
    }
  },
};
