#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>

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

// The tones waiting to sound and the one sounding, rendered as square-wave
// PCM at a fixed sample rate. The game thread pushes; the audio side
// renders. Lengths are held in samples with a carried remainder, so tones
// pushed back to back follow each other with no gap and no drift.
// Thread-safe: every member takes the queue's lock.
//
// A run is the stretch from a push into a silent queue until the queue runs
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

  // Sample rates are held to 1 000 .. 1 000 000 Hz, so that every period
  // lasts at least one sample and the sample arithmetic stays in 64 bits.
  explicit ToneQueue(int sampleRateHz);

  int sampleRateHz() const { return sampleRateHz_; }

  // Appends a tone of `periods` periods (periods >= 1). The frequency is
  // held to 37 .. 32 767 Hz and the length to at most 65 535 periods; a
  // tone of fewer than one period is dropped.
  void push(int frequencyHz, int periods);

  // How many more samples must be rendered until at most one tone waits to
  // start and the sounding one has at most one period left: 0 when a push
  // may go ahead now. The sounding tone's last period begins at the carried
  // boundary one period before its end, runStart + floor((P - 1) x 2048 x R
  // / 1 193 180), so a loop of paced pushes runs at the speed of the sound.
  std::int64_t samplesUntilPaced() const;

  // Renders the next samples: a square wave of amplitude `amplitude` while a
  // tone sounds, 0 while silent. Tones start in the sample where the one
  // before ends. The wave sounds at the pitch the timer divisor gives,
  // 1 193 180 / floor(1 193 180 / f) Hz (440.13 Hz for 440), and each tone
  // starts its wave afresh on its high half.
  void render(std::span<std::int16_t> out, std::int16_t amplitude = 8000);
  // Consumes `samples` samples without producing them (the headless device).
  void advance(std::int64_t samples);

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
    bool announced;
  };

  // The sample at which the run's first `periods` periods end.
  std::int64_t boundaryLocked(std::int64_t periods) const;
  // Drops the tones that have ended and reports the one now sounding.
  void settleLocked();
  // Moves the play position forward, writing the wave to `out` if given.
  void consumeLocked(std::int64_t samples,
                     std::int16_t* out,
                     std::int16_t amplitude);

  int sampleRateHz_;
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
