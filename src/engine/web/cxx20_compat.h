#pragma once
// The few pieces of C++20 that the game uses and that the libc++ of Debian 12's emscripten
// (libc++ 13) does not have yet: std::bit_cast, std::from_chars of a float, and find, any_of and stable_sort over a whole
// range with an optional projection. The web build puts this header before every source
// file; a newer libc++ brings its own and this one steps aside.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cctype>
#include <cstdlib>
#include <string>
#include <system_error>
#include <functional>
#include <iterator>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

// Whole-text parsing as strtof does it; the browser's C library has only the "C" locale.
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  const std::string text(first, last);
  char* end = nullptr;
  const float parsed = std::strtof(text.c_str(), &end);
  if (end == text.c_str() || text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
    return {first, errc::invalid_argument};
  value = parsed;
  return {first + (end - text.c_str()), errc()};
}

}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {

struct identity_projection {
  template <class T>
  constexpr T&& operator()(T&& value) const noexcept {
    return std::forward<T>(value);
  }
};

template <class Range, class Value, class Projection = identity_projection>
constexpr auto find(Range&& range, const Value& value, Projection projection = {}) {
  auto it = std::begin(range);
  for (; it != std::end(range); ++it)
    if (std::invoke(projection, *it) == value) break;
  return it;
}

template <class Range, class Predicate, class Projection = identity_projection>
constexpr bool any_of(Range&& range, Predicate predicate, Projection projection = {}) {
  for (auto&& element : range)
    if (std::invoke(predicate, std::invoke(projection, element))) return true;
  return false;
}

template <class Range, class Compare = std::less<>, class Projection = identity_projection>
void stable_sort(Range&& range, Compare compare = {}, Projection projection = {}) {
  std::stable_sort(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
    return std::invoke(compare, std::invoke(projection, a), std::invoke(projection, b));
  });
}

}  // namespace std::ranges
#endif
