#pragma once
// Opens the HTTP client module for one request and closes it when the last connection made
// from it is gone.

#include "engine/net/http_connection.h"

#include <memory>
#include <string>

namespace engine {

class HttpModule {
 public:
  /// Looks beside the program first, then in the build tree it came from.
  HttpModule();
  ~HttpModule();
  HttpModule(const HttpModule&) = delete;
  HttpModule& operator=(const HttpModule&) = delete;

  /// Why the module could not be opened, for the log ("" when it was).
  const std::string& error() const { return error_; }
  /// A connection to host:port; null when the module could not be opened.
  std::unique_ptr<HttpConnection> open(const std::string& host, int port, std::chrono::milliseconds timeout) const;

 private:
  void* handle_ = nullptr;
  OpenHttpConnection open_ = nullptr;
  std::string error_;
};

}  // namespace engine
