#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Screen.h"
#include "platform/page/PrintedLog.h"

namespace orvak {

// The web page's reading view, fed from the printed log: what each page
// shown adds to the view, as one JSON text for the page's script.
//
//   {"entries": [ENTRY...], "answer": {"text": T, "cursor": N} | null,
//    "picture": true | false}
//
// An entry is {"line": RUNS}, {"prompt": RUNS}, {"page": true} (a new page)
// or {"picture": DESCRIPTION}; RUNS are [[COLOUR, TEXT]...], the row cut
// where its colour changes, COLOUR the game's colour number (16 and up:
// blinking). A line that was a read's prompt comes whole, answer and all,
// with "given": the cells of it that went out as the prompt.
// "answer" is the line being typed at a read, as the page shows it, and
// "picture" says that the picture on the page has changed since the last
// update (the view draws it from the page's bitmap).
class ReadingLog {
 public:
  explicit ReadingLog(const PageView& view) : log_(view) {}

  std::string update(const Screen& screen, bool awaitingKey);
  // The rest of the page at the program end.
  std::string finish(const Screen& screen);

 private:
  std::string json(const std::vector<PrintedLog::Entry>& entries,
                   const Screen& screen);

  PrintedLog log_;
  std::uint64_t pictureChanges_ = 0;
};

}  // namespace orvak
