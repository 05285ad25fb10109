#pragma once
// The owned items as the screens that ask every frame see them: the items file is read again
// only when its entry in the folder has changed (another file, size or time of change), so an
// open collection costs one look at that entry per frame, not a read, and still shows a
// purchase or a reward in the next frame.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class DataFolder;
}

namespace blobfall {

class OwnedItems {
 public:
  /// Whether the items file in `folder` records `item`.
  bool has(const engine::DataFolder& folder, const std::string& item);

 private:
  struct Stamp {
    bool exists = false;
    std::uintmax_t file = 0;
    std::uintmax_t size = 0;
    std::chrono::nanoseconds changed{};
    bool operator==(const Stamp&) const = default;
  };
  bool read_ = false;
  Stamp stamp_;
  std::vector<std::string> items_;
};

}  // namespace blobfall
