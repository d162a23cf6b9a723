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

Nanos SoundPump::pump(Nanos now, Nanos quietUntil) {
  const int rate = tones_.sampleRateHz();
  // A sound that fell silent with samples made beyond the clock was cut
  // off; one that ran out was made to its end and has nothing left.
  if (sounding_ && tones_.idle() && madeUntil_ > samplesDueBy(now, rate) &&
      cut_) {
    cut_();
  }
  sounding_ = false;
  if (tones_.idle()) {
    // Silence: the next sound starts a little after now.
    const std::int64_t start = samplesDueBy(now + kStartMargin, rate);
    const std::int64_t behind = start - tones_.samplesRendered();
    if (behind > 0) {
      tones_.advance(behind);
    }
    return kForever;
  }
  // While the game may still push the tone that follows, the sound's last
  // stretch is made only once it is nearly due, so that the wave runs on
  // into the next tone instead of fading out and in again.
  const std::int64_t nearlyDue = samplesDueBy(now + kStartMargin, rate);
  const std::int64_t heldBack = samplesDueBy(kStartMargin, rate);
  const std::int64_t end =
      tones_.samplesRendered() + tones_.samplesUntilSilent();
  const std::int64_t ahead = samplesDueBy(now + kLead, rate);
  const bool mayFollow = quietUntil < timeOfSamples(end, rate);
  const bool holding = mayFollow && end > nearlyDue && end - heldBack < ahead;
  const std::int64_t until = holding ? end - heldBack : ahead;
  while (!tones_.idle() && tones_.samplesRendered() < until) {
    const std::int64_t first = tones_.samplesRendered();
    // To the end of the sound at most, so that no chunk carries silence.
    const std::int64_t samples =
        std::min({kChunkSamples, until - first, tones_.samplesUntilSilent()});
    chunk_.resize(static_cast<std::size_t>(std::max<std::int64_t>(samples, 1)));
    synth_.render(tones_, chunk_);
    sink_(chunk_, first);
  }
  madeUntil_ = tones_.samplesRendered();
  if (tones_.idle()) {
    return kForever;
  }
  sounding_ = true;
  // Again when the held-back end is nearly due, or when half the lead has
  // played.
  return holding ? timeOfSamples(end, rate) - kStartMargin
                 : timeOfSamples(tones_.samplesRendered(), rate) - kLead / 2;
}

}  // namespace orvak
