// The save files against a real peer: NrbfPeer.cs, built with Mono's compiler into an
// assembly named like the game's code library, writes the game's records with the Mono
// binary formatter and prints what it reads. Both sides print the same text form. Without
// Mono, the files it wrote before (the seeds of the fuzzing corpus) and its rule for object
// ids stand in for it.

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <map>

#include "engine/store/data_folder.h"
#include "engine/store/nrbf/generic_list.h"
#include "engine/store/nrbf/reader.h"
#include "engine/store/nrbf/wire.h"
#include "engine/store/nrbf/writer.h"
#include "engine/store/temp_folder.h"
#include "maps/map_record.h"
#include "progress/level_record.h"

namespace {

using blobfall::testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// The leading x keeps an empty string visible in the output: "" becomes x and "Hi" becomes x4869.
// Hex digits also keep spaces and line breaks inside a name from being taken for separators.
std::string hex(std::string_view text) {
  std::string out = "x";
  char digits[3];
  // The loop variable is unsigned because a negative char would widen to ffffffxx, and the
  // three-byte buffer would then cut byte F0 down to "ff".
  for (unsigned char c : text) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    out += digits;
  }
  return out;
}

// Floats are compared by bit pattern, so no decimal rounding can hide a difference: 1.0f gives
// 3f800000, and -0.0f gives 80000000 where 0.0f gives 00000000.
std::string bits(float value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", std::bit_cast<std::uint32_t>(value));
  return digits;
}

// The separator depends on whether anything has been written yet, so a format must not return an
// empty text for the first value. An empty list gives an empty string.
template <class T, class Format>
std::string joined(const std::vector<T>& values, Format format) {
  std::string out;
  for (const T& value : values) out += (out.empty() ? "" : " ") + format(value);
  return out;
}

std::string points(const std::vector<blobfall::Vector3S>& values) {
  return joined(values, [](const blobfall::Vector3S& p) { return bits(p.x) + "," + bits(p.y) + "," + bits(p.z); });
}

std::string ints(const std::vector<std::int32_t>& values) {
  return joined(values, [](std::int32_t v) { return std::to_string(v); });
}

std::string describe(const blobfall::Map& map) {
  return "poleColors=" + points(map.poleColors) + "\npoleParents=" + ints(map.poleParents) +
         "\nblocks=" + points(map.blocks) + "\nblockParents=" + ints(map.blockParents) +
         "\ngoals=" + points(map.goals) + "\nwhichAnim=" + std::to_string(map.whichAnim);
}

// Each level becomes number, stars and unlocked flag, so level 6 with three stars, unlocked, reads
// 6,3,1.
std::string describe(const std::vector<blobfall::Level>& levels) {
  return "Levels=" + joined(levels, [](const blobfall::Level& l) {
           return std::to_string(l.level) + "," + std::to_string(l.stars) + "," + (l.unlocked ? "1" : "0");
         });
}

std::string describe(const std::vector<std::string>& names) { return "Strings=" + joined(names, hex); }

// What our readers make of a file, in the peer's text form.
std::string describe(const Bytes& bytes) {
  // The record readers go first and the first one to accept decides the form. A stream holding a
  // lone string, as a cleared map does, has to be refused by all three to reach the plain graph
  // reader below.
  if (const auto map = blobfall::readMap(bytes)) return describe(*map);
  if (const auto levels = blobfall::readLevels(bytes)) return describe(*levels);
  if (const auto names = blobfall::readStrings(bytes)) return describe(*names);
  const auto graph = engine::nrbf::read(bytes);
  if (graph && graph->stringAt(graph->root)) return "String=" + hex(*graph->stringAt(graph->root));
  // "Other" is a readable graph whose root is not a string; "Error" means the reader refused the
  // bytes.
  return graph ? "Other" : "Error";
}

// Our writer's bytes for the values our reader found in a file.
Bytes rewrite(const Bytes& bytes) {
  if (const auto map = blobfall::readMap(bytes)) return blobfall::writeMap(*map);
  if (const auto levels = blobfall::readLevels(bytes)) return blobfall::writeLevels(*levels);
  if (const auto names = blobfall::readStrings(bytes)) return blobfall::writeStrings(*names);
  const auto graph = engine::nrbf::read(bytes);
  return graph ? engine::nrbf::write(*graph).value_or(Bytes{}) : Bytes{};
}

// The object and library ids of a stream, in stream order (record ids and the targets of
// references): the one thing in the bytes the writer chooses rather than takes from the values.
class StreamIds {
 public:
  explicit StreamIds(const Bytes& bytes) : in_(bytes) {}

  std::vector<std::int32_t> all() {
    in_.u8();
    ids_.push_back(in_.i32());
    for (int i = 0; i < 3; ++i) in_.i32();
    while (record()) {
    }
    return ids_;
  }

 private:
  using RecordType = engine::nrbf::RecordType;
  using TypeSpec = engine::nrbf::TypeSpec;
  using Kind = engine::nrbf::BinaryType;

  TypeSpec typeInfo(Kind kind) {
    TypeSpec type;
    type.kind = kind;
    if (kind == Kind::Primitive || kind == Kind::PrimitiveArray) {
      type.primitive = static_cast<engine::nrbf::PrimitiveType>(in_.u8());
    }
    if (kind == Kind::SystemClass || kind == Kind::Class) in_.string();
    if (kind == Kind::Class) in_.i32();
    return type;
  }

  void members(const std::vector<TypeSpec>& types) {
    for (const TypeSpec& type : types) {
      if (type.kind == Kind::Primitive) {
        in_.primitive(type.primitive);
      } else {
        record();
      }
    }
  }

  // Reads one record; false at the end of the stream.
  bool record() {
    const auto type = static_cast<RecordType>(in_.u8());
    if (type == RecordType::MessageEnd) return false;
    const std::int32_t id = in_.i32();
    ids_.push_back(id);
    if (type == RecordType::BinaryLibrary) in_.string();
    if (type == RecordType::ClassWithId) members(layouts_.at(in_.i32()));
    if (type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes) {
      in_.string();
      std::vector<TypeSpec>& types = layouts_[id];
      const std::int32_t count = in_.i32();
      for (std::int32_t i = 0; i < count; ++i) in_.string();
      std::vector<Kind> kinds;
      for (std::int32_t i = 0; i < count; ++i) kinds.push_back(static_cast<Kind>(in_.u8()));
      for (Kind kind : kinds) types.push_back(typeInfo(kind));
      if (type == RecordType::ClassWithMembersAndTypes) in_.i32();
      members(types);
    }
    if (type == RecordType::BinaryArray) {
      in_.u8();
      in_.i32();
      const std::int32_t length = in_.i32();
      typeInfo(static_cast<Kind>(in_.u8()));
      for (std::int32_t i = 0; i < length; ++i) record();
    }
    if (type == RecordType::ArraySinglePrimitive) {
      const std::int32_t length = in_.i32();
      const auto element = static_cast<engine::nrbf::PrimitiveType>(in_.u8());
      for (std::int32_t i = 0; i < length; ++i) in_.primitive(element);
    }
    return true;
  }

  engine::nrbf::ByteReader in_;
  std::vector<std::int32_t> ids_;
  std::map<std::int32_t, std::vector<TypeSpec>> layouts_;
};

Bytes seed(const std::string& name) {
  return engine::readFile(std::string(BLOBFALL_SOURCE_DIR) + "/tests/fuzz/corpus/" + name).value_or(Bytes{});
}

TEST(NrbfMonoFiles, OurWriterGivesTheBytesOfMonosFilesForTheirValues) {
  for (const char* name : {"map-sample.mobru", "map-empty.mobru", "map-cleared.mobru", "levels-5.mobru",
                           "strings-3.mobru", "strings-513.mobru"}) {
    const Bytes bytes = seed(name);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(rewrite(bytes), bytes) << name;
  }
}

// Mono's formatter draws ids from one counter that moves on every look-up of an object, even
// of one that already has its id (unless it was looked up just before): so in a map whose
// empty lists share their array, every list still costs one id, and the points written inline
// always start at -13, as in Mono's sample where no array is shared.
TEST(NrbfMonoFiles, EveryMixOfEmptyAndFilledListsGetsMonosIds) {
  const auto sample = blobfall::readMap(seed("map-sample.mobru"));
  ASSERT_TRUE(sample);
  for (int filled = 0; filled < 32; ++filled) {
    const auto keep = [&](int list, const auto& values) {
      return (filled >> list & 1) != 0 ? values : std::decay_t<decltype(values)>{};
    };
    const blobfall::Map map(keep(0, sample->poleColors), keep(1, sample->poleParents), keep(2, sample->blocks),
                            keep(3, sample->blockParents), keep(4, sample->goals), sample->whichAnim);
    const std::vector<std::size_t> sizes = {map.poleColors.size(), map.poleParents.size(), map.blocks.size(),
                                            map.blockParents.size(), map.goals.size()};
    // Root 1, the game's library 2, the lists 3 to 7; list k looks up its array as id 8 + k,
    // which an empty list keeps only when no empty list of its type came before it.
    std::vector<std::int32_t> expected = {1, 2, 1, 3, 4, 5, 6, 7};
    std::vector<int> written;  // the lists whose array is written, in stream order
    std::map<int, std::int32_t> emptyOfType;
    for (int k = 0; k < 5; ++k) {
      std::int32_t array = 8 + k;
      if (sizes[static_cast<std::size_t>(k)] == 0) array = emptyOfType.try_emplace(k % 2, array).first->second;
      if (array == 8 + k) written.push_back(k);
      expected.push_back(3 + k);
      expected.push_back(array);
    }
    std::int32_t point = -13;
    for (int k : written) {
      expected.push_back(8 + k);
      if (k % 2 == 1) continue;  // a list of Int32: its array holds no records
      const std::size_t slots = engine::nrbf::listCapacity(sizes[static_cast<std::size_t>(k)]);
      for (std::size_t i = 0; i < slots; ++i) expected.push_back(point--);
    }
    EXPECT_EQ(StreamIds(blobfall::writeMap(map)).all(), expected) << "lists filled: " << filled;
  }
}

// Single quotes protect everything but a single quote itself, which is why SetUp refuses a
// temporary folder with one in its path.
std::string quoted(const std::string& path) { return "'" + path + "'"; }

class NrbfInterop : public ::testing::Test {
 protected:
  // Runs before each test, so every test compiles the peer afresh in its own folder. A skip or a
  // failed assertion here keeps the test body from running.
  void SetUp() override {
    if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "mcs and mono are not installed";
    }
    ASSERT_FALSE(folder_.path.empty());
    ASSERT_EQ(folder_.path.find('\''), std::string::npos);
    // The compiler's output goes to a log file so that a failed build can show it in the assertion
    // message.
    const std::string compile = "mcs -nologo -out:" + quoted(peer()) + " " +
                                quoted(std::string(BLOBFALL_SOURCE_DIR) + "/tests/interop/NrbfPeer.cs") + " > " +
                                quoted(folder_.file("mcs.log")) + " 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << folder_.get("mcs.log");
    ASSERT_EQ(std::system(("mono " + quoted(peer()) + " write " + quoted(folder_.file("mono"))).c_str()), 0);
    for (const auto& entry : std::filesystem::directory_iterator(folder_.file("mono"))) {
      // A file that cannot be read stays in the map as empty bytes, so it still takes part in the
      // comparisons.
      monoFiles_[entry.path().filename()] = engine::readFile(entry.path()).value_or(Bytes{});
    }
    // Guards against tests that pass because they loop over few files or none.
    ASSERT_GE(monoFiles_.size(), 10u);
  }

  // The compiler names the assembly after this output file, and the binary formatter records
  // assembly names in its streams, so renaming it changes the bytes under test.
  std::string peer() const { return folder_.file("GameCode.exe"); }

  // The peer's description of every file in `dir`, by file name.
  std::map<std::string, std::string> monoReads(const std::string& dir) const {
    std::map<std::string, std::string> described;
    FILE* pipe = popen(("mono " + quoted(peer()) + " read " + quoted(dir)).c_str(), "r");
    // An empty result is enough to signal failure, since the tests check the size or the presence
    // of each name.
    if (pipe == nullptr) return described;
    std::string name;
    // fgets would split a longer line in two. The 20000-character name below takes 40000 hex
    // digits, which fits into 65536 bytes.
    char line[1 << 16];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      std::string text(line);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      // A line "== name" opens the section of that file; the lines after it are collected under
      // the name, joined by line breaks without a trailing one.
      if (text.starts_with("== ")) {
        name = text.substr(3);
      } else {
        described[name] += (described[name].empty() ? "" : "\n") + text;
      }
    }
    pclose(pipe);
    return described;
  }

  TempFolder folder_;
  std::map<std::string, Bytes> monoFiles_;
};

TEST_F(NrbfInterop, ReadsEveryMonoStreamIntoTheSameValues) {
  const auto expected = monoReads(folder_.file("mono"));
  // The sizes are compared first because at() below throws for a name the peer did not describe.
  ASSERT_EQ(expected.size(), monoFiles_.size());
  for (const auto& [name, bytes] : monoFiles_) {
    EXPECT_EQ(describe(bytes), expected.at(name)) << name;
  }
}

// Stricter than comparing values: object numbering and record order have to match as well.
TEST_F(NrbfInterop, WritesTheBytesMonoWritesForTheSameGraph) {
  for (const auto& [name, bytes] : monoFiles_) {
    EXPECT_EQ(rewrite(bytes), bytes) << name;
  }
}

TEST_F(NrbfInterop, MonoReadsOurStreamsBackWithTheSameValues) {
  std::vector<blobfall::Vector3S> poles;
  std::vector<std::int32_t> groups;
  for (int i = 0; i < 9; ++i) {
    // Negative zero and a very large value would show a float that was normalised or passed
    // through text on its way.
    poles.emplace_back(static_cast<float>(i) / 9.0f, -0.0f, 1e30f);
    groups.push_back(i % 4);
  }
  const blobfall::Map map(poles, groups, {{0.5f, -1.25f, 301.5f}}, {2}, {}, 1);
  std::vector<blobfall::Level> levels;
  for (int i = 1; i <= 33; ++i) levels.emplace_back(i, i % 2 == 0);
  levels[5].stars = 3;
  // The lengths 0, 200 and 20000 need one, two and three bytes in the format's length prefix,
  // which holds seven bits per byte. The last name has a character of four UTF-8 bytes, a
  // surrogate pair on the peer's side.
  const std::vector<std::string> names = {"", std::string(200, 'a'), std::string(20000, 'b'), "\xF0\x9F\x8E\xA9 Hat"};

  const std::map<std::string, std::pair<Bytes, std::string>> ours = {
      {"map.mobru", {blobfall::writeMap(map), describe(map)}},
      {"map-empty.mobru", {blobfall::writeMap({}), describe(blobfall::Map{})}},
      {"map-cleared.mobru", {blobfall::writeClearedMap(), "String=x"}},
      {"levels.mobru", {blobfall::writeLevels(levels), describe(levels)}},
      {"strings.mobru", {blobfall::writeStrings(names), describe(names)}},
  };
  std::filesystem::create_directory(folder_.file("ours"));
  for (const auto& [name, file] : ours) {
    ASSERT_TRUE(engine::AtomicFile::write(folder_.file("ours/" + name), file.first));
  }
  const auto described = monoReads(folder_.file("ours"));
  for (const auto& [name, file] : ours) {
    ASSERT_TRUE(described.count(name)) << name;
    EXPECT_EQ(described.at(name), file.second) << name;
    // Our own reader must agree too, which separates a writer fault from a reader fault when the
    // line above fails.
    EXPECT_EQ(describe(file.first), file.second) << name;
  }
}

TEST_F(NrbfInterop, TheGameSavesWhatMonoWritesForTheSameGraph) {
  // The files a real run leaves in its data folder: the level list of the menu's first start
  // and the map of a generated level.
  const std::string data = folder_.file("run");
  const std::string game = quoted(BLOBFALL_BINARY) + " --headless --fixed-dt 0.0166667 --seed 3 --data-dir " + quoted(data);
  // Both runs share one data folder, so the level list and the map lie side by side for the loop
  // below.
  ASSERT_EQ(std::system((game + " --scene 0 --frames 5 >/dev/null 2>&1").c_str()), 0);
  ASSERT_EQ(std::system((game + " --scene 1 --level 12 --frames 5 >/dev/null 2>&1").c_str()), 0);
  for (const char* name : {"levels.mobru", "previousMap.mobru"}) {
    const std::string saved = data + "/" + name;
    const std::string again = folder_.file(std::string("mono-") + name);
    ASSERT_EQ(std::system(("mono " + quoted(peer()) + " rewrite " + quoted(saved) + " " + quoted(again)).c_str()), 0)
        << name;
    const auto ours = engine::readFile(saved);
    // Without this check a missing save and a failed rewrite would both count as empty and compare
    // equal.
    ASSERT_TRUE(ours && !ours->empty()) << name;
    EXPECT_EQ(*ours, engine::readFile(again).value_or(Bytes{})) << name;
  }
}

}  // namespace
