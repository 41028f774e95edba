/*
 * Answers caught items and cleared boards with effects that are shown again instead of created
 * anew. Awake makes hidden copies of the pop as children of this object, and the subscription to
 * OnBoardCleared lasts from OnEnable to OnDisable.
 */
#include "board/board_feel.h"

#include "core/controller_message.h"
#include "platform/component_registry.h"
#include "platform/scene.h"

PF_REGISTER_COMPONENT(BoardFeel)

void BoardFeel::Awake() {
  Single<BoardFeel>::Register(this);
  if (!itemPop) return;
  for (int i = 0; i < poolSize; ++i) {
    pf::GameObject* pop = pf::ActiveScene().Instantiate(*itemPop, &gameObject());
    pop->SetActive(false);
    pops_.push_back(pop);
  }
}

void BoardFeel::OnEnable() {
  if (ControllerMessage* hub = Single<ControllerMessage>::Instance())
    hub->OnBoardCleared.Subscribe(this, &BoardFeel::Celebrate);
}

void BoardFeel::OnDisable() {
  if (ControllerMessage* hub = Single<ControllerMessage>::Existing())
    hub->OnBoardCleared.Unsubscribe(this, &BoardFeel::Celebrate);
}

void BoardFeel::OnDestroy() { Single<BoardFeel>::Unregister(this); }

void BoardFeel::PopItem(pf::Vec3 at) {
  // The pool is empty without a template or with poolSize 0, and the modulo below would then
  // divide by zero.
  if (pops_.empty()) return;
  Replay(*pops_[next_], at);
  // With six pops, the seventh catch takes the first one again.
  next_ = (next_ + 1) % pops_.size();
}

void BoardFeel::Celebrate() {
  if (celebration) Replay(*celebration, boardCentre);
}

// Hiding first restarts an effect that is still playing.
void BoardFeel::Replay(pf::GameObject& effect, pf::Vec3 at) {
  effect.SetPosition(at);
  effect.SetActive(false);
  effect.SetActive(true);
}
