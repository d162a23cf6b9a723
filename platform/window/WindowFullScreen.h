#pragma once

#include <SDL.h>

#include "platform/page/WindowGeometry.h"

namespace orvak {

// Full screen and back for the window: the window manager's where one
// grants it; without one, the window itself made borderless over the whole
// desktop, and put back where it was after.
class WindowFullScreen {
 public:
  bool on(SDL_Window* window) const;
  // Full screen, or the window again; `drawable` is the size the window
  // has now. False when nothing changed (the desktop's size is unknown).
  bool set(SDL_Window* window, bool fullscreen, WindowSize drawable);

 private:
  bool coveringDesktop_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before
};

}  // namespace orvak
