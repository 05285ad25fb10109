/*
 * Converts a map to and from the bytes of its file by way of an object graph. Writing builds the
 * graph from the bottom up: points first, then the lists that refer to them, then the Map record,
 * which becomes the root. Reading starts at the root record, finds its members by name and copies
 * them into plain vectors, yielding no map at all if one part does not fit. The type and member
 * names used on both sides have to match, or saved maps no longer load.
 */
#include "maps/map_record.h"

#include <bit>
#include <utility>

#include "engine/store/nrbf/generic_list.h"
#include "engine/store/nrbf/reader.h"
#include "engine/store/nrbf/writer.h"

namespace blobfall {
namespace {

namespace nrbf = engine::nrbf;

std::string gameLibrary() { return std::string(kGameLibrary); }

nrbf::Ref addPoint(nrbf::Graph& graph, const Vector3S& point) {
  nrbf::ClassObject object{"Vector3S", gameLibrary(), true, {}};
  const auto single = nrbf::TypeSpec::ofPrimitive(nrbf::PrimitiveType::Single);
  object.members.push_back({"x", single, nrbf::Primitive(point.x)});
  object.members.push_back({"y", single, nrbf::Primitive(point.y)});
  object.members.push_back({"z", single, nrbf::Primitive(point.z)});
  return graph.add(std::move(object));
}

// The points enter the graph before the list that refers to them; zero is the shared filler for
// the list's unused slots.
nrbf::Ref addPoints(nrbf::Graph& graph, nrbf::ListBuilder& lists, const std::vector<Vector3S>& points,
                    nrbf::Ref zero) {
  std::vector<nrbf::Value> elements;
  for (const Vector3S& point : points) elements.emplace_back(addPoint(graph, point));
  return lists.add(nrbf::ListType::ofClass("Vector3S", gameLibrary()), std::move(elements), zero);
}

nrbf::Ref addInts(nrbf::ListBuilder& lists, const std::vector<std::int32_t>& values) {
  std::vector<nrbf::Value> elements(values.begin(), values.end());
  return lists.add(nrbf::ListType::ofPrimitive(nrbf::PrimitiveType::Int32), std::move(elements),
                   nrbf::Primitive(std::int32_t{0}));
}

// A missing member, another element type or one malformed point rejects the whole list; an empty
// list is valid and gives an empty vector, not nullopt.
std::optional<std::vector<Vector3S>> points(const nrbf::Graph& graph, const nrbf::Value* list) {
  const auto elements = list ? nrbf::listElements(graph, *list, "Vector3S") : std::nullopt;
  if (!elements) return std::nullopt;
  std::vector<Vector3S> result;
  for (const nrbf::Value& element : *elements) {
    const nrbf::ClassObject* point = graph.classAt(element);
    if (point == nullptr || point->name != "Vector3S") return std::nullopt;
    const auto x = nrbf::primitiveAs<float>(point->find("x"));
    const auto y = nrbf::primitiveAs<float>(point->find("y"));
    const auto z = nrbf::primitiveAs<float>(point->find("z"));
    if (!x || !y || !z) return std::nullopt;
    result.emplace_back(*x, *y, *z);
  }
  return result;
}

std::optional<std::vector<std::int32_t>> ints(const nrbf::Graph& graph, const nrbf::Value* list) {
  const auto elements = list ? nrbf::listElements(graph, *list, "System.Int32") : std::nullopt;
  if (!elements) return std::nullopt;
  std::vector<std::int32_t> result;
  for (const nrbf::Value& element : *elements) {
    const auto value = nrbf::primitiveAs<std::int32_t>(&element);
    if (!value) return std::nullopt;
    result.push_back(*value);
  }
  return result;
}

}  // namespace

std::int32_t Vector3S::GetHashCode() const {
  // Unsigned, because the hash is meant to wrap and signed overflow would be undefined.
  std::uint32_t h = 373119288u;
  for (const float component : {x, y, z}) {
    // 0.0f and -0.0f compare equal but differ in their sign bit, so both count as 0 to give equal
    // points equal hashes; 1.0f counts as its bits, 1065353216.
    const std::uint32_t bits = component == 0.0f ? 0u : std::bit_cast<std::uint32_t>(component);
    h = h * static_cast<std::uint32_t>(-1521134295) + bits;
  }
  return static_cast<std::int32_t>(h);
}

Map::Map(std::vector<Vector3S> colors, std::vector<std::int32_t> poleParentCodes,
         std::vector<Vector3S> blocksWithRotaiton, std::vector<std::int32_t> blockParentCodes,
         std::vector<Vector3S> goalsWithRotation, std::int32_t anim)
    : poleColors(std::move(colors)),
      poleParents(std::move(poleParentCodes)),
      blocks(std::move(blocksWithRotaiton)),
      blockParents(std::move(blockParentCodes)),
      goals(std::move(goalsWithRotation)),
      whichAnim(anim) {}

std::vector<std::uint8_t> writeMap(const Map& map) {
  nrbf::Graph graph;
  nrbf::ListBuilder lists(graph);
  // Unused slots are zero points; a value type is written out at every slot, so one will do.
  const nrbf::Ref zero = addPoint(graph, {});
  // The member's declared type comes from the same ListType that addPoints gives the list, so the
  // two names agree.
  const auto vectorList = nrbf::TypeSpec::ofSystemClass(nrbf::ListType::ofClass("Vector3S", gameLibrary()).className);
  const auto intList =
      nrbf::TypeSpec::ofSystemClass(nrbf::ListType::ofPrimitive(nrbf::PrimitiveType::Int32).className);
  nrbf::ClassObject record{"Map", gameLibrary(), false, {}};
  // One statement per member fixes the order of the fields and of the lists added to the graph;
  // reordering these lines changes the file.
  record.members.push_back({"poleColors", vectorList, addPoints(graph, lists, map.poleColors, zero)});
  record.members.push_back({"poleParents", intList, addInts(lists, map.poleParents)});
  record.members.push_back({"blocks", vectorList, addPoints(graph, lists, map.blocks, zero)});
  record.members.push_back({"blockParents", intList, addInts(lists, map.blockParents)});
  record.members.push_back({"goals", vectorList, addPoints(graph, lists, map.goals, zero)});
  record.members.push_back({"whichAnim", nrbf::TypeSpec::ofPrimitive(nrbf::PrimitiveType::Int32),
                            nrbf::Primitive(map.whichAnim)});
  graph.root = graph.add(std::move(record));
  // A graph that cannot be written comes out as an empty vector, so a caller has to check for that
  // before replacing a file.
  return nrbf::write(graph).value_or(std::vector<std::uint8_t>{});
}

std::vector<std::uint8_t> writeClearedMap() {
  nrbf::Graph graph;
  // The root is a string instead of a class object, which is why mapFromGraph returns nullopt for
  // a cleared file.
  graph.root = graph.add(std::string());
  return nrbf::write(graph).value_or(std::vector<std::uint8_t>{});
}

std::optional<Map> readMap(std::span<const std::uint8_t> bytes) {
  const std::optional<nrbf::Graph> graph = nrbf::read(bytes);
  return graph ? mapFromGraph(*graph) : std::nullopt;
}

std::optional<Map> mapFromGraph(const nrbf::Graph& graph) {
  const nrbf::ClassObject* record = graph.classAt(graph.root);
  // Only the class name is compared; the library name recorded with it is not looked at.
  if (record == nullptr || record->name != "Map") return std::nullopt;
  auto poleColors = points(graph, record->find("poleColors"));
  auto poleParents = ints(graph, record->find("poleParents"));
  auto blocks = points(graph, record->find("blocks"));
  auto blockParents = ints(graph, record->find("blockParents"));
  auto goals = points(graph, record->find("goals"));
  const auto whichAnim = nrbf::primitiveAs<std::int32_t>(record->find("whichAnim"));
  // All six members are required, so a file lacking one gives no map rather than a map with
  // default values. The dereferences below rely on this check.
  if (!poleColors || !poleParents || !blocks || !blockParents || !goals || !whichAnim) return std::nullopt;
  return Map(std::move(*poleColors), std::move(*poleParents), std::move(*blocks), std::move(*blockParents),
             std::move(*goals), *whichAnim);
}

}  // namespace blobfall
