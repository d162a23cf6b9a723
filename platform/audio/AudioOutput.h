#pragma once

#include <memory>

#include "platform/Device.h"
#include "platform/ToneQueue.h"

namespace orvak {

// Plays the tone queue on the machine's sound card and is the program's
// clock: the sound card's position when one plays, a steady clock when none
// opens, so the game keeps the same timing either way.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual ToneQueue& tones() = 0;
  // Time since the output opened, following the samples played.
  virtual Nanos now() = 0;
  // False for the silent player that only keeps time.
  virtual bool playsTones() const = 0;
};

enum class Synthesis {
  Plain,         // the bare square wave
  SmallSpeaker,  // band-limited edges, a small speaker's filters, soft ramps
};

// SDL's audio subsystem (no window needed) when a device opens; otherwise
// the silent steady-clock player.
std::unique_ptr<AudioOutput> openAudioOutput(Synthesis synthesis);
std::unique_ptr<AudioOutput> openSilentOutput();

}  // namespace orvak
