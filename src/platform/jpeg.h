#pragma once
// Pictures that arrive from outside as bytes (downloads) and are kept on disk as JPEG. Their
// size is checked from the header before anything is decoded, and the decoding runs off the
// main thread, so a huge or hostile picture neither fills memory nor freezes a frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/routine.h"

namespace pf {

class Sprite;

struct PictureLimits {
  std::size_t maxBytes = 8u << 20;  // of the file as it arrives
  int maxWidth = 4096;              // pixels, as the header says
  int maxHeight = 4096;
};

struct PictureSize {
  int width = 0, height = 0;
};

// The size a PNG or JPEG says it has, read from its header without decoding; nullopt for any
// other format and for a broken header.
std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> bytes);

// Why these bytes are not a picture to decode within limits (too many bytes, not a PNG or
// JPEG, too wide or too tall); empty when they are.
std::string CheckPicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits);

// Checks the picture (CheckPicture), decodes it and encodes it as JPEG of the given quality
// (1..100); transparency is dropped. nullopt and an error line when it is refused, is not a
// picture or the encoder fails.
std::optional<std::vector<std::uint8_t>> EncodeAsJpeg(std::span<const std::uint8_t> picture,
                                                      int quality = 90,
                                                      const PictureLimits& limits = {});

struct KeptPicture {
  std::shared_ptr<Sprite> sprite;  // null on failure
  std::string error;               // why, when sprite is null
};

// On the worker thread (background.h): EncodeAsJpeg, the JPEG written to file (atomically),
// and the kept file read back as a sprite. A routine waits for the answer.
AsyncResult<KeptPicture> KeepPictureAsJpeg(std::vector<std::uint8_t> picture,
                                           std::filesystem::path file, PictureLimits limits = {});

// On the worker thread: a kept picture file, checked (CheckPicture) and read as a sprite.
AsyncResult<KeptPicture> LoadKeptPicture(std::filesystem::path file, PictureLimits limits = {});

}  // namespace pf
