// The browser side of the web edition's device: the canvas, the keys, Web
// Audio, the start screen, the controls and the live region. The program
// (orvak9.js) calls Module.page; this page calls the program's orvak_*
// functions.
"use strict";

var Module = (() => {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false, willReadFrequently: true });
  const startScreen = document.getElementById("start");
  const again = document.getElementById("again");
  const muteButton = document.getElementById("mute");
  const pageText = document.getElementById("page-text");
  const picture = document.getElementById("picture");

  let audio = null;  // { context, output, offsetFrames, nextSample, sources }
  let wake = null;   // ends the program's current sleep
  let ready = false;     // the program has loaded
  let started = false;   // the player has pressed a key or clicked
  let running = false;   // the program runs
  let ended = false;     // a run has ended; the last page stays
  let keyText = 0;       // two buffers in the program's memory for a key's names

  const kKeyTextBytes = 64;
  // The least time ahead of the audio context's clock a piece of sound is
  // given when it starts a run.
  const kAudioMarginSeconds = 0.01;

  function wakeProgram() {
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

  function openAudio() {
    try {
      const audioContext = new AudioContext();
      const output = audioContext.createGain();
      output.connect(audioContext.destination);
      audioContext.resume().catch(() => {});
      audio = { context: audioContext, output, offsetFrames: 0, nextSample: -1, sources: new Set() };
    } catch (error) {
      audio = null;  // no Web Audio: the game keeps its time in silence
    }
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

  function startProgram() {
    if (!ready || !started || running) {
      return;
    }
    running = true;
    keyText = Module._malloc(2 * kKeyTextBytes);
    Module.callMain([]);
  }

  // The player's first key or click: the audio context may start now, so
  // the title's sweep is heard. That key goes no further.
  function begin(event) {
    if (started) {
      return;
    }
    started = true;
    event.preventDefault();
    startScreen.hidden = true;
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

  function modifiers(event) {
    return (event.ctrlKey ? 1 : 0) | (event.shiftKey ? 2 : 0) |
      (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) |
      (event.getModifierState("NumLock") ? 16 : 0);
  }

  // The game's answers for a key press (PcKeyAction's values).
  const kAction = { deliver: 0, ignore: 3, screenshot: 4, mute: 5, fullscreen: 6 };

  window.addEventListener("keydown", (event) => {
    if (!started) {
      begin(event);
      return;
    }
    // After the end the controls work as usual from the keyboard.
    if (ended && event.target instanceof HTMLButtonElement &&
        (event.code === "Enter" || event.code === "Space" || event.code === "Tab")) {
      return;
    }
    // Every other key is the game's: nothing scrolls the page or leaves it.
    event.preventDefault();
    if (!running) {
      return;
    }
    Module.stringToUTF8(event.code, keyText, kKeyTextBytes);
    Module.stringToUTF8(event.key, keyText + kKeyTextBytes, kKeyTextBytes);
    const action = Module._orvak_key_down(keyText, keyText + kKeyTextBytes, modifiers(event));
    if (action === kAction.fullscreen && !event.repeat) {
      toggleFullscreen();
    }
    if (action === kAction.mute && !event.repeat) {
      setMuted(muteButton.getAttribute("aria-pressed") !== "true");
    }
    wakeProgram();
  }, { capture: true });
  window.addEventListener("keyup", (event) => {
    if (started && !(ended && event.target instanceof HTMLButtonElement)) {
      event.preventDefault();
    }
  }, { capture: true });
  startScreen.addEventListener("click", begin);
  window.addEventListener("resize", fitCanvas);

  // The buttons give the keyboard back to the game once pressed.
  function control(id, action) {
    const button = document.getElementById(id);
    button.addEventListener("click", (event) => {
      action(event);
      button.blur();
    });
  }
  control("fullscreen", toggleFullscreen);
  control("mute", () => setMuted(muteButton.getAttribute("aria-pressed") !== "true"));
  control("screenshot", () => {
    if (running) {
      Module._orvak_screenshot();
    }
  });
  control("again", () => {
    if (!ended) {
      return;
    }
    ended = false;
    again.hidden = true;
    delete document.body.dataset.status;
    Module._orvak_play_again();
    wakeProgram();
  });

  const page = {
    // While the game waits for a key with no deadline, the body says so
    // (data-awaiting="key"), for styles and tests.
    sleep(millis, forKey) {
      if (forKey) {
        document.body.dataset.awaiting = "key";
      }
      return new Promise((resolve) => {
        let timer = null;
        wake = () => {
          if (timer !== null) {
            clearTimeout(timer);
          }
          wake = null;
          delete document.body.dataset.awaiting;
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
      source.onended = () => audio.sources.delete(source);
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
    },
    mirror(text, description) {
      pageText.textContent = text;
      picture.textContent = description;
    },
    ended(status) {
      ended = true;
      document.body.dataset.status = String(status);
      again.hidden = false;
      again.focus();
    },
    // The page as a PNG download, `shownHeight` rows high (the graphics
    // page's rows doubled, so that it keeps its shape).
    saveImage(rgba, width, height, shownHeight) {
      const page = document.createElement("canvas");
      page.width = width;
      page.height = height;
      const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, rgba, width * height * 4);
      page.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
      const shot = document.createElement("canvas");
      shot.width = width;
      shot.height = shownHeight;
      const shotContext = shot.getContext("2d");
      shotContext.imageSmoothingEnabled = false;
      shotContext.drawImage(page, 0, 0, width, shownHeight);
      shot.toBlob((blob) => {
        if (!blob) {
          return;
        }
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = "orvak9.png";
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
      }, "image/png");
    },
  };

  fitCanvas();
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
