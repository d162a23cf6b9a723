#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/page/WindowGeometry.h"

namespace orvak {

// What the X server itself says about the game's window, where SDL's own
// idea may be wrong: without a window manager SDL takes a full-screen
// request as done and reports the screen's size, while the window stays as
// it was. Both nullopt when the window is not on X.

// The size the window's drawable really has.
std::optional<WindowSize> x11DrawableSize(SDL_Window* window);

// Whether a window manager runs that can make a window full screen (it
// announces itself and the full-screen state, as the desktop standard
// asks).
std::optional<bool> x11GrantsFullscreen(SDL_Window* window);

// Sets the title the desktop shows: _NET_WM_NAME in UTF-8 and, for older
// window managers, WM_NAME with only its ASCII characters. SDL cannot be
// left to do it: in the C locale it leaves _NET_WM_NAME as it was for a
// title that is not plain ASCII (and loses a little memory each time).
// False when the window is not on X.
bool x11SetTitle(SDL_Window* window, const std::string& title);

}  // namespace orvak
