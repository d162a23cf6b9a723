/*
 * Checks how playGame, finishRun and guardMain turn the end of a program into a result and then
 * into a process exit. A device that remembers its calls is handed to playGame, which runs a game
 * lambda on the console and speaker services; the tests then compare the returned result with what
 * the device or the read hook saw. The exit test plays no game: it starts from results filled in
 * by hand and from small lambdas.
 */
#include "platform/Run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/headless/HeadlessDevice.h"

namespace orvak {
namespace {

// Remembers what the runner told it after the program, and whether that
// was the page it was last given.
class WatchedDevice : public HeadlessDevice {
 public:
  void present(const Screen& page) override {
    HeadlessDevice::present(page);
    // Only the address is kept, for afterProgram to compare: the check there asks for the same
    // Screen object, not one with equal content.
    presented = &page;
  }
  void afterProgram(const Screen& page, const RunResult& result) override {
    HeadlessDevice::afterProgram(page, result);
    afterCalls.push_back(result);
    hadPage = presented == &page;
    // The text is copied out, so the checks can read it after playGame has returned, whether or
    // not the page still exists.
    lastRow = page.rowText(1);
  }
  std::vector<RunResult> afterCalls;
  const Screen* presented = nullptr;
  bool hadPage = false;
  std::string lastRow;
};

TEST(RunTest, EveryWayARunEndsBecomesOneResult) {
  struct Case {
    const char* name;
    Game game;
    int status;
    std::optional<int> signal;
    std::string fault;
  };
  const Case cases[] = {
      {"the program's end",
       [](const Services& s) { s.console.endProgram(); },
       0,
       {},
       ""},
      {"the keys run out",
       [](const Services& s) { s.console.readAnswer(); },
       HeadlessDevice::kInputExhaustedStatus,
       {},
       ""},
      {"a signal from outside",
       [](const Services&) { throw SignalEnd{SIGTERM}; }, 0, SIGTERM, ""},
      {"a fault",
       [](const Services&) { throw std::logic_error("no scene"); },
       1,
       {},
       "no scene"},
      {"out of memory",
       [](const Services&) { throw std::bad_alloc(); },
       1,
       {},
       "out of memory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WatchedDevice device;
    const RunResult result = playGame(device, [&](const Services& s) {
      s.console.printLine("LAST WORDS");
      // Gives the runner a tone to silence; with none queued, the idle check below would pass
      // without proving anything.
      s.speaker.tone(440, 100);
      c.game(s);
    });
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.signal, c.signal);
    EXPECT_EQ(result.fault, c.fault);
    // The device hears of the end once, with the page it was last given
    // and the tones silenced.
    ASSERT_EQ(device.afterCalls.size(), 1u);
    EXPECT_TRUE(device.hadPage);
    EXPECT_EQ(device.lastRow, "LAST WORDS");
    EXPECT_TRUE(device.tones().idle());
  }
}

TEST(RunTest, TheReadHookSeesThePromptOfEachRead) {
  HeadlessDevice device;
  // One line for each of the two reads below; with a single one, the second read would end the run
  // as when the keys run out.
  device.typeLine("Y");
  device.typeLine("N");
  std::vector<std::string> seen;
  playGame(
      device,
      [](const Services& s) {
        s.console.printLine("FIRST");
        s.console.readAnswer();
        s.console.readAnswer();
      },
      RunHooks{.atRead = [&](const Screen& page) {
        // FIRST was printed as a whole line, so the cursor is already on a later row and that row
        // holds the prompt alone.
        seen.push_back(page.rowText(page.cursorRow()));
      }});
  EXPECT_EQ(seen,
            (std::vector<std::string>{"?", "?"}));  // trailing blank trimmed
}

TEST(RunTest, MainEndsAsTheRunDid) {
  RunResult ended;
  ended.status = 0;
  RunResult killed;
  killed.signal = SIGUSR1;
  RunResult faulted;
  faulted.status = 1;
  faulted.fault = "no scene";
  EXPECT_EQ(finishRun("orvak9-test", ended), 0);
  // The statement runs in a child process, so the signal ends that child and not the test program.
  EXPECT_EXIT(finishRun("orvak9-test", killed),
              testing::KilledBySignal(SIGUSR1), "");
  // For a fault finishRun returns its status, and std::exit makes that the exit code the matcher
  // looks at. The pattern is anchored at both ends, so the message must be all that reaches
  // stderr.
  EXPECT_EXIT(std::exit(finishRun("orvak9-test", faulted)),
              testing::ExitedWithCode(1), "^orvak9-test: no scene\n$");
  EXPECT_EXIT(std::exit(guardMain("orvak9-test",
                                  []() -> int { throw std::bad_alloc(); })),
              testing::ExitedWithCode(1), "^orvak9-test: out of memory\n$");
  EXPECT_EQ(guardMain("orvak9-test", [] { return 3; }), 3);
}

}  // namespace
}  // namespace orvak
