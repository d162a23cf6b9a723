#include "platform/terminal/PlainDevice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <functional>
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

// Runs `body` in a child process and gives its exit status, or -1 when it
// has not ended within `mostMs` (the child is then killed).
int statusOfChild(const std::function<int()>& body, int mostMs) {
  const pid_t child = fork();
  if (child == 0) {
    _exit(body());
  }
  const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  pollfd ended{pidFd, POLLIN, 0};
  const bool done = poll(&ended, 1, mostMs) == 1;
  close(pidFd);
  if (!done) {
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return done && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PlainDeviceTest, ASignalEndsAWriteToAnOutputThatTakesNothing) {
  // Standard output a pipe that blocks, full, its reader reading no more.
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const int flags = fcntl(output[1], F_GETFL);
  fcntl(output[1], F_SETFL, flags | O_NONBLOCK);
  const std::string block(4096, 'x');
  while (write(output[1], block.data(), block.size()) > 0) {
  }
  fcntl(output[1], F_SETFL, flags);
  constexpr int kEndedBySignal = 3;
  constexpr int kPresented = 4;
  const int status = statusOfChild(
      [&] {
        PlainDevice device(audio_, signals_, codePage_, view_, pipe_[0],
                           output[1]);
        Screen screen;
        for (const char c : std::string_view("GOING UP")) {
          screen.putByte(static_cast<std::uint8_t>(c));
        }
        screen.endLine();
        std::raise(SIGTERM);
        try {
          device.present(screen);
        } catch (const SignalEnd& end) {
          // The last page goes out only as far as the output takes it.
          RunResult result;
          result.signal = end.signal;
          device.afterProgram(screen, result);
          return end.signal == SIGTERM ? kEndedBySignal : 0;
        }
        return kPresented;
      },
      10'000);
  close(output[0]);
  close(output[1]);
  EXPECT_EQ(status, kEndedBySignal);
}

}  // namespace
}  // namespace orvak
