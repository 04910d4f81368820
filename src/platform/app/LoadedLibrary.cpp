/*
 * Loads a library through SDL and looks up its functions, keeping the first failure as text so
 * that later ones do not replace it.
 */
#include "platform/app/LoadedLibrary.h"

#include <SDL.h>

namespace sb {

LoadedLibrary::LoadedLibrary(const char* file) : file_(file), object_(SDL_LoadObject(file)) {
  if (!object_) why_ = "cannot load " + file_ + ": " + SDL_GetError();
}

void* LoadedLibrary::lookup(const char* name) {
  void* function = object_ ? SDL_LoadFunction(object_, name) : nullptr;
  if (!function && why_.empty()) why_ = file_ + " has no " + name;
  return function;
}

}  // namespace sb
