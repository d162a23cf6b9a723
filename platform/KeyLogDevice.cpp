#include "platform/KeyLogDevice.h"

#include <algorithm>
#include <utility>

namespace orvak {

namespace {

constexpr Nanos kMilli = std::chrono::milliseconds(1);

Nanos roundedUpToMilli(Nanos time) {
  const Nanos down = time / kMilli * kMilli;
  return down == time ? time : down + kMilli;
}

}  // namespace

KeyLogDevice::KeyLogDevice(Device& inner, Setup setup)
    : inner_(inner),
      replay_(std::move(setup.replay)),
      pace_(setup.pace),
      record_(std::move(setup.record)),
      wholeMilliseconds_(setup.wholeMilliseconds),
      offset_(inner.now()) {
  if (!replaying()) {
    handOver();
  }
}

Nanos KeyLogDevice::innerMoment(Nanos moment) const {
  // The offset is negative once a silent replay has run ahead of the
  // device's clock.
  if (moment == kForever ||
      (offset_ > Nanos(0) && moment > kForever - offset_)) {
    return kForever;
  }
  return moment + offset_;
}

Nanos KeyLogDevice::now() {
  if (replaying()) {
    return virtual_;
  }
  const Nanos time = inner_.now() - offset_;
  return std::max(virtual_, wholeMilliseconds_ ? roundedUpToMilli(time) : time);
}

void KeyLogDevice::present(const Screen& screen) {
  lastPage_ = &screen;
  if (!replaying() || pace_ == ReplayPace::AsRecorded) {
    inner_.present(screen);
  }
}

ToneQueue& KeyLogDevice::tones() {
  return replaying() && pace_ == ReplayPace::Silent ? silentTones_
                                                    : inner_.tones();
}

bool KeyLogDevice::playsTones() const {
  return (replaying() && pace_ == ReplayPace::Silent) || inner_.playsTones();
}

void KeyLogDevice::ringBell() {
  if (!replaying() || pace_ == ReplayPace::AsRecorded) {
    inner_.ringBell();
  }
}

void KeyLogDevice::afterProgram(const Screen& page, const RunResult& result) {
  inner_.afterProgram(page, result);
}

std::optional<Key> KeyLogDevice::waitKey(Nanos deadline) {
  std::optional<Key> key;
  Nanos moment{0};
  if (replaying()) {
    // The log's last key keeps its moment: the real clock that takes over
    // with it would round it on.
    key = replayKey(deadline);
    moment = virtual_;
  } else {
    // The game's clock may stand up to a millisecond ahead of the
    // device's (whole milliseconds, rounded up): a deadline it has reached
    // only polls, as it would on the device's own clock.
    key = inner_.waitKey(deadline <= now() ? inner_.now()
                                           : innerMoment(deadline));
    moment = now();
  }
  if (key && record_) {
    record_(LoggedKey{moment, *key});
  }
  return key;
}

std::optional<Key> KeyLogDevice::replayKey(Nanos deadline) {
  const LoggedKey next = replay_[next_];
  const Nanos target = std::max(virtual_, std::min(deadline, next.moment));
  if (!catchUp(target)) {
    // The player broke at a moment of the device's clock, which the log's
    // clock has followed so far.
    if (pace_ == ReplayPace::AsRecorded) {
      virtual_ = std::clamp(inner_.now() - offset_, virtual_, target);
    }
    next_ = replay_.size();
    handOver();
    return Key::of(KeyCode::Break);
  }
  virtual_ = target;
  if (next.moment > target) {
    return std::nullopt;
  }
  if (++next_ == replay_.size()) {
    handOver();
  }
  return next.key;
}

bool KeyLogDevice::catchUp(Nanos moment) {
  if (pace_ == ReplayPace::Silent) {
    const std::int64_t due = samplesDueBy(moment, kSilentSampleRateHz);
    if (due > silentSamples_) {
      silentTones_.advance(due - silentSamples_);
      silentSamples_ = due;
    }
    // Only looked at, never waited for, and only now and then: each look
    // may give the device's host its turn, which would cost more than the
    // replay itself. The player's Break still counts.
    const Nanos real = inner_.now();
    if (real - lastLook_ < kSilentLookInterval) {
      return true;
    }
    lastLook_ = real;
    while (const std::optional<Key> key = inner_.waitKey(inner_.now())) {
      if (key->code == KeyCode::Break) {
        return false;
      }
    }
    return true;
  }
  const Nanos until = innerMoment(moment);
  while (inner_.now() < until) {
    if (const std::optional<Key> key = inner_.waitKey(until);
        key && key->code == KeyCode::Break) {
      return false;
    }
  }
  return true;
}

void KeyLogDevice::handOver() {
  // The device's clock goes on from the moment the log reached, never back.
  offset_ = inner_.now() - virtual_;
  if (pace_ == ReplayPace::Silent) {
    silentTones_.silence();
    if (lastPage_ != nullptr) {
      inner_.present(*lastPage_);
    }
  }
}

}  // namespace orvak
