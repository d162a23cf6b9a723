// Feeds the terminal's key decoder the bytes a terminal could send, in
// UTF-8 or in ISO-8859-1, cut into reads as the device happens to read
// them, with spells of quiet (the device's 25 ms without a byte) between.
// Its key sequences are a fixed xterm entry's. Beyond memory and UB errors
// it aborts when the decoding breaks a rule of its own:
//  - no read gives more events than there were bytes up to its end;
//  - after quiet nothing is held; a read that ends in an Esc is held, and
//    that Esc is the Esc key when quiet comes; a read of whole characters
//    without Esc after nothing held leaves nothing held;
//  - where the reads were cut makes no difference: between two spells of
//    quiet, the reads give the same keys as their bytes in one read or one
//    byte at a time, and what they gave so far is always the start of them
//    (an Esc with a flood of parameter bytes behind it included);
//  - no more than 64 characters (and the open bytes of one more) wait
//    behind an Esc with nothing coming out;
//  - a read of whole characters without Esc gives one key per character,
//    each the same as that character typed alone;
//  - a typed byte is never DEL, never a control byte the decoder turns into
//    a key of its own, and is the code page's byte of the character typed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Key.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/text/CodePage437.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/platform/terminal/XtermEntry.h"

namespace orvak {
namespace {

using fuzz::check;
using Bytes = std::span<const std::uint8_t>;

// The records of the input: its first byte picks the character set (even
// UTF-8, odd ISO-8859-1); after it 0xFE ends a read, 0xFD ends a read and
// is followed by quiet, and every other byte is a byte of a read. Neither
// marker is a byte of UTF-8, and in ISO-8859-1 both are letters the PC
// keyboard lacks.
constexpr std::uint8_t kEndOfRead = 0xFE;
constexpr std::uint8_t kQuiet = 0xFD;
constexpr std::uint8_t kEscape = 27;
// The most characters an Esc may hold back, and with the bytes of a UTF-8
// character still open behind them.
constexpr std::size_t kLongestHeld = 64;
constexpr std::size_t kLongestWait = kLongestHeld + 3;

const TerminalEvent kEscapeKey{TerminalEvent::Type::Key,
                               Key::of(KeyCode::Escape)};

const std::vector<KeySequence>& xtermSequences() {
  static const std::vector<KeySequence> sequences =
      test::sequencesOf(test::kXterm);
  return sequences;
}

bool startsWith(const std::vector<TerminalEvent>& events,
                const std::vector<TerminalEvent>& start) {
  return start.size() <= events.size() &&
         std::equal(start.begin(), start.end(), events.begin());
}

void checkTyped(const TerminalEvent& event) {
  if (event.type != TerminalEvent::Type::Key ||
      event.key.code != KeyCode::Byte) {
    return;
  }
  const std::uint8_t byte = event.key.byte;
  check(byte != 127, "DEL typed as a byte");
  check(byte != kBreakByte && byte != kPauseByte && byte != kSuspendByte &&
            byte != '\r' && byte != '\n' && byte != '\t' && byte != 8 &&
            byte != kEscape,
        "a control byte with a key of its own typed as a byte");
}

// Checks the one event a character typed alone gave.
void checkCharacter(const CodePage437& codePage,
                    char32_t character,
                    const TerminalEvent& event) {
  const bool control = character < 0x20 || character == 127;
  if (event.type == TerminalEvent::Type::Suspend) {
    check(character == kSuspendByte, "a key other than Ctrl+Z suspends");
    return;
  }
  switch (event.key.code) {
    case KeyCode::Byte: {
      const std::uint8_t byte = event.key.byte;
      if (control) {
        check(byte == character, "control byte typed as another");
      } else {
        check(byte >= 0x20, "printable character typed as a control byte");
        check(codePage.character(byte) == character,
              "typed byte is not the code page's byte of the character");
      }
      return;
    }
    case KeyCode::NoCharacter: {
      const std::optional<std::uint8_t> byte = codePage.byteOf(character);
      check(!control && (!byte || *byte < 0x20 || *byte == 127),
            "a character of the PC keyboard rings the bell");
      return;
    }
    default:
      check(control, "a printable character gave a key of the editing table");
      return;
  }
}

// Where each character of `read` ends, when it is whole characters of
// `codeset`, else nullopt.
std::optional<std::vector<std::size_t>> characterEnds(Bytes read, bool latin1) {
  std::vector<std::size_t> ends;
  if (latin1) {
    for (std::size_t at = 1; at <= read.size(); ++at) {
      ends.push_back(at);
    }
    return ends;
  }
  const std::string_view text(reinterpret_cast<const char*>(read.data()),
                              read.size());
  if (!fuzz::wellFormedUtf8(text)) {
    return std::nullopt;
  }
  for (std::size_t at = 0; at < read.size();) {
    const std::uint8_t lead = read[at];
    at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    ends.push_back(at);
  }
  return ends;
}

class Run {
 public:
  Run(const CodePage437& codePage, bool latin1)
      : codePage_(codePage),
        latin1_(latin1),
        split_(codePage, codeset(), xtermSequences()),
        whole_(codePage, codeset(), xtermSequences()),
        bytewise_(codePage, codeset(), xtermSequences()),
        alone_(codePage, codeset(), xtermSequences()) {}

  // The reads up to a spell of quiet.
  void untilQuiet(std::span<const Bytes> reads) {
    std::vector<std::uint8_t> bytes;
    for (const Bytes read : reads) {
      bytes.insert(bytes.end(), read.begin(), read.end());
    }
    std::vector<TerminalEvent> whole;
    whole_.decode(bytes, whole);
    whole_.finish(whole);
    check(!whole_.holding(), "held after quiet");
    for (const TerminalEvent& event : whole) {
      checkTyped(event);
    }
    if (!bytes.empty() && bytes.back() == kEscape) {
      check(!whole.empty() && whole.back() == kEscapeKey,
            "an Esc before quiet is not the Esc key");
    }

    // Cut anywhere, the bytes give the same keys.
    std::size_t bytesRead = bytesBefore_;
    std::vector<TerminalEvent> split;
    for (const Bytes read : reads) {
      const bool wasHolding = split_.holding();
      split_.decode(read, split);
      bytesRead += read.size();
      check(eventsBefore_ + split.size() <= bytesRead,
            "more events than bytes");
      check(startsWith(whole, split),
            "a read gave keys its bytes do not give in one read");
      const bool escape =
          std::find(read.begin(), read.end(), kEscape) != read.end();
      if (!read.empty() && read.back() == kEscape) {
        check(split_.holding(), "an Esc that ends a read is not held");
      }
      if (!wasHolding && !escape && characterEnds(read, latin1_)) {
        check(!split_.holding(), "held after whole characters without Esc");
        checkCharacters(read);
      }
    }
    split_.finish(split);
    check(!split_.holding(), "held after quiet");
    check(split == whole, "the reads gave other keys than one read");

    std::vector<TerminalEvent> bytewise;
    std::size_t waited = 0;
    for (const std::uint8_t& byte : bytes) {
      const std::size_t before = bytewise.size();
      bytewise_.decode({&byte, 1}, bytewise);
      check(startsWith(whole, bytewise),
            "a byte gave keys the bytes do not give in one read");
      waited =
          bytewise.size() == before && bytewise_.holding() ? waited + 1 : 0;
      check(waited <= kLongestWait, "an Esc held the keys back too long");
    }
    bytewise_.finish(bytewise);
    check(!bytewise_.holding(), "held after quiet");
    check(bytewise == whole, "the bytes one by one gave other keys");

    bytesBefore_ += bytes.size();
    eventsBefore_ += whole.size();
  }

 private:
  std::string_view codeset() const { return latin1_ ? "ISO-8859-1" : "UTF-8"; }

  // A read without Esc of whole characters, to a decoder of its own that
  // holds nothing and has no character open.
  void checkCharacters(Bytes read) {
    const std::optional<std::vector<std::size_t>> ends =
        characterEnds(read, latin1_);
    if (!ends) {
      return;
    }
    std::vector<TerminalEvent> events;
    alone_.decode(read, events);
    check(events.size() == ends->size(), "not one key per character");
    std::size_t start = 0;
    for (std::size_t i = 0; i < ends->size(); ++i) {
      const Bytes bytes = read.subspan(start, (*ends)[i] - start);
      start = (*ends)[i];
      std::vector<TerminalEvent> one;
      alone_.decode(bytes, one);
      check(one.size() == 1 && one[0] == events[i],
            "a character gave another key alone than among others");
      char32_t character = bytes[0];
      if (!latin1_) {
        character = (*fuzz::wellFormedUtf8(std::string_view(
            reinterpret_cast<const char*>(bytes.data()), bytes.size())))[0];
      }
      checkCharacter(codePage_, character, one[0]);
    }
    check(!alone_.holding(), "held after whole characters without Esc");
  }

  const CodePage437& codePage_;
  bool latin1_;
  KeyDecoder split_;              // fed the reads as they come
  KeyDecoder whole_;              // fed all the bytes up to quiet at once
  KeyDecoder bytewise_;           // fed one byte at a time
  KeyDecoder alone_;              // fed whole characters only
  std::size_t bytesBefore_ = 0;   // bytes up to the last quiet
  std::size_t eventsBefore_ = 0;  // and the events they gave
};

}  // namespace
}  // namespace orvak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) {
    return 0;
  }
  static const orvak::CodePage437 codePage;
  orvak::Run run(codePage, data[0] % 2 == 1);
  std::vector<orvak::Bytes> reads;
  std::size_t start = 1;
  for (std::size_t at = 1; at <= size; ++at) {
    const bool end = at == size;
    if (!end && data[at] != orvak::kEndOfRead && data[at] != orvak::kQuiet) {
      continue;
    }
    reads.emplace_back(data + start, at - start);
    start = at + 1;
    if (end || data[at] == orvak::kQuiet) {
      run.untilQuiet(reads);
      reads.clear();
    }
  }
  return 0;
}
