#pragma once
// One game per data folder: advisory locks (flock) on the folder itself and on a lock file in
// it, held for as long as this object lives and let go by the system when the process ends,
// however it ends. The folder's lock outlives a deleted lock file; the file's lock keeps
// earlier versions of the game, which lock only the file, out as well. Programs that only
// read the folder need no lock.

#include <string>
#include <string_view>

namespace engine {

class DataFolderLock {
 public:
  /// The lock file, beside the save files.
  static constexpr std::string_view kFileName = "blobfall.lock";

  enum class State {
    /// This process holds the folder.
    Held,
    /// Another process holds it.
    HeldElsewhere,
    /// No lock could be taken (neither the folder nor the lock file can be opened and
    /// locked; the lock file is not a regular file); `reason()` says why.
    Unavailable,
  };

  /// Takes the lock of `folder` at once, or finds out why it cannot; never waits.
  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  /// Why the lock is not held here; empty when it is.
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  int folderFd_ = -1;
  State state_ = State::Unavailable;
  std::string reason_;
};

}  // namespace engine
