// libFuzzer target for the save-file reader (built by scripts/fuzz-nrbf, not by CMake): any
// bytes are refused or read into a graph that can be written again, and the record decoders
// survive whatever the reader accepts.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/store/nrbf/reader.h"
#include "engine/store/nrbf/writer.h"
#include "maps/map_record.h"
#include "progress/level_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto graph = engine::nrbf::read(bytes);
  if (!graph) return 0;
  if (!engine::nrbf::write(*graph)) __builtin_trap();
  (void)blobfall::readMap(bytes);
  (void)blobfall::readLevels(bytes);
  (void)blobfall::readStrings(bytes);
  return 0;
}
