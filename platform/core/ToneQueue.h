#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace orvak {

// The PC timer clock and the period in which tones are timed:
// one period is 2048 / 1 193 180 s, about 1.716 ms.
inline constexpr std::int64_t kPitHz = 1193180;
inline constexpr std::int64_t kPitCountsPerPeriod = 2048;

// The speaker's pitch comes from a timer divisor, so these are the
// frequencies it can take, and the most periods one tone can last.
inline constexpr int kLowestToneHz = 37;
inline constexpr int kHighestToneHz = 32767;
inline constexpr int kMostTonePeriods = 65535;

// The length in periods of a tone of `durationTicks` clock ticks:
// k = 22 x d rounded half to even (at most 65 535), n = k + floor(k / 2)
// (at most 65 535); 0 means the tone is dropped. The product 22 x d is
// formed in single precision, as the game forms it, which decides the
// rounding of durations whose product lands next to a half. A negative or
// NaN duration gives 0; an infinite one the longest tone.
int tonePeriods(float durationTicks);

// The tones waiting to sound and the one sounding, timed in samples at a
// fixed sample rate. The game thread pushes; the audio side takes the queue
// in stretches, and the synthesiser (SquareSynth) makes the wave from them.
// Lengths are held in samples with a carried remainder, so tones pushed back
// to back follow each other with no gap and no drift. Thread-safe: every
// member takes the queue's lock.
//
// A run is the span from a push into a silent queue until the queue runs
// empty again. Within a run, the tone that ends P periods after the run's
// start ends at sample runStart + floor(P x 2048 x R / 1 193 180): each tone
// starts in the sample where the one before ends, and the rounding never
// adds up. A push into a silent queue starts a new run at the next sample
// to be rendered.
class ToneQueue {
 public:
  struct ToneStart {
    std::int64_t startSample;  // samples rendered before this tone began
    int frequencyHz;
    int periods;
    std::int64_t lengthSamples;
  };

  // What the next samples hold: a part of one tone, or silence. A sound
  // card's synthesiser takes the queue in these pieces and makes its own
  // wave from them.
  struct Stretch {
    int frequencyHz;       // 0 while silent
    std::int64_t samples;  // how many samples it covers, at least 1
    // Samples from the stretch's first one until the queue falls silent, as
    // the queue stands when the stretch is taken; 0 while silent. A tone
    // pushed later can only lengthen it.
    std::int64_t soundingSamples;
    // Where the wave stands at the stretch's first sample, in cycles from
    // its rising edge, 0 <= startCycle < 1: the high half is [0, 0.5). A run
    // starts at 0; within a run the wave goes on from where the tone before
    // left it.
    double startCycle;
    // The timer pitch 1 193 180 / floor(1 193 180 / f) over the sample rate.
    double cyclesPerSample;
    // The same place exactly, in whole units of which every sample adds
    // kPhasePerSample and a half cycle holds `halfCycle`:
    // 0 <= startPhase < 2 x halfCycle. Both 0 while silent.
    std::int64_t startPhase;
    std::int64_t halfCycle;
  };

  // What one sample adds to the wave's phase, in the units of
  // Stretch::startPhase.
  static constexpr std::int64_t kPhasePerSample = 2 * kPitHz;

  // Sample rates are held to 1 000 .. 1 000 000 Hz, so that every period
  // lasts at least one sample and the sample arithmetic stays in 64 bits.
  //
  // `pacingLeadSamples` lets pushes go ahead that many samples early. A
  // sound card renders a whole buffer in one go, so the tone after the
  // sounding one must already be queued when the buffer that reaches it is
  // rendered, not just when the play position gets there; an output gives
  // the samples it may render before the game thread gets to push again.
  // 0 (the headless device, the silent player) is the exact rule.
  explicit ToneQueue(int sampleRateHz, std::int64_t pacingLeadSamples = 0);

  int sampleRateHz() const { return sampleRateHz_; }
  std::int64_t pacingLeadSamples() const { return pacingLeadSamples_; }

  // Appends a tone of `periods` periods (periods >= 1). The frequency is
  // held to 37 .. 32 767 Hz and the length to at most 65 535 periods; a
  // tone of fewer than one period is dropped.
  void push(int frequencyHz, int periods);

  // How many more samples must be rendered until no tone waits and the
  // sounding one has at most one period left, so that after the next push
  // at most one tone waits: 0 when a push may go ahead now. The sounding tone's
  // last period begins at the carried boundary one period before its end,
  // runStart + floor((P - 1) x 2048 x R / 1 193 180), so a loop of paced pushes
  // runs at the speed of the sound. Less the pacing lead, if any.
  std::int64_t samplesUntilPaced() const;
  // How many more samples sound before the queue falls silent.
  std::int64_t samplesUntilSilent() const;

  // Consumes `samples` samples without producing them (the headless device).
  void advance(std::int64_t samples);
  // Consumes the next stretch of at most `maxSamples` samples (at least 1)
  // and says what it holds.
  Stretch take(std::int64_t maxSamples);

  // Cuts the sounding tone off and drops the queue (program end).
  void silence();
  bool idle() const;
  std::int64_t samplesRendered() const;

  // Called, under the lock, as each tone starts sounding: as soon as the
  // samples rendered reach its start sample. A tone that starts a run is
  // thus reported from within push, the others from within render or
  // advance. The observer must not call back into the queue.
  void onToneStart(std::function<void(const ToneStart&)> observer);

 private:
  struct Tone {
    int frequencyHz;
    int periods;
    std::int64_t startSample;
    std::int64_t lastPeriodSample;  // where its last period begins
    std::int64_t endSample;         // one past its last sample
    // The wave's place in its cycle at the tone's first sample, in units of
    // which every sample adds 2 x 1 193 180 and a half cycle holds
    // R x floor(1 193 180 / f): 0 <= startPhase < 2 x halfCycle.
    std::int64_t startPhase;
    bool announced;
  };

  // The half cycle of a tone in the units of Tone::startPhase.
  std::int64_t halfCycleLocked(const Tone& tone) const;
  // The wave's place in its cycle `intoTone` samples into `tone`.
  std::int64_t phaseLocked(const Tone& tone, std::int64_t intoTone) const;

  // The sample at which the run's first `periods` periods end.
  std::int64_t boundaryLocked(std::int64_t periods) const;
  // Drops the tones that have ended and reports the one now sounding.
  void settleLocked();
  // Moves the play position forward.
  void consumeLocked(std::int64_t samples);

  int sampleRateHz_;
  std::int64_t pacingLeadSamples_;
  // The period boundary ratio 2048 x R / 1 193 180 in lowest terms.
  std::int64_t samplesPerPeriodNum_;
  std::int64_t samplesPerPeriodDen_;

  mutable std::mutex mutex_;
  std::deque<Tone> tones_;  // the front one sounds, if any
  std::int64_t rendered_ = 0;
  std::int64_t runStartSample_ = 0;
  std::int64_t runPeriods_ = 0;  // since runStartSample_
  std::function<void(const ToneStart&)> observer_;
};

}  // namespace orvak
