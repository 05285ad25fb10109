#include "engine/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Takes the lock of an open file or folder at once; `fd` is closed unless the lock is held.
DataFolderLock::State lockOpened(int& fd, const std::string& path, std::string& reason) {
  struct stat info {};
  DataFolderLock::State state = DataFolderLock::State::Unavailable;
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    reason = "cannot open " + path + ": " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    reason = path + " is not a regular file";
  } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    return DataFolderLock::State::Held;
  } else if (errno == EWOULDBLOCK) {
    state = DataFolderLock::State::HeldElsewhere;
    reason = "another process holds " + path;
  } else {
    reason = "cannot lock " + path + ": " + std::strerror(errno);
  }
  if (fd >= 0) ::close(fd);
  fd = -1;
  return state;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
  // The folder itself is locked first: deleting the lock file, as a player tidying up may,
  // does not set it free, so a second game started after that still finds the first.
  folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::string folderReason;
  const State folderState = lockOpened(folderFd_, folder, folderReason);
  if (folderState == State::HeldElsewhere) {
    state_ = folderState;
    reason_ = "another process holds the data folder " + folder;
    return;
  }
  // The lock file as well, which earlier versions of the game lock. O_NONBLOCK: a FIFO in
  // its place must not hold the start up. A folder that cannot be written to may still hold
  // a lock file from an earlier run, and flock needs no write access.
  const std::string path = folder + "/" + std::string(kFileName);
  constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
  if (fd_ < 0 && (errno == EROFS || errno == EACCES)) fd_ = ::open(path.c_str(), O_RDONLY | kFlags);
  struct stat info {};
  std::string fileReason;
  State fileState = State::Unavailable;
  if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    fileReason = path + " is not a regular file";
  } else {
    fileState = lockOpened(fd_, path, fileReason);
  }
  if (fileState == State::HeldElsewhere) {
    state_ = fileState;
    reason_ = fileReason;
  } else if (folderState == State::Held || fileState == State::Held) {
    state_ = State::Held;
  } else {
    reason_ = fileReason;
  }
  if (state_ == State::Held) return;
  for (int* fd : {&fd_, &folderFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

DataFolderLock::~DataFolderLock() {
  for (const int fd : {fd_, folderFd_})
    if (fd >= 0) ::close(fd);
}

}  // namespace engine
