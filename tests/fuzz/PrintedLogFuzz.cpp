// The printed log as plain lines and transcripts write it, fuzzed: the
// input is a run of page operations (bytes printed, lines ended, the cursor
// moved, pages cleared and scrolled, modes switched, pixels drawn, pictures
// described) with a look at the page after each, as the game's reads and
// pages take. Beyond memory and UB errors it aborts when the text breaks a
// rule:
//  - it is well-formed UTF-8 with no control character but the line end;
//  - a view of ASCII only writes ASCII only;
//  - the same page operations write the same text.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Screen.h"
#include "platform/page/PageView.h"
#include "platform/page/PictureStyle.h"
#include "platform/terminal/PlainTranscript.h"
#include "platform/text/CodePage437.h"
#include "tests/fuzz/FuzzSupport.h"

namespace orvak {
namespace {

using fuzz::check;

// The story's descriptions are words in ASCII.
constexpr std::string_view kDescriptions[] = {
    "A STARSHIP IN ORBIT", "", "A LONG CORRIDOR OF DOORS, \"NUMBERED\"",
    "A PLANET'S RINGS AND ITS THREE MOONS SEEN FROM THE BRIDGE OF THE SHIP "
    "WITH THE STARS BEYOND THEM"};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  bool done() const { return at_ >= data_.size(); }
  std::uint8_t next() { return at_ < data_.size() ? data_[at_++] : 0; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

std::string play(const PageView& view, std::span<const std::uint8_t> ops) {
  Screen screen;
  PlainTranscript transcript(view);
  std::string out;
  Reader in(ops);
  while (!in.done()) {
    const std::uint8_t op = in.next();
    switch (op % 12) {
      case 0:
      case 1:
      case 2:
        screen.putByte(in.next());
        break;
      case 3:
        screen.endLine();
        break;
      case 4:
        screen.moveCursor(1 + in.next() % Screen::kWindowRows,
                          1 + in.next() % Screen::kPendingWrapColumn);
        break;
      case 5:
        screen.clear();
        break;
      case 6:
        screen.setMode((in.next() & 1) != 0 ? ScreenMode::GraphicsMode
                                            : ScreenMode::TextMode);
        break;
      case 7:
        screen.setColor(TextColor(static_cast<Color>(in.next() % 16),
                                  (op & 0x80) != 0 ? Blink::On : Blink::Off));
        break;
      case 8: {
        // A short run of pixels, as a line of a picture draws them.
        const int x = (in.next() << 2) % Bitmap::kWidthPixels;
        const int y = in.next() % Bitmap::kHeightPixels;
        const int run = 1 + in.next() % 64;
        for (int i = 0; i < run && x + i < Bitmap::kWidthPixels; ++i) {
          screen.bitmap().set(x + i, y, (op & 0x80) == 0);
        }
        break;
      }
      case 9:
        screen.describePicture(
            kDescriptions[in.next() % std::size(kDescriptions)]);
        break;
      case 10:
        screen.scrollUp();
        break;
      case 11:
        screen.writeCell(1 + in.next() % Screen::kWindowRows,
                         1 + in.next() % Screen::kColumns, in.next());
        break;
    }
    // A look at the page: as a read waits for a key (the prompt goes out)
    // or as a page is shown.
    if ((op & 0x40) != 0) {
      out += transcript.update(screen, (op & 0x20) != 0);
    }
    if ((op & 0x10) != 0 && (op & 0x20) != 0) {
      transcript.typedRowShown();
    }
  }
  out += transcript.finish(screen);
  return out;
}

void checkText(const PageView& view, std::string_view text) {
  const auto characters = fuzz::wellFormedUtf8(text);
  check(characters.has_value(), "the text is no well-formed UTF-8");
  for (const char32_t character : *characters) {
    check(character == U'\n' || (character >= 0x20 && character != 0x7F &&
                                 (character < 0x80 || character > 0x9F)),
          "a control character in the text");
    check(view.unicode() || character < 0x80, "an ASCII view wrote more");
  }
}

}  // namespace
}  // namespace orvak

// The first byte picks the view: its picture style and whether it takes
// Unicode; the rest are the page operations.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace orvak;
  static const CodePage437 codePage;
  if (size == 0) {
    return 0;
  }
  constexpr PictureStyle kStyles[] = {PictureStyle::Braille,
                                      PictureStyle::Blocks, PictureStyle::Ascii,
                                      PictureStyle::Words};
  const PageView view(codePage, (data[0] & 4) == 0, kStyles[data[0] % 4]);
  const std::span<const std::uint8_t> ops(data + 1, size - 1);
  const std::string text = play(view, ops);
  checkText(view, text);
  check(play(view, ops) == text, "the same page gave other text");
  return 0;
}
