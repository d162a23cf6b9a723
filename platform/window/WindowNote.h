#pragma once

#include <string_view>

#include "platform/page/PageRenderer.h"
#include "platform/page/WindowGeometry.h"

namespace orvak {

// A note of the window's own ("Screenshot saved", "Sound off"), shown on
// the window for a while as well as in its title, which nobody sees in
// full screen or without a window manager. It is drawn over the window's
// pixels only: the page and its screenshots never hold it.

// The note's glyphs are the PC's 8x16 ones blown up by this whole factor:
// about the size of the page's own text, never below 1.
int noteGlyphScale(const PixelRect& picture);

// The note as pixels: its text in light grey on black, with half a glyph
// of black around it.
Frame noteImage(std::string_view text, int glyphScale);

// Where a note of `note` size goes in a window of `window` whose 4:3
// picture is `picture`: centred in the margin below the picture, else at
// the foot of the margin beside it, else, where no margin holds it, over
// the bottom of the picture, centred. Never left of or above the window.
PixelRect notePlacement(WindowSize window,
                        const PixelRect& picture,
                        WindowSize note);

}  // namespace orvak
