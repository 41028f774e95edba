/*
 * Loads clips and keeps their decoded sound. LoadResource turns a name into a file, returns the
 * clip already alive for that file, or makes a new one. The new clip's length comes from decoding
 * when the mixer is open and from the file's header when it is not. AudioSystem asks
 * ChunkForOpenDevice at each start on a real device, and that decodes again if the mixer has been
 * reopened since.
 */
#include <fstream>
#include <iterator>
#include <map>

#include "platform/audio.h"
#include "platform/audio/clip_header.h"
#include "platform/audio/mixer_device.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace pf {
namespace {

const std::vector<std::string> kSoundExtensions = {".ogg", ".wav"};

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<double> HeaderLength(const std::filesystem::path& file, std::string& error) {
  auto bytes = ReadBytes(file);
  if (!bytes) {
    error = "the file cannot be read";
    return std::nullopt;
  }
  auto seconds = audio::SoundLengthFromHeader(*bytes);
  if (!seconds) error = "not a WAV or Ogg Vorbis file, or its header is damaged";
  return seconds;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view name) {
  auto file = ResolveResource(name, kSoundExtensions);
  if (!file) {
    LogError("no sound \"" + std::string(name) + "\" under " + AssetRoot().string());
    return nullptr;
  }
  // Shared while in use, keyed by file so another asset root never hands out
  // a stale clip; a clip nobody holds frees its decoded sound.
  static std::map<std::filesystem::path, std::weak_ptr<AudioClip>> cache;
  if (auto it = cache.find(*file); it != cache.end())
    if (auto clip = it->second.lock()) return clip;
  // The constructor is private, which std::make_shared cannot reach, hence the plain new.
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::string(name), *file));
  if (audio::MixerOpen()) {
    // Decoding now proves the file plays and gives the exact length.
    if (!clip->ChunkForOpenDevice()) return nullptr;
  } else {
    std::string error;
    auto length = HeaderLength(*file, error);
    if (!length) {
      LogError("cannot read the sound " + file->string() + ": " + error);
      return nullptr;
    }
    clip->length_ = *length;
  }
  // Stored only once the length is known, so a failed load is not cached and the next call tries
  // again. This also replaces an expired entry for the same file.
  cache[*file] = clip;
  return clip;
}

Mix_Chunk* AudioClip::ChunkForOpenDevice() {
  if (chunk_ && chunkDeviceGeneration_ == audio::MixerGeneration()) return chunk_;
  // Mix_LoadWAV converts to the format of the open device, so a chunk from an earlier generation
  // cannot be reused.
  if (chunk_) Mix_FreeChunk(std::exchange(chunk_, nullptr));
  chunk_ = Mix_LoadWAV(file_.string().c_str());
  if (!chunk_) {
    LogError("cannot decode the sound " + file_.string() + ": " + Mix_GetError());
    return nullptr;
  }
  chunkDeviceGeneration_ = audio::MixerGeneration();
  // A clip loaded while no mixer was open had its header's length until now; the decoded length
  // replaces it.
  length_ = audio::ChunkSeconds(*chunk_);
  return chunk_;
}

}  // namespace pf
