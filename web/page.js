// The browser side of the web edition's device: the canvas, the keys and
// soft keyboards, Web Audio, the reading view, the start screen and the
// controls. The program (orvak9.js) calls Module.page; this page calls the
// program's orvak_* functions.
"use strict";

var Module = (() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $("screen");
  const cursor = $("cursor");
  // Desynchronised: a blink's few cells reach the screen without the
  // whole canvas going through the page's compositing again.
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const startScreen = $("start");
  const again = $("again");
  const muteButton = $("mute");
  const pauseButton = $("pause");
  const viewButton = $("view");
  const pageText = $("page-text");
  const log = $("log");
  const prompt = $("prompt");
  const field = $("answer");

  let audio = null;  // { context, output, offsetFrames, nextSample, sources, idle }
  let wake = null;   // ends the program's current sleep
  let ready = false;     // the program has loaded
  let started = false;   // the player has pressed a key or tapped
  let running = false;   // the program runs
  let ended = false;     // a run has ended; the last page stays
  let keyText = 0;       // two buffers in the program's memory for a key's names
  let composing = false;  // a soft keyboard or an input method composes
  let shownLine = "";     // the game's line as the field shows it
  let logPage = null;     // the reading view's page being printed
  let logPicture = null;  // the picture on it, while it is drawn
  let logLine = null;     // a line the screen wrapped, going on in the next row

  const kKeyTextBytes = 64;
  // The least time ahead of the audio context's clock a piece of sound is
  // given when it starts a run.
  const kAudioMarginSeconds = 0.01;
  // The audio context rests once this long has passed with no sound.
  const kAudioRestMillis = 2000;
  // Below this many CSS pixels a character, the 80 columns are too small to
  // read, and the reading view is the one chosen.
  const kReadablePixelsPerColumn = 6;
  const kViewKey = "orvak9-view";

  function wakeProgram() {
    delete document.body.dataset.awaiting;
    if (wake !== null) {
      wake();
    }
  }

  // The canvas holds one pixel per device pixel, so the program's sharp
  // scaling is what the player sees.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      if (running) {
        Module._orvak_canvas_lost();
        wakeProgram();
      }
    }
  }

  // The view: "page" (the canvas, 4:3) or "text" (the reading view). The
  // player's choice is kept; without one, the page where it can be read.
  function chosenView() {
    let stored = null;
    try {
      stored = localStorage.getItem(kViewKey);
    } catch (error) {
      stored = null;  // storage refused: choose every time
    }
    if (stored === "page" || stored === "text") {
      return stored;
    }
    const pageWidth = Math.min(window.innerWidth, window.innerHeight * 4 / 3);
    return pageWidth / 80 < kReadablePixelsPerColumn ? "text" : "page";
  }

  function showView(view) {
    document.body.dataset.view = view;
    viewButton.textContent = view === "text" ? "VIEW: TEXT" : "VIEW: PAGE";
    fitCanvas();
    log.scrollTop = log.scrollHeight;
  }

  function openAudio() {
    try {
      const audioContext = new AudioContext();
      const output = audioContext.createGain();
      output.connect(audioContext.destination);
      audioContext.resume().catch(() => {});
      audio = { context: audioContext, output, offsetFrames: 0, nextSample: -1, sources: new Set(), idle: null };
    } catch (error) {
      audio = null;  // no Web Audio: the game keeps its time in silence
    }
  }

  // With nothing to play the audio context is suspended, so that a game
  // waiting at a prompt costs the machine nothing for its sound.
  function restAudioSoon() {
    clearTimeout(audio.idle);
    audio.idle = setTimeout(() => {
      if (audio.sources.size === 0 && audio.context.state === "running") {
        audio.context.suspend().catch(() => {});
      }
    }, kAudioRestMillis);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  function setMuted(muted) {
    muteButton.setAttribute("aria-pressed", muted ? "true" : "false");
    if (audio) {
      audio.output.gain.value = muted ? 0 : 1;
    }
  }

  // The field has the focus while the game runs, so that a phone's soft
  // keyboard stays up between answers.
  function focusField() {
    if (running && !ended && document.activeElement !== field) {
      field.focus({ preventScroll: true });
    }
  }

  function startProgram() {
    if (!ready || !started || running) {
      return;
    }
    running = true;
    keyText = Module._malloc(2 * kKeyTextBytes);
    focusField();
    Module.callMain([]);
  }

  // The player's first key or tap: the audio context may start now, so
  // the title's sweep is heard. That key goes no further.
  function begin(event) {
    if (started) {
      return;
    }
    started = true;
    event.preventDefault();
    startScreen.hidden = true;
    document.body.dataset.started = "";
    openAudio();
    // An embedding page (or a test) may attach to the sound first.
    const hook = window.orvakOnAudio;
    const attached = audio && typeof hook === "function"
      ? Promise.resolve(hook(audio.context, audio.output))
      : Promise.resolve();
    attached.then(startProgram, (error) => {
      console.error(error);
      startProgram();
    });
  }

  // The game's answers for a key press (PcKeyAction's values).
  const kAction = { deliver: 0, ignore: 3, screenshot: 4, mute: 5, fullscreen: 6 };
  const kCtrl = 1;

  // A key for the game, by the browser's names for it.
  function sendKey(code, key, modifiers = 0) {
    if (!running) {
      return kAction.ignore;
    }
    pauseButton.setAttribute("aria-pressed", "false");
    Module.stringToUTF8(code, keyText, kKeyTextBytes);
    Module.stringToUTF8(key, keyText + kKeyTextBytes, kKeyTextBytes);
    const action = Module._orvak_key_down(keyText, keyText + kKeyTextBytes, modifiers);
    wakeProgram();
    return action;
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
    return (event.ctrlKey ? kCtrl : 0) | (event.shiftKey ? 2 : 0) |
      (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) |
      (event.getModifierState("NumLock") ? 16 : 0);
  }

  window.addEventListener("keydown", (event) => {
    if (!started) {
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
    // Every other key is the game's: nothing scrolls the page or leaves it.
    event.preventDefault();
    if (!running) {
      return;
    }
    const action = sendKey(event.code, event.key, modifiers(event));
    if (action === kAction.fullscreen && !event.repeat) {
      toggleFullscreen();
    }
    if (action === kAction.mute && !event.repeat) {
      setMuted(muteButton.getAttribute("aria-pressed") !== "true");
    }
  }, { capture: true });
  window.addEventListener("keyup", (event) => {
    if (started && !(event.target instanceof HTMLButtonElement ||
                     event.target instanceof HTMLAnchorElement)) {
      event.preventDefault();
    }
  }, { capture: true });

  // What a soft keyboard does to the field becomes the game's keys; the
  // field then shows the game's line again.
  const kEditKeys = {
    deleteContentBackward: ["Backspace", "Backspace"],
    deleteWordBackward: ["Backspace", "Backspace"],
    deleteContentForward: ["Delete", "Delete"],
    insertLineBreak: ["Enter", "Enter"],
    insertParagraph: ["Enter", "Enter"],
  };
  field.addEventListener("beforeinput", (event) => {
    if (event.inputType === "insertCompositionText" || composing) {
      return;  // shown in the field until the composition ends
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
  field.addEventListener("compositionstart", () => {
    composing = true;
  });
  field.addEventListener("compositionend", (event) => {
    composing = false;
    // The field held the composition; the game's line takes its place.
    field.value = shownLine;
    typeText(event.data || "");
  });
  field.addEventListener("input", () => {
    if (!composing && field.value !== shownLine) {
      field.value = shownLine;
    }
  });
  $("line").addEventListener("submit", (event) => {
    event.preventDefault();
    sendKey("Enter", "Enter");
  });

  startScreen.addEventListener("click", begin);
  window.addEventListener("resize", fitCanvas);
  // A tap anywhere but on a control gives the field the focus back.
  document.addEventListener("pointerup", (event) => {
    if (!(event.target instanceof HTMLButtonElement)) {
      focusField();
    }
  });

  // The buttons give the keyboard back to the game once pressed.
  function control(button, action) {
    button.addEventListener("click", (event) => {
      action(event);
      if (!ended) {
        button.blur();
        focusField();
      }
    });
  }
  control(viewButton, () => {
    const view = document.body.dataset.view === "text" ? "page" : "text";
    try {
      localStorage.setItem(kViewKey, view);
    } catch (error) {
      // kept for this visit only
    }
    showView(view);
  });
  control($("break"), () => sendKey("Pause", "Pause", kCtrl));
  control(pauseButton, () => {
    // Pressed again, it is the key that lets the game go on.
    if (pauseButton.getAttribute("aria-pressed") === "true") {
      sendKey("Space", " ");
    } else if (running && !ended) {
      sendKey("Pause", "Pause");
      pauseButton.setAttribute("aria-pressed", "true");
    }
  });
  control($("fullscreen"), toggleFullscreen);
  control(muteButton, () => setMuted(muteButton.getAttribute("aria-pressed") !== "true"));
  control($("screenshot"), () => {
    if (running) {
      Module._orvak_screenshot();
    }
  });
  control(again, () => {
    if (!ended) {
      return;
    }
    ended = false;
    again.hidden = true;
    delete document.body.dataset.status;
    log.replaceChildren();
    logPage = null;
    logPicture = null;
    logLine = null;
    Module._orvak_play_again();
    wakeProgram();
    focusField();
  });

  // The reading view: a run of the game's colours as a span.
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

  function showAnswer(answer) {
    shownLine = answer ? answer.text : "";
    if (!composing) {
      field.value = shownLine;
      if (answer && document.activeElement === field) {
        field.setSelectionRange(answer.cursor, answer.cursor);
      }
    }
  }

  const page = {
    // While the game waits for a key with no deadline, the body says so
    // (data-awaiting="key"), for styles and tests; a wake that is only the
    // next blink leaves it as it is.
    sleep(millis, forKey) {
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
    },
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
    sampleRate() {
      return audio ? audio.context.sampleRate : 0;
    },
    // Samples from number `first` on; that one is due at `dueMillis` on
    // the page's clock. A run of sound keeps one anchor in the audio
    // context's frames, so its pieces follow each other sample for sample.
    play(samplesAddress, count, first, dueMillis) {
      if (!audio) {
        return;
      }
      clearTimeout(audio.idle);
      if (audio.context.state === "suspended") {
        audio.context.resume().catch(() => {});
      }
      const rate = audio.context.sampleRate;
      const now = audio.context.currentTime;
      // A piece that would start in the past moves the rest of the run on:
      // a short gap rather than two pieces over each other.
      if (first !== audio.nextSample || (audio.offsetFrames + first) / rate < now) {
        const dueTime = now + (dueMillis - performance.now()) / 1000;
        audio.offsetFrames = Math.round(Math.max(dueTime, now + kAudioMarginSeconds) * rate) - first;
      }
      audio.nextSample = first + count;
      const samples = new Int16Array(Module.HEAPU8.buffer, samplesAddress, count);
      const buffer = audio.context.createBuffer(1, count, rate);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < count; ++i) {
        channel[i] = samples[i] / 32768;
      }
      const source = audio.context.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.output);
      source.start(Math.max(0, (audio.offsetFrames + first) / rate));
      audio.sources.add(source);
      source.onended = () => {
        audio.sources.delete(source);
        if (audio.sources.size === 0) {
          restAudioSoon();
        }
      };
    },
    // The sound was cut off (Break, the program's end): what was made
    // ahead of the clock goes unplayed.
    cut() {
      if (!audio) {
        return;
      }
      for (const source of audio.sources) {
        source.stop();
      }
      audio.sources.clear();
      audio.nextSample = -1;
      restAudioSoon();
    },
    // The page's text as it stands, kept out of the screen readers' way
    // (they read the log), for tools and tests.
    mirror(text) {
      pageText.textContent = text;
    },
    // What the game printed since the last page was shown (ReadingLog).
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
        log.scrollTop = log.scrollHeight;
      }
    },
    ended(status) {
      ended = true;
      document.body.dataset.status = String(status);
      pauseButton.setAttribute("aria-pressed", "false");
      again.hidden = false;
      again.focus();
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

  showView(chosenView());
  // After one visit the site plays with no network (sw.js keeps it).
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
  return {
    page,
    noInitialRun: true,
    onRuntimeInitialized() {
      ready = true;
      startProgram();
    },
  };
})();
