/*
 * Opens and closes SDL_mixer's single global output device and answers questions about it. A flag
 * and a count of successful openings are the state its functions share; the flag refuses a second
 * opening and makes a repeated close do nothing. Sound lengths follow from the format the device
 * reports.
 */
#include "platform/audio/mixer_device.h"

#include <SDL2/SDL.h>

namespace pf::audio {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;  // about 23 ms of latency

bool g_open = false;
int g_generation = 0;

}  // namespace

std::string OpenMixer() {
  if (g_open) return "the device is held by another audio system";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return SDL_GetError();
  Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; a missing OGG one shows when a clip loads
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) < 0) {
    // The text is copied before the shutdown calls, which could replace the stored error.
    std::string reason = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return reason;
  }
  g_open = true;
  ++g_generation;
  return {};
}

void CloseMixer() {
  if (!g_open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

bool MixerOpen() { return g_open; }

int MixerGeneration() { return g_generation; }

std::string MixerDescription() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string(driver ? driver : "unknown driver") + ", " + std::to_string(frequency) +
         " Hz, " + std::to_string(channels) + " channels";
}

double ChunkSeconds(const Mix_Chunk& chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  // At 44100 Hz in 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 176400 bytes last 1 second.
  int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  return static_cast<double>(chunk.alen) / bytesPerFrame / frequency;
}

}  // namespace pf::audio
