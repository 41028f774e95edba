// 16-bit PCM mono WAV files, the format the game's mixer loads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "make_sounds/synth.h"

namespace make_sounds {

// The complete file: a 44-byte RIFF header and one little-endian 16-bit sample per
// input sample. Samples are clamped to [-1, 1] first, so nothing wraps around.
std::vector<std::uint8_t> EncodeWav(const Signal& signal, int sample_rate);

// Writes the bytes to `path`, replacing any file there. False if it cannot be written.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace make_sounds
