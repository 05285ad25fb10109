/*
 * Turns a graph into bytes with one queue of objects and one id counter. The free function write
 * first asks the graph for a problem, then runs a StreamWriter, which takes objects from the
 * queue's front and writes each as a class, array or string record. A reference object met for the
 * first time among their values gets an id, and is written on the spot if it is a string or queued
 * if not. Objects, structs and libraries draw from the same counter, so moving a look-up or a
 * library call changes the bytes. A StreamError drops the partial output.
 */
#include "engine/store/nrbf/writer.h"

#include <deque>
#include <optional>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/store/nrbf/wire.h"

namespace engine::nrbf {
namespace {

// Two objects may share one member list when everything the list records is the same.
std::string layoutKey(const ClassObject& object) {
  // Values stay out of the key: two objects that differ only in what their members hold still
  // share one list.
  std::string key = object.name + '\n' + object.library;
  for (const Member& member : object.members) {
    key += '\n' + member.name + '\t' + std::to_string(static_cast<int>(member.type.kind)) + '\t' +
           std::to_string(static_cast<int>(member.type.primitive)) + '\t' + member.type.className + '\t' +
           member.type.library;
  }
  return key;
}

// Serves one write: the ids, libraries and layouts gathered on the way belong to a single stream.
// It holds the graph by reference, so the graph must outlive it.
class StreamWriter {
 public:
  explicit StreamWriter(const Graph& graph) : graph_(graph) {}

  std::vector<std::uint8_t> write();

 private:
  std::int32_t nextId() {
    // Stops before the counter overflows. Repeated look-ups and libraries draw ids too, so the
    // limit can be met with fewer objects than ids.
    if (nextId_ == INT32_MAX) throw StreamError("too many objects");
    return nextId_++;
  }
  std::int32_t lookUp(std::size_t index, bool& found);
  std::int32_t library(const std::string& name);
  // Called before a record is begun, so that a library record, if one is due, lands in front of
  // it.
  void libraryOf(const TypeSpec& type) {
    if (type.kind == BinaryType::Class) library(type.library);
  }
  void typeInfo(const TypeSpec& type);
  void object(std::size_t index, std::int32_t id);
  void classRecord(const ClassObject& object, std::int32_t id);
  void arrayRecord(const ArrayObject& array, std::int32_t id);
  void items(const std::vector<Value>& items, bool objectSlots);
  void primitive(PrimitiveType type, const Value& value);
  void valueRecord(const Value& value, bool objectSlot);

  const Graph& graph_;
  ByteWriter out_;
  std::int32_t nextId_ = 1;
  std::unordered_map<std::size_t, std::int32_t> ids_;
  // The object looked up last; looking it up again at once costs no id.
  std::optional<std::size_t> previous_;
  // Objects to write at the top level, with their ids, in the order they were first met.
  std::deque<std::pair<std::size_t, std::int32_t>> pending_;
  // Layout key to the id of the first object written with it; that id is negative when the object
  // was an inline struct.
  std::unordered_map<std::string, std::int32_t> libraries_;
  std::unordered_map<std::string, std::int32_t> layouts_;
};

// Writes the library record at once on first use; later calls only return the id and draw nothing.
// A first call in the middle of another record would split that record.
std::int32_t StreamWriter::library(const std::string& name) {
  const auto it = libraries_.find(name);
  if (it != libraries_.end()) return it->second;
  const std::int32_t id = nextId();
  previous_.reset();  // the runtime looks up a key object of its own for the library
  libraries_.emplace(name, id);
  out_.record(RecordType::BinaryLibrary);
  out_.i32(id);
  out_.string(name);
  return id;
}

// The runtime's formatter draws ids from one counter that moves on every look-up of a
// reference object, whether the object is new or already has its id, unless it is the object
// looked up just before. A shared object thus pushes up the ids of everything after it.
std::int32_t StreamWriter::lookUp(std::size_t index, bool& found) {
  const auto known = ids_.find(index);
  found = known != ids_.end();
  // With A as 2 and B as 3, meeting A again draws 4 but returns 2, and the next new object gets 5.
  // Meeting A twice in a row draws nothing the second time.
  if (found && previous_ == index) return known->second;
  const std::int32_t drawn = nextId();
  previous_ = index;
  if (found) return known->second;
  ids_.emplace(index, drawn);
  return drawn;
}

// Adds what the kind byte leaves open. Kinds that fall to the default add no bytes.
void StreamWriter::typeInfo(const TypeSpec& type) {
  switch (type.kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: out_.u8(static_cast<std::uint8_t>(type.primitive)); break;
    case BinaryType::SystemClass: out_.string(type.className); break;
    case BinaryType::Class:
      out_.string(type.className);
      out_.i32(library(type.library));
      break;
    default: break;
  }
}

// The id comes from the caller and is not looked up here, because a boxed struct can be queued
// several times under different ids.
void StreamWriter::object(std::size_t index, std::int32_t id) {
  const Object& target = graph_.objects[index];
  if (const auto* text = std::get_if<std::string>(&target)) {
    out_.record(RecordType::BinaryObjectString);
    out_.i32(id);
    out_.string(*text);
  } else if (const auto* array = std::get_if<ArrayObject>(&target)) {
    arrayRecord(*array, id);
  } else {
    classRecord(std::get<ClassObject>(target), id);
  }
}

void StreamWriter::classRecord(const ClassObject& object, std::int32_t id) {
  // Libraries come before the record that names them.
  if (!object.library.empty()) library(object.library);
  for (const Member& member : object.members) libraryOf(member.type);
  // The id is stored before the members are written, so a struct of the same layout nested inside
  // can already refer to it.
  const auto [layout, first] = layouts_.try_emplace(layoutKey(object), id);
  if (!first) {
    out_.record(RecordType::ClassWithId);
    out_.i32(id);
    out_.i32(layout->second);
  } else {
    out_.record(object.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                       : RecordType::ClassWithMembersAndTypes);
    out_.i32(id);
    out_.string(object.name);
    out_.i32(static_cast<std::int32_t>(object.members.size()));
    // The names, kinds and type details form three separate runs, not one group per member.
    for (const Member& member : object.members) out_.string(member.name);
    for (const Member& member : object.members) out_.u8(static_cast<std::uint8_t>(member.type.kind));
    for (const Member& member : object.members) typeInfo(member.type);
    // The library was written above, so this call only fetches its id.
    if (!object.library.empty()) out_.i32(library(object.library));
  }
  for (const Member& member : object.members) {
    // The member list has already given the type, so the value goes out raw, without a record or
    // type byte.
    if (member.type.kind == BinaryType::Primitive) {
      primitive(member.type.primitive, member.value);
    } else {
      valueRecord(member.value, member.type.kind == BinaryType::Object);
    }
  }
}

void StreamWriter::arrayRecord(const ArrayObject& array, std::int32_t id) {
  const auto length = static_cast<std::int32_t>(array.items.size());
  switch (array.element.kind) {
    case BinaryType::Primitive:
      out_.record(RecordType::ArraySinglePrimitive);
      out_.i32(id);
      out_.i32(length);
      out_.u8(static_cast<std::uint8_t>(array.element.primitive));
      // Primitive items are raw values too, so this branch returns before the record-by-record
      // loop at the end.
      for (const Value& item : array.items) primitive(array.element.primitive, item);
      return;
    case BinaryType::String:
    case BinaryType::Object:
      out_.record(array.element.kind == BinaryType::String ? RecordType::ArraySingleString
                                                           : RecordType::ArraySingleObject);
      out_.i32(id);
      out_.i32(length);
      break;
    default:
      // Must precede the array's record byte; typeInfo then finds the library already known.
      libraryOf(array.element);
      out_.record(RecordType::BinaryArray);
      out_.i32(id);
      out_.u8(static_cast<std::uint8_t>(BinaryArrayType::Single));
      out_.i32(1);
      out_.i32(length);
      out_.u8(static_cast<std::uint8_t>(array.element.kind));
      typeInfo(array.element);
      break;
  }
  items(array.items, array.element.kind == BinaryType::Object);
}

// Nulls in a row become one record: ObjectNull for one, a counted run for more.
void StreamWriter::items(const std::vector<Value>& values, bool objectSlots) {
  // Each pass moves on by one value or by a whole run. Three nulls and a string give one run
  // record with count 3, then the string's record; a run of 255 still fits the one-byte count, 256
  // takes the Int32 form.
  for (std::size_t i = 0; i < values.size();) {
    std::size_t run = 0;
    while (i + run < values.size() && std::holds_alternative<Null>(values[i + run])) ++run;
    if (run == 0) {
      valueRecord(values[i++], objectSlots);
      continue;
    }
    if (run == 1) {
      out_.record(RecordType::ObjectNull);
    } else if (run < 256) {
      out_.record(RecordType::ObjectNullMultiple256);
      out_.u8(static_cast<std::uint8_t>(run));
    } else {
      out_.record(RecordType::ObjectNullMultiple);
      out_.i32(static_cast<std::int32_t>(run));
    }
    i += run;
  }
}

void StreamWriter::primitive(PrimitiveType type, const Value& value) {
  const auto* raw = std::get_if<Primitive>(&value);
  // Raw values carry no tag, so a value of another type could take a different number of bytes and
  // shift everything after it.
  if (raw == nullptr || primitiveTypeOf(*raw) != type) throw StreamError("a primitive slot holds another value");
  const auto* character = std::get_if<Char>(raw);
  if (character != nullptr && (character->utf8.empty() || character->utf8.size() > 4)) {
    throw StreamError("a Char is not one UTF-8 character");
  }
  out_.primitive(*raw);
}

void StreamWriter::valueRecord(const Value& value, bool objectSlot) {
  if (std::holds_alternative<Null>(value)) {
    // A null class member gets a record of its own; only array items are gathered into runs.
    out_.record(RecordType::ObjectNull);
    return;
  }
  if (const auto* raw = std::get_if<Primitive>(&value)) {
    // A primitive in a slot not declared primitive names its own type, since the slot cannot tell
    // it.
    out_.record(RecordType::MemberPrimitiveTyped);
    out_.u8(static_cast<std::uint8_t>(primitiveTypeOf(*raw)));
    primitive(primitiveTypeOf(*raw), value);
    return;
  }
  const std::size_t index = std::get<Ref>(value).index;
  const Object& target = graph_.objects[index];
  const auto* cls = std::get_if<ClassObject>(&target);
  if (cls != nullptr && cls->valueType && !objectSlot) {
    // An inline struct is written out in full at each place that refers to it, without consulting
    // ids_. If the next id is 7 it becomes -7, and a library it needs first then takes 8.
    classRecord(*cls, -nextId());
    return;
  }
  if (cls != nullptr && cls->valueType) {
    // A value in a slot of type Object is boxed: a new object at each slot, written at the
    // top level like any reference object.
    const std::int32_t boxId = nextId();
    // The box now counts as the last look-up, so meeting the object before it once more draws an
    // id again.
    previous_.reset();
    pending_.emplace_back(index, boxId);
    out_.record(RecordType::MemberReference);
    out_.i32(boxId);
    return;
  }
  bool found = false;
  const std::int32_t id = lookUp(index, found);
  if (found) {
    out_.record(RecordType::MemberReference);
    out_.i32(id);
    return;
  }
  if (std::holds_alternative<std::string>(target)) {
    object(index, id);
    return;
  }
  // Only the reference is written here; the object follows when its turn in the queue comes.
  pending_.emplace_back(index, id);
  out_.record(RecordType::MemberReference);
  out_.i32(id);
}

std::vector<std::uint8_t> StreamWriter::write() {
  const std::size_t root = std::get<Ref>(graph_.root).index;
  bool found = false;
  // The header names the root, so its id is drawn before any byte is written.
  const std::int32_t rootId = lookUp(root, found);
  out_.record(RecordType::SerializationHeader);
  out_.i32(rootId);
  out_.i32(-1);
  out_.i32(1);
  out_.i32(0);
  pending_.emplace_back(root, rootId);
  while (!pending_.empty()) {
    // Copies the pair, because pop_front destroys the entry and writing the object may append new
    // ones.
    const auto [index, id] = pending_.front();
    pending_.pop_front();
    object(index, id);
  }
  out_.record(RecordType::MessageEnd);
  return out_.take();
}

}  // namespace

// A problem found in the graph skips the writer altogether. Only StreamError becomes a reason;
// other exceptions, such as a failed allocation, reach the caller. On success `error` is left
// untouched.
std::optional<std::vector<std::uint8_t>> write(const Graph& graph, std::string* error) {
  std::optional<std::string> reason = graph.problem();
  if (!reason) {
    try {
      return StreamWriter(graph).write();
    } catch (const StreamError& e) {
      reason = e.what();
    }
  }
  Log::error("MS-NRBF stream not written: " + *reason);
  if (error != nullptr) *error = *reason;
  return std::nullopt;
}

}  // namespace engine::nrbf
