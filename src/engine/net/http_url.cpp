/*
 * Splits a plain HTTP address into host, port and path by plain string searches, keeping the
 * defaults for a missing port or path.
 */
#include "engine/net/http_url.h"

#include <string_view>

namespace engine {

std::optional<HttpAddress> parseHttpUrl(const std::string& url) {
  constexpr std::string_view kScheme = "http://";
  if (url.rfind(kScheme, 0) != 0) return std::nullopt;
  const std::string rest = url.substr(kScheme.size());
  const std::size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  HttpAddress address;
  if (slash != std::string::npos) address.path = rest.substr(slash);
  // A colon with a ']' after it belongs to a bracketed IPv6 host: "[::1]" has no port, while
  // "[::1]:8080" gives port 8080 and host "::1".
  if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
    const std::string port = authority.substr(colon + 1);
    // At most five digits keeps `stoi` from overflowing; 99999 gets through here and fails the
    // range check.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    address.port = std::stoi(port);
    if (address.port < 1 || address.port > 65535) return std::nullopt;
    authority.resize(colon);
  }
  if (authority.size() > 2 && authority.front() == '[' && authority.back() == ']')
    authority = authority.substr(1, authority.size() - 2);
  if (authority.empty()) return std::nullopt;
  address.host = authority;
  return address;
}

}  // namespace engine
