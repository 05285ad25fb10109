#pragma once
// The short number format of the coin and wins labels and the daily reward: whole numbers
// grouped by thousands, and from ten thousand on a K, M or B suffix with at most one decimal.
// Group separator and decimal mark come from the locale it is given.

#include <locale>
#include <string>

namespace blobfall {

/// The player's locale as the environment names it, or the classic one when the
/// environment names none that is installed.
std::locale playerLocale();

/// `value` in the short format, with the separators of `locale`.
std::string FormatNumber(long long value, const std::locale& locale);

}  // namespace blobfall
