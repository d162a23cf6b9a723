#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/Device.h"
#include "platform/core/LoggedKey.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

// How the keys of a log are played before the player takes over.
enum class ReplayPace : std::uint8_t {
  // At their moments on the device's clock: the run shows and sounds as it
  // did (on the headless device's virtual clock, as fast as it computes).
  AsRecorded,
  // At once, on a virtual clock of its own, with no tone and no page shown
  // until the log ends: a run resumed where it stood.
  Silent,
};

// The one place every key of a run passes, between the device and the
// session: it keeps the game's clock (from the run's start) and hands each
// key the game takes, with its moment, to `record`. Given a log, it plays
// that log's keys first, at their moments, on a clock that the log
// drives; the player's keys meanwhile are dropped, but Break ends the
// replay and breaks. When the log ends the device's own clock takes over
// from the same moment and the player's keys come through.
class KeyLogDevice : public Device {
 public:
  using Recorder = std::function<void(const LoggedKey&)>;

  struct Setup {
    std::vector<LoggedKey> replay;
    ReplayPace pace = ReplayPace::AsRecorded;
    Recorder record = {};
    // The clock rounded up to whole milliseconds, so a log of a real
    // clock stays short; a virtual clock keeps its nanoseconds.
    bool wholeMilliseconds = false;
  };

  KeyLogDevice(Device& inner, Setup setup);

  bool replaying() const { return next_ < replay_.size(); }

  void present(const Screen& screen) override;
  std::optional<Key> waitKey(Nanos deadline) override;
  Nanos now() override;
  ToneQueue& tones() override;
  bool playsTones() const override;
  void ringBell() override;
  void afterProgram(const Screen& page, const RunResult& result) override;

 private:
  std::optional<Key> replayKey(Nanos deadline);
  // Lets the clock reach `moment`; false when the player broke meanwhile.
  bool catchUp(Nanos moment);
  void handOver();
  Nanos innerMoment(Nanos moment) const;

  Device& inner_;
  std::vector<LoggedKey> replay_;
  std::size_t next_ = 0;
  ReplayPace pace_;
  Recorder record_;
  bool wholeMilliseconds_;
  // The game's clock while the log plays; then the device's, less offset_.
  Nanos virtual_{0};
  Nanos offset_{0};
  // The silent replay's own speaker, played by the virtual clock.
  static constexpr int kSilentSampleRateHz = 48000;
  ToneQueue silentTones_{kSilentSampleRateHz};
  std::int64_t silentSamples_ = 0;
  // How often a silent replay looks for the player's Break, on the
  // device's clock.
  static constexpr Nanos kSilentLookInterval = std::chrono::milliseconds(50);
  Nanos lastLook_{0};
  const Screen* lastPage_ = nullptr;
};

}  // namespace orvak
