#pragma once
// The engine's debug log: the one shared sink of the program. Lines go to every attached
// sink (stderr and the data folder's log file in the app, a capture buffer in tests).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One recorded log line.
struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

/// Static facade over the process-wide log sinks. Safe to call from any thread.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  /// Writes one line at the info level.
  static void info(std::string_view text);
  /// Writes one line at the warning level.
  static void warning(std::string_view text);
  /// Writes one line at the error level.
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  /// Attaches a sink; returns its id for `removeSink`.
  static int addSink(Sink sink);
  static void removeSink(int id);
  /// Writes lines of `least` and above to stderr, prefixed with the level.
  static void addStderrSink(LogLevel least = LogLevel::Info);
  /// Appends to a file (created when missing); returns false when it cannot be opened or
  /// is not a regular file (a FIFO or device there is never waited on).
  static bool addFileSink(const std::string& path);
  /// Removes every sink (file sinks are closed).
  static void clearSinks();
};

/// Collects log lines while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// The lines written since construction (or the last `clear`).
  std::vector<LogLine> lines() const;
  /// Whether some line contains `needle`.
  bool contains(std::string_view needle) const;
  /// How many lines contain `needle`.
  int count(std::string_view needle) const;
  void clear();

 private:
  struct State;
  std::shared_ptr<State> state_;
  int sinkId_ = 0;
};

}  // namespace engine
