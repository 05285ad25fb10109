/*
 * Reads a level from JSON text and refuses it at the first thing found wrong, naming the place.
 * The text is parsed into a tree, which readField and then readRules walk with small checkers that
 * are told the path of the value they look at. A failed check throws a FieldError, which
 * parseLevelFile turns into the result's error. Text that does not parse leaves no tree to walk,
 * so SyntaxFinder goes through it a second time and keeps track of the path itself. The last
 * functions locate the folder and the file.
 */
#include "scenes/level_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/authored_field.h"
#include "scenes/field_templates.h"

namespace blobfall {
namespace {

using nlohmann::json;

// Thrown inside the reader only; the public calls turn it into a result.
struct FieldError {
  std::string field;
  std::string problem;
};

[[noreturn]] void fail(const std::string& field, const std::string& problem) { throw FieldError{field, problem}; }

// Bytes an error quotes at most from the start and from the end of a field's path or a word,
// and of a whole problem: a path a million levels deep or a key of a megabyte must not become a line of the
// log, nor a label no screen can show.
constexpr std::size_t kQuotedFieldBytes = 40;
constexpr std::size_t kQuotedProblemBytes = 160;

// In UTF-8 each byte of a character after its first has the form 10xxxxxx, so the top two bits
// tell them apart.
bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// `text` when it is short, else its start and end around an ellipsis, cut between characters;
// the spaces around the ellipsis let the error screen break the line there.
std::string excerpt(const std::string& text, std::size_t bytes) {
  // The 5 is the ellipsis, three bytes in UTF-8, and its two spaces, so a cut never makes the text
  // longer: with 40 bytes, a text of up to 85 stays whole.
  if (text.size() <= 2 * bytes + 5) return text;
  // When a cut falls inside a character, the head gives that character up and the tail skips the
  // rest of it, so both parts can only get shorter than `bytes`.
  std::size_t headEnd = bytes;
  while (headEnd > 0 && continuesCharacter(text[headEnd])) --headEnd;
  std::size_t tailStart = text.size() - bytes;
  while (tailStart < text.size() && continuesCharacter(text[tailStart])) ++tailStart;
  return text.substr(0, headEnd) + " \u2026 " + text.substr(tailStart);
}

// A stream drops trailing zeros, so a limit reads 5.5 where std::to_string would give 5.500000.
std::string format(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string child(const std::string& field, const std::string& key) { return field.empty() ? key : field + "." + key; }

void rejectUnknown(const json& object, const std::string& field, const std::set<std::string>& known) {
  for (const auto& [key, value] : object.items())
    if (!known.count(key)) fail(child(field, key), "unknown field");
}

// The result refers into `object` and is valid only as long as that is. The key is looked up with
// find because operator[] on a const object requires it to exist.
const json& member(const json& object, const std::string& field, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) fail(child(field, key), "missing");
  return *it;
}

float number(const json& value, const std::string& field) {
  if (!value.is_number()) fail(field, "expected a number");
  // Checked as a double, before the narrowing: 1e39 is finite as a double but beyond the largest
  // float, about 3.4e38.
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) fail(field, "not a finite number");
  return static_cast<float>(d);
}

int integer(const json& value, const std::string& field) {
  // A number written with a fraction or an exponent is a float to the parser, so even 5.0 is
  // refused here.
  if (!value.is_number_integer()) fail(field, "expected a whole number");
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  // Large unsigned values must be caught before the signed read: 18446744073709551615 would come
  // out of it as -1 and pass the range check below.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > kMax) fail(field, "out of range");
  const auto v = value.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) fail(field, "out of range");
  return static_cast<int>(v);
}

const json& array(const json& value, const std::string& field) {
  if (!value.is_array()) fail(field, "expected a list");
  return value;
}

engine::Vec2 point(const json& value, const std::string& field) {
  if (!value.is_array() || value.size() != 2) fail(field, "expected [x, y]");
  return {number(value[0], field + "[0]"), number(value[1], field + "[1]")};
}

// `text` with each run without a space (a path, a token of the file) cut to an excerpt.
std::string shortWords(const std::string& text) {
  std::string out;
  // `start` may equal the size: an empty text, or one ending in a space, has an empty last word
  // there. After the last word `start` is one past the size, which ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    out += excerpt(text.substr(start, end - start), kQuotedFieldBytes);
    if (end < text.size()) out += ' ';
    start = end + 1;
  }
  return out;
}

std::string quoted(const std::string& field, const std::string& problem) {
  // The whole problem is cut first, so the pass over its words handles at most 325 bytes however
  // long the file's token was. The spaces around that ellipsis split one huge token into two
  // words, each then cut to 85 bytes at most.
  const std::string said = shortWords(excerpt(problem, kQuotedProblemBytes));
  return field.empty() ? said : excerpt(field, kQuotedFieldBytes) + ": " + said;
}

// Walks a text that failed to parse to tell at which field it broke.
class SyntaxFinder : public json::json_sax_t {
 public:
  std::string error = "not valid JSON";

  bool null() override { return done(); }
  bool boolean(bool) override { return done(); }
  bool number_integer(number_integer_t) override { return done(); }
  bool number_unsigned(number_unsigned_t) override { return done(); }
  bool number_float(number_float_t, const string_t&) override { return done(); }
  bool string(string_t&) override { return done(); }
  bool binary(binary_t&) override { return done(); }
  bool start_object(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  bool key(string_t& name) override {
    // A key comes only inside an object, so there is an entry to write to. The name stays until
    // the next key, so an error right after a value still names that value's field.
    nesting_.back().key = name;
    return true;
  }
  bool parse_error(std::size_t, const std::string& token, const json::exception& e) override {
    // 406: a number too large for a double, which would read as infinity.
    std::string problem = e.id == 406 ? "not a finite number: " + token : "not valid JSON: " + withoutPrefix(e.what());
    const std::string field = path();
    error = quoted(field, problem);
    // False stops the parse, so the first error is the one reported.
    return false;
  }

 private:
  // One object or list still open around the current value. A list uses `index`, the count of its
  // finished values and so the position of the next; an object uses `key`.
  struct Nesting {
    bool array = false;
    std::size_t index = 0;
    std::string key;
  };
  // The library's messages begin with a bracketed name and id, such as
  // "[json.exception.parse_error.101] ", which is dropped here.
  static std::string withoutPrefix(const std::string& what) {
    const auto end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
  }
  bool open(bool array) {
    nesting_.push_back({array, 0, ""});
    return true;
  }
  bool close() {
    // The closed object or list is itself a value of the one around it, so it is counted there
    // after the pop.
    nesting_.pop_back();
    return done();
  }
  bool done() {
    if (!nesting_.empty() && nesting_.back().array) ++nesting_.back().index;
    return true;
  }
  // For {"poles": [[1, 2], [3, x the first pair is finished and so is the 3, which gives
  // "poles[1][1]".
  std::string path() const {
    std::string out;
    for (const Nesting& n : nesting_) {
      if (n.array) {
        out += '[';
        out += std::to_string(n.index);
        out += ']';
      } else {
        if (!out.empty()) out += '.';
        out += n.key;
      }
    }
    return out;
  }
  std::vector<Nesting> nesting_;
};

struct Area {
  float minX, maxX, minY, maxY;
};

// The limits themselves are allowed.
void inside(engine::Vec2 p, const Area& area, const std::string& field) {
  if (p.x < area.minX || p.x > area.maxX || p.y < area.minY || p.y > area.maxY)
    fail(field, "(" + format(p.x) + ", " + format(p.y) + ") is outside the field (x " + format(area.minX) + " to " +
                    format(area.maxX) + ", y " + format(area.minY) + " to " + format(area.maxY) + ")");
}

constexpr Area kPieceArea{-kFieldHalfWidth, kFieldHalfWidth, kPieceLowestY, kPieceHighestY};
// Narrower than the area of the other pieces by half a goal's width at each wall, since the
// position is the goal's middle.
constexpr Area kGoalArea{-kFieldHalfWidth + 0.5f * kGoalWidth, kFieldHalfWidth - 0.5f * kGoalWidth, kPieceLowestY,
                         kGoalHighestY};

LevelPiece piece(const json& value, const std::string& field, const Area& area) {
  if (!value.is_object()) fail(field, "expected an object with \"position\" and \"rotation\"");
  rejectUnknown(value, field, {"position", "rotation"});
  LevelPiece out;
  out.position = point(member(value, field, "position"), child(field, "position"));
  inside(out.position, area, child(field, "position"));
  out.rotation = number(member(value, field, "rotation"), child(field, "rotation"));
  return out;
}

std::string indexed(const std::string& field, std::size_t i) { return field + "[" + std::to_string(i) + "]"; }

void readField(const json& root, LevelFile& level) {
  for (std::size_t i = 0; const json& pole : array(member(root, "", "poles"), "poles")) {
    const engine::Vec2 p = point(pole, indexed("poles", i));
    // Both calls need the same index, so only the second one moves it on.
    inside(p, kPieceArea, indexed("poles", i++));
    level.poles.push_back(p);
  }
  for (std::size_t i = 0; const json& block : array(member(root, "", "blocks"), "blocks"))
    level.blocks.push_back(piece(block, indexed("blocks", i++), kPieceArea));
  const json& goals = array(member(root, "", "goals"), "goals");
  // Checked before the loop because level.goals has a fixed size: more goals would be written past
  // its end, and fewer would leave slots at their defaults.
  if (goals.size() != level.goals.size())
    fail("goals", "expected exactly 4 goals (blue, yellow, green, red), found " + std::to_string(goals.size()));
  for (std::size_t i = 0; i < goals.size(); ++i) {
    level.goals[i] = piece(goals[i], indexed("goals", i), kGoalArea);
    // Blocks may be turned by any finite angle; only goals have a limit, the same to either side.
    if (std::abs(level.goals[i].rotation) > kGoalMaxTilt)
      fail(indexed("goals", i) + ".rotation", "a goal tilts at most " + format(kGoalMaxTilt) + " degrees");
  }
}

void readRules(const json& root, LevelFile& level) {
  level.supply = integer(member(root, "", "supply"), "supply");
  if (level.supply < 1) fail("supply", "must be at least 1, is " + std::to_string(level.supply));
  // Read after the supply, which is its upper limit: a supply of 20 allows a quota of 1 to 20.
  level.quota = integer(member(root, "", "quota"), "quota");
  if (level.quota < 1 || level.quota > level.supply)
    fail("quota", "must be 1 to the supply (" + std::to_string(level.supply) + "), is " + std::to_string(level.quota));
  const json& stars = array(member(root, "", "starScores"), "starScores");
  if (stars.size() != level.starScores.size()) fail("starScores", "expected three scores");
  for (std::size_t i = 0; i < stars.size(); ++i) {
    level.starScores[i] = integer(stars[i], indexed("starScores", i));
    // Each score must be strictly above the one before: 100, 250, 250 fails at starScores[2].
    const int floor = i == 0 ? 0 : level.starScores[i - 1];
    if (level.starScores[i] <= floor)
      fail(indexed("starScores", i), i == 0 ? "must be above 0" : "must be above the star before it");
  }
  level.look = integer(member(root, "", "look"), "look");
  if (level.look < 0 || level.look > 3) fail("look", "must be 0 to 3, is " + std::to_string(level.look));
  // The only field that may be absent; the others go through member, which fails without them.
  if (const auto it = root.find("name"); it != root.end()) {
    if (!it->is_string()) fail("name", "expected text");
    level.name = it->get<std::string>();
  }
}

}  // namespace

LevelFileResult parseLevelFile(const std::string& text, const std::string& file) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception&) {
    SyntaxFinder finder;
    json::sax_parse(text, &finder);
    return {std::nullopt, file + ": " + finder.error};
  }
  try {
    if (!root.is_object()) fail("(top level)", "expected an object");
    // Done before any field is read, so a misspelt "quotta" is reported as unknown instead of
    // "quota" as missing.
    rejectUnknown(root, "", {"name", "poles", "blocks", "goals", "supply", "quota", "starScores", "look"});
    LevelFile level;
    readField(root, level);
    readRules(root, level);
    return {std::move(level), ""};
  } catch (const FieldError& e) {
    return {std::nullopt, file + ": " + quoted(e.field, e.problem)};
  }
}

LevelFileResult readLevelFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, path.string() + ": cannot be read"};
  std::ostringstream text;
  // An empty file gives an empty text, which the parser then refuses.
  text << in.rdbuf();
  return parseLevelFile(text.str(), path.string());
}

std::filesystem::path levelFilePath(const std::filesystem::path& folder, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level_%02d.json", level);
  return folder / name;
}

std::filesystem::path findLevelFolder() {
  std::error_code error;
  // This link exists on Linux. The calls take an error code, so where it or a folder is absent
  // they report failure instead of throwing, and the next place is tried.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = executable.parent_path() / "data" / "levels";
    if (std::filesystem::is_directory(beside, error)) return beside;
  }
  const std::filesystem::path source = BLOBFALL_LEVELS_DIR;
  if (std::filesystem::is_directory(source, error)) return source;
  return {};
}

}  // namespace blobfall
