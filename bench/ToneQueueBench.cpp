#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/audio/SquareSynth.h"
#include "platform/core/ToneQueue.h"

namespace orvak {
namespace {

constexpr int kRateHz = 48000;
constexpr int kBufferSamples = 480;  // 10 ms, one audio callback

// The title siren, 0.7 ticks a tone up and 0.9 down: about 2.07 s, queued
// whole so that the render never runs dry within the second measured.
void pushTitleSweep(ToneQueue& queue) {
  for (int f = 440; f <= 1000; f += 20) {
    queue.push(f, tonePeriods(0.7f));
  }
  for (int f = 1000; f >= 440; f -= 30) {
    queue.push(f, tonePeriods(0.9f));
  }
}

// One second of the siren at 48 000 Hz, rendered as the audio callback
// renders it.
void BM_RenderOneSecondOfSweep(benchmark::State& state) {
  std::vector<std::int16_t> buffer(kBufferSamples);
  for (auto _ : state) {
    ToneQueue queue(kRateHz);
    pushTitleSweep(queue);
    for (int rendered = 0; rendered < kRateHz; rendered += kBufferSamples) {
      SquareSynth::renderPlain(queue, buffer);
      benchmark::DoNotOptimize(buffer.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRateHz);
}
BENCHMARK(BM_RenderOneSecondOfSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvak
