/*
 * Parses the program's arguments into a CommandLine and writes the help text, both from one table
 * of options. The parser splits each argument into name and value, finds its row, and lets the
 * row's setter check and store the value. A setter answers with an error text or an empty string,
 * and the first error ends the parse. Rules between options are checked after the loop, so the
 * order of arguments does not matter to them.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "engine/net/http_text.h"
#include "engine/platform/local_ad_network.h"

namespace blobfall {
namespace {

// Takes the text only if the whole of it is a number that fits T. from_chars skips no spaces and
// accepts no plus sign, so "12x", " 5" and "+5" are all refused, as is 99999999999 for a 32-bit
// int.
template <class T>
std::optional<T> parseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Stores an option's value, or tells why the value is refused ("" when it is taken).
using Setter = std::function<std::string(CommandLine&, const std::string&)>;

// One option: its name, the placeholder of its value ("" for a flag without one), its line
// of help and how it is stored. The usage text is made from this table, so every option
// the parser takes is also listed.
struct Option {
  const char* name;
  // Never null: the parser reads its first character to tell a flag from an option with a value.
  const char* value;
  const char* help;
  Setter set;
};

// Makes a setter for any bool member. It ignores the text it is given, since the parser has
// already refused a value for a flag.
Setter flag(bool CommandLine::*member) {
  return [member](CommandLine& o, const std::string&) {
    o.*member = true;
    return std::string();
  };
}

// The human-paced bot plays wherever the instant one would.
std::string setAutoplayHuman(CommandLine& o, const std::string&) {
  // Both are set, so code that tests only autoplay, such as crossCheck, covers this bot too.
  o.autoplay = o.autoplayHuman = true;
  return "";
}

std::string setFrames(CommandLine& o, const std::string& v) {
  const auto n = parseNumber<long long>(v);
  if (!n || *n < 1) return "--frames needs a whole number of at least 1, got '" + v + "'";
  o.frames = *n;
  return "";
}

std::string setFixedDt(CommandLine& o, const std::string& v) {
  const auto s = parseNumber<float>(v);
  // from_chars also reads "nan", which would slip through both range comparisons because they are
  // false for it; isfinite stops it.
  if (!s || !std::isfinite(*s) || *s <= 0.0f || *s > 1.0f)
    return "--fixed-dt needs seconds above 0 and at most 1, got '" + v + "'";
  o.fixedDt = *s;
  return "";
}

std::string setSeed(CommandLine& o, const std::string& v) {
  // Being unsigned, the type itself refuses a minus sign, so no range check is needed.
  const auto n = parseNumber<std::uint64_t>(v);
  if (!n) return "--seed needs a whole number of 0 or more, got '" + v + "'";
  o.seed = *n;
  return "";
}

// Accepts two forms: "sandbox:crowd" stores index -1 with the name "crowd", and "2" stores index 2
// with an empty name. Whether the scene exists is not checked here.
std::string setScene(CommandLine& o, const std::string& v) {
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
}

std::string setLevel(CommandLine& o, const std::string& v) {
  const auto n = parseNumber<int>(v);
  if (!n || *n < kLowestLevelOption || *n > kHighestLevelOption)
    return "--level needs a level number from " + std::to_string(kLowestLevelOption) + " to " +
           std::to_string(kHighestLevelOption) + ", got '" + v + "'";
  o.level = *n;
  return "";
}

std::string setPlayLevels(CommandLine& o, const std::string& v) {
  const auto n = parseNumber<int>(v);
  if (!n || *n < 1) return "--play-levels needs a number of levels of at least 1, got '" + v + "'";
  o.playLevels = *n;
  return "";
}

std::string setCrowdBlobs(CommandLine& o, const std::string& v) {
  const auto n = parseNumber<int>(v);
  if (!n || *n < 1 || *n > kMostCrowdBlobs)
    return "--blobs needs a number of blobs from 1 to " + std::to_string(kMostCrowdBlobs) +
           " (more do not run in 16 ms a frame), got '" + v + "'";
  o.crowdBlobs = *n;
  return "";
}

std::string setDataDir(CommandLine& o, const std::string& v) {
  if (v.empty()) return "--data-dir needs a folder";
  o.dataDir = v;
  return "";
}

std::string setDateService(CommandLine& o, const std::string& v) {
  if (!engine::isPlainHttpUrl(v))
    return "--date-service needs a plain http://host[:port]/path URL with a port from 1 to 65535, got '" + v + "'";
  o.dateService = v;
  return "";
}

std::string setAds(CommandLine& o, const std::string& v) {
  // The parsed fill is used only to validate; the option keeps the text as typed.
  engine::AdFill fill = engine::AdFill::Random;
  if (!engine::parseAdFill(v, fill)) return "--ads needs always, never or random, got '" + v + "'";
  o.ads = v;
  return "";
}

std::string setScreenshot(CommandLine& o, const std::string& v) {
  if (v.empty()) return "--screenshot needs a file name";
  o.screenshot = v;
  return "";
}

std::string setWindow(CommandLine& o, const std::string& v) {
  // Splits at the first x: "1280x720" gives 1280 and 720, while "800x600x2" leaves "600x2" as the
  // height, which is no number. Without an x both sides stay empty and fail the same check below.
  const auto x = v.find('x');
  const auto width = x == std::string::npos ? std::nullopt : parseNumber<int>(v.substr(0, x));
  const auto height = x == std::string::npos ? std::nullopt : parseNumber<int>(v.substr(x + 1));
  const auto fits = [](std::optional<int> side) {
    return side && *side >= kSmallestWindowSide && *side <= kLargestWindowSide;
  };
  if (!fits(width) || !fits(height))
    return "--window needs WIDTHxHEIGHT in pixels, each " + std::to_string(kSmallestWindowSide) + " to " +
           std::to_string(kLargestWindowSide) + ", got '" + v + "'";
  o.window = PixelSize{*width, *height};
  return "";
}

std::string setRenderer(CommandLine& o, const std::string& v) {
  using engine::RendererChoice;
  static const std::pair<const char*, RendererChoice> kNames[] = {
      {"auto", RendererChoice::Auto}, {"gpu", RendererChoice::Gpu}, {"software", RendererChoice::Software}};
  for (const auto& [name, choice] : kNames)
    if (v == name) {
      o.renderer = choice;
      return "";
    }
  return "--renderer needs auto, gpu or software, got '" + v + "'";
}

// The table is built once, on the first call, and lives until the program ends, so the span and
// the pointers findOption hands out stay valid.
std::span<const Option> options() {
  static const Option table[] = {
      {"--headless", "", "no window or sound (also when DISPLAY and WAYLAND_DISPLAY are unset)",
       flag(&CommandLine::headless)},
      {"--frames", "N", "run N frames, print a JSON summary and exit (headless default 3600)", setFrames},
      {"--fixed-dt", "S", "make every frame S seconds long (headless default 1/60)", setFixedDt},
      {"--seed", "N", "seed the random source and the map generator", setSeed},
      {"--scene", "INDEX|sandbox:NAME", "start in this build index (default: the menu, 0) or sandbox", setScene},
      // The test of the usage holds the limit here to kMostCrowdBlobs.
      {"--blobs", "N", "with --scene sandbox:crowd: keep N blobs in play (1 to 44, default 7)", setCrowdBlobs},
      {"--from-menu", "", "start in the menu, as a player does", flag(&CommandLine::fromMenu)},
      {"--level", "N", "store N (1 to 100000) as the current procedural level before starting", setLevel},
      {"--data-dir", "DIR", "keep saves, settings and the log in DIR (made if missing)", setDataDir},
      {"--screenshot", "FILE", "write frame N (--frames, default 240) as a PNG", setScreenshot},
      {"--window", "WxH", "open the window (or draw a headless screenshot) at W x H pixels", setWindow},
      {"--renderer", "auto|gpu|software", "window renderer; auto: the GPU unless its driver draws in software",
       setRenderer},
      {"--autoplay", "", "let the bot play", flag(&CommandLine::autoplay)},
      {"--autoplay-human", "", "let the bot play at a person's pace (a quarter second late)",
       setAutoplayHuman},
      {"--play-levels", "N", "with --autoplay: play N levels through menu and end screens, then end",
       setPlayLevels},
      {"--date-service", "URL", "ask this URL (http://host:port/path) for the daily reward's date",
       setDateService},
      {"--ads", "always|never|random", "how the local ad network fills requests (random: 9 in 10)", setAds},
      {"--help", "", "show this text (also -h)", flag(&CommandLine::help)},
      {"--verbose", "", "print every log line, not only warnings and errors", flag(&CommandLine::verbose)},
      {"--version", "", "show the version", flag(&CommandLine::version)},
  };
  return table;
}

// Matches the full name exactly, with no abbreviations; -h is the one alias. Returns null for an
// unknown name.
const Option* findOption(const std::string& name) {
  if (name == "-h") return findOption("--help");
  const auto all = options();
  const auto it = std::find_if(all.begin(), all.end(), [&](const Option& o) { return name == o.name; });
  return it == all.end() ? nullptr : &*it;
}

// Checks that need the whole command line.
std::string crossCheck(const CommandLine& o) {
  // Tests only that a scene was given, so --scene 0 is refused here too, although the help names 0
  // as the menu.
  if (o.fromMenu && o.scene) return "--from-menu starts in the menu and cannot be combined with --scene";
  if (o.playLevels && !o.autoplay) return "--play-levels needs --autoplay or --autoplay-human: the bots play the levels";
  return "";
}

}  // namespace

// Returns the options stored so far together with the error, so a caller must look at the error
// first. An option given twice is stored twice, and the later value stands.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  CommandLine& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Both "--frames 10" and "--frames=10".
    std::optional<std::string> value;
    // Only the first equals sign splits, so a URL value may contain more of them. "--frames="
    // gives an empty value, which differs from none: it goes to the setter, which refuses it,
    // instead of taking the next argument.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    const Option* option = findOption(arg);
    if (!option) {
      // Quotes the argument as it was typed, since arg may have lost its value by now.
      parsed.error = "unknown argument '" + args[i] + "'";
      return parsed;
    }
    const bool takesValue = *option->value != '\0';
    if (!takesValue && value) {
      parsed.error = arg + " takes no value";
      return parsed;
    }
    if (takesValue && !value) {
      if (i + 1 >= args.size()) {
        parsed.error = arg + " needs a value";
        return parsed;
      }
      // The next argument is taken whatever it looks like, even if it starts with dashes, and the
      // advanced index keeps it from being parsed as an option.
      value = args[++i];
    }
    parsed.error = option->set(o, value.value_or(""));
    if (!parsed.error.empty()) return parsed;
  }
  parsed.error = crossCheck(o);
  // Done after the loop so that an explicit --frames wins on either side of --screenshot.
  if (o.screenshot && !o.frames) o.frames = kDefaultScreenshotFrames;
  return parsed;
}

namespace {

// The names in lines of at most `width` characters, each line indented.
std::string wrappedList(const std::vector<std::string>& names, std::size_t width) {
  std::string text;
  std::string line = "   ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string item = " " + names[i] + (i + 1 < names.size() ? "," : "");
    // The item's leading space and comma count towards the width: at width 96, a line of 90
    // characters has no room for the 7 of " crowd,", so a new line starts.
    if (line.size() + item.size() > width) {
      text += line + "\n";
      line = "   ";
    }
    line += item;
  }
  return text + line + "\n";
}

}  // namespace

std::string usageText(const std::vector<std::string>& sandboxes) {
  std::string text = "usage: blobfall [options]\n\n";
  for (const Option& option : options()) {
    std::string left = std::string("  ") + option.name + (*option.value ? std::string(" ") + option.value : "");
    // Pads the left column to 30 characters but keeps at least two spaces before the help. "
    // --seed N" is 10 long and grows to 30; the --renderer entry is already 30, so its help starts
    // at 32.
    left.resize(std::max<std::size_t>(left.size() + 2, 30), ' ');
    text += left + option.help + "\n";
  }
  if (!sandboxes.empty()) text += "\nsandbox scenes (--scene sandbox:NAME):\n" + wrappedList(sandboxes, 96);
  // The numbers come from the constants themselves, so the help follows if a code changes; a new
  // exit code still needs its own words here.
  text += "\nexit codes: " + std::to_string(kExitSuccess) + " done, " + std::to_string(kExitFailure) +
          " failed while running, " + std::to_string(kExitBadArguments) + " bad arguments, " +
          std::to_string(kExitLevelsUnplayed) + " --play-levels ran out of frames before its levels were played, " +
          std::to_string(kExitAlreadyRunning) + " the game is already running with that data folder, " +
          std::to_string(kExitProgressNotSaved) + " progress of the run could not be saved before the end\n";
  return text;
}

std::string versionText() { return std::string("blobfall ") + BLOBFALL_VERSION; }

}  // namespace blobfall
