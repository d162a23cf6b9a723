// Feeds the terminal's key decoder batches of what curses could read:
// characters anywhere in Unicode and beyond, curses key codes, and codes
// bound at run time to the extended keys. Beyond memory and UB errors it
// aborts when the decoding breaks a rule of its own:
//  - a batch gives no more events than it has inputs, and one without an
//    Esc gives exactly one per input (a mouse report gives none);
//  - what comes before the first Esc decodes the same on its own, so no
//    key depends on how curses happened to batch the keys before it;
//  - an Esc that ends a batch is the Esc key;
//  - a typed byte is never DEL, never a control byte the decoder turns into
//    a key of its own, and is the code page's byte of the character typed.

#include <curses.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "platform/core/Key.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/text/CodePage437.h"
#include "tests/fuzz/FuzzSupport.h"

namespace orvak {
namespace {

using fuzz::check;

constexpr char32_t kEscape = 27;

// The records of the input: a byte below 0xF0 is that character; 0xF0 and
// three bytes are any 24-bit character value; 0xF1 and two bytes a curses
// key code; 0xF2, two bytes and one more binds that key code to a key;
// 0xF3 ends the batch.
constexpr std::uint8_t kWideCharacter = 0xF0;
constexpr std::uint8_t kKeyCodeInput = 0xF1;
constexpr std::uint8_t kBindKeyCode = 0xF2;
constexpr std::uint8_t kEndBatch = 0xF3;

// Codes from KEY_MIN up to past KEY_MAX, where curses puts every key code.
std::int32_t keyCodeOf(std::uint8_t high, std::uint8_t low) {
  return KEY_MIN + ((high << 8) | low) % (KEY_MAX - KEY_MIN + 0x20);
}

bool isEscape(const TerminalInput& input) {
  return !input.isKeyCode && static_cast<char32_t>(input.value) == kEscape;
}

// Checks one input against the one event it gave in a batch without Esc.
void checkCharacter(const CodePage437& codePage,
                    char32_t character,
                    const TerminalEvent& event) {
  if (event.type != TerminalEvent::Type::Key ||
      event.key.code != KeyCode::Byte) {
    return;
  }
  const std::uint8_t byte = event.key.byte;
  check(byte != 127, "DEL typed as a byte");
  if (character < 0x20) {
    check(byte == character, "control byte typed as another");
    check(byte != kBreakByte && byte != kPauseByte && byte != kSuspendByte &&
              byte != '\r' && byte != '\n' && byte != '\t' && byte != 8,
          "a control byte with a key of its own typed as a byte");
    return;
  }
  check(byte >= 0x20, "printable character typed as a control byte");
  check(codePage.character(byte) == character,
        "typed byte is not the code page's byte of the character");
}

void checkBatch(KeyDecoder& decoder,
                const CodePage437& codePage,
                std::span<const TerminalInput> batch) {
  const std::vector<TerminalEvent> events = decoder.decode(batch);
  check(events.size() <= batch.size(), "more events than inputs");

  const auto firstEscape = std::find_if(batch.begin(), batch.end(), isEscape);
  if (firstEscape != batch.end() && std::next(firstEscape) == batch.end() &&
      std::count_if(batch.begin(), batch.end(), isEscape) == 1) {
    check(!events.empty() && events.back().type == TerminalEvent::Type::Key &&
              events.back().key == Key::of(KeyCode::Escape),
          "an Esc that ends the batch is not the Esc key");
  }

  // Before the first Esc every input stands alone.
  const std::span<const TerminalInput> head(batch.begin(), firstEscape);
  std::vector<TerminalEvent> alone;
  for (const TerminalInput& input : head) {
    const std::vector<TerminalEvent> one = decoder.decode({&input, 1});
    check(one.size() <= 1, "one input gave two events");
    check(!one.empty() || (input.isKeyCode && input.value == KEY_MOUSE),
          "an input other than a mouse report gave no event");
    if (!one.empty() && !input.isKeyCode) {
      checkCharacter(codePage, static_cast<char32_t>(input.value), one[0]);
    }
    alone.insert(alone.end(), one.begin(), one.end());
  }
  check(events.size() >= alone.size() &&
            std::equal(alone.begin(), alone.end(), events.begin()),
        "keys before an Esc decode differently in a batch");
  if (firstEscape == batch.end()) {
    check(events.size() == alone.size(), "a batch without Esc lost events");
  }
}

}  // namespace
}  // namespace orvak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using orvak::TerminalInput;
  static const orvak::CodePage437 codePage;
  orvak::KeyDecoder decoder(codePage);
  std::vector<TerminalInput> batch;
  std::size_t at = 0;
  const auto left = [&]() { return size - at; };
  while (at < size) {
    const std::uint8_t byte = data[at++];
    if (byte == orvak::kWideCharacter && left() >= 3) {
      const char32_t character =
          (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
      at += 3;
      batch.push_back(TerminalInput::character(character));
    } else if (byte == orvak::kKeyCodeInput && left() >= 2) {
      batch.push_back(
          TerminalInput::keyCode(orvak::keyCodeOf(data[at], data[at + 1])));
      at += 2;
    } else if (byte == orvak::kBindKeyCode && left() >= 3) {
      const std::int32_t keyCode = orvak::keyCodeOf(data[at], data[at + 1]);
      const std::uint8_t pick = data[at + 2];
      at += 3;
      // Even picks bind a key code of the editing table, odd ones a keypad
      // key that types a byte.
      if (pick % 2 == 0) {
        decoder.bind(keyCode,
                     orvak::fuzz::kKeyCodes[(pick / 2) %
                                            std::size(orvak::fuzz::kKeyCodes)]);
      } else {
        decoder.bind(keyCode, orvak::Key::typed(pick / 2 + 0x20));
      }
    } else if (byte == orvak::kEndBatch) {
      orvak::checkBatch(decoder, codePage, batch);
      batch.clear();
    } else {
      batch.push_back(TerminalInput::character(byte));
    }
  }
  orvak::checkBatch(decoder, codePage, batch);
  return 0;
}
