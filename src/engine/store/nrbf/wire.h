#pragma once
// Byte-level encoding of MS-NRBF: record codes, little-endian numbers, length-prefixed
// strings and primitive values. Shared by the reader and the writer; not for game code.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/nrbf/graph.h"

namespace engine::nrbf {

/// Record kinds (RecordTypeEnumeration).
enum class RecordType : std::uint8_t {
  SerializationHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

/// Shapes of a BinaryArray record (BinaryArrayTypeEnumeration).
enum class BinaryArrayType : std::uint8_t { Single = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3 };

/// Raised by ByteReader when the stream is damaged; caught inside the reader.
class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A bounded cursor over the stream. Every read checks the bytes that remain.
class ByteReader {
 public:
  /// Reads `bytes`, which must outlive the reader.
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  /// Bytes not yet read.
  std::size_t remaining() const { return bytes_.size() - pos_; }
  /// Offset of the next byte.
  std::size_t position() const { return pos_; }
  /// One byte.
  std::uint8_t u8();
  /// A little-endian Int32.
  std::int32_t i32();
  /// A non-negative Int32 count no larger than the bytes left divided by `unit`.
  std::int32_t count(std::size_t unit, std::string_view what);
  /// A length-prefixed UTF-8 string.
  std::string string();
  /// One raw primitive value of `type`.
  Primitive primitive(PrimitiveType type);

 private:
  std::uint64_t little(std::size_t size);
  std::span<const std::uint8_t> take(std::size_t size);

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

/// Appends little-endian numbers, length-prefixed strings and primitives to a byte vector.
class ByteWriter {
 public:
  /// One byte.
  void u8(std::uint8_t value) { bytes_.push_back(value); }
  /// A record's type byte.
  void record(RecordType type) { u8(static_cast<std::uint8_t>(type)); }
  /// A little-endian Int32.
  void i32(std::int32_t value) { little(static_cast<std::uint32_t>(value), 4); }
  /// A length-prefixed string (seven bits of length per byte, then the UTF-8 bytes).
  void string(std::string_view text);
  /// One raw primitive value.
  void primitive(const Primitive& value);
  /// The bytes written so far; leaves the writer empty.
  std::vector<std::uint8_t> take() { return std::exchange(bytes_, {}); }

 private:
  void little(std::uint64_t value, std::size_t size);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::nrbf
