/*
 * Holds the operations on an object graph: making type descriptions, adding objects, resolving
 * references and checking that the graph can be written. Objects live in one vector and refer to
 * each other by index, so a reference stays valid while the vector grows, whereas a pointer from
 * classAt, arrayAt or stringAt may not. Lookups go through one bounds-checked helper that gives
 * nullptr on a mismatch. Graph::problem checks the root, then the references, then the nesting of
 * value types.
 */
#include "engine/store/nrbf/graph.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine::nrbf {
namespace {

// The variant's alternatives, in order, by their type code.
constexpr std::array<PrimitiveType, std::variant_size_v<Primitive>> kPrimitiveCodes = {
    PrimitiveType::Boolean, PrimitiveType::Byte,    PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16,   PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single,  PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32,  PrimitiveType::UInt64};

// Strings hold no values, so they are passed over.
template <class Visit>
void forEachValue(const Object& object, Visit visit) {
  if (const auto* cls = std::get_if<ClassObject>(&object)) {
    for (const Member& member : cls->members) visit(member.value);
  } else if (const auto* array = std::get_if<ArrayObject>(&object)) {
    for (const Value& item : array->items) visit(item);
  }
}

// Null, primitives, indices past the end and objects of another kind give nullptr, so callers can
// pass a value of unknown origin and test once.
template <class T>
const T* objectAt(const Graph& graph, const Value& value) {
  const Ref* ref = std::get_if<Ref>(&value);
  if (ref == nullptr || ref->index >= graph.objects.size()) return nullptr;
  return std::get_if<T>(&graph.objects[ref->index]);
}

bool isValueType(const Graph& graph, const Value& value) {
  const auto* cls = objectAt<ClassObject>(graph, value);
  return cls != nullptr && cls->valueType;
}

// Value types are written inline, so a value type that reaches itself through other value
// types would be written forever. Depth-first over the value-type objects only, iteratively
// so that a long chain cannot exhaust the stack.
std::optional<std::string> inlineProblem(const Graph& graph) {
  // Open marks the objects on the current path, Done those fully explored. Meeting an Open one
  // closes a cycle: with A holding B and B holding A, the walk from A finds A still Open.
  enum class Mark : std::uint8_t { Unseen, Open, Done };
  std::vector<Mark> marks(graph.objects.size(), Mark::Unseen);
  // Levels of value types from an object downwards, itself included. If A holds B and B holds C,
  // they end with 3, 2 and 1.
  std::vector<int> depth(graph.objects.size(), 1);
  struct Frame {
    std::size_t index;
    std::size_t next;
  };
  for (std::size_t start = 0; start < graph.objects.size(); ++start) {
    if (marks[start] != Mark::Unseen || !isValueType(graph, Ref{start})) continue;
    std::vector<Frame> stack{{start, 0}};
    marks[start] = Mark::Open;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const auto& members = std::get<ClassObject>(graph.objects[frame.index]).members;
      if (frame.next == members.size()) {
        marks[frame.index] = Mark::Done;
        // The index is copied first because pop_back ends the life of `frame`.
        const std::size_t done = frame.index;
        stack.pop_back();
        if (!stack.empty()) depth[stack.back().index] = std::max(depth[stack.back().index], depth[done] + 1);
        continue;
      }
      const Value& value = members[frame.next++].value;
      // Ordinary class objects, arrays and strings end the path here, so cycles that pass through
      // them are allowed.
      if (!isValueType(graph, value)) continue;
      const std::size_t child = std::get<Ref>(value).index;
      if (marks[child] == Mark::Open) return "a value type contains itself";
      if (marks[child] == Mark::Unseen) {
        marks[child] = Mark::Open;
        // push_back may move the frames, so `frame` must not be used after this in the same round.
        stack.push_back({child, 0});
      } else {
        // A child finished earlier is not walked again; its stored depth is used. One of depth 64
        // makes this object 65, which the stack size alone would not show.
        depth[frame.index] = std::max(depth[frame.index], depth[child] + 1);
      }
      if (static_cast<int>(stack.size()) > kMaxDepth) return "value types nest too deeply";
    }
    if (depth[start] > kMaxDepth) return "value types nest too deeply";
  }
  return std::nullopt;
}

}  // namespace

// Kinds that need no primitive code carry Int32, the field's own default. Equality compares this
// field too, so a different filler would make equal types differ.
TypeSpec TypeSpec::ofPrimitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
TypeSpec TypeSpec::ofPrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }
TypeSpec TypeSpec::ofString() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
TypeSpec TypeSpec::ofStringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
TypeSpec TypeSpec::ofObject() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
TypeSpec TypeSpec::ofObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}; }
TypeSpec TypeSpec::ofSystemClass(std::string name) {
  return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
}
TypeSpec TypeSpec::ofClass(std::string name, std::string library) {
  return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
}

// The table must follow the order of the Primitive alternatives; its size is tied to the variant,
// but its order is not checked. An int32 is alternative 6, and entry 6 is Int32, code 8.
PrimitiveType primitiveTypeOf(const Primitive& value) { return kPrimitiveCodes[value.index()]; }

std::string_view systemTypeName(PrimitiveType type) {
  // Indexed by type code, so entries 0 and 4 hold the places of codes the enum does not have.
  static constexpr std::array<std::string_view, 17> kNames = {
      "",               "System.Boolean", "System.Byte",     "System.Char",     "",
      "System.Decimal", "System.Double",  "System.Int16",    "System.Int32",    "System.Int64",
      "System.SByte",   "System.Single",  "System.TimeSpan", "System.DateTime", "System.UInt16",
      "System.UInt32",  "System.UInt64"};
  const auto code = static_cast<std::size_t>(type);
  return code < kNames.size() ? kNames[code] : "";
}

// A linear search; with duplicate names the first member wins.
const Value* ClassObject::find(std::string_view memberName) const {
  for (const Member& member : members) {
    if (member.name == memberName) return &member.value;
  }
  return nullptr;
}

Ref Graph::add(Object object) {
  objects.push_back(std::move(object));
  return Ref{objects.size() - 1};
}

const ClassObject* Graph::classAt(const Value& value) const { return objectAt<ClassObject>(*this, value); }
const ArrayObject* Graph::arrayAt(const Value& value) const { return objectAt<ArrayObject>(*this, value); }
const std::string* Graph::stringAt(const Value& value) const { return objectAt<std::string>(*this, value); }

std::optional<std::string> Graph::problem() const {
  const Ref* rootRef = std::get_if<Ref>(&root);
  if (rootRef == nullptr || rootRef->index >= objects.size()) return "the root is not an object";
  // The visitor cannot stop the walk, so the result is gathered in a flag and tested afterwards.
  bool dangling = false;
  for (const Object& object : objects) {
    forEachValue(object, [&](const Value& value) {
      const Ref* ref = std::get_if<Ref>(&value);
      dangling = dangling || (ref != nullptr && ref->index >= objects.size());
    });
  }
  if (dangling) return "a reference points at no object";
  return inlineProblem(*this);
}

}  // namespace engine::nrbf
