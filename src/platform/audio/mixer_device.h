#pragma once
// The process-wide SDL_mixer output device. SDL_mixer has one global device,
// so at most one AudioSystem opens it at a time.
#include <SDL2/SDL_mixer.h>

#include <string>

namespace pf::audio {

// Opens the device; an empty text on success, otherwise why it failed.
std::string OpenMixer();
void CloseMixer();
bool MixerOpen();
// Changes every time the device opens, so clips know their decoded sound is stale.
int MixerGeneration();
// "pulseaudio, 44100 Hz, 2 channels" for the log.
std::string MixerDescription();
// Seconds of a chunk decoded for the open device.
double ChunkSeconds(const Mix_Chunk& chunk);

}  // namespace pf::audio
