#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/page/PageView.h"
#include "platform/terminal/FinalPage.h"
#include "platform/terminal/PageLayout.h"
#include "platform/terminal/ScreenWriter.h"

namespace orvak {

// What a terminal lets the game do with its cursor and the blink, and what
// it leaves for the game to draw itself.
struct TerminalLooks {
  // The codes that give the terminal's cursor the PC's shapes (terminfo Ss
  // with DECSCUSR's number): blinking like the text mode's, steady like the
  // graphics mode's; all empty where the entry cannot shape its cursor.
  std::string blockShape;
  std::string steadyBlockShape;
  std::string underlineShape;
  std::string steadyUnderlineShape;
  std::string resetShape;  // Se, or Ss with 0: the terminal's own shape
  // The game blinks the blinking characters itself, by drawing them in
  // their steady colour and as blanks in turn, at the PC's rate.
  bool drawsBlink = false;
  // The game hides the terminal's cursor and draws the PC's in its cell,
  // in the colour a key typed there is written in, blinking at the PC's
  // rate.
  bool drawsCursor = false;
};

// The page on a terminal: where it stands (in a terminal one row short, a
// view of it that keeps the cursor's row), which of its rows changed since
// they were drawn, whether the terminal scrolls its rows rather than have
// them written again, and the cursor and blink as the terminal's looks
// allow. Pure: it writes into its ScreenWriter, which remembers what the
// terminal shows, and the host sends what gathers there.
class TerminalPresenter {
 public:
  TerminalPresenter(const TerminalStrings& strings,
                    const PageView& view,
                    TerminalLooks looks);

  ScreenWriter& writer() { return writer_; }
  const ScreenWriter& writer() const { return writer_; }
  const TerminalLooks& looks() const { return looks_; }

  // The terminal is `rows` x `columns` now: the page is drawn afresh at the
  // next present. `forgetAll` after a stop, when anything may have happened
  // to the terminal.
  void resize(int rows, int columns, bool forgetAll);
  // Whether the page fits the terminal; else the notice that it is too
  // small is what it shows.
  bool fits() const { return fits_; }
  // Draws what changed of `page` since it was last drawn, the blink and
  // the cursor as they are at `now`; false, drawing nothing, where the
  // page has no place on the terminal.
  bool present(const Screen& page, Nanos now);
  // Clears the terminal: every cell shows a blank, and the page is drawn
  // anew at the next present.
  void clear();
  // The notice that the terminal is too small, centred.
  void showTooSmall();
  // The page last presented while it has characters or a cursor that the
  // game blinks itself, else nullptr; and when it next changes with that
  // blink (kForever when nothing blinks that way).
  const Screen* blinkingPage() const { return blinkingPage_; }
  Nanos nextBlinkEdge(Nanos now) const;
  // Before the terminal is given back: the cursor's shape and colour are
  // the terminal's own again, and nothing blinks.
  void release();
  // The colour codes the last page is printed again in on the normal
  // screen: left to the terminal, a blink the game draws itself would be
  // its grey background.
  ColorCodes finalPageCodes() const;

  // The cells that the game draws in a terminal of `rows` x `columns`: the
  // page's, with its frame, or those of the notice that the terminal is too
  // small. The rest are left as the clear leaves them.
  static TerminalArea drawnArea(int rows, int columns);

 private:
  // The PC's cursors in the terminal's shapes: the text mode's blinking
  // underline and half block, the graphics mode's steady inverted cell and
  // its lower half, each as the nearer of a block and an underline.
  enum class CursorShape : std::uint8_t {
    Unknown,
    Underline,
    Block,
    SteadyBlock,
    SteadyUnderline,
  };
  // A cell of the page, rows and columns from 1.
  struct PageCell {
    int row = 1;
    int column = 1;
    friend constexpr bool operator==(const PageCell&,
                                     const PageCell&) = default;
  };
  // What one drawing of the rows knows of the page, the blink and the
  // cursor.
  struct RowsDrawing {
    const Screen& page;
    bool outOfViewMark;
    std::optional<PageCell> cursorCell;
    bool cursorLit;
  };

  static PageCell cursorCellOf(const Screen& page);
  // How many rows the page's text moved up on the terminal since it was
  // last drawn in `layout_`, now that it shows in `layout`: 0 when a
  // scroll would not save writing.
  int rowsScrolled(const Screen& page, const PageLayout& layout) const;
  // Whether more than one row of the page changed since it was drawn.
  bool severalRowsChanged(const Screen& page) const;
  // Draws the rows of the page in view that changed since they were last
  // drawn, and the mark of the rows out of view.
  void drawRows(const Screen& page, Nanos now);
  void putCell(const RowsDrawing& drawing, int row, int column);
  // The terminal's cursor where the page's shows, in its shape and colour.
  void showCursor(const Screen& page);
  void putCursorShape(CursorShape shape);
  // Where the terminal has a row below the page, the picture's words stand
  // there while it shows, "[PICTURE: ...]" as in plain lines: a screen
  // reader reviewing the terminal finds what the picture shows in words
  // rather than in its blocks.
  void drawWordsBelow(const Screen& page);
  // The view's cell as the terminal is to show it now.
  ShownCell shownCell(const Screen& page, int row, int column) const;
  // The cursor the game draws in its cell, in the PC's shape for the mode.
  ShownCell drawnCursor(const Screen& page) const;

  ScreenWriter writer_;
  const PageView& view_;
  TerminalLooks looks_;
  bool fits_ = true;
  std::optional<PageLayout> layout_;  // nullopt: not drawn in this size
  // The page whose rows were last drawn in layout_, and each row's change
  // count then; nullptr once the terminal's rows may show anything else.
  const Screen* drawnPage_ = nullptr;
  std::array<std::uint32_t, Screen::kRows> drawnChanges_{};
  std::string drawnDescription_;  // the picture's words, when they show
  // The picture's words as shown on the row below the page, where the
  // terminal has one.
  std::string wordsBelow_;
  bool pageBlank_ = true;        // the page last presented was blank
  bool charactersShown_ = true;  // the blink phase the page was drawn in
  // The page last presented, while it has characters or a cursor the game
  // blinks.
  const Screen* blinkingPage_ = nullptr;
  bool blinkingCursor_ = false;
  // The cell drawn under the cursor: on the terminal's own background, or
  // with the cursor the game draws.
  std::optional<PageCell> cursorCell_;
  CursorShape cursorShape_ = CursorShape::Unknown;
};

}  // namespace orvak
