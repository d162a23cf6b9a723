// The browser side of the web edition's device, put together: the start
// screen, then the program (orvak9.js, loaded after this module) with the
// page's parts as its Module.page.
import { audioCalls, openAudio } from "./audio.js";
import { controlCalls, toggleFullscreen, toggleMute } from "./controls.js";
import { focusField, listenToKeys } from "./keys.js";
import { logCalls, tellBatch } from "./log.js";
import { keepSiteOffline } from "./offline.js";
import { Module, programCalls, run, sleep, startProgram } from "./program.js";
import { chosenView, showView, viewCalls } from "./views.js";

const startScreen = document.getElementById("start");

function start() {
  startProgram(focusField);
}

// The player's first key or tap: the audio context may start now, so
// the title's sweep is heard. That key goes no further.
function begin(event) {
  if (run.started) {
    return;
  }
  run.started = true;
  event.preventDefault();
  startScreen.hidden = true;
  focusField();
  document.body.dataset.started = "";
  openAudio().then(start, (error) => {
    console.error(error);
    start();
  });
}

// At a read, what the game printed since the last one goes to screen
// readers, whole.
function sleepOrRead(millis, forKey) {
  if (forKey) {
    tellBatch();
  }
  return sleep(millis, forKey);
}

Object.assign(Module.page, { sleep: sleepOrRead }, programCalls, viewCalls, audioCalls, logCalls, controlCalls);
let programLoaded;
const loaded = new Promise((resolve) => {
  programLoaded = resolve;
});
Module.onRuntimeInitialized = () => {
  run.ready = true;
  programLoaded();
  start();
};
listenToKeys({ begin, toggleFullscreen, toggleMute });
startScreen.addEventListener("click", begin);
showView(chosenView());
// The field has the focus from the start; its hint says that a key starts
// the game.
focusField();
keepSiteOffline(loaded);
