/*
 * Implements the connection interface on cpp-httplib and exports the C function that creates it.
 * The caller's callbacks run inside `get`, on the calling thread, and can end the read by
 * returning false.
 */
#include "engine/net/http_connection.h"

#include <httplib.h>

namespace engine {
namespace {

class HttplibConnection final : public HttpConnection {
 public:
  HttplibConnection(const std::string& host, int port, std::chrono::milliseconds timeout) : client_(host, port) {
    client_.set_connection_timeout(timeout);
    client_.set_read_timeout(timeout);
    client_.set_write_timeout(timeout);
  }

  HttpGetResult get(const std::string& path, const std::function<bool(int)>& onStatus,
                    const std::function<bool(const char*, std::size_t)>& onContent) override {
    const httplib::Result result = client_.Get(
        path, [&](const httplib::Response& response) { return onStatus(response.status); },
        [&](const char* data, std::size_t length) { return onContent(data, length); });
    if (result.error() == httplib::Error::Connection) return {HttpGetResult::Failure::Connection, ""};
    // No result means the exchange broke off, also when a callback cut it short. A 404 is still a
    // result and counts as no failure here; judging the status is left to the caller.
    if (!result) return {HttpGetResult::Failure::Other, httplib::to_string(result.error())};
    return {};
  }

  void stop() override { client_.stop(); }

 private:
  httplib::Client client_;
};

}  // namespace
}  // namespace engine

// C linkage keeps the name unmangled, so it must stay equal to `kOpenHttpConnectionSymbol` for the
// lookup to succeed.
extern "C" engine::HttpConnection* blobfall_open_http_connection(const std::string& host, int port,
                                                                 std::chrono::milliseconds timeout) {
  return std::make_unique<engine::HttplibConnection>(host, port, timeout).release();
}
