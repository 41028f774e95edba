/*
 * Plays clips through audio sources that LoadFile adds to this object, one per distinct clip, kept
 * in a map from clip to source. A request to play or resume first reads the switches from the
 * player record, then looks up the source; a missing record, clip or source makes it do nothing.
 * Stopping and pausing skip the switches, so music can be silenced whatever they say. LoadFile has
 * to run before anything can sound.
 */
#include "sound/controller_sound.h"

#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/log.h"

PF_REGISTER_COMPONENT(ControllerSound)

namespace {

// The switches live in the player record; without one nothing sounds.
bool EffectsOn() {
  const ControllerData* record = Single<ControllerData>::Instance();
  return record && record->Sound() && record->MusicSound();
}

bool MusicOn() {
  const ControllerData* record = Single<ControllerData>::Instance();
  return record && record->Music() && record->MusicSound();
}

}  // namespace

// A second call adds no sources, but logs the shared-clip warning for every clip that is set,
// since each is already in the map.
void ControllerSound::LoadFile() {
  for (const Clip* clip : {&button, &buttonPlay, &btnbuy, &ball, &block, &ballAdd, &destroy,
                           &random, &countdown, &levelup, &coin, &BGM})
    if (*clip) AddSource(*clip);
}

// One source per clip: a clip set in two fields shares the first one's source.
void ControllerSound::AddSource(const Clip& clip) {
  if (sources_.byClip.contains(clip.get())) {
    pf::LogWarning("ControllerSound: the clip \"" + clip->name() +
                   "\" is set in two fields; they share one audio source");
    return;
  }
  auto* source = gameObject().AddComponent<pf::AudioSource>();
  source->clip = clip;
  sources_.byClip[clip.get()] = source;
}

pf::AudioSource* ControllerSound::SourceOf(const Clip& clip) const {
  if (!clip) return nullptr;
  auto it = sources_.byClip.find(clip.get());
  return it == sources_.byClip.end() ? nullptr : it->second;
}

void ControllerSound::PlaySound(const Clip& name) {
  if (!EffectsOn()) return;
  if (pf::AudioSource* source = SourceOf(name)) source->Play();
}

void ControllerSound::PlayBg() {
  if (!MusicOn()) return;
  if (pf::AudioSource* source = SourceOf(BGM)) {
    source->loop = true;
    source->Play();
  }
}

void ControllerSound::StopBg() {
  pf::AudioSource* source = SourceOf(BGM);
  if (source && source->isPlaying()) source->Stop();
}

void ControllerSound::PauseBg() {
  pf::AudioSource* source = SourceOf(BGM);
  if (source && source->isPlaying()) source->Pause();
}

void ControllerSound::GoOnBg() {
  if (!MusicOn()) return;
  if (pf::AudioSource* source = SourceOf(BGM)) source->UnPause();
}

void ControllerSound::MusicSound(bool music) {
  // GoOnBg checks the switches again. With music on but the master switch off, a true argument
  // therefore neither resumes nor pauses the source.
  if (Single<ControllerData>::Instance() && Single<ControllerData>::Get().Music() && music)
    GoOnBg();
  else
    PauseBg();
}

// Outside a game the toggle only switches; on the pause screen it also
// starts the music again.
void ControllerSound::Music() {
  ControllerData* record = Single<ControllerData>::Instance();
  if (!record) return;
  record->SetMusic(!record->Music());
  // The record already holds the flipped value here, so turning music on while the master switch
  // is off still ends in StopBg.
  if (!record->Music() || !record->MusicSound())
    StopBg();
  else if (record->MGameState() == GameState::GamePause)
    PlayBg();
}

void ControllerSound::Sound() {
  if (ControllerData* record = Single<ControllerData>::Instance())
    record->SetSound(!record->Sound());
}
