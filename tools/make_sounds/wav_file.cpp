/*
 * Builds the whole WAV file in memory, then writes it in one go. EncodeWav appends the header
 * fields in their fixed order through the Put helpers, which emit the low byte first whatever the
 * host's byte order. The sizes come from the sample count before any sample is written.
 */
#include "make_sounds/wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

namespace make_sounds {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBytesPerSample = kBitsPerSample / 8;
// "WAVE" (4), the "fmt " chunk (8 + 16) and the "data" tag with its size (8).
constexpr std::uint32_t kHeaderBytesAfterRiffSize = 36;

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char letter : tag) out.push_back(static_cast<std::uint8_t>(letter));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xff));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, static_cast<std::uint16_t>(value & 0xffff));
  PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

std::int16_t ToPcm16(double sample) {
  // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Signal& signal, int sample_rate) {
  const auto data_bytes = static_cast<std::uint32_t>(signal.size() * kBytesPerSample);
  const auto rate = static_cast<std::uint32_t>(sample_rate);
  std::vector<std::uint8_t> out;
  // The extra 8 bytes are the "RIFF" tag and the size field, which that size does not count.
  out.reserve(kHeaderBytesAfterRiffSize + 8 + data_bytes);
  PutTag(out, "RIFF");
  PutU32(out, kHeaderBytesAfterRiffSize + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kPcmFormat);
  PutU16(out, kChannels);
  PutU32(out, rate);
  // Bytes per second: 22050 samples of 2 bytes give 44100.
  PutU32(out, rate * kChannels * kBytesPerSample);
  PutU16(out, kChannels * kBytesPerSample);
  PutU16(out, kBitsPerSample);
  PutTag(out, "data");
  PutU32(out, data_bytes);
  for (double sample : signal) PutU16(out, static_cast<std::uint16_t>(ToPcm16(sample)));
  return out;
}

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check must come after it to catch a late write error. A
  // failed open also leaves the fail state set.
  file.close();
  return !file.fail();
}

}  // namespace make_sounds
