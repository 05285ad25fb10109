#pragma once
// Reads the width and height a PNG file declares in its header, for checks on screenshots.

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace testing_png {

/// The declared width and height of the PNG at `path`; zeros when it is not a PNG.
inline std::pair<int, int> pngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  if (!in || std::string(header.begin() + 1, header.begin() + 4) != "PNG") return {0, 0};
  // The IHDR chunk follows the signature: big-endian width, then height.
  const auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {be32(16), be32(20)};
}

}  // namespace testing_png
