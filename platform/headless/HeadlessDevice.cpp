#include "platform/headless/HeadlessDevice.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/ProgramEnd.h"
#include "platform/core/Screen.h"

namespace orvak {

HeadlessDevice::HeadlessDevice() {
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
  const auto later = std::upper_bound(
      timed_.begin(), timed_.end(), when,
      [](Nanos moment, const TimedKey& timed) { return moment < timed.when; });
  timed_.insert(later, TimedKey{when, key});
}

void HeadlessDevice::present(const Screen& screen) {
  lastScreen_ = &screen;
  ++presentCount_;
}

void HeadlessDevice::advanceTo(Nanos when) {
  if (when <= now_) {
    return;
  }
  now_ = when;
  const std::int64_t dueSamples =
      samplesDueBy(now_, kSampleRateHz);
  if (dueSamples > renderedSamples_) {
    tones_.advance(dueSamples - renderedSamples_);
    renderedSamples_ = dueSamples;
  }
}

std::optional<Key> HeadlessDevice::waitKey(Nanos deadline) {
  const bool blocking = deadline == kForever;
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
  if (readObserver_ && lastScreen_ != nullptr && atReadStart_) {
    readObserver_(*lastScreen_);
  }
  if (script_.empty()) {
    throw InputExhausted{};
  }
  // The scripted player types only once the speaker has fallen silent, so
  // the tones queued before a read all sound and are logged, as they would
  // be while a person reads the page.
  if (const std::int64_t samples = tones_.samplesUntilSilent()) {
    advanceTo(now_ + timeOfSamples(samples, kSampleRateHz));
  }
  const Key key = script_.front();
  script_.pop_front();
  atReadStart_ = key.code == KeyCode::Enter;
  return key;
}

int runHeadless(HeadlessDevice& device,
                const std::function<void(const Services&)>& program,
                Screen* finalScreen) {
  Console console(device);
  Canvas canvas(console);
  Speaker speaker(console);
  int status = 0;
  try {
    program(Services{console, canvas, speaker});
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const InputExhausted&) {
    status = HeadlessDevice::kInputExhaustedStatus;
  }
  if (finalScreen != nullptr) {
    *finalScreen = console.screen();
  }
  return status;
}

std::string pageText(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (row > 1) {
      text += '\n';
    }
    text += screen.rowText(row);
  }
  return text;
}

std::string pageColors(const Screen& screen) {
  std::string colors;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (row > 1) {
      colors += '\n';
    }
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

bool writeBitmapPbm(const Bitmap& bitmap, const std::string& path) {
  std::ofstream out(path);
  out << "P1\n" << Bitmap::kWidthPixels << ' ' << Bitmap::kHeightPixels << '\n';
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
      out << (bitmap.get(x, y) ? '1' : '0');
    }
    out << '\n';
  }
  return static_cast<bool>(out);
}

bool writeBitmapPng(const Bitmap& bitmap, const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    return false;
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // libpng reports its errors by longjmp; the rows live outside the jump so
  // nothing with a destructor is skipped.
  std::vector<png_byte> rows(Bitmap::kHeightPixels * Bitmap::kWidthPixels);
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
      rows[static_cast<std::size_t>(y * Bitmap::kWidthPixels + x)] =
          bitmap.get(x, y) ? 255 : 0;
    }
  }
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, Bitmap::kWidthPixels, Bitmap::kHeightPixels, 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    png_write_row(png,
                  &rows[static_cast<std::size_t>(y * Bitmap::kWidthPixels)]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace orvak
