#pragma once
// Pictures written at test time into a private asset root, and helpers to
// read drawn frames.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "platform/render.h"
#include "platform/resources.h"
#include "unit/temp_folder.h"

namespace pf {
// Readable pixels in failure messages.
inline void PrintTo(const Rgba8& c, std::ostream* os) {
  *os << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}
}  // namespace pf

namespace render_test {

namespace fs = std::filesystem;

// A fresh asset root for the test's lifetime; the previous one comes back after.
class TempAssetRoot {
 public:
  TempAssetRoot() : previous_(pf::AssetRoot()) { pf::SetAssetRoot(dir_); }
  ~TempAssetRoot() { pf::SetAssetRoot(previous_); }
  const fs::path& dir() const { return dir_; }

  // name is a resource path with its extension ("Balls/b1.png").
  fs::path WritePng(const std::string& name, int w, int h,
                    const std::function<pf::Rgba8(int x, int y)>& pixel) const {
    fs::path file = Prepare(name);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        pf::Rgba8 c = pixel(x, y);  // y from the top row
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        reinterpret_cast<Uint32*>(row)[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
      }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return file;
  }
  fs::path WriteText(const std::string& name, const std::string& text) const {
    fs::path file = Prepare(name);
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  fs::path Prepare(const std::string& name) const {
    fs::path file = dir_ / name;
    fs::create_directories(file.parent_path());
    return file;
  }
  fs::path previous_;
  test_support::TempFolder dirFolder_{"bv_render"};
  fs::path dir_ = dirFolder_.path();
};

inline std::string SolidSvg(int w, int h, const std::string& fill) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
         "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

constexpr pf::Rgba8 kRed{255, 0, 0, 255};
constexpr pf::Rgba8 kGreen{0, 255, 0, 255};
constexpr pf::Rgba8 kBlue{0, 0, 255, 255};
constexpr pf::Rgba8 kWhite{255, 255, 255, 255};
constexpr pf::Rgba8 kBlack{0, 0, 0, 255};

// Pixels in the rectangle (x, y lower-left, y upward) that differ from `background`.
inline int CountDifferent(const pf::FrameImage& frame, pf::ScreenRect r, pf::Rgba8 background) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
      if (!(frame.PixelAt(x, y) == background)) ++n;
  return n;
}

}  // namespace render_test
