#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Bitmap.h"
#include "platform/core/Color.h"
#include "platform/core/Screen.h"

namespace orvak {

// A picture said in words, as plain lines and transcripts give it:
// "[PICTURE: A STARSHIP ABOVE THE CURVE OF A PLANET]", and its newline.
std::string pictureLine(std::string_view description);

class CodePage437;

// The side of a cell of the graphics mode's bitmap, in pixels.
inline constexpr int kCellPixels = 8;

// Unicode braille patterns: U+2800 plus one bit per dot. A terminal cell
// holds two columns of four dots.
inline constexpr char32_t kBrailleBase = U'\u2800';

// The dots of the graphics cell in `row`, `column` (from 1): dot d is set
// when any pixel of its 4x2 block is, in the bit order of the braille
// patterns (dots 1-3 and 7 down the left half, 4-6 and 8 down the right).
std::uint8_t brailleDots(const Bitmap& bitmap, int row, int column);

// Whether the cell's 8x8 pixels are exactly the PC glyph of `byte`.
bool cellShowsGlyph(const Bitmap& bitmap,
                    int row,
                    int column,
                    std::uint8_t byte);

// What one cell of the page shows as text.
struct ShownCell {
  char32_t character = U' ';
  TextColor color = Screen::kStartColor;
  friend constexpr bool operator==(const ShownCell&,
                                   const ShownCell&) = default;
};

// The page as text, for every view of it that is not pixels: the terminal's
// cells, plain lines, the transcript and the web page's reading view. In
// the text mode a cell shows its
// byte's character in its colour; in the graphics mode a cell whose pixels
// are the glyph of the character last printed there shows that character,
// any other cell with pixels set shows the braille pattern of its pixels,
// and a cell with none is blank. A byte with no character of its own in
// Unicode (the control codes' pictures) is drawn as the braille of its
// glyph. Where the terminal takes only ASCII, characters past it show as
// '?' and braille as a dot, colon or hash by how much of the cell is lit.
class PageView {
 public:
  // Text in the graphics mode is drawn in the bitmap's white.
  static constexpr TextColor kGraphicsColor = Color::BrightWhite;

  PageView(const CodePage437& codePage, bool unicode);

  ShownCell cell(const Screen& screen, int row, int column) const;
  // What marks a view of the page that leaves rows with something on them
  // out: an arrow down, or a 'v' where the view takes only ASCII.
  ShownCell outOfViewMark() const;
  // The row's cells as UTF-8, trailing blanks trimmed.
  std::string rowText(const Screen& screen, int row) const;
  // The whole page: its rows down to the last with anything on it, each
  // ended by a newline, then the picture's words when it has them.
  std::string pageText(const Screen& screen) const;
  bool unicode() const { return unicode_; }

 private:
  char32_t fromDots(std::uint8_t dots) const;
  char32_t characterOf(std::uint8_t byte) const;

  const CodePage437& codePage_;
  bool unicode_;
};

}  // namespace orvak
