// Without libFuzzer: runs a fuzz target once over every file named on the
// command line (folders: every file inside), so the seed corpus and the kept
// crash inputs replay as an ordinary test in every build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path path = argv[i];
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;  // no crash input kept yet
    if (!std::filesystem::is_directory(path, ec)) {
      RunFile(path);
      ++files;
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
      if (entry.is_regular_file()) {
        RunFile(entry.path());
        ++files;
      }
  }
  std::printf("%d inputs ran\n", files);
  return files > 0 ? 0 : 1;
}
