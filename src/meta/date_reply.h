#pragma once
// The date service's reply, taken apart: "day-month-year/time". The reply is split at every
// "/" (the first part is the date, the second the time); the date at every "-" into day,
// month and year, each a whole number that fits 32 bits, with an optional sign and white
// space around it. Nothing else is checked: "32-13-2026" is a date here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace blobfall {

/// A day as the reward counts days: compared year, then month, then day.
struct GameDate {
  int day = 0;
  int month = 0;
  int year = 0;
  bool operator==(const GameDate&) const = default;
};

/// Whether `next` comes after `stored`.
bool isLater(const GameDate& next, const GameDate& stored);

/// `text` cut at every `separator`; an empty text is one empty part.
std::vector<std::string> splitAt(std::string_view text, char separator);

/// A whole number in decimal that fits a signed 32-bit integer: optional white space, an
/// optional "+" or "-", digits, optional white space. Anything else is no number.
std::optional<int> parseWholeNumber(std::string_view text);

/// The day, month and year of a reply's date part; further parts are ignored. Nothing when
/// a part is missing or is not a whole number.
std::optional<GameDate> parseGameDate(std::string_view datePart);

}  // namespace blobfall
