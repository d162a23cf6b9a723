// orvak9-headless: the whole game with no screen and no speaker, for tests
// and tools. Standard input is the keyboard, one line per answer; standard
// output gets the final page.

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/KeyLogFile.h"
#include "app/Options.h"
#include "platform/OutputFile.h"
#include "platform/Run.h"
#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/PageDump.h"
#include "story/Story.h"

namespace {

constexpr orvak::Program kEdition = orvak::Program::Headless;
constexpr double kNanosPerMilli = 1e6;

// The keyboard: standard input a byte at a time, each line's bytes then
// Enter, read only as the game waits for a key, so input of any size costs
// the same memory. It is read a block at a time, and a file is given back
// what the game never took: the place in it is where the game stopped. A
// carriage return before the line's end is dropped; a last line without one
// still gets its Enter.
class StdinKeys {
 public:
  StdinKeys() = default;
  StdinKeys(const StdinKeys&) = delete;
  StdinKeys& operator=(const StdinKeys&) = delete;
  ~StdinKeys() {
    const auto unread = static_cast<off_t>(end_ - next_ + (pending_ ? 1 : 0));
    if (unread > 0) {
      // Fails on a pipe, which has no place to give back.
      lseek(STDIN_FILENO, -unread, SEEK_CUR);
    }
  }

  std::optional<orvak::Key> next() {
    for (;;) {
      const std::optional<char> byte =
          pending_ ? std::exchange(pending_, {}) : read();
      if (!byte) {
        if (midLine_) {
          midLine_ = false;
          return orvak::Key::of(orvak::KeyCode::Enter);
        }
        return std::nullopt;
      }
      if (*byte == '\r') {
        const std::optional<char> after = read();
        if (!after || *after == '\n') {
          midLine_ = false;
          return orvak::Key::of(orvak::KeyCode::Enter);
        }
        pending_ = after;
      }
      if (*byte == '\n') {
        midLine_ = false;
        return orvak::Key::of(orvak::KeyCode::Enter);
      }
      midLine_ = true;
      return orvak::Key::typed(static_cast<std::uint8_t>(*byte));
    }
  }

 private:
  std::optional<char> read() {
    while (next_ == end_) {
      const ssize_t got = ::read(STDIN_FILENO, block_.data(), block_.size());
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0) {
        return std::nullopt;
      }
      next_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    return block_[next_++];
  }

  static constexpr std::size_t kBlockBytes = 64 * 1024;
  std::array<char, kBlockBytes> block_{};
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  std::optional<char> pending_;
  bool midLine_ = false;
};

// Whether `path` is the file that standard output goes to, which holds the
// page: a bitmap written there would go over it.
bool isStandardOutput(const std::string& path) {
  struct stat file {};
  struct stat output {};
  return ::stat(path.c_str(), &file) == 0 &&
         ::fstat(STDOUT_FILENO, &output) == 0 && file.st_dev == output.st_dev &&
         file.st_ino == output.st_ino;
}

// Standard output, written through the one path every file of the game
// takes; the first failure is kept, and nothing more is tried after it.
class PageOutput {
 public:
  void write(std::string_view text) {
    if (error_ == 0) {
      error_ = orvak::writeBytes(STDOUT_FILENO, text, {}).error;
    }
  }
  int error() const { return error_; }

 private:
  int error_ = 0;
};

int play(const orvak::PlayOptions& options, const orvak::RunHooks& hooks) {
  const std::string_view program = orvak::programName(kEdition);
  if (options.bitmapPath && isStandardOutput(*options.bitmapPath)) {
    std::cerr << program << ": cannot write the bitmap to '"
              << *options.bitmapPath
              << "': it is the standard output, where the page goes\n";
    return orvak::kUsageStatus;
  }

  orvak::HeadlessDevice device;
  PageOutput out;
  StdinKeys keys;
  device.typeFrom([&keys] { return keys.next(); });
  int reads = 0;
  if (options.pages) {
    device.atKeyWait([&reads, &out](const orvak::Screen& screen) {
      out.write("--- read " + std::to_string(++reads) + " ---\n" +
                screen.text() + '\n');
    });
  }

  const orvak::RunResult result =
      orvak::playGame(device, orvak::playStory, hooks);
  if (!result.fault.empty()) {
    return orvak::finishRun(program, result);
  }
  const orvak::Screen& finalScreen = device.finalPage();
  out.write(finalScreen.text() + '\n');
  if (options.colors) {
    out.write("--- colors ---\n" + orvak::pageColors(finalScreen) + '\n');
  }
  if (options.tones) {
    std::string tones = "--- tones ---\n";
    for (const orvak::HeadlessDevice::ToneRecord& tone : device.toneLog()) {
      char line[64];
      std::snprintf(line, sizeof line, "%.3f %d %d\n",
                    static_cast<double>(tone.start.count()) / kNanosPerMilli,
                    tone.frequencyHz, tone.periods);
      tones += line;
    }
    out.write(tones);
  }
  if (out.error() != 0) {
    std::cerr << program << ": cannot write the page to standard output: "
              << orvak::outputFailure(out.error()) << '\n';
    return orvak::kUsageStatus;
  }
  if (options.bitmapPath) {
    if (const std::optional<std::string> failure =
            orvak::writeBitmapPng(finalScreen.bitmap(), *options.bitmapPath)) {
      std::cerr << program << ": cannot write the bitmap to '"
                << *options.bitmapPath << "': " << *failure << '\n';
      return orvak::kUsageStatus;
    }
  }
  return result.status;
}

}  // namespace

int main(int argc, char** argv) {
  return orvak::runMain(
      kEdition, argc, argv, [](const orvak::PlayOptions& options) {
        return orvak::playWithKeyLog(orvak::programName(kEdition), options,
                                     /*wholeMilliseconds=*/false,
                                     [&options](const orvak::RunHooks& hooks) {
                                       return play(options, hooks);
                                     });
      });
}
