#pragma once
// The app's data folder and the file operations the save store needs: whole-file reads and
// atomic replacement, so that a crash leaves the old file or the new one, never a torn one.

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The folder that holds the preference store and the save files. Does not create it.
class DataFolder {
 public:
  /// `folder` is used as given (a trailing '/' is dropped).
  explicit DataFolder(std::string folder);

  /// The folder itself.
  const std::string& folder() const { return folder_; }
  /// The folder joined with `name` by one '/'; the game's names may start with one ("/levels.mobru").
  std::string path(std::string_view name) const;
  /// Whether a file or folder called `name` exists in the folder.
  bool exists(std::string_view name) const;
  /// Whether the game may write its save files here in this run (false when its
  /// preferences cannot be saved, so files and preferences never part ways).
  bool writable() const { return writable_; }
  void setWritable(bool writable) { writable_ = writable; }

 private:
  std::string folder_;
  bool writable_ = true;
};

/// Replaces files whole: the bytes go to a new file in the same folder, which is flushed to
/// disk and renamed over the target, and then the folder is flushed too. The new file's name
/// is hidden and carries a marker no player's copy has (".<name>.blobfall-write-XXXXXX"), so
/// the clean-up after a crash can never take a player's own file for one.
class AtomicFile {
 public:
  /// Marks the temporary files of a write.
  static constexpr std::string_view kTempMarker = ".blobfall-write-";

  /// Writes `bytes` to `path`. On failure the old file is left as it was, nothing else stays
  /// behind, `error` (when given) says why, and false is returned. The new file is private
  /// to the user (mode 0600). A target that exists and is not a regular file (a device, FIFO,
  /// socket or folder) is refused and never replaced; a symbolic link is replaced itself,
  /// never what it points to.
  static bool write(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  /// Removes the temporary files that writes of `path` left behind when the process died
  /// before their rename, if they are older than `olderThan` (a write of another process
  /// still under way is left alone). Returns how many were removed.
  static int removeLeftovers(const std::string& path, std::chrono::seconds olderThan);
};

/// Moves a damaged file (and its companions, `path` + each suffix) out of the way to a free
/// "<path>.damaged-<UTC time>" name, never deleting it, so support can still look at it.
/// Returns the new name, or nullopt when the file could not be moved (it is then where it was).
std::optional<std::string> keepAside(const std::string& path, std::initializer_list<const char*> companionSuffixes = {});

/// Largest file `readFile` accepts; the save files are a few kilobytes.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

/// The whole content of a file, or nullopt when it cannot be read, exceeds `maxBytes` or is
/// not a regular file (a FIFO or device is never waited on); `error` (when given) then says
/// why, in words that follow the file's name.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t maxBytes = kMaxReadBytes,
                                                  std::string* error = nullptr);

}  // namespace engine
