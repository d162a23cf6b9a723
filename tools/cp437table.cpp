// Writes code page 437 as this machine's iconv has it (through CodePage437)
// as a C++ source for CodePage437Table.h:
//
//   cp437table OUT.cpp
#include <cstdio>
#include <fstream>
#include <optional>

#include "platform/text/CodePage437.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cp437table OUT.cpp\n");
    return 2;
  }
  const orvak::CodePage437 codePage;
  if (!codePage.hasConverter()) {
    std::fprintf(stderr, "cp437table: this C library's iconv has no CP437\n");
    return 1;
  }
  std::ofstream out(argv[1]);
  out << "// Written by tools/cp437table from this machine's iconv.\n"
         "#include \"platform/text/CodePage437Table.h\"\n\n"
         "namespace orvak {\n\n"
         "const std::array<char32_t, 256> kCodePage437Characters = {\n";
  for (int byte = 0; byte < 256; ++byte) {
    out << "    "
        << static_cast<unsigned long>(
               codePage.character(static_cast<std::uint8_t>(byte)).value_or(0))
        << ",\n";
  }
  out << "};\n\nnamespace {\nconstexpr CodePage437Typed kTyped[] = {\n";
  // The characters of the basic plane: a code page of the PC has none
  // beyond it.
  for (char32_t character = 1; character < 0x10000; ++character) {
    if (character >= 0xD800 && character < 0xE000) {
      continue;
    }
    if (const std::optional<std::uint8_t> byte = codePage.byteOf(character)) {
      out << "    {" << static_cast<unsigned long>(character) << ", "
          << static_cast<int>(*byte) << "},\n";
    }
  }
  out << "};\n}  // namespace\n\n"
         "const std::span<const CodePage437Typed> kCodePage437Typed = "
         "kTyped;\n\n"
         "}  // namespace orvak\n";
  return out.good() ? 0 : 1;
}
