#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orvak {

// What a recording of square-wave tones holds, found from the wave alone:
// the stretches of steady pitch, where each begins and ends, and whether
// the sound drops out anywhere in between. Tones that follow each other at
// the same pitch, with the wave running on, sound as one and are found as
// one.
struct HeardTone {
  double pitchHz;
  double startSample;  // fractional: where the pitch changes
  double endSample;
};

struct Hearing {
  std::vector<HeardTone> tones;
  std::int64_t soundStart = 0;  // first sample that is not 0
  std::int64_t soundEnd = 0;    // one past the last that is not 0
  // The quietest spot between the fades in and out: the largest magnitude
  // within the quietest window of one and a half of the longest half cycle,
  // over the largest magnitude of the whole sound. Near 0 where the sound
  // drops out.
  double quietestLevel = 0.0;
};

// `fadeSamples`: how long the sound takes to fade in and out, left out of
// the drop-out search.
Hearing listen(std::span<const std::int16_t> pcm,
               int sampleRateHz,
               std::int64_t fadeSamples);

// A siren's tones as the length table and the carried remainder give them,
// worked out here on their own: the tone that ends P periods into the run
// ends at runStart + floor(P x 2048 x R / 1 193 180).
struct ExpectedTone {
  int frequencyHz;
  double pitchHz;  // 1 193 180 / floor(1 193 180 / f)
  std::int64_t startSample;
  std::int64_t lengthSamples;
};
std::vector<ExpectedTone> expectedSiren(float upTicks,
                                        float downTicks,
                                        int sampleRateHz,
                                        std::int64_t runStartSample);

}  // namespace orvak
