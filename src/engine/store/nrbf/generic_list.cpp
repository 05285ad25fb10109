/*
 * Builds generic lists in a graph and reads them back. ListType composes the class name and part
 * types, ListBuilder::add turns elements into an `_items` array plus the list object that refers
 * to it, and listElements reverses this after checking name and sizes. Both directions share one
 * name prefix, so what is written here is recognised here.
 */
#include "engine/store/nrbf/generic_list.h"

#include <utility>

namespace engine::nrbf {
namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

std::string listOf(std::string_view element, std::string_view library) {
  return std::string(kListPrefix) + std::string(element) + ", " + std::string(library) + "]]";
}

}  // namespace

ListType ListType::ofClass(const std::string& name, const std::string& library) {
  return {listOf(name, library), TypeSpec::ofClass(name + "[]", library), TypeSpec::ofClass(name, library)};
}

ListType ListType::ofPrimitive(PrimitiveType type) {
  return {listOf(systemTypeName(type), kSystemLibrary), TypeSpec::ofPrimitiveArray(type), TypeSpec::ofPrimitive(type)};
}

ListType ListType::ofString() {
  return {listOf("System.String", kSystemLibrary), TypeSpec::ofStringArray(), TypeSpec::ofString()};
}

// Five elements give 4, then 8; four elements stay at 4.
std::size_t listCapacity(std::size_t count) {
  if (count == 0) return 0;
  std::size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return capacity;
}

Ref ListBuilder::add(const ListType& type, std::vector<Value> elements, const Value& filler) {
  const std::size_t count = elements.size();
  Ref items;
  if (count == 0) {
    // try_emplace puts in a default Ref, which is index 0 and could name an unrelated object, so a
    // new entry is overwritten at once. Sharing is per list class and per builder.
    const auto [it, added] = emptyArrays_.try_emplace(type.className);
    if (added) it->second = graph_.add(ArrayObject{type.elementType, {}});
    items = it->second;
  } else {
    // Three elements get one filler slot, for a capacity of 4.
    elements.resize(listCapacity(count), filler);
    items = graph_.add(ArrayObject{type.elementType, std::move(elements)});
  }
  const Primitive size = static_cast<std::int32_t>(count);
  ClassObject list{type.className, {}, false, {}};
  list.members.push_back({"_items", type.itemsType, items});
  list.members.push_back({"_size", TypeSpec::ofPrimitive(PrimitiveType::Int32), size});
  list.members.push_back({"_version", TypeSpec::ofPrimitive(PrimitiveType::Int32), size});
  return graph_.add(std::move(list));
}

std::optional<std::span<const Value>> listElements(const Graph& graph, const Value& value,
                                                   std::string_view elementName) {
  const ClassObject* list = graph.classAt(value);
  // The closing comma makes the match exact: `Level` does not accept a list of `LevelPack`.
  const std::string expected = std::string(kListPrefix) + std::string(elementName) + ",";
  if (list == nullptr || !list->name.starts_with(expected)) return std::nullopt;
  const ArrayObject* items = list->find("_items") ? graph.arrayAt(*list->find("_items")) : nullptr;
  const std::optional<std::int32_t> size = primitiveAs<std::int32_t>(list->find("_size"));
  // `_size` comes from the data, so it is checked against the array before slots are taken; the
  // sign test must precede the cast, which would turn -1 into a huge count.
  if (items == nullptr || !size || *size < 0 || static_cast<std::size_t>(*size) > items->items.size()) {
    return std::nullopt;
  }
  // The span views the graph's own storage, so it must not outlive the graph.
  return std::span<const Value>(items->items).first(static_cast<std::size_t>(*size));
}

}  // namespace engine::nrbf
