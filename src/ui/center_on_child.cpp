/*
 * Eases a scroll view's content towards the position that centres one of its cells. Awake works
 * out one target x per child from the grid's cell size and spacing; the end of a drag or a wheel
 * turn picks a target, and Update moves the content there frame by frame. A drag clears the
 * centering flag, which stops that movement. The targets are computed once, so children added
 * after Awake have none.
 */
#include "ui/center_on_child.h"

#include <cmath>

#include "core/log_texts.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

PF_REGISTER_COMPONENT(CenterOnChild)

void CenterOnChild::Awake() {
  _scrollView = gameObject().GetComponent<pf::ScrollRect>();
  if (!_scrollView) {
    pf::LogError(log_text::kCentringWithoutScrollView);
    return;
  }
  _container = _scrollView->content;
  auto* grid = _container ? _container->gameObject().GetComponent<pf::GridLayoutGroup>() : nullptr;
  if (!grid) {
    pf::LogError(log_text::kCentringWithoutGrid);
    // A null container makes the handlers and Update return early, so without a grid the component
    // stays idle.
    _container = nullptr;
    return;
  }
  _scrollView->movementType = pf::MovementType::Unrestricted;
  float width = gameObject().GetComponent<pf::RectTransform>()->rect().width;
  // Each later cell needs the content one cell and one gap further left: width 400, cell 100 and
  // spacing 20 give 150, 30, -90.
  float position = width * 0.5f - grid->cellSize.x * 0.5f;
  for (std::size_t i = 0; i < _container->gameObject().childCount(); ++i) {
    _childrenPos.push_back(position);
    position -= grid->cellSize.x + grid->spacing.x;
  }
}

void CenterOnChild::OnDrag(const pf::PointerEvent&) { _centering = false; }

void CenterOnChild::OnEndDrag(const pf::PointerEvent&) {
  if (!_container || _childrenPos.empty()) return;
  CenterOn(NearestChild(_container->gameObject().localPosition().x));
}

// From the cell it is heading for, so that quick notches step cell by cell.
void CenterOnChild::OnScroll(const pf::PointerEvent&, pf::Vec2 notches) {
  if (!_container || _childrenPos.empty()) return;
  const float toward = notches.x + notches.y;
  if (toward == 0) return;
  std::size_t index =
      NearestChild(_centering ? _targetPos : _container->gameObject().localPosition().x);
  // At either end the index stays as it is, and the same cell is centred again.
  if (toward > 0 && index + 1 < _childrenPos.size()) ++index;
  if (toward < 0 && index > 0) --index;
  CenterOn(index);
}

std::size_t CenterOnChild::NearestChild(float x) const {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < _childrenPos.size(); ++i)
    if (std::abs(_childrenPos[i] - x) < std::abs(_childrenPos[nearest] - x)) nearest = i;
  return nearest;
}

void CenterOnChild::CenterOn(std::size_t index) {
  _centering = true;
  _targetPos = _childrenPos[index];
  if (onCenter && index < _container->gameObject().childCount())
    onCenter(_container->gameObject().child(index));
}

void CenterOnChild::Update() {
  if (!_centering || !_container) return;
  pf::GameObject& content = _container->gameObject();
  pf::Vec3 p = content.localPosition();
  // The factor is capped at 1 so that a long frame lands on the target instead of passing it: at
  // speed 9, a 0.2 s frame would otherwise give 1.8.
  p.x += (_targetPos - p.x) * std::min(1.0f, centerSpeed * pf::DeltaTime());
  content.SetLocalPosition(p);
  if (std::abs(_targetPos - p.x) < 0.01f) _centering = false;
}
