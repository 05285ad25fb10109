/*
 * Feeds cut, altered, random and hand-built byte streams to the MS-NRBF reader and the game's
 * record decoders. The valid streams come from the game's own writers, and the hostile ones are
 * put together with ByteWriter: stream() writes the header, a lambda adds the records and end()
 * closes them. Truncated and hostile streams must be refused, while altered and random ones may
 * also parse, provided that the graph can be written again. For the hostile ones the returned
 * error must also appear in the log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/store/nrbf/reader.h"
#include "engine/store/nrbf/wire.h"
#include "engine/store/nrbf/writer.h"
#include "maps/map_record.h"
#include "progress/level_record.h"

namespace {

using namespace engine::nrbf;
using Bytes = std::vector<std::uint8_t>;

// Every list here has elements, so the written stream has content in each of them for the damage
// to reach.
blobfall::Map sampleMap() {
  return {{{0.5f, 0.25f, 1.0f}, {1, 0, 0}, {0, 0, 0.75f}, {0.1f, 0.2f, 0.3f}, {1, 1, 1}},
          {1, 2, 3, 0, 1},
          {{-2.5f, 3.75f, 301.5f}, {1, -7, 45}},
          {3, 0},
          {{-4.5f, -8, 0}, {-1.5f, -8, 90}, {1.5f, -8, 180}, {4.5f, -8, 270}},
          2};
}

// Every game file kind, as the writer makes it.
std::vector<Bytes> validStreams() {
  // The last string ends in a two-byte UTF-8 character, so cuts and changes also fall inside a
  // character.
  return {blobfall::writeMap(sampleMap()),
          blobfall::writeClearedMap(),
          blobfall::writeLevels({{1, true}, {2, true}, {3, false}, {4, true}, {5, false}}),
          blobfall::writeStrings({"Hat", "Glasses", "Mustache-\xC3\xA4"})};
}

// Readers either refuse the bytes or hold a graph that can be written again; what matters is
// that nothing crashed, hung or exhausted memory. The record decoders parse the same bytes,
// so they only have something new to meet when the parse succeeds.
void readAnything(std::span<const std::uint8_t> bytes) {
  const auto graph = read(bytes);
  if (!graph) return;
  EXPECT_TRUE(write(*graph).has_value());
  (void)blobfall::readMap(bytes);
  (void)blobfall::readLevels(bytes);
  (void)blobfall::readStrings(bytes);
}

TEST(NrbfDamage, EveryTruncationIsRefused) {
  for (const Bytes& stream : validStreams()) {
    // The whole stream has to parse first, or the refusal of its prefixes would prove nothing.
    ASSERT_TRUE(read(stream));
    // The longest prefix lacks only the last byte, which is the closing MessageEnd record, so a
    // stream with all its data but no end is refused too.
    for (std::size_t length = 0; length < stream.size(); ++length) {
      const std::span<const std::uint8_t> prefix(stream.data(), length);
      EXPECT_FALSE(read(prefix)) << "cut at " << length << " of " << stream.size();
      EXPECT_FALSE(blobfall::readMap(prefix));
      EXPECT_FALSE(blobfall::readLevels(prefix));
      EXPECT_FALSE(blobfall::readStrings(prefix));
    }
  }
}

TEST(NrbfDamage, ChangedBytesAndRandomStreamsDoNoHarm) {
  for (const Bytes& stream : validStreams()) {
    for (std::size_t i = 0; i < stream.size(); ++i) {
      // Each byte in turn becomes 0, then 255, then itself with the lowest bit flipped, which
      // moves a code or count to its neighbour: 4 becomes 5, and 5 becomes 4.
      for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t(stream[i] ^ 1)}) {
        Bytes changed = stream;
        changed[i] = value;
        readAnything(changed);
      }
    }
  }
  // The constant seed gives the same 2000 rounds on every run, so a failure can be repeated.
  engine::Rng rng(20240611);
  // These are the 17 bytes that stream() writes by default: record code 0, then 1, -1, 1 and 0 as
  // little-endian 32-bit values. Even rounds start with them, so that the random bytes get past
  // the header checks, and odd rounds begin with random bytes at once.
  const Bytes header = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  for (int round = 0; round < 2000; ++round) {
    Bytes bytes = round % 2 == 0 ? header : Bytes{};
    const int length = rng.range(0, 200);
    // Mostly small values, so that record and type codes come up often.
    for (int i = 0; i < length; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(rng.range(0, 20) < 15 ? rng.range(0, 18) : rng.range(0, 256)));
    }
    readAnything(bytes);
  }
}

// A stream with the usual header (root 1) followed by what `body` writes.
Bytes stream(const std::function<void(ByteWriter&)>& body, std::int32_t root = 1, std::int32_t major = 1) {
  // The defaults make a header the reader accepts, and a case passes another root or major version
  // to break just that field. The body has to write its own MessageEnd, usually through end().
  ByteWriter out;
  out.record(RecordType::SerializationHeader);
  out.i32(root);
  out.i32(-1);
  out.i32(major);
  out.i32(0);
  body(out);
  return out.take();
}

// A class "A" of the system library with one member of type Object, record id `id`.
void objectHolder(ByteWriter& out, std::int32_t id) {
  // This writes the class description but no value for `v`. The caller must go on with a record
  // for it, as whatever record comes next is read as that value.
  out.record(RecordType::SystemClassWithMembersAndTypes);
  out.i32(id);
  out.string("A");
  out.i32(1);
  out.string("v");
  out.u8(static_cast<std::uint8_t>(BinaryType::Object));
}

void end(ByteWriter& out) { out.record(RecordType::MessageEnd); }

// Object 1 is "".
void emptyString(ByteWriter& out) {
  out.record(RecordType::BinaryObjectString);
  out.i32(1);
  out.string("");
  end(out);
}

struct Hostile {
  const char* name;
  Bytes bytes;
};

std::vector<Hostile> hostileStreams() {
  return {
      {"Empty", {}},
      {"OnlyHeader", stream([](ByteWriter&) {})},
      {"WrongVersion", stream(emptyString, 1, 2)},
      {"MissingRoot", stream(emptyString, 7)},
      {"HugeString", stream([](ByteWriter& o) {
         o.record(RecordType::BinaryObjectString); o.i32(1);
         // The length prefix holds seven bits per byte, lowest first: four times 0x7F and then 7
         // make 0x7FFFFFFF, a string of 2147483647 bytes with almost nothing behind it.
         for (int b : {0xFF, 0xFF, 0xFF, 0xFF, 0x07}) o.u8(static_cast<std::uint8_t>(b));
         end(o); })},
      {"OverlongStringLength", stream([](ByteWriter& o) {
         o.record(RecordType::BinaryObjectString); o.i32(1);
         // All six bytes say that another follows, while five are enough for any 32-bit length.
         for (int i = 0; i < 6; ++i) o.u8(0x80);
         end(o); })},
      {"HugePrimitiveArray", stream([](ByteWriter& o) {
         // Claims 2147483647 elements but supplies four bytes, so a reader that reserved space by
         // the claimed length would run out of memory.
         o.record(RecordType::ArraySinglePrimitive); o.i32(1); o.i32(INT32_MAX); o.u8(8); o.i32(0); end(o); })},
      {"NegativeArrayLength", stream([](ByteWriter& o) {
         o.record(RecordType::ArraySingleObject); o.i32(1); o.i32(-1); end(o); })},
      {"NullsBeyondTheBudget", stream([](ByteWriter& o) {
         o.record(RecordType::ArraySingleObject); o.i32(1); o.i32(50'000'000);
         // The run fills the array exactly, so the counts agree and the size is the only ground
         // for refusal: a few bytes ask for 50 million slots.
         o.record(RecordType::ObjectNullMultiple); o.i32(50'000'000); end(o); })},
      {"NullRunPastTheArray", stream([](ByteWriter& o) {
         o.record(RecordType::ArraySingleObject); o.i32(1); o.i32(2);
         // The array has two slots, so the run has to be checked against the room left and not
         // just expanded.
         o.record(RecordType::ObjectNullMultiple); o.i32(INT32_MAX); end(o); })},
      {"EmptyNullRun", stream([](ByteWriter& o) {
         o.record(RecordType::ArraySingleString); o.i32(1); o.i32(3);
         // A run of zero nulls fills no slot, so accepting it would let a stream go on without the
         // array getting any fuller.
         for (int i = 0; i < 3; ++i) { o.record(RecordType::ObjectNullMultiple256); o.u8(0); }
         end(o); })},
      {"HugeMemberCount", stream([](ByteWriter& o) {
         o.record(RecordType::SystemClassWithMembersAndTypes); o.i32(1); o.string("A"); o.i32(INT32_MAX); end(o); })},
      {"DeepNesting", stream([](ByteWriter& o) {
         objectHolder(o, 1);
         // Each record reuses the class of object 1 and is the value of `v` in the object before
         // it, which nests 1999 objects. A reader that recursed without a limit would use up stack
         // with every level.
         for (int depth = 2; depth < 2000; ++depth) { o.record(RecordType::ClassWithId); o.i32(-depth); o.i32(1); }
         o.record(RecordType::ObjectNull); end(o); })},
      {"StructContainingItself", stream([](ByteWriter& o) {
         objectHolder(o, 1);
         objectHolder(o, -2);
         // Object -2 is the value of `v` in object 1, and its own `v` points back to -2. A value
         // that contains itself could never be unfolded to an end.
         o.record(RecordType::MemberReference); o.i32(-2); end(o); })},
      {"UndefinedReference", stream([](ByteWriter& o) {
         objectHolder(o, 1); o.record(RecordType::MemberReference); o.i32(99); end(o); })},
      {"DuplicateId", stream([](ByteWriter& o) {
         // Both strings are complete in themselves, and only their shared id 1 is at fault.
         for (const char* text : {"a", "b"}) { o.record(RecordType::BinaryObjectString); o.i32(1); o.string(text); }
         end(o); })},
      {"UnknownMetadata", stream([](ByteWriter& o) { o.record(RecordType::ClassWithId); o.i32(1); o.i32(5); end(o); })},
      {"UnknownLibrary", stream([](ByteWriter& o) {
         o.record(RecordType::ClassWithMembersAndTypes); o.i32(1); o.string("A"); o.i32(0); o.i32(9); end(o); })},
      {"UnknownRecord", stream([](ByteWriter& o) { o.u8(0x20); end(o); })},
      {"UnknownPrimitive", stream([](ByteWriter& o) {
         o.record(RecordType::ArraySinglePrimitive); o.i32(1); o.i32(1); o.u8(4); o.i32(0); end(o); })},
      {"BadChar", stream([](ByteWriter& o) {
         // The byte 0xFF never occurs in UTF-8, so it cannot be the array's one character.
         o.record(RecordType::ArraySinglePrimitive); o.i32(1); o.i32(1); o.u8(3); o.u8(0xFF); end(o); })},
      {"TwoDimensions", stream([](ByteWriter& o) {
         // Rank 2 with lengths 1 and 1 holds a single element, so the refusal is due to the number
         // of dimensions and not to size.
         o.record(RecordType::BinaryArray); o.i32(1); o.u8(2); o.i32(2); o.i32(1); o.i32(1);
         o.u8(0); o.u8(8); o.i32(0); end(o); })},
      {"TopLevelNull", stream([](ByteWriter& o) { o.record(RecordType::ObjectNull); end(o); })},
      {"NullRunOutsideAnArray", stream([](ByteWriter& o) {
         // A run stands for several array elements, but here it comes where one member value is
         // due.
         objectHolder(o, 1); o.record(RecordType::ObjectNullMultiple256); o.u8(2); end(o); })},
  };
}

TEST(NrbfDamage, HostileStreamsAreRefusedWithALogLine) {
  for (const Hostile& hostile : hostileStreams()) {
    // Capturing anew for each stream keeps the lines of earlier ones out of the count.
    engine::LogCapture log;
    std::string error;
    EXPECT_FALSE(read(hostile.bytes, &error)) << hostile.name;
    EXPECT_FALSE(error.empty()) << hostile.name;
    EXPECT_EQ(log.count("MS-NRBF stream rejected: " + error), 1) << hostile.name << ": " << error;
  }
}

// Reference cycles between objects that are not values are part of the format.
TEST(NrbfDamage, CyclesBetweenReferenceObjectsAreRead) {
  // Object 1 refers forward to 2, which has not been read at that point, and 2 reuses the class of
  // 1 and refers back. References can therefore be checked only once all the records are in.
  const Bytes bytes = stream([](ByteWriter& o) {
    objectHolder(o, 1);
    o.record(RecordType::MemberReference); o.i32(2);
    o.record(RecordType::ClassWithId); o.i32(2); o.i32(1);
    o.record(RecordType::MemberReference); o.i32(1);
    end(o);
  });
  const auto graph = read(bytes);
  ASSERT_TRUE(graph);
  // Follows `v` from the root to the second object, whose own `v` must lead back to the root's id.
  const ClassObject* second = graph->classAt(*graph->classAt(graph->root)->find("v"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(*second->find("v"), graph->root);
  // Identical bytes show that ids, record order and the reuse of class 1 all survive a round trip.
  EXPECT_EQ(write(*graph), bytes);
}

}  // namespace
