#include "platform/window/X11Window.h"

#include <SDL_syswm.h>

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
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
    return std::nullopt;
  }
  return X11Handle{info.info.x11.display, info.info.x11.window};
}

// The window a window manager names in the root's _NET_SUPPORTING_WM_CHECK:
// it is there while the manager runs.
std::optional<Window> checkWindowOf(Display* display, Window owner) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::optional<Window> found;
  if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type,
                         &format, &items, &after, &data) == Success &&
      data != nullptr && type == XA_WINDOW && format == 32 && items == 1) {
    found = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) {
    XFree(data);
  }
  return found;
}

bool supportsFullscreenState(Display* display, Window root) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  const Atom fullscreen =
      XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  constexpr long kMostAtoms = 4096;
  if (XGetWindowProperty(display, root, supported, 0, kMostAtoms, False,
                         XA_ATOM, &type, &format, &items, &after,
                         &data) == Success &&
      data != nullptr && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < items && !found; ++i) {
      found = atoms[i] == fullscreen;
    }
  }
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
  const Window root = DefaultRootWindow(x11->display);
  return checkWindowOf(x11->display, root).has_value() &&
         supportsFullscreenState(x11->display, root);
}

}  // namespace orvak
