/*
 * Turns the text of a date into numbers that can be compared. parseGameDate cuts it with splitAt
 * and passes the first three parts to parseWholeNumber; one bad part rejects the whole date.
 * isLater then orders two such dates.
 */
#include "meta/date_reply.h"

#include <cstdint>
#include <limits>
#include <tuple>

namespace blobfall {
namespace {

// The white space the game's number format skips around a number.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool isLater(const GameDate& next, const GameDate& stored) {
  // Tuples compare from the left, so the year decides first: 1-1-2027 is later than 31-12-2026.
  return std::tie(next.year, next.month, next.day) > std::tie(stored.year, stored.month, stored.day);
}

std::vector<std::string> splitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
    parts.emplace_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
  // The rest after the last separator is always added, even when empty: "5-" gives "5" and "".
  parts.emplace_back(text.substr(begin));
  return parts;
}

std::optional<int> parseWholeNumber(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches blank text and also a lone sign.
  if (text.empty()) return std::nullopt;
  // Counted in 64 bits and held to the 32-bit range digit by digit, so no length overflows.
  const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<int>::min()} : std::numeric_limits<int>::max();
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<int>(negative ? -value : value);
}

std::optional<GameDate> parseGameDate(std::string_view datePart) {
  // A minus sign is also a cut here, so "-5-3-2026" starts with an empty part and is rejected.
  const std::vector<std::string> parts = splitAt(datePart, '-');
  if (parts.size() < 3) return std::nullopt;
  const std::optional<int> day = parseWholeNumber(parts[0]);
  const std::optional<int> month = parseWholeNumber(parts[1]);
  const std::optional<int> year = parseWholeNumber(parts[2]);
  if (!day || !month || !year) return std::nullopt;
  return GameDate{*day, *month, *year};
}

}  // namespace blobfall
