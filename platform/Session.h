#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/Device.h"
#include "platform/core/Key.h"
#include "platform/core/Screen.h"

namespace orvak {

// What the three services of one run share: the page, the keys typed ahead
// and the device's clock and tones. Every service operation starts with
// checkBreak; every wait goes through here, so Break and Pause act the same
// wherever the game waits. The session owns the page for the whole run; the
// device sees it only as it is presented.
class Session {
 public:
  using ReadObserver = std::function<void(const Screen&)>;
  // The line editor's refusal on the speaker.
  static constexpr int kBellHz = 800;
  static constexpr float kBellTicks = 4.5f;  // about a quarter second

  explicit Session(Device& device, ReadObserver atRead = {});
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Device& device() { return device_; }
  void present();

  // Takes keys typed so far into the type-ahead, acting on Break and Pause.
  void checkBreak();
  // The next key of the type-ahead, waiting for one when there is none.
  Key nextKey();
  // Waits until the clock reaches `deadline`, as checkBreak all the while.
  void waitUntil(Nanos deadline);
  // Waits for `length` of the game's own time: it stands still while the
  // Pause key holds the program.
  void pauseFor(Nanos length);
  // Queues a tone once the queue takes another: at most one waits and the
  // sounding one has at most one period left.
  void queueTone(int frequencyHz, int periods);
  // The line editor's refusal: a short tone, or the device's own bell. A
  // refusal while the bell still sounds is that same bell, so a flood of
  // refused keys costs one bell's time, not one each.
  void bell();
  // Called as a line read starts, with the prompt on the page.
  void readStarts();
  [[noreturn]] void breakProgram();

 private:
  void awaitTonePacing();
  // Acts on Break and Pause at once; holds any other key for the next read.
  void take(Key key);

  Device& device_;
  Screen screen_;
  std::deque<Key> typeAhead_;
  ReadObserver atRead_;
  // When the last bell falls silent, on the device's clock.
  Nanos bellEndsAt_{0};
};

}  // namespace orvak
