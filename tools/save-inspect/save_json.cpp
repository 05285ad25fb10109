/*
 * Tries the known record shapes on the bytes one after another and falls back to a dump of the
 * object graph when none fits. saveToJson first parses the stream once, to settle whether it is
 * readable at all and to fill in the error. In the fallback, GraphPrinter's value() numbers and
 * queues the objects it meets, while print() drains that queue through object(), which calls
 * value() again for members and items. Floats go through number() on either route.
 */
#include "save_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>

#include "engine/store/nrbf/reader.h"
#include "maps/map_record.h"
#include "progress/level_record.h"

namespace blobfall::inspect {
namespace {

namespace nrbf = engine::nrbf;
using Json = nlohmann::ordered_json;

// The shortest text that reads back as the same float, so 0.3f shows as 0.3.
Json number(float value) {
  // JSON has no literal for these and the library would dump them as null, so they go out as
  // strings.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  // Parsing the short text gives the double 0.3; widening 0.3f directly would print
  // 0.30000001192092896.
  return std::strtod(text, nullptr);
}

Json points(const std::vector<Vector3S>& values) {
  // Starting from array() keeps an empty vector as [], where a default Json would dump as null.
  Json list = Json::array();
  for (const Vector3S& p : values) list.push_back({{"x", number(p.x)}, {"y", number(p.y)}, {"z", number(p.z)}});
  return list;
}

Json primitive(const nrbf::Primitive& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, nrbf::Char>) return v.utf8;
        else if constexpr (std::is_same_v<T, nrbf::Decimal>) return v.text;
        else if constexpr (std::is_same_v<T, nrbf::TimeSpan>) return {{"ticks", v.ticks}};
        else if constexpr (std::is_same_v<T, nrbf::DateTime>) return {{"dateBits", v.bits}};
        else if constexpr (std::is_same_v<T, float>) return number(v);
        else if constexpr (std::is_same_v<T, double>) return std::isfinite(v) ? Json(v) : Json(std::to_string(v));
        else return v;
      },
      value);
}

std::string typeName(const nrbf::TypeSpec& type) {
  switch (type.kind) {
    case nrbf::BinaryType::Primitive: return std::string(nrbf::systemTypeName(type.primitive));
    case nrbf::BinaryType::PrimitiveArray: return std::string(nrbf::systemTypeName(type.primitive)) + "[]";
    case nrbf::BinaryType::String: return "System.String";
    case nrbf::BinaryType::StringArray: return "System.String[]";
    case nrbf::BinaryType::Object: return "System.Object";
    case nrbf::BinaryType::ObjectArray: return "System.Object[]";
    default: return type.className;
  }
}

// Any graph, flat: objects numbered in the order they are reached from the root, references
// as {"$ref": n}, strings inline. Flat output needs no recursion, whatever the graph's shape.
class GraphPrinter {
 public:
  explicit GraphPrinter(const nrbf::Graph& graph) : graph_(graph) {}

  Json print() {
    Json out{{"kind", "Graph"}, {"root", value(graph_.root)}, {"objects", Json::object()}};
    // object() may append to the queue while it drains, so the loop ends only once nothing new is
    // reached. A root that is a primitive or a string queues nothing and leaves "objects" empty.
    while (!pending_.empty()) {
      const std::size_t index = pending_.front();
      pending_.pop_front();
      out["objects"][std::to_string(numbers_.at(index))] = object(graph_.objects[index]);
    }
    return out;
  }

 private:
  Json value(const nrbf::Value& value) {
    if (const auto* raw = std::get_if<nrbf::Primitive>(&value)) return primitive(*raw);
    // Tried before the reference branch, so a string takes no number and never reaches object(),
    // which handles only arrays and classes.
    if (const std::string* text = graph_.stringAt(value)) return *text;
    const auto* ref = std::get_if<nrbf::Ref>(&value);
    if (ref == nullptr) return nullptr;
    // The size is read before the insertion, so numbers start at 1. If the root is index 5 it
    // becomes 1, and a member pointing to index 2 becomes 2; a link from there back to 5 finds its
    // entry, prints {"$ref": 1} and queues nothing, which is why cycles end.
    const auto [it, added] = numbers_.try_emplace(ref->index, numbers_.size() + 1);
    if (added) pending_.push_back(ref->index);
    return {{"$ref", it->second}};
  }

  Json object(const nrbf::Object& target) {
    if (const auto* array = std::get_if<nrbf::ArrayObject>(&target)) {
      Json items = Json::array();
      for (const nrbf::Value& item : array->items) items.push_back(value(item));
      return {{"array", typeName(array->element) + "[]"}, {"items", std::move(items)}};
    }
    const auto& cls = std::get<nrbf::ClassObject>(target);
    Json members = Json::object();
    for (const nrbf::Member& member : cls.members) members[member.name] = value(member.value);
    Json out{{"class", cls.name}};
    if (!cls.library.empty()) out["library"] = cls.library;
    out["members"] = std::move(members);
    return out;
  }

  // Held by reference, so the graph must outlive the printer.
  const nrbf::Graph& graph_;
  // From an object's index in the graph to its printed number; entries stay after printing, so
  // later references still resolve.
  std::map<std::size_t, std::size_t> numbers_;
  // Indexes already numbered but not yet printed, oldest first.
  std::deque<std::size_t> pending_;
};

}  // namespace

std::optional<Json> saveToJson(std::span<const std::uint8_t> bytes, std::string& error) {
  // One graph at a time: the record readers parse the bytes again, and a graph takes many
  // times the file's size, so the first one is gone before they start.
  if (!nrbf::read(bytes, &error)) return std::nullopt;
  if (const auto map = readMap(bytes)) {
    return Json{{"kind", "Map"},
                {"poleColors", points(map->poleColors)},
                {"poleParents", map->poleParents},
                {"blocks", points(map->blocks)},
                {"blockParents", map->blockParents},
                {"goals", points(map->goals)},
                {"whichAnim", map->whichAnim}};
  }
  if (const auto levels = readLevels(bytes)) {
    Json list = Json::array();
    for (const Level& l : *levels) list.push_back({{"level", l.level}, {"stars", l.stars}, {"unlocked", l.unlocked}});
    return Json{{"kind", "List<Level>"}, {"items", std::move(list)}};
  }
  if (const auto names = readStrings(bytes)) return Json{{"kind", "List<String>"}, {"items", *names}};
  const std::optional<nrbf::Graph> graph = nrbf::read(bytes, &error);
  if (!graph) return std::nullopt;
  // Without this case a lone string would come out as a "Graph" with the text as its root and no
  // objects.
  if (const std::string* text = graph->stringAt(graph->root)) return Json{{"kind", "String"}, {"value", *text}};
  return GraphPrinter(*graph).print();
}

}  // namespace blobfall::inspect
