#pragma once

#include <SDL_ttf.h>

namespace sb {

// SDL2_ttf, loaded when the first text is drawn instead of with the program: with FreeType,
// HarfBuzz and GLib behind it, it is the costliest library a launch would load, and a launch's
// first frame draws no text.
struct TtfLibrary {
  decltype(&TTF_Init) init;
  decltype(&TTF_OpenFont) openFont;
  decltype(&TTF_SetFontStyle) setFontStyle;
  decltype(&TTF_FontLineSkip) lineSkip;
  decltype(&TTF_RenderUTF8_Blended) renderBlended;
};

// The library, loaded on the first call; null when it cannot be (why is then in `why`). Its
// errors are SDL's (SDL_GetError).
const TtfLibrary* ttfLibrary(const char** why = nullptr);

}  // namespace sb
