/*
 * Parses a stream of MS-NRBF records into a Graph in one forward pass; a StreamError raised on
 * malformed input becomes a logged warning and nullopt. The record loop hands object records to
 * objectRecord(), which sorts them into strings, arrays and classes, and valueRecord() recurses
 * into it for objects written in place of a value. slot() gives an object id its graph index at
 * first mention and define() fills that slot, so a reference may precede its object. Libraries and
 * class layouts, in contrast, must be declared before they are used. One memory budget is drawn
 * down as the graph grows.
 */
#include "engine/store/nrbf/reader.h"

#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/nrbf/wire.h"

namespace engine::nrbf {
namespace {

// Memory the parsed graph may take: a fixed allowance plus a multiple of the stream's length.
// Runs of nulls and shared class layouts let a few bytes stand for many values, so this is
// what keeps a hostile stream from claiming many times its size. The game's own records
// cost about 30 bytes per byte read (a level record of 23 bytes becomes an object with
// three named, typed members), which the multiple leaves room for.
constexpr std::size_t kBudgetBase = std::size_t{1} << 20;
constexpr std::size_t kBudgetPerByte = 40;
// What an object costs besides its own record: the id's entry in the slot table, and the
// room the object list keeps free as it grows.
constexpr std::size_t kSlotOverhead = 48 + sizeof(Object) / 2;

// Code 4 is a gap in PrimitiveType, so it is refused along with 0 and anything above 16.
// primitiveType() relies on this check before it casts the byte.
bool knownPrimitive(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Records that define an object (class, array or string), at the top level or inline.
bool isObjectRecord(RecordType type) {
  // The range tests depend on the numeric order of the RecordType codes. For a type accepted here
  // the callers next read a 32-bit object id.
  return type == RecordType::ClassWithId || type == RecordType::BinaryArray ||
         (type >= RecordType::SystemClassWithMembers && type <= RecordType::BinaryObjectString) ||
         (type >= RecordType::ArraySinglePrimitive && type <= RecordType::ArraySingleString);
}

// The fewest bytes one value of the type takes.
std::size_t primitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // Covers the one-byte types and also Char and Decimal, whose length varies. arrayRecord()
    // divides by the result, so it must not be 0, and too large a value would refuse valid arrays.
    default: return 1;
  }
}

// A class's name, library and members as its first record declares them.
struct Layout {
  std::string name;
  std::string library;
  // names[i] and types[i] describe the same member, so both must keep the same length and order.
  std::vector<std::string> names;
  std::vector<TypeSpec> types;
};

class StreamReader {
 public:
  // A stream of 1,000 bytes gets a budget of 1,048,576 + 40 * 1,000 = 1,088,576 bytes.
  explicit StreamReader(std::span<const std::uint8_t> bytes)
      : in_(bytes), budget_(kBudgetBase + kBudgetPerByte * bytes.size()) {}

  Graph read();

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw StreamError(what + " at byte " + std::to_string(in_.position()));
  }
  void expect(bool condition, const char* what) const {
    if (!condition) fail(what);
  }
  void charge(std::size_t bytes);
  std::size_t slot(std::int32_t id);
  void define(std::int32_t id, Object object);
  void library();
  std::string libraryName(std::int32_t id) const;
  PrimitiveType primitiveType();
  TypeSpec typeInfo(BinaryType kind);
  void objectRecord(RecordType type, std::int32_t id, int depth, bool inlined);
  std::shared_ptr<const Layout> layout(RecordType type, std::int32_t id);
  void classRecord(RecordType type, std::int32_t id, int depth, bool inlined);
  void arrayRecord(RecordType type, std::int32_t id, int depth);
  void fillItems(ArrayObject& array, int depth);
  Value value(const TypeSpec& type, int depth);
  Value valueRecord(RecordType type, int depth);

  ByteReader in_;
  std::size_t budget_;
  Graph graph_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::unordered_map<std::int32_t, std::size_t> slots_;
  // Parallel to graph_.objects: whether the object of that slot has been read. The placeholder is
  // an empty string, which a stream may also define, so the content alone cannot tell.
  std::vector<bool> defined_;
  // Shared: a record may declare a layout under an id whose older layout an enclosing
  // record is still reading its members by.
  std::unordered_map<std::int32_t, std::shared_ptr<const Layout>> layouts_;
};

void StreamReader::charge(std::size_t bytes) {
  // Compared before subtracting, because budget_ is unsigned and would wrap round to a huge
  // allowance.
  expect(bytes <= budget_, "the stream expands beyond its memory budget");
  budget_ -= bytes;
}

// The graph index of an object id; a forward reference reserves the slot until the object comes.
std::size_t StreamReader::slot(std::int32_t id) {
  expect(id != 0, "object id 0");
  // The size before the append is the new object's index. If the first object, id 1, has a member
  // referring to id 3, then id 3 gets index 0 and id 1, defined after its members, gets index 1.
  const auto [it, added] = slots_.try_emplace(id, graph_.objects.size());
  if (added) {
    charge(sizeof(Object) + kSlotOverhead);
    graph_.objects.emplace_back(std::string());
    defined_.push_back(false);
  }
  return it->second;
}

void StreamReader::define(std::int32_t id, Object object) {
  const std::size_t index = slot(id);
  if (defined_[index]) fail("object id " + std::to_string(id) + " defined twice");
  graph_.objects[index] = std::move(object);
  defined_[index] = true;
}

void StreamReader::library() {
  const std::int32_t id = in_.i32();
  std::string name = in_.string();
  if (!libraries_.emplace(id, std::move(name)).second) fail("library id " + std::to_string(id) + " defined twice");
}

std::string StreamReader::libraryName(std::int32_t id) const {
  const auto it = libraries_.find(id);
  if (it == libraries_.end()) fail("unknown library id " + std::to_string(id));
  return it->second;
}

PrimitiveType StreamReader::primitiveType() {
  const std::uint8_t code = in_.u8();
  if (!knownPrimitive(code)) fail("unknown primitive type " + std::to_string(code));
  return static_cast<PrimitiveType>(code);
}

TypeSpec StreamReader::typeInfo(BinaryType kind) {
  // Callers cast `kind` from a raw byte, so a value outside the enum matches no case and ends at
  // the fail() below.
  switch (kind) {
    case BinaryType::Primitive: return TypeSpec::ofPrimitive(primitiveType());
    case BinaryType::PrimitiveArray: return TypeSpec::ofPrimitiveArray(primitiveType());
    case BinaryType::SystemClass: return TypeSpec::ofSystemClass(in_.string());
    case BinaryType::Class: {
      // Read in its own statement because the name precedes the library id in the stream, and C++
      // does not fix the order in which function arguments are evaluated.
      std::string name = in_.string();
      return TypeSpec::ofClass(std::move(name), libraryName(in_.i32()));
    }
    case BinaryType::String: return TypeSpec::ofString();
    case BinaryType::Object: return TypeSpec::ofObject();
    case BinaryType::ObjectArray: return TypeSpec::ofObjectArray();
    case BinaryType::StringArray: return TypeSpec::ofStringArray();
  }
  fail("unknown binary type " + std::to_string(static_cast<int>(kind)));
}

void StreamReader::objectRecord(RecordType type, std::int32_t id, int depth, bool inlined) {
  // Bounds the recursion. Top-level records are at depth 0 and each object written in place adds
  // 1, so 64 nested levels pass and the 65th fails.
  expect(depth <= kMaxDepth, "values nest too deeply");
  switch (type) {
    case RecordType::BinaryObjectString: define(id, in_.string()); return;
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: arrayRecord(type, id, depth); return;
    default: classRecord(type, id, depth, inlined); return;
  }
}

std::shared_ptr<const Layout> StreamReader::layout(RecordType type, std::int32_t id) {
  // This record brings no layout, just the id of an object that declared one in full. Nothing is
  // stored under the new id, so later records must name the declaring object too.
  if (type == RecordType::ClassWithId) {
    const auto it = layouts_.find(in_.i32());
    expect(it != layouts_.end(), "class metadata of an unknown object");
    return it->second;
  }
  auto made = std::make_shared<Layout>();
  made->name = in_.string();
  const std::int32_t count = in_.count(1, "member count");
  for (std::int32_t i = 0; i < count; ++i) made->names.push_back(in_.string());
  const bool typed =
      type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
  // Without type information each member counts as Object, so its value is read as a record with
  // its own type byte.
  std::vector<BinaryType> kinds(static_cast<std::size_t>(count), BinaryType::Object);
  if (typed) {
    // The kind bytes of all members come first, then the details of those that need them, hence
    // two loops. An Int32 member followed by a String is stored as 0, 1, 8.
    for (BinaryType& kind : kinds) kind = static_cast<BinaryType>(in_.u8());
  }
  for (BinaryType kind : kinds) made->types.push_back(typeInfo(kind));
  if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
    made->library = libraryName(in_.i32());
  }
  // Stored before the member values are read, so an object of the same class nested in this one
  // can already refer to the layout.
  layouts_[id] = made;
  return made;
}

void StreamReader::classRecord(RecordType type, std::int32_t id, int depth, bool inlined) {
  const std::shared_ptr<const Layout> shape = layout(type, id);
  ClassObject object;
  object.name = shape->name;
  object.library = shape->library;
  // True when valueRecord() met the record in place of a value, false for records from the
  // top-level loop.
  object.valueType = inlined;
  charge(object.name.size() + object.library.size());
  for (std::size_t i = 0; i < shape->names.size(); ++i) {
    const TypeSpec& memberType = shape->types[i];
    // Every object carries its own copy of the member names and types, so even a short ClassWithId
    // record pays for the whole layout.
    charge(sizeof(Member) + shape->names[i].size() + memberType.className.size() + memberType.library.size());
    object.members.push_back({shape->names[i], memberType, value(memberType, depth)});
  }
  // Comes after the members, which may already have reserved this id's slot by referring back to
  // their owner.
  define(id, std::move(object));
}

void StreamReader::arrayRecord(RecordType type, std::int32_t id, int depth) {
  ArrayObject array;
  std::int32_t length = 0;
  if (type == RecordType::BinaryArray) {
    const auto shape = static_cast<BinaryArrayType>(in_.u8());
    const std::int32_t rank = in_.i32();
    expect(rank == 1 && (shape == BinaryArrayType::Single || shape == BinaryArrayType::Jagged ||
                         shape == BinaryArrayType::SingleOffset),
           "only single-dimension arrays are supported");
    length = in_.i32();
    if (shape == BinaryArrayType::SingleOffset) expect(in_.i32() == 0, "array lower bound other than 0");
    const auto kind = static_cast<BinaryType>(in_.u8());
    array.element = typeInfo(kind);
  } else {
    length = in_.i32();
    if (type == RecordType::ArraySinglePrimitive) array.element = TypeSpec::ofPrimitive(primitiveType());
    if (type == RecordType::ArraySingleObject) array.element = TypeSpec::ofObject();
    if (type == RecordType::ArraySingleString) array.element = TypeSpec::ofString();
  }
  // Must precede the casts to size_t below, which would turn a negative length into an enormous
  // one.
  expect(length >= 0, "negative array length");
  // Primitive slots are stored in full, so the bytes left bound them exactly; other slots
  // may come as runs of nulls and are bounded by the memory budget alone.
  if (array.element.kind == BinaryType::Primitive) {
    // Dividing the bytes left avoids overflow in a multiplication: with 22 bytes left, an Int32
    // array may have at most 22 / 4 = 5 elements.
    expect(static_cast<std::size_t>(length) <= in_.remaining() / primitiveSize(array.element.primitive),
           "array longer than the stream");
  }
  // Charged before the resize, so an excessive length fails without the memory being claimed.
  charge(static_cast<std::size_t>(length) * sizeof(Value));
  // New slots start as Null, the first alternative of Value; fillItems() relies on that when it
  // skips over null runs.
  array.items.resize(static_cast<std::size_t>(length));
  fillItems(array, depth);
  define(id, std::move(array));
}

void StreamReader::fillItems(ArrayObject& array, int depth) {
  if (array.element.kind == BinaryType::Primitive) {
    for (Value& item : array.items) item = in_.primitive(array.element.primitive);
    return;
  }
  std::size_t i = 0;
  while (i < array.items.size()) {
    const auto type = static_cast<RecordType>(in_.u8());
    if (type == RecordType::BinaryLibrary) {
      library();
      continue;
    }
    if (type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
      const std::int32_t run = type == RecordType::ObjectNullMultiple256 ? in_.u8() : in_.i32();
      // The sign is tested before the cast. With 8 slots and 3 filled, a run of 5 is accepted and
      // ends the array, while a run of 6 fails.
      expect(run > 0 && static_cast<std::size_t>(run) <= array.items.size() - i, "null run outside the array");
      i += static_cast<std::size_t>(run);
      continue;
    }
    array.items[i++] = valueRecord(type, depth);
  }
}

Value StreamReader::value(const TypeSpec& type, int depth) {
  // A declared primitive is stored raw, without a record type byte; a boxed one arrives as
  // MemberPrimitiveTyped instead.
  if (type.kind == BinaryType::Primitive) return in_.primitive(type.primitive);
  return valueRecord(static_cast<RecordType>(in_.u8()), depth);
}

// One record standing for a member's or a slot's value; `type` has been read.
Value StreamReader::valueRecord(RecordType type, int depth) {
  // Library records may stand before a value and are not values themselves, so they are absorbed
  // until the real record comes.
  while (type == RecordType::BinaryLibrary) {
    library();
    type = static_cast<RecordType>(in_.u8());
  }
  if (isObjectRecord(type)) {
    const std::int32_t id = in_.i32();
    objectRecord(type, id, depth + 1, true);
    return Ref{slots_.at(id)};
  }
  if (type == RecordType::ObjectNull) return Null{};
  // The target may still be undefined here; read() checks that once the stream has ended.
  if (type == RecordType::MemberReference) return Ref{slot(in_.i32())};
  if (type == RecordType::MemberPrimitiveTyped) return in_.primitive(primitiveType());
  fail("unexpected record " + std::to_string(static_cast<int>(type)) + " for a value");
}

Graph StreamReader::read() {
  expect(static_cast<RecordType>(in_.u8()) == RecordType::SerializationHeader, "no serialization header");
  const std::int32_t rootId = in_.i32();
  in_.i32();  // the header id carries nothing a reader needs
  const std::int32_t major = in_.i32();
  const std::int32_t minor = in_.i32();
  expect(major == 1 && minor == 0, "unsupported format version");
  for (;;) {
    const auto type = static_cast<RecordType>(in_.u8());
    if (type == RecordType::MessageEnd) break;
    if (type == RecordType::BinaryLibrary) {
      library();
      continue;
    }
    if (!isObjectRecord(type)) fail("unexpected record " + std::to_string(static_cast<int>(type)));
    const std::int32_t id = in_.i32();
    objectRecord(type, id, 0, false);
  }
  for (bool defined : defined_) expect(defined, "a reference to an object the stream never defines");
  // Looked up with find(), since slot() would reserve a new, undefined slot for a missing root
  // after the check above has run.
  const auto root = slots_.find(rootId);
  expect(root != slots_.end(), "the root object is missing");
  graph_.root = Ref{root->second};
  if (auto problem = graph_.problem()) throw StreamError(*problem);
  // Moves the graph out of the reader, so read() can be called just once per StreamReader.
  return std::move(graph_);
}

}  // namespace

// `error` is written only on failure and keeps its old content on success. Exceptions other than
// the two caught here pass through to the caller.
std::optional<Graph> read(std::span<const std::uint8_t> bytes, std::string* error) {
  std::string reason;
  try {
    return StreamReader(bytes).read();
  } catch (const StreamError& e) {
    reason = e.what();
  } catch (const std::bad_alloc&) {
    reason = "out of memory";
  }
  Log::warning("MS-NRBF stream rejected: " + reason);
  if (error != nullptr) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace engine::nrbf
