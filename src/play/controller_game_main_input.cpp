// The per-frame input loop: the glide of returning balls, then, while the
// player may fire, a drag turned into an aim with its preview, and the guide.
#include <algorithm>
#include <cmath>

#include "board/board_controller.h"
#include "core/controller_message.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "play/controller_game_main.h"
#include "ui/screen_fit.h"

namespace {

// The aim must rise more than 1/14 (about 4.09 degrees) above the horizontal.
constexpr float kFlattestRun = 14.0f;
constexpr float kGuideIdleSeconds = 5.0f;

bool PullMode() { return Single<ControllerData>::Get().controlTypeDown; }

// The aim of a drag from press to pointer: back toward the press point when
// pulling, toward the pointer when pushing.
pf::Vec2 AimOf(pf::Vec2 press, pf::Vec2 pointer) {
  return PullMode() ? press - pointer : pointer - press;
}

// Upward and steep enough, measured as the aim rule measures a drag.
bool AimRises(pf::Vec2 aim) { return aim.y > 0 && std::fabs(aim.x) / aim.y < kFlattestRun; }

}  // namespace

bool ControllerGameMain::MayAim() const {
  return Single<ControllerData>::Get().mGameState == GameState::InGame &&
         phase_ == TurnPhase::Aiming;
}

void ControllerGameMain::Update() {
  if (Single<ControllerData>::Get().mGameState != GameState::InGame) return;
  MoveToSPoint();
  if (phase_ != TurnPhase::Aiming) return;
  ShowGuides();
  ControllerMessage& hub = *ControllerMessage::Instance();
  const pf::Vec2 pointer = pf::PointerPosition();
  if (ButtonDownAr && !pf::IsPointerOverControl()) hub.OnShowTouchMouse.Fire(pointer);
  BoardController* board = Single<BoardController>::Instance();
  if (board->b_StartRandomCube) board->StopRandomCube();
  if (pf::PointerWentDown()) {
    MouseDownPoint = pointer;
    if (!pf::IsPointerOverControl()) hub.OnShowTouch.Fire(pointer);
    ButtonDownAr = true;
  }
  if (pf::PointerWentUp()) {
    hub.OnShowTouch.Fire(kOffScreen);
    hub.OnShowTouchMouse.Fire(kOffScreen);
    if (ShowArrow) {
      timeIdle = 0;
      if (hub.OnGuide.HasSubscribers()) {
        hub.OnGuide.Fire(false);
        ShowGuided = true;
      }
      MouseUpPoint = pointer;
      // The release point gives the aim; a release that slid back to a flat
      // or falling aim keeps the one shown last, which cannot leave a ball
      // rolling along the ground for ever.
      const pf::Vec2 released = AimOf(MouseDownPoint, MouseUpPoint);
      if (AimRises(released)) forward = released;
      Shot();
      MouseDownPoint = {0, 0};
      SetShowArrowLine(false);
    }
    ButtonDownAr = false;
  }
  if (!CanShowArrow(pointer)) {
    SetShowArrowLine(false);
    return;
  }
  SetShowArrowLine(true);
  forward = AimOf(MouseDownPoint, pointer);
  DrawArrow();
}

// The drag is measured in layout units, not pixels, so that the same gesture
// on the same layout aims the same way and as far on every screen size.
bool ControllerGameMain::CanShowArrow(pf::Vec2 currentMousePosint) {
  const float d = (currentMousePosint - MouseDownPoint).Length() / LayoutScale();
  if (!ButtonDownAr || !(d > Distance)) return false;
  ControllerData& record = *Single<ControllerData>::Instance();
  record.currentLength =
      std::clamp(d / Distance * record.MinLength, record.MinLength, record.MaxLength);
  return AimRises(AimOf(MouseDownPoint, currentMousePosint));
}

void ControllerGameMain::SetShowArrowLine(bool value) {
  if (Arrow) Arrow->SetActive(value);
  ShowArrow = value;
}

void ControllerGameMain::DrawArrow() {
  if (!Arrow) return;
  // The up direction of rotation r is (-sin r, cos r).
  Arrow->SetRotation(std::atan2(-forward.x, forward.y) * pf::kRadToDeg);
}

void ControllerGameMain::ShowGuides() {
  timeIdle += pf::DeltaTime();
  ControllerMessage& hub = *ControllerMessage::Instance();
  const bool newPlayer = Single<ControllerData>::Get().playCount <= 2;
  if (ShowGuided && guideCount <= 1 && StaticData::Level <= 2 &&
      (newPlayer || timeIdle > kGuideIdleSeconds) && hub.OnGuide.HasSubscribers()) {
    hub.OnGuide.Fire(true);
    ++guideCount;
    ShowGuided = false;
  }
}
