#include "app/platform_choice.h"

#include "engine/web/browser_url_opener.h"

namespace blobfall {

// The page's canvas is always there.
bool hasDisplay() { return true; }

std::unique_ptr<engine::UrlOpener> systemUrlOpener() { return std::make_unique<engine::BrowserUrlOpener>(); }

}  // namespace blobfall
