// The X error filter of the window edition, in a real X server (this
// binary runs on an X server of its own): a wake-up that reaches the server
// after the game's window is gone must not end the game, and every other X
// error must still reach the handler in force before.

#include "platform/window/StaleWakeupFilter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/window/WindowDevice.h"

// Last: Xlib's macros (None, Bool) clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace orvak {
namespace {

// The request codes of the errors that reached the recording handler.
std::vector<unsigned char>& recordedRequests() {
  static std::vector<unsigned char> requests;
  return requests;
}

int recordError(Display*, XErrorEvent* error) {
  recordedRequests().push_back(error->request_code);
  return 0;
}

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Two connections to the server, the way SDL holds them: a window is made
// and destroyed on the first, and the second then sends to it.
class StaleWakeupFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    recordedRequests().clear();
    previous_ = XSetErrorHandler(recordError);
    windowConnection_.reset(XOpenDisplay(nullptr));
    wakeupConnection_.reset(XOpenDisplay(nullptr));
    ASSERT_NE(windowConnection_, nullptr)
        << "no X server (run through tests/x-server)";
    ASSERT_NE(wakeupConnection_, nullptr);
  }

  void TearDown() override {
    wakeupConnection_.reset();
    windowConnection_.reset();
    XSetErrorHandler(previous_);
  }

  // A window that the server has already destroyed.
  Window goneWindow() {
    Display* display = windowConnection_.get();
    const Window window = XCreateSimpleWindow(
        display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
  }

  // What SDL's wake-up does: a client message to the window, flushed, and
  // the answer read (as closing the connection would).
  void sendWakeup(Window window) {
    Display* display = wakeupConnection_.get();
    XClientMessageEvent event{};
    event.type = ClientMessage;
    event.display = display;
    event.window = window;
    event.format = 32;
    XSendEvent(display, window, False, NoEventMask,
               reinterpret_cast<XEvent*>(&event));
    XSync(display, False);
  }

  DisplayPtr windowConnection_;
  DisplayPtr wakeupConnection_;

 private:
  XErrorHandler previous_ = nullptr;
};

TEST_F(StaleWakeupFilterTest, IgnoresAWakeupToAGoneWindowAndPassesOnTheRest) {
  const Window gone = goneWindow();
  {
    const StaleWakeupFilter filter;
    sendWakeup(gone);
    EXPECT_TRUE(recordedRequests().empty());

    // The same window used by any other request is still an error.
    XMapWindow(wakeupConnection_.get(), gone);
    XSync(wakeupConnection_.get(), False);
    EXPECT_EQ(recordedRequests(), std::vector<unsigned char>{X_MapWindow});
  }
  // Once the filter is gone, the handler before it is in force again.
  recordedRequests().clear();
  sendWakeup(gone);
  EXPECT_EQ(recordedRequests(), std::vector<unsigned char>{X_SendEvent});
}

TEST_F(StaleWakeupFilterTest, TheWindowDeviceKeepsItForItsWholeLife) {
  const Window gone = goneWindow();
  {
    const std::unique_ptr<WindowDevice> device = WindowDevice::open();
    ASSERT_NE(device, nullptr);
    sendWakeup(gone);
    EXPECT_TRUE(recordedRequests().empty());
  }
  sendWakeup(gone);
  EXPECT_EQ(recordedRequests(), std::vector<unsigned char>{X_SendEvent});
}

}  // namespace
}  // namespace orvak
