// make_sounds: synthesises the game's sound clips into 16-bit mono WAV files.
//
// Regenerate the committed sounds after changing anything here, from the repository root:
//   cmake --build build/<folder> --target make_sounds
//   build/<folder>/tools/make_sounds/make_sounds assets/Sounds
// The output is deterministic (fixed noise seeds), so an unchanged generator rewrites
// byte-identical files and git shows no difference.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "make_sounds/sound_set.h"
#include "make_sounds/synth.h"
#include "make_sounds/wav_file.h"

namespace {

namespace fs = std::filesystem;
using make_sounds::kSampleRate;

bool WriteClip(const fs::path& folder, const make_sounds::ClipRecipe& clip) {
  const make_sounds::Signal signal = clip.make();
  const fs::path path = folder / clip.file_name;
  if (!make_sounds::WriteFileBytes(path, make_sounds::EncodeWav(signal, kSampleRate))) {
    std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s  %.3f s  peak %.1f dBFS\n", path.c_str(),
              static_cast<double>(signal.size()) / kSampleRate,
              make_sounds::GainToDb(make_sounds::Peak(signal)));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: make_sounds [output-folder]   (default assets/Sounds)\n");
    return 2;
  }
  const fs::path folder = argc == 2 ? fs::path(argv[1]) : fs::path("assets/Sounds");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return 1;
  }
  for (const make_sounds::ClipRecipe& clip : make_sounds::AllClips()) {
    if (!WriteClip(folder, clip)) return 1;
  }
  return 0;
}
