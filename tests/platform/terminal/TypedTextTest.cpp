#include "platform/terminal/TypedText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/KeyDecoder.h"
#include "platform/text/CodePage437.h"

namespace orvak {
namespace {

// What `bytes` typed in `codeset` come out as, and with `quiet` what the
// line going quiet after them gives too: each character in hex, malformed
// bytes marked with a '!'.
std::string decoded(std::string_view codeset,
                    std::string_view bytes,
                    bool quiet = false) {
  TypedTextDecoder decoder(codeset);
  std::vector<TypedTextDecoder::Output> out;
  for (const char byte : bytes) {
    decoder.feed(static_cast<std::uint8_t>(byte), out);
  }
  if (quiet) {
    decoder.finish(out);
    EXPECT_TRUE(decoder.idle());
  }
  std::string text;
  for (const TypedTextDecoder::Output& output : out) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%s%X", output.malformed ? "!" : "",
                  static_cast<unsigned>(output.character));
    text += (text.empty() ? "" : " ") + std::string(hex);
  }
  return text;
}

TEST(TypedTextTest, EachCharacterSetDecodesItsOwnBytes) {
  struct Case {
    const char* codeset;
    const char* bytes;
    const char* characters;
  };
  constexpr Case kCases[] = {
      {"UTF-8", "A\xC3\xA9", "41 E9"},
      {"UTF-8",
       "\xE9"
       "B",
       "!E9 42"},
      // The C locale's ASCII: past it, a modern terminal sends UTF-8.
      {"ANSI_X3.4-1968", "\xC3\xA9", "E9"},
      {"ISO-8859-1", "A\xE9\xDF", "41 E9 DF"},
      {"ISO-8859-15", "\xA4", "20AC"},
      {"KOI8-R", "\xC1", "430"},
      // Two bytes to a character, the second still to come after the
      // first; a byte that starts none stands alone and the next counts.
      {"EUC-JP", "\xA4\xA2", "3042"},
      {"EUC-JP",
       "\xA4"
       "A",
       "!A4 41"},
      {"SHIFT_JIS",
       "\x82\xA0"
       "B",
       "3042 42"},
      // A set iconv does not know is read as UTF-8.
      {"NO-SUCH-SET", "\xC3\xA9", "E9"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.codeset);
    EXPECT_EQ(decoded(c.codeset, c.bytes), c.characters);
  }
}

TEST(TypedTextTest, ALatin1EAcuteIsThePcByteForIt) {
  const CodePage437 codePage;
  KeyDecoder keys(codePage, "ISO-8859-1");
  const std::uint8_t typed = 0xE9;
  std::vector<TerminalEvent> events;
  keys.decode({&typed, 1}, events);
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].key, Key::typed(0x82));
}

TEST(TypedTextTest, ACharacterLeftOpenIsBrokenOffWhenTheLineGoesQuiet) {
  // Its first byte stands alone; the bytes after it are read afresh, so a
  // letter or an Esc typed inside a character of four bytes is not lost.
  struct Case {
    const char* codeset;
    const char* bytes;
    const char* characters;
  };
  const Case kCases[] = {
      {"UTF-8", "\xC3", "!C3"},
      {"UTF-8", "\xE2\x82", "!E2"},
      {"SHIFT_JIS", "\x82", "!82"},
      {"GB18030", "\x81\x33", "!81 33"},
      {"GB18030", "\x81\x33\x1B", "!81 33 1B"},
      {"BIG5-HKSCS", "\x88", "!88"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(decoded(c.codeset, c.bytes), "");
    EXPECT_EQ(decoded(c.codeset, c.bytes, true), c.characters);
    // Enter, which is no byte of a character, comes through after them.
    EXPECT_EQ(decoded(c.codeset, std::string(c.bytes) + "\r", true),
              std::string(c.characters) + " D");
  }
}

}  // namespace
}  // namespace orvak
