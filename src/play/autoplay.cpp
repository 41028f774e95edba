#include "play/autoplay.h"

#include <algorithm>
#include <cmath>

#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/scene.h"

PF_REGISTER_COMPONENT(Autoplay)

namespace {

// Moves between press and release, one per frame, as a finger would.
constexpr int kMoveFrames = 4;
// Frames after a release before aiming again, so that the release has been
// seen by the turn controller whatever the order of updates.
constexpr int kSettleFrames = 2;
constexpr float kShortestDrag = 80;  // pixels; an aim needs more than 60
constexpr float kLongestDrag = 300;  // well past the 240 of the longest preview
constexpr float kScreenMargin = 8;

pf::InputSystem* Input() { return pf::Engine::Current().system<pf::InputSystem>(); }

bool MayAim() {
  const ControllerData* record = Single<ControllerData>::Instance();
  return record && record->mGameState == GameState::InGame && StaticData::CanShot;
}

// The longest drag from press along dir that stays on the screen.
float RoomAlong(pf::Vec2 press, pf::Vec2 dir, pf::Vec2 screen) {
  float room = kLongestDrag;
  if (dir.x > 0) room = std::min(room, (screen.x - kScreenMargin - press.x) / dir.x);
  if (dir.x < 0) room = std::min(room, (kScreenMargin - press.x) / dir.x);
  if (dir.y > 0) room = std::min(room, (screen.y - kScreenMargin - press.y) / dir.y);
  if (dir.y < 0) room = std::min(room, (kScreenMargin - press.y) / dir.y);
  return room;
}

}  // namespace

void Autoplay::BeginDrag() {
  const float degrees = pf::RandomRange(kFlattestDegrees, 180.0f - kFlattestDegrees);
  const pf::Vec2 aim{std::cos(degrees * pf::kDegToRad), std::sin(degrees * pf::kDegToRad)};
  // Pulling drags away from the aim, pushing along it.
  const pf::Vec2 drag = Single<ControllerData>::Get().controlTypeDown ? -aim : aim;
  const pf::Vec2 screen = pf::ScreenSize();
  // The middle of the play field, clear of the screen's buttons; a pull
  // starts higher so that it has room to go down.
  press_ = {screen.x * 0.5f, screen.y * (drag.y < 0 ? 0.62f : 0.38f)};
  const float longest = std::max(kShortestDrag, RoomAlong(press_, drag, screen));
  release_ = press_ + drag * pf::RandomRange(kShortestDrag, longest);
  Input()->QueuePointerDown(press_);
  step_ = Step::Moving;
  frame_ = 0;
}

void Autoplay::Update() {
  pf::InputSystem* input = Input();
  if (!input) return;
  switch (step_) {
    case Step::Waiting:
      if (MayAim() && !pf::PointerHeld()) BeginDrag();
      return;
    case Step::Moving:
      ++frame_;
      input->QueuePointerMove(pf::Lerp(press_, release_, static_cast<float>(frame_) / kMoveFrames));
      if (frame_ == kMoveFrames) step_ = Step::Releasing;
      return;
    case Step::Releasing:
      input->QueuePointerUp(release_);
      ++drags_;
      step_ = Step::Settling;
      frame_ = 0;
      return;
    case Step::Settling:
      if (!pf::PointerHeld() && ++frame_ > kSettleFrames) step_ = Step::Waiting;
      return;
  }
}

void EnableAutoplay() {
  pf::GameObject* player = pf::ActiveScene().CreateObject("(autoplay)");
  player->SetDontDestroyOnLoad(true);
  player->AddComponent<Autoplay>();
}
