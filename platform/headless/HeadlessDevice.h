#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Device.h"
#include "platform/Run.h"
#include "platform/core/Color.h"
#include "platform/core/Screen.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

// A machine with no screen and no speaker: keys come from a script, the
// clock is virtual and jumps to each deadline instead of sleeping, and the
// tones played are logged with their start times.
class HeadlessDevice : public Device {
 public:
  static constexpr int kSampleRateHz = 48000;
  // The exit status when the script ran out while the game waited for a key.
  static constexpr int kInputExhaustedStatus = 3;

  struct ToneRecord {
    Nanos start;
    int frequencyHz;
    int periods;
    std::int64_t lengthSamples;
  };

  HeadlessDevice();

  // Keys typed when the game next blocks for a key (a read, or a key wait):
  // a line's first key once any tones still queued have sounded, the rest of
  // the line at once.
  void type(Key key);
  // Where keys come from once those typed are used up: one key each time
  // the game blocks for one, nullopt when there are no more. Read only as
  // the game waits, so a script of any length costs the same memory.
  void typeFrom(std::function<std::optional<Key>()> source) {
    source_ = std::move(source);
  }
  // Each byte of `text`, then Enter.
  void typeLine(std::string_view text);
  // A key pressed at a moment of the virtual clock: it reaches the game at
  // its next Break check or wait at or after that moment (type-ahead,
  // Break during a sweep).
  void typeAt(Nanos when, Key key);

  // Lets the virtual clock run on, the tones with it (for tests that wait
  // for queued tones to sound).
  void advanceBy(Nanos duration) { advanceTo(now_ + duration); }

  // Called with the page each time the game blocks for a key.
  void onRead(std::function<void(const Screen&)> observer) {
    readObserver_ = std::move(observer);
  }

  const std::vector<ToneRecord>& toneLog() const { return toneLog_; }
  int presentCount() const { return presentCount_; }
  // The page as the program left it, once a run has ended.
  const Screen& finalPage() const { return finalPage_; }

  void present(const Screen& page) override;
  std::optional<Key> waitKey(Nanos deadline) override;
  Nanos now() override { return now_; }
  ToneQueue& tones() override { return tones_; }
  void afterProgram(const Screen& page, const RunResult& result) override;

 private:
  struct TimedKey {
    Nanos when;
    Key key;
  };
  void advanceTo(Nanos when);

  Nanos now_{0};
  ToneQueue tones_{kSampleRateHz};
  std::deque<Key> script_;
  std::function<std::optional<Key>()> source_;
  std::deque<TimedKey> timed_;  // in order of time
  std::vector<ToneRecord> toneLog_;
  std::function<void(const Screen&)> readObserver_;
  std::int64_t renderedSamples_ = 0;
  const Screen* page_ = nullptr;  // the page last presented, in a run
  Screen finalPage_;
  bool atReadStart_ = true;
  int presentCount_ = 0;
};

// Plays `program` on `device` until it ends (for tests): the exit status,
// the program's own or 3 when the script ran out while the game still
// waited for a key. `finalScreen` gets the page.
int runHeadless(HeadlessDevice& device,
                const Game& program,
                Screen* finalScreen = nullptr);

// A colour as the page dumps write it: its number 0-31 in base 32 ('0'-'9',
// 'a'-'v'; blinking colours are 16-31, so red blinking is 'k').
constexpr char colorLetter(TextColor color) {
  return "0123456789abcdefghijklmnopqrstuv"[colorNumber(color)];
}
// One character per cell of the text rows: the colorLetter of the cell,
// trailing blank cells trimmed; blank cells elsewhere show as '.'.
std::string pageColors(const Screen& screen);
// The bitmap as a grey PNG file: nullopt when it is whole, else why not
// (and no partial file is left).
std::optional<std::string> writeBitmapPng(const Bitmap& bitmap,
                                          const std::filesystem::path& path);

}  // namespace orvak
