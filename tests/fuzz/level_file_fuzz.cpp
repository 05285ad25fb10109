// libFuzzer target for the hand-made level files' reader (built by scripts/fuzz-levels, not by
// CMake): any text is refused with a message naming the file, or read into a level whose
// fields keep the rules the play scene relies on.

#include <cstddef>
#include <cstdint>
#include <string>

#include "scenes/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const blobfall::LevelFileResult result = blobfall::parseLevelFile(text, "level_fuzz.json");
  if (!result.level) {
    if (!result.error.starts_with("level_fuzz.json")) __builtin_trap();
    return 0;
  }
  const blobfall::LevelFile& level = *result.level;
  if (!result.error.empty() || level.supply < 1 || level.quota < 1 || level.quota > level.supply) __builtin_trap();
  if (level.look < 0 || level.look > 3) __builtin_trap();
  if (level.starScores[0] > level.starScores[1] || level.starScores[1] > level.starScores[2]) __builtin_trap();
  return 0;
}
