#include "platform/ui/TtfLibrary.h"

#include <SDL.h>

#include <string>

namespace sb {
namespace {

#if defined(_WIN32)
constexpr const char* kFile = "SDL2_ttf.dll";
#elif defined(__APPLE__)
constexpr const char* kFile = "libSDL2_ttf-2.0.0.dylib";
#elif defined(__ANDROID__)
constexpr const char* kFile = "libSDL2_ttf.so";
#else
constexpr const char* kFile = "libSDL2_ttf-2.0.so.0";
#endif

struct Loaded {
  TtfLibrary functions{};
  bool ok = false;
  std::string why;
};

template <class Function>
bool find(void* object, const char* name, Function& into, std::string& why) {
  into = reinterpret_cast<Function>(SDL_LoadFunction(object, name));
  if (!into && why.empty()) why = std::string(kFile) + " has no " + name;
  return into != nullptr;
}

Loaded load() {
  Loaded l;
  // Kept loaded for the rest of the program, as a library linked in would be.
  void* object = SDL_LoadObject(kFile);
  if (!object) {
    l.why = std::string("cannot load ") + kFile + ": " + SDL_GetError();
    return l;
  }
  TtfLibrary& f = l.functions;
  l.ok = find(object, "TTF_Init", f.init, l.why) & find(object, "TTF_Quit", f.quit, l.why) &
         find(object, "TTF_OpenFont", f.openFont, l.why) &
         find(object, "TTF_CloseFont", f.closeFont, l.why) &
         find(object, "TTF_SetFontStyle", f.setFontStyle, l.why) &
         find(object, "TTF_FontLineSkip", f.lineSkip, l.why) &
         find(object, "TTF_RenderUTF8_Blended", f.renderBlended, l.why);
  return l;
}

}  // namespace

const TtfLibrary* ttfLibrary(const char** why) {
  static const Loaded loaded = load();
  if (why) *why = loaded.why.c_str();
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace sb
