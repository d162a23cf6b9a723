// The reading view's log: what the game printed, page by page, as text
// that scrolls and that screen readers read, with each picture drawn at the
// view's width and named in words.
import { Module } from "./program.js";
import { showAnswer } from "./keys.js";

const log = document.getElementById("log");
const prompt = document.getElementById("prompt");

let logPage = null;     // the reading view's page being printed
let logPicture = null;  // the picture on it, while it is drawn
let logLine = null;     // a line the screen wrapped, going on in the next row

export function scrollLogToEnd() {
  log.scrollTop = log.scrollHeight;
}

// A new run starts with an empty log.
export function clearLog() {
  log.replaceChildren();
  logPage = null;
  logPicture = null;
  logLine = null;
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

function newLogPage() {
  logPage = document.createElement("div");
  logPage.className = "page";
  log.append(logPage);
  logPicture = null;
  logLine = null;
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

// The program's call: what the game printed since the last page was shown
// (ReadingLog).
export const logCalls = {
  reading(update, bitmap) {
    for (const entry of update.entries) {
      if (entry.page || logPage === null) {
        newLogPage();
      }
      if (entry.line) {
        // A row the screen wrapped at column 80 goes on in the next, so
        // a sentence reads as one at any width of the view.
        if (logLine === null) {
          logLine = document.createElement("p");
          logLine.className = "line";
          logLine.append(runsOf(entry.line));
          logPage.append(logLine);
        } else {
          logLine.append(runsOf(entry.line));
        }
        const columns = entry.line.reduce((sum, [, text]) => sum + [...text].length, 0);
        if (columns < 80) {
          logLine = null;
        }
      } else if (entry.prompt) {
        // The prompt beside the field, without the blanks that place it
        // on the page's row.
        const [first, ...rest] = entry.prompt;
        prompt.replaceChildren(runsOf([[first[0], first[1].trimStart()], ...rest]));
      } else if (entry.picture) {
        const figure = document.createElement("figure");
        figure.className = "picture";
        logLine = null;
        logPicture = document.createElement("img");
        logPicture.alt = `Picture: ${entry.picture}`;
        figure.append(logPicture);
        logPage.append(figure);
      }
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
