#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct Sinks {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
};

Sinks& sinks() {
  static Sinks instance;
  return instance;
}

const char* prefix(LogLevel level) {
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
    if (line.level >= least) std::fprintf(stderr, "%s%s\n", prefix(line.level), line.text.c_str());
  });
}

bool Log::addFileSink(const std::string& path) {
  // Opened without waiting, and kept only when it is a regular file: a FIFO in its place
  // would stop the game at the open or at the first line nobody reads.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, O_APPEND) != 0) {
    ::close(fd);
    return false;
  }
  std::shared_ptr<std::FILE> file(::fdopen(fd, "a"), [](std::FILE* f) { if (f) std::fclose(f); });
  if (!file) {
    ::close(fd);
    return false;
  }
  addSink([file](const LogLine& line) {
    std::fprintf(file.get(), "%s%s\n", prefix(line.level), line.text.c_str());
    std::fflush(file.get());
  });
  return true;
}

void Log::clearSinks() {
  std::lock_guard lock(sinks().mutex);
  sinks().sinks.clear();
}

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
  std::shared_ptr<State> state = state_;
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
