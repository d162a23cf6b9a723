// A run resumed from its key log, silently and at once, as the web page
// resumes a reloaded tab: it stands where the run stood, on the same page,
// whatever clock the log was kept on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyLogDevice.h"
#include "platform/Run.h"
#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"
#include "story/Story.h"

namespace orvak {
namespace {

using namespace std::chrono_literals;

std::string pageText(const Screen& page) {
  std::string text;
  for (int row = 1; row <= Screen::kRows; ++row) {
    text += page.rowText(row);
    text += '\n';
  }
  return text;
}

// The page where a run of `keys` waits for the next, replayed `pace`.
std::string pageAfter(const std::vector<LoggedKey>& keys, ReplayPace pace) {
  HeadlessDevice player;
  RunHooks hooks;
  hooks.keyLog = KeyLogDevice::Setup{.replay = keys, .pace = pace};
  const RunResult result = playGame(player, playStory, hooks);
  EXPECT_EQ(result.status, HeadlessDevice::kInputExhaustedStatus);
  return pageText(player.finalPage());
}

TEST(ResumedRunTest, ASilentResumeStandsWhereTheReplayAsRecordedDoes) {
  const Key enter = Key::of(KeyCode::Enter);
  // Keys as a browser's clock took them: whole milliseconds, each read
  // answered a moment after it started.
  const std::vector<LoggedKey> kLog = {
      {6535ms, enter}, {7035ms, enter},
      {7411ms, enter}, {7576ms, Key::typed('Y')},
      {7608ms, enter}, {7744ms, Key::typed('V')},
      {7783ms, enter}, {7858ms, Key::typed('Y')},
      {7885ms, enter},
  };
  const std::string asRecorded = pageAfter(kLog, ReplayPace::AsRecorded);
  EXPECT_NE(asRecorded.find("RED ALERT"), std::string::npos) << asRecorded;
  EXPECT_EQ(pageAfter(kLog, ReplayPace::Silent), asRecorded);
}

}  // namespace
}  // namespace orvak
