// The reader's memory against the size of its input: the game's own large files read within
// a small multiple of their size, and a stream that would expand far beyond it is refused
// before it takes the memory, on a machine that has little to spare as on any other.

#include <gtest/gtest.h>

#include "engine/store/data_folder.h"
#include "engine/store/nrbf/reader.h"
#include "engine/store/temp_folder.h"
#include "engine/store/nrbf/wire.h"
#include "maps/map_record.h"
#include "progress/level_record.h"
#include "support/memory_limit.h"

namespace {

using namespace engine::nrbf;
using Bytes = std::vector<std::uint8_t>;
using blobfall::testing::exitCodeUnderMemoryLimit;

// The memory a read may take beyond the input it is handed: 48 bytes per byte read.
constexpr rlim_t kMemoryPerByte = 48;
constexpr rlim_t kMemoryBase = rlim_t{64} << 20;

// A list of `count` objects of one class with 200 members of one byte each: every member
// read costs one byte of the stream and a named, typed member in memory.
Bytes wideObjects(int count) {
  constexpr int kMembers = 200;
  ByteWriter o;
  o.record(RecordType::SerializationHeader);
  for (std::int32_t word : {1, -1, 1, 0}) o.i32(word);
  o.record(RecordType::ArraySingleObject);
  o.i32(1);
  o.i32(count);
  for (int i = 0; i < count; ++i) {
    if (i == 0) {
      o.record(RecordType::SystemClassWithMembersAndTypes);
      o.i32(2);
      o.string("Wide");
      o.i32(kMembers);
      for (int m = 0; m < kMembers; ++m) o.string("m" + std::to_string(m));
      for (int m = 0; m < kMembers; ++m) o.u8(static_cast<std::uint8_t>(BinaryType::Primitive));
      for (int m = 0; m < kMembers; ++m) o.u8(static_cast<std::uint8_t>(PrimitiveType::Byte));
    } else {
      o.record(RecordType::ClassWithId);
      o.i32(2 + i);
      o.i32(2);
    }
    for (int m = 0; m < kMembers; ++m) o.u8(static_cast<std::uint8_t>(m));
  }
  o.record(RecordType::MessageEnd);
  return o.take();
}

TEST(NrbfMemory, AStreamThatExpandsFarBeyondItsSizeIsRefused) {
  const Bytes wide = wideObjects(4000);
  std::string error;
  EXPECT_FALSE(read(wide, &error));
  EXPECT_NE(error.find("memory budget"), std::string::npos) << error;
  // A few such objects are an ordinary stream.
  EXPECT_TRUE(read(wideObjects(3)));
}

TEST(NrbfMemory, TheGamesLargeFilesReadWithinASmallMultipleOfTheirSize) {
  if (!blobfall::testing::kMemoryLimitWorks) GTEST_SKIP() << "no address space limit under the sanitizers";
  std::vector<blobfall::Level> levels;
  for (int i = 1; i <= 200000; ++i) levels.emplace_back(i, true);
  std::vector<blobfall::Vector3S> points(100000, blobfall::Vector3S{0.5f, -1.0f, 90.0f});
  std::vector<std::int32_t> groups(points.size(), 1);
  const Bytes levelsFile = blobfall::writeLevels(levels);
  const Bytes mapFile = blobfall::writeMap(blobfall::Map(points, groups, points, groups, points, 1));
  const Bytes wide = wideObjects(4000);
  for (const Bytes* file : {&levelsFile, &mapFile, &wide}) {
    const rlim_t limit = kMemoryBase + kMemoryPerByte * file->size();
    const int outcome = exitCodeUnderMemoryLimit(limit, [&] {
      std::string error;
      if (file == &levelsFile) return blobfall::readLevels(*file) == levels ? 0 : 1;
      if (file == &mapFile) return blobfall::readMap(*file) ? 0 : 1;
      return !read(*file, &error) && error.find("memory budget") != std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(outcome, 0) << file->size() << " bytes";
  }
}

// The save file inspector holds one graph at a time, whichever record the file turns out to be.
TEST(NrbfMemory, TheInspectorPrintsALargeFileWithinASmallMultipleOfItsSize) {
  if (!blobfall::testing::kMemoryLimitWorks) GTEST_SKIP() << "no address space limit under the sanitizers";
  std::vector<blobfall::Level> levels;
  for (int i = 1; i <= 200000; ++i) levels.emplace_back(i, i % 2 == 0);
  const Bytes file = blobfall::writeLevels(levels);
  const blobfall::testing::TempFolder folder;
  ASSERT_TRUE(engine::AtomicFile::write(folder.file("levels.mobru"), file));
  EXPECT_EQ(blobfall::testing::exitCodeOfProgramUnderMemoryLimit(kMemoryBase + kMemoryPerByte * file.size(),
                                                                 BLOBFALL_SAVE_INSPECT, {folder.file("levels.mobru")}),
            0);
}

}  // namespace
