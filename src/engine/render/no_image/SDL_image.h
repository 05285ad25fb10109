#pragma once
// The web build writes no PNG screenshots, so it links no image library: these two calls of
// the renderer's screenshot path report that there is none.

#define IMG_INIT_PNG 2

extern "C" {
struct SDL_Surface;
struct SDL_RWops;
int IMG_Init(int flags);
int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* destination, int freeDestination);
}
