/*
 * Feeds bytes to a text screen and checks the JSON that each log update returns: the entries new
 * since the update before, the answer being typed, and whether the picture must be redrawn. The
 * log remembers what it has reported, so the order of updates within a test matters.
 */
#include "platform/web/ReadingLog.h"

#include <gtest/gtest.h>

#include "platform/text/CodePage437.h"

namespace orvak {
namespace {

class ReadingLogTest : public testing::Test {
 protected:
  void print(std::string_view text) {
    for (const char byte : text) {
      screen_.putByte(static_cast<std::uint8_t>(byte));
    }
  }

  // Declared in the order they are built: view_ takes codePage_, and log_ takes view_.
  CodePage437 codePage_;
  PageView view_{codePage_, true};
  Screen screen_;
  ReadingLog log_{view_};
};

TEST_F(ReadingLogTest,
       RowsAreCutWhereTheirColourChangesAndTheAnswerIsTheRowAfterThePrompt) {
  screen_.setColor(Color::Yellow);
  print("SAY \"HI\" \\ ");
  screen_.setColor(blinking(Color::LightRed));
  print("\xE3");  // pi
  screen_.endLine();
  print("? ");
  // The blinking light red comes out as 28, and the prompt has it too because no setColor follows.
  EXPECT_EQ(log_.update(screen_, /*awaitingKey=*/true),
            "{\"entries\":[{\"line\":[[14,\"SAY \\\"HI\\\" \\\\ "
            "\"],[28,\"\u03C0\"]]},"
            "{\"prompt\":[[28,\"? \"]]}],"
            "\"answer\":{\"text\":\"\",\"cursor\":0},\"picture\":false}");
  print("N");
  EXPECT_EQ(log_.update(screen_, true),
            "{\"entries\":[],\"answer\":{\"text\":\"N\",\"cursor\":1},"
            "\"picture\":false}");
  screen_.endLine();
  // The finished row moves from prompt to line, and given is 2: the answer starts after the two
  // characters of "? ".
  EXPECT_EQ(log_.update(screen_, false),
            "{\"entries\":[{\"line\":[[28,\"? N\"]],\"given\":2}],"
            "\"answer\":null,"
            "\"picture\":false}");
}

TEST_F(ReadingLogTest, APictureIsNamedOnceAndRedrawnAsItChanges) {
  screen_.setMode(ScreenMode::GraphicsMode);
  screen_.describePicture("A SHIP");
  screen_.bitmap().set(1, 1);
  EXPECT_EQ(log_.update(screen_, false),
            "{\"entries\":[{\"picture\":\"A SHIP\"}],\"answer\":null,"
            "\"picture\":true}");
  EXPECT_EQ(log_.update(screen_, false),
            "{\"entries\":[],\"answer\":null,\"picture\":false}");
  // A new pixel under the same description asks for a redraw but adds no entry.
  screen_.bitmap().set(2, 1);
  EXPECT_EQ(log_.update(screen_, false),
            "{\"entries\":[],\"answer\":null,\"picture\":true}");
  screen_.setMode(ScreenMode::TextMode);
  EXPECT_EQ(
      log_.update(screen_, false),
      "{\"entries\":[{\"page\":true}],\"answer\":null,\"picture\":false}");
}

}  // namespace
}  // namespace orvak
