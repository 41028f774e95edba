#pragma once
// Sound: clips (WAV or OGG resources), the AudioSource component that plays
// one clip at a time, and the AudioSystem that owns the output device.
//
// Without an audio device (CI, --headless, SDL_AUDIODRIVER=dummy, or a device
// that fails to open) the system runs a silent device that keeps exactly the
// same states: a source plays for its clip's length in real time (frame time,
// UnscaledDeltaTime), pausing freezes its position, a looping source plays
// until stopped. Tests and state dumps read those states.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"

struct Mix_Chunk;

namespace pf {

class AudioSystem;

class AudioClip {
 public:
  // The resource "name" with .ogg or .wav under the asset root, shared while
  // anything holds it. nullptr and an error line when missing or unreadable.
  static std::shared_ptr<AudioClip> LoadResource(std::string_view name);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  const std::string& name() const { return name_; }
  // Seconds: from the decoded sound when a device is open, otherwise from the
  // file's header.
  float length() const { return static_cast<float>(length_); }

 private:
  friend class AudioSystem;
  AudioClip(std::string name, std::filesystem::path file);
  // The sound decoded for the device open now; decoded again after the
  // device was reopened (its format may differ). nullptr and an error line
  // when it cannot be decoded.
  Mix_Chunk* ChunkForOpenDevice();

  std::string name_;
  std::filesystem::path file_;
  double length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  int chunkDeviceGeneration_ = 0;
};

// Plays one clip. A copy (template) takes the settings, never the playback.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;  // read when playing starts
  // Plays each time the source becomes active and enabled, as it stops each
  // time it stops being so.
  bool playOnAwake = false;
  float volume = 1;  // 0..1
  bool mute = false;

  template <class F>
  static void Fields(F& f) {
    f.Field("clip", &AudioSource::clip);
    f.Field("loop", &AudioSource::loop);
    f.Field("playOnAwake", &AudioSource::playOnAwake);
    f.Field("volume", &AudioSource::volume);
    f.Field("mute", &AudioSource::mute);
  }

  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // From the start, also when already playing or paused. Needs a clip, an
  // active and enabled source and an AudioSystem in the engine.
  void Play();
  // Freezes the position; isPlaying() is false until UnPause.
  void Pause();
  void UnPause();
  void Resume() { UnPause(); }
  // Ends playing; the position goes back to 0.
  void Stop();
  bool isPlaying() const { return voice_.active && !voice_.paused; }
  bool isPaused() const { return voice_.active && voice_.paused; }
  // Seconds into the clip (a looping clip counts from its start each round).
  float time() const { return static_cast<float>(voice_.position); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  // What the system keeps per source while it plays or is paused.
  struct Voice {
    AudioSystem* system = nullptr;
    std::shared_ptr<AudioClip> clip;  // the clip that plays, even if `clip` changes
    bool active = false;
    bool paused = false;
    bool looping = false;
    double position = 0;
    int channel = -1;        // the mixer channel, -1 on the silent device
    int appliedVolume = -1;  // mixer volume last set on the channel
  };
  Voice voice_;
};

class AudioSystem : public EngineSystem {
 public:
  struct Options {
    bool forceSilent = false;  // headless runs never touch the sound card
  };
  // Opens the output device, or the silent device when there is none; a log
  // line tells which. Only one system holds the device at a time.
  AudioSystem() : AudioSystem(Options{}) {}
  explicit AudioSystem(Options options);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The engine's audio system, or nullptr.
  static AudioSystem* Current();

  bool silent() const { return silent_; }
  // The names of the clips sounding now (paused ones not), sorted.
  std::vector<std::string> PlayingClipNames() const;

  // Advances every playing source by this frame's real time and ends those
  // whose clip has run out.
  void BeginFrame() override;
  void Shutdown() override;

 private:
  friend class AudioSource;
  void Start(AudioSource& source);
  void Pause(AudioSource& source);
  void UnPause(AudioSource& source);
  void Stop(AudioSource& source);
  void Advance(AudioSource& source, double seconds);
  void ApplyVolume(AudioSource& source);
  int TakeChannel();
  void ReleaseChannel(AudioSource::Voice& voice);

  bool silent_ = true;
  std::vector<AudioSource*> voices_;     // sources that play or are paused
  std::vector<AudioSource*> advancing_;  // BeginFrame's copy of voices_, kept for its memory
  std::vector<int> freeChannels_;
  int channelCount_ = 0;
};

}  // namespace pf
