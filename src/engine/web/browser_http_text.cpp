// HttpText in the browser: the page's own fetch (emscripten's Fetch API), which runs beside
// the main loop without a thread; its callbacks come between frames. The same limits as on
// a desktop: a total deadline and a cap on the reply's length.

#include "engine/net/http_text.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace engine {

struct HttpText::Request {
  HttpTextLimits limits;
  emscripten_fetch_t* fetch = nullptr;
  bool finished = false;
  HttpTextReply reply;

  void finish(emscripten_fetch_t* done) {
    const auto status = done->status;
    const std::size_t length = static_cast<std::size_t>(done->numBytes);
    reply.text.assign(done->data ? done->data : "", std::min(length, limits.maxBytes));
    if (length > limits.maxBytes) {
      reply.error = "the reply is longer than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (status == 0 && std::strstr(done->statusText, "Timed out") != nullptr) {
      reply.error = "no whole reply within " + std::to_string(limits.deadline.count()) + " ms";
    } else if (status == 0) {
      reply.error = "no connection to the host";
    } else if (status < 200 || status > 299) {
      reply.error = "HTTP status " + std::to_string(status);
    }
    reply.ok = reply.error.empty();
    finished = true;
    emscripten_fetch_close(done);
    fetch = nullptr;
  }

  static void onDone(emscripten_fetch_t* done) { static_cast<Request*>(done->userData)->finish(done); }
};

HttpText::HttpText(const std::string& url, HttpTextLimits limits) : request_(std::make_unique<Request>()) {
  Request& request = *request_;
  request.limits = limits;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    request.finished = true;
    request.reply = {false, "", "'" + url + "' is not an http:// URL"};
    return;
  }
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(limits.deadline.count());
  attributes.userData = &request;
  attributes.onsuccess = &Request::onDone;
  attributes.onerror = &Request::onDone;
  request.fetch = emscripten_fetch(&attributes, url.c_str());
}

// Closing a fetch under way aborts it, and its callbacks do not come.
HttpText::~HttpText() {
  if (request_->fetch) emscripten_fetch_close(request_->fetch);
}

bool HttpText::done() const { return request_->finished; }

HttpTextReply HttpText::reply() const { return request_->reply; }

}  // namespace engine
