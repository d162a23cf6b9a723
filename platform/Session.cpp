/*
 * Brings the keys, waits and tones of one run together. Keys that arrive while the game runs or
 * waits go to take(), which queues ordinary ones for nextKey() and handles Break and Pause on the
 * spot. Break ends in a thrown ProgramEnd, so a wait here may never return to its caller; playOn
 * turns the exception into the run's result. Tones are paced through the same waits, so keys are
 * still handled while the queue is full.
 */
#include "platform/Session.h"

#include <string_view>
#include <utility>

#include "platform/ProgramEnd.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

namespace {

constexpr std::string_view kBreakMark = "*Break*";
constexpr std::string_view kBreakNotice = "Hit any key to return to system";

}  // namespace

Session::Session(Device& device, ReadObserver atRead)
    : device_(device), atRead_(std::move(atRead)) {}

void Session::present() {
  device_.present(screen_);
}

Key Session::nextKey() {
  checkBreak();
  for (;;) {
    if (!typeAhead_.empty()) {
      const Key key = typeAhead_.front();
      typeAhead_.pop_front();
      return key;
    }
    if (const auto key = device_.waitKey(kForever)) {
      // This may add nothing to the type-ahead, as when Pause and its resume key are both
      // swallowed, hence the loop.
      take(*key);
    }
  }
}

void Session::take(Key key) {
  if (key.code == KeyCode::Break) {
    breakProgram();
  }
  if (key.code == KeyCode::Pause) {
    // Suspended until the next ordinary key, which is swallowed.
    for (;;) {
      const auto resume = device_.waitKey(kForever);
      if (!resume) {
        continue;
      }
      if (resume->code == KeyCode::Break) {
        breakProgram();
      }
      if (resume->code != KeyCode::Pause) {
        return;
      }
    }
  }
  typeAhead_.push_back(key);
}

void Session::checkBreak() {
  while (const auto key = device_.waitKey(device_.now())) {
    take(*key);
  }
}

void Session::waitUntil(Nanos deadline) {
  checkBreak();
  while (device_.now() < deadline) {
    if (const auto key = device_.waitKey(deadline)) {
      take(*key);
    }
  }
}

void Session::pauseFor(Nanos length) {
  // Only the time spent waiting here is counted, not the time spent
  // suspended in take(), so the rest of the pause still runs after the
  // resume.
  checkBreak();
  Nanos remaining = length;
  while (remaining > Nanos{0}) {
    const Nanos start = device_.now();
    const std::optional<Key> key = device_.waitKey(start + remaining);
    // Measured before take() runs: a Pause key 300 ms into a one-second pause leaves 700 ms to
    // wait, however long the hold lasts.
    remaining -= device_.now() - start;
    if (key) {
      take(*key);
    }
  }
}

void Session::awaitTonePacing() {
  ToneQueue& tones = device_.tones();
  while (const std::int64_t samples = tones.samplesUntilPaced()) {
    // The queue is asked again after each wait, so a push follows only a count of 0.
    waitUntil(device_.now() + timeOfSamples(samples, tones.sampleRateHz()));
  }
}

void Session::queueTone(int frequencyHz, int periods) {
  awaitTonePacing();
  device_.tones().push(frequencyHz, periods);
}

void Session::bell() {
  if (device_.now() < bellEndsAt_) {
    return;
  }
  // 22 x 4.5 = 99 steps, and 99 + 49 = 148 periods, about 0.254 s.
  const int periods = tonePeriods(kBellTicks);
  if (!device_.playsTones()) {
    device_.ringBell();
    bellEndsAt_ = device_.now() + timeOfSamples(periods * kPitCountsPerPeriod,
                                                static_cast<int>(kPitHz));
    return;
  }
  // Queued behind whatever still sounds, so it follows those tones.
  queueTone(kBellHz, periods);
  ToneQueue& tones = device_.tones();
  bellEndsAt_ = device_.now() +
                timeOfSamples(tones.samplesUntilSilent(), tones.sampleRateHz());
}

void Session::readStarts() {
  if (atRead_) {
    atRead_(screen_);
  }
}

void Session::breakProgram() {
  device_.tones().silence();
  typeAhead_.clear();
  // Read straight from the device, not through take(), where a second Break would start this
  // routine again; a key left over would answer the notice at once.
  while (device_.waitKey(device_.now())) {
  }
  screen_.showCursor(false);
  for (const char byte : kBreakMark) {
    screen_.putByte(static_cast<std::uint8_t>(byte));
  }
  screen_.endLine();
  for (const char byte : kBreakNotice) {
    screen_.putByte(static_cast<std::uint8_t>(byte));
  }
  present();
  device_.waitKey(kForever);
  screen_.endLine();
  screen_.setMode(ScreenMode::TextMode);
  present();
  throw ProgramEnd{0};
}

}  // namespace orvak
