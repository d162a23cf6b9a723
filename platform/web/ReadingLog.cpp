/*
 * Builds by hand the JSON text that carries a page's additions to the reading view. Both entry
 * points first move the printed log on with the screen, then pass the entries to json(), which
 * writes them, asks the same log for the line being typed, and compares the bitmap's change count
 * with the one kept from the last call. The log and that count carry over between calls, so the
 * order of calls matters.
 */
#include "platform/web/ReadingLog.h"

#include <cstdio>
#include <type_traits>

namespace orvak {

namespace {

// Appends a quoted JSON string. The unsigned cast keeps bytes from 0x80 up out of the control
// range where char is signed, so multi-byte characters pass through unchanged.
void appendString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// Each pass takes the longest stretch of one colour, so cells "abc" in colours 7, 7, 15 give
// [[7,"ab"],[15,"c"]]. No cells give [].
void appendRuns(std::string& out, const std::vector<ShownCell>& cells) {
  out += '[';
  for (std::size_t start = 0; start < cells.size();) {
    std::size_t end = start + 1;
    while (end < cells.size() && cells[end].color == cells[start].color) {
      ++end;
    }
    if (start > 0) {
      out += ',';
    }
    out += '[' + std::to_string(colorNumber(cells[start].color)) + ',';
    appendString(out, textOf(std::vector<ShownCell>(cells.begin() + start,
                                                    cells.begin() + end)));
    out += ']';
    start = end;
  }
  out += ']';
}

// All the changes the page's bitmap has had.
std::uint64_t bitmapChanges(const Bitmap& bitmap) {
  std::uint64_t changes = 0;
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    changes += bitmap.rowChanges(y);
  }
  return changes;
}

}  // namespace

std::string ReadingLog::json(const std::vector<PrintedLog::Entry>& entries,
                             const Screen& screen) {
  std::string out = "{\"entries\":[";
  bool first = true;
  for (const PrintedLog::Entry& entry : entries) {
    out += first ? "" : ",";
    first = false;
    std::visit(
        [&](const auto& item) {
          using Item = std::decay_t<decltype(item)>;
          if constexpr (std::is_same_v<Item, PrintedLog::Line>) {
            out += "{\"line\":";
            appendRuns(out, item.cells);
            if (item.givenCells > 0) {
              out += ",\"given\":" + std::to_string(item.givenCells);
            }
          } else if constexpr (std::is_same_v<Item, PrintedLog::Prompt>) {
            out += "{\"prompt\":";
            appendRuns(out, item.cells);
          } else if constexpr (std::is_same_v<Item, PrintedLog::Picture>) {
            out += "{\"picture\":";
            appendString(out, item.description);
          } else {
            out += "{\"page\":true";
          }
          out += '}';
        },
        entry);
  }
  out += "],\"answer\":";
  if (const std::optional<PrintedLog::Answer> answer = log_.answer(screen)) {
    out += "{\"text\":";
    appendString(out, textOf(answer->cells));
    out += ",\"cursor\":" + std::to_string(answer->cursorCells) + '}';
  } else {
    out += "null";
  }
  // Only a picture that is described is drawn in the view.
  const std::uint64_t changes = bitmapChanges(screen.bitmap());
  const bool pictureChanged = screen.mode() == ScreenMode::GraphicsMode &&
                              !screen.pictureDescription().empty() &&
                              changes != pictureChanges_;
  // Kept even when nothing is reported, so the next call compares with this bitmap.
  pictureChanges_ = changes;
  out += pictureChanged ? ",\"picture\":true}" : ",\"picture\":false}";
  return out;
}

std::string ReadingLog::update(const Screen& screen, bool awaitingKey) {
  // The log takes in the screen before json() asks it for the answer.
  return json(log_.update(screen, awaitingKey), screen);
}

std::string ReadingLog::finish(const Screen& screen) {
  return json(log_.finish(screen), screen);
}

}  // namespace orvak
