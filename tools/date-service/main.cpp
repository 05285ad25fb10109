// The game's date service: answers a GET of the date path with today's UTC date and time as
// "day-month-year/hh:mm:ss" (for example "18-12-2026/09:05:00"). It listens on loopback
// unless told otherwise; `--date D-M-YYYY` fixes the date (demos and tests), `--port 0` takes
// any free port. The first line on standard output names the address it listens on.

#include <httplib.h>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "meta/date_reply.h"

namespace {

constexpr const char* kPath = "/wp-content/uploads/2017/quillmoss/getdate.php";

struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::optional<std::string> date;
};

int usage(const char* problem) {
  std::fprintf(stderr,
               "date-service: %s\n\nusage: date-service [--port N] [--host ADDRESS] [--date D-M-YYYY]\n"
               "  --port N          listen on port N (0: any free port; default 8080)\n"
               "  --host ADDRESS    listen on ADDRESS (default 127.0.0.1, loopback only)\n"
               "  --date D-M-YYYY   answer this date instead of today's\n",
               problem);
  return 2;
}

// Fills `options` from the arguments; returns the problem, or "" when they are good.
std::string parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) return name + " needs a value";
    const std::string value = argv[++i];
    if (name == "--port") {
      const std::optional<int> port = blobfall::parseWholeNumber(value);
      if (!port || *port < 0 || *port > 65535) return "--port needs 0 to 65535, got '" + value + "'";
      options.port = *port;
    } else if (name == "--host") {
      options.host = value;
    } else if (name == "--date") {
      if (!blobfall::parseGameDate(value)) return "--date needs D-M-YYYY, got '" + value + "'";
      options.date = value;
    } else {
      return "unknown argument '" + name + "'";
    }
  }
  return "";
}

std::string reply(const Options& options) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char date[32];
  char time[16];
  std::snprintf(date, sizeof date, "%d-%d-%d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900);
  std::strftime(time, sizeof time, "%H:%M:%S", &utc);
  return options.date.value_or(date) + "/" + time;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::string problem = parse(argc, argv, options); !problem.empty()) return usage(problem.c_str());

  // The server's threads inherit the blocked signals; one thread waits for them and stops it.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::Server server;
  server.Get(kPath, [&options](const httplib::Request&, httplib::Response& response) {
    response.set_content(reply(options), "text/plain");
  });
  const int port = options.port == 0 ? server.bind_to_any_port(options.host) : options.port;
  if (options.port != 0 && !server.bind_to_port(options.host, port)) {
    std::fprintf(stderr, "date-service: cannot listen on %s:%d\n", options.host.c_str(), port);
    return 1;
  }
  if (port < 0) {
    std::fprintf(stderr, "date-service: cannot listen on %s\n", options.host.c_str());
    return 1;
  }
  std::printf("date-service: listening on http://%s:%d%s\n", options.host.c_str(), port, kPath);
  std::fflush(stdout);

  std::thread stopper([&server, &stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  stopper.detach();
  server.listen_after_bind();
  return 0;
}
