/*
 * Turns the entries PrintedLog reports into one string: update and finish pass the page to the log
 * they share, and text renders what comes back, in order, for the caller to write.
 */
#include "platform/terminal/PlainTranscript.h"

#include <type_traits>

#include "platform/page/PageView.h"

namespace orvak {

PlainTranscript::PlainTranscript(const PageView& view)
    : log_(view, view.pictures() != PictureStyle::Words),
      words_(view.pictures() == PictureStyle::Words) {}

std::string PlainTranscript::text(
    const std::vector<PrintedLog::Entry>& entries) const {
  std::string out;
  for (const PrintedLog::Entry& entry : entries) {
    std::visit(
        [&](const auto& item) {
          using Item = std::decay_t<decltype(item)>;
          if constexpr (std::is_same_v<Item, PrintedLog::Line>) {
            // The first givenCells cells are skipped as already given: with 10 cells and 4 given,
            // cells 4 to 9 go out, and with all 10 given only the line end does.
            if (item.cells.size() > static_cast<std::size_t>(item.givenCells)) {
              out += textOf(std::vector<ShownCell>(
                  item.cells.begin() + item.givenCells, item.cells.end()));
            }
            out += '\n';
          } else if constexpr (std::is_same_v<Item, PrintedLog::Prompt>) {
            // No line end here, so the rest of the row can follow on the same line.
            out += textOf(item.cells);
          } else if constexpr (std::is_same_v<Item, PrintedLog::Picture>) {
            if (words_) {
              out += pictureLine(item.description);
            }
          }
        },
        entry);
  }
  return out;
}

std::string PlainTranscript::update(const Screen& screen, bool awaitingKey) {
  return text(log_.update(screen, awaitingKey));
}

std::string PlainTranscript::finish(const Screen& screen) {
  return text(log_.finish(screen));
}

}  // namespace orvak
