#include "platform/jpeg.h"

#include <SDL2/SDL_image.h>

#include <string>

#include "platform/log.h"
#include "platform/render/sdl_handles.h"

namespace pf {
namespace {

// An SDL stream that appends whatever is written to a byte vector, so the
// encoder needs no temporary file.
std::size_t AppendBytes(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  return count;
}

Sint64 WrittenSize(SDL_RWops* rw) {
  return static_cast<Sint64>(
      static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}

// Only "where am I" is meaningful on an append-only stream.
Sint64 SeekEnd(SDL_RWops* rw, Sint64 offset, int whence) {
  if (offset != 0 || whence == RW_SEEK_SET) return -1;
  return WrittenSize(rw);
}

int CloseStream(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

SDL_RWops* OpenAppendStream(std::vector<std::uint8_t>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->size = WrittenSize;
  rw->seek = SeekEnd;
  rw->read = nullptr;
  rw->write = AppendBytes;
  rw->close = CloseStream;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  return rw;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeAsJpeg(std::span<const std::uint8_t> picture,
                                                      int quality) {
  SDL_RWops* in = SDL_RWFromConstMem(picture.data(), static_cast<int>(picture.size()));
  SurfacePtr decoded(in ? IMG_Load_RW(in, 1) : nullptr);
  if (!decoded) {
    LogError(std::string("cannot read the picture: ") + IMG_GetError());
    return std::nullopt;
  }
  std::vector<std::uint8_t> jpeg;
  SDL_RWops* out = OpenAppendStream(jpeg);
  if (!out || IMG_SaveJPG_RW(decoded.get(), out, 1, quality) != 0 || jpeg.empty()) {
    LogError(std::string("cannot encode the picture as JPEG: ") + IMG_GetError());
    return std::nullopt;
  }
  return jpeg;
}

}  // namespace pf
