#pragma once

namespace orvak {

// Keeps SDL's wake-up of its own event wait from ending the game.
//
// While the window edition waits on its events, every event that SDL
// queues (a key, the window's close) also makes SDL send a wake-up
// message to the game's window on a second X connection. When that
// event is the one that ends the game, the window can be destroyed before
// the X server has read the wake-up; the server then answers BadWindow on
// the second connection, and Xlib's default handler, run when SDL closes
// that connection, exits the process with status 1 instead of the game's
// own 0.
//
// While a filter lives, exactly that error (BadWindow on X_SendEvent) is
// ignored; every other X error goes on to the handler that was in force
// before. Create it before SDL's video starts and destroy it after the
// video has stopped: SDL chains its own handler to the one it finds at
// start and puts that one back when it stops, so the filter sees the
// errors of both connections for their whole lives.
class StaleWakeupFilter {
 public:
  StaleWakeupFilter();
  ~StaleWakeupFilter();
  StaleWakeupFilter(const StaleWakeupFilter&) = delete;
  StaleWakeupFilter& operator=(const StaleWakeupFilter&) = delete;
};

}  // namespace orvak
