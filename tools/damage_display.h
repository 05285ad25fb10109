// The X display as the window probes open it: with the DAMAGE extension, and with X errors
// ignored, since a window may vanish while a probe looks at it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>

namespace probe {

inline int ignoreErrors(Display*, XErrorEvent*) { return 0; }

/// The display, with the first event number of DAMAGE in `damageEvent`; null, with the reason
/// on standard error under `name`, when there is no display or it has no DAMAGE extension.
inline Display* openDamageDisplay(const char* name, int& damageEvent) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "%s: cannot open the display\n", name);
    return nullptr;
  }
  int damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "%s: the display has no DAMAGE extension\n", name);
    XCloseDisplay(display);
    return nullptr;
  }
  XSetErrorHandler(ignoreErrors);
  return display;
}

}  // namespace probe
