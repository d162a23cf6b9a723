/*
 * Copies a rectangle of 32-bit pixels onto a window surface, converting them to the surface's own
 * format. copyPicture finds the rectangle's corner in the presenter's pixels and hands over to
 * copyToWindow. Neither clips, so the area must lie within both surface and source, and the caller
 * still has to update the window.
 */
#include "platform/window/WindowPixels.h"

#include <cstddef>

namespace orvak {

void copyToWindow(SDL_Surface* surface,
                  const PixelRect& area,
                  const std::uint8_t* source,
                  int pitchBytes) {
  if (area.widthPixels <= 0 || area.heightPixels <= 0) {
    return;
  }
  const bool locked = SDL_MUSTLOCK(surface);
  if (locked && SDL_LockSurface(surface) != 0) {
    return;
  }
  // With 4 bytes a pixel and a pitch of 2560, an area at x 10, y 2 starts 5120 + 40 = 5160 bytes
  // in.
  auto* target =
      static_cast<std::uint8_t*>(surface->pixels) +
      static_cast<std::ptrdiff_t>(area.y) * surface->pitch +
      static_cast<std::ptrdiff_t>(area.x) * surface->format->BytesPerPixel;
  SDL_ConvertPixels(area.widthPixels, area.heightPixels, SDL_PIXELFORMAT_RGB888,
                    source, pitchBytes, surface->format->format, target,
                    surface->pitch);
  if (locked) {
    SDL_UnlockSurface(surface);
  }
}

void copyPicture(SDL_Surface* surface,
                 const PixelPresenter& picture,
                 const PixelRect& area) {
  if (area.widthPixels <= 0 || area.heightPixels <= 0) {
    return;
  }
  copyToWindow(surface, area,
               picture.pixels() +
                   static_cast<std::ptrdiff_t>(area.y) * picture.pitchBytes() +
                   static_cast<std::ptrdiff_t>(area.x) *
                       static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)),
               picture.pitchBytes());
}

}  // namespace orvak
