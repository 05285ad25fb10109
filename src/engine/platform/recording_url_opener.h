#pragma once
// A URL opener that starts nothing: it notes every link it was asked to open. Headless runs
// and tests use it, and it can play an opener that fails.

#include <string>
#include <vector>

#include "engine/platform/url_opener.h"

namespace engine {

class RecordingUrlOpener : public UrlOpener {
 public:
  /// `succeeds` false plays a system with no opener: every open fails.
  explicit RecordingUrlOpener(bool succeeds = true) : succeeds_(succeeds) {}

  bool open(const std::string& url) override;

  /// The URLs asked for, oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool succeeds_ = true;
  std::vector<std::string> opened_;
};

}  // namespace engine
