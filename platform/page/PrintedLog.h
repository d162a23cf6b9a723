#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/page/PageView.h"

namespace orvak {

// What the game printed, in the order it printed it, read off the page as
// text (PageView): each row once, when the cursor has left it. The row
// being typed on gives its prompt when the game first waits for a key on it
// (so a prompt shows before its answer is typed), and the whole row, as
// entered, when the read ends. When the page is cleared or the mode
// switches, what was left on it (a picture drawn below the text) goes out
// first. Scrolling is followed, so rows that move up are not repeated.
//
// A picture gives its description when that first shows. Without
// `drawsPictures` a graphics page gives only its text (the cells showing
// the glyph printed there), with it the drawing as well, in the view's
// picture style.
//
// Plain lines and transcripts write it as text; the web page's reading view
// shows it as a log, in colour, with the pictures drawn.
class PrintedLog {
 public:
  // A row the game has finished: its cells, trailing blanks trimmed. The
  // first `givenCells` went out before, as a read's prompt.
  struct Line {
    std::vector<ShownCell> cells;
    int givenCells = 0;
  };
  // A read's prompt, with the game waiting for the answer to be typed.
  struct Prompt {
    std::vector<ShownCell> cells;
  };
  // The page went blank after showing something: a new page starts.
  struct PageCleared {};
  // A picture came onto the page.
  struct Picture {
    std::string description;
  };
  using Entry = std::variant<Line, Prompt, PageCleared, Picture>;

  explicit PrintedLog(const PageView& view, bool drawsPictures = false);

  // What the page adds since the last call.
  std::vector<Entry> update(const Screen& screen, bool awaitingKey);
  // The rest of the page at the program end, down to its last row with
  // anything on it.
  std::vector<Entry> finish(const Screen& screen);
  // The row being typed on has been shown whole elsewhere (a terminal in
  // its own line mode echoes the line and its end): it does not go out
  // again. Nothing happens unless that row's prompt has gone out.
  void typedRowShown();
  // The answer of the read whose prompt is out, as the page shows it: what
  // stands on the prompt's row after it, trailing blanks trimmed, and the
  // cursor's place in it.
  struct Answer {
    std::vector<ShownCell> cells;
    int cursorCells = 0;
    friend bool operator==(const Answer&, const Answer&) = default;
  };
  std::optional<Answer> answer(const Screen& screen) const;

 private:
  using Row = std::array<ShownCell, Screen::kColumns>;
  using Rows = std::array<Row, Screen::kWindowRows + 1>;

  Rows render(const Screen& screen) const;
  // How many rows the page moved up since the last page, judged by the
  // rows that printing between the two cursors cannot have touched.
  int scrolledRows(const Rows& rows, int cursorRow) const;
  // Gives rows next_ .. `lastRow` of `rows` as finished lines.
  void emitThrough(const Rows& rows, int lastRow, std::vector<Entry>& out);
  static int lastUsedRow(const Rows& rows);
  void describePicture(const Screen& screen, std::vector<Entry>& out);

  const PageView& view_;
  bool drawsPictures_;
  std::string description_;  // the picture described last, while shown
  Rows previous_{};
  int previousCursorRow_ = 1;
  int next_ = 1;           // the first row not yet given whole
  int written_ = 0;        // cells of row next_ already given (a prompt)
  bool rowShown_ = false;  // row next_ has been shown whole elsewhere
  bool shownSinceClear_ = false;
};

// The cells as UTF-8.
std::string textOf(const std::vector<ShownCell>& cells);

}  // namespace orvak
