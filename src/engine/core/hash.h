#pragma once
// Name hashes, as animators address triggers and states.

#include <cstdint>
#include <string_view>

namespace engine {

/// A stable 32-bit hash of a name (FNV-1a), returned as int like the animator's ids.
constexpr int nameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char ch : name) {
    h ^= static_cast<std::uint8_t>(ch);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
