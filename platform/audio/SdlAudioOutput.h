#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "platform/audio/AudioClock.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SquareSynth.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

// The tone queue on the machine's sound card, through SDL's audio subsystem
// alone (no window needed). The audio callback renders the queue; the
// samples it has rendered are the program's clock.
class SdlAudioOutput final : public AudioOutput {
 public:
  // Asked of the device; it may grant another rate or buffer, which are
  // then used as granted.
  static constexpr int kWantedRateHz = 48000;
  static constexpr int kWantedBufferSamples = 512;  // 10.7 ms at 48 000 Hz
  // Buffers a push may come early by (see ToneQueue's pacing lead): the
  // one being rendered and one more, for a sound server that asks for two
  // in a row.
  static constexpr int kPacingLeadBuffers = 2;
  // The plain wave's height: about the loudness of the small speaker's.
  static constexpr std::int16_t kPlainAmplitude = 7000;

  // nullptr when no sound device opens, or only SDL's dummy driver, which
  // plays nothing. `failed`, when given, is called as soon as that is
  // known, before SDL's audio is left again (which may take a tenth of a
  // second while SDL's own threads end).
  static std::unique_ptr<SdlAudioOutput> open(
      Synthesis synthesis,
      const std::function<void()>& failed = {});

  // Stops the callback, closes the device and leaves the subsystem.
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  ToneQueue& tones() override { return *tones_; }
  // The samples the callback has rendered, as time (see AudioClock).
  Nanos now() override;
  bool playsTones() const override { return true; }

  // As the device granted them.
  int bufferSamples() const { return bufferSamples_; }
  int sampleRateHz() const { return tones_->sampleRateHz(); }

 private:
  SdlAudioOutput() = default;
  // Opens the device and starts the callback; false if no device plays.
  bool start(Synthesis synthesis);
  static void callback(void* self, std::uint8_t* stream, int bytes);
  void fill(std::span<std::int16_t> out);

  bool subsystemOpen_ = false;
  std::uint32_t device_ = 0;  // 0: none open
  int bufferSamples_ = 0;
  std::unique_ptr<ToneQueue> tones_;
  std::unique_ptr<SquareSynth> synth_;  // none for the plain wave

  std::mutex clockMutex_;
  std::optional<AudioClock> clock_;  // set before the callback starts
};

}  // namespace orvak
