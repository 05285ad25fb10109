#pragma once
// The system's URL opener: hands a link (a web page, the app's page in a store) to whatever
// the desktop opens such links with.

#include <string>

namespace engine {

/// Opens URLs with the system. Called on the main thread; never blocks on the opened program.
class UrlOpener {
 public:
  UrlOpener() = default;
  virtual ~UrlOpener() = default;
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  /// Asks the system to open `url`. False when that failed at once (logged); a handler that
  /// turns the link down later is logged when it does.
  virtual bool open(const std::string& url) = 0;
};

}  // namespace engine
