#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>

namespace orvak {

namespace {

Nanos steadyNow() {
  return std::chrono::duration_cast<Nanos>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// Sample rates the tone queue can time exactly.
constexpr int kLowestRateHz = 1000;
constexpr int kHighestRateHz = 1000000;

// SDL's sound backends write their complaints straight to standard error
// (the sound library lists every card it could not find); in the terminal
// edition that would land on the player's page. Standard error goes to
// /dev/null while the device is looked for; SDL_GetError still tells.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) {
      ::dup2(null, STDERR_FILENO);
    }
    if (null >= 0) {
      ::close(null);
    }
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(
    Synthesis synthesis,
    const std::function<void()>& failed) {
  // The callback is handed the output's address when the device opens, so
  // the output exists first and its queue is made once the rate is known.
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
  if (!output->start(synthesis)) {
    if (failed) {
      failed();
    }
    return nullptr;
  }
  return output;
}

bool SdlAudioOutput::start(Synthesis synthesis) {
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return false;
  }
  subsystemOpen_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::string_view(driver) == "dummy") {
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kWantedBufferSamples;
  wanted.callback = &SdlAudioOutput::callback;
  wanted.userdata = this;
  SDL_AudioSpec granted{};
  // The format and the channel stay as asked (SDL converts if it must); the
  // rate and the buffer are taken as the device has them, so nothing is
  // resampled and no extra buffering is added. The device opens paused.
  device_ = SDL_OpenAudioDevice(
      nullptr, 0, &wanted, &granted,
      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0 || granted.freq < kLowestRateHz ||
      granted.freq > kHighestRateHz || granted.format != AUDIO_S16SYS ||
      granted.channels != 1) {
    return false;
  }
  bufferSamples_ = std::max<int>(1, granted.samples);
  tones_ = std::make_unique<ToneQueue>(
      granted.freq,
      static_cast<std::int64_t>(kPacingLeadBuffers) * bufferSamples_);
  if (synthesis == Synthesis::SmallSpeaker) {
    synth_ = std::make_unique<SquareSynth>(granted.freq);
  }
  clock_.emplace(granted.freq, bufferSamples_, steadyNow());
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing waits for a running callback to finish and stops it for good,
  // so the queue and the synthesiser are no longer touched after this.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
  }
  if (subsystemOpen_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
  const std::size_t count = static_cast<std::size_t>(std::max(0, bytes)) / 2;
  // SDL's buffers are aligned for any sample format.
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  static_cast<SdlAudioOutput*>(self)->fill(std::span(samples, count));
  if (bytes % 2 != 0) {
    stream[bytes - 1] = 0;
  }
}

void SdlAudioOutput::fill(std::span<std::int16_t> out) {
  const double gain = outputGain();
  if (synth_) {
    synth_->setOutputGain(gain);
    synth_->render(*tones_, out);
  } else {
    SquareSynth::renderPlain(*tones_, out,
                             static_cast<std::int16_t>(kPlainAmplitude * gain));
  }
  const Nanos at = steadyNow();
  const std::lock_guard lock(clockMutex_);
  clock_->rendered(static_cast<std::int64_t>(out.size()), at);
}

Nanos SdlAudioOutput::now() {
  const Nanos at = steadyNow();
  const std::lock_guard lock(clockMutex_);
  return clock_->now(at);
}

}  // namespace orvak
