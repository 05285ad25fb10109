/*
 * Reports a broken handle rule to the log, then asserts.
 */
#include "engine/core/handle.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void reportEmptyHandle(std::string_view what) {
  // Logged first, because a failed assert aborts the program.
  Log::error("an empty handle where one is required: " + std::string(what));
  assert(false && "an empty handle where one is required");
}

}  // namespace engine
