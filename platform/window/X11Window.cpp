/*
 * Goes past SDL to the X server, to set the window's title, read its real size and learn whether
 * full screen can be granted. Each public function first asks x11Handle for the display and window
 * behind the SDL window, and gives up with false or nullopt when there is none, so callers can
 * tell "not on X" from an answer. The full-screen check reads the root window's properties through
 * propertyItems, where an absent property and an empty one look the same.
 */
#include "platform/window/X11Window.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <vector>

// Last: Xlib's macros clash with names in other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace orvak {

namespace {

struct X11Handle {
  Display* display = nullptr;
  Window window = 0;
};

std::optional<X11Handle> x11Handle(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this field to learn which layout of the struct the caller was built
  // with, and fails if it is not filled in first.
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
    return std::nullopt;
  }
  return X11Handle{info.info.x11.display, info.info.x11.window};
}

// The 32-bit items of a window's property of `type`, at most `mostItems`;
// empty when it is not there.
std::vector<unsigned long> propertyItems(Display* display,
                                         Window window,
                                         const char* name,
                                         Atom type,
                                         long mostItems) {
  Atom gotType = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> found;
  // Success alone is not enough: Xlib also returns it for a property that is missing or has
  // another type, so the type and format are checked before the data is read.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0,
                         mostItems, False, type, &gotType, &format, &items,
                         &after, &data) == Success &&
      data != nullptr && gotType == type && format == 32) {
    // Xlib hands over 32-bit items as an array of long, which is 8 bytes each on 64-bit Linux;
    // reading them as 32-bit integers would split every item in two.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    found.assign(values, values + items);
  }
  // The buffer is Xlib's and must be freed even when its type or format was refused; the items
  // were copied out above.
  if (data != nullptr) {
    XFree(data);
  }
  return found;
}

}  // namespace

bool x11SetTitle(SDL_Window* window, const std::string& title) {
  const std::optional<X11Handle> x11 = x11Handle(window);
  if (!x11) {
    return false;
  }
  XChangeProperty(x11->display, x11->window,
                  XInternAtom(x11->display, "_NET_WM_NAME", False),
                  XInternAtom(x11->display, "UTF8_STRING", False), 8,
                  PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  // A character beyond ASCII (each of its bytes) becomes a hyphen: the
  // title's dash.
  std::string ascii;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const auto byte = static_cast<unsigned char>(title[i]);
    if (byte < 0x80) {
      ascii += title[i];
    } else if ((byte & 0xC0) != 0x80) {
      // Only the first byte of a UTF-8 sequence adds a hyphen; continuation bytes (10xxxxxx) add
      // nothing. An em dash, E2 80 94, thus gives one hyphen: E2 & C0 is C0, while 80 and 94 both
      // give 80.
      ascii += '-';
    }
  }
  XChangeProperty(x11->display, x11->window, XA_WM_NAME, XA_STRING, 8,
                  PropModeReplace,
                  reinterpret_cast<const unsigned char*>(ascii.data()),
                  static_cast<int>(ascii.size()));
  // Xlib buffers requests; without the flush the new title could wait there until some later call
  // sends it.
  XFlush(x11->display);
  return true;
}

std::optional<WindowSize> x11DrawableSize(SDL_Window* window) {
  const std::optional<X11Handle> x11 = x11Handle(window);
  if (!x11) {
    return std::nullopt;
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x11->display, x11->window, &attributes) == 0) {
    return std::nullopt;
  }
  return WindowSize{attributes.width, attributes.height};
}

std::optional<bool> x11GrantsFullscreen(SDL_Window* window) {
  const std::optional<X11Handle> x11 = x11Handle(window);
  if (!x11) {
    return std::nullopt;
  }
  // A window manager that follows the desktop standard names its check
  // window on the root while it runs, and lists the states it supports.
  constexpr long kMostAtoms = 4096;
  const Window root = DefaultRootWindow(x11->display);
  // On X but without a window manager the answer is a definite false, not nullopt.
  if (propertyItems(x11->display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW,
                    1)
          .empty()) {
    return false;
  }
  const std::vector<unsigned long> supported =
      propertyItems(x11->display, root, "_NET_SUPPORTED", XA_ATOM, kMostAtoms);
  const Atom fullscreen =
      XInternAtom(x11->display, "_NET_WM_STATE_FULLSCREEN", False);
  // A state listed beyond the first kMostAtoms entries would count as unsupported.
  return std::find(supported.begin(), supported.end(), fullscreen) !=
         supported.end();
}

}  // namespace orvak
