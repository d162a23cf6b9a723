#pragma once

#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/page/PrintedLog.h"

namespace orvak {

class PageView;

// The printed log (PrintedLog) as what a voice says: each row the game
// finished, a read's prompt as soon as the game waits on it, the answer
// typed there once Enter ends the read, and a picture by its words
// ("Picture: A STARSHIP ABOVE THE CURVE OF A PLANET"). Each comes once, in
// the order printed; blank rows say nothing, and nor does the drawing
// (the view's text cells only, never blocks or braille).
class SpokenLog {
 public:
  explicit SpokenLog(const PageView& view) : log_(view) {}

  // What the page adds since the last call, one text for each thing said.
  std::vector<std::string> update(const Screen& screen, bool awaitingKey);
  // The rest of the page at the program end.
  std::vector<std::string> finish(const Screen& screen);

 private:
  static std::vector<std::string> said(
      const std::vector<PrintedLog::Entry>& entries);

  PrintedLog log_;
};

// What a picture's words sound like.
std::string spokenPicture(const std::string& description);

}  // namespace orvak
