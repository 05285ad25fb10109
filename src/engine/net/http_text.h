#pragma once
// One HTTP GET of a text, run off the main thread and polled once per frame, so no frame
// ever waits on the network. The request has a total deadline (a reply that trickles in
// byte by byte is cut off too) and reads only a small reply.

#include <chrono>
#include <memory>
#include <string>

#include "engine/net/http_url.h"

namespace engine {

/// How far a request may go.
struct HttpTextLimits {
  /// Total time from the start of the request to the end of its reply.
  std::chrono::milliseconds deadline{10000};
  /// The most reply bytes read; a longer reply is cut off and reported as an error.
  std::size_t maxBytes = 4096;
};

/// What a finished request gives back.
struct HttpTextReply {
  /// True when a whole reply with a 2xx status arrived within the limits.
  bool ok = false;
  /// The reply text that arrived (also after an error: whatever came before it).
  std::string text;
  /// Why the request failed, for the log ("" when `ok`).
  std::string error;
};

/// A plain-HTTP GET of one URL ("http://host[:port]/path"), started by the constructor on a
/// thread of its own. Destruction stops a request still under way and waits for its thread,
/// which the deadline keeps short.
class HttpText {
 public:
  explicit HttpText(const std::string& url, HttpTextLimits limits = {});
  ~HttpText();
  HttpText(const HttpText&) = delete;
  HttpText& operator=(const HttpText&) = delete;

  /// Whether the request has finished (replied, failed or run out of time). Never blocks.
  bool done() const;
  /// The outcome; only meaningful once `done()` is true.
  HttpTextReply reply() const;

 private:
  struct Request;
  std::unique_ptr<Request> request_;
};

}  // namespace engine
