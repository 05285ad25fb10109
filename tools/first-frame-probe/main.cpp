// Times a program from exec to its first drawn frame on an X display: watches every
// top-level window the program creates through XDamage and stops the clock at the first
// damage after which the window shows anything but black. Start the X server with a black
// root (Xvfb -br) so a window that shows nothing yet reads as black too.
//
//   first-frame-probe [--timeout SECONDS] -- PROGRAM [ARGS...]
//
// Prints the milliseconds on stdout and ends the program once its frame is seen; the
// program's own output is dropped, so the figure is all a script reads.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "damage_display.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  double timeout = 20.0;
  std::vector<char*> command;
};

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--timeout") != 0 || i + 1 >= argc) return std::nullopt;
    options.timeout = std::atof(argv[++i]);
  }
  for (++i; i < argc; ++i) options.command.push_back(argv[i]);
  if (options.command.empty() || options.timeout <= 0.0) return std::nullopt;
  options.command.push_back(nullptr);
  return options;
}

// A window counts as drawn once any sampled pixel is not black. Sampling a grid keeps the
// check cheap enough that it does not delay the next damage event much.
bool showsSomething(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return false;
  bool drawn = false;
  for (int y = 0; y < attributes.height && !drawn; y += 4)
    for (int x = 0; x < attributes.width && !drawn; x += 4) drawn = (XGetPixel(image, x, y) & 0xffffffUL) != 0;
  XDestroyImage(image);
  return drawn;
}

pid_t launch(std::vector<char*>& command) {
  const pid_t child = fork();
  if (child == 0) {
    if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDOUT_FILENO);
    execvp(command[0], command.data());
    std::perror(command[0]);
    _exit(127);
  }
  return child;
}

// Waits for the first drawn frame; the milliseconds since `start`, or nullopt on timeout
// or when the program ends first.
std::optional<double> watch(Display* display, int damageEvent, pid_t child, Clock::time_point start, double timeout) {
  const int fd = ConnectionNumber(display);
  while (std::chrono::duration<double>(Clock::now() - start).count() < timeout) {
    if (waitpid(child, nullptr, WNOHANG) == child) return std::nullopt;
    if (XPending(display) == 0) {
      pollfd wait{fd, POLLIN, 0};
      poll(&wait, 1, 5);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify) {
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    } else if (event.type == damageEvent + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      const auto seen = Clock::now();
      XDamageSubtract(display, damage.damage, None, None);
      if (showsSomething(display, damage.drawable))
        return std::chrono::duration<double, std::milli>(seen - start).count();
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: first-frame-probe [--timeout SECONDS] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  int damageEvent = 0;
  Display* display = probe::openDamageDisplay("first-frame-probe", damageEvent);
  if (!display) return 1;
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const Clock::time_point start = Clock::now();
  const pid_t child = launch(options->command);
  const std::optional<double> ms = watch(display, damageEvent, child, start, options->timeout);
  if (ms) std::printf("%.1f\n", *ms);
  if (!ms) std::fprintf(stderr, "first-frame-probe: no frame drawn within %.0f s\n", options->timeout);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return ms ? 0 : 1;
}
