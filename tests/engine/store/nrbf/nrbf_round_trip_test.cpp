/*
 * Writes object graphs to bytes, reads them back, and checks both that the values survive and that
 * rewriting the result gives the same bytes. sampleGraph builds one graph in memory;
 * everyPrimitive supplies its primitive values and later the expected ones, so the two lists
 * cannot drift apart. The list tests go through the blobfall string and map writers instead, then
 * look into the raw graph for array capacity and sharing. The last test hands the writer graphs
 * that have no valid encoding.
 */
#include <gtest/gtest.h>

#include "engine/store/nrbf/generic_list.h"
#include "engine/store/nrbf/reader.h"
#include "engine/store/nrbf/writer.h"
#include "maps/map_record.h"
#include "progress/level_record.h"

namespace {

using namespace engine::nrbf;

const std::string kLib = "Sample, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";

Member member(std::string name, TypeSpec type, Value value) {
  return {std::move(name), std::move(type), std::move(value)};
}

// Values that a wrong width or sign would change: 200 does not fit a signed byte, -70000 needs
// more than 16 bits, -5000000000 more than 32, and the two largest unsigned values exceed the
// signed maximum of their width. 1.5e-40f is a subnormal float, and the Char is one character in
// two UTF-8 bytes. The order fixes the member names p0 to p14.
std::vector<Primitive> everyPrimitive() {
  return {true,
          std::uint8_t{200},
          Char{"\xC3\xA9"},
          Decimal{"-12.50"},
          -0.0,
          std::int16_t{-300},
          std::int32_t{-70000},
          std::int64_t{-5000000000},
          std::int8_t{-5},
          1.5e-40f,
          TimeSpan{-36000000000},
          DateTime{0x48D4A1F2C3B4A5E6},
          std::uint16_t{65535},
          std::uint32_t{4000000000u},
          std::uint64_t{18000000000000000000u}};
}

// One graph that needs every record the writer has: both class records and ClassWithId,
// inline value types within value types, a string referenced twice, boxed primitives,
// nulls alone and in short and long runs, a cycle between reference objects.
Graph sampleGraph() {
  Graph graph;
  // Names the Sample object before it exists. The first object added has index 0, so Sample must
  // stay the first add; its members are filled in last because they refer to objects made further
  // down.
  const Ref root{0};
  graph.add(ClassObject{"Sample", kLib, false, {}});
  const Ref text = graph.add(std::string("h\xC3\xA9llo"));
  const Ref inner = graph.add(ClassObject{
      "Inner", kLib, true, {member("v", TypeSpec::ofPrimitive(PrimitiveType::Int32), Primitive(std::int32_t{9}))}});
  const Ref point = graph.add(ClassObject{"Point",
                                          kLib,
                                          true,
                                          {member("x", TypeSpec::ofPrimitive(PrimitiveType::Single), Primitive(2.5f)),
                                           member("inner", TypeSpec::ofClass("Inner", kLib), inner)}});
  const Ref node = graph.add(ClassObject{"Node", {}, false, {member("next", TypeSpec::ofObject(), root)}});
  // A lone null, a string, then nulls up to size 258: indices 2..257 are a run of 256, one more
  // than a one-byte count can hold. The string at 258 ends that run, and 259..599 form a second
  // run of 341.
  std::vector<Value> runs{Null{}, text};
  runs.resize(258, Null{});
  runs.push_back(graph.add(std::string("tail")));
  runs.resize(600, Null{});
  const Ref names = graph.add(ArrayObject{TypeSpec::ofString(), runs});
  const Ref objects = graph.add(ArrayObject{TypeSpec::ofObject(), {Primitive(2.0), Null{}, Null{}, text, point, node}});
  const Ref points = graph.add(ArrayObject{TypeSpec::ofClass("Point", kLib), {point, point, Null{}}});
  const Ref bytes = graph.add(ArrayObject{TypeSpec::ofPrimitive(PrimitiveType::Byte),
                                          {Primitive(std::uint8_t{1}), Primitive(std::uint8_t{255})}});

  // Fetched after the last add, so no later add can move the object from under this reference.
  auto& sample = std::get<ClassObject>(graph.objects[0]);
  int n = 0;
  for (const Primitive& value : everyPrimitive()) {
    // The declared type is derived from the value itself, so a primitive added to everyPrimitive
    // needs no change here.
    sample.members.push_back(member("p" + std::to_string(n++), TypeSpec::ofPrimitive(primitiveTypeOf(value)), value));
  }
  sample.members.push_back(member("name", TypeSpec::ofString(), text));
  sample.members.push_back(member("again", TypeSpec::ofString(), text));
  sample.members.push_back(member("boxed", TypeSpec::ofObject(), Primitive(std::int64_t{42})));
  sample.members.push_back(member("nothing", TypeSpec::ofObject(), Null{}));
  sample.members.push_back(member("point", TypeSpec::ofClass("Point", kLib), point));
  sample.members.push_back(member("node", TypeSpec::ofSystemClass("Node"), node));
  sample.members.push_back(member("names", TypeSpec::ofStringArray(), names));
  sample.members.push_back(member("objects", TypeSpec::ofObjectArray(), objects));
  sample.members.push_back(member("points", TypeSpec::ofClass("Point[]", kLib), points));
  sample.members.push_back(member("bytes", TypeSpec::ofPrimitiveArray(PrimitiveType::Byte), bytes));
  graph.root = root;
  return graph;
}

TEST(NrbfRoundTrip, EveryRecordKindReadsBackAndRewritesTheSameBytes) {
  const auto bytes = write(sampleGraph());
  ASSERT_TRUE(bytes);
  const auto graph = read(*bytes);
  ASSERT_TRUE(graph);
  // Comparing bytes also covers what the lookups below do not touch, such as the order of the
  // objects and the kind of record chosen for each.
  EXPECT_EQ(write(*graph), bytes);

  const ClassObject* root = graph->classAt(graph->root);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->library, kLib);
  int n = 0;
  for (const Primitive& value : everyPrimitive()) {
    const Value* found = root->find("p" + std::to_string(n++));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, Value(value)) << "member p" << n - 1;
  }
  EXPECT_EQ(*root->find("name"), *root->find("again"));  // one object, referenced twice
  EXPECT_EQ(*graph->stringAt(*root->find("name")), "h\xC3\xA9llo");
  EXPECT_EQ(primitiveAs<std::int64_t>(root->find("boxed")), 42);
  EXPECT_EQ(*root->find("nothing"), Value(Null{}));
  const ClassObject* point = graph->classAt(*root->find("point"));
  ASSERT_NE(point, nullptr);
  EXPECT_TRUE(point->valueType);
  EXPECT_EQ(primitiveAs<std::int32_t>(graph->classAt(*point->find("inner"))->find("v")), 9);
  // The cycle must close on the root object itself, not on a copy of it.
  EXPECT_EQ(*graph->classAt(*root->find("node"))->find("next"), graph->root);

  const ArrayObject* names = graph->arrayAt(*root->find("names"));
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->items.size(), 600u);
  EXPECT_EQ(names->items[1], *root->find("name"));
  EXPECT_EQ(*graph->stringAt(names->items[258]), "tail");
  // The edges of the null runs: the lone null at 0, both ends of 2..257 and both ends of 259..599.
  // A run read one too short or too long would also move "tail" away from 258.
  for (std::size_t i : {0u, 2u, 257u, 259u, 599u}) EXPECT_EQ(names->items[i], Value(Null{})) << i;
}

TEST(NrbfRoundTrip, ListsGrowByDoublingFromFour) {
  // Pairs of element count and expected array length. Five elements outgrow 4 and take 8, nine
  // take 16, and 33 pass through 8, 16 and 32 to reach 64. An empty list has an array of length 0.
  const std::vector<std::pair<std::size_t, std::size_t>> counts = {{0, 0}, {1, 4},  {4, 4},  {5, 8},
                                                                   {8, 8}, {9, 16}, {33, 64}};
  for (const auto& [count, capacity] : counts) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back("item" + std::to_string(i));
    const auto bytes = blobfall::writeStrings(names);
    EXPECT_EQ(blobfall::readStrings(bytes), names) << count;

    const auto graph = read(bytes);
    ASSERT_TRUE(graph);
    const ClassObject* list = graph->classAt(graph->root);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(graph->arrayAt(*list->find("_items"))->items.size(), capacity) << count;
    EXPECT_EQ(primitiveAs<std::int32_t>(list->find("_size")), static_cast<std::int32_t>(count));
    // The version goes up by one for each element appended, so a freshly filled list has it equal
    // to its size.
    EXPECT_EQ(primitiveAs<std::int32_t>(list->find("_version")), static_cast<std::int32_t>(count));
  }
}

TEST(NrbfRoundTrip, EmptyListsOfOneTypeShareTheirArray) {
  const auto graph = read(blobfall::writeMap(blobfall::Map{}));
  ASSERT_TRUE(graph);
  const ClassObject* map = graph->classAt(graph->root);
  // Yields the reference held in _items, so the comparisons below ask whether two lists point at
  // the same array object, not whether their contents are equal.
  const auto items = [&](const char* name) { return *graph->classAt(*map->find(name))->find("_items"); };
  EXPECT_EQ(items("poleColors"), items("blocks"));
  EXPECT_EQ(items("poleColors"), items("goals"));
  EXPECT_EQ(items("poleParents"), items("blockParents"));
  EXPECT_NE(items("poleColors"), items("poleParents"));
}

TEST(NrbfRoundTrip, GraphsThatCannotBeWrittenAreRefused) {
  Graph selfContaining;
  // A value type is written inside whatever holds it, so one that holds itself would never end.
  selfContaining.add(ClassObject{"Loop", {}, true, {member("self", TypeSpec::ofObject(), Ref{0})}});
  selfContaining.root = selfContaining.add(ArrayObject{TypeSpec::ofObject(), {Ref{0}}});
  Graph dangling;
  // The graph has just object 0, so index 7 points at nothing.
  dangling.root = dangling.add(ArrayObject{TypeSpec::ofObject(), {Ref{7}}});
  Graph mistyped;
  mistyped.root = mistyped.add(ArrayObject{TypeSpec::ofPrimitive(PrimitiveType::Int32), {Primitive(1.0f)}});
  // Stays without objects, so there is nothing its default root could refer to.
  Graph noRoot;
  for (const Graph* graph : {&selfContaining, &dangling, &mistyped, &noRoot}) {
    std::string error;
    EXPECT_EQ(write(*graph, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
