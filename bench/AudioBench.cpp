// The title siren recorded through SDL's disk writer and heard back: the
// length error of each tone in samples against the length table, the
// callback's buffer, how soon a tone queued into silence is rendered, and
// what the small speaker's synthesiser costs.
//
//   build/bin/audio_bench [recording.raw]
//
// Plays in real time, about 2.1 s for the siren and 1 s for the latency
// probe.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SquareSynth.h"
#include "platform/core/ToneQueue.h"
#include "tests/platform/audio/SirenRecording.h"
#include "tests/platform/audio/ToneAnalysis.h"

namespace orvak {
namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> values, double p) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(
      std::round(p * static_cast<double>(values.size() - 1)));
  return values[at];
}

int lengths(const std::string& path) {
  const SirenRecording recording =
      playSiren(Synthesis::SmallSpeaker, 0.7f, 0.9f);
  if (!recording.played) {
    std::fprintf(stderr, "SDL's disk writer did not open\n");
    return 1;
  }
  const int rate = recording.sampleRateHz;
  const std::vector<std::int16_t> pcm = readSamples(path);
  const std::int64_t runStart = recording.toneStarts.empty()
                                    ? 0
                                    : recording.toneStarts.front().startSample;
  const std::vector<ExpectedTone> expected =
      expectedSiren(0.7f, 0.9f, rate, runStart);
  const std::int64_t offset =
      bufferedBeforeCallback(pcm, runStart, recording.bufferSamples);
  const Hearing hearing =
      listen(std::span(pcm).subspan(static_cast<std::size_t>(offset)), rate,
             rate * 3 / 1000);

  std::printf("sample rate %d Hz, callback buffer %d samples (%.2f ms)\n", rate,
              recording.bufferSamples, 1000.0 * recording.bufferSamples / rate);
  std::printf(
      "queue: %zu tones started, run from sample %lld; %lld samples of "
      "silence before the first callback\n",
      recording.toneStarts.size(), static_cast<long long>(runStart),
      static_cast<long long>(offset));
  std::printf("heard: %zu pitches, quietest spot %.2f of the peak\n",
              hearing.tones.size(), hearing.quietestLevel);
  if (hearing.tones.size() != expected.size() - 1) {
    std::printf("expected 47 pitches (the two 1000 Hz tones sound as one)\n");
    return 1;
  }

  // Every change of pitch is heard late by the same delay of the speaker's
  // filters; the start and the end of the sound are not.
  std::vector<double> delays;
  for (std::size_t i = 1; i < hearing.tones.size(); ++i) {
    const std::size_t tone = i < 29 ? i : i + 1;
    delays.push_back(hearing.tones[i].startSample -
                     static_cast<double>(expected[tone].startSample));
  }
  const double delay = percentile(delays, 0.5);
  std::printf("filter delay at the changes of pitch: %.2f samples\n\n", delay);

  std::printf(" tone    Hz   heard Hz  table length  heard length  error\n");
  std::vector<double> errors;
  for (std::size_t i = 0; i < hearing.tones.size(); ++i) {
    const HeardTone& heard = hearing.tones[i];
    const bool merged = i == 28;  // 1000 Hz up and 1000 Hz down
    const std::size_t tone = i <= 28 ? i : i + 1;
    const std::int64_t table = expected[tone].lengthSamples +
                               (merged ? expected[tone + 1].lengthSamples : 0);
    const double start = i == 0 ? heard.startSample : heard.startSample - delay;
    const double end = i + 1 == hearing.tones.size() ? heard.endSample
                                                     : heard.endSample - delay;
    const double error = (end - start) - static_cast<double>(table);
    errors.push_back(std::abs(error));
    std::printf("%2zu%s  %4d  %9.2f  %12lld  %12.2f  %+5.2f\n", tone,
                merged ? "+1" : "  ", expected[tone].frequencyHz, heard.pitchHz,
                static_cast<long long>(table), end - start, error);
  }
  double sum = 0;
  for (const double e : errors) {
    sum += e;
  }
  std::printf("\nlength error |samples|: mean %.2f, median %.2f, max %.2f\n",
              sum / static_cast<double>(errors.size()), percentile(errors, 0.5),
              percentile(errors, 1.0));
  const std::int64_t runEnd =
      expected.back().startSample + expected.back().lengthSamples;
  std::printf(
      "whole siren: table %lld samples, heard %.2f\n",
      static_cast<long long>(runEnd - runStart),
      hearing.tones.back().endSample - hearing.tones.front().startSample);
  return 0;
}

// A tone queued into silence, as the editor's bell is: how long until the
// callback renders its first sample. The sound card's own buffering comes
// on top of this and is not seen here.
void latency() {
  std::unique_ptr<SdlAudioOutput> output =
      SdlAudioOutput::open(Synthesis::SmallSpeaker);
  if (!output) {
    return;
  }
  std::vector<double> delaysMs;
  ToneQueue& tones = output->tones();
  for (int i = 0; i < 40; ++i) {
    // Off the callback's beat, by a changing amount.
    std::this_thread::sleep_for(
        std::chrono::microseconds(3000 + 977 * (i % 11)));
    const Clock::time_point pushed = Clock::now();
    const std::int64_t startSample = tones.samplesRendered();
    tones.push(1000, 3);  // 5 ms
    while (tones.samplesRendered() <= startSample) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    delaysMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - pushed)
            .count());
    while (!tones.idle()) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  std::printf(
      "tone queued into silence to its first rendered sample: median %.2f "
      "ms, max %.2f ms (%zu tones)\n",
      percentile(delaysMs, 0.5), percentile(delaysMs, 1.0), delaysMs.size());
  std::printf("pacing lead: %d buffers, %.2f ms\n",
              SdlAudioOutput::kPacingLeadBuffers,
              1000.0 * SdlAudioOutput::kPacingLeadBuffers *
                  output->bufferSamples() / output->sampleRateHz());
}

// The callback's work for one second of the siren.
void cost() {
  constexpr int kRateHz = 48000;
  constexpr int kBuffer = 512;
  constexpr int kRounds = 20;
  std::vector<std::int16_t> buffer(kBuffer);
  double plainSeconds = 0;
  double speakerSeconds = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (const bool speaker : {false, true}) {
      ToneQueue queue(kRateHz);
      for (int f = 440; f <= 1000; f += 20) {
        queue.push(f, tonePeriods(0.7f));
      }
      for (int f = 1000; f >= 440; f -= 30) {
        queue.push(f, tonePeriods(0.9f));
      }
      SquareSynth synth(kRateHz);
      const Clock::time_point start = Clock::now();
      for (int done = 0; done < kRateHz; done += kBuffer) {
        if (speaker) {
          synth.render(queue, buffer);
        } else {
          SquareSynth::renderPlain(queue, buffer);
        }
      }
      const double seconds =
          std::chrono::duration<double>(Clock::now() - start).count();
      (speaker ? speakerSeconds : plainSeconds) += seconds;
    }
  }
  std::printf(
      "render one second at 48 000 Hz: plain %.3f ms, small speaker %.3f ms "
      "(%.3f %% of one core)\n",
      1000 * plainSeconds / kRounds, 1000 * speakerSeconds / kRounds,
      100 * speakerSeconds / kRounds);
}

}  // namespace
}  // namespace orvak

int main(int argc, char** argv) {
  const std::string path =
      argc > 1 ? argv[1]
               : "/tmp/orvak-audio-bench-" + std::to_string(getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  const int status = orvak::lengths(path);
  std::printf("\n");
  orvak::latency();
  orvak::cost();
  if (argc <= 1) {
    std::remove(path.c_str());
  }
  return status;
}
