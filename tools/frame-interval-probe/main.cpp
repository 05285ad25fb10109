// Counts the frames a program draws on an X display, from outside it: watches every top-level
// window already on the display through XDamage for a number of seconds and takes each burst
// of damage as one drawn frame (a software-drawn window puts each frame up in one go). Prints
// the frames seen, the mean interval between them, its standard deviation and the longest,
// in milliseconds:
//
//   frame-interval-probe [--seconds S]
//
// "FRAMES MEAN STANDARD-DEVIATION LONGEST", or an error when no window or no frame is seen.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "damage_display.h"

namespace {

using Clock = std::chrono::steady_clock;

// Watches each viewable top-level window; how many.
int watchWindows(Display* display) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  int watched = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (attributes.width < 2 || attributes.height < 2) continue;
    XDamageCreate(display, children[i], XDamageReportNonEmpty);
    ++watched;
  }
  if (children) XFree(children);
  return watched;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10.0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: frame-interval-probe [--seconds S]\n");
      return 2;
    }
  }
  int damageEvent = 0;
  Display* display = probe::openDamageDisplay("frame-interval-probe", damageEvent);
  if (!display) return 1;
  if (watchWindows(display) == 0) {
    std::fprintf(stderr, "frame-interval-probe: no window to watch\n");
    return 1;
  }
  XSync(display, False);
  std::vector<Clock::time_point> frames;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const int fd = ConnectionNumber(display);
  while (Clock::now() < end) {
    if (XPending(display) == 0) {
      pollfd wait{fd, POLLIN, 0};
      poll(&wait, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != damageEvent + XDamageNotify) continue;
    // Taken as it arrives; the damage is cleared at once, so the next frame reports anew.
    frames.push_back(Clock::now());
    XDamageSubtract(display, reinterpret_cast<const XDamageNotifyEvent&>(event).damage, None, None);
  }
  XCloseDisplay(display);
  if (frames.size() < 3) {
    std::fprintf(stderr, "frame-interval-probe: %zu frames seen in %.0f s\n", frames.size(), seconds);
    return 1;
  }
  std::vector<double> intervals;
  for (std::size_t i = 1; i < frames.size(); ++i)
    intervals.push_back(std::chrono::duration<double, std::milli>(frames[i] - frames[i - 1]).count());
  double sum = 0.0, squares = 0.0;
  for (double ms : intervals) sum += ms;
  const double mean = sum / static_cast<double>(intervals.size());
  for (double ms : intervals) squares += (ms - mean) * (ms - mean);
  const double deviation = std::sqrt(squares / static_cast<double>(intervals.size()));
  std::printf("%zu %.3f %.3f %.3f\n", frames.size(), mean, deviation, *std::max_element(intervals.begin(), intervals.end()));
  return 0;
}
