/*
 * Turns the entries that PrintedLog reads off the page into texts to be spoken. Both update and
 * finish pass what log_ returns through said, which keeps the order and drops texts with nothing
 * but spaces. What counts as new is remembered in log_, so screens must be given in the order they
 * were shown.
 */
#include "platform/speech/SpokenLog.h"

#include <type_traits>
#include <variant>

namespace orvak {

namespace {

bool blank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string spokenPicture(const std::string& description) {
  return "Picture: " + description;
}

std::vector<std::string> SpokenLog::said(
    const std::vector<PrintedLog::Entry>& entries) {
  std::vector<std::string> out;
  for (const PrintedLog::Entry& entry : entries) {
    std::visit(
        [&](const auto& item) {
          using Item = std::decay_t<decltype(item)>;
          // Stays empty for a PageCleared entry, which has no branch below and so is dropped by
          // the blank test.
          std::string text;
          // The row's trailing blanks are trimmed but the prompt's are not, so givenCells can
          // exceed the row: a prompt of "? " with no answer has 2 given cells against 1. The clamp
          // then leaves an empty range.
          if constexpr (std::is_same_v<Item, PrintedLog::Line>) {
            // A row whose prompt was said already: the answer typed after
            // it, as it stood when Enter ended the read.
            const auto from =
                item.cells.begin() +
                std::min<std::ptrdiff_t>(
                    item.givenCells,
                    static_cast<std::ptrdiff_t>(item.cells.size()));
            text =
                trimmed(textOf(std::vector<ShownCell>(from, item.cells.end())));
          } else if constexpr (std::is_same_v<Item, PrintedLog::Prompt>) {
            text = trimmed(textOf(item.cells));
          } else if constexpr (std::is_same_v<Item, PrintedLog::Picture>) {
            text = spokenPicture(item.description);
          }
          if (!blank(text)) {
            out.push_back(std::move(text));
          }
        },
        entry);
  }
  return out;
}

std::vector<std::string> SpokenLog::update(const Screen& screen,
                                           bool awaitingKey) {
  return said(log_.update(screen, awaitingKey));
}

std::vector<std::string> SpokenLog::finish(const Screen& screen) {
  return said(log_.finish(screen));
}

}  // namespace orvak
