#pragma once

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/core/Time.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

// Plays the tone queue on the machine's sound card and is the program's
// clock: the sound card's position when one plays, a steady clock when none
// opens, so the game keeps the same timing either way. A device hands out
// tones() and now() as its own; the queue is made at the rate the card
// grants. Destroying the output stops the sound at once and is safe while
// the card's callback runs.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual ToneQueue& tones() = 0;
  // Time since the output opened, following the samples played; never goes
  // backwards. Reading it is what moves the silent player's queue on.
  virtual Nanos now() = 0;
  // False for the silent player that only keeps time, and for an output
  // whose sound card turned out not to open.
  virtual bool playsTones() const = 0;
  // Whether playsTones() is final: an output that opens its card on a
  // thread of its own plays silently until the card is there, and is not
  // settled while it opens (or, opened muted, until the sound is first
  // turned on). awaitSettled() opens the card now if it has not begun to,
  // and waits for it.
  virtual bool settled() const { return true; }
  virtual void awaitSettled() {}

  // An output that plays for another (the card behind the one the game
  // holds) takes its mute and volume from that one. Set before it plays.
  void takeLevelFrom(const AudioOutput& other) {
    levelFrom_.store(&other, std::memory_order_release);
  }

  // The sound off and on again; the clock and the queue go on either way.
  // Safe from the game thread while the card's callback runs.
  void setMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
  bool muted() const { return muted_.load(std::memory_order_relaxed); }
  // 0 to 100 of the game's own loudness (held to that range).
  void setVolumePercent(int percent) {
    volumePercent_.store(std::clamp(percent, 0, 100),
                         std::memory_order_relaxed);
  }
  int volumePercent() const {
    return volumePercent_.load(std::memory_order_relaxed);
  }

 protected:
  // What the wave is multiplied by: 0 when muted, else the volume on a
  // square law, so that 50 sounds about half as loud as 100.
  double outputGain() const {
    const AudioOutput& level = *levelFrom_.load(std::memory_order_acquire);
    if (level.muted()) {
      return 0.0;
    }
    const double share = level.volumePercent() / 100.0;
    return share * share;
  }

 private:
  std::atomic<const AudioOutput*> levelFrom_{this};
  std::atomic<bool> muted_{false};
  std::atomic<int> volumePercent_{100};
};

// How loud an output opens.
struct AudioLevel {
  int volumePercent = 100;
  bool muted = false;
};

enum class Synthesis {
  // The bare square wave, edges on whole samples: the timer's own wave,
  // with its hard starts and stops.
  Plain,
  // Band-limited edges, a small speaker's filters, soft fades in and out
  // inside the tones' own lengths (SquareSynth).
  SmallSpeaker,
};

// SDL's audio subsystem (no window needed) when a device opens; otherwise
// (no sound card, no sound server, or only SDL's dummy driver) the silent
// steady-clock player. SDL_AUDIODRIVER picks the driver as usual.
std::unique_ptr<AudioOutput> openAudioOutput(Synthesis synthesis,
                                             const AudioLevel& level = {});
// The same, but off the start-up path: the output keeps time and takes
// tones at once, silently, while the card opens on a thread of its own
// (a card that does not open costs the game nothing, the sound library's
// slow leave included), and plays on the card from the first moment its
// tones have all sounded after the card is there. Opened muted, it opens
// no card until the sound is first turned on.
std::unique_ptr<AudioOutput> openAudioOutputLater(Synthesis synthesis,
                                                  const AudioLevel& level = {});
std::unique_ptr<AudioOutput> openSilentOutput();

}  // namespace orvak
