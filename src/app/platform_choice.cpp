#include "app/platform_choice.h"

#include <cstdlib>

#include "engine/platform/xdg_url_opener.h"

namespace blobfall {

// SDL starts its offscreen driver silently when there is no display, so SDL_Init
// succeeding proves nothing: the environment tells.
bool hasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<engine::UrlOpener> systemUrlOpener() { return std::make_unique<engine::XdgUrlOpener>(); }

}  // namespace blobfall
