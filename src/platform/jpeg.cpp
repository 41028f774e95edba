/*
 * Checks PNG and JPEG bytes by their headers, encodes them anew as JPEG and loads kept files as
 * sprites. CheckPicture stands before each decode: EncodeAsJpeg applies it to bytes in memory,
 * ReadSprite to the bytes of a file. KeepPictureAsJpeg chains encoding, writing and reading back
 * in one background job, while LoadKeptPicture does only the last step.
 */
#include "platform/jpeg.h"

#include <SDL2/SDL_image.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/background.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/render/sdl_handles.h"

namespace pf {
namespace {

// An SDL stream that appends whatever is written to a byte vector, so the
// encoder needs no temporary file.
std::size_t AppendBytes(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  // SDL expects the number of items written, not of bytes.
  return count;
}

Sint64 WrittenSize(SDL_RWops* rw) {
  return static_cast<Sint64>(
      static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}

// Only "where am I" is meaningful on an append-only stream.
Sint64 SeekEnd(SDL_RWops* rw, Sint64 offset, int whence) {
  // The position is always the end, so offset 0 from RW_SEEK_CUR or RW_SEEK_END both give the
  // current size. Any real move is refused with -1.
  if (offset != 0 || whence == RW_SEEK_SET) return -1;
  return WrittenSize(rw);
}

// Frees only the stream object; the vector belongs to the caller and keeps the bytes.
int CloseStream(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

// The stream stores the address of out, so the vector must stay in place until the stream is
// closed.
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

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Puts count bytes together, highest first: 0x02 0x80 gives 2 * 256 + 128 = 640. The caller must
// have checked that the bytes exist. A value too large for int becomes -1, which CheckPicture
// rejects as a size.
int BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
  return value > 0x7fffffffu ? -1 : static_cast<int>(value);
}

bool IsPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kPngSignature.size() &&
         std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The first chunk of a PNG is IHDR: width and height, 4 bytes each.
std::optional<PictureSize> PngSize(std::span<const std::uint8_t> bytes) {
  // The chunk starts after the 8-byte signature with a 4-byte length and a 4-byte type, so "IHDR"
  // stands at 12, the width at 16 and the height at 20. That takes 24 bytes in all.
  constexpr std::size_t kIhdr = 8;
  if (bytes.size() < kIhdr + 16 || std::memcmp(bytes.data() + kIhdr + 4, "IHDR", 4) != 0)
    return std::nullopt;
  return PictureSize{BigEndian(bytes, kIhdr + 8, 4), BigEndian(bytes, kIhdr + 12, 4)};
}

// Start-of-frame markers C0..CF, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
// coding conditioning), carry the frame's height and width.
bool IsStartOfFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the first start of frame.
std::optional<PictureSize> JpegSize(std::span<const std::uint8_t> bytes) {
  // Skips the two-byte start-of-image marker that IsJpeg has matched.
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      // Moves on by one byte only, so the second 0xFF can be the lead byte of the real marker.
      ++at;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
    const int length = BigEndian(bytes, at + 2, 2);
    // The length counts its own two bytes, so a smaller one is broken.
    if (length < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      // Marker, length and a one-byte sample precision come first, then the height at +5 and the
      // width at +7, which makes nine bytes.
      if (at + 9 > bytes.size()) return std::nullopt;
      return PictureSize{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    }
    // The 2 is for the marker, which the length leaves out: a segment at 2 with length 16 is
    // followed by one at 20. Each step moves at least 4 bytes, so the walk ends.
    at += 2 + static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

// The bytes read here serve only the check; Sprite::LoadFile is given the path once they have
// passed.
KeptPicture ReadSprite(const std::filesystem::path& file, const PictureLimits& limits) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadBinaryFile(file);
  if (!bytes) return {nullptr, "cannot read " + file.string()};
  if (std::string refused = CheckPicture(*bytes, limits); !refused.empty())
    return {nullptr, file.string() + ": " + refused};
  std::shared_ptr<Sprite> sprite = Sprite::LoadFile(file);
  if (!sprite) return {nullptr, "cannot read the picture " + file.string()};
  return {std::move(sprite), {}};
}

}  // namespace

// The size is passed on as the header states it, so it can be zero or -1; CheckPicture turns those
// down.
std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> bytes) {
  if (IsPng(bytes)) return PngSize(bytes);
  if (IsJpeg(bytes)) return JpegSize(bytes);
  return std::nullopt;
}

std::string CheckPicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
  if (bytes.size() > limits.maxBytes) {
    return "the picture has " + std::to_string(bytes.size()) + " bytes, more than " +
           std::to_string(limits.maxBytes);
  }
  if (!IsPng(bytes) && !IsJpeg(bytes)) return "not a PNG or JPEG picture";
  const std::optional<PictureSize> size = ReadPictureSize(bytes);
  if (!size || size->width <= 0 || size->height <= 0) return "the picture's header is broken";
  // Each side is tested by itself: with the default limits 5000 x 100 is refused, although it has
  // few pixels, and 4096 x 4096 passes.
  if (size->width > limits.maxWidth || size->height > limits.maxHeight) {
    return "the picture is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
           " pixels, more than " + std::to_string(limits.maxWidth) + " x " +
           std::to_string(limits.maxHeight);
  }
  return {};
}

std::optional<std::vector<std::uint8_t>> EncodeAsJpeg(std::span<const std::uint8_t> picture,
                                                      int quality, const PictureLimits& limits) {
  if (std::string refused = CheckPicture(picture, limits); !refused.empty()) {
    LogError("cannot read the picture: " + refused);
    return std::nullopt;
  }
  // The stream reads the caller's bytes in place, without a copy. The 1 passed to the loader below
  // makes it close the stream.
  SDL_RWops* in = SDL_RWFromConstMem(picture.data(), static_cast<int>(picture.size()));
  // The decoder of the format the header was checked for, whatever else the bytes resemble.
  SurfacePtr decoded(in ? IMG_LoadTyped_RW(in, 1, IsPng(picture) ? "PNG" : "JPG") : nullptr);
  if (!decoded) {
    LogError(std::string("cannot read the picture: ") + IMG_GetError());
    return std::nullopt;
  }
  std::vector<std::uint8_t> jpeg;
  SDL_RWops* out = OpenAppendStream(jpeg);
  // The 1 leaves closing out to SDL_image, which ends in CloseStream. The test for an empty vector
  // also catches an encoder that reports success but wrote nothing.
  if (!out || IMG_SaveJPG_RW(decoded.get(), out, 1, quality) != 0 || jpeg.empty()) {
    LogError(std::string("cannot encode the picture as JPEG: ") + IMG_GetError());
    return std::nullopt;
  }
  return jpeg;
}

// The job holds the picture, the path and the limits by value, so it does not depend on the
// caller's variables once this returns.
AsyncResult<KeptPicture> KeepPictureAsJpeg(std::vector<std::uint8_t> picture,
                                           std::filesystem::path file, PictureLimits limits) {
  return RunInBackground<KeptPicture>(
      [picture = std::move(picture), file = std::move(file), limits]() -> KeptPicture {
        const auto jpeg = EncodeAsJpeg(picture, 90, limits);
        // The detailed cause is in the log line from EncodeAsJpeg; the caller gets only this
        // general text.
        if (!jpeg) return {nullptr, "the picture was not kept"};
        if (!WriteBinaryFile(file, *jpeg)) return {nullptr, "cannot write " + file.string()};
        return ReadSprite(file, limits);
      });
}

// The limits apply anew on each load, so a file kept under wider limits can be refused here.
AsyncResult<KeptPicture> LoadKeptPicture(std::filesystem::path file, PictureLimits limits) {
  return RunInBackground<KeptPicture>(
      [file = std::move(file), limits] { return ReadSprite(file, limits); });
}

}  // namespace pf
