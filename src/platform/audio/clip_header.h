#pragma once
// The length of a sound read from its file header, without decoding it, for
// when no audio device is open.
#include <cstdint>
#include <optional>
#include <span>

namespace pf::audio {

// Seconds of a RIFF/WAVE or Ogg Vorbis file; nullopt when the bytes are
// neither or the header is damaged.
std::optional<double> SoundLengthFromHeader(std::span<const std::uint8_t> bytes);

}  // namespace pf::audio
