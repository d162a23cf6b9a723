#include "platform/window/StaleWakeupFilter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace orvak {

namespace {

// Xlib calls its error handler as a plain function, one per process, so
// the handler it replaced can only be kept here.
XErrorHandler previousHandler = nullptr;

int filterErrors(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
    return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

StaleWakeupFilter::StaleWakeupFilter() {
  previousHandler = XSetErrorHandler(filterErrors);
}

StaleWakeupFilter::~StaleWakeupFilter() {
  XSetErrorHandler(previousHandler);
  previousHandler = nullptr;
}

}  // namespace orvak
