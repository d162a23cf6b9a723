// The key log as the programs take it: --record writes a run's keys as
// they are taken, --replay plays them back to the same page, colours and
// tones, and a half log is a resumed game.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using orvak::Ran;

// The opening's three pages, then the answers: the games whose ends the
// tests know by heart.
struct Game {
  const char* name;
  const char* lines;
};
constexpr Game kGames[] = {
    {"the call nobody answers", "\n\n\nN\n"},
    {"the reversed engines", "\n\n\nY\nE\n"},
    {"the kind and peaceful captain", "\n\n\nY\nV\nY\nY\n3\nF\nN\n"},
    {"victory", "\n\n\nY\nV\nY\nY\n3\nF\nY\nY\nS\nY\n\nP\nF\n\n\n\n"},
};

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class KeyLogProgramTest : public orvak::ProgramTest {
 protected:
  struct Played {
    Ran ran;
    std::string page;  // standard output: the page, colours and tones
  };

  Played play(std::vector<std::string> arguments, const std::string& input) {
    arguments.insert(arguments.begin(), {"--colors", "--tones"});
    const fs::path out = folder_ / "out";
    const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = inputOf(input);
    Played played{
        orvak::runProgram(ORVAK9_HEADLESS_PATH, arguments, in, output), {}};
    close(in);
    close(output);
    played.page = contentsOf(out);
    return played;
  }

  fs::path file(const std::string& name, const std::string& text) {
    fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(KeyLogProgramTest, EveryGameReplaysToTheSamePageColoursAndTones) {
  for (const Game& game : kGames) {
    SCOPED_TRACE(game.name);
    const Played typed = play({}, game.lines);
    ASSERT_EQ(typed.ran.status, 0) << typed.ran.errors;
    const std::string log = (folder_ / "run.keys").string();
    const Played recorded = play({"--record", log}, game.lines);
    EXPECT_EQ(recorded.ran.status, 0) << recorded.ran.errors;
    EXPECT_EQ(recorded.page, typed.page);
    // Nothing on standard input: the log is the whole game.
    const Played replayed = play({"--replay", log}, "");
    EXPECT_EQ(replayed.ran.status, 0) << replayed.ran.errors;
    EXPECT_EQ(replayed.ran.errors, "");
    EXPECT_EQ(replayed.page, typed.page);
    // The log names the format and the game, then a line per key taken.
    const std::string text = contentsOf(log);
    EXPECT_TRUE(text.starts_with("ORVAK 9 key log, version 1, game ")) << text;
    EXPECT_LT(text.size(), 1024U);
  }
}

TEST_F(KeyLogProgramTest, AHalfLogIsAResumedGameAndRecordsOnIntoANewFile) {
  const Game& victory = kGames[3];
  const std::string whole = (folder_ / "whole.keys").string();
  const Played typed = play({"--record", whole}, victory.lines);
  ASSERT_EQ(typed.ran.status, 0) << typed.ran.errors;
  const std::string log = contentsOf(whole);

  // Cut after the seventh Enter: the opening's three and four answers.
  std::istringstream lines(log);
  std::string half;
  std::string line;
  for (int enters = 0; enters < 7 && std::getline(lines, line);) {
    half += line + "\n";
    enters += line.ends_with(" Enter") ? 1 : 0;
  }
  const fs::path halfLog = file("half.keys", half);
  std::string rest = victory.lines;
  for (int skipped = 0; skipped < 7; ++skipped) {
    rest.erase(0, rest.find('\n') + 1);
  }

  // Where the log ends the player goes on; what they typed before that is
  // not mixed in (the rest starts with an answer the first reads refuse).
  const std::string continued = (folder_ / "continued.keys").string();
  const Played resumed =
      play({"--replay", halfLog.string(), "--record", continued}, rest);
  EXPECT_EQ(resumed.ran.status, 0) << resumed.ran.errors;
  EXPECT_EQ(resumed.page, typed.page);
  EXPECT_EQ(contentsOf(continued), log);

  // With nobody to go on, the game waits at the same prompt as the
  // headless player whose input ran out there.
  const Played stopped = play({"--replay", halfLog.string()}, "");
  const Played sameKeys =
      play({}, std::string(victory.lines)
                   .substr(0, std::string(victory.lines).size() - rest.size()));
  EXPECT_EQ(stopped.ran.status, 3);
  EXPECT_EQ(stopped.page, sameKeys.page);
}

TEST_F(KeyLogProgramTest, ALogThatIsNoneIsOneLineAndStatus2BeforeTheGame) {
  const std::string h = "ORVAK 9 key log, version 1, game 0.9.0\n";
  struct Case {
    const char* name;
    std::string text;
    const char* line;  // where the message says the fault is
  };
  const Case kCases[] = {
      {"empty", "", "line 1: "},
      {"a transcript", "--- read 1 ---\n", "line 1: "},
      {"a newer version", "ORVAK 9 key log, version 7, game 3.0\n", "line 1: "},
      {"a header with no game", "ORVAK 9 key log, version 1\n", "line 1: "},
      {"a bad line", h + "0 Enter\nEnter\n", "line 3: "},
      {"a blank line", h + "0 Enter\n\n5 Enter\n", "line 3: "},
      {"a moment that is no number", h + "0 Enter\nlater Y\n", "line 3: "},
      {"moments going backwards", h + "9 Enter\n8 Enter\n", "line 3: "},
      {"a key the game cannot type", h + "0 \xe2\x82\xac\n", "line 2: "},
      {"a key of no edition", h + "0 F5\n", "line 2: "},
      {"binary",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0",
                   9),
       "line 1: "},
      {"a DOS line end in the middle", h + "0 Y\r\r\n", "line 2: "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path log = file("bad.keys", c.text);
    const Played played = play({"--replay", log.string()}, "\n\n\nN\n");
    EXPECT_EQ(played.ran.status, 2);
    const std::string start =
        "orvak9-headless: cannot replay '" + log.string() + "': " + c.line;
    EXPECT_TRUE(played.ran.errors.starts_with(start)) << played.ran.errors;
    EXPECT_EQ(played.ran.errors.find('\n'), played.ran.errors.size() - 1)
        << played.ran.errors;
    EXPECT_EQ(played.page, "");  // the game never started
  }
  const Played missing =
      play({"--replay", (folder_ / "none.keys").string()}, "");
  EXPECT_EQ(missing.ran.status, 2);
  EXPECT_NE(missing.ran.errors.find("No such file"), std::string::npos);
}

TEST_F(KeyLogProgramTest, ARecordThatCannotBeWrittenIsStatus2) {
  for (const std::string& path :
       {std::string("/dev/full"), (folder_ / "no" / "run.keys").string()}) {
    SCOPED_TRACE(path);
    if (path == "/dev/full" && !fs::exists(path)) {
      continue;
    }
    const Played played = play({"--record", path}, "\n\n\nN\n");
    EXPECT_EQ(played.ran.status, 2);
    EXPECT_TRUE(played.ran.errors.starts_with(
        "orvak9-headless: cannot record the keys in '" + path + "': "))
        << played.ran.errors;
    EXPECT_EQ(played.ran.errors.find('\n'), played.ran.errors.size() - 1);
    EXPECT_EQ(played.page, "");
  }
}

}  // namespace
