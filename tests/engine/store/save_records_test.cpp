/*
 * Checks the saved forms of maps, level lists and string lists through their read and write
 * functions. A value must come back equal from its own reader, while the other readers must refuse
 * its bytes. One test builds a levels graph by hand to show that the reader goes by member name
 * and type and not by layout; the last pins the hash values of Vector3S.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/nrbf/generic_list.h"
#include "engine/store/nrbf/writer.h"
#include "maps/map_record.h"
#include "progress/level_record.h"

namespace {

using namespace engine::nrbf;
using blobfall::Level;
using blobfall::Map;
using blobfall::Vector3S;
using Bytes = std::vector<std::uint8_t>;

const std::string kGame(blobfall::kGameLibrary);

TEST(SaveRecords, MapsLevelsAndNamesRoundTrip) {
  const Map map({{0.1f, 0.2f, 0.3f}, {1, 1, 1}}, {1, 3}, {{-2.5f, 3.75f, 301.5f}}, {0}, {{0, -8, 90}}, 3);
  EXPECT_EQ(blobfall::readMap(blobfall::writeMap(map)), map);
  EXPECT_EQ(blobfall::readMap(blobfall::writeMap(Map{})), Map{});

  std::vector<Level> levels = {{1, true}, {2, false}};
  levels[1].stars = 3;
  EXPECT_EQ(blobfall::readLevels(blobfall::writeLevels(levels)), levels);
  EXPECT_EQ(blobfall::readLevels(blobfall::writeLevels({})), std::vector<Level>{});

  // The empty name in the middle must keep its place and not be dropped or read as the end of the
  // list.
  const std::vector<std::string> names = {"Hat", "", "Glasses"};
  EXPECT_EQ(blobfall::readStrings(blobfall::writeStrings(names)), names);
}

// The cleared map is a valid stream whose root is "": no map, and no complaint in the log.
TEST(SaveRecords, ClearedMapIsTheEmptyStringAndNoMap) {
  const Bytes cleared = blobfall::writeClearedMap();
  // Pinned byte for byte, because readMap gives no map for this stream and a round trip could
  // therefore not show whether it was written correctly.
  const Bytes expected = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0, 0, 11};
  EXPECT_EQ(cleared, expected);
  // Starts after the write, so it holds just what readMap logs.
  engine::LogCapture log;
  EXPECT_FALSE(blobfall::readMap(cleared));
  EXPECT_TRUE(log.lines().empty());
}

TEST(SaveRecords, EachReaderRefusesTheOtherFiles) {
  // Even a map without content is refused by the others, so the decision rests on the kind of root
  // object and not on what it holds.
  const Bytes map = blobfall::writeMap(Map{});
  const Bytes levels = blobfall::writeLevels({{1, true}});
  const Bytes names = blobfall::writeStrings({"Hat"});
  EXPECT_FALSE(blobfall::readLevels(map));
  EXPECT_FALSE(blobfall::readStrings(map));
  EXPECT_FALSE(blobfall::readMap(levels));
  EXPECT_FALSE(blobfall::readStrings(levels));
  EXPECT_FALSE(blobfall::readMap(names));
  EXPECT_FALSE(blobfall::readLevels(names));
  EXPECT_FALSE(blobfall::readLevels(blobfall::writeClearedMap()));
}

Member int32(const char* name, std::int32_t value) {
  return {name, TypeSpec::ofPrimitive(PrimitiveType::Int32), Primitive(value)};
}

// A levels file as another writer might lay it out: members in another order with one more,
// the objects' own ids, capacity equal to the count. Only the wrong member type is refused.
TEST(SaveRecords, LevelsAreFoundByMemberNameAndType) {
  for (const bool byteFlag : {false, true}) {
    Graph graph;
    // Value and declared type change together, so the graph is valid in both passes and a refusal
    // can come only from the levels reader.
    const Primitive flag = byteFlag ? Primitive(std::uint8_t{1}) : Primitive(true);
    const auto flagType = TypeSpec::ofPrimitive(byteFlag ? PrimitiveType::Byte : PrimitiveType::Boolean);
    const Ref level =
        graph.add(ClassObject{"Level",
                              "Other, Version=1.0.0.0",
                              false,
                              {{"unlocked", flagType, flag}, int32("extra", 5), int32("stars", 2), int32("level", 7)}});
    const ListType type = ListType::ofClass("Level", "Other, Version=1.0.0.0");
    const Ref items = graph.add(ArrayObject{type.elementType, {level}});
    graph.root =
        graph.add(ClassObject{type.className,
                              {},
                              false,
                              {{"_size", TypeSpec::ofPrimitive(PrimitiveType::Int32), Primitive(std::int32_t{1})},
                               {"_items", type.itemsType, items}}});
    // value() throws if the writer refuses the graph, so a failed write cannot pass for the
    // refusal expected in the byte case.
    const auto read = blobfall::readLevels(write(graph).value());
    if (byteFlag) {
      EXPECT_FALSE(read);
    } else {
      ASSERT_TRUE(read);
      ASSERT_EQ(read->size(), 1u);
      EXPECT_EQ((*read)[0].level, 7);
      EXPECT_EQ((*read)[0].stars, 2);
      EXPECT_TRUE((*read)[0].unlocked);
    }
  }
}

TEST(SaveRecords, Vector3SHashesLikeTheRecord) {
  EXPECT_EQ(Vector3S().GetHashCode(), 70778232);
  EXPECT_EQ(Vector3S(1.0f, -2.5f, 0.0f).GetHashCode(), 1624767864);
  // 0.0f and -0.0f compare equal but differ in their sign bit, so the hash has to treat them
  // alike.
  EXPECT_EQ(Vector3S(1.0f, -2.5f, -0.0f).GetHashCode(), 1624767864);
  EXPECT_EQ(Vector3S(engine::Vec3{1, 2, 3}).ToVector3(), (engine::Vec3{1, 2, 3}));
}

}  // namespace
