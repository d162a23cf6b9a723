#include "tests/platform/audio/ToneAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/ToneQueue.h"

namespace orvak {

namespace {

// The wave's zero crossings, found between the last sample that is not 0
// and the next one of the other sign.
std::vector<double> crossings(std::span<const std::int16_t> pcm,
                              std::int64_t from,
                              std::int64_t to) {
  std::vector<double> found;
  std::int64_t last = -1;
  for (std::int64_t n = from; n < to; ++n) {
    const int value = pcm[static_cast<std::size_t>(n)];
    if (value == 0) {
      continue;
    }
    if (last >= 0) {
      const int before = pcm[static_cast<std::size_t>(last)];
      if ((before < 0) != (value < 0)) {
        const double fraction =
            static_cast<double>(before) / static_cast<double>(before - value);
        found.push_back(static_cast<double>(last) +
                        fraction * static_cast<double>(n - last));
      }
    }
    last = n;
  }
  return found;
}

// A run of crossings at one pitch: first and last index into the crossings.
struct Run {
  std::size_t first;
  std::size_t last;
};

// c_k = start + k x halfCycle, least squares over crossings first..last.
struct Line {
  double start;
  double halfCycle;
};

Line fit(const std::vector<double>& at, std::size_t first, std::size_t last) {
  double n = 0, sk = 0, sc = 0, skk = 0, skc = 0;
  for (std::size_t k = first; k <= last; ++k) {
    const double kk = static_cast<double>(k);
    n += 1;
    sk += kk;
    sc += at[k];
    skk += kk * kk;
    skc += kk * at[k];
  }
  const double slope = (n * skc - sk * sc) / (n * skk - sk * sk);
  return Line{.start = (sc - slope * sk) / n, .halfCycle = slope};
}

}  // namespace

Hearing listen(std::span<const std::int16_t> pcm,
               int sampleRateHz,
               std::int64_t fadeSamples) {
  Hearing hearing;
  const auto size = static_cast<std::int64_t>(pcm.size());
  std::int64_t start = 0;
  while (start < size && pcm[static_cast<std::size_t>(start)] == 0) {
    ++start;
  }
  std::int64_t end = size;
  while (end > start && pcm[static_cast<std::size_t>(end - 1)] == 0) {
    --end;
  }
  hearing.soundStart = start;
  hearing.soundEnd = end;
  if (end - start < 4) {
    return hearing;
  }

  const std::vector<double> at = crossings(pcm, start, end);
  if (at.size() < 8) {
    return hearing;
  }
  const double rate = sampleRateHz;

  // Half cycles of one pitch belong together; one that straddles a change
  // of pitch, or a fade, stands out and makes a run too short to keep.
  constexpr double kSamePitch = 0.008;  // tones a step apart differ by 2 %
  constexpr std::size_t kShortestRun = 6;
  std::vector<Run> runs;
  std::size_t first = 0;
  double sum = at[1] - at[0];
  for (std::size_t k = 1; k + 1 < at.size(); ++k) {
    const double half = at[k + 1] - at[k];
    const double mean = sum / static_cast<double>(k - first);
    if (std::abs(half - mean) > kSamePitch * mean) {
      runs.push_back({first, k});
      first = k;
      sum = 0;
    }
    sum += half;
  }
  runs.push_back({first, at.size() - 1});
  std::erase_if(
      runs, [](const Run& run) { return run.last - run.first < kShortestRun; });
  if (runs.empty()) {
    return hearing;
  }

  // Within a run the crossings lie on a line; the wave runs on from pitch
  // to pitch, so where two runs' lines meet, in cycles counted through the
  // change, is where the pitch changed. The filters delay every crossing
  // alike, and the first tone's start, its first rising edge, is found the
  // same way, so the delay drops out of every length but the last one's.
  std::vector<Line> lines;
  lines.reserve(runs.size());
  for (const Run& run : runs) {
    // The crossings next to a change lean towards the other pitch.
    lines.push_back(fit(at, run.first + 1, run.last - 1));
  }
  std::vector<double> edges;
  {
    // The sound starts on a rising edge: the line's crossing nearest to the
    // first sample heard.
    const Line& line = lines.front();
    const double k =
        std::round((static_cast<double>(start) - line.start) / line.halfCycle);
    edges.push_back(line.start + k * line.halfCycle);
  }
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const Line& a = lines[i];
    const Line& b = lines[i + 1];
    edges.push_back((a.start * b.halfCycle - b.start * a.halfCycle) /
                    (b.halfCycle - a.halfCycle));
  }
  edges.push_back(static_cast<double>(end));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    hearing.tones.push_back(HeardTone{
        .pitchHz = rate / (2.0 * lines[i].halfCycle),
        .startSample = edges[i],
        .endSample = edges[i + 1],
    });
  }

  // Drop-outs: the quietest window inside the sound.
  double longestHalf = 0;
  for (const Line& line : lines) {
    longestHalf = std::max(longestHalf, line.halfCycle);
  }
  const auto window = static_cast<std::int64_t>(std::ceil(1.5 * longestHalf));
  int loudest = 0;
  for (std::int64_t n = start; n < end; ++n) {
    loudest =
        std::max(loudest, std::abs(int{pcm[static_cast<std::size_t>(n)]}));
  }
  double quietest = 1.0;
  for (std::int64_t from = start + fadeSamples;
       from + window <= end - fadeSamples; ++from) {
    int peak = 0;
    for (std::int64_t n = from; n < from + window; ++n) {
      peak = std::max(peak, std::abs(int{pcm[static_cast<std::size_t>(n)]}));
    }
    quietest = std::min(quietest, static_cast<double>(peak) / loudest);
  }
  hearing.quietestLevel = quietest;
  return hearing;
}

std::vector<ExpectedTone> expectedSiren(float upTicks,
                                        float downTicks,
                                        int sampleRateHz,
                                        std::int64_t runStartSample) {
  std::vector<std::pair<int, int>> tones;  // frequency, periods
  for (int f = 440; f <= 1000; f += 20) {
    tones.emplace_back(f, tonePeriods(upTicks));
  }
  for (int f = 1000; f >= 440; f -= 30) {
    tones.emplace_back(f, tonePeriods(downTicks));
  }
  std::vector<ExpectedTone> expected;
  std::int64_t periods = 0;
  const auto boundary = [&](std::int64_t p) {
    return runStartSample + p * 2048 * sampleRateHz / 1193180;
  };
  for (const auto& [f, n] : tones) {
    const std::int64_t start = boundary(periods);
    periods += n;
    // The timer counts whole periods of its clock.
    const int divisor = 1193180 / f;
    expected.push_back(ExpectedTone{
        .frequencyHz = f,
        .pitchHz = 1193180.0 / divisor,
        .startSample = start,
        .lengthSamples = boundary(periods) - start,
    });
  }
  return expected;
}

}  // namespace orvak
