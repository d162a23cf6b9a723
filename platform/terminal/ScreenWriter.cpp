#include "platform/terminal/ScreenWriter.h"

#include <wchar.h>

#include <algorithm>
#include <cstdio>

#include "platform/page/Palette.h"
#include "platform/terminal/TerminfoEntry.h"
#include "platform/text/Utf8.h"

namespace orvak {

namespace {

// ANSI's colour numbers of the PC palette's first eight.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kBrightOffset = 8;
constexpr int kBlack = 0;
constexpr std::size_t kColorCodes = 32;  // 16 colours, steady and blinking
// What the terminal writes in when the page does not say: the PC's own
// colour at start-up.
constexpr TextColor kPlainColor = Color::LightGrey;
constexpr ShownCell kBlank{U' ', kPlainColor};
// A cell whose content is not known: no character is 0.
constexpr ShownCell kUnknown{0, kPlainColor};
// The PC's colour as a colour name for the terminal's cursor.
std::string colorName(Color color) {
  const std::uint32_t rgb = rgbOf(color);
  char name[16];
  std::snprintf(name, sizeof name, "rgb:%02x/%02x/%02x", (rgb >> 16) & 0xFF,
                (rgb >> 8) & 0xFF, rgb & 0xFF);
  return name;
}

// How the terminal shows a PC colour: its colour number and whether it
// needs bold to look bright (on eight colours the bright half is the dark
// one in bold).
struct TerminalColor {
  int foreground = 0;
  bool bold = false;
};

// The terminal's colour numbers are ANSI's (or the PC's, for setf); on a
// terminal of sixteen the bright half is 8 more.
TerminalColor terminalColorOf(Color color,
                              bool sixteenColors,
                              bool pcColorOrder) {
  const int number = colorNumber(color);
  const bool bright = number >= kBrightOffset;
  const int dark = pcColorOrder ? number & 7 : kAnsiOfPc[number & 7];
  return TerminalColor{dark + (bright && sixteenColors ? kBrightOffset : 0),
                       bright && !sixteenColors};
}

}  // namespace

ScreenWriter::ScreenWriter(const TerminalStrings& strings) : strings_(strings) {
  // An attribute goes on only where the entry can turn it off again, or
  // the shell would go on in it after the game: bold and blink go off only
  // with sgr0, the colours with sgr0 or op.
  const bool attributesOff = !strings_.attributesOff.empty();
  const bool sixteenColors = strings_.colors >= 16;
  const bool colors = strings_.colors >= 8 && !strings_.foreground.empty() &&
                      (attributesOff || !strings_.colorsOff.empty());
  for (std::size_t number = 0; number < kColorCodes; ++number) {
    const Color color = kAllColors[number % kAllColors.size()];
    const TerminalColor shown =
        terminalColorOf(color, sixteenColors, strings_.pcColorOrder);
    ColorCode& code = colorCodes_[number];
    code.bold = shown.bold && !strings_.bold.empty() && attributesOff;
    code.blink =
        number >= kAllColors.size() && !strings_.blink.empty() && attributesOff;
    if (colors) {
      code.foreground =
          terminfoFormat(strings_.foreground, shown.foreground, 0);
    }
    // Bold and blink, then the colour, after all the attributes off; on
    // the page's black, or (only where every attribute can go off again)
    // the terminal's own background.
    std::string attributes = code.bold ? strings_.bold : std::string();
    if (code.blink) {
      attributes += strings_.blink;
    }
    attributes += code.foreground;
    code.whole = strings_.attributesOff + attributes;
    if (colors) {
      code.whole += terminfoFormat(strings_.background, kBlack, 0);
    }
    if (!attributesReset().empty()) {
      code.onTerminal = attributesReset() + attributes;
    }
  }
}

ColorCodes ScreenWriter::colorCodes() const {
  ColorCodes codes;
  codes.reset = attributesReset();
  // The page's colours only on its own black: light grey and white are
  // lost on a light terminal, blue on a dark one.
  if (!colorCodes_[0].foreground.empty()) {
    codes.background = terminfoFormat(strings_.background, kBlack, 0);
  }
  for (std::size_t number = 0; number < codes.colors.size(); ++number) {
    const ColorCode& code = colorCodes_[number];
    codes.colors[number] = (codes.background.empty() ? "" : code.foreground) +
                           (code.bold ? strings_.bold : "");
  }
  codes.blink = colorCodes_[kAllColors.size()].blink ? strings_.blink : "";
  const bool wrapsAtOnce = strings_.autoMargins && !strings_.newlineGlitch;
  codes.paintedColumns = columns_ <= Screen::kColumns && wrapsAtOnce
                             ? Screen::kColumns - 1
                             : Screen::kColumns;
  return codes;
}

const std::string& ScreenWriter::attributesReset() const {
  return strings_.attributesOff.empty() ? strings_.colorsOff
                                        : strings_.attributesOff;
}

void ScreenWriter::setSize(int rows, int columns, const TerminalArea& area) {
  rows_ = std::max(rows, 0);
  columns_ = std::max(columns, 0);
  const int top = std::clamp(area.top, 0, rows_);
  const int left = std::clamp(area.left, 0, columns_);
  area_ = TerminalArea{
      top, left, std::clamp(area.rows - (top - area.top), 0, rows_ - top),
      std::clamp(area.columns - (left - area.left), 0, columns_ - left)};
  shown_.assign(static_cast<std::size_t>(area_.rows) *
                    static_cast<std::size_t>(area_.columns),
                Kept{kUnknown});
  shown_.shrink_to_fit();
  cursorRow_.reset();
  cursorColumn_.reset();
}

void ScreenWriter::forget() {
  std::fill(shown_.begin(), shown_.end(), Kept{kUnknown});
  cursorRow_.reset();
  cursorColumn_.reset();
  color_.reset();
  background_ = Background::Page;
  cursorVisible_.reset();
  cursorColor_.reset();
}

void ScreenWriter::clear() {
  setColor(color_.value_or(kPlainColor), Background::Page);
  output_ += strings_.clearScreen;
  if (!strings_.clearScreen.empty()) {
    cursorRow_ = 0;
    cursorColumn_ = 0;
  }
  if (!strings_.clearScreen.empty() && strings_.backColorErase) {
    std::fill(shown_.begin(), shown_.end(), Kept{kBlank});
    return;
  }
  // The clear left the terminal's own background, or nothing: the blanks
  // of the area are painted black one by one.
  std::fill(shown_.begin(), shown_.end(), Kept{kUnknown});
  for (int row = area_.top; row < area_.top + area_.rows; ++row) {
    for (int column = area_.left; column < area_.left + area_.columns;
         ++column) {
      put(row, column, kBlank);
    }
  }
}

void ScreenWriter::setColor(TextColor color, Background background) {
  if (color_ == color && background_ == background) {
    return;
  }
  const ColorCode& to =
      colorCodes_[static_cast<std::size_t>(colorNumber(color))];
  if (background != background_ || background == Background::Terminal) {
    color_ = color;
    background_ = background;
    output_ += background == Background::Terminal ? to.onTerminal : to.whole;
    return;
  }
  if (color_) {
    // Bold and blink go off only all together, with the colours: from a
    // colour that needs neither off, only what differs is written.
    const ColorCode& from =
        colorCodes_[static_cast<std::size_t>(colorNumber(*color_))];
    if ((to.bold || !from.bold) && (to.blink || !from.blink)) {
      if (to.bold && !from.bold) {
        output_ += strings_.bold;
      }
      if (to.blink && !from.blink) {
        output_ += strings_.blink;
      }
      if (to.foreground != from.foreground) {
        output_ += to.foreground;
      }
      color_ = color;
      return;
    }
  }
  color_ = color;
  output_ += to.whole;
}

void ScreenWriter::moveTo(int row, int column) {
  if (cursorRow_ == row && cursorColumn_ == column) {
    return;
  }
  const bool known = cursorRow_.has_value() && cursorColumn_.has_value();
  if (known && cursorRow_ == row && cursorColumn_ == column + 1 &&
      !strings_.cursorLeft.empty()) {
    output_ += strings_.cursorLeft;
  } else if (!known || cursorRow_ != row || !rewriteTo(column)) {
    // The shortest way the entry has: the address, or along the row or
    // the column the cursor is on (only from where it is known to be:
    // after the last column it may have wrapped).
    std::string move = terminfoFormat(strings_.cursorAddress, row, column);
    const auto shorter = [&move](std::string other) {
      if (!other.empty() && other.size() < move.size()) {
        move = std::move(other);
      }
    };
    if (known && cursorRow_ == row) {
      shorter(column == 0 ? strings_.carriageReturn : std::string());
      shorter(terminfoFormat(strings_.columnAddress, column));
    }
    if (known && cursorColumn_ == column) {
      shorter(terminfoFormat(strings_.rowAddress, row));
    }
    output_ += move;
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

bool ScreenWriter::rewriteTo(int column) {
  // An address costs six bytes or more; a blank or a character in the
  // colour on costs one.
  constexpr int kMostRewritten = 5;
  const int from = cursorColumn_.value_or(column);
  if (column <= from || column - from > kMostRewritten || !color_) {
    return false;
  }
  const int row = *cursorRow_;
  if (!area_.contains(row, from) || !area_.contains(row, column)) {
    return false;
  }
  for (int at = from; at < column; ++at) {
    const Kept& kept = shown(row, at);
    const ShownCell& cell = kept.cell;
    if (cell.character == 0 || cell.character >= 0x80 ||
        kept.background != background_ ||
        (cell.character != U' ' && cell.color != *color_)) {
      return false;
    }
  }
  for (int at = from; at < column; ++at) {
    output_ += static_cast<char>(shown(row, at).cell.character);
  }
  return true;
}

void ScreenWriter::advance(int column, char32_t character) {
  // After the last column the cursor waits to wrap, or has wrapped; a
  // character the terminal may draw in other than one cell leaves it
  // wherever the terminal thinks.
  const bool oneCell =
      character < 0x80 || wcwidth(static_cast<wchar_t>(character)) == 1;
  if (column + 1 >= columns_ || !oneCell) {
    cursorColumn_.reset();
  } else {
    cursorColumn_ = column + 1;
  }
}

void ScreenWriter::put(int row,
                       int column,
                       const ShownCell& cell,
                       Background background) {
  if (!area_.contains(row, column)) {
    return;
  }
  // A blank looks the same in any of the PC's colours: all of them are on
  // black, and a blank has nothing to blink. The terminal's own background
  // is to be had only where the attributes can go off.
  if (colorCodes_[0].onTerminal.empty()) {
    background = Background::Page;
  }
  const Kept wanted{cell.character == U' ' ? kBlank : cell, background};
  Kept& now = shown(row, column);
  if (now == wanted) {
    return;
  }
  // In the bottom-right corner of a terminal whose margins wrap at once,
  // a character scrolls the screen: it goes in only with the wrap off.
  const bool corner = row == rows_ - 1 && column == columns_ - 1 &&
                      strings_.autoMargins && !strings_.newlineGlitch;
  if (corner &&
      (strings_.autoMarginsOff.empty() || strings_.autoMarginsOn.empty())) {
    return;
  }
  moveTo(row, column);
  if (wanted.cell.character != U' ' || !color_ || background_ != background) {
    setColor(wanted.cell.color, background);
  }
  if (corner) {
    output_ += strings_.autoMarginsOff;
  }
  appendUtf8(output_, wanted.cell.character);
  if (corner) {
    output_ += strings_.autoMarginsOn;
  }
  now = wanted;
  advance(column, wanted.cell.character);
}

bool ScreenWriter::shows(int row,
                         int column,
                         std::span<const ShownCell> cells) const {
  if (cells.empty() || !area_.contains(row, column) ||
      static_cast<std::size_t>(area_.left + area_.columns - column) <
          cells.size()) {
    return false;
  }
  const auto first =
      shown_.begin() + static_cast<std::ptrdiff_t>(indexOf(row, column));
  return std::equal(cells.begin(), cells.end(), first,
                    [](const ShownCell& cell, const Kept& now) {
                      return Kept{cell.character == U' ' ? kBlank : cell} ==
                             now;
                    });
}

void ScreenWriter::putPlain(int row, int column, std::string_view text) {
  for (const char character : text) {
    put(row, column++,
        ShownCell{static_cast<unsigned char>(character), kPlainColor});
  }
}

bool ScreenWriter::scrollUp(int top, int bottom, int rows) {
  if (strings_.scrollRegion.empty() || strings_.scrollForward.empty() ||
      strings_.cursorAddress.empty() || !area_.contains(top, area_.left) ||
      !area_.contains(bottom, area_.left) || rows <= 0 || rows > bottom - top) {
    return false;
  }
  // The row scrolled in takes the background on: the page's black, not
  // the terminal's own left on under a cursor.
  if (color_ && background_ == Background::Terminal) {
    setColor(*color_, Background::Page);
  }
  // Setting the region moves the cursor, on some terminals home.
  output_ += terminfoFormat(strings_.scrollRegion, top, bottom);
  output_ += terminfoFormat(strings_.cursorAddress, bottom, 0);
  for (int row = 0; row < rows; ++row) {
    output_ += strings_.scrollForward;
  }
  output_ += terminfoFormat(strings_.scrollRegion, 0, rows_ - 1);
  cursorRow_.reset();
  cursorColumn_.reset();
  const auto rowStart = [&](int row) {
    return shown_.begin() +
           static_cast<std::ptrdiff_t>(indexOf(row, area_.left));
  };
  std::move(rowStart(top + rows), rowStart(bottom + 1), rowStart(top));
  const bool blank = strings_.backColorErase && color_.has_value();
  std::fill(rowStart(bottom + 1 - rows), rowStart(bottom + 1),
            blank ? Kept{kBlank} : Kept{kUnknown});
  return true;
}

void ScreenWriter::placeCursor(int row, int column) {
  if (row >= 0 && row < rows_ && column >= 0 && column < columns_) {
    moveTo(row, column);
  }
}

bool ScreenWriter::setsCursorColor() const {
  return !strings_.cursorColor.empty() && !strings_.cursorColorReset.empty();
}

void ScreenWriter::setCursorColor(Color color) {
  if (!setsCursorColor() || cursorColor_ == color) {
    return;
  }
  cursorColor_ = color;
  output_ += terminfoFormatText(strings_.cursorColor, colorName(color));
}

void ScreenWriter::resetCursorColor() {
  if (cursorColor_) {
    output_ += strings_.cursorColorReset;
  }
  cursorColor_.reset();
}

const std::string& ScreenWriter::cursorColorReset() const {
  static const std::string kNone;
  return setsCursorColor() ? strings_.cursorColorReset : kNone;
}

void ScreenWriter::showCursor(bool visible) {
  if (cursorVisible_ == visible) {
    return;
  }
  cursorVisible_ = visible;
  output_ += visible ? strings_.cursorNormal : strings_.cursorInvisible;
}

}  // namespace orvak
