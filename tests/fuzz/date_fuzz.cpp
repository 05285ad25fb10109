// libFuzzer target for the date service's reply (built by scripts/fuzz-date, not by CMake):
// any text is taken apart as the game takes it; the parts join back into the text, and a
// date is read only from parts that hold nothing but a signed number and white space.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "meta/date_reply.h"

namespace {

std::string join(const std::vector<std::string>& parts, char separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? std::string(1, separator) : "") + parts[i];
  return text;
}

bool plainNumber(std::string_view part) {
  return part.find_first_not_of("0123456789+- \t\n\v\f\r") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> parts = blobfall::splitAt(reply, '/');
  if (parts.empty() || join(parts, '/') != reply) __builtin_trap();
  const std::vector<std::string> numbers = blobfall::splitAt(parts[0], '-');
  const auto date = blobfall::parseGameDate(parts[0]);
  if (!date) return 0;
  if (numbers.size() < 3) __builtin_trap();
  for (std::size_t i = 0; i < 3; ++i)
    if (!plainNumber(numbers[i]) || !blobfall::parseWholeNumber(numbers[i])) __builtin_trap();
  if (blobfall::isLater(*date, *date)) __builtin_trap();
  return 0;
}
