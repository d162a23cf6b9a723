#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/core/ToneQueue.h"

namespace orvak {

// Turns the tone queue into the sound of a PC's small speaker: the timer's
// square wave with band-limited edges (so the harmonics above half the
// sample rate do not fold back as hiss and whistles), the bass and the
// treble a small cone cannot move taken off, and short fades where the
// sound starts and stops so that neither clicks. Pure: no clock, no device;
// the same tones pushed at the same samples render the same samples,
// however the card cuts its buffers.
//
// The wave runs on without a seam from one tone to the next; it starts
// afresh only where sound starts out of silence.
//
// A tone never lingers: nothing sounds after the end sample of the last
// tone queued, not even for the fade. The fade in takes the first
// rampSeconds of a sound out of silence, the fade out the last rampSeconds
// before the queue falls silent, as the queue stands when each sample is
// made; both lie inside the tones' own samples, so a tone is exactly its
// length in samples, and its level is 0 at its last sample. The fade is
// applied after the filters, so their tails end there too. A tone pushed
// after the fade out has begun lifts the level back at the fade's pace: a
// short dip, never a step. Only a tone cut off early (program end) fades
// after the cut, over rampSeconds on its last pitch, so that the end of the
// game does not click.
class SquareSynth {
 public:
  struct Options {
    bool bandLimitedEdges = true;  // polyBLEP steps, else naive +-1 samples
    double highPassHz = 120.0;     // one pole; 0 for none
    double lowPassHz = 4500.0;     // two poles (Butterworth); 0 for none
    double rampSeconds = 0.003;    // fade in and fade out
    double amplitude = 0.22;       // of full scale, for the wave's +-1
  };

  explicit SquareSynth(int sampleRateHz);
  SquareSynth(int sampleRateHz, const Options& options);

  // Takes the next out.size() samples from `tones` and writes their sound.
  void render(ToneQueue& tones, std::span<std::int16_t> out);

  // Takes the next out.size() samples from `tones` and writes the timer's
  // own wave, unfiltered: +-amplitude while a tone sounds, 0 while silent.
  // The wave sounds at the pitch the timer divisor gives,
  // 1 193 180 / floor(1 193 180 / f) Hz (440.13 Hz for 440). A run starts
  // on the wave's high half, and each later tone goes on from the point of
  // the cycle where the one before stopped, so the wave has no seam. The
  // edges fall on whole samples, computed in integers: the same queue
  // always gives the same samples.
  static void renderPlain(ToneQueue& tones,
                          std::span<std::int16_t> out,
                          std::int16_t amplitude = 8000);

  // The loudness to play at, 0 (silent) to 1 (as made): a change while a
  // tone sounds glides over rampSeconds, so that turning the sound off or
  // on does not click; out of silence the sound starts at it.
  void setOutputGain(double gain) { gainTarget_ = std::clamp(gain, 0.0, 1.0); }

 private:
  // The band-limited square at `cycle` (0 at its rising edge).
  double wave(double cycle, double cyclesPerSample) const;
  double filter(double x);
  std::int16_t output(double y);
  void restartFilters();

  Options options_;
  double rampStep_;  // level change per sample, 1 / ramp length

  // One-pole high-pass: y = a (y' + x - x').
  double highPassA_ = 0.0;
  double highPassIn_ = 0.0;
  double highPassOut_ = 0.0;
  // Two-pole low-pass, transposed direct form II.
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;

  double level_ = 0.0;  // 0 silent .. 1 full; the gain is its cosine ramp
  double gain_ = 1.0;   // the output gain now, gliding to gainTarget_
  double gainTarget_ = 1.0;
  double cycle_ = 0.0;  // the wave's place, carried from tone to tone
  double cyclesPerSample_ = 0.0;
};

}  // namespace orvak
