// Feeds the terminal's key decoder the bytes a terminal could send, in
// UTF-8, ISO-8859-1 or one of the multibyte sets a locale can give
// (Shift_JIS, EUC-JP, GB18030, Big5-HKSCS), cut into reads as the device
// happens to read them, with spells of quiet (the device's 25 ms without a
// byte) between. Its key sequences are a fixed xterm entry's. Beyond memory and
// UB errors it aborts when the decoding breaks a rule of its own:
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

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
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

// The records of the input: its first byte picks the character set (its
// value modulo the number of sets, in the order of kCodesets); after it
// 0xFE ends a read, 0xFD ends a read and is followed by quiet, and every
// other byte is a byte of a read. Neither marker is a byte of UTF-8; in
// ISO-8859-1 both are letters the PC keyboard lacks, and in the multibyte
// sets they are bytes of a few characters, which the input then never types.
constexpr std::uint8_t kEndOfRead = 0xFE;
constexpr std::uint8_t kQuiet = 0xFD;
// The names are iconv's, as nl_langinfo(CODESET) gives them in the
// locales of these sets.
constexpr std::string_view kCodesets[] = {
    "UTF-8", "ISO-8859-1", "SHIFT_JIS", "EUC-JP", "GB18030", "BIG5-HKSCS",
};
// No character of these sets is longer.
constexpr std::size_t kLongestCharacterBytes = 4;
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

// A character of a read: where its bytes end, and what it is.
struct Character {
  std::size_t end;
  char32_t value;
};

// Reads the characters of a set through iconv, each on its own, as a
// measure of the decoder's reading that shares none of its code.
class CharacterReader {
 public:
  explicit CharacterReader(std::string_view codeset)
      : codeset_(codeset),
        converter_(codeset == "UTF-8"
                       ? reinterpret_cast<iconv_t>(-1)
                       : iconv_open("UTF-32LE", std::string(codeset).c_str())) {
    check(codeset == "UTF-8" || converter_ != reinterpret_cast<iconv_t>(-1),
          "iconv does not know the character set");
  }
  ~CharacterReader() {
    if (converter_ != reinterpret_cast<iconv_t>(-1)) {
      iconv_close(converter_);
    }
  }
  CharacterReader(const CharacterReader&) = delete;
  CharacterReader& operator=(const CharacterReader&) = delete;

  // The characters of `read` when it is whole characters of the set, each
  // one code point; else nullopt.
  std::optional<std::vector<Character>> characters(Bytes read) {
    std::vector<Character> found;
    if (codeset_ == "UTF-8") {
      const std::string_view text(reinterpret_cast<const char*>(read.data()),
                                  read.size());
      const std::optional<std::vector<char32_t>> values =
          fuzz::wellFormedUtf8(text);
      if (!values) {
        return std::nullopt;
      }
      std::size_t at = 0;
      for (const char32_t value : *values) {
        const std::uint8_t lead = read[at];
        at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        found.push_back(Character{at, value});
      }
      return found;
    }
    for (std::size_t at = 0; at < read.size();) {
      const std::optional<Character> next = characterAt(read, at);
      if (!next) {
        return std::nullopt;
      }
      found.push_back(*next);
      at = next->end;
    }
    return found;
  }

 private:
  // The shortest run of bytes from `at` that is one whole character.
  std::optional<Character> characterAt(Bytes read, std::size_t at) {
    for (std::size_t length = 1;
         length <= kLongestCharacterBytes && at + length <= read.size();
         ++length) {
      iconv(converter_, nullptr, nullptr, nullptr, nullptr);
      std::array<char, kLongestCharacterBytes> in{};
      std::copy_n(read.begin() + static_cast<std::ptrdiff_t>(at), length,
                  in.begin());
      std::array<char, 16> out{};
      char* inPointer = in.data();
      std::size_t inLeft = length;
      char* outPointer = out.data();
      std::size_t outLeft = out.size();
      const std::size_t result =
          iconv(converter_, &inPointer, &inLeft, &outPointer, &outLeft);
      if (result == static_cast<std::size_t>(-1) && errno == EINVAL) {
        continue;  // the character goes on
      }
      if (result == static_cast<std::size_t>(-1) || inLeft != 0 ||
          out.size() - outLeft != 4) {
        return std::nullopt;
      }
      char32_t value = 0;
      for (std::size_t b = 0; b < 4; ++b) {
        value |= static_cast<char32_t>(static_cast<unsigned char>(out[b]))
                 << (8 * b);
      }
      return Character{at + length, value};
    }
    return std::nullopt;
  }

  std::string_view codeset_;
  iconv_t converter_;
};

class Run {
 public:
  Run(const CodePage437& codePage, std::string_view codeset)
      : codePage_(codePage),
        reader_(codeset),
        split_(codePage, codeset, xtermSequences()),
        whole_(codePage, codeset, xtermSequences()),
        bytewise_(codePage, codeset, xtermSequences()),
        alone_(codePage, codeset, xtermSequences()) {}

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
      if (!wasHolding && !escape && reader_.characters(read)) {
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
  // A read without Esc of whole characters, to a decoder of its own that
  // holds nothing and has no character open.
  void checkCharacters(Bytes read) {
    const std::optional<std::vector<Character>> characters =
        reader_.characters(read);
    if (!characters) {
      return;
    }
    std::vector<TerminalEvent> events;
    alone_.decode(read, events);
    check(events.size() == characters->size(), "not one key per character");
    std::size_t start = 0;
    for (std::size_t i = 0; i < characters->size(); ++i) {
      const Character& character = (*characters)[i];
      const Bytes bytes = read.subspan(start, character.end - start);
      start = character.end;
      std::vector<TerminalEvent> one;
      alone_.decode(bytes, one);
      check(one.size() == 1 && one[0] == events[i],
            "a character gave another key alone than among others");
      checkCharacter(codePage_, character.value, one[0]);
    }
    check(!alone_.holding(), "held after whole characters without Esc");
  }

  const CodePage437& codePage_;
  CharacterReader reader_;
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
  orvak::Run run(codePage,
                 orvak::kCodesets[data[0] % std::size(orvak::kCodesets)]);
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
