#pragma once
// What the program asks of the platform it runs on, answered by the desktop's source file
// or the browser's (src/app/web/): whether there is a screen to play on, and what opens
// links.

#include <memory>

#include "engine/platform/url_opener.h"

namespace blobfall {

/// Whether the game has a screen: a desktop's display, or the browser's page.
bool hasDisplay();

/// The opener a windowed run hands links to.
std::unique_ptr<engine::UrlOpener> systemUrlOpener();

}  // namespace blobfall
