// The two views of the game: the page on a canvas (4:3, the PC's own
// pixels and its blinking text cursor) and the reading view (the log), and
// which of them is shown.
import { Module, callProgram, run, wakeProgram } from "./program.js";
import { scrollLogToEnd } from "./log.js";

const $ = (id) => document.getElementById(id);
const canvas = $("screen");
const cursor = $("cursor");
// Desynchronised: a blink's few cells reach the screen without the
// whole canvas going through the page's compositing again.
const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
const viewButton = $("view");
const pageText = $("page-text");

// Below this many CSS pixels a character, the 80 columns are too small to
// read, and the reading view is the one chosen (a phone held either way, a
// window zoomed in).
const kReadablePixelsPerColumn = 8;
const kViewKey = "orvak9-view";

// The canvas holds one pixel per device pixel, so the program's sharp
// scaling is what the player sees.
export function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    if (run.running) {
      callProgram("canvas_lost");
      wakeProgram();
    }
  }
}

// The view: "page" (the canvas, 4:3) or "text" (the reading view). The
// player's choice is kept; without one, the page where it can be read.
function storedView() {
  let stored = null;
  try {
    stored = localStorage.getItem(kViewKey);
  } catch (error) {
    stored = null;  // storage refused: choose every time
  }
  return stored === "page" || stored === "text" ? stored : null;
}

export function chosenView() {
  const stored = storedView();
  if (stored !== null) {
    return stored;
  }
  const pageWidth = Math.min(window.innerWidth, window.innerHeight * 4 / 3);
  return pageWidth / 80 < kReadablePixelsPerColumn ? "text" : "page";
}

export function showView(view) {
  document.body.dataset.view = view;
  viewButton.textContent = view === "text" ? "VIEW: TEXT" : "VIEW: PAGE";
  fitCanvas();
  scrollLogToEnd();
}

// The player's choice of the other view, kept for the next visits.
export function toggleView() {
  const view = document.body.dataset.view === "text" ? "page" : "text";
  try {
    localStorage.setItem(kViewKey, view);
  } catch (error) {
    // kept for this visit only
  }
  showView(view);
}

// A resize (a rotation, a zoom) fits the canvas once per frame however
// many come, and with no choice of the player's the view is chosen anew
// for the new size.
let fitting = false;
window.addEventListener("resize", () => {
  if (fitting) {
    return;
  }
  fitting = true;
  requestAnimationFrame(() => {
    fitting = false;
    const view = storedView() ?? chosenView();
    if (view !== document.body.dataset.view) {
      showView(view);
    } else {
      fitCanvas();
    }
  });
});

// Less motion asked for: nothing blinks, in either view (the page's own
// elements by the style sheet, the canvas by the program).
const lessMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
lessMotion.addEventListener("change", () => {
  if (run.running) {
    callProgram("reduced_motion", lessMotion.matches ? 1 : 0);
    wakeProgram();
  }
});

// More contrast asked for: the page's colours are the reading view's
// (each lightened to be read on black), black itself staying the ground.
const moreContrast = window.matchMedia("(prefers-contrast: more)");
let lighter = null;  // the PC's colours to the reading view's, as RGBA words
function lightenedColours() {
  const style = getComputedStyle(document.documentElement);
  const colours = (name) => style.getPropertyValue(name).trim().split(/\s+/);
  const pc = colours("--pc-palette");
  const list = colours("--reading-palette");
  const word = (hex) => {
    const rgb = parseInt(hex.slice(1), 16);
    return (0xFF000000 | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF)) >>> 0;
  };
  const map = new Map();
  pc.forEach((hex, number) => {
    if (number !== 0 && list[number]) {
      map.set(word(hex), word(list[number]));
    }
  });
  return map;
}
function lightened(pixels, width, x, y, areaWidth, areaHeight) {
  lighter ??= lightenedColours();
  const from = new Uint32Array(pixels.buffer, pixels.byteOffset, pixels.length / 4);
  const area = new ImageData(areaWidth, areaHeight);
  const to = new Uint32Array(area.data.buffer);
  for (let row = 0; row < areaHeight; ++row) {
    const start = (y + row) * width + x;
    for (let column = 0; column < areaWidth; ++column) {
      const word = from[start + column];
      to[row * areaWidth + column] = lighter.get(word) ?? word;
    }
  }
  return area;
}
moreContrast.addEventListener("change", () => {
  if (run.running) {
    callProgram("canvas_lost");
    wakeProgram();
  }
});

// The program's calls for the canvas and the page's text.
export const viewCalls = {
  canvasWidth() {
    return canvas.width;
  },
  canvasHeight() {
    return canvas.height;
  },
  blit(rgba, width, height, x, y, areaWidth, areaHeight) {
    if (width !== canvas.width || height !== canvas.height) {
      return;  // drawn for a size the canvas no longer has
    }
    const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, rgba, width * height * 4);
    if (moreContrast.matches) {
      context.putImageData(lightened(pixels, width, x, y, areaWidth, areaHeight), x, y);
      return;
    }
    context.putImageData(new ImageData(pixels, width, height), 0, 0, x, y, areaWidth, areaHeight);
  },
  // The text cursor's place on the canvas, in canvas pixels, and its
  // colour (0xRRGGBB); a width of 0 when there is none to blink.
  cursor(x, y, width, height, rgb) {
    cursor.hidden = width <= 0;
    if (width <= 0) {
      return;
    }
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    cursor.style.left = `${box.left + x / ratio}px`;
    cursor.style.top = `${box.top + y / ratio}px`;
    cursor.style.width = `${width / ratio}px`;
    cursor.style.height = `${height / ratio}px`;
    cursor.style.background = `#${rgb.toString(16).padStart(6, "0")}`;
  },
  reducedMotion() {
    return lessMotion.matches;
  },
  // The page's text as it stands, kept out of the screen readers' way
  // (they read the log), for tools and tests.
  mirror(text) {
    pageText.textContent = text;
  },
};
