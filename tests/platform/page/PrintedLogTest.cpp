/*
 * Drives a Screen by hand and checks which entries a PrintedLog reports for it. Each test changes
 * the page, calls update, and compares the new entries, flattened to text by describe, with what
 * is expected. The log remembers what it has already given, so the order and number of update
 * calls are part of each test, and a repeated call with no change must yield nothing.
 */
#include "platform/page/PrintedLog.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/text/CodePage437.h"

namespace orvak {
namespace {

// The log of a page driven by hand, each entry written as one line of text:
// "line ? Y (2 given) c7", "prompt ? c5", "cleared", "picture A SHIP".
class PrintedLogTest : public testing::Test {
 protected:
  void print(std::string_view text) {
    for (const char byte : text) {
      screen_.putByte(static_cast<std::uint8_t>(byte));
    }
  }
  void printLine(std::string_view text) {
    print(text);
    screen_.endLine();
  }
  std::string update(bool awaitingKey = false) {
    return describe(log_.update(screen_, awaitingKey));
  }

  // The visitor is instantiated for each entry type, so the branches must be if constexpr: not
  // every type has cells. A type not named here falls through to "cleared". The colour shown is
  // that of the first cell alone, and an empty line shows none.
  static std::string describe(const std::vector<PrintedLog::Entry>& entries) {
    std::string out;
    for (const PrintedLog::Entry& entry : entries) {
      std::visit(
          [&](const auto& item) {
            using Item = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Item, PrintedLog::Line>) {
              out += "line " + textOf(item.cells);
              if (item.givenCells > 0) {
                out += " (" + std::to_string(item.givenCells) + " given)";
              }
              if (!item.cells.empty()) {
                out += " c" + std::to_string(colorNumber(item.cells[0].color));
              }
            } else if constexpr (std::is_same_v<Item, PrintedLog::Prompt>) {
              out += "prompt " + textOf(item.cells) + " c" +
                     std::to_string(colorNumber(item.cells[0].color));
            } else if constexpr (std::is_same_v<Item, PrintedLog::Picture>) {
              out += "picture " + item.description;
            } else {
              out += "cleared";
            }
            out += "\n";
          },
          entry);
    }
    return out;
  }

  // Declaration order matters: members are initialised from top to bottom, and the view is built
  // from the code page, the log from the view.
  CodePage437 codePage_;
  PageView view_{codePage_, true};
  Screen screen_;
  PrintedLog log_{view_};
};

TEST_F(PrintedLogTest, EachRowOnceInItsColoursAndTheAnswerWithItsPrompt) {
  screen_.setColor(Color::LightCyan);
  printLine("HELLO");
  screen_.setColor(blinking(Color::LightRed));
  printLine("THE END");
  // 28 is light red, 12, plus 16 for blinking.
  EXPECT_EQ(update(), "line HELLO c11\nline THE END c28\n");
  EXPECT_EQ(update(), "");

  screen_.setColor(Color::Magenta);
  print("? ");
  // Text on the cursor's row is no prompt until an update with awaitingKey set has reported it, so
  // there is no answer yet.
  EXPECT_EQ(log_.answer(screen_), std::nullopt);
  EXPECT_EQ(update(/*awaitingKey=*/true), "prompt ?  c5\n");
  EXPECT_EQ(textOf(log_.answer(screen_)->cells), "");
  print("YES");
  screen_.moveCursor(screen_.cursorRow(), 4);  // back over the S
  EXPECT_EQ(update(true), "");
  EXPECT_EQ(textOf(log_.answer(screen_)->cells), "YES");
  // The answer starts at column 3, after "? ", so a cursor at column 4 has one answer cell to its
  // left. The S beyond it still belongs to the answer.
  EXPECT_EQ(log_.answer(screen_)->cursorCells, 1);
  screen_.endLine();
  // The finished row is given whole, with 2 marking the prompt cells already reported.
  EXPECT_EQ(update(), "line ? YES (2 given) c5\n");
  EXPECT_EQ(log_.answer(screen_), std::nullopt);
}

TEST_F(PrintedLogTest,
       AClearedPageStartsANewPageOnceAndScrolledRowsAreNotRepeated) {
  // Two lines more than the window holds make the page scroll between updates, so rows already
  // logged move up.
  for (int row = 1; row <= Screen::kWindowRows + 2; ++row) {
    printLine("ROW " + std::to_string(row));
    if (row % 5 == 0) {
      update();
    }
  }
  const std::string rows = update();
  EXPECT_EQ(rows.find("ROW 1\n"), std::string::npos);  // given before
  EXPECT_NE(rows.find("line ROW 26"), std::string::npos);
  screen_.clear();
  EXPECT_EQ(update(), "cleared\n");
  EXPECT_EQ(update(), "");
  screen_.clear();
  EXPECT_EQ(update(), "");  // nothing shown since the last clear
}

TEST_F(PrintedLogTest, APictureIsDescribedOnceAndItsPageEndsWithIt) {
  screen_.setMode(ScreenMode::GraphicsMode);
  screen_.describePicture("A STARSHIP");
  // Switching mode on an unused page adds no "cleared" entry, unlike the switch back below, which
  // follows a picture and a caption.
  EXPECT_EQ(update(), "picture A STARSHIP\n");
  screen_.bitmap().set(10, 10);  // the drawing goes on
  EXPECT_EQ(update(), "");
  printLine("CAPTION");
  EXPECT_EQ(update(), "line CAPTION c15\n");
  screen_.setMode(ScreenMode::TextMode);
  EXPECT_EQ(update(), "cleared\n");
}

}  // namespace
}  // namespace orvak
