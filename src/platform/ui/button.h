#pragma once
// Controls that react to the pointer and show it: a tint over their target
// graphic for the normal, hovered, pressed and disabled states.
#include <cstdint>
#include <vector>

#include "platform/ui/callbacks.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace pf {

class Selectable : public PointerHandler {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // nullptr: the graphic on the same object
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  template <class F>
  static void Fields(F& f) {
    f.Field("interactable", &Selectable::interactable);
    f.Field("targetGraphic", &Selectable::targetGraphic);
    f.Field("normalColor", &Selectable::normalColor);
    f.Field("highlightedColor", &Selectable::highlightedColor);
    f.Field("pressedColor", &Selectable::pressedColor);
    f.Field("disabledColor", &Selectable::disabledColor);
  }

  // interactable, and no CanvasGroup above says otherwise.
  bool IsInteractable() const;
  bool isPressed() const { return pointerDown_ && pointerInside_; }
  bool isHovered() const { return pointerInside_; }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  Graphic* tinted() const;
  Color StateColor() const;

 private:
  // The graphic on this object and the objects with groups above it, asked
  // every frame and looked up again only after components or parents changed
  // (Scene::lookupVersion).
  struct Lookups {
    std::uint64_t version = UINT64_MAX;  // none taken yet
    Graphic* ownGraphic = nullptr;
    std::vector<const GameObject*> groupHolders;
  };
  const Lookups& Looked() const;

  bool pointerDown_ = false;
  bool pointerInside_ = false;
  mutable Lookups lookups_;
};

class Button : public ComponentOf<Button, Selectable> {
 public:
  // Called on every click while the button is interactable.
  Callbacks<> onClick;

  template <class F>
  static void Fields(F& f) {
    Selectable::Fields(f);
  }

  void OnPointerClick(const PointerEvent&) override;
};

}  // namespace pf
