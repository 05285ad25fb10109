#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace blobfall {
namespace {

template <class T>
std::optional<T> parseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Each option that takes a value: how to store it, or why the value is refused.
using Setter = std::function<std::string(CommandLine&, const std::string&)>;

const std::map<std::string, Setter>& valueOptions() {
  static const std::map<std::string, Setter> options = {
      {"--frames",
       [](CommandLine& o, const std::string& v) -> std::string {
         const auto n = parseNumber<long long>(v);
         if (!n || *n < 1) return "--frames needs a whole number of at least 1, got '" + v + "'";
         o.frames = *n;
         return "";
       }},
      {"--fixed-dt",
       [](CommandLine& o, const std::string& v) -> std::string {
         const auto s = parseNumber<float>(v);
         if (!s || !std::isfinite(*s) || *s <= 0.0f || *s > 1.0f)
           return "--fixed-dt needs seconds above 0 and at most 1, got '" + v + "'";
         o.fixedDt = *s;
         return "";
       }},
      {"--seed",
       [](CommandLine& o, const std::string& v) -> std::string {
         const auto n = parseNumber<std::uint64_t>(v);
         if (!n) return "--seed needs a whole number of 0 or more, got '" + v + "'";
         o.seed = *n;
         return "";
       }},
      {"--scene",
       [](CommandLine& o, const std::string& v) -> std::string {
         constexpr std::string_view kSandbox = "sandbox:";
         if (v.rfind(kSandbox, 0) == 0) {
           if (v.size() == kSandbox.size()) return "--scene sandbox: needs a name";
           o.scene = SceneChoice{-1, v.substr(kSandbox.size())};
           return "";
         }
         const auto n = parseNumber<int>(v);
         if (!n || *n < 0) return "--scene needs a build index (0 or more) or sandbox:NAME, got '" + v + "'";
         o.scene = SceneChoice{*n, ""};
         return "";
       }},
      {"--level",
       [](CommandLine& o, const std::string& v) -> std::string {
         const auto n = parseNumber<int>(v);
         if (!n || *n < 1) return "--level needs a level number of at least 1, got '" + v + "'";
         o.level = *n;
         return "";
       }},
      {"--data-dir",
       [](CommandLine& o, const std::string& v) -> std::string {
         if (v.empty()) return "--data-dir needs a folder";
         o.dataDir = v;
         return "";
       }},
      {"--screenshot",
       [](CommandLine& o, const std::string& v) -> std::string {
         if (v.empty()) return "--screenshot needs a file name";
         o.screenshot = v;
         return "";
       }},
  };
  return options;
}

bool setFlag(CommandLine& o, const std::string& arg) {
  static const std::map<std::string, bool CommandLine::*> flags = {
      {"--headless", &CommandLine::headless}, {"--autoplay", &CommandLine::autoplay},
      {"--from-menu", &CommandLine::fromMenu}, {"--help", &CommandLine::help},
      {"-h", &CommandLine::help},             {"--version", &CommandLine::version},
  };
  const auto flag = flags.find(arg);
  if (flag == flags.end()) return false;
  o.*(flag->second) = true;
  return true;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  CommandLine& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (setFlag(o, arg)) continue;
    // Both "--frames 10" and "--frames=10".
    std::optional<std::string> value;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    const auto option = valueOptions().find(arg);
    if (option == valueOptions().end()) {
      parsed.error = "unknown argument '" + args[i] + "'";
      return parsed;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        parsed.error = arg + " needs a value";
        return parsed;
      }
      value = args[++i];
    }
    parsed.error = option->second(o, *value);
    if (!parsed.error.empty()) return parsed;
  }
  if (o.fromMenu && o.scene) {
    parsed.error = "--from-menu starts in the menu and cannot be combined with --scene";
    return parsed;
  }
  if (o.screenshot && !o.frames) o.frames = kDefaultScreenshotFrames;
  return parsed;
}

std::string usageText() {
  return "usage: blobfall [options]\n"
         "\n"
         "  --headless            no window or sound (also when DISPLAY and WAYLAND_DISPLAY are unset)\n"
         "  --frames N            run N frames, print a JSON summary and exit (headless default 3600)\n"
         "  --fixed-dt S          make every frame S seconds long (headless default 1/60)\n"
         "  --seed N              seed the random source and the map generator\n"
         "  --scene INDEX         start in the scene of this build index (default: the menu, 0)\n"
         "  --scene sandbox:NAME  start in the sandbox scene NAME\n"
         "  --from-menu           start in the menu, as a player does\n"
         "  --level N             store N as the current procedural level before starting\n"
         "  --data-dir DIR        keep saves, settings and the log in DIR (made if missing)\n"
         "  --screenshot FILE     write frame N (--frames, default 240) as a PNG\n"
         "  --autoplay            let the bot play\n"
         "  --help                show this text\n"
         "  --version             show the version\n";
}

std::string versionText() { return std::string("blobfall ") + BLOBFALL_VERSION; }

}  // namespace blobfall
