#pragma once
// Pictures re-encoded as JPEG, for pictures that arrive as bytes (downloads)
// and are kept on disk. Reading a JPEG back is Sprite::LoadFile (render.h).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pf {

// Decodes a picture in any format SDL_image reads (PNG, JPEG, GIF, BMP, ...)
// and encodes it as JPEG of the given quality (1..100); transparency is
// dropped. nullopt and an error line when the bytes are not a picture or the
// encoder fails.
std::optional<std::vector<std::uint8_t>> EncodeAsJpeg(std::span<const std::uint8_t> picture,
                                                      int quality = 90);

}  // namespace pf
