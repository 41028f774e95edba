#pragma once
// Snaps a horizontal scroll view of equal grid cells so that the cell
// nearest the middle ends up centred when the player lets go; the mouse
// wheel steps one cell a notch's turn.
#include <functional>
#include <vector>

#include "platform/game_object.h"
#include "platform/ui/pointer_handler.h"

namespace pf {
class RectTransform;
class ScrollRect;
}  // namespace pf

class CenterOnChild : public pf::ComponentOf<CenterOnChild, pf::PointerHandler> {
 public:
  float centerSpeed = 9;
  std::function<void(pf::GameObject*)> onCenter;

  template <class F>
  static void Fields(F& f) {
    f.Field("centerSpeed", &CenterOnChild::centerSpeed);
  }

  CenterOnChild() = default;
  CenterOnChild(const CenterOnChild& other) : ComponentOf(other), centerSpeed(other.centerSpeed) {}

  void Awake() override;
  void Update() override;
  void OnDrag(const pf::PointerEvent&) override;
  void OnEndDrag(const pf::PointerEvent&) override;
  void OnScroll(const pf::PointerEvent&, pf::Vec2 notches) override;

  // The content x that centres each child, in child order.
  const std::vector<float>& childrenPositions() const { return _childrenPos; }
  bool centering() const { return _centering; }

 private:
  pf::ScrollRect* _scrollView = nullptr;
  pf::RectTransform* _container = nullptr;
  std::size_t NearestChild(float x) const;
  void CenterOn(std::size_t index);

  std::vector<float> _childrenPos;
  float _targetPos = 0;
  bool _centering = false;
};
