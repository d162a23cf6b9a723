#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/page/PixelPresenter.h"

namespace orvak {

// Puts `area` of the window onto its surface from `source`, 0xRRGGBB words
// from the area's corner, `pitchBytes` a row.
void copyToWindow(SDL_Surface* surface,
                  const PixelRect& area,
                  const std::uint8_t* source,
                  int pitchBytes);
// The same from the presenter's pixels of the area.
void copyPicture(SDL_Surface* surface,
                 const PixelPresenter& picture,
                 const PixelRect& area);

}  // namespace orvak
