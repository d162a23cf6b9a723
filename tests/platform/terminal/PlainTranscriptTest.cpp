/*
 * Checks that PlainTranscript writes a game's changing page as plain running text, each row once.
 * A small game draws through Console and Canvas on a Session, whose device hands the pages to the
 * transcript and collects what it returns. Keys must be queued before play runs, since the device
 * takes them from its script whenever the game blocks. After the game ends, finish adds what is
 * still owed, and the test compares the whole text.
 */
#include "platform/terminal/PlainTranscript.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "platform/Canvas.h"
#include "platform/Console.h"
#include "platform/ProgramEnd.h"
#include "platform/Session.h"
#include "platform/Speaker.h"
#include "platform/core/ToneQueue.h"
#include "platform/page/PageView.h"
#include "platform/text/CodePage437.h"

namespace orvak {
namespace {

// Feeds the transcript the way the plain device does: every page shown,
// and the page again, as awaited, when the game blocks for a key. Keys
// come from a script; the clock jumps to each deadline.
class TranscriptDevice : public Device {
 public:
  explicit TranscriptDevice(PlainTranscript& transcript)
      : transcript_(transcript) {}

  void typeLine(std::string_view text) {
    for (const char byte : text) {
      keys_.push_back(Key::typed(static_cast<std::uint8_t>(byte)));
    }
    keys_.push_back(Key::of(KeyCode::Enter));
  }
  void type(Key key) { keys_.push_back(key); }

  void present(const Screen& screen) override {
    // Only the address is kept, so the Screen must outlive the waits that follow; waitKey reads it
    // again as it stands then.
    last_ = &screen;
    out += transcript_.update(screen, false);
  }
  // A wait with a deadline takes no key, even when some are queued: it moves the clock on and
  // returns empty. Only a wait without end uses up the script.
  std::optional<Key> waitKey(Nanos deadline) override {
    if (deadline != kForever) {
      // The max keeps the clock from running backwards when a deadline has already passed.
      now_ = std::max(now_, deadline);
      return std::nullopt;
    }
    // The page goes out before the key is taken, so the prompt stands in the text ahead of any
    // echoed answer. A page must have been presented by now, or last_ is still null.
    out += transcript_.update(*last_, true);
    if (keys_.empty()) {
      // A game that asks for more keys than the script holds ends here instead of looping without
      // end; play catches this like an ordinary end.
      throw ProgramEnd{99};
    }
    const Key key = keys_.front();
    keys_.pop_front();
    if (terminalEchoes) {
      // A terminal in its own line mode: the line shows as it is typed,
      // and its end with Enter.
      if (key.code == KeyCode::Enter) {
        out += echoed_ + "\n";
        echoed_.clear();
        // The transcript can't see what the terminal echoed, so it is told that the typed row is
        // already out; otherwise the answer would be written a second time.
        transcript_.typedRowShown();
      } else {
        // Every key but Enter is echoed by its byte, so scripts used with terminalEchoes should
        // hold typed characters only.
        echoed_.push_back(static_cast<char>(key.byte));
      }
    }
    return key;
  }
  Nanos now() override { return now_; }
  ToneQueue& tones() override { return tones_; }

  // What the player's terminal shows: the transcript, and with
  // `terminalEchoes` the typed lines too.
  std::string out;
  bool terminalEchoes = false;

 private:
  PlainTranscript& transcript_;
  std::string echoed_;
  const Screen* last_ = nullptr;
  std::deque<Key> keys_;
  Nanos now_{0};
  ToneQueue tones_{48000};
};

class PlainTranscriptTest : public testing::Test {
 protected:
  explicit PlainTranscriptTest(PictureStyle pictures = PictureStyle::Words)
      : view_(codePage_, true, pictures), transcript_(view_) {}

  // Plays `game` and returns everything the transcript wrote.
  std::string play(const std::function<void(Console&, Canvas&)>& game) {
    // These stand outside the try because finish still needs the console's screen after ProgramEnd
    // has unwound the game.
    Session session(device_);
    Console console(session);
    Canvas canvas(session);
    try {
      game(console, canvas);
    } catch (const ProgramEnd&) {
    }
    device_.out += transcript_.finish(console.screen());
    return device_.out;
  }

  // The order of these members matters: the view is built from the code page, the transcript from
  // the view and the device from the transcript.
  CodePage437 codePage_;
  PageView view_;
  PlainTranscript transcript_;
  TranscriptDevice device_{transcript_};
};

TEST_F(PlainTranscriptTest, LinesPromptAndAnswerEachOnce) {
  device_.typeLine("Y");
  const std::string out = play([](Console& console, Canvas&) {
    console.setColor(Color::Yellow);
    console.printLine("RED ALERT!");
    console.printLine("");
    console.printLine("SHALL WE FIGHT?");
    console.printInline("(Y/N)");
    console.readAnswer();
    console.printLine("THEN FIGHT.");
    console.endProgram();
  });
  EXPECT_EQ(out,
            "RED ALERT!\n"
            "\n"
            "SHALL WE FIGHT?\n"
            "(Y/N)? Y\n"
            "THEN FIGHT.\n");
}

TEST_F(PlainTranscriptTest, LinesTheTerminalShowedAsTypedAreNotRepeated) {
  device_.terminalEchoes = true;
  // The comma makes this answer unacceptable to the read, which asks again; the second line, Y, is
  // taken.
  device_.typeLine("A,B");
  device_.typeLine("Y");
  const std::string out = play([](Console& console, Canvas&) {
    console.printLine("SHALL WE FIGHT?");
    console.readAnswer();
    console.printLine("THEN FIGHT.");
    console.endProgram();
  });
  EXPECT_EQ(out,
            "SHALL WE FIGHT?\n"
            "? A,B\n"
            "\n"
            "Redo from start\n"
            "? Y\n"
            "THEN FIGHT.\n");
}

TEST_F(PlainTranscriptTest, ScrolledRowsAreNotRepeated) {
  const std::string out = play([](Console& console, Canvas&) {
    // Thirty lines are more than the page's 25 rows, so the first ones leave at the top while
    // later ones are still being printed.
    for (int line = 1; line <= 30; ++line) {
      console.printLine("LINE " + std::to_string(line));
    }
    // A 240-byte text at the foot of the page scrolls three rows at once.
    console.printLine(std::string(240, 'X'));
    console.printLine("LAST");
    console.endProgram();
  });
  std::string expected;
  for (int line = 1; line <= 30; ++line) {
    expected += "LINE " + std::to_string(line) + "\n";
  }
  // The 240 bytes wrap at 80 columns into three full rows, each with its own line end.
  const std::string row(80, 'X');
  expected += row + "\n" + row + "\n" + row + "\nLAST\n";
  EXPECT_EQ(out, expected);
}

// A picture as it is described, in words: its drawing stays out, the
// text printed on it goes out, and each picture is said once.
TEST_F(PlainTranscriptTest, APictureIsOneLineOfWords) {
  const std::string out = play([](Console& console, Canvas& canvas) {
    console.printLine("BEFORE");
    console.setMode(ScreenMode::GraphicsMode);
    canvas.describe("A STARSHIP ABOVE THE CURVE OF A PLANET");
    console.printLine("SHIP");
    canvas.line(PointF{0, 12}, PointF{15, 12});
    canvas.circle(PointF{320, 100}, 50);
    console.pause();
    console.clear();
    // The clear before this began a new picture, so the same words go out a second time. The third
    // describe, with no clear in between, adds nothing.
    canvas.describe("A STARSHIP ABOVE THE CURVE OF A PLANET");
    canvas.line(PointF{0, 0}, PointF{639, 199});
    canvas.describe("A STARSHIP ABOVE THE CURVE OF A PLANET");
    console.setMode(ScreenMode::TextMode);
    console.printLine("AFTER");
    console.endProgram();
  });
  EXPECT_EQ(out,
            "BEFORE\n"
            "[PICTURE: A STARSHIP ABOVE THE CURVE OF A PLANET]\n"
            "SHIP\n"
            "[PICTURE: A STARSHIP ABOVE THE CURVE OF A PLANET]\n"
            "AFTER\n");
}

struct DrawnCase {
  PictureStyle pictures;
  const char* line;  // the row the line is drawn through
};

class DrawnPlainTranscriptTest : public PlainTranscriptTest,
                                 public testing::WithParamInterface<DrawnCase> {
 protected:
  // The style has to reach the base constructor, because the view is built there and the
  // transcript on top of it.
  DrawnPlainTranscriptTest() : PlainTranscriptTest(GetParam().pictures) {}
};

TEST_P(DrawnPlainTranscriptTest, APictureGoesOutDrawnWhenItLeavesThePage) {
  const std::string out = play([](Console& console, Canvas& canvas) {
    console.printLine("BEFORE");
    console.setMode(ScreenMode::GraphicsMode);
    canvas.describe("A LINE");
    console.printLine("SHIP");
    // At 8 by 8 pixels a cell, x from 0 to 15 covers two cells and y = 12 lies in the second row,
    // 4 pixels down. In Braille that is the third row of dots, both sides: U+2824 twice.
    canvas.line(PointF{0, 12}, PointF{15, 12});
    console.pause();
    // Leaving graphics mode takes the picture off the page, and its drawn row goes out ahead of
    // AFTER. The description "A LINE" is not written in these styles.
    console.setMode(ScreenMode::TextMode);
    console.printLine("AFTER");
    console.endProgram();
  });
  EXPECT_EQ(out, std::string("BEFORE\n"
                             "SHIP\n") +
                     GetParam().line + "\nAFTER\n");
}

// The line runs through the lower half of its row's cells.
INSTANTIATE_TEST_SUITE_P(
    Styles,
    DrawnPlainTranscriptTest,
    testing::Values(DrawnCase{PictureStyle::Braille, "\u2824\u2824"},
                    DrawnCase{PictureStyle::Blocks, "\u2584\u2584"},
                    DrawnCase{PictureStyle::Ascii, "__"}));

TEST_F(PlainTranscriptTest, BreakAtAReadEndsWithItsTwoLines) {
  device_.type(Key::typed('N'));
  device_.type(Key::of(KeyCode::Break));
  // The space answers the "Hit any key" prompt that Break brings up.
  device_.type(Key::typed(' '));
  const std::string out = play([](Console& console, Canvas&) {
    console.printLine("QUESTION");
    console.readAnswer();
  });
  EXPECT_EQ(out,
            "QUESTION\n"
            "? N*Break*\n"
            "Hit any key to return to system\n");
}

TEST_F(PlainTranscriptTest, EditingShowsOnlyTheLineAsEntered) {
  device_.type(Key::typed('A'));
  device_.type(Key::typed('B'));
  // Backspace takes the B away before Enter, so neither "AB" nor any other half-edited state of
  // the row may show in the text.
  device_.type(Key::of(KeyCode::Backspace));
  device_.type(Key::typed('C'));
  device_.type(Key::of(KeyCode::Enter));
  const std::string out = play([](Console& console, Canvas&) {
    console.readAnswer();
    console.endProgram();
  });
  EXPECT_EQ(out, "? AC\n");
}

}  // namespace
}  // namespace orvak
