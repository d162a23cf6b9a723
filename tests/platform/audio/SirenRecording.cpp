/*
 * Runs a sweep through the session, console and speaker on an SDL output while a queue callback
 * collects the tone starts, then helps line up the written samples with them. The speaker gets its
 * clock and tone queue from the output by way of a small device class. A file from the disk writer
 * is complete only once playSiren has closed the output, so readSamples comes after it.
 */
#include "tests/platform/audio/SirenRecording.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/Console.h"
#include "platform/Device.h"
#include "platform/Session.h"
#include "platform/Speaker.h"
#include "platform/audio/SdlAudioOutput.h"

namespace orvak {

namespace {

// No page, no keys: the clock and the tones of the output, and waits that
// poll the clock, since the sound card keeps the time.
class OutputDevice final : public Device {
 public:
  explicit OutputDevice(AudioOutput& output) : output_(output) {}

  void present(const Screen&) override {}
  std::optional<Key> waitKey(Nanos deadline) override {
    // Sleeps one short step at most, so a call can return before the deadline.
    if (output_.now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return std::nullopt;
  }
  Nanos now() override { return output_.now(); }
  ToneQueue& tones() override { return output_.tones(); }
  bool playsTones() const override { return output_.playsTones(); }

 private:
  AudioOutput& output_;
};

}  // namespace

SirenRecording playSiren(Synthesis synthesis, float upTicks, float downTicks) {
  SirenRecording recording;
  std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::open(synthesis);
  if (!output) {
    return recording;
  }
  recording.played = true;
  recording.sampleRateHz = output->sampleRateHz();
  recording.bufferSamples = output->bufferSamples();
  std::vector<ToneQueue::ToneStart> starts;  // written under the queue's lock
  output->tones().onToneStart([&starts](const ToneQueue::ToneStart& start) {
    starts.push_back(start);
  });

  OutputDevice device(*output);
  Session session(device);
  Console console(session);
  Speaker speaker(session);
  speaker.sweep(upTicks, downTicks);
  // The sweep can return with tones still queued, and closing the output now would cut them off.
  while (!output->tones().idle()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The callback refers to the local vector, so it is detached before that is moved out.
  output->tones().onToneStart(nullptr);
  output.reset();  // the disk writer closes its file
  recording.toneStarts = std::move(starts);
  return recording;
}

std::vector<std::int16_t> readSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  // An odd last byte is dropped, and a file that cannot be opened gives no samples.
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

std::int64_t bufferedBeforeCallback(const std::vector<std::int16_t>& pcm,
                                    std::int64_t runStartSample,
                                    int bufferSamples) {
  std::int64_t heard = 0;
  while (heard < static_cast<std::int64_t>(pcm.size()) &&
         pcm[static_cast<std::size_t>(heard)] == 0) {
    ++heard;
  }
  const std::int64_t ahead = std::max<std::int64_t>(0, heard - runStartSample);
  // Whole buffers only: sound at 1510, a run from 480 and buffers of 512 give 1030 / 512 = 2, so
  // 1024. A buffer size of 0 gives 0.
  return ahead / std::max(1, bufferSamples) * bufferSamples;
}

}  // namespace orvak
