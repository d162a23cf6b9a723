#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Bitmap.h"
#include "platform/core/Color.h"
#include "platform/core/Screen.h"
#include "platform/page/PictureStyle.h"

namespace orvak {

// A picture said in words, as plain lines and transcripts give it:
// "[PICTURE: A STARSHIP ABOVE THE CURVE OF A PLANET]", and its newline.
std::string pictureLine(std::string_view description);

class CodePage437;

// The braille dots of the graphics cell in `row`, `column` (from 1).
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
// any other cell with pixels set shows its pixels in the picture style,
// and a cell with none is blank. In words, the drawing is left out and the
// picture's line of words stands on the middle row instead, wherever no
// text is. A byte with no character of its own in Unicode (the control
// codes' pictures) is drawn from its glyph in the style (braille in
// words). Where the terminal takes only ASCII, characters past it show as
// '?' and every drawing is in ASCII.
class PageView {
 public:
  // Text in the graphics mode is drawn in the bitmap's white.
  static constexpr TextColor kGraphicsColor = Color::BrightWhite;
  // The row the picture's words stand on in words: the middle one, which
  // a view one row short of the page always keeps.
  static constexpr int kWordsRow = 13;

  PageView(const CodePage437& codePage,
           bool unicode,
           PictureStyle pictures = PictureStyle::Braille);

  ShownCell cell(const Screen& screen, int row, int column) const;
  // The cell's text alone: in the graphics mode the character printed
  // there where the cell shows its glyph, else a blank.
  ShownCell textCell(const Screen& screen, int row, int column) const;
  // What marks a view of the page that leaves rows with something on them
  // out: an arrow down, or a 'v' where the view takes only ASCII.
  ShownCell outOfViewMark() const;
  // The row's cells as UTF-8, trailing blanks trimmed.
  std::string rowText(const Screen& screen, int row) const;
  // The whole page: its rows down to the last with anything on it, each
  // ended by a newline, then the picture's words when it has them.
  std::string pageText(const Screen& screen) const;
  bool unicode() const { return unicode_; }
  PictureStyle pictures() const { return pictures_; }

 private:
  char32_t drawn(CellPixels rows) const;
  char32_t characterOf(std::uint8_t byte) const;

  const CodePage437& codePage_;
  bool unicode_;
  PictureStyle pictures_;
  // What draws the pixels: the style, but ASCII where the terminal takes
  // nothing else, and braille for the control codes' glyphs in words.
  PictureStyle drawing_;
};

}  // namespace orvak
