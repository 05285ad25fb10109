// See no_image/SDL_image.h: the web build has no PNG writer. Built for the browser only.

#include <SDL.h>
#include <SDL_image.h>

extern "C" {

int IMG_Init(int) { return 0; }

int IMG_SavePNG_RW(SDL_Surface*, SDL_RWops* destination, int freeDestination) {
  if (freeDestination && destination) SDL_RWclose(destination);
  SDL_SetError("screenshots are not part of the web build");
  return -1;
}

}
