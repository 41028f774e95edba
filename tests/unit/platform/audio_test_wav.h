#pragma once
// Sounds written by tests: PCM WAV files in a temporary asset root.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "unit/temp_folder.h"

namespace audio_test {

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
inline void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v & 0xffff);
  PutU16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A 16-bit mono PCM WAV of silence lasting `seconds`; `dataSizeField` overrides
// the size written in the data chunk (streamed files leave it wrong).
inline Bytes PcmWav(double seconds, std::uint32_t rate = 8000, std::int64_t dataSizeField = -1,
                    bool oddChunkFirst = false) {
  auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::uint32_t dataSize = samples * 2;
  Bytes b;
  PutTag(b, "RIFF");
  PutU32(b, 0);  // patched below
  PutTag(b, "WAVE");
  if (oddChunkFirst) {  // odd-sized chunks are padded to an even size
    PutTag(b, "LIST");
    PutU32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  PutTag(b, "fmt ");
  PutU32(b, 16);
  PutU16(b, 1);         // PCM
  PutU16(b, 1);         // mono
  PutU32(b, rate);      // sample rate
  PutU32(b, rate * 2);  // byte rate
  PutU16(b, 2);         // block align
  PutU16(b, 16);        // bits per sample
  PutTag(b, "data");
  PutU32(b, dataSizeField >= 0 ? static_cast<std::uint32_t>(dataSizeField) : dataSize);
  b.insert(b.end(), dataSize, 0);
  std::uint32_t riffSize = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = (riffSize >> (8 * i)) & 0xff;
  return b;
}

class TempAssetRoot {
 public:
  TempAssetRoot() : previous_(pf::AssetRoot()) { pf::SetAssetRoot(dir_); }
  ~TempAssetRoot() { pf::SetAssetRoot(previous_); }
  void Write(const std::string& relative, const Bytes& bytes) const {
    std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path previous_;
  test_support::TempFolder dirFolder_{"bv_audio"};
  std::filesystem::path dir_ = dirFolder_.path();
};

}  // namespace audio_test
