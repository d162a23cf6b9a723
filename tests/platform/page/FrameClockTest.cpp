#include "platform/page/FrameClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orvak {
namespace {

using std::chrono::milliseconds;

TEST(FrameClockTest, PresentsCloserThanTheIntervalAreOneFrame) {
  FrameClock frames(milliseconds(10));
  EXPECT_TRUE(frames.due(milliseconds(10)));
  frames.framed(milliseconds(10));
  EXPECT_EQ(frames.lastFrame(), milliseconds(10));
  EXPECT_FALSE(frames.due(milliseconds(19)));
  EXPECT_TRUE(frames.due(milliseconds(20)));
}

// A wait sleeps until the first moment it is given, each against its own
// clock; a moment of kForever never comes, and one gone by wakes at once.
TEST(FrameClockTest, AWaitWakesAtTheFirstOfItsMoments) {
  struct Case {
    const char* what;
    Nanos first;   // the moment on the first clock, now 100 ms there
    Nanos second;  // the moment on the second clock, now 5 ms there
    Nanos expected;
  };
  const Case kCases[] = {
      {"nothing comes", kForever, kForever, kForever},
      {"the deadline", milliseconds(130), kForever, milliseconds(30)},
      {"a blink edge before it", milliseconds(130), milliseconds(15),
       milliseconds(10)},
      {"a moment gone by", milliseconds(90), kForever, Nanos{0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    WakeUp wake;
    wake.at(c.first, milliseconds(100));
    wake.at(c.second, milliseconds(5));
    EXPECT_EQ(wake.wait(), c.expected);
  }
  // A first wait of its own stays the longest.
  WakeUp capped(milliseconds(7));
  capped.at(milliseconds(130), milliseconds(100));
  EXPECT_EQ(capped.wait(), milliseconds(7));
}

}  // namespace
}  // namespace orvak
