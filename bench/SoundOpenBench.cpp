// sound_open_bench: what opening the sound costs the start, over many
// opens, as median and 90th percentile: the card opened on the start path
// (openAudioOutput, a card that does not open included with SDL's leave),
// against the card opened on its own thread (openAudioOutputLater): what
// its start costs the start path, and how long the first tone then waits
// for the card to have been tried. The sound is whatever this machine has
// (SDL_AUDIODRIVER as set).
//   sound_open_bench [OPENS]   (default 30)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void report(const char* name, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const auto at = [&samples](double share) {
    return samples[static_cast<std::size_t>(
        std::lround(share * static_cast<double>(samples.size() - 1)))];
  };
  std::printf("%s: p50 %.2f ms, p90 %.2f ms, worst %.2f ms (%zu opens)\n", name,
              at(0.5), at(0.9), samples.back(), samples.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int opens = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  std::vector<double> onStart;
  std::vector<double> laterStart;
  std::vector<double> laterFirstTone;
  bool plays = false;
  for (int i = 0; i < opens; ++i) {
    {
      const auto started = Clock::now();
      std::unique_ptr<orvak::AudioOutput> output =
          orvak::openAudioOutput(orvak::Synthesis::Plain);
      onStart.push_back(millisSince(started));
      plays = output->playsTones();
    }
    {
      const auto started = Clock::now();
      std::unique_ptr<orvak::AudioOutput> output =
          orvak::openAudioOutputLater(orvak::Synthesis::Plain);
      output->now();
      laterStart.push_back(millisSince(started));
      const auto asked = Clock::now();
      output->tones();
      laterFirstTone.push_back(millisSince(asked));
    }
  }
  std::printf("sound card: %s\n", plays ? "opens" : "none opens");
  report("opened on the start path", onStart);
  report("opened later: its start", laterStart);
  report("opened later: the first tone's wait", laterFirstTone);
  return 0;
}
