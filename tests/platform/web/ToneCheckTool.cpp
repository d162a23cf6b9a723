// web_tone_check: hears a recording of the title's siren, taken from the
// web page's audio graph (16-bit samples, host order, at RATE), and checks
// it against the length table: 47 steady pitches (1000 Hz closes the rise
// and opens the fall, one sound), each at its timer pitch, each change
// where the carried remainder puts it, and no drop-out between. Prints what
// it found; exit status 0 when all is as it should be.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "presentation/TitleSequence.h"
#include "tests/platform/audio/ToneAnalysis.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: web_tone_check FILE RATE\n";
    return 2;
  }
  const int rate = std::stoi(argv[2]);
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::int16_t> pcm;
  for (std::int16_t sample; in.read(reinterpret_cast<char*>(&sample), 2);) {
    pcm.push_back(sample);
  }
  const std::vector<orvak::ExpectedTone> expected = orvak::expectedSiren(
      orvak::kTitleSweep.up, orvak::kTitleSweep.down, rate, 0);
  const orvak::Hearing hearing = orvak::listen(pcm, rate, rate * 3 / 1000);
  int faults = 0;
  auto fault = [&faults](const std::string& what) {
    std::cout << "FAULT: " << what << '\n';
    ++faults;
  };
  std::cout << "heard " << hearing.tones.size() << " pitches in " << pcm.size()
            << " samples at " << rate << " Hz, quietest level "
            << hearing.quietestLevel << '\n';
  if (hearing.tones.size() != expected.size() - 1) {
    fault("expected " + std::to_string(expected.size() - 1) + " pitches");
    return 1;
  }
  if (hearing.quietestLevel <= 0.5) {
    fault("the sound drops out");
  }
  // The heard tone i is the table's tone i, after the joined 1000 Hz.
  auto toneOf = [](std::size_t i) { return i < 29 ? i : i + 1; };
  std::vector<double> delays;
  for (std::size_t i = 1; i < hearing.tones.size(); ++i) {
    delays.push_back(hearing.tones[i].startSample -
                     static_cast<double>(expected[toneOf(i)].startSample));
  }
  std::vector<double> sorted = delays;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2,
                   sorted.end());
  const double delay = sorted[sorted.size() / 2];
  for (std::size_t i = 0; i < hearing.tones.size(); ++i) {
    const orvak::ExpectedTone& tone = expected[toneOf(i)];
    const orvak::HeardTone& heard = hearing.tones[i];
    if (std::abs(heard.pitchHz - tone.pitchHz) > 0.5) {
      fault("tone " + std::to_string(i) + " at " +
            std::to_string(heard.pitchHz) + " Hz, not " +
            std::to_string(tone.pitchHz));
    }
    if (i > 0 && std::abs(delays[i - 1] - delay) > 1.5) {
      fault("tone " + std::to_string(i) + " starts " +
            std::to_string(delays[i - 1] - delay) + " samples off");
    }
  }
  // The changes come a few samples after the run's start (the filters'
  // delay); the sound ends with the run, its last tone at its length.
  const std::int64_t runEnd =
      expected.back().startSample + expected.back().lengthSamples;
  const double endIntoRun = hearing.tones.back().endSample - delay;
  if (std::abs(endIntoRun - static_cast<double>(runEnd)) > 7.0) {
    fault("the sound ends " + std::to_string(endIntoRun) +
          " samples into the run, not " + std::to_string(runEnd));
  }
  std::cout << faults << " faults\n";
  return faults == 0 ? 0 : 1;
}
