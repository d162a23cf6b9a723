/*
 * Writes key presses as lines of text and reads such text back into keys. keyLogHeader and
 * keyLogLine make the lines; parseKeyLog takes a whole text apart, checks the header first, then
 * each key's line, and stops at the first fault with its line number. keyName and keyNamed share
 * one table and one set of constants, so a change to a name reaches writer and reader together.
 * Nothing is kept between calls: the line count and the last moment live inside parseKeyLog.
 */
#include "platform/keylog/KeyLog.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "platform/text/Utf8.h"

namespace orvak {

namespace {

// headerFault quotes the part before the comma in its message, so the comma matters there too.
constexpr std::string_view kHeaderStart = "ORVAK 9 key log, version ";
constexpr std::string_view kGameMark = ", game ";

// Searched by code when writing and by name when reading; the first match wins, so both should
// stay unique.
struct NamedKey {
  std::string_view name;
  KeyCode code;
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {"Enter", KeyCode::Enter},           {"Backspace", KeyCode::Backspace},
    {"Delete", KeyCode::Delete},         {"Left", KeyCode::Left},
    {"Right", KeyCode::Right},           {"Home", KeyCode::Home},
    {"End", KeyCode::End},               {"Ctrl+Left", KeyCode::CtrlLeft},
    {"Ctrl+Right", KeyCode::CtrlRight},  {"Ctrl+End", KeyCode::CtrlEnd},
    {"Esc", KeyCode::Escape},            {"Tab", KeyCode::Tab},
    {"Insert", KeyCode::Insert},         {"Ctrl+Enter", KeyCode::CtrlEnter},
    {"Function", KeyCode::FunctionKey},  {"Up", KeyCode::Up},
    {"Down", KeyCode::Down},             {"NoCharacter", KeyCode::NoCharacter},
    {"Break", KeyCode::Break},           {"Pause", KeyCode::Pause},
};
// clang-format on

constexpr std::uint8_t kSpace = 0x20;
constexpr std::uint8_t kDel = 0x7F;
constexpr std::string_view kSpaceName = "Space";
constexpr std::string_view kDelName = "Ctrl+Backspace";
constexpr std::string_view kCtrl = "Ctrl+";
constexpr std::string_view kByte = "Byte";
// Ctrl with the key of byte 64 + n types control byte n (Ctrl+@ is 0).
constexpr std::uint8_t kCtrlBase = 0x40;

constexpr std::int64_t kNanosPerMilli = 1'000'000;
constexpr int kMilliDecimals = 6;
// Past a thousand years of play a moment is no moment of a run.
constexpr int kMostWholeDigits = 13;

bool isPrintableAscii(std::uint8_t byte) {
  return byte > kSpace && byte < kDel;
}

// Writes nanoseconds as milliseconds without trailing zeros: 1,204,500,000 gives 1204 and a rest
// of 500000, hence "1204.5". The rest is padded to six digits first, so 50000 becomes "050000" and
// then ".05". The moment must not be negative, as a minus sign in the rest would upset the
// padding.
std::string millisText(Nanos moment) {
  const std::int64_t ns = moment.count();
  std::string text = std::to_string(ns / kNanosPerMilli);
  std::int64_t rest = ns % kNanosPerMilli;
  if (rest != 0) {
    std::string decimals = std::to_string(rest);
    decimals.insert(
        0, static_cast<std::size_t>(kMilliDecimals) - decimals.size(), '0');
    // Stops before the string is empty, since a rest other than 0 has a digit other than 0.
    while (decimals.back() == '0') {
      decimals.pop_back();
    }
    text += "." + decimals;
  }
  return text;
}

// Empty text is refused, and so are signs and spaces, which lets callers pass the text to
// from_chars without checking for a parse error at its start.
bool allDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return !text.empty();
}

std::optional<Nanos> momentOf(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == text.npos ? std::string_view{} : text.substr(point + 1);
  // A point needs digits on both sides: "5." and ".5" are both refused.
  if (!allDigits(whole) || whole.size() > kMostWholeDigits ||
      (point != text.npos &&
       (!allDigits(decimals) || decimals.size() > kMilliDecimals))) {
    return std::nullopt;
  }
  std::int64_t millis = 0;
  std::from_chars(whole.data(), whole.data() + whole.size(), millis);
  std::int64_t ns = 0;
  // Runs six times whatever the number of decimals, counting absent ones as 0, so "5" becomes
  // 500000 nanoseconds and "05" becomes 50000.
  for (int i = 0; i < kMilliDecimals; ++i) {
    constexpr int kBase = 10;
    ns = ns * kBase + (static_cast<std::size_t>(i) < decimals.size()
                           ? decimals[static_cast<std::size_t>(i)] - '0'
                           : 0);
  }
  return Nanos(millis * kNanosPerMilli + ns);
}

// The one character of `text`, if it is exactly one well-formed one.
std::optional<char32_t> soleCharacter(std::string_view text) {
  Utf8Decoder decoder;
  std::vector<Utf8Decoder::Output> decoded;
  for (const char byte : text) {
    decoder.feed(static_cast<std::uint8_t>(byte), decoded);
  }
  // Empty text fails here as well, having decoded to no character.
  if (!decoder.idle() || decoded.size() != 1 || decoded.front().malformed) {
    return std::nullopt;
  }
  return decoded.front().character;
}

// Takes the one character after "Ctrl+", from '@' (0x40) to '_' (0x5F), and gives bytes 0 to 31:
// 'C' is 0x43, so byte 3. Lower-case letters lie outside the range and are refused.
std::optional<std::uint8_t> ctrlByteNamed(std::string_view rest) {
  if (rest.size() != 1) {
    return std::nullopt;
  }
  const auto byte = static_cast<std::uint8_t>(rest.front());
  if (byte < kCtrlBase || byte >= kCtrlBase + kSpace) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(byte - kCtrlBase);
}

// Leading zeros are refused, so "7" is read but "007" is not. Three digits come to 999 at most,
// which fits the int before the check against 255.
std::optional<std::uint8_t> numberedByte(std::string_view digits) {
  constexpr int kMostByteDigits = 3;
  constexpr int kHighestByte = 255;
  if (!allDigits(digits) || digits.size() > kMostByteDigits ||
      (digits.size() > 1 && digits.front() == '0')) {
    return std::nullopt;
  }
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (value > kHighestByte) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

std::string quoted(std::string_view text) {
  // A name is shown as it is, but what would break the message's one line
  // is shown by number.
  std::string shown = "'";
  // Bytes of 128 and up pass through unchanged, which keeps UTF-8 names readable.
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < kSpace || byte == kDel) {
      shown += "\\x";
      constexpr std::string_view kHex = "0123456789abcdef";
      constexpr int kNibble = 4;
      constexpr std::uint8_t kLowNibble = 0x0F;
      // Byte 27 is 0x1B: its high half 1 and low half 11 give "\x1b".
      shown += kHex[byte >> kNibble];
      shown += kHex[byte & kLowNibble];
    } else {
      shown += c;
    }
  }
  return shown + "'";
}

// Returns nullopt for a good header, and sets `gameVersion` in that case alone.
std::optional<KeyLogFault> headerFault(std::string_view line,
                                       std::string& gameVersion) {
  const KeyLogFault notALog{
      1, "not a key log: its first line is no \"" +
             std::string(kHeaderStart.substr(0, kHeaderStart.find(','))) +
             "\" header"};
  if (!line.starts_with(kHeaderStart)) {
    return notALog;
  }
  line.remove_prefix(kHeaderStart.size());
  const std::size_t mark = line.find(kGameMark);
  const std::string_view version = line.substr(0, mark);
  // Nine digits always fit an int, so the conversion below cannot overflow. The test for a missing
  // mark also guards the use of `mark` further down.
  if (mark == line.npos || !allDigits(version) || version.size() > 9) {
    return notALog;
  }
  int number = 0;
  std::from_chars(version.data(), version.data() + version.size(), number);
  if (number < 1) {
    return notALog;
  }
  if (number > kKeyLogVersion) {
    return KeyLogFault{1, "written in key log version " + std::string(version) +
                              ", by a newer game: this one reads version " +
                              std::to_string(kKeyLogVersion)};
  }
  const std::string_view game = line.substr(mark + kGameMark.size());
  for (const char c : game) {
    const auto byte = static_cast<std::uint8_t>(c);
    // A space does not count as printable here, so a game version containing one is refused.
    if (!isPrintableAscii(byte)) {
      return notALog;
    }
  }
  if (game.empty()) {
    return notALog;
  }
  gameVersion = std::string(game);
  return std::nullopt;
}

}  // namespace

// The game version goes in unchecked; headerFault accepts it on reading if it is printable ASCII,
// without spaces and not empty.
std::string keyLogHeader(std::string_view gameVersion) {
  return std::string(kHeaderStart) + std::to_string(kKeyLogVersion) +
         std::string(kGameMark) + std::string(gameVersion);
}

std::string keyName(Key key, const CodePage437& codePage) {
  if (key.code != KeyCode::Byte) {
    for (const NamedKey& named : kNamedKeys) {
      if (named.code == key.code) {
        return std::string(named.name);
      }
    }
    // A code absent from the table is written under this name, so it reads back as
    // KeyCode::NoCharacter.
    return "NoCharacter";
  }
  const std::uint8_t byte = key.byte;
  if (byte == kSpace) {
    return std::string(kSpaceName);
  }
  if (byte == kDel) {
    return std::string(kDelName);
  }
  if (byte < kSpace) {
    // Byte 3 becomes 0x43, 'C', so "Ctrl+C"; ctrlByteNamed undoes this.
    return std::string(kCtrl) + static_cast<char>(kCtrlBase + byte);
  }
  if (isPrintableAscii(byte)) {
    return std::string(1, static_cast<char>(byte));
  }
  // The character serves as the name if the code page leads from it back to the same byte;
  // otherwise the log would read back as a different key, and the number is written instead.
  const std::string_view utf8 = codePage.utf8(byte);
  if (const std::optional<char32_t> character = soleCharacter(utf8);
      character && *character > kDel && codePage.byteOf(*character) == byte) {
    return std::string(utf8);
  }
  return std::string(kByte) + std::to_string(byte);
}

std::optional<Key> keyNamed(std::string_view name,
                            const CodePage437& codePage) {
  // The table and the two fixed names come before the "Ctrl+" prefix, because "Ctrl+Left" and
  // "Ctrl+Backspace" start with it too and would be refused there.
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) {
      return Key::of(named.code);
    }
  }
  if (name == kSpaceName) {
    return Key::typed(kSpace);
  }
  if (name == kDelName) {
    return Key::typed(kDel);
  }
  if (name.size() == 1 &&
      isPrintableAscii(static_cast<std::uint8_t>(name[0]))) {
    return Key::typed(static_cast<std::uint8_t>(name[0]));
  }
  if (name.starts_with(kCtrl)) {
    if (const std::optional<std::uint8_t> byte =
            ctrlByteNamed(name.substr(kCtrl.size()))) {
      return Key::typed(*byte);
    }
    return std::nullopt;
  }
  // Any byte may be given by number, even one with a name: "Byte65" reads as the same byte as "A".
  if (name.starts_with(kByte) && name.size() > kByte.size()) {
    if (const std::optional<std::uint8_t> byte =
            numberedByte(name.substr(kByte.size()))) {
      return Key::typed(*byte);
    }
    return std::nullopt;
  }
  if (const std::optional<char32_t> character = soleCharacter(name);
      character && *character > kDel) {
    if (const std::optional<std::uint8_t> byte = codePage.byteOf(*character);
        byte && *byte > kDel) {
      return Key::typed(*byte);
    }
  }
  return std::nullopt;
}

std::string keyLogLine(const LoggedKey& logged, const CodePage437& codePage) {
  return millisText(logged.moment) + " " + keyName(logged.key, codePage);
}

std::variant<KeyLog, KeyLogFault> parseKeyLog(std::string_view text,
                                              const CodePage437& codePage) {
  // Without this check an empty text would skip the loop and pass as a log without a header.
  if (text.empty()) {
    return KeyLogFault{1, "empty: a key log starts with its header"};
  }
  KeyLog log;
  int lineNumber = 0;
  Nanos last{0};
  std::string_view lastMoment = "0";
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline uses up the rest and ends the loop; a newline at the very end
    // starts no further line.
    text.remove_prefix(end == text.npos ? text.size() : end + 1);
    // Accepts lines that end in a carriage return and a newline.
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (lineNumber == 1) {
      if (std::optional<KeyLogFault> fault =
              headerFault(line, log.gameVersion)) {
        return *std::move(fault);
      }
      continue;
    }
    // The first space divides the line, so a second one becomes part of the name and keyNamed
    // refuses it.
    const std::size_t space = line.find(' ');
    if (line.empty() || space == line.npos) {
      return KeyLogFault{lineNumber,
                         "not a key's line (a moment in milliseconds, a "
                         "space and a key): " +
                             quoted(line)};
    }
    const std::string_view momentText = line.substr(0, space);
    const std::string_view name = line.substr(space + 1);
    const std::optional<Nanos> moment = momentOf(momentText);
    if (!moment) {
      return KeyLogFault{lineNumber,
                         "no moment in milliseconds: " + quoted(momentText)};
    }
    // Equal moments pass, so several keys may share one.
    if (*moment < last) {
      return KeyLogFault{lineNumber, "the moment " + std::string(momentText) +
                                         " comes before the line above's " +
                                         std::string(lastMoment)};
    }
    const std::optional<Key> key = keyNamed(name, codePage);
    if (!key) {
      return KeyLogFault{lineNumber,
                         quoted(name) + " is no key that the game can type"};
    }
    last = *moment;
    // A view into the caller's text, which stays valid as `text` shrinks because only the view
    // moves.
    lastMoment = momentText;
    log.keys.push_back(LoggedKey{*moment, *key});
  }
  return log;
}

}  // namespace orvak
