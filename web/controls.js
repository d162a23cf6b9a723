// The controls beside the page: the view, Break, Pause, the full screen,
// the mute, the screenshot, and PLAY AGAIN once a run has ended.
import { muteAudio } from "./audio.js";
import { focusField } from "./keys.js";
import { newRunInLog, tellBatch } from "./log.js";
import { Module, callProgram, kCtrl, onKeySent, run, sendKey, wakeProgram } from "./program.js";
import { toggleView } from "./views.js";

const $ = (id) => document.getElementById(id);
const again = $("again");
const muteButton = $("mute");
const pauseButton = $("pause");
const field = $("answer");

const againGroup = $("again-group");

const fullscreenButton = $("fullscreen");

// The page's own full window, where the browser has no full screen for a
// page (a phone's browser may have it for videos only): the other
// controls make room, FULL SCREEN stays to give it back.
function toggleFullWindow() {
  const full = !("fullWindow" in document.body.dataset);
  if (full) {
    document.body.dataset.fullWindow = "";
  } else {
    delete document.body.dataset.fullWindow;
  }
  fullscreenButton.setAttribute("aria-pressed", full ? "true" : "false");
  window.scrollTo(0, 0);
}

export function toggleFullscreen() {
  const root = document.documentElement;
  if (document.fullscreenElement || document.webkitFullscreenElement) {
    (document.exitFullscreen ?? document.webkitExitFullscreen).call(document)?.catch?.(() => {});
  } else if (root.requestFullscreen) {
    root.requestFullscreen().catch(toggleFullWindow);
  } else if (root.webkitRequestFullscreen) {
    root.webkitRequestFullscreen();
  } else {
    toggleFullWindow();
  }
}

function setMuted(muted) {
  muteButton.setAttribute("aria-pressed", muted ? "true" : "false");
  muteAudio(muted);
}

export function toggleMute() {
  setMuted(muteButton.getAttribute("aria-pressed") !== "true");
}

// Any key the game is given lets a pause go.
onKeySent(() => pauseButton.setAttribute("aria-pressed", "false"));

// The controls shown, the licences' link the last of them, in the order Tab
// goes through them.
function shownControls() {
  return [...document.querySelectorAll("#controls button, #controls a")]
    .filter((control) => control.getClientRects().length > 0);
}

// From the answer field Shift+Tab reaches the controls, and Escape, or Tab
// past the last of them, comes back: the field's hint says so.
window.addEventListener("keydown", (event) => {
  if (!run.started || event.ctrlKey || event.altKey || event.metaKey) {
    return;
  }
  const controls = shownControls();
  let to = null;
  if (event.target === field && event.key === "Tab" && event.shiftKey) {
    to = controls[0];
  } else if (controls.includes(event.target) && !run.ended &&
             (event.key === "Escape" || (event.key === "Tab" && !event.shiftKey && event.target === controls.at(-1)))) {
    to = field;
  }
  if (to) {
    event.preventDefault();
    event.stopImmediatePropagation();
    to.focus();
  }
}, { capture: true });

// The buttons give the keyboard back to the game once pressed.
function control(button, action) {
  button.addEventListener("click", (event) => {
    action(event);
    if (!run.ended) {
      button.blur();
      focusField();
    }
  });
}
control($("view"), toggleView);
control($("break"), () => sendKey("Pause", "Pause", kCtrl));
control(pauseButton, () => {
  // Pressed again, it is the key that lets the game go on.
  if (pauseButton.getAttribute("aria-pressed") === "true") {
    sendKey("Space", " ");
  } else if (run.running && !run.ended) {
    sendKey("Pause", "Pause");
    pauseButton.setAttribute("aria-pressed", "true");
  }
});
control($("fullscreen"), toggleFullscreen);
control(muteButton, toggleMute);
control($("screenshot"), () => {
  callProgram("screenshot");
});
control(again, () => {
  if (!run.ended) {
    return;
  }
  run.ended = false;
  again.hidden = true;
  document.getElementById("ending")?.removeAttribute("id");
  againGroup.removeAttribute("aria-labelledby");
  delete document.body.dataset.status;
  newRunInLog();
  callProgram("play_again");
  wakeProgram();
  focusField();
});

// The program's calls at a run's end and for a screenshot.
export const controlCalls = {
  // The ending is PLAY AGAIN's group's name, so that the focus moving
  // there says the ending and then the button, in one breath: told on its
  // own, it would be cut short by the focus, or cut the button's name.
  ended(status) {
    const ending = tellBatch(false);
    run.ended = true;
    pauseButton.setAttribute("aria-pressed", "false");
    if (ending) {
      ending.id = "ending";
      againGroup.setAttribute("aria-labelledby", "ending");
    } else {
      againGroup.removeAttribute("aria-labelledby");
    }
    again.hidden = false;
    // The field lets the focus go first: its caret, given up on the way,
    // would take a screen reader back to it after PLAY AGAIN.
    field.blur();
    again.focus();
    document.body.dataset.status = String(status);
  },
  // The page as a PNG download, under the time it was taken.
  saveImage(rgba, width, height) {
    const shot = document.createElement("canvas");
    shot.width = width;
    shot.height = height;
    const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, rgba, width * height * 4);
    shot.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    const stamp = new Date().toISOString().replace(/[-:]/g, "").replace("T", "-").slice(0, 19);
    shot.toBlob((blob) => {
      if (!blob) {
        return;
      }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = `orvak9-${stamp}.png`;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }, "image/png");
  },
};
