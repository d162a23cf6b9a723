/*
 * Plays a program without screen, speaker or keyboard, on a virtual clock that moves only when a
 * key wait moves it. Keys queued by script or by due time are handed out by the wait, which
 * carries the tone queue along with the clock so that sounds are logged at exact times. A
 * presented page is held by pointer, not copied, until the end of the program, when its final
 * state is kept for text, colour or image dumps.
 */
#include "platform/headless/HeadlessDevice.h"

#include <algorithm>
#include <vector>

#include "platform/ProgramEnd.h"
#include "platform/image/Png.h"

namespace orvak {

HeadlessDevice::HeadlessDevice() {
  // Runs under the tone queue's lock, so it only appends to the log and must not call tones_.
  tones_.onToneStart([this](const ToneQueue::ToneStart& start) {
    toneLog_.push_back(
        ToneRecord{timeOfSamples(start.startSample, kSampleRateHz),
                   start.frequencyHz, start.periods, start.lengthSamples});
  });
}

void HeadlessDevice::type(Key key) {
  script_.push_back(key);
}

void HeadlessDevice::typeLine(std::string_view text) {
  for (const char byte : text) {
    type(Key::typed(static_cast<std::uint8_t>(byte)));
  }
  type(Key::of(KeyCode::Enter));
}

void HeadlessDevice::typeAt(Nanos when, Key key) {
  // Inserting after equal times keeps keys due at the same moment in call order, and the list
  // stays sorted, so waitKey need only look at the front.
  const auto later = std::upper_bound(
      timed_.begin(), timed_.end(), when,
      [](Nanos moment, const TimedKey& timed) { return moment < timed.when; });
  timed_.insert(later, TimedKey{when, key});
}

void HeadlessDevice::present(const Screen& page) {
  page_ = &page;
  ++presentCount_;
}

void HeadlessDevice::afterProgram(const Screen& page,
                                  const RunResult& /*result*/) {
  finalPage_ = page;
  page_ = nullptr;
}

void HeadlessDevice::advanceTo(Nanos when) {
  if (when <= now_) {
    return;
  }
  now_ = when;
  // Counted from the whole elapsed time, not the step, so fractions are not lost: at 1 000 Hz, two
  // steps of 0.6 ms would each give 0 samples, but 1.2 ms gives 1.
  const std::int64_t dueSamples = samplesDueBy(now_, kSampleRateHz);
  if (dueSamples > renderedSamples_) {
    tones_.advance(dueSamples - renderedSamples_);
    renderedSamples_ = dueSamples;
  }
}

std::optional<Key> HeadlessDevice::waitKey(Nanos deadline) {
  if (page_ == nullptr) {
    page_ = &Screen::blank();
  }
  const bool blocking = deadline == kForever;
  if (blocking && script_.empty() && source_) {
    if (const std::optional<Key> key = source_()) {
      script_.push_back(*key);
    }
  }
  // A key already due is delivered even when the deadline has passed: with the clock at 5 s, a
  // deadline of 3 s and a key due at 4 s, the key is returned and the clock stays at 5 s.
  if (!timed_.empty() &&
      (blocking || timed_.front().when <= std::max(deadline, now_))) {
    const TimedKey next = timed_.front();
    if (blocking && !script_.empty() && next.when > now_) {
      // A scripted key is typed before a key that is only due later.
    } else {
      timed_.pop_front();
      advanceTo(next.when);
      return next.key;
    }
  }
  if (!blocking) {
    advanceTo(deadline);
    return std::nullopt;
  }
  if (readObserver_ && atReadStart_) {
    readObserver_(*page_);
  }
  if (script_.empty()) {
    throw ProgramEnd{kInputExhaustedStatus};
  }
  // The scripted player starts a line only once the speaker has fallen
  // silent, so the tones queued before a read all sound and are logged, as
  // they would be while a person reads the page; the rest of the line
  // follows at once, as typed by a quick hand or pasted.
  if (atReadStart_) {
    if (const std::int64_t samples = tones_.samplesUntilSilent()) {
      advanceTo(now_ + timeOfSamples(samples, kSampleRateHz));
    }
  }
  const Key key = script_.front();
  script_.pop_front();
  // Only a scripted Enter marks the next scripted key as a line's first; timed keys leave the mark
  // alone.
  atReadStart_ = key.code == KeyCode::Enter;
  return key;
}

int runHeadless(HeadlessDevice& device,
                const Game& program,
                Screen* finalScreen) {
  const RunResult result = playGame(device, program);
  if (finalScreen != nullptr) {
    *finalScreen = device.finalPage();
  }
  return result.status;
}

std::string pageColors(const Screen& screen) {
  std::string colors;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (row > 1) {
      colors += '\n';
    }
    // The trimmed width gives each line the same length as its line in Screen::text(), so colours
    // and characters match up by position.
    const int width = static_cast<int>(screen.rowText(row).size());
    for (int column = 1; column <= width; ++column) {
      const Cell& cell = screen.cell(row, column);
      if (cell.byte == ' ') {
        colors += '.';
        continue;
      }
      colors += colorLetter(cell.color());
    }
  }
  return colors;
}

std::optional<std::string> writeBitmapPng(const Bitmap& bitmap,
                                          const std::filesystem::path& path) {
  std::vector<std::uint8_t> samples(
      static_cast<std::size_t>(Bitmap::kWidthPixels * Bitmap::kHeightPixels));
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
      samples[static_cast<std::size_t>(y * Bitmap::kWidthPixels + x)] =
          bitmap.get(x, y) ? 255 : 0;
    }
  }
  return writePngFile(PngImage{.widthPixels = Bitmap::kWidthPixels,
                               .heightPixels = Bitmap::kHeightPixels,
                               .channels = PngImage::Channels::Gray,
                               .samples = samples,
                               .aspect = std::nullopt},
                      path);
}

}  // namespace orvak
