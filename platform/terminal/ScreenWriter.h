#pragma once

#include <array>
#include <optional>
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
  std::string cursorAddress;    // cup: row and column from 0 as %p1, %p2
  std::string cursorLeft;       // cub1
  std::string carriageReturn;   // cr
  std::string columnAddress;    // hpa: the column from 0 as %p1
  std::string rowAddress;       // vpa: the row from 0 as %p1
  std::string clearScreen;      // clear, which also homes the cursor
  std::string attributesOff;    // sgr0
  std::string foreground;       // setaf, or setf (pcColorOrder)
  std::string background;       // setab, or setb
  std::string bold;             // bold
  std::string blink;            // blink
  std::string cursorInvisible;  // civis
  std::string cursorNormal;     // cnorm
  std::string autoMarginsOff;   // rmam
  std::string autoMarginsOn;    // smam
  std::string scrollRegion;     // csr: the top and bottom row as %p1, %p2
  std::string scrollForward;    // ind: up a row at the region's bottom
  int colors = 0;               // colors: 0 where the entry has none
  bool pcColorOrder = false;    // setf's numbers: blue 1, red 4, as on a PC
  bool autoMargins = false;     // am: a character in the last column wraps
  bool newlineGlitch = false;   // xenl: ...only when the next one comes
  bool backColorErase = false;  // bce: a clear paints the background set
};

// Writes cells to a terminal through its terminfo strings. It keeps a copy
// of what each terminal cell shows, where the terminal's cursor is and
// which colour it writes in, so that a change costs only its own bytes: a
// key echoed behind the last one is that key's character alone, a
// Backspace "\b \b". What it writes gathers in output() until the caller
// sends it, in one write.
//
// Rows and columns count from 0 here, as the terminal's do.
class ScreenWriter {
 public:
  explicit ScreenWriter(const TerminalStrings& strings);

  // The codes that put the PC's colours on, for text written outside the
  // writer: the last page, printed again on the terminal's normal screen.
  ColorCodes colorCodes() const;
  // A terminal of another size: what it shows is not known.
  void setSize(int rows, int columns);
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Forgets what the terminal shows, where its cursor is, which colour is
  // on and whether the cursor shows: after a stop anything may have
  // happened to them.
  void forget();
  // Clears the whole terminal to black, like the PC's screen: every cell
  // a blank; the cursor goes home.
  void clear();
  // Shows the page's `cell` at the terminal's `row`, `column`, on black;
  // nothing is written when the terminal shows it there already.
  void put(int row, int column, const ShownCell& cell);
  // ASCII `text` from `row`, `column` in the PC's light grey.
  void putPlain(int row, int column, std::string_view text);
  void placeCursor(int row, int column);
  void showCursor(bool visible);
  // Moves the terminal's rows `top` to `bottom` up by `rows`, as the page
  // scrolls, when the entry says how: the rows scrolled in come blank (or
  // unknown, where a scroll leaves the terminal's own background). Less to
  // write than the rows themselves; false when the terminal cannot.
  bool scrollUp(int top, int bottom, int rows);
  // A string of the terminal's of its own (a cursor shape, the bell).
  void append(std::string_view text) { output_ += text; }

  const std::string& output() const { return output_; }
  void clearOutput() { output_.clear(); }

 private:
  ShownCell& shown(int row, int column) {
    return shown_[static_cast<std::size_t>(row * columns_ + column)];
  }
  void setColor(TextColor color);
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
    std::string foreground;
    bool bold = false;
    bool blink = false;
  };
  std::array<ColorCode, 32> colorCodes_{};
  int rows_ = 0;
  int columns_ = 0;
  // What each cell shows, row by row; a character 0 where not known.
  std::vector<ShownCell> shown_;
  // Where the terminal's cursor stands, when known.
  std::optional<int> cursorRow_;
  std::optional<int> cursorColumn_;
  // The colour the terminal writes in, when known.
  std::optional<TextColor> color_;
  std::optional<bool> cursorVisible_;
  std::string output_;
};

}  // namespace orvak
