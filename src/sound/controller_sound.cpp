#include "sound/controller_sound.h"

#include <algorithm>

#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/time.h"

PF_REGISTER_COMPONENT(ControllerSound)

namespace {

bool MusicOn() {
  const ControllerData* record = Single<ControllerData>::Instance();
  return record && record->Music() && record->MusicSound();
}

// Game seconds of the physics step a hit is reported in: hits of one frame's
// several steps (x4) keep their spacing, which the frame's own time would lose.
double PhysicsClock() { return static_cast<double>(pf::FixedStepCount()) * pf::kFixedDeltaTime; }

}  // namespace

// The switches live in the player record; without one nothing sounds.
bool ControllerSound::EffectsOn() {
  const ControllerData* record = Single<ControllerData>::Instance();
  return record && record->Sound() && record->MusicSound();
}

void ControllerSound::LoadFile() {
  for (const Clip* clip : {&button, &buttonPlay, &btnbuy, &ball, &block, &ballAdd, &destroy,
                           &random, &countdown, &levelup, &coin, &BGM})
    if (*clip) AddSource(*clip);
  for (const Clip& step : ballSteps)
    if (step) AddSource(step);
  hitRamp_ = HitPitchRamp({.steps = 1 + static_cast<int>(ballSteps.size()),
                           .quickSeconds = hitQuickSeconds,
                           .pauseSeconds = hitPauseSeconds});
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

const ControllerSound::Clip& ControllerSound::BallHitClip(int step) const {
  if (step <= 0 || ballSteps.empty()) return ball;
  return ballSteps[static_cast<std::size_t>(
      std::min<int>(step, static_cast<int>(ballSteps.size())) - 1)];
}

void ControllerSound::PlayBallCrash() { PlaySound(BallHitClip(hitRamp_.Hit(PhysicsClock()))); }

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
  if (!record->Music() || !record->MusicSound())
    StopBg();
  else if (record->MGameState() == GameState::GamePause)
    PlayBg();
}

void ControllerSound::Sound() {
  if (ControllerData* record = Single<ControllerData>::Instance())
    record->SetSound(!record->Sound());
}
