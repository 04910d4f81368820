#include "platform/ui/Font.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/ui/TtfLibrary.h"

namespace sb {
namespace {

std::string findFont() {
  if (const char* own = std::getenv("SWITCHBACK_FONT"); own && std::filesystem::exists(own))
    return own;
  std::vector<std::string> places = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
      "/usr/local/share/fonts/DejaVuSans.ttf",
  };
  if (char* base = SDL_GetBasePath()) {
    places.push_back(std::string(base) + "fonts/DejaVuSans.ttf");
    SDL_free(base);
  }
  for (const std::string& p : places)
    if (std::filesystem::exists(p)) return p;
  return {};
}

// SDL_ttf started once for the process and never stopped: the faces below outlive every Font.
bool ttfStarted() {
  static const bool started = ttfLibrary() && ttfLibrary()->init() == 0;
  return started;
}

// Every face a Font has opened, shared by all of them (the renderer's, the wheel's): each face is
// opened once per process and kept, as the library is.
struct Face {
  std::string path;
  int pixelSize;
  bool emboldened;
  TTF_Font* font;
};

std::vector<Face>& faces() {
  // Room for the sizes a run shows, so that a size first shown mid-run takes no memory here. Never
  // destroyed: the faces live as long as the process, and a list freed at exit would leave them
  // open with nothing pointing at them.
  static auto* opened = [] {
    auto* room = new std::vector<Face>;
    room->reserve(32);
    return room;
  }();
  return *opened;
}

TTF_Font* face(const std::string& path, int pixelSize, bool emboldened) {
  for (const Face& f : faces())
    if (f.pixelSize == pixelSize && f.emboldened == emboldened && f.path == path) return f.font;
  const TtfLibrary* ttf = ttfLibrary();
  TTF_Font* font = ttf->openFont(path.c_str(), pixelSize);
  if (font && emboldened) ttf->setFontStyle(font, TTF_STYLE_BOLD);
  faces().push_back({path, pixelSize, emboldened, font});
  return font;
}

}  // namespace

// Room for a long line, so that rendering a changing text takes no memory.
Font::Font() { line_.reserve(128); }

Font::~Font() = default;

std::size_t Font::facesOpened() { return faces().size(); }

bool Font::available() {
  if (!looked_) {
    looked_ = true;
    path_ = findFont();
    if (path_.empty())
      std::fprintf(stderr,
                   "switchback: no font found (DejaVuSans.ttf; install fonts-dejavu-core or set "
                   "SWITCHBACK_FONT); text is not drawn\n");
    else if (const char* why = nullptr; !ttfLibrary(&why)) {
      std::fprintf(stderr, "switchback: %s; text is not drawn\n", why);
      path_.clear();
    } else if (ttfStarted()) {
      const std::filesystem::path regular(path_);
      const auto bold = regular.parent_path() / (regular.stem().string() + "-Bold.ttf");
      if (std::filesystem::exists(bold)) boldPath_ = bold.string();
    } else {
      std::fprintf(stderr, "switchback: SDL_ttf failed to start (%s); text is not drawn\n",
                   SDL_GetError());
      path_.clear();
    }
  }
  return !path_.empty();
}

TTF_Font* Font::sized(int pixelSize, bool bold) {
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = sizes_.find(key);
  if (it != sizes_.end()) return it->second;
  const bool ownFace = bold && !boldPath_.empty();
  TTF_Font* font = face(ownFace ? boldPath_ : path_, pixelSize, bold && !ownFace);
  sizes_[key] = font;
  return font;
}

void Font::open(int pixelSize, bool bold) {
  if (available()) sized(std::clamp(pixelSize, 4, 400), bold);
}

Bitmap Font::render(std::string_view text, int pixelSize, bool bold) {
  Bitmap out;
  render(text, pixelSize, bold, out);
  return out;
}

void Font::render(std::string_view text, int pixelSize, bool bold, Bitmap& out) {
  out.width = out.height = 0;
  out.rgba.clear();
  if (!available() || text.empty()) return;
  TTF_Font* font = sized(std::clamp(pixelSize, 4, 400), bold);
  if (!font) return;
  std::vector<SDL_Surface*>& lines = lines_;
  lines.clear();
  int width = 0;
  int height = 0;
  const TtfLibrary* ttf = ttfLibrary();
  const int lineHeight = ttf->lineSkip(font);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string& line = line_;
    line.assign(text.substr(start, end - start));
    SDL_Surface* s = nullptr;
    if (!line.empty()) {
      SDL_Surface* raw = ttf->renderBlended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
      if (raw) {
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
      }
    }
    lines.push_back(s);
    if (s) width = std::max(width, s->w);
    height += lineHeight;
    start = end + 1;
  }
  out.width = std::max(width, 1);
  out.height = std::max(height, 1);
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  int y = 0;
  for (SDL_Surface* s : lines) {
    if (s) {
      SDL_LockSurface(s);
      const int x0 = (out.width - s->w) / 2;
      for (int row = 0; row < s->h && y + row < out.height; ++row)
        std::memcpy(out.at(x0, y + row),
                    static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
      SDL_UnlockSurface(s);
      SDL_FreeSurface(s);
    }
    y += lineHeight;
  }
}

}  // namespace sb
