#include "platform/terminal/PlainTranscript.h"

#include <algorithm>

#include "platform/page/PageView.h"
#include "platform/text/Utf8.h"

namespace orvak {

namespace {

std::u32string_view trimmed(const std::u32string& row) {
  const std::size_t end = row.find_last_not_of(U' ');
  return std::u32string_view(row).substr(
      0, end == std::u32string::npos ? 0 : end + 1);
}

bool blank(const std::u32string& row) {
  return trimmed(row).empty();
}

}  // namespace

PlainTranscript::PlainTranscript(const PageView& view, bool braillePictures)
    : view_(view), braillePictures_(braillePictures) {
  previous_.fill(std::u32string(Screen::kColumns, U' '));
}

PlainTranscript::Rows PlainTranscript::render(const Screen& screen) const {
  Rows rows;
  rows[0] = std::u32string(Screen::kColumns, U' ');
  // Without braille only the text of a graphics page goes out: the cells
  // that show the glyph printed there.
  const bool textOnly =
      !braillePictures_ && screen.mode() == ScreenMode::GraphicsMode;
  for (int row = 1; row <= Screen::kWindowRows; ++row) {
    std::u32string& text = rows[static_cast<std::size_t>(row)];
    text.reserve(Screen::kColumns);
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const bool drawn =
          textOnly && !cellShowsGlyph(screen.bitmap(), row, column,
                                      screen.cell(row, column).byte);
      text.push_back(drawn ? U' ' : view_.cell(screen, row, column).character);
    }
  }
  return rows;
}

int PlainTranscript::lastUsedRow(const Rows& rows) {
  for (int row = Screen::kWindowRows; row >= 1; --row) {
    if (!blank(rows[static_cast<std::size_t>(row)])) {
      return row;
    }
  }
  return 0;
}

int PlainTranscript::scrolledRows(const Rows& rows, int cursorRow) const {
  const std::u32string blankRow(Screen::kColumns, U' ');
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
      const std::u32string& expected =
          from <= Screen::kWindowRows
              ? previous_[static_cast<std::size_t>(from)]
              : blankRow;
      matches = rows[static_cast<std::size_t>(row)] == expected;
    }
    if (matches) {
      return shift;
    }
  }
  // Drawing or editing changed rows away from the cursor: no scroll.
  return 0;
}

void PlainTranscript::emitThrough(const Rows& rows,
                                  int lastRow,
                                  std::string& out) {
  for (; next_ <= lastRow; ++next_) {
    if (rowShown_) {
      rowShown_ = false;
      written_ = 0;
      continue;
    }
    const std::u32string_view text =
        trimmed(rows[static_cast<std::size_t>(next_)]);
    if (text.size() > static_cast<std::size_t>(written_)) {
      out += utf8Of(text.substr(static_cast<std::size_t>(written_)));
    }
    out += '\n';
    written_ = 0;
  }
}

std::string PlainTranscript::update(const Screen& screen, bool awaitingKey) {
  std::string out;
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
    describePicture(screen, out);
  } else {
    next_ -= scrolledRows(rows, cursorRow);
    if (next_ < 1) {
      // More scrolled away than was written out: those rows are gone.
      next_ = 1;
      written_ = 0;
      rowShown_ = false;
    }
    emitThrough(rows, cursorRow - 1, out);
    describePicture(screen, out);
    // Only the prompt goes out early: the keys typed after it are edits
    // that may still change, so they go out with the finished row.
    if (awaitingKey && next_ == cursorRow && written_ == 0) {
      const int upTo = std::min(screen.cursorColumn() - 1,
                                static_cast<int>(Screen::kColumns));
      if (upTo > written_) {
        const std::u32string& row = rows[static_cast<std::size_t>(cursorRow)];
        out += utf8Of(std::u32string_view(row).substr(
            static_cast<std::size_t>(written_),
            static_cast<std::size_t>(upTo - written_)));
        written_ = upTo;
      }
    }
  }
  previous_ = rows;
  previousCursorRow_ = cursorRow;
  return out;
}

void PlainTranscript::describePicture(const Screen& screen, std::string& out) {
  const std::string& description = screen.pictureDescription();
  if (!braillePictures_ && !description.empty() &&
      description != description_) {
    out += pictureLine(description);
  }
  description_ = description;
}

void PlainTranscript::typedRowShown() {
  rowShown_ = written_ > 0;
}

std::string PlainTranscript::finish(const Screen& screen) {
  std::string out = update(screen, false);
  const Rows rows = render(screen);
  const int cursorRow = std::min(screen.cursorRow(), Screen::kWindowRows);
  const int last =
      std::max(lastUsedRow(rows),
               screen.cursorColumn() > 1 || written_ > 0 ? cursorRow : 0);
  emitThrough(rows, last, out);
  return out;
}

}  // namespace orvak
