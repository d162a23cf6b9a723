// The game's sound through Web Audio: the PC speaker's samples, made by
// the program, played on the audio context's clock.
import { Module } from "./program.js";

// The least time ahead of the audio context's clock a piece of sound is
// given when it starts a run.
const kAudioMarginSeconds = 0.01;
// The audio context rests once this long has passed with no sound.
const kAudioRestMillis = 2000;

let audio = null;  // { context, output, offsetFrames, nextSample, sources, idle }

// Opens the audio context (on the player's first key or tap, so that the
// title's sweep is heard). An embedding page (or a test) may attach to the
// sound first: the promise settles once it has.
export function openAudio() {
  try {
    const audioContext = new AudioContext();
    const output = audioContext.createGain();
    output.connect(audioContext.destination);
    audioContext.resume().catch(() => {});
    audio = { context: audioContext, output, offsetFrames: 0, nextSample: -1, sources: new Set(), idle: null };
  } catch (error) {
    audio = null;  // no Web Audio: the game keeps its time in silence
  }
  const hook = window.orvakOnAudio;
  return audio && typeof hook === "function"
    ? Promise.resolve(hook(audio.context, audio.output))
    : Promise.resolve();
}

export function muteAudio(muted) {
  if (audio) {
    audio.output.gain.value = muted ? 0 : 1;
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

// The program's calls for its sound.
export const audioCalls = {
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
};
