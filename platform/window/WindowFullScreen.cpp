#include "platform/window/WindowFullScreen.h"

#include "platform/window/X11Window.h"

namespace orvak {

bool WindowFullScreen::on(SDL_Window* window) const {
  return coveringDesktop_ ||
         (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool WindowFullScreen::set(SDL_Window* window,
                           bool fullscreen,
                           WindowSize drawable) {
  if (coveringDesktop_ && !fullscreen) {
    // Back to the window as it was.
    coveringDesktop_ = false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
  } else if (fullscreen && x11GrantsFullscreen(window) == false) {
    // No window manager to grant a full screen (SDL would take the window
    // for the whole screen while it stays as it was): the window itself
    // covers the desktop, with no border, and remembers where it was.
    SDL_Rect desktop{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop) !=
        0) {
      return false;
    }
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    windowed_.w = drawable.widthPixels;
    windowed_.h = drawable.heightPixels;
    coveringDesktop_ = true;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, desktop.x, desktop.y);
    SDL_SetWindowSize(window, desktop.w, desktop.h);
    SDL_RaiseWindow(window);
  } else {
    SDL_SetWindowFullscreen(window,
                            fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  return true;
}

}  // namespace orvak
