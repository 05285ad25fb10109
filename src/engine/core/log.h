#pragma once
// The engine's debug log: the one shared sink of the program. Lines go to every attached
// sink (stderr and the data folder's log file in the app, a capture buffer in tests).

#include <cstddef>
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
  /// Size past which the file sink sets its file aside as "<path>.1" and starts a new one.
  static constexpr std::size_t kFileLimitBytes = std::size_t{1} << 20;

  /// Appends to a file (created when missing); returns false when it cannot be opened, is a
  /// symbolic link or is not a regular file (a FIFO or device there is never waited on). A
  /// line written again and again in a row is written once, followed by "… repeated N times"
  /// (N: the further times) when another line comes or the sink closes; the file is rotated
  /// at `kFileLimitBytes`, keeping one previous file.
  static bool addFileSink(const std::string& path);
  /// Removes every sink (file sinks are closed).
  static void clearSinks();
};

/// `text` from outside the program (a server's reply, a file's content) made safe to log: control
/// characters (line breaks and escape sequences among them, C1 controls and bytes that are
/// not UTF-8 too) become "\\xNN", so the text can neither forge log lines nor drive a
/// terminal. Printable UTF-8 stands as it is.
std::string printable(std::string_view text);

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
