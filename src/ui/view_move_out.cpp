/*
 * Each slide first snaps both panels to its starting anchored positions, then runs as a routine
 * that moves their local positions once per fixed step. The routine ends when both panels have
 * reached their anchored ends. Neither slide starts until both panels are set, by Init or through
 * the fields.
 */
#include "ui/view_move_out.h"

#include "platform/component_registry.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "ui/view_move.h"

PF_REGISTER_COMPONENT(ViewMoveOut)

namespace {
void Slide(pf::RectTransform* panel, pf::Vec3 to, float step) {
  pf::GameObject& object = panel->gameObject();
  object.SetLocalPosition(MoveTowards(object.localPosition(), to, step));
}
}  // namespace

void ViewMoveOut::Init(pf::RectTransform* rctop, pf::RectTransform* rcbot) {
  top = rctop;
  bot = rcbot;
}

void ViewMoveOut::InitOutStartPoint() {
  top->SetAnchoredPosition({0, 0});
  bot->SetAnchoredPosition({0, 0});
}

void ViewMoveOut::InitInStartPoint() {
  top->SetAnchoredPosition({0, 1400});
  bot->SetAnchoredPosition({0, -1200});
}

void ViewMoveOut::MoveOut() {
  if (!top || !bot) return;
  InitOutStartPoint();
  StartRoutine(MoveOutSteps());
}

void ViewMoveOut::MoveIn() {
  if (!top || !bot) return;
  InitInStartPoint();
  StartRoutine(MoveInSteps());
}

// A frame of no time (the first frame, a paused game) would give a step of
// 0 and a slide that never ends: such a frame counts as one fixed step.
float ViewMoveOut::Step() const {
  float frame = pf::DeltaTime() > 0 ? pf::DeltaTime() : pf::kFixedDeltaTime;
  return speed * frame;
}

pf::Routine ViewMoveOut::MoveOutSteps() {
  float step = Step();
  // The panel that arrives first is held at its target by MoveTowards while the other finishes.
  while (top->anchoredPosition().y < 1400 || bot->anchoredPosition().y > -1200) {
    Slide(top, target, step);
    Slide(bot, target2, step);
    co_await pf::NextFixedStep{};
  }
}

pf::Routine ViewMoveOut::MoveInSteps() {
  co_await pf::WaitSeconds{0.5f};
  // Taken once, after the wait, so the whole slide keeps one pace: 2000 units a second over a 0.02
  // s frame is 40 units a step.
  float step = Step();
  while (top->anchoredPosition().y > 0 || bot->anchoredPosition().y < 0) {
    Slide(top, {0, 0, 0}, step);
    Slide(bot, {0, 0, 0}, step);
    co_await pf::NextFixedStep{};
  }
}
