#include "platform/web/SoundPump.h"

#include <algorithm>
#include <utility>

namespace orvak {

namespace {

constexpr std::int64_t kChunkSamples = 2048;

}  // namespace

SoundPump::SoundPump(int sampleRateHz, Sink sink)
    : tones_(sampleRateHz, samplesDueBy(kLead, sampleRateHz)),
      synth_(sampleRateHz),
      sink_(std::move(sink)) {}

Nanos SoundPump::pump(Nanos now) {
  const int rate = tones_.sampleRateHz();
  if (tones_.idle()) {
    // Silence: the next sound starts a little after now.
    const std::int64_t start = samplesDueBy(now + kStartMargin, rate);
    const std::int64_t behind = start - tones_.samplesRendered();
    if (behind > 0) {
      tones_.advance(behind);
    }
    return kForever;
  }
  const std::int64_t until = samplesDueBy(now + kLead, rate);
  while (!tones_.idle() && tones_.samplesRendered() < until) {
    const std::int64_t first = tones_.samplesRendered();
    // To the end of the sound at most, so that no chunk carries silence.
    const std::int64_t samples =
        std::min({kChunkSamples, until - first, tones_.samplesUntilSilent()});
    chunk_.resize(static_cast<std::size_t>(std::max<std::int64_t>(samples, 1)));
    synth_.render(tones_, chunk_);
    sink_(chunk_, first);
  }
  if (tones_.idle()) {
    return kForever;
  }
  // Again when half the lead has played.
  return timeOfSamples(tones_.samplesRendered(), rate) - kLead / 2;
}

}  // namespace orvak
