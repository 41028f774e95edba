/*
 * Loads pictures as sprites and turns sprites back into surfaces. An SVG keeps its file bytes and
 * is rasterised again for each width asked for, while other formats are decoded once into RGBA32.
 * LoadResource finds a name among the assets and shares one sprite per file, whereas LoadFile
 * decodes anew at each call. A picture that cannot be loaded gives null and an error line.
 */
#include <SDL2/SDL_image.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/render/sprite_pixels.h"
#include "platform/resources.h"

namespace pf {
namespace {

const std::vector<std::string> kPictureExtensions = {".svg", ".png", ".jpg", ".jpeg"};

// The texture caches key on this id rather than on the sprite's address, which a later sprite
// could reuse. The atomic counter keeps ids distinct across threads.
std::uint64_t NextSpriteId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Only a file that cannot be opened gives nullopt; an empty one gives an empty vector, which
  // Decode turns down as well.
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Rasterising at the picture's own size gives the size nanosvg reads from
// width/height or the viewBox, exactly as later rasterisations scale it.
std::optional<Vec2> SvgNativeSize(const std::vector<std::uint8_t>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr s(IMG_LoadSVG_RW(rw));
  // The SVG loader leaves the stream open, unlike IMG_Load_RW in Decode, which closes it because
  // of its second argument.
  SDL_RWclose(rw);
  if (!s || s->w <= 0 || s->h <= 0) return std::nullopt;
  return Vec2(static_cast<float>(s->w), static_cast<float>(s->h));
}

bool IsSvg(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // Lower-casing makes ".SVG" count too. The cast matters because tolower is undefined for
  // negative char values.
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

}  // namespace

void Sprite::SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

Sprite::Sprite(std::string name, std::vector<std::uint8_t> svg, Vec2 nativeSize)
    : name_(std::move(name)), id_(NextSpriteId()), svg_(std::move(svg)), nativeSize_(nativeSize) {}

Sprite::Sprite(std::string name, std::unique_ptr<SDL_Surface, SurfaceFree> bitmap)
    : name_(std::move(name)), id_(NextSpriteId()), bitmap_(std::move(bitmap)) {
  // Reads the member, since the parameter has been moved from; the bitmap must not be null.
  nativeSize_ = Vec2(static_cast<float>(bitmap_->w), static_cast<float>(bitmap_->h));
}

Sprite::~Sprite() = default;

void Sprite::SetPixelsPerUnit(float ppu) {
  // Zero and negative values are ignored and the previous setting stays.
  if (ppu > 0) pixelsPerUnit_ = ppu;
}

std::shared_ptr<Sprite> Sprite::Decode(std::string name, const std::filesystem::path& file) {
  auto bytes = ReadBytes(file);
  if (!bytes || bytes->empty()) {
    LogError("cannot read the picture " + file.string());
    return nullptr;
  }
  // The extension alone decides, not the content.
  if (IsSvg(file)) {
    auto size = SvgNativeSize(*bytes);
    if (!size) {
      LogError("cannot read the picture " + file.string() + ": not a drawable SVG");
      return nullptr;
    }
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), std::move(*bytes), *size));
  }
  // The stream reads the bytes in place, so they must stay alive until decoding is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SurfacePtr decoded(IMG_Load_RW(rw, 1));
  if (!decoded) {
    LogError("cannot read the picture " + file.string() + ": " + IMG_GetError());
    return nullptr;
  }
  // One pixel layout for every bitmap keeps the texture code simple.
  std::unique_ptr<SDL_Surface, SurfaceFree> rgba(
      SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    LogError("cannot convert the picture " + file.string() + ": " + SDL_GetError());
    return nullptr;
  }
  return std::shared_ptr<Sprite>(new Sprite(std::move(name), std::move(rgba)));
}

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view name) {
  auto file = ResolveResource(name, kPictureExtensions);
  if (!file) {
    LogError("no picture \"" + std::string(name) + "\" under " + AssetRoot().string());
    return nullptr;
  }
  // Keyed by file, so that another asset root never hands out a stale picture.
  static std::map<std::filesystem::path, std::shared_ptr<Sprite>> cache;
  if (auto it = cache.find(*file); it != cache.end()) return it->second;
  auto sprite = Decode(std::string(name), *file);
  // Only successes are kept, so a picture that failed is tried again at the next request. Cached
  // sprites live until the program ends.
  if (sprite) cache.emplace(*file, sprite);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file) {
  // The sprite is named after the file without folder and extension: "a/b.png" becomes "b".
  return Decode(file.stem().string(), file);
}

std::vector<std::shared_ptr<Sprite>> LoadAllSprites(std::string_view folder) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  // Pictures that fail to load are left out, so the result can be shorter than the folder's
  // listing.
  for (const std::string& name : ListResources(folder, kPictureExtensions))
    if (auto sprite = Sprite::LoadResource(name)) sprites.push_back(std::move(sprite));
  return sprites;
}

SurfacePtr SpritePixels::Rasterise(const Sprite& sprite, int width) {
  SDL_RWops* rw = SDL_RWFromConstMem(sprite.svg_.data(), static_cast<int>(sprite.svg_.size()));
  // A height of 0 lets SDL_image derive it from the width and the picture's proportions.
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, width, 0));
  SDL_RWclose(rw);
  if (!s) LogError("cannot draw the picture " + sprite.name() + ": " + IMG_GetError());
  return s;
}

SurfacePtr SpritePixels::ToSurface(const Sprite& sprite, int width) {
  if (sprite.isVector()) return Rasterise(sprite, width);
  // Duplicated because the caller owns and frees the result, while the sprite keeps its own
  // bitmap.
  return SurfacePtr(SDL_DuplicateSurface(sprite.bitmap_.get()));
}

}  // namespace pf
