#pragma once
// The HTTP client that a request drives, kept in a module of its own and opened only when a
// request is made: the HTTP library brings its TLS library along, and that library's start-up
// alone costs a run with no date service about 4 MB of resident memory.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// How a GET ended, as far as the connection can tell.
struct HttpGetResult {
  enum class Failure { None, Connection, Other };
  Failure failure = Failure::None;
  /// The library's own words for an `Other` failure.
  std::string what;
};

/// One connection to one host. `stop()` may be called from another thread than `get()`.
class HttpConnection {
 public:
  virtual ~HttpConnection() = default;
  /// Reads `path`: `onStatus` gets the status once, `onContent` each piece of the body; either
  /// returns false to cut the reply short.
  virtual HttpGetResult get(const std::string& path, const std::function<bool(int)>& onStatus,
                            const std::function<bool(const char*, std::size_t)>& onContent) = 0;
  /// Cuts the connection; a `get()` under way returns soon after.
  virtual void stop() = 0;
};

/// The module's one entry point; `timeout` bounds connecting, each read and each write. It is
/// looked up by its C name, so it hands over a plain pointer that the caller then owns.
using OpenHttpConnection = HttpConnection* (*)(const std::string& host, int port, std::chrono::milliseconds timeout);
inline constexpr const char* kOpenHttpConnectionSymbol = "blobfall_open_http_connection";

}  // namespace engine
