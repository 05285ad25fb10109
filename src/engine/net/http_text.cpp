/*
 * Runs one GET on a worker thread while a watchdog thread enforces the total deadline. The
 * constructor starts both, unless the URL or the module fails, in which case the reply is finished
 * at once with an error. The threads share a `Request`, whose mutex guards `finished`, `stopping`,
 * `timedOut` and `reply`. The destructor sets `stopping` and joins both threads before the
 * `Request` is freed.
 */
#include "engine/net/http_text.h"

#include "engine/net/http_module.h"
#include "engine/net/http_url.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

struct HttpText::Request {
  HttpTextLimits limits;
  std::chrono::steady_clock::time_point deadline;
  // Declared before the connection, so the module outlives every connection made from it.
  std::optional<HttpModule> module;
  std::unique_ptr<HttpConnection> connection;
  mutable std::mutex mutex;
  std::condition_variable finishedOrStopped;
  bool finished = false;
  bool stopping = false;
  bool timedOut = false;
  HttpTextReply reply;
  std::thread worker;
  std::thread watchdog;

  void run(const HttpAddress& address);
  void watch();
  void finish(HttpTextReply outcome) {
    std::lock_guard lock(mutex);
    reply = std::move(outcome);
    finished = true;
    finishedOrStopped.notify_all();
  }
};

void HttpText::Request::run(const HttpAddress& address) {
  HttpTextReply outcome;
  int status = 0;
  bool tooLong = false;
  const auto onStatus = [&](int replyStatus) {
    status = replyStatus;
    // Any status lets the body through, so the text of an error page is kept in the reply too.
    return true;
  };
  const auto onContent = [&](const char* data, std::size_t length) {
    // The text never grows past `maxBytes`, so this cannot wrap below zero. With a limit of 4096
    // and 4000 bytes held, a piece of 200 finds room for 96: those are kept, `tooLong` is set and
    // the read ends. A reply of exactly 4096 bytes passes.
    const std::size_t room = limits.maxBytes - outcome.text.size();
    outcome.text.append(data, std::min(room, length));
    tooLong = length > room;
    std::lock_guard lock(mutex);
    return !tooLong && !stopping && std::chrono::steady_clock::now() < deadline;
  };
  const HttpGetResult result = connection->get(address.path, onStatus, onContent);
  bool late = false;
  {
    std::lock_guard lock(mutex);
    late = timedOut;
  }
  // The order matters: cutting a reply short can itself make `get` report a failure, so our own
  // reasons for cutting are tested before the library's.
  if (tooLong) {
    outcome.error = "the reply is longer than " + std::to_string(limits.maxBytes) + " bytes";
  } else if (late || std::chrono::steady_clock::now() >= deadline) {
    outcome.error = "no whole reply within " + std::to_string(limits.deadline.count()) + " ms";
  } else if (result.failure == HttpGetResult::Failure::Connection) {
    outcome.error = "no connection to the host";
  } else if (result.failure == HttpGetResult::Failure::Other) {
    outcome.error = "the request failed (" + result.what + ")";
  } else if (status < 200 || status > 299) {
    outcome.error = "HTTP status " + std::to_string(status);
  }
  outcome.ok = outcome.error.empty();
  finish(std::move(outcome));
}

// Cuts the connection at the deadline: per-read timeouts alone never end a reply that keeps
// trickling in, in its headers as much as in its body. On destruction it cuts it at once, and
// keeps cutting until the worker is out, since a stop that comes before the connection opens
// has nothing to cut yet.
void HttpText::Request::watch() {
  std::unique_lock lock(mutex);
  while (!finished) {
    const bool expired = std::chrono::steady_clock::now() >= deadline;
    if (!stopping && !expired) {
      finishedOrStopped.wait_until(lock, deadline, [this] { return finished || stopping; });
      continue;
    }
    // Only a cut made by the deadline counts as a timeout, not one made by the destructor.
    timedOut = timedOut || !stopping;
    // The worker needs this mutex in `onContent` and `finish`, so it must not be held while `stop`
    // runs.
    lock.unlock();
    connection->stop();
    lock.lock();
    // Waits for `finished` alone: `stopping` may already be true and would turn this 20 ms pause
    // into a busy loop.
    finishedOrStopped.wait_for(lock, std::chrono::milliseconds(20), [this] { return finished; });
  }
}

HttpText::HttpText(const std::string& url, HttpTextLimits limits) : request_(std::make_unique<Request>()) {
  Request& request = *request_;
  request.limits = limits;
  request.deadline = std::chrono::steady_clock::now() + limits.deadline;
  const std::optional<HttpAddress> address = parseHttpUrl(url);
  if (!address) {
    request.finish({false, "", "'" + url + "' is not a plain http:// URL"});
    return;
  }
  request.module.emplace();
  request.connection = request.module->open(address->host, address->port, limits.deadline);
  if (!request.connection) {
    request.finish({false, "", request.module->error()});
    return;
  }
  // The address is copied because the constructor's local is gone while the thread runs; the
  // `Request` is on the heap and stays put.
  request.worker = std::thread([&request, where = *address] { request.run(where); });
  request.watchdog = std::thread([&request] { request.watch(); });
}

HttpText::~HttpText() {
  Request& request = *request_;
  {
    std::lock_guard lock(request.mutex);
    request.stopping = true;
    request.finishedOrStopped.notify_all();
  }
  // The watchdog returns only after `finished` is set, so the worker is at its end when it is
  // joined. Neither thread exists if the constructor gave up early.
  if (request.watchdog.joinable()) request.watchdog.join();
  if (request.worker.joinable()) request.worker.join();
}

bool HttpText::done() const {
  std::lock_guard lock(request_->mutex);
  return request_->finished;
}

HttpTextReply HttpText::reply() const {
  std::lock_guard lock(request_->mutex);
  return request_->reply;
}

}  // namespace engine
