/*
 * Replaces, reads and sets aside whole files. A write goes to a temporary file beside its target,
 * is flushed, and is then renamed over it, so a reader finds either the old content or the new.
 * Temporary files left by interrupted writes are recognised by name and age and removed
 * separately. Failures come back as false or an empty optional, with a reason in the caller's
 * string where one is taken.
 */
#include "engine/store/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/store/store_flush.h"

namespace engine {
namespace {

// A bare file name has no parent, so "." stands in for it and can be opened or listed.
std::string folderOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write may take only part of the bytes, so the loop goes on with the rest; zero progress
    // counts as failure, or it could spin forever.
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// Reads errno, so call it before anything else can change that; it returns false so callers can
// return its result directly.
bool fail(std::string* error, const std::string& what, const std::string& path) {
  if (error != nullptr) *error = what + " " + path + ": " + std::strerror(errno);
  return false;
}

std::string timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
  return text.data();
}

}  // namespace

std::optional<std::string> keepAside(const std::string& path, std::initializer_list<const char*> companionSuffixes) {
  const std::string stem = path + ".damaged-" + timestamp();
  std::string aside = stem;
  // Two files set aside within one second get distinct names: the plain stem first, then "-2",
  // then "-3".
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = stem + "-" + std::to_string(n);
  std::error_code error;
  std::filesystem::rename(path, aside, error);
  if (error) return std::nullopt;
  std::error_code ignored;
  // Companions take the main file's new name plus their own suffix, so the set stays matched; one
  // that cannot be moved does not undo the main rename.
  for (const char* suffix : companionSuffixes)
    if (std::filesystem::exists(path + suffix, ignored)) std::filesystem::rename(path + suffix, aside + suffix, ignored);
  dataFolderWritten();
  return aside;
}

DataFolder::DataFolder(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string DataFolder::path(std::string_view name) const {
  // One leading slash is dropped, so "/a" and "a" name the same file.
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  return folder_ + "/" + std::string(name);
}

bool DataFolder::exists(std::string_view name) const {
  std::error_code ignored;
  return std::filesystem::exists(path(name), ignored);
}

bool AtomicFile::write(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
  // A rename would put the file in place of a device node or a FIFO (or fail on a folder).
  struct stat target {};
  // lstat looks at a link itself, and the later rename replaces that link, not the file it points
  // to. A missing target passes.
  if (::lstat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISLNK(target.st_mode)) {
    if (error != nullptr) *error = "cannot replace " + path + ": it is not a regular file";
    return false;
  }
  const std::filesystem::path where(path);
  // The temporary file shares the target's folder because a rename cannot cross file systems;
  // mkostemp fills in the X's in place.
  std::string temp =
      (where.parent_path() / ("." + where.filename().string() + std::string(kTempMarker) + "XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail(error, "cannot create a file beside", path);
  // The error text is built before the unlink, which could overwrite errno.
  const auto discard = [&](const char* what, const std::string& subject) {
    fail(error, what, subject);
    ::unlink(temp.c_str());
    return false;
  };
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    discard("cannot write", temp);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) return discard("cannot write", temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) return discard("cannot replace", path);
  // The rename is durable only once the folder's entry is on disk.
  const std::string folder = folderOf(path);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on the new file is already in place, so false means its durability is unconfirmed,
  // not that the old content remains.
  if (dir < 0) return fail(error, "cannot open folder", folder);
  const bool synced = ::fsync(dir) == 0;
  if (!synced) fail(error, "cannot flush folder", folder);
  ::close(dir);
  if (synced) dataFolderWritten();
  return synced;
}

// The age limit spares temporary files that a write in progress may still be using.
int AtomicFile::removeLeftovers(const std::string& path, std::chrono::seconds olderThan) {
  const std::filesystem::path target(path);
  const std::string prefix = "." + target.filename().string() + std::string(kTempMarker);
  const auto now = std::filesystem::file_time_type::clock::now();
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(path), error)) {
    const std::string name = entry.path().filename().string();
    // mkostemp's six characters follow the marker, nothing else.
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix) || !entry.is_regular_file(error)) continue;
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", prefix.size()) !=
        std::string::npos)
      continue;
    const auto written = entry.last_write_time(error);
    // An entry whose time cannot be read, perhaps because it has just vanished, is skipped.
    if (error || now - written < olderThan) continue;
    if (std::filesystem::remove(entry.path(), error)) ++removed;
  }
  return removed;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t maxBytes, std::string* error) {
  const auto refuse = [error](std::string why) -> std::optional<std::vector<std::uint8_t>> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  // Opening a FIFO waits for a writer unless asked not to; a regular file ignores the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return refuse(std::strerror(errno));
  struct stat info {};
  const bool stated = ::fstat(fd, &info) == 0;
  // Saved at once, since later calls may change errno before the reason is put into words.
  const int statError = errno;
  std::string why;
  std::optional<std::vector<std::uint8_t>> bytes;
  if (!stated) {
    why = std::strerror(statError);
  } else if (!S_ISREG(info.st_mode)) {
    why = "it is not a regular file";
  } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    why = "it is larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    // An empty file thus returns an empty vector, which differs from the nullopt of a refusal.
    bytes.emplace();
    std::array<std::uint8_t, 16384> chunk{};
    for (;;) {
      const ssize_t count = ::read(fd, chunk.data(), chunk.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) why = std::strerror(errno);
      // A file that grows while it is read is held to the limit all the same.
      if (count > 0 && bytes->size() + static_cast<std::size_t>(count) > maxBytes)
        why = "it is larger than " + std::to_string(maxBytes) + " bytes";
      if (count <= 0 || !why.empty()) {
        // Partial content is never returned: with a limit of 100, a file that grows from 90 to 120
        // bytes during reading is refused.
        if (!why.empty()) bytes.reset();
        break;
      }
      bytes->insert(bytes->end(), chunk.begin(), chunk.begin() + count);
    }
  }
  ::close(fd);
  if (!bytes) return refuse(why);
  return bytes;
}

}  // namespace engine
