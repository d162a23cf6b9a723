#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

namespace orvak {

// The width and height a PNG file's header gives; nullopt for a file too
// short to hold one.
inline std::optional<std::pair<int, int>> pngSize(
    const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
    return std::nullopt;
  }
  const auto big = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
           header[at + 3];
  };
  return std::pair(big(16), big(20));
}

}  // namespace orvak
