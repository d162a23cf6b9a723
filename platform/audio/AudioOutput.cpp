#include "platform/audio/AudioOutput.h"

#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SilentOutput.h"

namespace orvak {

std::unique_ptr<AudioOutput> openAudioOutput(Synthesis synthesis) {
  if (std::unique_ptr<AudioOutput> output = SdlAudioOutput::open(synthesis)) {
    return output;
  }
  return openSilentOutput();
}

std::unique_ptr<AudioOutput> openSilentOutput() {
  return std::make_unique<SilentOutput>();
}

}  // namespace orvak
