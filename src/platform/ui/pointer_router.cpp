/*
 * Turns one pointer state per frame into calls on PointerHandler components. Route runs hover,
 * press, move, release and wheel in that order, and the ids and flags carry a press from frame to
 * frame. Targets are looked up again by id for later events, so a widget destroyed in between is
 * passed over. The selection outlasts the press and changes only through Select.
 */
#include "platform/ui/pointer_router.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget_list.h"

namespace pf::ui_detail {
namespace {

GameObject* Resolve(std::uint64_t id) {
  // Id 0 stands for no widget; real ids start at 1.
  RectTransform* r = id ? RectTransform::FromId(id) : nullptr;
  if (!r || r->destroyed() || r->gameObject().destroyed()) return nullptr;
  return &r->gameObject();
}

std::uint64_t IdOf(const GameObject* o) {
  auto* r = o ? o->GetComponent<RectTransform>() : nullptr;
  return r ? r->id() : 0;
}

bool HasDragHandler(const GameObject& o) {
  for (const PointerHandler* h : o.GetComponents<PointerHandler>())
    if (h->isActiveAndEnabled() && h->HandlesDrag()) return true;
  return false;
}

// Starts with the object itself and skips those without a RectTransform, which have no id to be
// remembered by.
template <class Predicate>
GameObject* NearestUp(GameObject* from, Predicate accepts) {
  for (GameObject* o = from; o; o = o->parent())
    if (o->GetComponent<RectTransform>() && accepts(*o)) return o;
  return nullptr;
}

GameObject* HandlerObject(GameObject* hit) { return NearestUp(hit, HasActiveHandler); }

// Every active handler on the object, collected first: a handler may add or
// remove components, or hide the object, while the event is delivered.
template <class Call>
void Send(GameObject* o, Call call) {
  if (!o) return;
  std::vector<PointerHandler*> handlers = o->GetComponents<PointerHandler>();
  for (PointerHandler* h : handlers)
    if (h->isActiveAndEnabled()) call(*h);
}

bool AcceptsSelection(const GameObject& o) {
  // One active Selectable that isn't interactable is enough to refuse; an object without any
  // accepts, so a plain handler can be selected.
  for (const Selectable* s : o.GetComponents<Selectable>())
    if (s->isActiveAndEnabled() && !s->IsInteractable()) return false;
  return true;
}

}  // namespace

PointerEvent PointerRouter::MakeEvent(GameObject* hit, const PointerFrame& frame) const {
  return PointerEvent{frame.position, pressPosition_, frame.position - lastPosition_, hit};
}

GameObject* PointerRouter::selected() const { return Resolve(selected_); }

void PointerRouter::Select(GameObject* object) {
  GameObject* old = Resolve(selected_);
  if (old == object) return;
  // Stored before the callbacks, so an OnDeselect handler that asks for the selection gets the new
  // one.
  selected_ = IdOf(object);
  Send(old, [](PointerHandler& h) { h.OnDeselect(); });
  Send(Resolve(selected_), [](PointerHandler& h) { h.OnSelect(); });
}

void PointerRouter::UpdateSelected() {
  Send(Resolve(selected_), [](PointerHandler& h) { h.OnUpdateSelected(); });
}

// Press comes before move and release, so a press and release within one frame still make a click
// when the threshold is above zero. lastPosition_ is updated last because each event's delta is
// measured from it.
void PointerRouter::Route(const PointerFrame& frame, GameObject* hit, float dragThreshold) {
  UpdateHover(hit, frame);
  if (frame.wentDown) Press(hit, frame);
  if (pressing_ && (frame.held || frame.wentUp)) Move(hit, frame, dragThreshold);
  if (frame.wentUp && pressing_) Release(hit, frame);
  if (!(frame.wheel == Vec2{})) Scroll(hit, frame);
  lastPosition_ = frame.position;
}

// Exits before enters, each from the deepest object up.
void PointerRouter::UpdateHover(GameObject* hit, const PointerFrame& frame) {
  std::vector<std::uint64_t> now;
  for (GameObject* o = hit; o; o = o->parent())
    if (std::uint64_t id = IdOf(o)) now.push_back(id);
  if (now == hovered_) return;
  PointerEvent e = MakeEvent(hit, frame);
  std::vector<std::uint64_t> before = std::move(hovered_);
  // From here the two local lists are compared: going from button A to its sibling B under one
  // panel sends an exit to A and an enter to B, and nothing to the panel.
  hovered_ = now;
  for (std::uint64_t id : before)
    if (std::find(now.begin(), now.end(), id) == now.end())
      Send(Resolve(id), [&](PointerHandler& h) { h.OnPointerExit(e); });
  for (std::uint64_t id : now)
    if (std::find(before.begin(), before.end(), id) == before.end())
      Send(Resolve(id), [&](PointerHandler& h) { h.OnPointerEnter(e); });
}

void PointerRouter::Press(GameObject* hit, const PointerFrame& frame) {
  pressing_ = true;
  withinThreshold_ = true;
  dragging_ = false;
  // Set before MakeEvent, which copies it into the event.
  pressPosition_ = frame.position;
  GameObject* pressed = HandlerObject(hit);
  GameObject* dragTarget = NearestUp(hit, HasDragHandler);
  pressed_ = IdOf(pressed);
  dragTarget_ = IdOf(dragTarget);
  // The selection changes first, so the old widget's OnDeselect comes before OnPointerDown. A
  // press that finds no accepting object clears the selection.
  Select(pressed && AcceptsSelection(*pressed) ? pressed : nullptr);
  PointerEvent e = MakeEvent(hit, frame);
  Send(Resolve(pressed_), [&](PointerHandler& h) { h.OnPointerDown(e); });
  Send(Resolve(dragTarget_), [&](PointerHandler& h) { h.OnInitializePotentialDrag(e); });
}

void PointerRouter::Move(GameObject* hit, const PointerFrame& frame, float dragThreshold) {
  PointerEvent e = MakeEvent(hit, frame);
  // Passed at most once per press: coming back within the distance doesn't restore the click.
  if (withinThreshold_ && Distance(Vec3(frame.position), Vec3(pressPosition_)) >= dragThreshold) {
    withinThreshold_ = false;  // no click any more
    if (GameObject* target = Resolve(dragTarget_)) {
      dragging_ = true;
      // The press ends where the drag takes over (a button inside a list).
      if (target != Resolve(pressed_)) {
        Send(Resolve(pressed_), [&](PointerHandler& h) { h.OnPointerUp(e); });
        pressed_ = 0;
      }
      Send(target, [&](PointerHandler& h) { h.OnBeginDrag(e); });
    }
  }
  // The frame that begins a drag sends OnDrag too, if the pointer moved in it.
  if (dragging_ && !(e.delta == Vec2{}))
    Send(Resolve(dragTarget_), [&](PointerHandler& h) { h.OnDrag(e); });
}

void PointerRouter::Release(GameObject* hit, const PointerFrame& frame) {
  PointerEvent e = MakeEvent(hit, frame);
  GameObject* pressed = Resolve(pressed_);
  Send(pressed, [&](PointerHandler& h) { h.OnPointerUp(e); });
  // The release may land on another child, as long as it leads up to the same handler object.
  if (withinThreshold_ && pressed && HandlerObject(hit) == pressed)
    Send(pressed, [&](PointerHandler& h) { h.OnPointerClick(e); });
  if (dragging_) Send(Resolve(dragTarget_), [&](PointerHandler& h) { h.OnEndDrag(e); });
  // Cleared after the sends. An object both pressed and dragged has by now had OnPointerUp, then
  // OnEndDrag.
  pressing_ = dragging_ = withinThreshold_ = false;
  pressed_ = dragTarget_ = 0;
}

// The wheel goes to the scroll view under the pointer, unless a finger is
// dragging that very view: the drag owns it until it ends.
void PointerRouter::Scroll(GameObject* hit, const PointerFrame& frame) {
  GameObject* target = NearestUp(hit, HasDragHandler);
  if (!target || (dragging_ && IdOf(target) == dragTarget_)) return;
  PointerEvent e = MakeEvent(hit, frame);
  Send(target, [&](PointerHandler& h) { h.OnScroll(e, frame.wheel); });
}

}  // namespace pf::ui_detail
