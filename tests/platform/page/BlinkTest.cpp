/*
 * Checks the blink clock as a function of elapsed time: blinkPhaseAt says what is lit at a moment,
 * nextBlinkEdge when that next changes. Both are driven from tables with times on or close to the
 * edges, where rounding would show.
 */
#include "platform/page/Blink.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

using std::chrono::milliseconds;

TEST(BlinkTest, CharactersChangeEvery16FramesAndTheCursorEvery8) {
  struct Case {
    Nanos at;
    BlinkPhase phase;
  };
  // 8 frames of the 60 Hz picture are 133.33 ms.
  const Case kCases[] = {
      {milliseconds(0), {true, true}},    {milliseconds(133), {true, true}},
      {milliseconds(134), {true, false}}, {milliseconds(266), {true, false}},
      {milliseconds(267), {false, true}}, {milliseconds(400), {false, false}},
      {milliseconds(534), {true, true}},  {milliseconds(-5), {true, true}},
  };
  // The -5 ms row expects the lit start phase; wrapping backwards would land in the last quarter
  // of the cycle, where both are dark.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.at.count());
    EXPECT_EQ(blinkPhaseAt(c.at), c.phase);
  }
  // About 1.9 Hz for the characters, twice that for the cursor.
  EXPECT_NEAR(
      1e9 / (2.0 * static_cast<double>(kCharacterBlinkHalfPeriod.count())),
      1.875, 1e-6);
  // The exact factor of two puts each character edge on a cursor edge, so the two do not drift
  // apart through rounding.
  EXPECT_EQ(kCharacterBlinkHalfPeriod, 2 * kCursorBlinkHalfPeriod);
}

TEST(BlinkTest, NextEdgeFollowsWhatBlinksOnThePage) {
  struct Case {
    Nanos at;
    bool characters;
    bool cursor;
    Nanos edge;
  };
  const Case kCases[] = {
      {Nanos(0), true, true, kCursorBlinkHalfPeriod},
      {Nanos(0), true, false, kCharacterBlinkHalfPeriod},
      {Nanos(0), false, true, kCursorBlinkHalfPeriod},
      {Nanos(0), false, false, kForever},
      // Exactly on an edge: the next one, never the same moment again.
      {kCursorBlinkHalfPeriod, false, true, 2 * kCursorBlinkHalfPeriod},
      {kCursorBlinkHalfPeriod, true, false, kCharacterBlinkHalfPeriod},
      {kCharacterBlinkHalfPeriod - Nanos(1), true, false,
       kCharacterBlinkHalfPeriod},
  };
  // With both blinking the nearer edge wins, which at 0 is the cursor's; with neither there is
  // nothing to wait for and kForever comes back.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.at.count());
    EXPECT_EQ(nextBlinkEdge(c.at, c.characters, c.cursor), c.edge);
  }
}

}  // namespace
}  // namespace orvak
