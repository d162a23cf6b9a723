// Plays the whole game on the headless device with the input as the keys
// typed, at any read or while anything else runs, and writes the plain
// transcript of every page as the terminal's plain mode does. Beyond
// memory and UB errors, a hang (the fuzzer's timeout) or an escaped
// exception, it aborts when the page or the transcript breaks a rule:
//  - the cursor stays on the page (rows 1-25, columns 1-80 and the
//    pending-wrap column), the mode is one of the two, and row 25 holds no
//    text;
//  - each of the 25 rows shows as at most 80 characters of well-formed
//    UTF-8, plain ASCII on a terminal that takes nothing else;
//  - the transcript is well-formed UTF-8 (ASCII likewise) in lines of at
//    most 80 characters;
//  - the run ends: at an ending, by Break, or when the keys run out.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Key.h"
#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/page/PageView.h"
#include "platform/terminal/PlainTranscript.h"
#include "platform/text/CodePage437.h"
#include "story/Story.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/HeadlessRun.h"

namespace orvak {
namespace {

using fuzz::check;

constexpr std::size_t kLineCharacters = Screen::kColumns;
constexpr std::uint8_t kEnterByte = 13;  // what Enter types in a terminal

// The first input byte picks how the keys come and how the page is shown.
constexpr std::uint8_t kUnicodeFlag = 1;  // else an ASCII-only terminal
constexpr std::uint8_t kEchoedFlag = 2;   // the terminal shows typed lines
constexpr std::uint8_t kTimedFlag = 4;    // keys at moments, not at reads

void checkText(std::string_view text, bool unicode, const char* what) {
  const auto characters = fuzz::wellFormedUtf8(text);
  check(characters.has_value(), what);
  if (!unicode) {
    check(std::all_of(text.begin(), text.end(),
                      [](char byte) {
                        return static_cast<unsigned char>(byte) < 0x80;
                      }),
          what);
  }
}

void checkCursor(const Screen& screen) {
  check(screen.cursorRow() >= 1 && screen.cursorRow() <= Screen::kRows,
        "cursor row off the page");
  check(screen.cursorColumn() >= 1 &&
            screen.cursorColumn() <= Screen::kPendingWrapColumn,
        "cursor column off the page");
  check(screen.mode() == ScreenMode::TextMode ||
            screen.mode() == ScreenMode::GraphicsMode,
        "no such mode");
  check(screen.rowText(Screen::kRows).empty(), "text on row 25");
}

// The rows as the terminal shows them, at every read and at the end.
void checkPage(const Screen& screen, const PageView& view) {
  checkCursor(screen);
  for (int row = 1; row <= Screen::kRows; ++row) {
    const std::string text = view.rowText(screen, row);
    checkText(text, view.unicode(), "a row shows as bad text");
    check(fuzz::wellFormedUtf8(text)->size() <= kLineCharacters,
          "a row shows as more than 80 characters");
  }
}

// The headless device, showing the page the way the plain mode does.
class TranscribedDevice : public HeadlessDevice {
 public:
  TranscribedDevice(const PageView& view, bool echoed)
      : view_(view), transcript_(view), echoed_(echoed) {}

  // A picture presents the page at every line it draws; where only the
  // bitmap changed the transcript would write nothing new, so the page is
  // looked at again only when its text or cursor moved.
  void present(const Screen& screen) override {
    HeadlessDevice::present(screen);
    page_ = &screen;
    if (sameText(screen)) {
      return;
    }
    checkCursor(screen);
    text_ += transcript_.update(screen, false);
  }

  std::optional<Key> waitKey(Nanos deadline) override {
    if (deadline == kForever && page_ != nullptr) {
      checkPage(*page_, view_);
      text_ += transcript_.update(*page_, true);
    }
    const std::optional<Key> key = HeadlessDevice::waitKey(deadline);
    const bool enter =
        key && (key->code == KeyCode::Enter || *key == Key::typed(kEnterByte));
    if (echoed_ && enter) {
      // A terminal in its own line mode shows the line as typed, then its
      // end; the transcript leaves that row out. The keys typed are the
      // player's, so only the end stands in for them here.
      transcript_.typedRowShown();
      text_ += '\n';
    }
    return key;
  }

  // The page is the console's, gone once the run is over.
  void finish(const Screen& finalPage) {
    page_ = nullptr;
    checkPage(finalPage, view_);
    text_ += transcript_.finish(finalPage);
  }

  const std::string& text() const { return text_; }

 private:
  bool sameText(const Screen& screen) {
    bool same = screen.mode() == shown_.mode &&
                screen.cursorRow() == shown_.cursorRow &&
                screen.cursorColumn() == shown_.cursorColumn;
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column) {
        Cell& cell = shown_.cells[static_cast<std::size_t>(
            (row - 1) * Screen::kColumns + column - 1)];
        same = same && cell == screen.cell(row, column);
        cell = screen.cell(row, column);
      }
    }
    shown_.mode = screen.mode();
    shown_.cursorRow = screen.cursorRow();
    shown_.cursorColumn = screen.cursorColumn();
    return same;
  }

  struct ShownText {
    ScreenMode mode = ScreenMode::TextMode;
    int cursorRow = 0;
    int cursorColumn = 0;
    std::array<Cell, Screen::kColumns * Screen::kRows> cells{};
  };

  const PageView& view_;
  PlainTranscript transcript_;
  bool echoed_;
  const Screen* page_ = nullptr;
  ShownText shown_;
  std::string text_;
};

void checkTranscript(std::string_view text, bool unicode) {
  checkText(text, unicode, "the transcript is bad text");
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end;
    const std::string_view line = text.substr(start, end - start);
    if (fuzz::wellFormedUtf8(line)->size() > kLineCharacters) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()),
                   line.data());
      check(false, "a transcript line of more than 80 characters");
    }
    start = end + 1;
  }
}

}  // namespace
}  // namespace orvak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace orvak;
  if (size < 2) {
    return 0;
  }
  static const CodePage437 codePage;
  const std::uint8_t flags = data[0];
  const auto step = std::chrono::milliseconds(10 * data[1]);
  const PageView view(codePage, (flags & kUnicodeFlag) != 0);
  TranscribedDevice device(view, (flags & kEchoedFlag) != 0);

  fuzz::KeyReader keys({data + 2, size - 2});
  Nanos when{0};
  while (const std::optional<Key> key = keys.next()) {
    if ((flags & kTimedFlag) != 0) {
      device.typeAt(when, *key);
      when += step;
    } else {
      device.type(*key);
    }
  }

  Screen finalPage;
  const int status = runHeadless(
      device,
      [](const Services& services) {
        Story story(services);
        story.run();
      },
      &finalPage);
  check(status == 0 || status == HeadlessDevice::kInputExhaustedStatus,
        "the run ended with another status");
  device.finish(finalPage);
  checkTranscript(device.text(), view.unicode());
  return 0;
}
