/*
 * Converts between stream bytes and numbers, strings and primitive values. On the reading side
 * everything that consumes bytes does so through take(), the one place where the cursor moves, so
 * running out of input surfaces as a StreamError and not as a short result. The writing side
 * mirrors the same encodings and appends to a vector. Raw primitives carry no type tag: the reader
 * must be told the type, while the writer takes it from the variant.
 */
#include "engine/store/nrbf/wire.h"

#include <bit>

namespace engine::nrbf {
namespace {

// Bytes in a UTF-8 sequence, from its first byte; 0 for a byte that cannot start one.
std::size_t utf8Length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::span<const std::uint8_t> ByteReader::take(std::size_t size) {
  // Compares with what is left instead of adding size to pos_, a sum that could wrap around.
  // Nothing is consumed when this throws.
  if (size > remaining()) throw StreamError("truncated at byte " + std::to_string(bytes_.size()));
  const auto part = bytes_.subspan(pos_, size);
  pos_ += size;
  return part;
}

std::uint64_t ByteReader::little(std::size_t size) {
  std::uint64_t value = 0;
  const auto part = take(size);
  // The byte is widened first because it would otherwise promote to int, too narrow for shifts up
  // to 56.
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(part[i]) << (8 * i);
  return value;
}

std::uint8_t ByteReader::u8() { return take(1)[0]; }

std::int32_t ByteReader::i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(little(4))); }

std::int32_t ByteReader::count(std::size_t unit, std::string_view what) {
  const std::int32_t value = i32();
  if (value < 0) throw StreamError("negative " + std::string(what));
  // Dividing avoids a product that could overflow. With 100 bytes left and a unit of 8 the limit
  // is 12, so a count of 13 is refused before a caller sizes anything by it. unit must not be
  // zero.
  if (static_cast<std::size_t>(value) > remaining() / unit) {
    throw StreamError(std::string(what) + " " + std::to_string(value) + " exceeds the stream");
  }
  return value;
}

std::string ByteReader::string() {
  // Seven bits per byte, low group first, at most five bytes for a 31-bit length.
  std::uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    // A sixth byte would need a shift of 35, past the width of length, so an endless run of
    // continuation bits stops here.
    if (shift > 28) throw StreamError("string length too long");
    const std::uint8_t byte = u8();
    length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  if (length > remaining()) throw StreamError("string of " + std::to_string(length) + " bytes exceeds the stream");
  const auto part = take(length);
  return {part.begin(), part.end()};
}

Primitive ByteReader::primitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return u8() != 0;
    case PrimitiveType::Byte: return u8();
    case PrimitiveType::SByte: return static_cast<std::int8_t>(u8());
    case PrimitiveType::Char: {
      // A Char has no length prefix, so its size comes from peeking at the first byte. At the end
      // of the stream there is nothing to peek at, and size 1 makes take() report the truncation.
      const std::size_t size = remaining() > 0 ? utf8Length(bytes_[pos_]) : 1;
      if (size == 0) throw StreamError("invalid UTF-8 in a Char");
      const auto part = take(size);
      return Char{{part.begin(), part.end()}};
    }
    case PrimitiveType::Decimal: return Decimal{string()};
    case PrimitiveType::Double: return std::bit_cast<double>(little(8));
    case PrimitiveType::Single: return std::bit_cast<float>(static_cast<std::uint32_t>(little(4)));
    case PrimitiveType::Int16: return static_cast<std::int16_t>(little(2));
    case PrimitiveType::Int32: return i32();
    case PrimitiveType::Int64: return static_cast<std::int64_t>(little(8));
    case PrimitiveType::UInt16: return static_cast<std::uint16_t>(little(2));
    case PrimitiveType::UInt32: return static_cast<std::uint32_t>(little(4));
    case PrimitiveType::UInt64: return little(8);
    case PrimitiveType::TimeSpan: return TimeSpan{static_cast<std::int64_t>(little(8))};
    case PrimitiveType::DateTime: return DateTime{little(8)};
  }
  throw StreamError("unknown primitive type " + std::to_string(static_cast<int>(type)));
}

void ByteWriter::little(std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::string(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    // The cast keeps the low seven bits plus the top bit, which says that more follow. A length of
    // 300 becomes AC, then 02; an empty text is the single byte 00.
    u8(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  u8(static_cast<std::uint8_t>(length));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::primitive(const Primitive& value) {
  std::visit(
      [this](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          u8(v ? 1 : 0);
        } else if constexpr (std::is_same_v<T, Char>) {
          bytes_.insert(bytes_.end(), v.utf8.begin(), v.utf8.end());
        } else if constexpr (std::is_same_v<T, Decimal>) {
          string(v.text);
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
          little(static_cast<std::uint64_t>(v.ticks), 8);
        } else if constexpr (std::is_same_v<T, DateTime>) {
          little(v.bits, 8);
        } else if constexpr (std::is_same_v<T, float>) {
          little(std::bit_cast<std::uint32_t>(v), 4);
        } else if constexpr (std::is_same_v<T, double>) {
          little(std::bit_cast<std::uint64_t>(v), 8);
        } else {
          // The integer types end up here; make_unsigned rejects bool and floating types, so those
          // need their own branches. An Int16 of -2 becomes 0xFFFE and is written as FE FF.
          little(static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(v)), sizeof(T));
        }
      },
      value);
}

}  // namespace engine::nrbf
