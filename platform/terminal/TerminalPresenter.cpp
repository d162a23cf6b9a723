#include "platform/terminal/TerminalPresenter.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/core/Color.h"
#include "platform/page/Blink.h"
#include "platform/page/PageRenderer.h"

namespace orvak {

namespace {

constexpr const char* kTooSmall[] = {
    "ORVAK 9 needs a window of at least 80 x 24.",
    "Please make this one larger.",
    "(Ctrl+C and then any key leave the game.)",
};

// Whether any character of the page blinks: only the text mode's do.
bool blinks(const Screen& page) {
  if (page.mode() != ScreenMode::TextMode) {
    return false;
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      if (page.cell(row, column).color().blinks()) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

TerminalPresenter::TerminalPresenter(const TerminalStrings& strings,
                                     const PageView& view,
                                     TerminalLooks looks)
    : writer_(strings), view_(view), looks_(std::move(looks)) {}

void TerminalPresenter::resize(int rows, int columns, bool forgetAll) {
  // The page is the truth: everything the terminal showed is drawn anew
  // from it, since a shrink has cut off whatever fell outside.
  writer_.setSize(rows, columns, drawnArea(rows, columns));
  fits_ = pageLayout(rows, columns, 1).has_value();
  layout_.reset();
  if (forgetAll) {
    writer_.forget();
    cursorShape_ = CursorShape::Unknown;
  }
}

void TerminalPresenter::putCursorShape(CursorShape shape) {
  if (shape == cursorShape_ || looks_.underlineShape.empty()) {
    return;
  }
  cursorShape_ = shape;
  switch (shape) {
    case CursorShape::Block:
      writer_.append(looks_.blockShape);
      break;
    case CursorShape::SteadyBlock:
      writer_.append(looks_.steadyBlockShape);
      break;
    case CursorShape::SteadyUnderline:
      writer_.append(looks_.steadyUnderlineShape);
      break;
    case CursorShape::Underline:
    case CursorShape::Unknown:
      writer_.append(looks_.underlineShape);
      break;
  }
}

bool TerminalPresenter::present(const Screen& page, Nanos now) {
  const std::optional<PageLayout> layout =
      pageLayout(writer_.rows(), writer_.columns(), page.cursorRow());
  if (!layout) {
    return false;
  }
  if (!layout_ || layout->top != layout_->top ||
      layout->left != layout_->left || layout->rows != layout_->rows) {
    // A new size: everything is drawn afresh.
    layout_ = layout;
    clear();
  }
  // Where the page scrolled, the terminal scrolls its rows too rather than
  // have them written again, and the rows are looked at afresh.
  const int scrolled = rowsScrolled(page, *layout);
  if (scrolled > 0) {
    writer_.scrollUp(layout->top, layout->top + layout->rows - 1, scrolled);
  }
  if (scrolled > 0 || layout->firstRow != layout_->firstRow) {
    drawnPage_ = nullptr;
  }
  layout_ = layout;
  if (!page.cursorVisible()) {
    writer_.showCursor(false);
  }
  // A page cleared is cleared on the terminal too, not overwritten cell by
  // cell: a screen reader reading the terminal then gets the next page as
  // new text, whole, rather than as changes to the rows of the last one.
  const bool blank = pageIsBlank(page);
  if (blank && !pageBlank_) {
    clear();
  }
  pageBlank_ = blank;
  drawWordsBelow(page);
  drawRows(page, now);
  if (page.cursorVisible()) {
    showCursor(page);
  }
  return true;
}

void TerminalPresenter::drawWordsBelow(const Screen& page) {
  // Only the whole page has a row below it, and in words the picture's
  // line stands on the page already.
  const int row = layout_->top + layout_->rows;
  if (layout_->rows < Screen::kRows || row >= writer_.rows() ||
      view_.pictures() == PictureStyle::Words) {
    return;
  }
  const std::string& description = page.pictureDescription();
  if (description == wordsBelow_) {
    return;
  }
  wordsBelow_ = description;
  std::string text =
      description.empty() ? std::string() : pictureLine(description);
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  // ASCII words, cut to the page's width; the rest of the row blank.
  for (int column = 1; column <= Screen::kColumns; ++column) {
    const auto at = static_cast<std::size_t>(column - 1);
    const char32_t character =
        at < text.size() ? static_cast<unsigned char>(text[at]) : U' ';
    writer_.put(row, layout_->terminalColumn(column),
                ShownCell{character, Color::LightGrey});
  }
}

ShownCell TerminalPresenter::shownCell(const Screen& page,
                                       int row,
                                       int column) const {
  ShownCell cell = view_.cell(page, row, column);
  if (looks_.drawsBlink && cell.color.blinks()) {
    cell.color = cell.color.color;
    if (!charactersShown_) {
      cell.character = U' ';
    }
  }
  return cell;
}

void TerminalPresenter::putCell(const RowsDrawing& drawing,
                                int row,
                                int column) {
  const bool markCell = drawing.outOfViewMark && row == layout_->lastRow() &&
                        column == Screen::kColumns;
  const bool underCursor = drawing.cursorCell == PageCell{row, column};
  ShownCell cell =
      markCell ? view_.outOfViewMark() : shownCell(drawing.page, row, column);
  if (underCursor && looks_.drawsCursor && drawing.cursorLit) {
    cell = drawnCursor(drawing.page);
  }
  writer_.put(layout_->terminalRow(row), layout_->terminalColumn(column), cell,
              underCursor && !looks_.drawsCursor ? Background::Terminal
                                                 : Background::Page);
}

void TerminalPresenter::drawRows(const Screen& page, Nanos now) {
  // A row whose change count is what it was when last drawn still shows
  // as drawn; of the others the writer writes only the cells that differ
  // from what the terminal shows: an echoed key costs one cell.
  const BlinkPhase phase = blinkPhaseAt(now);
  const bool shown = !looks_.drawsBlink || phase.charactersShown;
  // A new phase of the blink is looked at afresh: the writer writes only
  // the cells that come out otherwise, the blinking ones.
  const bool known = drawnPage_ == &page && shown == charactersShown_;
  charactersShown_ = shown;
  // Only the text mode's cursor blinks; the graphics mode's is steady.
  blinkingCursor_ = looks_.drawsCursor && page.cursorVisible() &&
                    page.mode() == ScreenMode::TextMode;
  blinkingPage_ =
      (looks_.drawsBlink && blinks(page)) || blinkingCursor_ ? &page : nullptr;
  // In words the picture's line stands on its row whatever the row does.
  const bool wordsChanged = view_.pictures() == PictureStyle::Words &&
                            page.pictureDescription() != drawnDescription_;
  if (wordsChanged) {
    drawnDescription_ = page.pictureDescription();
  }
  // Where the terminal's cursor keeps a colour of its own, which may be
  // the page's black, the cell under it keeps the terminal's background,
  // on which that colour shows; the cell it left gets the page's again.
  // Where the game draws the cursor itself, its cell shows it while lit
  // and the page's cell in between; the cell it left gets the page's back.
  RowsDrawing drawing{
      .page = page,
      .outOfViewMark = rowsOutOfViewShow(*layout_, page, view_),
      .cursorCell = std::nullopt,
      .cursorLit = !blinkingCursor_ || phase.cursorShown,
  };
  if (page.cursorVisible() &&
      (looks_.drawsCursor || !writer_.setsCursorColor())) {
    drawing.cursorCell = cursorCellOf(page);
  }
  if (cursorCell_ && cursorCell_ != drawing.cursorCell &&
      layout_->shows(cursorCell_->row)) {
    putCell(drawing, cursorCell_->row, cursorCell_->column);
  }
  cursorCell_ = drawing.cursorCell;
  const int lastRow = layout_->lastRow();
  for (int row = layout_->firstRow; row <= lastRow; ++row) {
    std::uint32_t& drawn = drawnChanges_[static_cast<std::size_t>(row - 1)];
    const std::uint32_t changes = page.rowChanges(row);
    if (known && changes == drawn &&
        !(wordsChanged && row == PageView::kWordsRow)) {
      continue;
    }
    for (int column = 1; column <= Screen::kColumns; ++column) {
      putCell(drawing, row, column);
    }
    drawn = changes;
  }
  // The mark comes and goes with the rows out of view, whatever its own
  // row does.
  putCell(drawing, lastRow, Screen::kColumns);
  if (drawing.cursorCell && layout_->shows(drawing.cursorCell->row)) {
    putCell(drawing, drawing.cursorCell->row, drawing.cursorCell->column);
  }
  drawnPage_ = &page;
}

TerminalPresenter::PageCell TerminalPresenter::cursorCellOf(
    const Screen& page) {
  // In the pending-wrap column the cursor shows on column 80.
  return PageCell{std::clamp(page.cursorRow(), 1, Screen::kRows),
                  std::clamp(page.cursorColumn(), 1, Screen::kColumns)};
}

ShownCell TerminalPresenter::drawnCursor(const Screen& page) const {
  // The text mode's underline and half block; the graphics mode's
  // inverted cell and its lower half, as blocks in the bitmap's white.
  const bool unicode = view_.unicode();
  const bool insert = page.cursorInsertShape();
  if (page.mode() == ScreenMode::GraphicsMode) {
    return ShownCell{insert    ? (unicode ? U'\u2584' : U'_')
                     : unicode ? U'\u2588'
                               : U'#',
                     PageView::kGraphicsColor.color};
  }
  return ShownCell{insert    ? (unicode ? U'\u2584' : U'#')
                   : unicode ? U'\u2581'
                             : U'_',
                   page.color().color};
}

void TerminalPresenter::showCursor(const Screen& page) {
  const PageCell cell = cursorCellOf(page);
  writer_.placeCursor(layout_->terminalRow(cell.row),
                      layout_->terminalColumn(cell.column));
  if (looks_.drawsCursor) {
    writer_.showCursor(false);
    return;
  }
  const bool insert = page.cursorInsertShape();
  // The cursor takes the colour that a key typed there is written in (in
  // the graphics mode the bitmap's white), not one left in its cell from
  // an earlier page; it stays the same all through a read, so an echoed
  // key still costs only its character.
  if (page.mode() == ScreenMode::GraphicsMode) {
    putCursorShape(insert ? CursorShape::SteadyUnderline
                          : CursorShape::SteadyBlock);
    writer_.setCursorColor(PageView::kGraphicsColor.color);
  } else {
    putCursorShape(insert ? CursorShape::Block : CursorShape::Underline);
    writer_.setCursorColor(page.color().color);
  }
  writer_.showCursor(true);
}

bool TerminalPresenter::severalRowsChanged(const Screen& page) const {
  int changed = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    changed +=
        page.rowChanges(row) != drawnChanges_[static_cast<std::size_t>(row - 1)]
            ? 1
            : 0;
  }
  return changed >= 2;
}

int TerminalPresenter::rowsScrolled(const Screen& page,
                                    const PageLayout& layout) const {
  // Only text moves up as it scrolls; a drawing is drawn.
  constexpr int kMostScrolled = 4;
  if (page.mode() != ScreenMode::TextMode || &page != drawnPage_) {
    return 0;
  }
  // With the view where it was, a scroll changes every row; where one row
  // changed at most, the rows still in place outnumber any moved.
  if (layout.firstRow == layout_->firstRow && !severalRowsChanged(page)) {
    return 0;
  }
  // The view's rows as the terminal would show them now; only rows with
  // something on them count.
  std::array<std::array<ShownCell, Screen::kColumns>, Screen::kRows> cells;
  std::array<bool, Screen::kRows> shows{};
  for (int at = 0; at < layout.rows; ++at) {
    auto& row = cells[static_cast<std::size_t>(at)];
    for (int column = 1; column <= Screen::kColumns; ++column) {
      row[static_cast<std::size_t>(column - 1)] =
          view_.cell(page, layout.firstRow + at, column);
    }
    shows[static_cast<std::size_t>(at)] = std::any_of(
        row.begin(), row.end(),
        [](const ShownCell& cell) { return cell.character != U' '; });
  }
  // Whether the row `at` rows down the view is on the terminal already,
  // `scrolled` rows further down.
  const auto moved = [&](int at, int scrolled) {
    const auto index = static_cast<std::size_t>(at);
    return shows[index] &&
           writer_.shows(layout.top + at + scrolled, layout.left, cells[index]);
  };
  const auto rowsMoved = [&](int scrolled) {
    int count = 0;
    for (int at = 0; at + scrolled < layout.rows; ++at) {
      count += moved(at, scrolled) ? 1 : 0;
    }
    return count;
  };
  const int still = rowsMoved(0);
  int best = 0;
  int bestRows = still + 1;  // a scroll must save more than a row
  for (int scrolled = 1; scrolled <= kMostScrolled; ++scrolled) {
    const int count = rowsMoved(scrolled);
    if (count > bestRows) {
      best = scrolled;
      bestRows = count;
    }
  }
  return best;
}

void TerminalPresenter::clear() {
  writer_.clear();
  wordsBelow_.clear();
  drawnPage_ = nullptr;
  cursorCell_.reset();
}

TerminalArea TerminalPresenter::drawnArea(int rows, int columns) {
  if (const std::optional<PageLayout> layout = pageLayout(rows, columns, 1)) {
    // The page and a frame of a cell round it, where there is room: on a
    // terminal that clears to its own background the page stands in black
    // with a margin, not flush against that background.
    return TerminalArea{layout->top - 1, layout->left - 1, layout->rows + 2,
                        Screen::kColumns + 2};
  }
  const int lines = static_cast<int>(std::size(kTooSmall));
  int widest = 0;
  for (const std::string_view text : kTooSmall) {
    widest = std::max(widest, static_cast<int>(text.size()));
  }
  const int width = std::min(widest, columns);
  return TerminalArea{(rows - lines) / 2, (columns - width) / 2, lines, width};
}

void TerminalPresenter::showTooSmall() {
  writer_.showCursor(false);
  writer_.clear();
  // Each line centred, as far as the terminal is wide.
  const TerminalArea& area = writer_.area();
  for (int line = 0; line < area.rows; ++line) {
    const std::string_view text = kTooSmall[line];
    const int width = std::min(static_cast<int>(text.size()), area.columns);
    writer_.putPlain(area.top + line, (writer_.columns() - width) / 2,
                     text.substr(0, static_cast<std::size_t>(width)));
  }
}

Nanos TerminalPresenter::nextBlinkEdge(Nanos now) const {
  return blinkingPage_ != nullptr
             ? orvak::nextBlinkEdge(now, true, blinkingCursor_)
             : kForever;
}

void TerminalPresenter::release() {
  blinkingPage_ = nullptr;
  if (cursorShape_ != CursorShape::Unknown) {
    writer_.append(looks_.resetShape);
  }
  cursorShape_ = CursorShape::Unknown;
  writer_.resetCursorColor();
}

ColorCodes TerminalPresenter::finalPageCodes() const {
  ColorCodes codes = writer_.colorCodes();
  if (looks_.drawsBlink) {
    codes.blink.clear();
  }
  return codes;
}

}  // namespace orvak
