/*
 * Satisfies callers of malloc_trim by reporting that no memory was released.
 */
#include "engine/web/malloc_trim.h"

extern "C" int malloc_trim(std::size_t) { return 0; }
