#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct Sinks {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  // Keeps growing even across clearSinks, so removing a stale id never hits a newer sink.
  int nextId = 1;
};

Sinks& sinks() {
  static Sinks instance;
  return instance;
}

std::string prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Info: break;
  }
  return "";
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  const LogLine line{level, std::string(text)};
  std::lock_guard lock(sinks().mutex);
  for (auto& [id, sink] : sinks().sinks) sink(line);
}

int Log::addSink(Sink sink) {
  std::lock_guard lock(sinks().mutex);
  const int id = sinks().nextId++;
  sinks().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  std::lock_guard lock(sinks().mutex);
  sinks().sinks.erase(id);
}

void Log::addStderrSink(LogLevel least) {
  addSink([least](const LogLine& line) {
    if (line.level >= least) std::fprintf(stderr, "%s%s\n", prefix(line.level).c_str(), line.text.c_str());
  });
}

namespace {

int openLogFile(const std::string& path) {
  // Opened without waiting and never through a symbolic link, and kept only when it is a
  // regular file: a FIFO in its place would stop the game at the open or at the first line
  // nobody reads, and a link could lead the lines to any file outside the folder.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, O_APPEND) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The data folder's log file: appended to, with a run of one repeated line folded into the
// line and a count, and set aside as "<path>.1" (the one previous file kept) once it passes
// Log::kFileLimitBytes. Only this sink folds: the engine's own sinks see every line.
class FileSink {
 public:
  FileSink(std::string path, int fd) : path_(std::move(path)), fd_(fd) {
    struct stat info {};
    if (::fstat(fd_, &info) == 0) size_ = static_cast<std::size_t>(info.st_size);
  }
  ~FileSink() {
    closeRun();
    ::close(fd_);
  }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  void write(const LogLine& line) {
    std::string text = prefix(line.level) + line.text;
    if (text == last_) {
      ++repeats_;
      return;
    }
    closeRun();
    append(text);
    last_ = std::move(text);
  }

 private:
  void closeRun() {
    if (repeats_ > 0) append("… repeated " + std::to_string(repeats_) + " times");
    repeats_ = 0;
  }

  void append(const std::string& text) {
    if (size_ >= Log::kFileLimitBytes) rotate();
    const std::string out = text + "\n";
    std::string_view rest = out;
    while (!rest.empty()) {
      const ssize_t written = ::write(fd_, rest.data(), rest.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
    size_ += out.size() - rest.size();
  }

  // The full file becomes the previous one; should that fail (no room for the new name, a
  // folder in its place) the file starts over, so the log never grows past the limit.
  void rotate() {
    const int fresh = ::rename(path_.c_str(), (path_ + ".1").c_str()) == 0 ? openLogFile(path_) : -1;
    if (fresh >= 0) {
      ::close(fd_);
      fd_ = fresh;
    } else if (::ftruncate(fd_, 0) != 0) {
      return;
    }
    size_ = 0;
  }

  std::string path_;
  int fd_;
  std::size_t size_ = 0;
  std::string last_;
  long long repeats_ = 0;
};

}  // namespace

bool Log::addFileSink(const std::string& path) {
  const int fd = openLogFile(path);
  if (fd < 0) return false;
  auto file = std::make_shared<FileSink>(path, fd);
  addSink([file](const LogLine& line) { file->write(line); });
  return true;
}

void Log::clearSinks() {
  std::lock_guard lock(sinks().mutex);
  sinks().sinks.clear();
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto escape = [&out](unsigned char byte) {
    constexpr const char* kHex = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F || byte == '\\') {
        escape(byte);
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    // A whole, shortest UTF-8 sequence of a character that is not a C1 control stays.
    const std::size_t length = byte >= 0xF0 && byte <= 0xF4 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 && byte < 0xE0 ? 2 : 0;
    bool whole = length > 0 && byte < 0xF5 && i + length <= text.size();
    std::uint32_t code = whole ? byte & (0x7Fu >> length) : 0;
    for (std::size_t k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    const bool shortest = (length == 2) || (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000);
    whole = whole && shortest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) && !(code >= 0x80 && code < 0xA0);
    if (whole) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      escape(byte);
      ++i;
    }
  }
  return out;
}

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
  std::shared_ptr<State> state = state_;
  // The lambda co-owns the state and never touches this object.
  sinkId_ = Log::addSink([state](const LogLine& line) {
    std::lock_guard lock(state->mutex);
    state->lines.push_back(line);
  });
}

LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool LogCapture::contains(std::string_view needle) const { return count(needle) > 0; }

int LogCapture::count(std::string_view needle) const {
  std::lock_guard lock(state_->mutex);
  int n = 0;
  for (const auto& line : state_->lines) n += line.text.find(needle) != std::string::npos ? 1 : 0;
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace engine
