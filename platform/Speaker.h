#pragma once

namespace orvak {

class Session;

// Square-wave tones through the device's tone queue.
class Speaker {
 public:
  explicit Speaker(Session& session) : session_(session) {}

  // Queues a tone of `durationTicks` clock ticks (65536 / 1 193 180 s each)
  // after waiting until at most one tone waits and the sounding one has at
  // most one period left.
  void tone(int frequencyHz, float durationTicks);
  // The siren: 440 up to 1000 Hz in steps of 20, then 1000 down to 460 Hz
  // in steps of 30; 48 tones.
  void sweep(float upTicks, float downTicks);

 private:
  Session& session_;
};

}  // namespace orvak
