/*
 * Renders a short text as pixels and works out where that image goes in a window. The glyph scale
 * comes from the picture's height, the image from text and scale, and the placement from the
 * image's size. Nothing here keeps state or touches a window, so clipping the image is left to the
 * caller.
 */
#include "platform/window/WindowNote.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Glyphs.h"
#include "platform/page/Palette.h"

namespace orvak {

namespace {

constexpr int kGlyphWidthPixels = 8;
constexpr int kGlyphHeightPixels = 16;
// Black around the text: half a glyph across, an eighth of one down.
constexpr int kSidePaddingPixels = kGlyphWidthPixels / 2;
constexpr int kTopPaddingPixels = kGlyphHeightPixels / 8;

int centred(int start, int room, int length) {
  return start + (room - length) / 2;
}

}  // namespace

// Whole division drops fractions: a picture 2.5 times the base height gives 2, and one shorter
// than the base gives 0, which is raised to 1.
int noteGlyphScale(const PixelRect& picture) {
  return std::max(1, picture.heightPixels / kBaseWindowSize.heightPixels);
}

Frame noteImage(std::string_view text, int glyphScale) {
  const int scale = std::max(glyphScale, 1);
  Frame note;
  // Ten characters at scale 2 give (80 + 8) * 2 = 176 by (16 + 4) * 2 = 40 pixels.
  note.widthPixels = (static_cast<int>(text.size()) * kGlyphWidthPixels +
                      2 * kSidePaddingPixels) *
                     scale;
  note.heightPixels = (kGlyphHeightPixels + 2 * kTopPaddingPixels) * scale;
  note.pixels.assign(static_cast<std::size_t>(note.widthPixels) *
                         static_cast<std::size_t>(note.heightPixels),
                     rgbOf(Color::Black));
  const std::uint32_t ink = rgbOf(Color::LightGrey);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto glyph = glyph8x16(static_cast<std::uint8_t>(text[i]));
    const int left =
        (kSidePaddingPixels + static_cast<int>(i) * kGlyphWidthPixels) * scale;
    for (int y = 0; y < kGlyphHeightPixels * scale; ++y) {
      const std::uint8_t bits = glyph[static_cast<std::size_t>(y / scale)];
      const int row = kTopPaddingPixels * scale + y;
      for (int x = 0; x < kGlyphWidthPixels * scale; ++x) {
        // Bit 7 is the leftmost pixel: at scale 2, x 0 and 1 test 0x80, x 14 and 15 test 0x01.
        if ((bits & (0x80 >> (x / scale))) != 0) {
          note.pixels[static_cast<std::size_t>(row * note.widthPixels + left +
                                               x)] = ink;
        }
      }
    }
  }
  return note;
}

PixelRect notePlacement(WindowSize window,
                        const PixelRect& picture,
                        WindowSize note) {
  const int below = window.heightPixels - (picture.y + picture.heightPixels);
  const int beside = window.widthPixels - (picture.x + picture.widthPixels);
  PixelRect placed{0, 0, note.widthPixels, note.heightPixels};
  // In a 600x800 window with a 600x450 picture at y 175, 175 rows are free below; a 176x40 note
  // lands at x 212, y 625 + 67 = 692.
  if (below >= note.heightPixels && window.widthPixels >= note.widthPixels) {
    placed.x = centred(0, window.widthPixels, note.widthPixels);
    placed.y =
        centred(picture.y + picture.heightPixels, below, note.heightPixels);
  } else if (beside >= note.widthPixels &&
             picture.heightPixels >= note.heightPixels) {
    placed.x =
        centred(picture.x + picture.widthPixels, beside, note.widthPixels);
    placed.y = picture.y + picture.heightPixels - note.heightPixels;
  } else {
    placed.x = centred(picture.x, picture.widthPixels, note.widthPixels);
    placed.y = picture.y + picture.heightPixels - note.heightPixels;
  }
  // Centring a note wider than its room can give a negative x; starting at 0 keeps the beginning
  // of the text in view.
  placed.x = std::max(placed.x, 0);
  placed.y = std::max(placed.y, 0);
  return placed;
}

}  // namespace orvak
