#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

// The decoder's output as text: characters as U+XXXX, raw bytes as <XX>.
std::string decodeAll(std::string_view bytes) {
  Utf8Decoder decoder;
  std::vector<Utf8Decoder::Output> out;
  for (const char byte : bytes) {
    decoder.feed(static_cast<std::uint8_t>(byte), out);
  }
  std::string text;
  for (const Utf8Decoder::Output& output : out) {
    char item[16];
    std::snprintf(item, sizeof item, output.malformed ? "<%02X>" : "U+%04X ",
                  static_cast<unsigned>(output.character));
    text += item;
  }
  return text;
}

TEST(Utf8Test, EncodesEachLength) {
  EXPECT_EQ(utf8Of(U"A\u00DF\u2591\U0001F600"),
            "A\xC3\x9F\xE2\x96\x91\xF0\x9F\x98\x80");
  std::string out;
  appendUtf8(out, char32_t{0xD800});
  appendUtf8(out, char32_t{0x110000});
  EXPECT_EQ(out, "\uFFFD\uFFFD");
}

TEST(Utf8Test, DecodesWellFormedAndGivesBackBrokenBytes) {
  struct Case {
    std::string_view bytes;
    std::string_view decoded;
  };
  const Case kCases[] = {
      {"A\xC3\x9F", "U+0041 U+00DF "},
      {"\xE2\x96\x91", "U+2591 "},
      {"\xF0\x9F\x98\x80", "U+1F600 "},
      // A lone continuation byte, a lead byte cut off by ASCII, an
      // over-long form and an encoded surrogate.
      {"\x80Z", "<80>U+005A "},
      {"\xC3Z", "<C3>U+005A "},
      {"\xC0\x80", "<C0>"},
      {"\xED\xA0\x80", "<ED>"},
      {"\xFF", "<FF>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.decoded);
    EXPECT_EQ(decodeAll(c.bytes), c.decoded);
  }
}

}  // namespace
}  // namespace orvak
