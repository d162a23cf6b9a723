#include <benchmark/benchmark.h>

#include <array>

#include "platform/core/Bitmap.h"
#include "platform/core/Raster.h"

namespace orvak {
namespace {

// A picture-sized workload: about what the starship over the planet's
// horizon asks for. 96 lines at every slope and length, a few boxes, two
// small circles and the two horizon circles far below the screen.
struct Segment {
  Point from;
  Point to;
};

constexpr int kLineCount = 96;

constexpr std::array<Segment, kLineCount> makeLines() {
  std::array<Segment, kLineCount> lines{};
  for (int i = 0; i < kLineCount; ++i) {
    // A fan from the middle plus chords across the screen.
    const int x = (i * 67) % 640;
    const int y = (i * 29) % 200;
    lines[static_cast<std::size_t>(i)] =
        i % 2 == 0 ? Segment{{320, 100}, {x, y}}
                   : Segment{{x, y}, {639 - (i * 13) % 640, 199 - y}};
  }
  return lines;
}

constexpr std::array<Segment, kLineCount> kLines = makeLines();

void drawPicture(Bitmap& bitmap) {
  for (const Segment& s : kLines) {
    drawLine(bitmap, s.from, s.to);
  }
  drawBox(bitmap, {100, 40}, {200, 70});
  drawBox(bitmap, {80, 20}, {480, 20});
  drawBox(bitmap, {10, 150}, {630, 190});
  drawBox(bitmap, {300, 80}, {340, 120});
  drawCircle(bitmap, {150, 60}, 5);
  drawCircle(bitmap, {450, 60}, 40);
  drawCircle(bitmap, {300, 500}, 800);
  drawCircle(bitmap, {300, 500}, 810);
}

void BM_PictureWorkload(benchmark::State& state) {
  Bitmap bitmap;
  for (auto _ : state) {
    bitmap.clear();
    drawPicture(bitmap);
    benchmark::DoNotOptimize(bitmap);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PictureWorkload);

// Lines far beyond the bitmap: the clipping stays a handful of steps however
// long the line.
void BM_FarLines(benchmark::State& state) {
  Bitmap bitmap;
  for (auto _ : state) {
    drawLine(bitmap, {-2000000000, -700000000}, {2000000000, 800000000});
    drawLine(bitmap, {-32768, -8000}, {32767, 8201});
    drawLine(bitmap, {-40000, 5}, {5, -40000});
    benchmark::DoNotOptimize(bitmap);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FarLines);

}  // namespace
}  // namespace orvak
