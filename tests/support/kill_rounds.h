#pragma once
// How the kill tests run: their seed for the kill timing (BLOBFALL_KILL_SEED) and how many
// kills each makes (BLOBFALL_KILLS, for the long runs beyond the usual count and the short
// ones of the slow sanitizer builds).

#include <cstdlib>

namespace testing_support {

inline unsigned killSeed(unsigned usual) {
  const char* chosen = std::getenv("BLOBFALL_KILL_SEED");
  return chosen ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10)) : usual;
}

inline int killRounds(int usual) {
  const char* chosen = std::getenv("BLOBFALL_KILLS");
  const long rounds = chosen ? std::strtol(chosen, nullptr, 10) : usual;
  return rounds > 0 ? static_cast<int>(rounds) : usual;
}

}  // namespace testing_support
