#include "platform/terminal/ScreenWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvak {
namespace {

// The bytes with the terminal's controls spelt out, so that a failure reads
// as the sequences the terminal got.
std::string readable(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    // Where char is signed, a UTF-8 byte such as 0xe2 is negative and would print as ffffffe2, cut
    // short by the buffer, instead of e2.
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '\x1b') {
      text += "\\e";
    } else if (byte == '\b') {
      text += "\\b";
    } else if (code < 0x20 || code >= 0x7f) {
      // A backslash, an x, two digits and the closing null take five of the eight.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
      text += escaped;
    } else {
      text += byte;
    }
  }
  return text;
}

// An xterm that says it has eight colours: the bright half is bold.
TerminalStrings xterm8() {
  TerminalStrings strings;
  // Rows and columns count from 0 in the writer and from 1 in the terminal; %i adds the one to
  // both. Row 0, column 6 becomes \x1b[1;7H.
  strings.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  strings.cursorLeft = "\b";
  strings.clearScreen = "\x1b[H\x1b[2J";
  strings.attributesOff = "\x1b[m";
  // Takes the ANSI number, 0 to 7: red is 1 and gives \x1b[31m.
  strings.foreground = "\x1b[3%p1%dm";
  strings.background = "\x1b[4%p1%dm";
  strings.bold = "\x1b[1m";
  strings.blink = "\x1b[5m";
  strings.cursorInvisible = "\x1b[?25l";
  strings.cursorNormal = "\x1b[?25h";
  strings.autoMarginsOff = "\x1b[?7l";
  strings.autoMarginsOn = "\x1b[?7h";
  strings.colors = 8;
  strings.autoMargins = true;
  // After a character in the last column the cursor waits there and wraps only with the next one,
  // so the bottom right corner can be written without a scroll.
  strings.newlineGlitch = true;
  // Cleared cells take the background that is on, so a clear under black leaves black blanks.
  strings.backColorErase = true;
  return strings;
}

// xterm-256color's own strings: the bright half has numbers of its own.
TerminalStrings xterm256() {
  TerminalStrings strings = xterm8();
  strings.attributesOff = "\x1b(B\x1b[m";
  // Three ranges: below 8 the code is 3 and the number, below 16 it is 9 and the number less 8,
  // and beyond that the 38;5 form. Cyan, 6, gives 36; light blue, 12, gives 94.
  strings.foreground =
      "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  strings.background =
      "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  strings.cursorNormal = "\x1b[?12l\x1b[?25h";
  strings.colors = 256;
  return strings;
}

// A console that numbers its colours as the PC does (SCO's setf/setb).
TerminalStrings pcOrder() {
  // `colors` stays 8, so the bright half is still bold here: light cyan is bold and then 3.
  TerminalStrings strings = xterm8();
  strings.foreground = "\x1b[=%p1%dF";
  strings.background = "\x1b[=%p1%dG";
  strings.pcColorOrder = true;
  return strings;
}

// A monochrome terminal: bold and blink, no colours.
TerminalStrings monochrome() {
  // With no colour strings and no colours, bold and blink are all that can tell two colours apart.
  TerminalStrings strings = xterm8();
  strings.foreground.clear();
  strings.background.clear();
  strings.colors = 0;
  return strings;
}

// A hand-made entry with no sgr0: nothing turns bold or blink off, only
// op the colours.
TerminalStrings withoutAttributesOff() {
  TerminalStrings strings = xterm8();
  strings.attributesOff.clear();
  strings.colorsOff = "\x1b[39;49m";
  return strings;
}

TerminalStrings withoutAnyOff() {
  TerminalStrings strings = withoutAttributesOff();
  strings.colorsOff.clear();
  return strings;
}

// An empty string stands for an ability the terminal lacks; a step back then needs an address.
TerminalStrings withoutCursorLeft() {
  TerminalStrings strings = xterm8();
  strings.cursorLeft.clear();
  return strings;
}

// Wraps at once in the last column, as a vt52-like or old console does.
TerminalStrings wrapsAtOnce() {
  TerminalStrings strings = xterm8();
  strings.newlineGlitch = false;
  return strings;
}

// The margins cannot be switched off either, so no way is left to fill the corner without
// scrolling the page.
TerminalStrings wrapsAtOnceForGood() {
  TerminalStrings strings = wrapsAtOnce();
  strings.autoMarginsOff.clear();
  strings.autoMarginsOn.clear();
  return strings;
}

// The cursor does not wrap at all, so the corner is written like any other cell.
TerminalStrings noMargins() {
  TerminalStrings strings = wrapsAtOnceForGood();
  strings.autoMargins = false;
  return strings;
}

// A clear or a scroll may leave blanks in some other background, so the writer has to paint them
// itself.
TerminalStrings noBackColorErase() {
  TerminalStrings strings = xterm8();
  strings.backColorErase = false;
  return strings;
}

// The default is the colour that putPlain writes in and that a clear leaves on, so cells made with
// it need no colour code after clearedWriter.
ShownCell at(char32_t character, TextColor color = Color::LightGrey) {
  return ShownCell{character, color};
}

// A terminal whose every cell the writer keeps.
void sizeWhole(ScreenWriter& writer, int rows, int columns) {
  writer.setSize(rows, columns, TerminalArea::whole(rows, columns));
}

// Small enough to reach the edges in a few characters: the corner is row 2, column 9, and its
// address reads \x1b[3;10H.
constexpr int kRows = 3;
constexpr int kColumns = 10;

// A writer that has just cleared its 3x10 terminal: every cell a known
// blank, the cursor home, the light grey on.
ScreenWriter clearedWriter(const TerminalStrings& strings) {
  ScreenWriter writer(strings);
  sizeWhole(writer, kRows, kColumns);
  writer.clear();
  writer.clearOutput();
  return writer;
}

using Steps = void (*)(ScreenWriter&);

// What happens on the page before (its bytes not looked at) and the change
// whose bytes count.
struct Case {
  const char* name;
  TerminalStrings strings;
  // Plain function pointers, so the lambdas in the tables can capture nothing; kRows and kColumns
  // are constants and need no capture.
  Steps before;
  Steps change;
  std::string_view written;
};

void expectWritten(const Case& c) {
  SCOPED_TRACE(c.name);
  ScreenWriter writer = clearedWriter(c.strings);
  c.before(writer);
  // Drops the bytes alone. The cells, the cursor and the colour that `before` left are what
  // `change` is measured against.
  writer.clearOutput();
  c.change(writer);
  EXPECT_EQ(readable(writer.output()), readable(c.written));
}

void nothing(ScreenWriter&) {}

// The command line: "> LOOK" typed, its cursor behind the K.
void typedLook(ScreenWriter& writer) {
  writer.putPlain(0, 0, "> LOOK");
  // The six characters have already left the cursor in column 6, so this costs nothing; it states
  // where the cases start from.
  writer.placeCursor(0, 6);
}

TEST(ScreenWriterTest, TypingCostsOnlyTheCellsThatChange) {
  const Case kCases[] = {
      {"a key echoed behind the last", xterm8(), typedLook,
       [](ScreenWriter& w) {
         // The cursor already stands in column 6 and light grey is on, so the S needs neither an
         // address nor a colour.
         w.putPlain(0, 6, "S");
         w.placeCursor(0, 7);
       },
       "S"},
      {"Backspace", xterm8(), typedLook,
       [](ScreenWriter& w) {
         // One step left to the K, a space over it, which moves the cursor on to column 6, and one
         // more step left.
         w.put(0, 5, at(U' '));
         w.placeCursor(0, 5);
       },
       "\b \b"},
      {"Backspace over a key in another colour", xterm8(),
       [](ScreenWriter& w) {
         w.putPlain(0, 0, ">");
         w.put(0, 1, at(U'N', Color::Yellow));
       },
       [](ScreenWriter& w) {
         w.put(0, 1, at(U' ', Color::Yellow));
         w.placeCursor(0, 1);
       },
       "\b \b"},
      {"Backspace where the terminal has no cursor left", withoutCursorLeft(),
       typedLook,
       [](ScreenWriter& w) {
         // The same moves as above, each step left now a full address.
         w.put(0, 5, at(U' '));
         w.placeCursor(0, 5);
       },
       "\x1b[1;6H \x1b[1;6H"},
      {"a key in another colour", xterm8(), typedLook,
       [](ScreenWriter& w) { w.put(0, 6, at(U'!', Color::LightRed)); },
       "\x1b[1m\x1b[31m!"},
      {"the page as it stands", xterm8(), typedLook,
       [](ScreenWriter& w) {
         w.putPlain(0, 0, "> LOOK");
         w.placeCursor(0, 6);
       },
       ""},
      {"a blank in any colour over a blank", xterm8(), typedLook,
       [](ScreenWriter& w) {
         // A blank shows neither its foreground nor its blink, so a blank over a blank counts as
         // no change whatever its colour.
         w.put(1, 3, at(U' ', Color::Red));
         w.put(1, 4, at(U' ', blinking(Color::Green)));
         w.put(0, 2, at(U'L', blinking(Color::LightGrey)));
       },
       // Only the L that starts to blink changes.
       "\x1b[1;3H\x1b[5mL"},
      {"a blank over a key needs no colour of its own", xterm8(),
       [](ScreenWriter& w) {
         w.putPlain(0, 0, "AB");
         // Leaves cyan on and the cursor in row 1, so the blank that follows needs an address but
         // is written with cyan still on.
         w.put(1, 0, at(U'X', Color::Cyan));
       },
       [](ScreenWriter& w) { w.put(0, 1, at(U' ', Color::Yellow)); },
       "\x1b[1;2H "},
      {"blanking a key keeps the colour on", xterm8(),
       [](ScreenWriter& w) {
         w.putPlain(0, 0, "AB");
         w.put(0, 2, at(U'C', Color::Red));
       },
       [](ScreenWriter& w) {
         // The yellow of this blank is not switched on, so red stays on from the C and the red b
         // behind it needs no code.
         w.put(0, 0, at(U' ', Color::Yellow));
         w.put(0, 1, at(U'b', Color::Red));
       },
       "\x1b[1;1H b"},
  };
  for (const Case& c : kCases) {
    expectWritten(c);
  }
}

TEST(ScreenWriterTest, ColourCodesSuitTheTerminal) {
  // From a colour on, only what differs is written; what must go off
  // (bold, blink) goes off with all the attributes, and the colours are
  // put on whole, on black, as they are where no colour is known.
  struct ColourCase {
    const char* name;
    TerminalStrings strings;
    std::optional<TextColor> from;  // nullopt: the terminal's not known
    TextColor to;
    std::string_view code;  // before the B written in `to` after an A
  };
  const ColourCase kCases[] = {
      {"8: dark", xterm8(), Color::LightGrey, Color::Red, "\x1b[31m"},
      {"8: afresh", xterm8(), std::nullopt, Color::Red,
       "\x1b[1;2H\x1b[m\x1b[31m\x1b[40m"},
      {"8: the same colour", xterm8(), Color::Red, Color::Red, ""},
      {"8: bright is bold", xterm8(), Color::LightGrey, Color::LightRed,
       "\x1b[1m\x1b[31m"},
      {"8: bright to bright keeps the bold", xterm8(), Color::LightRed,
       Color::LightGreen, "\x1b[32m"},
      {"8: dark grey is black in bold", xterm8(), Color::LightGrey,
       Color::DarkGrey, "\x1b[1m\x1b[30m"},
      {"8: blink", xterm8(), Color::LightGrey, blinking(Color::Blue),
       "\x1b[5m\x1b[34m"},
      {"8: bright blinking", xterm8(), Color::LightGrey,
       blinking(Color::Yellow), "\x1b[1m\x1b[5m\x1b[33m"},
      {"8: bold goes off for the dark", xterm8(), Color::LightRed, Color::Red,
       "\x1b[m\x1b[31m\x1b[40m"},
      {"8: blink goes off", xterm8(), blinking(Color::Green), Color::Green,
       "\x1b[m\x1b[32m\x1b[40m"},
      {"8: brown is ANSI's yellow", xterm8(), Color::LightGrey, Color::Brown,
       "\x1b[33m"},
      {"256: dark", xterm256(), Color::LightGrey, Color::Cyan, "\x1b[36m"},
      {"256: afresh", xterm256(), std::nullopt, Color::Cyan,
       "\x1b[1;2H\x1b(B\x1b[m\x1b[36m\x1b[40m"},
      {"256: bright has its own number", xterm256(), Color::LightGrey,
       Color::LightBlue, "\x1b[94m"},
      {"256: dark grey", xterm256(), Color::LightGrey, Color::DarkGrey,
       "\x1b[90m"},
      {"256: white", xterm256(), Color::LightGrey, Color::BrightWhite,
       "\x1b[97m"},
      {"256: bright blinking", xterm256(), Color::LightGrey,
       blinking(Color::Yellow), "\x1b[5m\x1b[93m"},
      {"256: from bright to dark needs no bold off", xterm256(),
       Color::LightRed, Color::Red, "\x1b[31m"},
      {"PC order: blue is 1", pcOrder(), Color::LightGrey, Color::Blue,
       "\x1b[=1F"},
      {"PC order: red is 4", pcOrder(), Color::LightGrey, Color::Red,
       "\x1b[=4F"},
      {"PC order: brown is 6", pcOrder(), Color::LightGrey, Color::Brown,
       "\x1b[=6F"},
      {"PC order: bright in bold", pcOrder(), Color::LightGrey,
       Color::LightCyan, "\x1b[1m\x1b[=3F"},
      {"PC order: afresh", pcOrder(), std::nullopt, Color::Blue,
       "\x1b[1;2H\x1b[m\x1b[=1F\x1b[=0G"},
      {"monochrome: dark to dark shows no change", monochrome(),
       Color::LightGrey, Color::Red, ""},
      {"monochrome: bright", monochrome(), Color::LightGrey, Color::Yellow,
       "\x1b[1m"},
      {"monochrome: blink", monochrome(), Color::LightGrey,
       blinking(Color::Green), "\x1b[5m"},
      {"monochrome: afresh", monochrome(), std::nullopt, Color::Red,
       "\x1b[1;2H\x1b[m"},
      // What the entry cannot turn off again is never put on.
      {"no sgr0: no bold", withoutAttributesOff(), Color::LightGrey,
       Color::LightRed, "\x1b[31m"},
      {"no sgr0: no blink", withoutAttributesOff(), Color::LightGrey,
       blinking(Color::Red), "\x1b[31m"},
      {"no sgr0: afresh", withoutAttributesOff(), std::nullopt,
       blinking(Color::LightRed), "\x1b[1;2H\x1b[31m\x1b[40m"},
      {"no sgr0 nor op: no colours", withoutAnyOff(), Color::LightGrey,
       blinking(Color::LightRed), ""},
      {"no sgr0 nor op: afresh", withoutAnyOff(), std::nullopt, Color::Yellow,
       "\x1b[1;2H"},
  };
  for (const ColourCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenWriter writer = clearedWriter(c.strings);
    writer.put(0, 0, at(U'A', c.from.value_or(Color::LightGrey)));
    if (!c.from) {
      writer.forget();
    }
    writer.clearOutput();
    writer.put(0, 1, at(U'B', c.to));
    EXPECT_EQ(readable(writer.output()), readable(std::string(c.code) + "B"));
  }
}

// The codes for the last page and for giving the terminal back turn off
// all that the writer puts on, and put on nothing more; the page's
// colours come only with its black behind them.
TEST(ScreenWriterTest, ResetsWhatItPutsOn) {
  struct ResetCase {
    const char* name;
    TerminalStrings strings;
    std::string_view reset;
    std::string_view lightRed;
    std::string_view blink;
    std::string_view background;
  };
  const ResetCase kCases[] = {
      {"sgr0", xterm8(), "\x1b[m", "\x1b[31m\x1b[1m", "\x1b[5m", "\x1b[40m"},
      {"op alone", withoutAttributesOff(), "\x1b[39;49m", "\x1b[31m", "",
       "\x1b[40m"},
      {"neither", withoutAnyOff(), "", "", "", ""},
      {"monochrome", monochrome(), "\x1b[m", "\x1b[1m", "\x1b[5m", ""},
      {"no background colour",
       [] {
         TerminalStrings strings = xterm8();
         strings.background.clear();
         return strings;
       }(),
       "\x1b[m", "\x1b[1m", "\x1b[5m", ""},
  };
  for (const ResetCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const ScreenWriter writer(c.strings);
    const ColorCodes codes = writer.colorCodes();
    EXPECT_EQ(readable(writer.attributesReset()), readable(c.reset));
    EXPECT_EQ(readable(codes.reset), readable(c.reset));
    EXPECT_EQ(readable(codes.colors[colorNumber(Color::LightRed)]),
              readable(c.lightRed));
    EXPECT_EQ(readable(codes.blink), readable(c.blink));
    EXPECT_EQ(readable(codes.background), readable(c.background));
  }
}

// The last page's rows are painted out to the page's width, but for the
// last column of a terminal as wide that would wrap at once.
TEST(ScreenWriterTest, PaintsTheLastPageAsFarAsTheTerminalLets) {
  struct WidthCase {
    const char* name;
    TerminalStrings strings;
    int columns;
    int painted;
  };
  const WidthCase kCases[] = {
      {"pending wrap", xterm8(), 80, 80},
      {"wraps at once", wrapsAtOnce(), 80, 79},
      {"wraps at once, wider", wrapsAtOnce(), 81, 80},
      {"no margins", noMargins(), 80, 80},
  };
  for (const WidthCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenWriter writer(c.strings);
    sizeWhole(writer, 25, c.columns);
    EXPECT_EQ(writer.colorCodes().paintedColumns, c.painted);
  }
}

// The cursor takes the PC's colour where the entry can set it and give
// the terminal's own back, each only when it changes.
TEST(ScreenWriterTest, GivesTheCursorItsColourAndBack) {
  TerminalStrings colours = xterm256();
  colours.cursorColor = "\x1b]12;%p1%s\a";
  colours.cursorColorReset = "\x1b]112\a";
  TerminalStrings setOnly = colours;
  setOnly.cursorColorReset.clear();
  const Case kCases[] = {
      {"a colour, once", colours, nothing,
       [](ScreenWriter& w) {
         w.setCursorColor(Color::Yellow);
         w.setCursorColor(Color::Yellow);
         w.setCursorColor(Color::Red);
       },
       "\x1b]12;rgb:ff/ff/55\a\x1b]12;rgb:aa/00/00\a"},
      {"given back once", colours,
       [](ScreenWriter& w) { w.setCursorColor(Color::Cyan); },
       [](ScreenWriter& w) {
         w.resetCursorColor();
         w.resetCursorColor();
       },
       "\x1b]112\a"},
      {"nothing to give back", colours, nothing,
       [](ScreenWriter& w) { w.resetCursorColor(); }, ""},
      {"set again after a forget", colours,
       [](ScreenWriter& w) { w.setCursorColor(Color::Cyan); },
       [](ScreenWriter& w) {
         w.forget();
         w.setCursorColor(Color::Cyan);
       },
       "\x1b]12;rgb:00/aa/aa\a"},
      // A colour that could not be given back would stay in the shell.
      {"never where it cannot be given back", setOnly, nothing,
       [](ScreenWriter& w) {
         w.setCursorColor(Color::Yellow);
         w.resetCursorColor();
       },
       ""},
  };
  for (const Case& c : kCases) {
    expectWritten(c);
  }
  EXPECT_TRUE(ScreenWriter(colours).setsCursorColor());
  EXPECT_EQ(ScreenWriter(colours).cursorColorReset(), "\x1b]112\a");
  EXPECT_FALSE(ScreenWriter(setOnly).setsCursorColor());
  EXPECT_EQ(ScreenWriter(setOnly).cursorColorReset(), "");
}

// Under a cursor whose colour cannot be set, a cell on the terminal's own
// background: all attributes off, then only the cell's foreground; the
// next cell on the page's black again.
TEST(ScreenWriterTest, DrawsACellOnTheTerminalsOwnBackground) {
  const auto underCursor = [](ScreenWriter& w) {
    w.put(0, 6, at(U' '), Background::Terminal);
  };
  const Case kCases[] = {
      {"a blank", xterm8(), typedLook, underCursor, "\x1b[m\x1b[37m "},
      {"a character in a bright colour", xterm8(), typedLook,
       [](ScreenWriter& w) {
         w.put(0, 6, at(U'X', Color::Yellow), Background::Terminal);
       },
       "\x1b[m\x1b[1m\x1b[33mX"},
      {"the same again", xterm8(),
       [](ScreenWriter& w) {
         typedLook(w);
         w.put(0, 6, at(U' '), Background::Terminal);
       },
       underCursor, ""},
      {"back on the page's black", xterm8(),
       [](ScreenWriter& w) {
         typedLook(w);
         w.put(0, 6, at(U' '), Background::Terminal);
       },
       [](ScreenWriter& w) {
         w.put(0, 6, at(U' '));
         w.put(0, 7, at(U' '), Background::Terminal);
       },
       "\b\x1b[m\x1b[37m\x1b[40m \x1b[m\x1b[37m "},
      // Not rewritten to cross it: the colour on is not its own.
      {"crossed by address", xterm8(),
       [](ScreenWriter& w) {
         w.putPlain(1, 0, "ab");
         w.put(1, 2, at(U' '), Background::Terminal);
         w.putPlain(1, 3, "c");
         w.placeCursor(1, 0);
       },
       [](ScreenWriter& w) { w.putPlain(1, 4, "d"); }, "\x1b[2;5Hd"},
      {"op where there is no sgr0", withoutAttributesOff(), typedLook,
       underCursor, "\x1b[39;49m\x1b[37m "},
      {"the page's black where nothing turns it off", withoutAnyOff(),
       typedLook, underCursor, ""},
  };
  for (const Case& c : kCases) {
    expectWritten(c);
  }
}

// A row with "ab cd" and a red "x" beyond, the cursor back at its start.
void shortRow(ScreenWriter& w) {
  // Leaves columns 5 and 6 blank and light grey on, with the red x in column 7 as the one cell on
  // the row that needs another colour.
  w.putPlain(1, 0, "ab cd");
  w.put(1, 7, at(U'x', Color::Red));
  w.putPlain(1, 8, "yz");
  w.placeCursor(1, 0);
}

TEST(ScreenWriterTest, CrossesShortGapsByWritingThemAgain) {
  const Case kCases[] = {
      {"two cells", xterm8(), shortRow,
       [](ScreenWriter& w) { w.putPlain(1, 2, "!"); }, "ab!"},
      {"as far as five cells", xterm8(), shortRow,
       [](ScreenWriter& w) { w.putPlain(1, 5, "!"); }, "ab cd!"},
      {"six cells: an address", xterm8(), shortRow,
       [](ScreenWriter& w) { w.putPlain(1, 6, "!"); }, "\x1b[2;7H!"},
      {"a cell in another colour: an address", xterm8(),
       [](ScreenWriter& w) {
         shortRow(w);
         w.placeCursor(1, 5);
       },
       [](ScreenWriter& w) { w.putPlain(1, 8, "Y"); }, "\x1b[2;9HY"},
      {"blanks in any colour", xterm8(),
       [](ScreenWriter& w) { w.put(2, 0, at(U'>', Color::Red)); },
       [](ScreenWriter& w) { w.put(2, 4, at(U'<', Color::Red)); }, "   <"},
      {"the cursor alone", xterm8(), shortRow,
       [](ScreenWriter& w) { w.placeCursor(1, 4); }, "ab c"},
      {"backwards by more than one: an address", xterm8(),
       [](ScreenWriter& w) { w.putPlain(0, 0, "abcd"); },
       [](ScreenWriter& w) { w.placeCursor(0, 1); }, "\x1b[1;2H"},
      {"to another row: an address", xterm8(), shortRow,
       [](ScreenWriter& w) { w.putPlain(2, 0, "!"); }, "\x1b[3;1H!"},
      {"a cell not known: an address", xterm8(),
       [](ScreenWriter& w) {
         sizeWhole(w, kRows, kColumns);
         w.putPlain(1, 0, "a");
       },
       [](ScreenWriter& w) { w.putPlain(1, 2, "b"); }, "\x1b[2;3Hb"},
      // In the C locale the box is not known to take one cell.
      {"a character past ASCII: an address", xterm8(),
       [](ScreenWriter& w) {
         w.putPlain(1, 0, "a");
         w.put(1, 1, at(U'\u2591'));
         w.placeCursor(1, 0);
       },
       [](ScreenWriter& w) { w.putPlain(1, 3, "b"); }, "\x1b[2;4Hb"},
      {"after a character past ASCII: an address", xterm8(), nothing,
       [](ScreenWriter& w) {
         w.put(0, 0, at(U'\u2588'));
         w.putPlain(0, 1, "a");
       },
       "\xe2\x96\x88\x1b[1;2Ha"},
  };
  for (const Case& c : kCases) {
    expectWritten(c);
  }
}

// The bottom row's last five cells: a status line up to the corner.
void bottomRow(ScreenWriter& w) {
  w.put(2, 5, at(U'a', Color::Red));
  // The e lands in column 9, the corner, where a terminal that wraps at once would scroll the
  // whole page up.
  w.putPlain(2, 6, "bcde");
  w.putPlain(0, 0, "!");
}

// Once the last column is written, the cursor may stand in it or on the next row, depending on the
// terminal, so the next move goes by address even where a guess would be right. On a terminal that
// wraps at once, the margins go off just for the corner's character and on again straight after
// it.
TEST(ScreenWriterTest, TrustsNoCursorAfterTheLastColumn) {
  const Case kCases[] = {
      {"the next row", xterm8(),
       [](ScreenWriter& w) { w.putPlain(0, 0, "0123456789"); },
       [](ScreenWriter& w) { w.putPlain(1, 0, "a"); }, "\x1b[2;1Ha"},
      {"the cursor in the last column", xterm8(),
       [](ScreenWriter& w) { w.putPlain(0, 0, "0123456789"); },
       [](ScreenWriter& w) { w.placeCursor(0, 9); }, "\x1b[1;10H"},
      {"the last column again", noMargins(),
       [](ScreenWriter& w) { w.putPlain(0, 8, "89"); },
       [](ScreenWriter& w) { w.putPlain(0, 9, "!"); }, "\x1b[1;10H!"},
      {"the corner with xenl", xterm8(), nothing, bottomRow,
       "\x1b[3;6H\x1b[31ma\x1b[37mbcde"
       "\x1b[1;1H!"},
      {"the corner with no margins", noMargins(), nothing, bottomRow,
       "\x1b[3;6H\x1b[31ma\x1b[37mbcde"
       "\x1b[1;1H!"},
      {"the corner with the margins off", wrapsAtOnce(), nothing, bottomRow,
       "\x1b[3;6H\x1b[31ma\x1b[37mbcd"
       "\x1b[?7le\x1b[?7h\x1b[1;1H!"},
      {"a red corner with the margins off", wrapsAtOnce(), nothing,
       [](ScreenWriter& w) { w.put(2, 9, at(U'Z', Color::Red)); },
       "\x1b[3;10H\x1b[31m\x1b[?7lZ\x1b[?7h"},
      {"the corner left out", wrapsAtOnceForGood(), nothing,
       [](ScreenWriter& w) {
         bottomRow(w);
         // Asks for the corner a second time: it is left out again, without a byte.
         w.putPlain(2, 9, "e");
       },
       "\x1b[3;6H\x1b[31ma\x1b[37mbcd"
       "\x1b[1;1H!"},
  };
  for (const Case& c : kCases) {
    expectWritten(c);
  }
}

TEST(ScreenWriterTest, ClearsToBlack) {
  struct ClearCase {
    const char* name;
    TerminalStrings strings;
    Steps before;
    std::string_view written;  // by the clear and an A written home
  };
  const auto twoByFour = [](ScreenWriter& w) { sizeWhole(w, 2, 4); };
  const ClearCase kCases[] = {
      {"bce: one clear", xterm8(), twoByFour,
       "\x1b[m\x1b[37m\x1b[40m\x1b[H\x1b[2JA"},
      {"bce, a colour on", xterm8(),
       [](ScreenWriter& w) {
         sizeWhole(w, 2, 4);
         w.put(1, 1, at(U'x', Color::Red));
       },
       "\x1b[H\x1b[2J\x1b[37mA"},
      {"no bce: the blanks painted", noBackColorErase(), twoByFour,
       "\x1b[m\x1b[37m\x1b[40m\x1b[H\x1b[2J    \x1b[2;1H    \x1b[1;1HA"},
      {"no bce, the margins off for the corner",
       [] {
         TerminalStrings strings = wrapsAtOnce();
         strings.backColorErase = false;
         return strings;
       }(),
       twoByFour,
       "\x1b[m\x1b[37m\x1b[40m\x1b[H\x1b[2J    \x1b[2;1H   \x1b[?7l \x1b[?7h"
       "\x1b[1;1HA"},
      {"no bce, the corner left as the clear left it",
       [] {
         TerminalStrings strings = wrapsAtOnceForGood();
         strings.backColorErase = false;
         return strings;
       }(),
       twoByFour,
       "\x1b[m\x1b[37m\x1b[40m\x1b[H\x1b[2J    \x1b[2;1H   \x1b[1;1HA"},
  };
  for (const ClearCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenWriter writer(c.strings);
    c.before(writer);
    writer.clearOutput();
    writer.clear();
    writer.putPlain(0, 0, "A");
    EXPECT_EQ(readable(writer.output()), readable(c.written));
  }
}

// Only the area is written and remembered, however large the terminal:
// the page and its frame in the middle of one of 65535 x 65535 cost what
// they cost in a small one.
TEST(ScreenWriterTest, KeepsToItsArea) {
  constexpr int kHuge = 65535;
  struct AreaCase {
    const char* name;
    TerminalStrings strings;
    int rows;
    int columns;
    TerminalArea area;
    Steps steps;
    std::string_view written;  // after the clear
  };
  const AreaCase kCases[] = {
      {"no bce: only the area painted", noBackColorErase(), 4, 6,
       TerminalArea{1, 1, 2, 3}, nothing, "\x1b[2;2H   \x1b[3;2H   "},
      {"the area cut to the terminal", noBackColorErase(), 3, 4,
       TerminalArea{-1, 2, 9, 9}, nothing, "\x1b[1;3H  \x1b[2;3H  \x1b[3;3H  "},
      {"nothing outside it", xterm8(), 4, 6, TerminalArea{1, 1, 2, 3},
       [](ScreenWriter& w) {
         w.putPlain(0, 0, "abcdef");
         w.putPlain(1, 0, "abcdef");
         w.putPlain(3, 1, "x");
       },
       "\x1b[2;2Hbcd"},
      {"the cursor goes anywhere", xterm8(), 4, 6, TerminalArea{1, 1, 2, 3},
       [](ScreenWriter& w) { w.placeCursor(3, 0); }, "\x1b[4;1H"},
      // Past the area's edge the cells are not known: an address.
      {"no writing again past its edge", xterm8(), 2, 10,
       TerminalArea{0, 3, 2, 3},
       [](ScreenWriter& w) {
         w.putPlain(0, 3, "a");
         w.placeCursor(0, 9);
         w.placeCursor(0, 4);
         w.placeCursor(0, 7);
       },
       "\x1b[1;4Ha\x1b[1;10H\x1b[1;5H\x1b[1;8H"},
      {"no scroll of rows outside it", xterm8(), 4, 6, TerminalArea{1, 0, 2, 6},
       [](ScreenWriter& w) {
         w.scrollUp(0, 2, 1);
         w.scrollUp(1, 3, 1);
       },
       ""},
      {"a huge terminal, no bce", noBackColorErase(), kHuge, kHuge,
       TerminalArea{32766, 32766, 2, 3},
       [](ScreenWriter& w) {
         w.put(32767, 32768, at(U'x', Color::Red));
         w.put(kHuge - 1, kHuge - 1, at(U'x'));
       },
       "\x1b[32767;32767H   \x1b[32768;32767H   \b\x1b[31mx"},
  };
  for (const AreaCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenWriter writer(c.strings);
    writer.setSize(c.rows, c.columns, c.area);
    writer.clear();
    c.steps(writer);
    // What follows the clear itself, its colour and the clear string.
    const std::string_view clear = "\x1b[2J";
    const std::string written =
        writer.output().substr(writer.output().find(clear) + clear.size());
    EXPECT_EQ(readable(written), readable(c.written));
  }
}

// The cursor goes home with the clear; a terminal with no clear gets it
// home by its address before the blanks go in.
TEST(ScreenWriterTest, ClearWithoutAClearStringAddressesHome) {
  TerminalStrings strings = noBackColorErase();
  strings.clearScreen.clear();
  ScreenWriter writer(strings);
  sizeWhole(writer, 2, 4);
  writer.putPlain(1, 1, "ab");
  writer.clearOutput();
  writer.clear();
  EXPECT_EQ(readable(writer.output()), readable("\x1b[1;1H    \x1b[2;1H    "));
}

TEST(ScreenWriterTest, KeepsWhatItKnowsUntilToldToForget) {
  const Case kCases[] = {
      {"forget: an address and the colour again", xterm8(), typedLook,
       [](ScreenWriter& w) {
         w.forget();
         w.putPlain(0, 6, "S");
       },
       "\x1b[1;7H\x1b[m\x1b[37m\x1b[40mS"},
      {"forget: the cells again", xterm8(), typedLook,
       [](ScreenWriter& w) {
         w.forget();
         w.putPlain(0, 0, "> ");
       },
       "\x1b[1;1H\x1b[m\x1b[37m\x1b[40m> "},
      {"forget: the cursor's look again", xterm8(),
       [](ScreenWriter& w) { w.showCursor(false); },
       [](ScreenWriter& w) {
         w.forget();
         w.showCursor(false);
       },
       "\x1b[?25l"},
      // A resize may move the terminal's cursor and lose its cells, not
      // its colour.
      {"a new size: the cursor and cells again, the colour kept", xterm8(),
       typedLook,
       [](ScreenWriter& w) {
         sizeWhole(w, kRows, kColumns);
         w.putPlain(0, 6, "S");
         w.putPlain(0, 0, ">");
       },
       "\x1b[1;7HS\x1b[1;1H>"},
      // The terminal's cursor is not taken to show at the start.
      {"the cursor's look only when it changes", xterm256(), nothing,
       [](ScreenWriter& w) {
         w.showCursor(true);
         w.showCursor(true);
         w.showCursor(false);
         w.showCursor(false);
       },
       "\x1b[?12l\x1b[?25h\x1b[?25l"},
      {"outside the terminal: nothing", xterm8(), typedLook,
       [](ScreenWriter& w) {
         w.placeCursor(kRows, 0);
         w.placeCursor(0, kColumns);
         w.placeCursor(-1, 0);
         w.placeCursor(0, -1);
         w.put(kRows, 0, at(U'x'));
         w.put(0, kColumns, at(U'x'));
         w.put(-1, 3, at(U'x'));
         w.put(1, -1, at(U'x'));
         // Still behind the K: the S costs its byte alone.
         w.putPlain(0, 6, "S");
         w.putPlain(2, 8, "yz!");
       },
       "S\x1b[3;9Hyz"},
  };
  for (const Case& c : kCases) {
    expectWritten(c);
  }
}

// The cursor goes the shortest way the entry has: along its row or its
// column where that is shorter than the address, but only from where it
// is known to stand.
TEST(ScreenWriterTest, MovesTheShortestWay) {
  TerminalStrings strings = xterm8();
  // xterm8 leaves these three empty, so the other tests see no short moves. From column 6, \r
  // costs one byte and \x1b[3G or \x1b[3d four, against six for a full address; the address
  // remains for moves that change both row and column. After the last column a \r could land on
  // the wrong row, so the address is used there too.
  strings.carriageReturn = "\r";
  strings.columnAddress = "\x1b[%i%p1%dG";
  strings.rowAddress = "\x1b[%i%p1%dd";
  const Case kCases[] = {
      {"to the row's start", strings, typedLook,
       [](ScreenWriter& w) { w.placeCursor(0, 0); }, "\r"},
      {"back along the row", strings, typedLook,
       [](ScreenWriter& w) { w.placeCursor(0, 2); }, "\x1b[3G"},
      {"down the column", strings, typedLook,
       [](ScreenWriter& w) { w.placeCursor(2, 6); }, "\x1b[3d"},
      {"elsewhere", strings, typedLook,
       [](ScreenWriter& w) { w.placeCursor(2, 1); }, "\x1b[3;2H"},
      {"after the last column, by address", strings,
       [](ScreenWriter& w) { w.putPlain(0, 0, "0123456789"); },
       [](ScreenWriter& w) { w.placeCursor(0, 0); }, "\x1b[1;1H"},
  };
  for (const Case& c : kCases) {
    expectWritten(c);
  }
}

// What a row shows, as the device asks before it scrolls: blanks in any
// colour are blanks, a cell written in another colour or never written is
// not what is asked about.
TEST(ScreenWriterTest, TellsWhatARowShows) {
  struct ShowsCase {
    const char* name;
    int row;
    int column;
    std::vector<ShownCell> cells;
    bool shows;
  };
  const ShowsCase kCases[] = {
      {"the row",
       1,
       0,
       {at(U'a'), at(U'b'), at(U' '), at(U'x', Color::Red)},
       true},
      {"a blank in another colour", 1, 2, {at(U' ', Color::Yellow)}, true},
      {"a character in another colour", 1, 3, {at(U'x')}, false},
      {"another character", 1, 0, {at(U'b')}, false},
      {"up to the last column", 1, kColumns - 2, {at(U' '), at(U' ')}, true},
      {"past the last column", 1, kColumns - 1, {at(U' '), at(U' ')}, false},
      {"past the last row", kRows, 0, {at(U' ')}, false},
      {"a cell never written", 0, 0, {at(U' ')}, false},
  };
  for (const ShowsCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenWriter writer = clearedWriter(xterm8());
    writer.forget();
    for (int row = 1; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        writer.put(row, column, at(U' '));
      }
    }
    writer.putPlain(1, 0, "ab");
    writer.put(1, 3, at(U'x', Color::Red));
    EXPECT_EQ(writer.shows(c.row, c.column, c.cells), c.shows);
  }
}

// A scroll moves what the rows show: the rows that came up are not
// written again, only what differs, and a terminal that cannot scroll
// says so.
TEST(ScreenWriterTest, ScrollsRowsUpAndKnowsWhatTheyShowThen) {
  TerminalStrings scrolls = xterm8();
  // Sets the first and last row that move, counted from 1. The newline then shifts them up, but
  // only when sent from the last row of the region, so the cursor is taken there first.
  scrolls.scrollRegion = "\x1b[%i%p1%d;%p2%dr";
  scrolls.scrollForward = "\n";
  struct ScrollCase {
    const char* name;
    TerminalStrings strings;
    // What scrollUp is to return; false means the page is untouched and not a byte was written.
    bool scrolled;
    std::string_view written;
  };
  const ScrollCase kCases[] = {
      {"one row up: only the new last row is written", scrolls, true,
       "\x1b[1;3r\x1b[3;1H\n\x1b[1;3r\x1b[2;1HC"},
      {"without bce the row that came up is painted",
       [&] {
         // Without bce the row that came up is not taken to be blank on black.
         TerminalStrings strings = scrolls;
         strings.backColorErase = false;
         return strings;
       }(),
       true, "\x1b[1;3r\x1b[3;1H\n\x1b[1;3r\x1b[2;1HC\x1b[3;1H          "},
      {"no scroll region: nothing scrolls", xterm8(), false, ""},
  };
  for (const ScrollCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenWriter writer = clearedWriter(c.strings);
    writer.putPlain(0, 0, "A");
    writer.putPlain(1, 0, "B");
    writer.clearOutput();
    // A, B, blank becomes B, blank, blank. The bytes set the region, go to its last row, send the
    // newline and set the region back to the whole terminal, after which the cursor needs an
    // address.
    EXPECT_EQ(writer.scrollUp(0, kRows - 1, 1), c.scrolled);
    if (!c.scrolled) {
      EXPECT_EQ(writer.output(), "");
      continue;
    }
    // The page after its scroll: B, C and a blank row below.
    writer.putPlain(0, 0, "B");
    // Row 0 already shows the B and costs nothing; row 1 holds the blank that moved up, so the C
    // is written.
    writer.putPlain(1, 0, "C");
    // With bce the new last row is known to be blank, and these ten blanks write nothing. Without
    // it they are the ten spaces at the end of the expected bytes, behind the C because the scroll
    // itself does not paint them.
    writer.put(2, 0, at(U' '));
    for (int column = 1; column < kColumns; ++column) {
      writer.put(2, column, at(U' '));
    }
    EXPECT_EQ(readable(writer.output()), readable(c.written));
  }
}

// A scroll right after a cell on the terminal's own background paints
// the row it brings in black, not in that background: the page's black
// goes on before the region is set.
TEST(ScreenWriterTest, ScrollsInBlackAfterACellOnTheTerminalsBackground) {
  TerminalStrings scrolls = xterm8();
  scrolls.scrollRegion = "\x1b[%i%p1%d;%p2%dr";
  scrolls.scrollForward = "\n";
  ScreenWriter writer = clearedWriter(scrolls);
  writer.putPlain(1, 0, "A");
  writer.put(1, 1, at(U' '), Background::Terminal);
  writer.clearOutput();
  ASSERT_TRUE(writer.scrollUp(0, kRows - 1, 1));
  // The row that came up is a known blank on black: nothing to write.
  for (int column = 0; column < kColumns; ++column) {
    writer.put(2, column, at(U' '));
  }
  EXPECT_EQ(readable(writer.output()),
            readable("\x1b[m\x1b[37m\x1b[40m\x1b[1;3r\x1b[3;1H\n\x1b[1;3r"));
}

}  // namespace
}  // namespace orvak
