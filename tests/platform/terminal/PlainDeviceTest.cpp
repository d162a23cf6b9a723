#include "platform/terminal/PlainDevice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/audio/SilentOutput.h"
#include "platform/page/PageView.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/text/CodePage437.h"

namespace orvak {
namespace {

// The plain device reading its keys from a pipe, on a clock that stands
// still: a wait with a deadline only looks at what has come.
class PlainDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(pipe_), 0);
    null_ = open("/dev/null", O_WRONLY);
    device_.emplace(audio_, signals_, codePage_, view_, pipe_[0], null_);
  }
  void TearDown() override {
    device_.reset();
    close(pipe_[0]);
    if (pipe_[1] >= 0) {
      close(pipe_[1]);
    }
    close(null_);
  }
  void typeIn(const std::string& bytes) {
    ASSERT_EQ(write(pipe_[1], bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  // The keys a check for Break takes: it looks until nothing more comes.
  std::vector<Key> breakCheck() {
    std::vector<Key> keys;
    while (const std::optional<Key> key = device_->waitKey(device_->now())) {
      keys.push_back(*key);
    }
    return keys;
  }

  int pipe_[2] = {-1, -1};
  int null_ = -1;
  SilentOutput audio_{[] { return Nanos{0}; }};
  TerminalSignals signals_;
  CodePage437 codePage_;
  PageView view_{codePage_, false};
  std::optional<PlainDevice> device_;
};

TEST_F(PlainDeviceTest, TheGameHoldsFifteenKeysTypedAheadAndTheRestWait) {
  // Input without end would otherwise all go into the type-ahead before
  // the game gets to it. Waiting for a key empties the game's buffer, so
  // fifteen more may come; nothing is lost on the way.
  const std::string input(40000, 'A');
  typeIn(input);
  EXPECT_EQ(breakCheck().size(), 15u);
  EXPECT_EQ(breakCheck().size(), 0u);
  EXPECT_EQ(device_->waitKey(kForever), Key::typed('A'));
  EXPECT_EQ(breakCheck().size(), 15u);
  close(pipe_[1]);
  pipe_[1] = -1;
  std::size_t keys = 31;
  while (device_->waitKey(kForever) == Key::typed('A')) {
    ++keys;
  }
  EXPECT_EQ(keys, input.size());
}

TEST_F(PlainDeviceTest, BreakGoesThroughAFullKeyboardBufferAheadOfItsKeys) {
  typeIn(std::string(20, 'A') + static_cast<char>(kBreakByte) + "B");
  std::vector<Key> expected(15, Key::typed('A'));
  expected.push_back(Key::of(KeyCode::Break));
  EXPECT_EQ(breakCheck(), expected);
  // The keys typed before Break are gone with it.
  EXPECT_EQ(device_->waitKey(kForever), Key::typed('B'));
}

}  // namespace
}  // namespace orvak
