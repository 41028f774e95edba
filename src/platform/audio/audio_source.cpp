/*
 * The component side of playback: it holds the settings and hands each request to the AudioSystem.
 * The system sets voice_.system when playing starts and clears it when playing ends, so Pause,
 * UnPause and Stop do nothing on an idle source. Disabling and destruction both stop the voice,
 * which keeps dead sources out of the system's list.
 */
#include "platform/audio.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace pf {

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume(other.volume),
      mute(other.mute) {}

AudioSource::~AudioSource() {
  if (voice_.system) voice_.system->Stop(*this);
}

void AudioSource::Play() {
  if (!clip) return;  // an unset clip is skipped, as the sound bank expects
  if (!isActiveAndEnabled()) {
    LogWarning("the sound " + clip->name() + " was not played: its source on " +
               gameObject().Path() + " is not active");
    return;
  }
  // A source that is playing or paused restarts on the system holding its voice; an idle one asks
  // the engine.
  AudioSystem* system = voice_.system ? voice_.system : AudioSystem::Current();
  if (!system) {
    LogWarning("the sound " + clip->name() + " was not played: there is no audio system");
    return;
  }
  system->Start(*this);
}

void AudioSource::Pause() {
  if (voice_.system) voice_.system->Pause(*this);
}

void AudioSource::UnPause() {
  if (voice_.system) voice_.system->UnPause(*this);
}

void AudioSource::Stop() {
  if (voice_.system) voice_.system->Stop(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

PF_REGISTER_COMPONENT(AudioSource)

}  // namespace pf
