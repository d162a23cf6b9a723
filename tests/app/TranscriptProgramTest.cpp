// --transcript as the player meets it: orvak9-tty playing as plain lines
// (its input a file) keeps the record, or says in one line why it could not.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/app/ProgramRun.h"

namespace orvak {
namespace {

// The three opening pages turned, then the call left unanswered: an ending
// after four reads.
constexpr const char* kShortGame = "\n\n\nN\n";

class TranscriptProgramTest : public ProgramTest {
 protected:
  Ran ran_;
  Ran play(const std::string& transcript) {
    const int input = inputOf(kShortGame);
    const int output =
        open((folder_ / "page").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Ran ran = runProgram(ORVAK9_TTY_PATH, {"--transcript", transcript}, input,
                         output);
    close(output);
    close(input);
    return ran;
  }
  static std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + 1)) {
      ++found;
    }
    return found;
  }
};

TEST_F(TranscriptProgramTest, EachReadIsAppendedAfterEarlierGames) {
  const std::filesystem::path transcript = folder_ / "game.txt";
  std::ofstream(transcript) << "AN EARLIER GAME\n";
  const Ran ran = play(transcript.string());
  EXPECT_EQ(ran.status, 0) << ran.errors;
  EXPECT_EQ(ran.errors, "");
  const std::string text = contentsOf(transcript);
  EXPECT_TRUE(text.starts_with("AN EARLIER GAME\n--- read 1 ---\n")) << text;
  for (const char* read :
       {"--- read 2 ---\n", "--- read 3 ---\n", "--- read 4 ---\n"}) {
    EXPECT_EQ(count(text, read), 1) << read << " in\n" << text;
  }
  EXPECT_EQ(count(text, "--- read 5 ---\n"), 0) << text;
  // The first read is the credits page's, as it stands before any key.
  const std::string first = text.substr(0, text.find("--- read 2 ---"));
  EXPECT_NE(first.find("CREATED BY"), std::string::npos) << first;
  EXPECT_TRUE(first.ends_with("PRESS ANY KEY TO CONTINUE\n?\n")) << first;
}

TEST_F(TranscriptProgramTest, ATranscriptThatCannotBeWrittenIsStatusTwo) {
  struct Case {
    const char* name;
    std::string path;
    const char* message;
    bool played;
  };
  const Case kCases[] = {
      {"a full disk", "/dev/full",
       "orvak9-tty: cannot write the transcript to '/dev/full': No space "
       "left on device\n",
       true},
      {"no such folder", (folder_ / "missing" / "game.txt").string(),
       "No such file or directory\n", false},
      {"a named pipe that nobody reads", (folder_ / "pipe").string(),
       "it is a pipe that no program reads\n", false},
      {"a symbolic link to itself", (folder_ / "loop").string(),
       "Too many levels of symbolic links\n", false},
      {"a symbolic link to a folder", (folder_ / "folder").string(),
       "Is a directory\n", false},
  };
  ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("loop", folder_ / "loop");
  std::filesystem::create_directory_symlink(folder_, folder_ / "folder");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.path == "/dev/full" && !std::filesystem::exists(c.path)) {
      continue;
    }
    const Ran ran = play(c.path);
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.errors.find(c.message), std::string::npos) << ran.errors;
    EXPECT_EQ(ran.errors.find('\n'), ran.errors.size() - 1) << ran.errors;
    // A file that cannot be opened stops the game before it starts.
    EXPECT_EQ(contentsOf(folder_ / "page").empty(), !c.played);
  }
}

TEST_F(TranscriptProgramTest, ATranscriptDeletedMidGameIsStatusTwo) {
  // The keys come through a pipe: the game waits at its first read, with
  // that page written, while the file is taken away.
  const std::filesystem::path transcript = folder_ / "game.txt";
  int keys[2];
  ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
  const int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(
      inotify_add_watch(watch, folder_.c_str(), IN_CLOSE_WRITE | IN_MODIFY), 0);
  const int output =
      open((folder_ / "page").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::thread player([&] {
    ran_ = runProgram(ORVAK9_TTY_PATH, {"--mute", "--transcript", transcript},
                      keys[0], output);
  });
  // The first page in the transcript: its file is modified.
  bool written = false;
  while (!written) {
    pollfd event{watch, POLLIN, 0};
    ASSERT_EQ(poll(&event, 1, 60'000), 1) << "no page was written";
    alignas(inotify_event) char events[4096];
    const ssize_t got = read(watch, events, sizeof events);
    ASSERT_GT(got, 0);
    for (ssize_t at = 0; at < got;) {
      const auto* change = reinterpret_cast<const inotify_event*>(events + at);
      written = written ||
                (change->len > 0 && std::string(change->name) == "game.txt");
      at += static_cast<ssize_t>(sizeof(inotify_event) + change->len);
    }
  }
  std::filesystem::remove(transcript);
  const std::string rest = kShortGame;
  ASSERT_EQ(write(keys[1], rest.data(), rest.size()),
            static_cast<ssize_t>(rest.size()));
  close(keys[1]);
  player.join();
  close(keys[0]);
  close(output);
  close(watch);
  EXPECT_EQ(ran_.status, 2);
  EXPECT_EQ(ran_.errors, "orvak9-tty: cannot write the transcript to '" +
                             transcript.string() +
                             "': it was deleted while the game played\n");
}

}  // namespace
}  // namespace orvak
