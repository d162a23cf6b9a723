#include "platform/terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CodePage437.h"
#include "tests/platform/terminal/XtermEntry.h"

namespace orvak {
namespace {

using test::Entry;
using test::kXterm;
using test::sequencesOf;

std::string nameOf(const TerminalEvent& event) {
  if (event.type == TerminalEvent::Type::Suspend) {
    return "suspend";
  }
  constexpr const char* kNames[] = {
      "byte",   "enter",  "backspace",  "delete",     "left",     "right",
      "home",   "end",    "ctrl-left",  "ctrl-right", "ctrl-end", "esc",
      "tab",    "insert", "ctrl-enter", "fkey",       "up",       "down",
      "nochar", "break",  "pause",
  };
  const Key key = event.key;
  std::string name = kNames[static_cast<int>(key.code)];
  if (key.code == KeyCode::Byte) {
    name += ":" + std::to_string(key.byte);
  }
  return name;
}

// Stands for the 25 ms without a byte after which the device calls finish.
constexpr std::string_view kQuiet = "<quiet>";

// What each read (or quiet spell) gave, the steps joined by " | ": the
// events' names, "held" when an Esc or a character is waiting at the end,
// "-" for none.
std::string stepsOf(KeyDecoder& decoder,
                    std::initializer_list<std::string_view> reads) {
  std::string steps;
  for (const std::string_view read : reads) {
    std::vector<TerminalEvent> events;
    if (read == kQuiet) {
      decoder.finish(events);
    } else {
      decoder.decode(
          std::span(reinterpret_cast<const std::uint8_t*>(read.data()),
                    read.size()),
          events);
    }
    std::string step;
    for (const TerminalEvent& event : events) {
      step += (step.empty() ? "" : " ") + nameOf(event);
    }
    if (decoder.holding()) {
      step += step.empty() ? "held" : " held";
    }
    steps += (steps.empty() ? "" : " | ") + (step.empty() ? "-" : step);
  }
  return steps;
}

struct Case {
  std::initializer_list<std::string_view> reads;
  const char* steps;
};

void expectSteps(std::string_view codeset,
                 const std::vector<KeySequence>& sequences,
                 std::span<const Case> cases) {
  const CodePage437 codePage;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    KeyDecoder decoder(codePage, codeset, sequences);
    EXPECT_EQ(stepsOf(decoder, c.reads), c.steps);
  }
}

TEST(KeyDecoderTest, KeysAndCharactersTypedAtAnXterm) {
  const Case kCases[] = {
      {{"\x1bOD\x1bOC\x1bOA\x1bOB"}, "left right up down"},
      {{"\x1bOH\x1bOF\x1b[2~\x1b[3~"}, "home end insert delete"},
      // Home and End as the old editing block and other terminals send them.
      {{"\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1b[H\x1b[F"},
       "home end home end home end"},
      {{"\x1b[1;5D\x1b[1;5C\x1b[1;5F\x1b[5D\x1b[5C"},
       "ctrl-left ctrl-right ctrl-end ctrl-left ctrl-right"},
      {{"\x1bOP\x1bOQ\x1b[24~"}, "fkey fkey fkey"},
      // Page Up and Down, Shift+Tab, Shift+F1 and the keypad's middle key.
      {{"\x1b[6~\x1b[5~\x1b[Z\x1b[1;2P\x1bOE"},
       "nochar nochar nochar nochar nochar"},
      // The keypad types what is printed on it, whatever xterm calls it.
      {{"\x1bOw\x1bOs\x1bOp\x1bOk\x1bOM"},
       "byte:55 byte:51 byte:48 byte:43 enter"},
      {{"Y~ "}, "byte:89 byte:126 byte:32"},
      {{"\xC3\x9F"}, "byte:225"},  // a typed sharp s is the PC's beta
      // The euro sign, a CJK character, a C1 control, and the house glyph,
      // whose byte 127 the editor would take as Delete.
      {{"\xE2\x82\xAC\xE4\xB8\xAD\xC2\x85\xE2\x8C\x82"},
       "nochar nochar nochar nochar"},
      {{"\r\n\t"}, "enter ctrl-enter tab"},
      {{"\x7f\x08"}, "backspace backspace"},
      // Ctrl letters keep their bytes for the editor: Ctrl+K, N, B, F, E, R
      // and U.
      {{"\x0b\x0e\x02\x06\x05\x12\x15"},
       "byte:11 byte:14 byte:2 byte:6 byte:5 byte:18 byte:21"},
      {{"A\x03"
        "B"},
       "byte:65 break byte:66"},
      {{"\x13", "x"}, "pause | byte:120"},
      {{"\x1a"}, "suspend"},
  };
  expectSteps("UTF-8", sequencesOf(kXterm), kCases);
}

TEST(KeyDecoderTest, AnEscWaitsOnlyWhileItsSequenceMayGoOn) {
  const Case kCases[] = {
      {{"\x1b"}, "held"},
      {{"\x1b", kQuiet}, "held | esc"},
      {{"A\x1b", kQuiet}, "byte:65 held | esc"},
      // Esc typed just before other keys (fast typing, pasted text, or Alt,
      // which the game binds to nothing): each key counts, at once.
      {{"\x1bY\r"}, "esc byte:89 enter"},
      {{"\x1b"
        "ab"},
       "esc byte:97 byte:98"},
      {{"\x1b\x1bN"}, "esc esc byte:78"},
      {{"\x1b\x1bOD"}, "esc left"},
      {{"\x1b", "Y"}, "held | esc byte:89"},
      {{"\x1bO", kQuiet}, "held | esc byte:79"},
      {{"\x1bO "}, "esc byte:79 byte:32"},
      {{"\x1b[", "\r"}, "held | esc byte:91 enter"},
      // Ctrl+Shift+Home, Shift+F12 and Shift+F1 as no entry names them.
      {{"\x1b[1;6Hx"}, "nochar byte:120"},
      {{"\x1b[24;2~"}, "nochar"},
      {{"\x1bO2Px"}, "nochar byte:120"},
      // Esc O and a letter that is no key of the entry's were typed.
      {{"\x1bOK", kQuiet}, "esc byte:79 byte:75 | -"},
      {{"\x1bOKx"}, "esc byte:79 byte:75 byte:120"},
      // A key whose sequence the terminal sent in two writes is one key.
      {{"\x1b", "OD"}, "held | left"},
      {{"\x1bO", "D"}, "held | left"},
      {{"\x1b[2", "4~"}, "held | fkey"},
      {{"\x1b[1;", "5", "D"}, "held | held | ctrl-left"},
      {{"\x1b[2", "~x"}, "held | insert byte:120"},
      // One cut off where the line went quiet is swallowed, and the keys
      // after it are keys again.
      {{"\x1b[2", kQuiet, "x"}, "held | nochar | byte:120"},
      {{"\x1b[1;6", kQuiet}, "held | nochar"},
      {{"\x1bO2", "P"}, "held | nochar"},
      {{"\x1bO2", kQuiet}, "held | esc byte:79 byte:50"},
  };
  expectSteps("UTF-8", sequencesOf(kXterm), kCases);

  // With no key sequences at all (a terminal without an entry) an Esc
  // still waits for what may follow it.
  const Case kWithoutSequences[] = {
      {{"\x1b", kQuiet}, "held | esc"},
      {{"\x1b", "[1;5", "D"}, "held | held | nochar"},
      {{"\x1b", "x"}, "held | esc byte:120"},
  };
  expectSteps("UTF-8", {}, kWithoutSequences);
}

TEST(KeyDecoderTest, AFloodAfterAnEscDoesNotHoldTheKeysBack) {
  struct Flood {
    std::string_view start;
    char filler;
    std::size_t readSize;
  };
  const Flood kFloods[] = {
      {"\x1b[", ';', 1}, {"\x1b[", '1', 7},    {"\x1b[", ' ', 1000},
      {"\x1bO", '2', 1}, {"\x1bO", '5', 1000},
  };
  const CodePage437 codePage;
  for (const Flood& flood : kFloods) {
    SCOPED_TRACE("Esc " + std::string(flood.start.substr(1)) + flood.filler +
                 " in reads of " + std::to_string(flood.readSize));
    KeyDecoder decoder(codePage, "UTF-8", sequencesOf(kXterm));
    std::string bytes(flood.start);
    bytes.append(1000, flood.filler);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::vector<TerminalEvent> events;
    for (std::size_t at = 0; at < bytes.size(); at += flood.readSize) {
      decoder.decode(
          std::span(data + at, std::min(flood.readSize, bytes.size() - at)),
          events);
    }
    EXPECT_FALSE(events.empty());
    // A key typed after the flood comes through without any quiet.
    events.clear();
    const std::uint8_t typed[] = {'x'};
    decoder.decode(typed, events);
    EXPECT_FALSE(decoder.holding());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(nameOf(events.back()), "byte:120");
  }
}

// The decoder keeps its own Esc deadline from the time the bytes came: an
// Esc alone is the Esc key once 25 ms pass without more, and the rest of
// its sequence arriving in time makes it the key it begins.
TEST(KeyDecoderTest, AnEscAloneActsOnceItsDeadlinePasses) {
  using std::chrono::milliseconds;
  const CodePage437 codePage;
  KeyDecoder decoder(codePage, "UTF-8", sequencesOf(kXterm));
  std::vector<TerminalEvent> events;
  EXPECT_EQ(decoder.deadline(), kForever);
  EXPECT_FALSE(decoder.expire(milliseconds(1000), events));

  const std::uint8_t esc[] = {0x1b};
  decoder.decode(esc, milliseconds(100), events);
  EXPECT_EQ(decoder.deadline(), milliseconds(125));
  EXPECT_FALSE(decoder.expire(milliseconds(124), events));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(decoder.expire(milliseconds(125), events));
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(nameOf(events[0]), "esc");
  EXPECT_EQ(decoder.deadline(), kForever);

  // Esc O at 200 ms, A at 220 ms: the Up key (in the keypad's application
  // mode), the deadline moved on by the first read and gone with the
  // second.
  events.clear();
  const std::uint8_t start[] = {0x1b, 'O'};
  const std::uint8_t rest[] = {'A'};
  decoder.decode(start, milliseconds(200), events);
  EXPECT_EQ(decoder.deadline(), milliseconds(225));
  decoder.decode(rest, milliseconds(220), events);
  EXPECT_EQ(decoder.deadline(), kForever);
  EXPECT_FALSE(decoder.expire(milliseconds(300), events));
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(nameOf(events[0]), "up");
}

TEST(KeyDecoderTest, WhichMeaningOfASequenceTheEntryGives) {
  // What xterm's entry gives: only sequences that start with Esc (Backspace's
  // single byte is a character), each bound once.
  std::set<std::string> bound;
  for (const KeySequence& sequence : sequencesOf(kXterm)) {
    SCOPED_TRACE(sequence.bytes.substr(1));
    EXPECT_GE(sequence.bytes.size(), 2U);
    EXPECT_EQ(sequence.bytes.front(), '\x1b');
    EXPECT_TRUE(bound.insert(sequence.bytes).second);
  }

  struct EntryCase {
    const char* what;
    Entry entry;
    std::string_view read;
    const char* events;
  };
  const EntryCase kCases[] = {
      // rxvt sends Esc O d and c for Ctrl+Left and Right; xterm's sequences
      // still mean them too.
      {"rxvt's Ctrl+Left and Right",
       {{"kLFT5", "\x1bOd"}, {"kRIT5", "\x1bOc"}},
       "\x1bOd\x1bOc\x1b[1;5D",
       "ctrl-left ctrl-right ctrl-left"},
      // vt100's entry calls the keypad's keys F5 to F10.
      {"vt100's keypad",
       {{"kf9", "\x1bOw"}, {"kf10", "\x1bOx"}, {"kf1", "\x1bOP"}},
       "\x1bOw\x1bOx\x1bOP",
       "byte:55 byte:56 fkey"},
      // The entry is believed over the sequences most terminals send.
      {"an entry's End where most send Home",
       {{"kend", "\x1b[1~"}},
       "\x1b[1~",
       "end"},
      {"an entry's key named among the others keeps its meaning",
       {{"kf1", "\x1b[11~"}, {"kb2", "\x1b[11~"}},
       "\x1b[11~",
       "fkey"},
      // tmux's and screen's entries name no keypad key and no middle key;
      // the keypad still types and the common Home and End still work.
      {"an entry without the keypad",
       {{"kcub1", "\x1bOD"}},
       "\x1bOp\x1bOM\x1b[1~\x1b[4~\x1bOE",
       "byte:48 enter home end esc byte:79 byte:69"},
      // A single byte is a character, whatever an entry calls it.
      {"an entry whose Delete is DEL",
       {{"kdch1", "\x7f"}, {"kbs", "\x08"}},
       "\x7f\x08",
       "backspace backspace"},
  };
  const CodePage437 codePage;
  for (const EntryCase& c : kCases) {
    SCOPED_TRACE(c.what);
    KeyDecoder decoder(codePage, "UTF-8", sequencesOf(c.entry));
    EXPECT_EQ(stepsOf(decoder, {c.read}), c.events);
  }
}

TEST(KeyDecoderTest, TheTerminalsCharacterSet) {
  struct CodesetCase {
    std::string_view codeset;
    Case c;
  };
  const CodesetCase kCases[] = {
      {"ISO-8859-1", {{"\xE9"}, "byte:130"}},  // e acute
      {"ISO-8859-1", {{"\xDF\x1bOD"}, "byte:225 left"}},
      // The C locale's ASCII: its terminals mostly send UTF-8 past it.
      {"ANSI_X3.4-1968", {{"\xC3\x9F"}, "byte:225"}},
      // A character the terminal sent in two writes waits for its rest,
      // and one that never comes whole rings the bell once the line goes
      // quiet (a Latin-1 terminal in a UTF-8 locale).
      {"UTF-8", {{"\xC3", "\x9F"}, "held | byte:225"}},
      {"UTF-8", {{"\xE9", kQuiet, "Y"}, "held | nochar | byte:89"}},
      // A byte that begins no character rings the bell and loses nothing
      // typed after it, not even an Esc or the lead of a character.
      {"UTF-8",
       {{"\xFF"
         "a"},
        "nochar byte:97"}},
      {"UTF-8", {{"\xC3Y"}, "nochar byte:89"}},
      {"UTF-8", {{"\xC3\x1bOD"}, "nochar left"}},
      {"UTF-8", {{"\x9F\xC3\x9F"}, "nochar byte:225"}},
  };
  for (const CodesetCase& c : kCases) {
    SCOPED_TRACE(c.codeset);
    expectSteps(c.codeset, sequencesOf(kXterm), {&c.c, 1});
  }
}

}  // namespace
}  // namespace orvak
