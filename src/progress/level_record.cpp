/*
 * Converts lists of Level records and of strings to NRBF bytes and back. For writing, each element
 * becomes a node of one graph, and encode() wraps the references in a list, makes it the root and
 * serialises the graph. For reading, the bytes become a graph again, the root is checked as a list
 * of the expected type, and the elements are converted one by one. Reading is all or nothing: the
 * first element that does not fit gives nullopt, not a shortened list.
 */
#include "progress/level_record.h"

#include <utility>

#include "engine/store/nrbf/generic_list.h"
#include "engine/store/nrbf/reader.h"
#include "engine/store/nrbf/writer.h"
#include "maps/map_record.h"

namespace blobfall {
namespace {

namespace nrbf = engine::nrbf;

std::string gameLibrary() { return std::string(kGameLibrary); }

// Member names and types here must match what readLevels() looks up, or files written by this code
// are refused on reading.
nrbf::Ref addLevel(nrbf::Graph& graph, const Level& record) {
  const auto int32 = nrbf::TypeSpec::ofPrimitive(nrbf::PrimitiveType::Int32);
  nrbf::ClassObject object{"Level", gameLibrary(), false, {}};
  object.members.push_back({"level", int32, nrbf::Primitive(record.level)});
  object.members.push_back({"stars", int32, nrbf::Primitive(record.stars)});
  object.members.push_back({"unlocked", nrbf::TypeSpec::ofPrimitive(nrbf::PrimitiveType::Boolean),
                            nrbf::Primitive(record.unlocked)});
  return graph.add(std::move(object));
}

// The elements must refer to nodes already added to this same graph. A failed write comes back as
// an empty vector, so callers can tell it only by the missing bytes.
std::vector<std::uint8_t> encode(nrbf::Graph& graph, const nrbf::ListType& type, std::vector<nrbf::Value> elements) {
  nrbf::ListBuilder lists(graph);
  graph.root = lists.add(type, std::move(elements), nrbf::Null{});
  return nrbf::write(graph).value_or(std::vector<std::uint8_t>{});
}

}  // namespace

std::vector<std::uint8_t> writeLevels(const std::vector<Level>& levels) {
  nrbf::Graph graph;
  std::vector<nrbf::Value> elements;
  for (const Level& record : levels) elements.emplace_back(addLevel(graph, record));
  return encode(graph, nrbf::ListType::ofClass("Level", gameLibrary()), std::move(elements));
}

std::optional<std::vector<Level>> readLevels(std::span<const std::uint8_t> bytes) {
  const std::optional<nrbf::Graph> graph = nrbf::read(bytes);
  const auto elements = graph ? nrbf::listElements(*graph, graph->root, "Level") : std::nullopt;
  if (!elements) return std::nullopt;
  std::vector<Level> levels;
  for (const nrbf::Value& element : *elements) {
    const nrbf::ClassObject* object = graph->classAt(element);
    if (object == nullptr || object->name != "Level") return std::nullopt;
    const auto level = nrbf::primitiveAs<std::int32_t>(object->find("level"));
    const auto stars = nrbf::primitiveAs<std::int32_t>(object->find("stars"));
    const auto unlocked = nrbf::primitiveAs<bool>(object->find("unlocked"));
    // A stored 0 or false passes, since this tests whether a value was found, not what it is.
    if (!level || !stars || !unlocked) return std::nullopt;
    // The constructor takes no stars, so they are set separately; otherwise every loaded record
    // would have 0.
    Level record(*level, *unlocked);
    record.stars = *stars;
    levels.push_back(record);
  }
  return levels;
}

std::vector<std::uint8_t> writeStrings(const std::vector<std::string>& names) {
  nrbf::Graph graph;
  std::vector<nrbf::Value> elements;
  for (const std::string& name : names) elements.emplace_back(graph.add(name));
  return encode(graph, nrbf::ListType::ofString(), std::move(elements));
}

std::optional<std::vector<std::string>> readStrings(std::span<const std::uint8_t> bytes) {
  const std::optional<nrbf::Graph> graph = nrbf::read(bytes);
  const auto elements = graph ? nrbf::listElements(*graph, graph->root, "System.String") : std::nullopt;
  if (!elements) return std::nullopt;
  std::vector<std::string> names;
  for (const nrbf::Value& element : *elements) {
    const std::string* name = graph->stringAt(element);
    // An element that is not a string, such as a null entry, rejects the whole list.
    if (name == nullptr) return std::nullopt;
    names.push_back(*name);
  }
  return names;
}

}  // namespace blobfall
