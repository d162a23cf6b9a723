#include "platform/page/PrintedLog.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace orvak {

namespace {

// The row's cells up to its last one that is not blank.
std::vector<ShownCell> trimmed(
    const std::array<ShownCell, Screen::kColumns>& row,
    int from = 0) {
  int end = Screen::kColumns;
  while (end > from &&
         row[static_cast<std::size_t>(end - 1)].character == U' ') {
    --end;
  }
  if (end <= from) {
    return {};
  }
  return std::vector<ShownCell>(row.begin() + from, row.begin() + end);
}

bool blank(const std::array<ShownCell, Screen::kColumns>& row) {
  return std::all_of(row.begin(), row.end(), [](const ShownCell& cell) {
    return cell.character == U' ';
  });
}

// Rows are the same text whatever colour their blanks are in.
bool sameText(const std::array<ShownCell, Screen::kColumns>& a,
              const std::array<ShownCell, Screen::kColumns>& b) {
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](const ShownCell& x, const ShownCell& y) {
                      return x.character == y.character;
                    });
}

}  // namespace

std::string textOf(const std::vector<ShownCell>& cells) {
  std::string text;
  for (const ShownCell& cell : cells) {
    appendUtf8(text, cell.character);
  }
  return text;
}

PrintedLog::PrintedLog(const PageView& view, bool drawsPictures)
    : view_(view), drawsPictures_(drawsPictures) {}

PrintedLog::Rows PrintedLog::render(const Screen& screen) const {
  Rows rows{};
  // Without the drawing only the text of a graphics page shows: the cells
  // that show the glyph printed there.
  const bool textOnly =
      !drawsPictures_ && screen.mode() == ScreenMode::GraphicsMode;
  for (int row = 1; row <= Screen::kWindowRows; ++row) {
    Row& cells = rows[static_cast<std::size_t>(row)];
    for (int column = 1; column <= Screen::kColumns; ++column) {
      cells[static_cast<std::size_t>(column - 1)] =
          textOnly ? view_.textCell(screen, row, column)
                   : view_.cell(screen, row, column);
    }
  }
  return rows;
}

int PrintedLog::lastUsedRow(const Rows& rows) {
  for (int row = Screen::kWindowRows; row >= 1; --row) {
    if (!blank(rows[static_cast<std::size_t>(row)])) {
      return row;
    }
  }
  return 0;
}

int PrintedLog::scrolledRows(const Rows& rows, int cursorRow) const {
  const Row blankRow{};
  for (int shift = 0; shift < Screen::kWindowRows; ++shift) {
    // Printing since the last page wrote only between where the cursor
    // was (moved up by the scroll) and where it is now.
    const int touchedFrom = std::min(previousCursorRow_ - shift, cursorRow);
    const int touchedTo = std::max(previousCursorRow_ - shift, cursorRow);
    bool matches = true;
    for (int row = 1; row <= Screen::kWindowRows && matches; ++row) {
      if (row >= touchedFrom && row <= touchedTo) {
        continue;
      }
      const int from = row + shift;
      const Row& expected = from <= Screen::kWindowRows
                                ? previous_[static_cast<std::size_t>(from)]
                                : blankRow;
      matches = sameText(rows[static_cast<std::size_t>(row)], expected);
    }
    if (matches) {
      return shift;
    }
  }
  // Drawing or editing changed rows away from the cursor: no scroll.
  return 0;
}

void PrintedLog::emitThrough(const Rows& rows,
                             int lastRow,
                             std::vector<Entry>& out) {
  for (; next_ <= lastRow; ++next_) {
    if (rowShown_) {
      rowShown_ = false;
      written_ = 0;
      continue;
    }
    out.emplace_back(
        std::in_place_type<Line>,
        Line{trimmed(rows[static_cast<std::size_t>(next_)]), written_});
    shownSinceClear_ = true;
    written_ = 0;
  }
}

std::vector<PrintedLog::Entry> PrintedLog::update(const Screen& screen,
                                                  bool awaitingKey) {
  std::vector<Entry> out;
  const Rows rows = render(screen);
  const int cursorRow = std::min(screen.cursorRow(), Screen::kWindowRows);
  const bool cleared =
      lastUsedRow(rows) == 0 && cursorRow == 1 && screen.cursorColumn() == 1;
  if (cleared) {
    // The page went blank: what was left on the old one goes out first.
    const int last = std::max(lastUsedRow(previous_), written_ > 0 ? next_ : 0);
    emitThrough(previous_, last, out);
    next_ = 1;
    written_ = 0;
    rowShown_ = false;
    // A picture with no text on its page yet is no new page: clearing
    // takes its description away.
    if (shownSinceClear_ && screen.pictureDescription().empty()) {
      out.emplace_back(std::in_place_type<PageCleared>);
      shownSinceClear_ = false;
    }
    describePicture(screen, out);
  } else {
    next_ -= scrolledRows(rows, cursorRow);
    if (next_ < 1) {
      // More scrolled away than was given: those rows are gone.
      next_ = 1;
      written_ = 0;
      rowShown_ = false;
    }
    // A picture that came with rows goes first, as on a cleared page: it
    // is the page's background, and a printer sees it drawn first.
    describePicture(screen, out);
    emitThrough(rows, cursorRow - 1, out);
    // Only the prompt goes out early: the keys typed after it are edits
    // that may still change, so they go out with the finished row.
    if (awaitingKey && next_ == cursorRow && written_ == 0) {
      const int upTo = std::min(screen.cursorColumn() - 1,
                                static_cast<int>(Screen::kColumns));
      if (upTo > 0) {
        const Row& row = rows[static_cast<std::size_t>(cursorRow)];
        out.emplace_back(
            std::in_place_type<Prompt>,
            Prompt{std::vector<ShownCell>(row.begin(), row.begin() + upTo)});
        shownSinceClear_ = true;
        written_ = upTo;
      }
    }
  }
  previous_ = rows;
  previousCursorRow_ = cursorRow;
  return out;
}

void PrintedLog::describePicture(const Screen& screen,
                                 std::vector<Entry>& out) {
  const std::string& description = screen.pictureDescription();
  if (!description.empty() && description != description_) {
    out.emplace_back(std::in_place_type<Picture>, Picture{description});
    shownSinceClear_ = true;
  }
  description_ = description;
}

void PrintedLog::typedRowShown() {
  rowShown_ = written_ > 0;
}

std::optional<PrintedLog::Answer> PrintedLog::answer(
    const Screen& screen) const {
  const int cursorRow = std::min(screen.cursorRow(), Screen::kWindowRows);
  if (written_ == 0 || next_ != cursorRow) {
    return std::nullopt;
  }
  Row row;
  for (int column = 1; column <= Screen::kColumns; ++column) {
    row[static_cast<std::size_t>(column - 1)] =
        view_.cell(screen, cursorRow, column);
  }
  Answer answer{
      .cells = trimmed(row, written_),
      .cursorCells = std::max(0, screen.cursorColumn() - 1 - written_)};
  return answer;
}

std::vector<PrintedLog::Entry> PrintedLog::finish(const Screen& screen) {
  std::vector<Entry> out = update(screen, false);
  const Rows rows = render(screen);
  const int cursorRow = std::min(screen.cursorRow(), Screen::kWindowRows);
  const int last =
      std::max(lastUsedRow(rows),
               screen.cursorColumn() > 1 || written_ > 0 ? cursorRow : 0);
  emitThrough(rows, last, out);
  return out;
}

}  // namespace orvak
