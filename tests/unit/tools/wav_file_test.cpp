/*
 * Encodes a short signal with EncodeWav, checks the size fields in the header and decodes the
 * bytes again with SDL, so that the format is judged by an independent reader.
 */
#include "make_sounds/wav_file.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace make_sounds {
namespace {

// WAV numbers are little-endian. The top byte is made unsigned first, since 0x80 or more shifted
// by 24 does not fit an int.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(WavFile, EncodedSamplesDecodeWithSdlAsMono16BitAtTheGivenRateWithClamping) {
  const Signal signal{0.0, 0.5, -0.5, 1.0, -1.0, 1.7, -3.0};
  const std::vector<std::uint8_t> bytes = EncodeWav(signal, 22050);

  // Seven samples make 44 + 14 = 58 bytes, so the RIFF size is 50 and the data size 14.
  ASSERT_EQ(bytes.size(), 44u + 2 * signal.size());
  EXPECT_EQ(ReadU32(bytes, 4), bytes.size() - 8) << "RIFF size";
  EXPECT_EQ(ReadU32(bytes, 40), 2 * signal.size()) << "data size";

  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The argument 1 tells SDL to close the memory stream itself.
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                           &spec, &data, &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(spec.freq, 22050);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  EXPECT_EQ(spec.channels, 1);
  std::vector<std::int16_t> decoded(length / 2);
  // Full scale is 32767 both ways: 0.5 becomes 16383.5, rounded to 16384, and -1.0 becomes -32767.
  std::memcpy(decoded.data(), data, length);
  SDL_FreeWAV(data);
  // Out-of-range input saturates instead of wrapping to the opposite sign.
  EXPECT_EQ(decoded, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

}  // namespace
}  // namespace make_sounds
