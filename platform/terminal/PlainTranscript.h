#pragma once

#include <string>

#include "platform/core/Screen.h"
#include "platform/page/PrintedLog.h"

namespace orvak {

class PageView;

// The page as plain lines, for a pipe, a file or a screen reader: the
// printed log (PrintedLog) as text, each finished row a line, a read's
// prompt as soon as the game waits on it and the rest of its row when the
// read ends.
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
  void typedRowShown() { log_.typedRowShown(); }

 private:
  std::string text(const std::vector<PrintedLog::Entry>& entries) const;

  PrintedLog log_;
  bool words_;  // the pictures said in words, not drawn
};

}  // namespace orvak
