/*
 * Checks the code page in both directions: from a byte to the character and UTF-8 text it shows
 * as, and from a character back to its byte. Chosen cases come first, then a round trip over all
 * 256 bytes, and last a comparison of the converter with the built tables. Each test makes its own
 * converter, so they can run in any order.
 */
#include "platform/text/CodePage437.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/CodePage437Table.h"

namespace orvak {
namespace {

TEST(CodePage437Test, BytesShowAsTheirPcCharacters) {
  struct Case {
    std::uint8_t byte;
    char32_t character;
  };
  constexpr Case kCases[] = {
      {'A', U'A'},       {'~', U'~'},       {0x80, U'\u00C7'},
      {0x9B, U'\u00A2'}, {0xB0, U'\u2591'}, {0xC9, U'\u2554'},
      {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'},
      {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  const CodePage437 codePage;
  ASSERT_TRUE(codePage.hasConverter());
  for (const Case& c : kCases) {
    // Widened to int because a stream would print a std::uint8_t as a character, not a number.
    SCOPED_TRACE(testing::Message() << "byte " << int{c.byte});
    EXPECT_EQ(codePage.character(c.byte), c.character);
  }
  EXPECT_EQ(codePage.utf8(0xB0), "\u2591");
  EXPECT_EQ(codePage.utf8('Q'), "Q");
}

TEST(CodePage437Test, ControlCodesHaveNoCharacterToShow) {
  const CodePage437 codePage;
  for (const std::uint8_t byte : {0x00, 0x01, 0x0A, 0x1B, 0x1F, 0x7F}) {
    SCOPED_TRACE(testing::Message() << "byte " << int{byte});
    EXPECT_EQ(codePage.character(byte), std::nullopt);
    EXPECT_TRUE(codePage.utf8(byte).empty());
  }
}

TEST(CodePage437Test, EveryCharacterShownTypesBackAsItsByte) {
  const CodePage437 codePage;
  // The counter is an int: a std::uint8_t would wrap from 255 to 0 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) {
    const auto character = codePage.character(static_cast<std::uint8_t>(byte));
    if (character) {
      SCOPED_TRACE(testing::Message() << "byte " << byte);
      EXPECT_EQ(codePage.byteOf(*character), byte);
    }
  }
}

TEST(CodePage437Test, CharactersOffThePageHaveNoByte) {
  const CodePage437 codePage;
  // The last two are below 256, so taking a character's number as its byte would fail here.
  for (const char32_t character :
       {U'\u20AC', U'\u4E2D', U'\U0001F600', U'\uFFFD', U'\x1B', U'\x85'}) {
    SCOPED_TRACE(testing::Message()
                 << "U+" << std::hex << static_cast<std::uint32_t>(character));
    EXPECT_EQ(codePage.byteOf(character), std::nullopt);
  }
}

// The table the web build is made with says what the converter says, for
// every byte and every character of the basic plane.
TEST(CodePage437Test, TheBuiltTableIsTheConverters) {
  const CodePage437 codePage;
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(testing::Message() << "byte " << byte);
    // A byte with no character, such as 0x1B, must hold 0 in the table.
    EXPECT_EQ(codePage.character(static_cast<std::uint8_t>(byte)).value_or(0),
              kCodePage437Characters[static_cast<std::size_t>(byte)]);
  }
  ASSERT_TRUE(
      std::is_sorted(kCodePage437Typed.begin(), kCodePage437Typed.end(),
                     [](const CodePage437Typed& a, const CodePage437Typed& b) {
                       return a.character < b.character;
                     }));
  // Walks the table in step with the ascending characters, which is why its order is checked
  // first. A missing, extra or repeated entry puts the two out of step or leaves the iterator
  // short of the end.
  auto typed = kCodePage437Typed.begin();
  for (char32_t character = 1; character < 0x10000; ++character) {
    const std::optional<std::uint8_t> byte = codePage.byteOf(character);
    if (byte) {
      ASSERT_NE(typed, kCodePage437Typed.end());
      EXPECT_EQ(typed->character, character);
      EXPECT_EQ(typed->byte, *byte);
      ++typed;
    }
  }
  EXPECT_EQ(typed, kCodePage437Typed.end());
}

}  // namespace
}  // namespace orvak
