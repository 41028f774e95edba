#include "platform/audio/clip_header.h"

#include <cstring>
#include <string_view>

namespace pf::audio {
namespace {

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint64_t ReadU64(std::span<const std::uint8_t> b, std::size_t at) {
  return ReadU32(b, at) | (static_cast<std::uint64_t>(ReadU32(b, at + 4)) << 32);
}

bool HasTag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
  return at + tag.size() <= b.size() && std::memcmp(b.data() + at, tag.data(), tag.size()) == 0;
}

// RIFF chunks: the byte rate of "fmt " over the size of "data".
std::optional<double> WaveLength(std::span<const std::uint8_t> b) {
  std::uint32_t byteRate = 0;
  std::optional<std::uint64_t> dataSize;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::uint64_t size = ReadU32(b, at + 4);
    std::size_t body = at + 8;
    std::uint64_t available = b.size() - body;
    if (HasTag(b, at, "fmt ")) {
      if (size < 16 || size > available) return std::nullopt;
      byteRate = ReadU32(b, body + 8);
    } else if (HasTag(b, at, "data")) {
      // Streamed files may leave the size unset or too large: the bytes there count.
      dataSize = std::min(size, available);
    }
    at = body + size + (size & 1);
  }
  if (byteRate == 0 || !dataSize) return std::nullopt;
  return static_cast<double>(*dataSize) / byteRate;
}

constexpr std::size_t kOggPageHeader = 27;
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

// The identification header in the first page gives the sample rate; the
// granule position of the last page is the number of samples.
std::optional<double> VorbisLength(std::span<const std::uint8_t> b) {
  if (b.size() < kOggPageHeader) return std::nullopt;
  std::size_t packet = kOggPageHeader + b[26];
  if (!HasTag(b, packet, "\x01vorbis") || packet + 16 > b.size()) return std::nullopt;
  std::uint32_t rate = ReadU32(b, packet + 12);
  if (rate == 0) return std::nullopt;
  for (std::size_t at = b.size() - kOggPageHeader + 1; at-- > 0;) {
    if (!HasTag(b, at, "OggS") || b[at + 4] != 0) continue;
    std::uint64_t granule = ReadU64(b, at + 6);
    if (granule != kNoGranule) return static_cast<double>(granule) / rate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> SoundLengthFromHeader(std::span<const std::uint8_t> bytes) {
  if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) return WaveLength(bytes);
  if (HasTag(bytes, 0, "OggS")) return VorbisLength(bytes);
  return std::nullopt;
}

}  // namespace pf::audio
