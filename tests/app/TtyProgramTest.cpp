// orvak9-tty as a program playing plain lines (its input no terminal, or
// a terminal with --plain): input that never ends, and a page that cannot
// be written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ProgramRun.h"

namespace orvak {
namespace {

class TtyProgramTest : public ProgramTest {};

TEST_F(TtyProgramTest, InputWithoutEndPlaysOnToAnEnding) {
  // As `yes | orvak9-tty`: a lower-case y answers no question, so an
  // ending comes soon, with the input still flowing.
  int ends[2] = {-1, -1};
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  std::thread typist([writer = ends[1]] {
    std::string lines;
    for (int line = 0; line < 2048; ++line) {
      lines += "y\n";
    }
    for (;;) {
      const ssize_t sent =
          send(writer, lines.data(), lines.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno != EINTR) {
        break;
      }
    }
  });
  const Ran ran = runProgram(ORVAK9_TTY_PATH, {"--mute"}, ends[0], null_);
  close(ends[0]);  // the typist's next send fails
  typist.join();
  close(ends[1]);
  EXPECT_EQ(ran.status, 0) << ran.errors;
  EXPECT_EQ(ran.errors, "");
}

TEST_F(TtyProgramTest, APageThatCannotBeWrittenIsStatusTwo) {
  if (!std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full";
  }
  const int input = inputOf("\n\n\nN\n");
  const int full = open("/dev/full", O_WRONLY);
  const Ran ran = runProgram(ORVAK9_TTY_PATH, {"--mute"}, input, full);
  close(full);
  close(input);
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.errors,
            "orvak9-tty: cannot write the page to standard output: No space "
            "left on device\n");
}

TEST_F(TtyProgramTest, MuteOpensNoSoundDevice) {
  // SDL's disk writer as the sound card: it makes its file once opened.
  const std::filesystem::path sound = folder_ / "sound.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
  struct Case {
    std::vector<std::string> arguments;
    bool opened;
  };
  const Case kCases[] = {{{"--mute"}, false}, {{}, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.opened ? "sound on" : "--mute");
    std::filesystem::remove(sound);
    const int input = inputOf("\n\n\nN\n");
    const Ran ran = runProgram(ORVAK9_TTY_PATH, c.arguments, input, null_);
    close(input);
    EXPECT_EQ(ran.status, 0) << ran.errors;
    EXPECT_EQ(std::filesystem::exists(sound), c.opened);
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

TEST_F(TtyProgramTest, PlainOnATerminalPlaysPlainLines) {
  // A terminal on both sides, as a screen reader's terminal has it: with
  // --plain the page comes as lines, without a single escape sequence,
  // even where the terminal is one the full-screen page knows.
  setenv("TERM", "xterm", 1);
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const int player = open(ptsname(terminal), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(player, 0);
  const std::string typed = "\n\n\nN\n";
  ASSERT_EQ(write(terminal, typed.data(), typed.size()),
            static_cast<ssize_t>(typed.size()));
  std::string shown;
  std::thread reader([terminal, &shown] {
    char bytes[4096];
    ssize_t got = 0;
    while ((got = read(terminal, bytes, sizeof bytes)) > 0 ||
           (got < 0 && errno == EINTR)) {
      shown.append(bytes, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
  });
  const Ran ran =
      runProgram(ORVAK9_TTY_PATH, {"--plain", "--mute"}, player, player);
  close(player);  // the reader's terminal hangs up
  reader.join();
  close(terminal);
  EXPECT_EQ(ran.status, 0) << ran.errors;
  EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
  EXPECT_NE(shown.find("PRESS ANY KEY TO CONTINUE"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("THE END"), std::string::npos) << shown;
}

}  // namespace
}  // namespace orvak
