#pragma once

#include <array>
#include <string>

#include "platform/core/Screen.h"

namespace orvak {

class PageView;

// The page as plain lines, for a pipe, a file or a screen reader: each
// row once, when the cursor has left it, in the order the game printed
// them. The row being typed on goes out up to the cursor when the game
// first waits for a key on it (so a prompt shows before its answer is
// typed), and the rest of it, as entered, when the read ends. When the page is
// cleared or the mode switches, what was left on it (a picture drawn below the
// text) goes out first. Scrolling is followed, so rows that move up are not
// repeated.
//
// With the view's pictures in words, a picture is one line of words,
// "[PICTURE: A STARSHIP ...]", when its description comes, and its drawing
// is left out (a screen reader would read braille or blocks as noise); in
// any other style the drawing goes out as rows of that style instead, as
// the full-screen page shows it.
class PlainTranscript {
 public:
  explicit PlainTranscript(const PageView& view);

  // The text the page adds since the last call.
  std::string update(const Screen& screen, bool awaitingKey);
  // The rest of the page at the program end, down to its last row with
  // anything on it.
  std::string finish(const Screen& screen);
  // Enter was typed at a terminal in its own line mode, which has already
  // shown the line as typed after the prompt, and its end: the row being
  // typed on is not written again. Nothing happens unless that row's
  // prompt has gone out.
  void typedRowShown();

 private:
  using Rows = std::array<std::u32string, Screen::kWindowRows + 1>;

  Rows render(const Screen& screen) const;
  // How many rows the page moved up since the last page, judged by the
  // rows that printing between the two cursors cannot have touched.
  int scrolledRows(const Rows& rows, int cursorRow) const;
  // Writes rows next_ .. `lastRow` of `rows` as finished lines.
  void emitThrough(const Rows& rows, int lastRow, std::string& out);
  static int lastUsedRow(const Rows& rows);
  // The picture's line of words, the first time its description shows.
  void describePicture(const Screen& screen, std::string& out);

  const PageView& view_;
  bool words_;               // the pictures said in words, not drawn
  std::string description_;  // the picture described last, while shown
  Rows previous_{};
  int previousCursorRow_ = 1;
  int next_ = 1;           // the first row not yet written out whole
  int written_ = 0;        // cells of row next_ already written (a prompt)
  bool rowShown_ = false;  // the terminal has shown row next_ whole
};

}  // namespace orvak
