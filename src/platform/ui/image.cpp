/*
 * Draws a rectangle of UI as a sprite, a rounded box or a plain box. Draw works out placement and
 * colour first, leaves early when nothing would show, and wraps a partly filled graphic in a clip.
 */
#include <algorithm>

#include "platform/component_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace pf {
namespace {

// The largest rectangle of the picture's aspect inside r, centred.
ScreenRect FitAspect(const ScreenRect& r, Vec2 picture) {
  if (picture.x <= 0 || picture.y <= 0) return r;
  // The smaller ratio wins: a 200 by 100 picture in a 100 by 100 area gets scale 0.5, so 100 by 50
  // with 25 left above and below.
  float s = std::min(r.w / picture.x, r.h / picture.y);
  float w = picture.x * s, h = picture.y * s;
  return ScreenRect{r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

ScreenRect FilledPart(const ScreenRect& r, float amount, FillMethod method, int origin) {
  ScreenRect part = r;
  if (method == FillMethod::Horizontal) {
    part.w = r.w * amount;
    // Origin 1 fills from the far edge: a quarter of 200 starts 150 along.
    if (origin == 1) part.x = r.x + r.w - part.w;
  } else {
    part.h = r.h * amount;
    if (origin == 1) part.y = r.y + r.h - part.h;
  }
  return part;
}

}  // namespace

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (sprite && rect) rect->SetSize(PreferredSize());
}

Vec2 Image::PreferredSize() const { return sprite ? sprite->worldSize() * 100.0f : Vec2{}; }

void Image::Draw(Painter& painter, float groupAlpha) const {
  Placement place = Place();
  Color c = DrawColor(groupAlpha);
  if (place.rect.w <= 0 || place.rect.h <= 0 || c.a <= 0 || fillAmount <= 0) return;
  bool partial = fillAmount < 1;
  // The clip is cut from the full rectangle, before any aspect fit, and needs the matching PopClip
  // below.
  if (partial) painter.PushClip(FilledPart(place.rect, fillAmount, fillMethod, fillOrigin));
  if (sprite) {
    ScreenRect r = preserveAspect ? FitAspect(place.rect, sprite->nativeSize()) : place.rect;
    painter.DrawSprite(*sprite, r, c, place.rotation, place.flipX, place.flipY);
  } else if (cornerRadius > 0) {
    painter.FillRoundedRect(place.rect, cornerRadius * place.pixelsPerUnit, c);
  } else {
    painter.FillRect(place.rect, c);
  }
  if (partial) painter.PopClip();
}

PF_REGISTER_COMPONENT(Image)

}  // namespace pf
