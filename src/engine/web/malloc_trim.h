#pragma once
// glibc's malloc_trim, which the engine calls after a scene change to hand freed heap back to
// the system. A WebAssembly memory never shrinks, so in the browser there is nothing to hand
// back (browser_malloc_trim.cpp); the web build puts this declaration before engine.cpp.

#include <cstddef>

extern "C" int malloc_trim(std::size_t pad);
