#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/page/PageView.h"
#include "platform/terminal/FinalPage.h"

namespace orvak {

// The strings of a terminal's terminfo entry that the game draws with,
// their padding taken out; each empty where the entry lacks it.
struct TerminalStrings {
  std::string cursorAddress;     // cup: row and column from 0 as %p1, %p2
  std::string cursorLeft;        // cub1
  std::string carriageReturn;    // cr
  std::string columnAddress;     // hpa: the column from 0 as %p1
  std::string rowAddress;        // vpa: the row from 0 as %p1
  std::string clearScreen;       // clear, which also homes the cursor
  std::string attributesOff;     // sgr0
  std::string colorsOff;         // op: the terminal's own colours again
  std::string foreground;        // setaf, or setf (pcColorOrder)
  std::string background;        // setab, or setb
  std::string bold;              // bold
  std::string blink;             // blink
  std::string cursorInvisible;   // civis
  std::string cursorNormal;      // cnorm
  std::string cursorColor;       // Cs: the cursor's colour, a name as %p1%s
  std::string cursorColorReset;  // Cr: the terminal's own cursor colour
  std::string autoMarginsOff;    // rmam
  std::string autoMarginsOn;     // smam
  std::string scrollRegion;      // csr: the top and bottom row as %p1, %p2
  std::string scrollForward;     // ind: up a row at the region's bottom
  int colors = 0;                // colors: 0 where the entry has none
  bool pcColorOrder = false;     // setf's numbers: blue 1, red 4, as on a PC
  bool autoMargins = false;      // am: a character in the last column wraps
  bool newlineGlitch = false;    // xenl: ...only when the next one comes
  bool backColorErase = false;   // bce: a clear paints the background set
};

// A rectangle of a terminal's cells; rows and columns count from 0.
struct TerminalArea {
  int top = 0;
  int left = 0;
  int rows = 0;
  int columns = 0;

  bool contains(int row, int column) const {
    return row >= top && row - top < rows && column >= left &&
           column - left < columns;
  }
  // The whole of a terminal of `rows` x `columns`.
  static TerminalArea whole(int rows, int columns) {
    return TerminalArea{0, 0, rows, columns};
  }
  friend constexpr bool operator==(const TerminalArea&,
                                   const TerminalArea&) = default;
};

// What a cell of the page is shown on: the page's black, or the
// terminal's own background, under a cursor whose colour the game cannot
// set: the terminal gives its cursor a colour that shows on its own
// background, not always on black.
enum class Background : std::uint8_t { Page, Terminal };

// Writes cells to a terminal through its terminfo strings. It keeps a copy
// of what each cell of its area shows (the page and its frame, however
// large the terminal: the rest is left as the terminal's clear leaves it),
// where the terminal's cursor is and which colour it writes in, so that a
// change costs only its own bytes: a key echoed behind the last one is that
// key's character alone, a Backspace "\b \b". What it writes gathers in
// output() until the caller sends it, in one write.
//
// Rows and columns count from 0 here, as the terminal's do.
class ScreenWriter {
 public:
  explicit ScreenWriter(const TerminalStrings& strings);

  // The codes that put the PC's colours on, for text written outside the
  // writer: the last page, printed again on the terminal's normal screen.
  ColorCodes colorCodes() const;
  // What turns off every attribute the writer puts on: sgr0, or where the
  // entry has none, op (the writer then uses colours only).
  const std::string& attributesReset() const;
  // A terminal of another size, of which only the cells of `area` (cut to
  // the terminal) are written and remembered: what they show is not known.
  void setSize(int rows, int columns, const TerminalArea& area);
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const TerminalArea& area() const { return area_; }
  // Forgets what the terminal shows, where its cursor is, which colour is
  // on and whether the cursor shows: after a stop anything may have
  // happened to them.
  void forget();
  // Clears the terminal to black, like the PC's screen: every cell of the
  // area a blank (and the rest too, where the clear paints them in the
  // background set); the cursor goes home.
  void clear();
  // Shows the page's `cell` at the terminal's `row`, `column`, on black;
  // nothing is written when the terminal shows it there already, or when
  // the cell is outside the area.
  void put(int row,
           int column,
           const ShownCell& cell,
           Background background = Background::Page);
  // Whether the terminal shows `cells` from `row`, `column` on, as far as
  // the writer knows.
  bool shows(int row, int column, std::span<const ShownCell> cells) const;
  // ASCII `text` from `row`, `column` in the PC's light grey.
  void putPlain(int row, int column, std::string_view text);
  void placeCursor(int row, int column);
  void showCursor(bool visible);
  // Whether the entry lets the cursor's colour be set and given back.
  bool setsCursorColor() const;
  // Gives the cursor the PC's `color`, where the entry lets it.
  void setCursorColor(Color color);
  // Gives the terminal its own cursor colour back, where it was changed.
  void resetCursorColor();
  // The string that gives the cursor colour back, or empty.
  const std::string& cursorColorReset() const;
  // Moves the terminal's rows `top` to `bottom` (rows of the area) up by
  // `rows`, as the page
  // scrolls, when the entry says how: the rows scrolled in come blank (or
  // unknown, where a scroll leaves the terminal's own background). Less to
  // write than the rows themselves; false when the terminal cannot.
  bool scrollUp(int top, int bottom, int rows);
  // A string of the terminal's of its own (a cursor shape, the bell).
  void append(std::string_view text) { output_ += text; }

  const std::string& output() const { return output_; }
  void clearOutput() { output_.clear(); }

 private:
  // What a cell shows, and on what.
  struct Kept {
    ShownCell cell;
    Background background = Background::Page;
    friend constexpr bool operator==(const Kept&, const Kept&) = default;
  };
  // The cell of the area at the terminal's `row`, `column`.
  std::size_t indexOf(int row, int column) const {
    return static_cast<std::size_t>(row - area_.top) *
               static_cast<std::size_t>(area_.columns) +
           static_cast<std::size_t>(column - area_.left);
  }
  Kept& shown(int row, int column) { return shown_[indexOf(row, column)]; }
  const Kept& shown(int row, int column) const {
    return shown_[indexOf(row, column)];
  }
  void setColor(TextColor color, Background background);
  void moveTo(int row, int column);
  // Moves the cursor right along its row by writing again what the cells
  // on the way show, when that is shorter than moving it.
  bool rewriteTo(int column);
  // The cursor has moved past a character written at `column`.
  void advance(int column, char32_t character);

  TerminalStrings strings_;
  // How each of the 32 colours (16, and blinking) is put on: whole, from
  // the attributes off, and its parts.
  struct ColorCode {
    std::string whole;
    std::string onTerminal;  // whole, on the terminal's own background
    std::string foreground;
    bool bold = false;
    bool blink = false;
  };
  std::array<ColorCode, 32> colorCodes_{};
  int rows_ = 0;
  int columns_ = 0;
  TerminalArea area_;
  // What each cell of the area shows, row by row; a character 0 where not
  // known.
  std::vector<Kept> shown_;
  // Where the terminal's cursor stands, when known.
  std::optional<int> cursorRow_;
  std::optional<int> cursorColumn_;
  // The colour the terminal writes in, and on which background, when known.
  std::optional<TextColor> color_;
  Background background_ = Background::Page;
  // The colour the cursor was given, when it was.
  std::optional<Color> cursorColor_;
  std::optional<bool> cursorVisible_;
  std::string output_;
};

}  // namespace orvak
