/*
 * Tests the Transcript class against real files, a full device and a named pipe. Pages are built
 * as Screen objects, appended, and the resulting file is read back and compared as text. Failures
 * are expected to stick: once failed() is true, later appends change nothing and close() returns
 * false. The pipe test runs in a child process, so that a write that blocks ends in a failed test
 * instead of a stuck suite.
 */
#include "app/Transcript.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace orvak {
namespace {

// The two endLine calls leave the second row empty, which shows whether a blank row between used
// ones is kept.
Screen pageWith(std::string_view firstRow, std::string_view thirdRow) {
  Screen page;
  for (const char byte : firstRow) {
    page.putByte(static_cast<std::uint8_t>(byte));
  }
  page.endLine();
  page.endLine();
  for (const char byte : thirdRow) {
    page.putByte(static_cast<std::uint8_t>(byte));
  }
  return page;
}

std::string contentsOf(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class TranscriptTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running side by side apart. A leftover file has to
    // go, because a transcript adds to what it finds.
    path_ =
        testing::TempDir() + "transcript-" + std::to_string(getpid()) + "-" +
        testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_;
};

TEST_F(TranscriptTest, EachReadAppendsThePageDownToItsLastUsedRow) {
  {
    std::ofstream earlier(path_);
    earlier << "AN EARLIER GAME\n";
  }
  Transcript transcript(path_);
  // 0x82 is the code page's e acute, typed by a player at a prompt.
  transcript.append(pageWith("DO YOU WANT TO PLAY?", "? Y\x82"));
  Screen picture;
  picture.setMode(ScreenMode::GraphicsMode);
  picture.describePicture("A STARSHIP ABOVE THE CURVE OF A PLANET");
  transcript.append(picture);
  ASSERT_TRUE(transcript.close()) << transcript.error();
  EXPECT_EQ(contentsOf(path_),
            "AN EARLIER GAME\n"
            "--- read 1 ---\n"
            "DO YOU WANT TO PLAY?\n"
            "\n"
            "? Y\u00e9\n"
            "--- read 2 ---\n"
            "[PICTURE: A STARSHIP ABOVE THE CURVE OF A PLANET]\n");
}

TEST_F(TranscriptTest, AFileThatCannotBeOpenedIsAFailureAtOnce) {
  Transcript transcript(testing::TempDir() + "no-such-folder/t.txt");
  EXPECT_TRUE(transcript.failed());
  EXPECT_NE(transcript.error().find("No such file or directory"),
            std::string::npos)
      << transcript.error();
  // Appending after a failed open must do no harm, and close() must still report the failure.
  transcript.append(Screen{});
  EXPECT_FALSE(transcript.close());
}

// /dev/full opens normally and refuses each write with "No space left on device", so the failure
// has to show at the first append, not at the opening.
TEST(TranscriptFullDiskTest, AFailedWriteIsReportedOnceAndStopsTheRecord) {
  Transcript transcript("/dev/full");
  ASSERT_FALSE(transcript.failed()) << transcript.error();
  transcript.append(pageWith("FIRST", ""));
  EXPECT_TRUE(transcript.failed());
  EXPECT_EQ(transcript.error(),
            "cannot write the transcript to '/dev/full': No space left on "
            "device");
  transcript.append(pageWith("SECOND", ""));
  EXPECT_FALSE(transcript.close());
  EXPECT_EQ(transcript.error(),
            "cannot write the transcript to '/dev/full': No space left on "
            "device");
}

// Runs `body` in a child process and gives its exit status, or -1 when it
// has not ended within `mostMs` (the child is then killed).
int statusOfChild(const std::function<int()>& body, int mostMs) {
  const pid_t child = fork();
  if (child == 0) {
    // _exit skips the exit handlers and buffers inherited from the test process. A failed
    // expectation in the child would not reach the parent, so `body` reports through its status
    // alone.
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

TEST_F(TranscriptTest, APipeWhoseReaderFallsBehindNeverHoldsTheGame) {
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer, and drain() would wait on an empty pipe
  // instead of returning.
  const int reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // A page takes about 176 bytes in the record, so a 4096-byte pipe holds some 23 of them, and the
  // 40 pages below fit only if they are drained along the way.
  fcntl(reader, F_SETPIPE_SZ, 4096);
  const Screen page = pageWith(std::string(79, 'F'), std::string(79, 'G'));
  // A reader that reads now and then gets every page whole; one that stops
  // reading costs the game nothing: the record is given up.
  constexpr int kRead = 1;
  // The two results add up: 3 means both halves passed, 1 only the first, 0 not even that, and -1
  // that the child hung or was killed.
  constexpr int kGivenUp = 2;
  const auto drain = [reader](std::string& got) {
    char bytes[65536];
    for (ssize_t n; (n = ::read(reader, bytes, sizeof bytes)) > 0;) {
      got.append(bytes, static_cast<std::size_t>(n));
    }
  };
  const std::string wholePath = path_ + ".whole";
  const int status = statusOfChild(
      [&] {
        Transcript transcript(path_);
        Transcript whole(wholePath);
        std::string got;
        for (int read = 1; read <= 40; ++read) {
          transcript.append(page);
          whole.append(page);
          drain(got);
        }
        const bool closed = transcript.close() && whole.close();
        // Picks up whatever close() itself still wrote.
        drain(got);
        if (!closed || got != contentsOf(wholePath)) {
          return 0;
        }
        Transcript stalled(path_);
        // Nobody drains now, yet the reader stays open, so the pipe fills up instead of breaking.
        // The count only bounds the loop should the record never be given up.
        for (int read = 1; read <= 100'000 && !stalled.failed(); ++read) {
          stalled.append(page);
        }
        return stalled.error() ==
                           "cannot write the transcript to '" + path_ +
                               "': the program reading it does not keep up" &&
                       !stalled.close(false)
                   ? kRead + kGivenUp
                   : kRead;
      },
      60'000);
  close(reader);
  std::remove(wholePath.c_str());
  EXPECT_EQ(status, kRead + kGivenUp);
}

}  // namespace
}  // namespace orvak
