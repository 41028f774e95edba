/*
 * Checks the game's sound files in two ways: by what SDL decodes from them, and byte for byte
 * against what the make_sounds generator encodes now. Load hands the decoded samples to the checks
 * of format, length, level, edges and pitch. The last test reads the raw files instead, so a
 * changed recipe shows up even when the old file would still pass the other checks.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "make_sounds/sound_set.h"
#include "make_sounds/wav_file.h"

namespace {

// The macro must expand to a string literal, because it is joined to the next literal at compile
// time. The closing slash lets file names be appended directly.
const std::string kSoundsDir = BV_ASSETS_DIR "/Sounds/";

// When ok is false, error holds SDL's message and samples is empty.
struct LoadedSound {
  bool ok = false;
  std::string error;
  SDL_AudioSpec spec{};
  std::vector<std::int16_t> samples;
};

LoadedSound Load(const std::string& file_name) {
  LoadedSound sound;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV((kSoundsDir + file_name).c_str(), &sound.spec, &data, &length) == nullptr) {
    sound.error = SDL_GetError();
    return sound;
  }
  // The length is in bytes and a sample takes two, so 2000 bytes become 1000 samples.
  sound.samples.resize(length / 2);
  std::memcpy(sound.samples.data(), data, length);
  // SDL allocated this buffer, so it is released with SDL's own call once the samples are copied.
  SDL_FreeWAV(data);
  sound.ok = true;
  return sound;
}

double PeakDb(const std::vector<std::int16_t>& samples) {
  // An int can hold 32768, the magnitude of the lowest 16-bit sample, which a 16-bit integer
  // cannot.
  int peak = 0;
  for (std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  // Full scale, 32767, is 0 dB, so a peak near 16423 gives -6 dB. Pure silence gives minus
  // infinity, which fails the level check.
  return 20.0 * std::log10(peak / 32767.0);
}

struct ExpectedSound {
  const char* file_name;
  double min_seconds;
  double max_seconds;
  double peak_db;
};

// Effects sit at -3 dBFS, the ball hit's steps (heard constantly) and the music at -6 dBFS.
constexpr ExpectedSound kExpectedSounds[] = {
    {"button.wav", 0.055, 0.065, -3.0},         {"button_start.wav", 0.245, 0.255, -3.0},
    {"purchase.wav", 0.395, 0.405, -3.0},       {"ball_hit.wav", 0.045, 0.055, -6.0},
    {"ball_hit_up1.wav", 0.045, 0.055, -6.0},   {"ball_hit_up2.wav", 0.045, 0.055, -6.0},
    {"ball_hit_up3.wav", 0.045, 0.055, -6.0},   {"ball_hit_up4.wav", 0.045, 0.055, -6.0},
    {"block_break.wav", 0.195, 0.205, -3.0},    {"extra_ball.wav", 0.175, 0.185, -3.0},
    {"blast.wav", 0.295, 0.305, -3.0},          {"random_bouncer.wav", 0.295, 0.305, -3.0},
    {"countdown_tick.wav", 0.115, 0.125, -3.0}, {"level_up.wav", 0.345, 0.355, -3.0},
    {"coin.wav", 0.195, 0.205, -3.0},           {"music_loop.wav", 30.0, 60.0, -6.0},
};

// A first or last sample this close to zero cannot be heard as a click, and for the
// music it means the loop's end runs into its start without a jump.
constexpr int kSilentEdge = 328;  // 1% of full scale

TEST(Sounds, EveryClipLoadsAsMono16Bit22kHzWithItsLengthLevelAndSilentEdges) {
  for (const ExpectedSound& expected : kExpectedSounds) {
    SCOPED_TRACE(expected.file_name);
    const LoadedSound sound = Load(expected.file_name);
    ASSERT_TRUE(sound.ok) << sound.error;
    EXPECT_EQ(sound.spec.freq, 22050);
    EXPECT_EQ(sound.spec.format, AUDIO_S16LSB);
    EXPECT_EQ(sound.spec.channels, 1);
    // With one channel the sample count is also the frame count: the ball hit's window of 0.045 to
    // 0.055 s means 993 to 1212 samples.
    const double seconds = static_cast<double>(sound.samples.size()) / 22050.0;
    EXPECT_GE(seconds, expected.min_seconds);
    EXPECT_LE(seconds, expected.max_seconds);
    EXPECT_NEAR(PeakDb(sound.samples), expected.peak_db, 0.2) << "peak level (dBFS)";
    // Taking the first or last element of an empty vector is undefined, so this has to stop the
    // test before the edge checks.
    ASSERT_FALSE(sound.samples.empty());
    EXPECT_LE(std::abs(sound.samples.front()), kSilentEdge);
    EXPECT_LE(std::abs(sound.samples.back()), kSilentEdge);
  }
}

// Sign changes from 2 ms (past the click of noise) to 30 ms (the tone still
// loud): twice the tone's cycles in that stretch.
int ToneCrossings(const std::vector<std::int16_t>& samples) {
  int crossings = 0;
  // At 22050 samples a second, index 44 is about 2 ms and 662 about 30 ms. A 1000 Hz tone would
  // cross about 56 times in these 28 ms. Zero counts as positive.
  for (std::size_t i = 44; i < 662 && i < samples.size(); ++i)
    crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings;
}

TEST(Sounds, TheBallHitsStepsRiseInPitchUpToAFifth) {
  std::vector<int> crossings;
  for (const char* file : {"ball_hit.wav", "ball_hit_up1.wav", "ball_hit_up2.wav",
                           "ball_hit_up3.wav", "ball_hit_up4.wav"}) {
    const LoadedSound sound = Load(file);
    ASSERT_TRUE(sound.ok) << file << ": " << sound.error;
    crossings.push_back(ToneCrossings(sound.samples));
  }
  // Each step must have strictly more crossings than the one before; equal counts would mean two
  // steps that sound the same.
  for (std::size_t i = 1; i < crossings.size(); ++i)
    EXPECT_GT(crossings[i], crossings[i - 1]) << "step " << i;
  // Seven semitones up: 1.5 times the frequency.
  EXPECT_NEAR(static_cast<double>(crossings.back()) / crossings.front(), 1.5, 0.08);
}

TEST(Sounds, CommittedFilesAreExactlyWhatTheGeneratorMakes) {
  // The names come from the generator's list, so a new recipe is compared here at once, while its
  // length and level need a row in kExpectedSounds.
  for (const make_sounds::ClipRecipe& clip : make_sounds::AllClips()) {
    const std::string file_name(clip.file_name);
    SCOPED_TRACE(file_name);
    std::ifstream file(kSoundsDir + file_name, std::ios::binary);
    ASSERT_TRUE(file) << "missing";
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(file), {}};
    // Comparing inside EXPECT_TRUE keeps the bytes out of the failure message, leaving the advice
    // on what to do.
    EXPECT_TRUE(committed == make_sounds::EncodeWav(clip.make(), make_sounds::kSampleRate))
        << "stale: rerun make_sounds assets/Sounds and commit the result";
  }
}

}  // namespace
