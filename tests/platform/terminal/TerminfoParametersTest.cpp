#include "platform/terminal/TerminfoParameters.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/terminal/TerminfoEntry.h"

namespace orvak {
namespace {

TEST(TerminfoParametersTest, ReadsWhatTheStringTakesItsParametersAs) {
  using enum ParametersGiven;
  struct Case {
    std::string_view format;
    ParametersGiven given;
    bool fits;
  };
  constexpr Case kCases[] = {
      // The entries the game plays on.
      {"\x1b[%i%p1%d;%p2%dH", Numbers, true},
      {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
       Numbers, true},
      {"\x1b[%p1%d q", Numbers, true},
      {"\x1b[%i%p1%d;%p2%dr", Numbers, true},
      {"\x1b]12;%p1%s\x07", OneText, true},
      {"%p1%:-3d%p2%02x%'s'%c%%s", Numbers, true},
      {"no parameter at all", Numbers, true},
      {"no parameter at all", OneText, true},
      // A number given where the string prints or measures a string.
      {"\x1b[%p1%s q", Numbers, false},
      {"\x1b[%p1%s;%p2%sH", Numbers, false},
      {"\x1b[%i%p1%d;%p2%.3sH", Numbers, false},
      {"%p1%{2}%s", Numbers, false},
      {"%p1%l%d", Numbers, false},
      {"%p1%:-9s", Numbers, false},
      // One text given where the string asks for more or for a number.
      {"\x1b]12;%p2%s\x07", OneText, false},
      {"\x1b]12;%p1%s;%p1%s\x07", OneText, true},
      {"\x1b]12;%p1%p1%s%s\x07", OneText, false},
      {"\x1b]12;%p1%d\x07", OneText, false},
      {"\x1b]12;%s\x07", OneText, false},
      {"\x1b]12;%p1%{1}%s\x07", OneText, false},
      {"\x1b]12;%p1", OneText, false},
      // Cut short: nothing is read past the end.
      {"%", Numbers, true},
      {"%p", Numbers, true},
      {"%'", Numbers, true},
      {"%{12", Numbers, true},
      {"%:-", Numbers, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.format)));
    EXPECT_EQ(parametersFit(c.format, c.given), c.fits);
  }
}

// An entry built by tic whose cursor address, cursor shape and cursor
// colour take strings where the game gives numbers (and a second string):
// read in a child, which would die by SIGSEGV in tiparm if they were used.
TEST(TerminfoParametersTest, AnEntryWhoseStringsTakeTextHasThemAbsent) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("orvak-terminfo-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    std::ofstream source(folder / "odd.src");
    source << "orvak-odd|a terminal whose strings take text,\n"
              "\tam, colors#8, cols#80, lines#25,\n"
              "\tclear=\\E[H\\E[2J, cup=\\E[%p1%s;%p2%sH, sgr0=\\E[m,\n"
              "\tsetaf=\\E[3%p1%dm, hpa=\\E[%p1%sG,\n"
              "\tSs=\\E[%p1%s q, Cs=\\E]12;%p2%s\\007,\n";
  }
  const std::string tic = "tic -x -o '" + folder.string() + "' '" +
                          (folder / "odd.src").string() + "' 2>/dev/null";
  if (std::system(tic.c_str()) != 0) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "no tic";
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    setenv("TERMINFO", folder.c_str(), 1);
    setenv("TERM", "orvak-odd", 1);
    const int fd = open("/dev/null", O_WRONLY);
    if (!openTerminfo(fd)) {
      _exit(3);
    }
    const bool absent =
        terminfoString("cup").empty() && terminfoString("hpa").empty() &&
        terminfoString("Ss").empty() && terminfoString("Cs").empty();
    const bool kept = terminfoString("setaf") == "\x1b[3%p1%dm" &&
                      terminfoFormat(terminfoString("setaf"), 2) == "\x1b[32m";
    // Filled in as they stand, they are nothing too.
    const bool unfilled =
        terminfoFormat("\x1b[%p1%s;%p2%sH", 3, 4).empty() &&
        terminfoFormatText("\x1b]12;%p2%s\x07", "red").empty();
    _exit(absent && kept && unfilled ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(WIFEXITED(status)) << "died by signal " << WTERMSIG(status);
  ASSERT_NE(WEXITSTATUS(status), 3) << "the entry built was not found";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace orvak
