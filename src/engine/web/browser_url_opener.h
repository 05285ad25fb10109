#pragma once
// Opens URLs in the browser: a new tab (window.open), with no access back to the game's page.

#include "engine/platform/url_opener.h"

namespace engine {

class BrowserUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace engine
