#pragma once
// System.Collections.Generic.List`1 as the runtime serialises it: members `_items` (an array
// whose length is the capacity), `_size` and `_version`. Capacity grows 0, 4, 8, 16, ... as
// elements are appended, and every list that never held an element shares one empty array.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/nrbf/graph.h"

namespace engine::nrbf {

/// The system library's full name as .NET Framework and Mono record it.
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

/// One instantiation of the generic list: its class name and the types of its parts.
struct ListType {
  /// "System.Collections.Generic.List`1[[<element type>, <its library>]]".
  std::string className;
  /// The declared type of the `_items` member.
  TypeSpec itemsType;
  /// The element type of the `_items` array.
  TypeSpec elementType;

  /// A list of a class defined in `library` (full library name).
  static ListType ofClass(const std::string& name, const std::string& library);
  /// A list of a primitive type (System.Int32 and so on).
  static ListType ofPrimitive(PrimitiveType type);
  /// A list of System.String.
  static ListType ofString();
};

/// The capacity a list reaches after `count` appends to an empty one: 0, then 4, doubling.
std::size_t listCapacity(std::size_t count);

/// Adds lists to a graph in the runtime's layout. Owns nothing; `graph` must outlive it.
class ListBuilder {
 public:
  explicit ListBuilder(Graph& graph) : graph_(graph) {}

  /// Adds a list holding `elements`, as if appended one by one to a new list (`_version` is
  /// the number of appends); the slots past the count hold `filler`.
  Ref add(const ListType& type, std::vector<Value> elements, const Value& filler);

 private:
  Graph& graph_;
  std::unordered_map<std::string, Ref> emptyArrays_;
};

/// The elements (the first `_size` slots of `_items`) of a generic list of `elementName`
/// ("Level", "System.String", ...), or nullopt when `value` is not such a list.
std::optional<std::span<const Value>> listElements(const Graph& graph, const Value& value,
                                                   std::string_view elementName);

}  // namespace engine::nrbf
