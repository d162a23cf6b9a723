#include "platform/web/SoundPump.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/SquareSynth.h"

namespace orvak {
namespace {

constexpr int kRateHz = 48000;

struct Piece {
  std::int64_t first;
  std::vector<std::int16_t> samples;
};

struct Pumped {
  std::vector<Piece> pieces;
  SoundPump pump{
      kRateHz,
      [this](std::span<const std::int16_t> samples, std::int64_t first) {
        pieces.push_back(Piece{first, {samples.begin(), samples.end()}});
      }};
};

Nanos millis(std::int64_t count) {
  return std::chrono::milliseconds(count);
}

TEST(SoundPumpTest, SilenceMakesNothingAndMovesTheQueueWithTheClock) {
  Pumped pumped;
  EXPECT_EQ(pumped.pump.pump(millis(1000)), kForever);
  EXPECT_TRUE(pumped.pieces.empty());
  // A tone pushed now starts just after now, not at the clock's start.
  EXPECT_EQ(pumped.pump.tones().samplesRendered(),
            samplesDueBy(millis(1000) + SoundPump::kStartMargin, kRateHz));
}

TEST(SoundPumpTest, ToneSamplesGoOutAheadOfTheClockPieceAfterPiece) {
  Pumped pumped;
  pumped.pump.pump(millis(0));
  const std::int64_t start = pumped.pump.tones().samplesRendered();
  // Two tones of 600 periods each, about a second each.
  pumped.pump.tones().push(440, 600);
  Nanos now{0};
  bool pushedSecond = false;
  while (!pumped.pump.tones().idle()) {
    const Nanos next = pumped.pump.pump(now);
    if (next == kForever) {
      break;
    }
    // Never more than the lead ahead of the clock, and called again before
    // what was made has played.
    EXPECT_LE(pumped.pump.tones().samplesRendered(),
              samplesDueBy(now + SoundPump::kLead, kRateHz));
    EXPECT_GT(next, now);
    EXPECT_LE(next, timeOfSamples(pumped.pump.tones().samplesRendered() + 1,
                                  kRateHz));
    now = next;
    if (!pushedSecond && now > millis(900)) {
      // The game pushes the next tone late, as paced, just before the end.
      pumped.pump.tones().push(880, 600);
      pushedSecond = true;
    }
  }
  // The pieces follow each other sample for sample and are exactly what
  // the synthesiser makes of the two tones in one go: the first tone's end
  // was held back until the second was there.
  ASSERT_FALSE(pumped.pieces.empty());
  std::vector<std::int16_t> heard;
  std::int64_t next = start;
  for (const Piece& piece : pumped.pieces) {
    EXPECT_EQ(piece.first, next);
    next += static_cast<std::int64_t>(piece.samples.size());
    heard.insert(heard.end(), piece.samples.begin(), piece.samples.end());
  }
  ToneQueue queue(kRateHz);
  SquareSynth synth(kRateHz);
  queue.advance(start);
  queue.push(440, 600);
  queue.push(880, 600);
  std::vector<std::int16_t> alone(heard.size());
  synth.render(queue, alone);
  EXPECT_EQ(heard, alone);
  EXPECT_TRUE(queue.idle());
}

TEST(SoundPumpTest, ACutOffSoundDropsWhatWasMadeAheadAndAnEndedOneDoesNot) {
  Pumped pumped;
  int cuts = 0;
  pumped.pump.onCut([&cuts] { ++cuts; });
  pumped.pump.pump(millis(0));
  pumped.pump.tones().push(440, 600);
  pumped.pump.pump(millis(0));
  pumped.pump.tones().silence();  // Break
  pumped.pump.pump(millis(10));
  pumped.pump.pump(millis(20));
  EXPECT_EQ(cuts, 1);

  // A short tone that plays out to its end is no cut.
  pumped.pump.tones().push(440, 20);
  pumped.pump.pump(millis(30), kForever);
  pumped.pump.pump(millis(500));
  EXPECT_EQ(cuts, 1);
}

TEST(SoundPumpTest, TheEndIsHeldBackOnlyWhileTheGameMayStillPush) {
  struct Case {
    const char* name;
    Nanos quietUntil;
    bool toTheEnd;
  };
  const Case kCases[] = {
      {"the game goes on at once", millis(0), false},
      {"it sleeps past the end", kForever, true},
      {"it wakes before the end, to push the next tone", millis(10), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Pumped pumped;
    pumped.pump.pump(millis(0));
    pumped.pump.tones().push(440, 20);  // about 34 ms
    pumped.pump.pump(millis(0), c.quietUntil);
    EXPECT_EQ(pumped.pump.tones().idle(), c.toTheEnd);
  }
}

}  // namespace
}  // namespace orvak
