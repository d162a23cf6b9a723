#include "platform/audio/SilentOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Console.h"
#include "platform/Device.h"
#include "platform/Session.h"
#include "platform/Speaker.h"
#include "platform/core/ToneQueue.h"

namespace orvak {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(SilentOutputTest, ClockRunsFromOpeningAndNeverBack) {
  Nanos clock = seconds(1000);  // any origin
  SilentOutput output([&clock] { return clock; });
  EXPECT_FALSE(output.playsTones());
  EXPECT_EQ(output.now(), Nanos(0));
  clock += milliseconds(1500);
  EXPECT_EQ(output.now(), milliseconds(1500));
  clock -= milliseconds(500);  // a clock that steps back
  EXPECT_EQ(output.now(), milliseconds(1500));
  clock += milliseconds(600);
  EXPECT_EQ(output.now(), milliseconds(1600));
}

TEST(SilentOutputTest, ReadingTheClockPlaysTheQueueUpToThatMoment) {
  // A tone of 22 periods lasts 1812 samples at 48 000 Hz, 37.75 ms.
  Nanos clock{0};
  SilentOutput output([&clock] { return clock; });
  ToneQueue& tones = output.tones();
  std::vector<ToneQueue::ToneStart> starts;
  tones.onToneStart([&starts](const ToneQueue::ToneStart& start) {
    starts.push_back(start);
  });

  clock = milliseconds(10);
  output.now();
  tones.push(440, 22);  // starts at the 480th sample
  tones.push(460, 22);
  struct Step {
    Nanos at;
    std::int64_t rendered;
    std::size_t started;
  };
  const Step kSteps[] = {
      {milliseconds(20), 960, 1},
      {Nanos(47'729'166), 2290, 1},  // one sample short of the second tone
      {Nanos(47'750'000), 2292, 2},  // 480 + 1812
      {milliseconds(85), 4080, 2},
      {milliseconds(86), 4128, 2},  // idle since 480 + 3625
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(testing::Message() << step.at.count() << " ns");
    clock = step.at;
    EXPECT_EQ(output.now(), step.at);
    EXPECT_EQ(tones.samplesRendered(), step.rendered);
    EXPECT_EQ(starts.size(), step.started);
  }
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].startSample, 480);
  EXPECT_EQ(starts[1].startSample, 2292);
  EXPECT_TRUE(tones.idle());
}

// A machine with no screen and no keys whose waits jump an injected clock:
// the console paces the speaker on the silent player's clock.
class JumpingDevice final : public Device {
 public:
  JumpingDevice(Nanos& clock, AudioOutput& output)
      : clock_(clock), output_(output) {}
  void present(const Screen&) override {}
  std::optional<Key> waitKey(Nanos deadline) override {
    const Nanos now = output_.now();
    if (deadline == kForever) {
      ADD_FAILURE() << "waited for a key";
    } else if (deadline > now) {
      clock_ += deadline - now;
      ++waits_;
    }
    return std::nullopt;
  }
  Nanos now() override { return output_.now(); }
  ToneQueue& tones() override { return output_.tones(); }
  bool playsTones() const override { return output_.playsTones(); }
  int waits() const { return waits_; }

 private:
  Nanos& clock_;
  AudioOutput& output_;
  int waits_ = 0;
};

TEST(SilentOutputTest, SirenIsPacedAsOnASoundCard) {
  // The title siren, 0.7 ticks up and 0.9 down: 48 tones back to back over
  // 99 524 samples (2073.4 ms). Each push waits until no tone waits and the
  // sounding one is in its last period, so the sweep returns in the last
  // period of tone 47, with the 460 Hz tone queued behind it.
  Nanos clock{0};
  SilentOutput output([&clock] { return clock; });
  std::vector<ToneQueue::ToneStart> starts;
  output.tones().onToneStart([&starts](const ToneQueue::ToneStart& start) {
    starts.push_back(start);
  });
  JumpingDevice device(clock, output);
  Session session(device);
  Console console(session);
  Speaker speaker(session);
  speaker.sweep(0.7f, 0.9f);

  const std::int64_t returnedAt = output.tones().samplesRendered();
  ASSERT_EQ(starts.size(), 47u);
  const std::int64_t tone47End =
      starts[46].startSample + starts[46].lengthSamples;
  EXPECT_GE(returnedAt, tone47End - 83);  // one period is 82.4 samples
  EXPECT_LT(returnedAt, tone47End);
  EXPECT_GE(device.waits(), 45);

  clock = Nanos(2'073'416'666);  // one sample short of the end
  output.now();
  ASSERT_EQ(starts.size(), 48u);
  EXPECT_FALSE(output.tones().idle());
  clock = Nanos(2'073'416'667);
  output.now();
  EXPECT_TRUE(output.tones().idle());
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    EXPECT_EQ(starts[i + 1].startSample,
              starts[i].startSample + starts[i].lengthSamples)
        << "tone " << i;
  }
  EXPECT_EQ(starts.back().startSample + starts.back().lengthSamples, 99524);
}

}  // namespace
}  // namespace orvak
