#pragma once
// A tiny HTTP peer on a loopback port that answers every connection the same way, good or
// bad: a proper reply, raw bytes, a huge body, a reply that trickles, silence, or a reply
// held back until the test lets it go.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackServer {
 public:
  enum class Kind {
    Reply,    // an HTTP 200 reply with `body`
    Raw,      // `body` as it is, then the connection closes
    Huge,     // a 200 reply announcing and sending `hugeBytes` bytes of "7"
    Trickle,  // a 200 reply with `body`, one byte every `trickleGap`
    Silent,   // reads the request and never answers
    Held,     // a 200 reply with `body` once `release()` is called
  };

  LoopbackServer(Kind kind, std::string body = {}) : kind_(kind), body_(std::move(body)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    release();
    thread_.join();
    ::close(listener_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  /// The game's URL of this server (the date path on it).
  std::string url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/wp-content/uploads/2017/quillmoss/getdate.php";
  }
  int port() const { return port_; }
  /// Requests that reached the server.
  int requests() const { return requests_; }
  /// Lets a held reply go.
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    releasedChanged_.notify_all();
  }

  std::size_t hugeBytes = 10u << 20;
  std::chrono::milliseconds trickleGap{1000};

  /// A loopback port nothing listens on.
  static int closedPort() {
    LoopbackServer probe(Kind::Silent);
    const int port = probe.port();
    return port;
  }

 private:
  // Waits `gap` unless the server is being stopped; false when it is.
  bool pause(std::chrono::milliseconds gap) {
    std::unique_lock lock(mutex_);
    return !releasedChanged_.wait_for(lock, gap, [this] { return stop_.load(); });
  }
  bool send(int client, const std::string& bytes) {
    return ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  static std::string header(std::size_t length) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
           std::to_string(length) + "\r\n\r\n";
  }

  void serve() {
    while (!stop_) {
      pollfd ready{listener_, POLLIN, 0};
      if (::poll(&ready, 1, 20) <= 0) continue;
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      char request[4096];
      if (::recv(client, request, sizeof request, 0) > 0) ++requests_;
      answer(client);
      ::close(client);
    }
  }

  void answer(int client) {
    switch (kind_) {
      case Kind::Reply:
        send(client, header(body_.size()) + body_);
        break;
      case Kind::Raw:
        send(client, body_);
        break;
      case Kind::Huge: {
        const std::string chunk(64 * 1024, '7');
        bool open = send(client, header(hugeBytes));
        for (std::size_t sent = 0; open && sent < hugeBytes && !stop_; sent += chunk.size()) open = send(client, chunk);
        break;
      }
      case Kind::Trickle: {
        const std::string all = header(body_.size()) + body_;
        for (std::size_t i = 0; i < all.size() && pause(trickleGap) && send(client, all.substr(i, 1)); ++i) {
        }
        break;
      }
      case Kind::Silent:
        while (pause(std::chrono::milliseconds(20))) {
        }
        break;
      case Kind::Held: {
        std::unique_lock lock(mutex_);
        releasedChanged_.wait(lock, [this] { return released_; });
        lock.unlock();
        if (!stop_) send(client, header(body_.size()) + body_);
        break;
      }
    }
  }

  Kind kind_;
  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<bool> stop_{false};
  bool released_ = false;
  std::mutex mutex_;
  std::condition_variable releasedChanged_;
  std::thread thread_;
};

}  // namespace testing_support
