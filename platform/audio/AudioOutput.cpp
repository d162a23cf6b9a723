/*
 * Opens the sound card's output, or the silent one if that fails, and applies the starting level.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SilentOutput.h"

namespace orvak {

std::unique_ptr<AudioOutput> openAudioOutput(Synthesis synthesis,
                                             const AudioLevel& level) {
  std::unique_ptr<AudioOutput> output = SdlAudioOutput::open(synthesis);
  if (!output) {
    output = openSilentOutput();
  }
  // Set through the base class, so volume and mute read back alike on either output.
  output->setVolumePercent(level.volumePercent);
  output->setMuted(level.muted);
  return output;
}

std::unique_ptr<AudioOutput> openSilentOutput() {
  return std::make_unique<SilentOutput>();
}

}  // namespace orvak
