#include "engine/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::DataFolderLock(const std::string& folder) {
  const std::string path = folder + "/" + std::string(kFileName);
  // O_NONBLOCK: a FIFO in the lock file's place must not hold the start up. A folder that
  // cannot be written to may still hold a lock file from an earlier run, and flock needs
  // no write access.
  constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
  if (fd_ < 0 && (errno == EROFS || errno == EACCES)) fd_ = ::open(path.c_str(), O_RDONLY | kFlags);
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
    reason_ = "cannot open " + path + ": " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    reason_ = path + " is not a regular file";
  } else if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::HeldElsewhere;
    reason_ = "another process holds " + path;
  } else {
    reason_ = "cannot lock " + path + ": " + std::strerror(errno);
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
