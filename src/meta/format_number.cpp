#include "meta/format_number.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace blobfall {
namespace {

constexpr char kThousands = 3;

struct Separators {
  char group = ',';
  char decimal = '.';
  std::string grouping{kThousands};
};

Separators separatorsOf(const std::locale& locale) {
  const auto& punct = std::use_facet<std::numpunct<char>>(locale);
  Separators found{punct.thousands_sep(), punct.decimal_point(), punct.grouping()};
  // The classic locale groups nothing; the format always groups by thousands, with the
  // classic separator.
  if (found.grouping.empty() || found.grouping[0] <= 0) found.grouping.assign(1, kThousands);
  return found;
}

// "#,0": every digit, grouped from the right as the locale's grouping says (its last
// size repeats).
std::string grouped(long long value, const Separators& separators) {
  const bool negative = value < 0;
  // Counted as unsigned so that the smallest value has a magnitude too.
  unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : value;
  std::string reversed;
  std::size_t group = 0;
  int inGroup = 0;
  do {
    const int size = separators.grouping[std::min(group, separators.grouping.size() - 1)];
    if (inGroup == size) {
      reversed += separators.group;
      inGroup = 0;
      ++group;
    }
    reversed += static_cast<char>('0' + magnitude % 10);
    ++inGroup;
    magnitude /= 10;
  } while (magnitude > 0);
  if (negative) reversed += '-';
  return {reversed.rbegin(), reversed.rend()};
}

// "0.#" of `quotient` (10 to under 100 here): written with 15 significant digits first, so
// 12.35 (stored just below) is taken as written, then rounded half away from zero.
std::string oneDecimal(double quotient, const Separators& separators) {
  char written[64];
  std::snprintf(written, sizeof written, "%.13f", quotient);
  const std::string_view text(written);
  const std::size_t mark = text.find('.');
  long long tenths = 0;
  for (const char c : text.substr(0, mark)) tenths = tenths * 10 + (c - '0');
  tenths = tenths * 10 + (text[mark + 1] - '0');
  if (text[mark + 2] >= '5') ++tenths;
  std::string shown = std::to_string(tenths / 10);
  if (tenths % 10 != 0) shown += std::string{separators.decimal, static_cast<char>('0' + tenths % 10)};
  return shown;
}

}  // namespace

std::locale playerLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

std::string FormatNumber(long long value, const std::locale& locale) {
  const Separators separators = separatorsOf(locale);
  struct Step {
    long long unit;
    const char* suffix;
  };
  for (const Step step : {Step{1'000'000'000, " B"}, Step{1'000'000, " M"}, Step{1'000, " K"}}) {
    if (value >= 100 * step.unit) return grouped(value / step.unit, separators) + step.suffix;
    if (value >= 10 * step.unit)
      return oneDecimal(static_cast<double>(value) / static_cast<double>(step.unit), separators) + step.suffix;
  }
  return grouped(value, separators);
}

}  // namespace blobfall
