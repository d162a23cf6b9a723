#include "platform/terminal/TerminalPresenter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text/CodePage437.h"

namespace orvak {
namespace {

// The bytes with the terminal's controls spelt out, so that a failure reads
// as the sequences the terminal got.
std::string readable(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '\x1b') {
      text += "\\e";
    } else if (code < 0x20 || code >= 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
      text += escaped;
    } else {
      text += byte;
    }
  }
  return text;
}

// xterm-256color's strings, with its scroll region and cursor colour.
TerminalStrings xterm() {
  TerminalStrings strings;
  strings.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  strings.cursorLeft = "\b";
  strings.clearScreen = "\x1b[H\x1b[2J";
  strings.attributesOff = "\x1b(B\x1b[m";
  strings.foreground =
      "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  strings.background =
      "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  strings.blink = "\x1b[5m";
  strings.cursorInvisible = "\x1b[?25l";
  strings.cursorNormal = "\x1b[?12l\x1b[?25h";
  strings.autoMarginsOff = "\x1b[?7l";
  strings.autoMarginsOn = "\x1b[?7h";
  strings.cursorColor = "\x1b]12;%p1%s\x07";
  strings.cursorColorReset = "\x1b]112\x07";
  strings.scrollRegion = "\x1b[%i%p1%d;%p2%dr";
  strings.scrollForward = "\n";
  strings.colors = 256;
  strings.autoMargins = true;
  strings.newlineGlitch = true;
  strings.backColorErase = true;
  return strings;
}

TerminalLooks shapedCursor() {
  TerminalLooks looks;
  looks.blockShape = "\x1b[1 q";
  looks.steadyBlockShape = "\x1b[2 q";
  looks.underlineShape = "\x1b[3 q";
  looks.steadyUnderlineShape = "\x1b[4 q";
  looks.resetShape = "\x1b[0 q";
  return looks;
}

// The game draws its cursor and blink itself, and cannot shape the
// terminal's.
TerminalLooks drawnCursor() {
  TerminalLooks looks;
  looks.drawsBlink = true;
  looks.drawsCursor = true;
  return looks;
}

void print(Screen& page, std::string_view text) {
  for (const char byte : text) {
    page.putByte(static_cast<std::uint8_t>(byte));
  }
}

struct Presented {
  explicit Presented(TerminalLooks looks, int rows = 25, int columns = 80)
      : view(codePage, true), presenter(xterm(), view, std::move(looks)) {
    presenter.resize(rows, columns, true);
  }
  // What presenting `page` at `now` writes.
  std::string present(const Screen& page, Nanos now = Nanos{0}) {
    presenter.writer().clearOutput();
    presenter.present(page, now);
    return readable(presenter.writer().output());
  }
  CodePage437 codePage;
  PageView view;
  TerminalPresenter presenter;
};

// Only what changed since the last present is written: a key echoed costs
// its character, and the cursor in the PC's shape and the colour typed in.
TEST(TerminalPresenterTest, AKeyTypedCostsItsCellAndTheCursorMovesOn) {
  Presented terminal(shapedCursor());
  Screen page;
  print(page, "? ");
  page.showCursor(true);
  // The text mode's cursor: a blinking underline in the colour in force.
  const std::string first = terminal.present(page);
  EXPECT_NE(first.find("\\e[3 q\\e]12;rgb:aa/aa/aa\\x07"), std::string::npos)
      << first;
  print(page, "Y");
  EXPECT_EQ(terminal.present(page), "Y");
  // The page unchanged: nothing at all.
  EXPECT_EQ(terminal.present(page), "");
}

// Where the page's text moved up, the terminal scrolls its rows rather
// than have every row written again; a page drawn afresh is not scrolled.
TEST(TerminalPresenterTest, TextThatScrollsUpScrollsTheTerminal) {
  Presented terminal(shapedCursor());
  Screen page;
  for (int row = 1; row <= Screen::kWindowRows; ++row) {
    print(page, "ROW " + std::to_string(row));
    page.endLine();
  }
  terminal.present(page);
  print(page, "LAST");
  page.endLine();
  const std::string written = terminal.present(page);
  EXPECT_NE(written.find("\\e[1;25r"), std::string::npos) << written;
  EXPECT_EQ(written.find("ROW 10"), std::string::npos) << written;
  EXPECT_NE(written.find("LAST"), std::string::npos) << written;
}

// A terminal too small for the page shows the notice in its middle, and
// the page is drawn whole again once it fits.
TEST(TerminalPresenterTest, ATerminalTooSmallShowsTheNoticeUntilThePageFits) {
  Presented terminal(shapedCursor(), 10, 60);
  EXPECT_FALSE(terminal.presenter.fits());
  terminal.presenter.writer().clearOutput();
  terminal.presenter.showTooSmall();
  const std::string notice = readable(terminal.presenter.writer().output());
  EXPECT_NE(notice.find("\\e[5;17HPlease make this one larger."),
            std::string::npos)
      << notice;
  terminal.presenter.resize(25, 80, false);
  EXPECT_TRUE(terminal.presenter.fits());
  Screen page;
  print(page, "HELLO");
  EXPECT_NE(terminal.present(page).find("HELLO"), std::string::npos);
}

// Where the game draws the cursor, the terminal's stays hidden and the
// PC's underline comes and goes in its cell at the PC's rate; a blinking
// character comes and goes with the blink, in its steady colour.
TEST(TerminalPresenterTest, ACursorTheGameDrawsBlinksInItsCell) {
  Presented terminal(drawnCursor());
  Screen page;
  page.setColor(blinking(Color::Red));
  print(page, "!");
  page.showCursor(true);
  const std::string lit = terminal.present(page);
  EXPECT_NE(lit.find("\\xe2\\x96\\x81"), std::string::npos) << lit;  // ▁
  EXPECT_EQ(lit.find("\\e[5m"), std::string::npos) << lit;
  const Nanos edge = terminal.presenter.nextBlinkEdge(Nanos{0});
  ASSERT_NE(edge, kForever);
  ASSERT_EQ(terminal.presenter.blinkingPage(), &page);
  const std::string dark = terminal.present(page, edge);
  EXPECT_EQ(dark.find("\\xe2\\x96\\x81"), std::string::npos) << dark;
  terminal.presenter.release();
  EXPECT_EQ(terminal.presenter.blinkingPage(), nullptr);
}

}  // namespace
}  // namespace orvak
