#pragma once
// The one kind of URL the game asks: plain HTTP, "http://host[:port][/path]". Read by the
// desktop's request and by the command line's check, and the same in the browser build.

#include <optional>
#include <string>

namespace engine {

/// Where a plain-HTTP URL points.
struct HttpAddress {
  std::string host;
  int port = 80;
  std::string path = "/";
};

/// The address in `url`, or nullopt when it is not "http://host[:port][/path]" with a port
/// from 1 to 65535 (anything else is refused before a socket opens).
std::optional<HttpAddress> parseHttpUrl(const std::string& url);

/// Whether `url` is one `HttpText` can ask.
inline bool isPlainHttpUrl(const std::string& url) { return parseHttpUrl(url).has_value(); }

}  // namespace engine
