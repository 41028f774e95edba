/*
 * Keeps the voices that play or are paused and advances them each frame. With a device each voice
 * owns a mixer channel; on the silent device the channel stays -1 and counted time alone decides
 * when a clip ends. Start enters a source in voices_, and Stop is the one way out during play: it
 * returns the channel, resets the voice and removes the source.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/audio.h"
#include "platform/audio/mixer_device.h"
#include "platform/log.h"
#include "platform/time.h"

namespace pf {
namespace {

constexpr int kInitialChannels = 16;
// Frame times are floats: a clip that ends exactly on a frame must end there.
constexpr double kEndTolerance = 1e-6;

// The dummy driver accepts any sound and plays nothing, with no timing of its
// own; the silent device keeps better time.
bool DummyDriverRequested() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && std::string_view(driver) == "dummy";
}

int MixerVolume(const AudioSource& source) {
  if (source.mute) return 0;
  float v = std::clamp(source.volume, 0.0f, 1.0f);
  // MIX_MAX_VOLUME is 128, so 0.5 gives 64, and a volume of 1.5 is first clamped to 1 and gives
  // 128.
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

AudioSystem::AudioSystem(Options options) {
  std::string reason;
  if (options.forceSilent)
    reason = "headless";
  else if (DummyDriverRequested())
    reason = "SDL_AUDIODRIVER=dummy";
  else
    reason = audio::OpenMixer();
  // An empty reason means that OpenMixer succeeded.
  silent_ = !reason.empty();
  if (silent_) {
    LogInfo("audio: silent device (" + reason + ")");
    return;
  }
  channelCount_ = Mix_AllocateChannels(kInitialChannels);
  // Pushed from the highest down, because TakeChannel takes from the back: channel 0 is handed out
  // first.
  for (int c = channelCount_; c-- > 0;) freeChannels_.push_back(c);
  LogInfo("audio: SDL_mixer device (" + audio::MixerDescription() + ")");
}

AudioSystem::~AudioSystem() {
  // Sources may outlive the system. Clearing their voices keeps their destructors from calling
  // Stop on it.
  for (AudioSource* source : voices_) source->voice_ = {};
  voices_.clear();
  if (!silent_) audio::CloseMixer();
}

AudioSystem* AudioSystem::Current() {
  return Engine::Exists() ? Engine::Current().system<AudioSystem>() : nullptr;
}

std::vector<std::string> AudioSystem::PlayingClipNames() const {
  std::vector<std::string> names;
  for (const AudioSource* source : voices_)
    if (source->isPlaying()) names.push_back(source->voice_.clip->name());
  std::sort(names.begin(), names.end());
  return names;
}

void AudioSystem::BeginFrame() {
  double seconds = UnscaledDeltaTime();
  // Advancing may end a voice, which removes it from the list: the walk goes
  // over a copy, made in memory kept from the last frame.
  advancing_.assign(voices_.begin(), voices_.end());
  for (AudioSource* source : advancing_) Advance(*source, seconds);
}

void AudioSystem::Shutdown() {
  // Stop erases from voices_, so the loop walks a copy.
  for (AudioSource* source : std::vector<AudioSource*>(voices_)) Stop(*source);
}

void AudioSystem::Advance(AudioSource& source, double seconds) {
  AudioSource::Voice& voice = source.voice_;
  if (voice.paused) return;
  double length = voice.clip->length_;
  voice.position += seconds;
  // On the silent device a 2 second clip at 1.9999995 has ended, thanks to the tolerance. With a
  // mixer the channel itself is asked, whatever the counted position says.
  bool ended = silent_ ? !voice.looping && voice.position + kEndTolerance >= length
                       : !Mix_Playing(voice.channel);
  if (ended) {
    Stop(source);
    return;
  }
  // A looping position wraps: 2.5 seconds into a 2 second clip becomes 0.5. The zero check matters
  // because fmod by 0 gives NaN. A clip played once may be counted ahead of its channel, so its
  // position is held at the length.
  if (voice.looping)
    voice.position = length > 0 ? std::fmod(voice.position, length) : 0;
  else
    voice.position = std::min(voice.position, length);
  // volume and mute are plain fields, so a change to them reaches the channel here, on the next
  // frame in which the voice is not paused.
  ApplyVolume(source);
}

void AudioSystem::Start(AudioSource& source) {
  AudioSource::Voice& voice = source.voice_;
  if (!silent_) {
    Mix_Chunk* chunk = source.clip->ChunkForOpenDevice();
    if (!chunk) {
      Stop(source);
      return;
    }
    if (voice.channel < 0) voice.channel = TakeChannel();
    // A restart keeps the channel it already has, so the old sound must be halted first.
    Mix_HaltChannel(voice.channel);
    // No real volume is -1, so ApplyVolume is forced to set the channel, which may still carry the
    // volume of the source that used it before.
    voice.appliedVolume = -1;
    ApplyVolume(source);
    if (Mix_PlayChannel(voice.channel, chunk, source.loop ? -1 : 0) < 0) {
      LogError("cannot play the sound " + source.clip->name() + ": " + Mix_GetError());
      // Also returns the channel taken above, though the source may not be in voices_ yet.
      Stop(source);
      return;
    }
  }
  voice.system = this;
  // This reference keeps the decoded sound alive while the channel plays it, even if the source is
  // given another clip.
  voice.clip = source.clip;
  voice.active = true;
  voice.paused = false;
  voice.looping = source.loop;
  voice.position = 0;
  // A restarted source is already listed; a second entry would advance it twice per frame.
  if (std::find(voices_.begin(), voices_.end(), &source) == voices_.end())
    voices_.push_back(&source);
}

void AudioSystem::Pause(AudioSource& source) {
  AudioSource::Voice& voice = source.voice_;
  if (!voice.active || voice.paused) return;
  voice.paused = true;
  if (voice.channel >= 0) Mix_Pause(voice.channel);
}

void AudioSystem::UnPause(AudioSource& source) {
  AudioSource::Voice& voice = source.voice_;
  if (!voice.active || !voice.paused) return;
  voice.paused = false;
  if (voice.channel >= 0) Mix_Resume(voice.channel);
}

void AudioSystem::Stop(AudioSource& source) {
  if (source.voice_.channel >= 0) Mix_HaltChannel(source.voice_.channel);
  // Must come before the reset below, which would forget the channel number. The reset also drops
  // the clip, by then no longer played.
  ReleaseChannel(source.voice_);
  source.voice_ = {};
  std::erase(voices_, &source);
}

void AudioSystem::ApplyVolume(AudioSource& source) {
  AudioSource::Voice& voice = source.voice_;
  if (voice.channel < 0) return;
  int volume = MixerVolume(source);
  if (volume == voice.appliedVolume) return;
  Mix_Volume(voice.channel, volume);
  voice.appliedVolume = volume;
}

int AudioSystem::TakeChannel() {
  if (freeChannels_.empty()) {
    // With all 16 channels taken this grows to 32 and pushes 31 down to 16, so 16 is used next.
    int grown = Mix_AllocateChannels(channelCount_ * 2);
    for (int c = grown; c-- > channelCount_;) freeChannels_.push_back(c);
    channelCount_ = grown;
  }
  int channel = freeChannels_.back();
  freeChannels_.pop_back();
  return channel;
}

void AudioSystem::ReleaseChannel(AudioSource::Voice& voice) {
  if (voice.channel < 0) return;
  freeChannels_.push_back(voice.channel);
  voice.channel = -1;
}

}  // namespace pf
