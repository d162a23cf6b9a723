#include "platform/terminal/TerminalSignals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace orvak {
namespace {

// A crash in a child whose terminal is the write end of a pipe: what the
// restore wrote there, and how the child ended.
struct Crashed {
  std::string written;
  int status = 0;
  bool ended = false;
};

// `stalled`: the pipe is full before the crash and nobody reads it until
// the child has ended, as a terminal stopped by Ctrl+S.
Crashed crashWith(const std::string& restore, bool stalled) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::size_t filled = 0;
  if (stalled) {
    fcntl(fds[1], F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'x');
    for (ssize_t n; (n = write(fds[1], block.data(), block.size())) > 0;) {
      filled += static_cast<std::size_t>(n);
    }
    fcntl(fds[1], F_SETFL, 0);
  }
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    TerminalSignals signals;
    termios mode{};
    signals.armCrashRestore(fds[1], restore, mode);
    raise(SIGSEGV);
    _exit(0);
  }
  close(fds[1]);
  Crashed crashed;
  if (stalled) {
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    pollfd end{pidFd, POLLIN, 0};
    crashed.ended = poll(&end, 1, 20'000) == 1;
    close(pidFd);
    if (!crashed.ended) {
      kill(child, SIGKILL);
    }
  }
  char bytes[4096];
  for (ssize_t n; (n = read(fds[0], bytes, sizeof bytes)) > 0;) {
    crashed.written.append(bytes, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  waitpid(child, &crashed.status, 0);
  crashed.written.erase(0, filled);
  return crashed;
}

TEST(TerminalSignalsTest, ACrashWritesTheWholeRestoreHoweverLong) {
  // An entry's restore runs long: a 324-byte sgr0 alone.
  std::string restore = "\x1b[?1049l\x1b[?25h\x1b]112\a";
  for (int i = 0; restore.size() < 900; ++i) {
    restore += "\x1b[" + std::to_string(i % 100) + "m";
  }
  const Crashed crashed = crashWith(restore, /*stalled=*/false);
  ASSERT_TRUE(WIFSIGNALED(crashed.status));
  EXPECT_EQ(WTERMSIG(crashed.status), SIGSEGV);
  EXPECT_EQ(crashed.written, restore);
}

TEST(TerminalSignalsTest, ACrashOnATerminalThatTakesNothingStillEnds) {
  const Crashed crashed = crashWith("\x1b[?1049l\x1b[?25h", /*stalled=*/true);
  EXPECT_TRUE(crashed.ended) << "the crash waited on the terminal";
  ASSERT_TRUE(WIFSIGNALED(crashed.status));
  EXPECT_EQ(WTERMSIG(crashed.status), SIGSEGV);
}

}  // namespace
}  // namespace orvak
