#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Bitmap.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace sb {

// DejaVu Sans through SDL2_ttf, looked for in the usual font folders when first needed. Renders
// white text with coverage in alpha, so one picture serves every colour. Every Font of the
// process shares the faces it opens: a face (file, size, style) is opened once.
class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False (after one line on stderr) when no font file was found; text is then not drawn.
  bool available();
  const std::string& path() const { return path_; }
  // Lines split at '\n', each centred in the widest line's width; `bold` takes the bold face
  // (DejaVu Sans Bold beside the regular file, or the regular one emboldened without it).
  Bitmap render(std::string_view text, int pixelSize, bool bold = false);
  // The same into `out`, whose storage is kept when it is large enough (a renderer that draws a
  // changing score every second allocates nothing for it).
  void render(std::string_view text, int pixelSize, bool bold, Bitmap& out);
  // Opens the face a text of this size will be drawn with, ahead of the frame that first draws it.
  void open(int pixelSize, bool bold);
  // How many faces the process has opened so far.
  static std::size_t facesOpened();

 private:
  TTF_Font* sized(int pixelSize, bool bold);

  std::string path_;
  std::string boldPath_;
  bool looked_ = false;
  std::map<int, TTF_Font*> sizes_;   // by pixel size * 2, + 1 for bold; faces shared
  std::vector<SDL_Surface*> lines_;  // render's, kept between calls
  std::string line_;
};

}  // namespace sb
