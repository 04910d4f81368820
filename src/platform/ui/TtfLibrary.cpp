/*
 * Binds a handful of SDL2_ttf functions at run time, from a file name picked per platform at
 * compile time. The table is a function-local static, so every caller shares the one built on the
 * first call.
 */
#include "platform/ui/TtfLibrary.h"

#include "platform/app/LoadedLibrary.h"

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

}  // namespace

const TtfLibrary* ttfLibrary(const char** why) {
  static const LoadedTable<TtfLibrary> loaded(kFile, [](LoadedLibrary& library, TtfLibrary& f) {
    // Functions are looked up by exported name, so a field added to TtfLibrary needs its own line
    // here.
    library.find(f.init, "TTF_Init");
    library.find(f.openFont, "TTF_OpenFont");
    library.find(f.setFontStyle, "TTF_SetFontStyle");
    library.find(f.lineSkip, "TTF_FontLineSkip");
    library.find(f.renderBlended, "TTF_RenderUTF8_Blended");
  });
  return loaded.get(why);
}

}  // namespace sb
