#pragma once
// The object graph of an MS-NRBF stream, independent of how it is encoded: class objects
// with named, typed members, arrays and strings, linked by references. The reader builds
// one from bytes, the writer turns one into bytes; the game maps its records onto it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

/// Deepest nesting of inline values (structs within structs) the reader and writer accept.
inline constexpr int kMaxDepth = 64;

/// The format's primitive type codes (PrimitiveTypeEnumeration).
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

/// How a member or an array element is declared (BinaryTypeEnumeration).
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

/// A declared type: the binary type plus what it needs (primitive code, class name, library).
struct TypeSpec {
  BinaryType kind = BinaryType::Object;
  /// For Primitive and PrimitiveArray.
  PrimitiveType primitive = PrimitiveType::Int32;
  /// For SystemClass and Class: the full type name.
  std::string className;
  /// For Class: the full name of the library that defines the type.
  std::string library;

  /// A primitive, stored raw where declared so.
  static TypeSpec ofPrimitive(PrimitiveType type);
  /// An array of a primitive type.
  static TypeSpec ofPrimitiveArray(PrimitiveType type);
  /// System.String.
  static TypeSpec ofString();
  /// System.String[].
  static TypeSpec ofStringArray();
  /// System.Object: any value, primitives boxed.
  static TypeSpec ofObject();
  /// System.Object[].
  static TypeSpec ofObjectArray();
  /// A class of the system library (no library record).
  static TypeSpec ofSystemClass(std::string name);
  /// A class of another library.
  static TypeSpec ofClass(std::string name, std::string library);
  bool operator==(const TypeSpec&) const = default;
};

/// A character, kept as its UTF-8 bytes.
struct Char {
  std::string utf8;
  bool operator==(const Char&) const = default;
};
/// A decimal, kept in the text form the format stores.
struct Decimal {
  std::string text;
  bool operator==(const Decimal&) const = default;
};
/// A time span in 100 ns ticks.
struct TimeSpan {
  std::int64_t ticks = 0;
  bool operator==(const TimeSpan&) const = default;
};
/// A date: 62 bits of ticks and 2 bits of kind, as stored.
struct DateTime {
  std::uint64_t bits = 0;
  bool operator==(const DateTime&) const = default;
};

/// One primitive value; its alternative decides its PrimitiveType.
using Primitive = std::variant<bool, std::uint8_t, Char, Decimal, double, std::int16_t, std::int32_t,
                               std::int64_t, std::int8_t, float, TimeSpan, DateTime, std::uint16_t,
                               std::uint32_t, std::uint64_t>;

/// The type code of a primitive value.
PrimitiveType primitiveTypeOf(const Primitive& value);
/// The system library's name for a primitive type: "System.Int32" and so on.
std::string_view systemTypeName(PrimitiveType type);

/// The null reference.
struct Null {
  bool operator==(const Null&) const = default;
};
/// A reference to `Graph::objects[index]`.
struct Ref {
  std::size_t index = 0;
  bool operator==(const Ref&) const = default;
};

/// A member's or an array slot's value.
using Value = std::variant<Null, Primitive, Ref>;

/// A member of a class object.
struct Member {
  std::string name;
  TypeSpec type;
  Value value;
};

/// An instance of a class: its type name, its library and its members in stream order.
struct ClassObject {
  std::string name;
  /// Full name of the defining library; empty for the system library.
  std::string library;
  /// A value type: written inline wherever it is referenced, never shared.
  bool valueType = false;
  std::vector<Member> members;

  /// The value of the member called `memberName`, or nullptr.
  const Value* find(std::string_view memberName) const;
};

/// A single-dimension array with lower bound 0.
struct ArrayObject {
  TypeSpec element;
  std::vector<Value> items;
};

/// Anything a reference can point at.
using Object = std::variant<ClassObject, ArrayObject, std::string>;

/// A whole stream's content: the objects and the root. Objects refer to each other by index.
struct Graph {
  std::vector<Object> objects;
  Value root;

  /// Appends an object and returns a reference to it.
  Ref add(Object object);
  /// The object a value refers to, or nullptr when it is not a reference to that kind.
  const ClassObject* classAt(const Value& value) const;
  /// The array a value refers to, or nullptr.
  const ArrayObject* arrayAt(const Value& value) const;
  /// The string a value refers to, or nullptr.
  const std::string* stringAt(const Value& value) const;
  /// Why the graph cannot be written, or nullopt when it can: the root must be a reference,
  /// every reference must point at an object, and value types must not contain themselves
  /// or nest deeper than kMaxDepth.
  std::optional<std::string> problem() const;
};

/// The primitive of a value when it holds a `T`, else nullopt.
template <class T>
std::optional<T> primitiveAs(const Value* value) {
  const auto* primitive = value ? std::get_if<Primitive>(value) : nullptr;
  const auto* typed = primitive ? std::get_if<T>(primitive) : nullptr;
  return typed ? std::optional<T>(*typed) : std::nullopt;
}

}  // namespace engine::nrbf
