#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

// The title siren played through the console and the speaker on a real
// sound output, in real time, with every tone start the queue reported.
struct SirenRecording {
  bool played = false;  // false: no sound device opened
  int sampleRateHz = 0;
  int bufferSamples = 0;  // 0 when the output does not say
  std::vector<ToneQueue::ToneStart> toneStarts;
};

// Opens the output (SDL_AUDIODRIVER and the like as set by the caller),
// plays Speaker::sweep(upTicks, downTicks), waits until the last tone has
// been rendered and closes the output again.
SirenRecording playSiren(Synthesis synthesis, float upTicks, float downTicks);

// The raw 16-bit samples of SDL's disk writer.
std::vector<std::int16_t> readSamples(const std::string& path);

// SDL's audio thread writes whole buffers of silence while the device is
// still paused, before the callback first runs, so the file runs ahead of
// the queue's samples by some buffers. Found from where the sound begins,
// a few samples into the run that starts at the queue's `runStartSample`.
std::int64_t bufferedBeforeCallback(const std::vector<std::int16_t>& pcm,
                                    std::int64_t runStartSample,
                                    int bufferSamples);

}  // namespace orvak
