#pragma once
// Widgets that draw: the Graphic base, Image and Text. A graphic draws over
// its object's RectTransform (which it needs) and, while raycastTarget is
// set, catches the pointer there; the pointer events then go to the nearest
// PointerHandler at or above it.
#include <functional>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/painter.h"
#include "platform/render.h"

namespace pf {

class RectTransform;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  template <class F>
  static void Fields(F& f) {
    f.Field("color", &Graphic::color);
    f.Field("raycastTarget", &Graphic::raycastTarget);
  }

  RectTransform* rectTransform() const;

  // The state colour of a button over this graphic, multiplied in when drawn.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  // A further opacity factor, 1 unless a fading graphic moves it.
  float fadeAlpha() const { return fadeAlpha_; }

  // The colour as drawn under a group opacity: colour x tint x fade x group.
  Color DrawColor(float groupAlpha) const;
  // Draws through the painter in window pixels.
  virtual void Draw(Painter& painter, float groupAlpha) const = 0;
  // The size the content asks for, in layout units (0 when it has no opinion).
  virtual Vec2 PreferredSize() const { return {}; }

 protected:
  void SetFadeAlpha(float alpha) { fadeAlpha_ = alpha; }

  // Where the graphic lands on screen: the rectangle's unturned size in
  // pixels around its centre, the turn and the mirroring of its scale.
  struct Placement {
    ScreenRect rect;
    float rotation = 0;
    bool flipX = false, flipY = false;
    float pixelsPerUnit = 1;  // window pixels per layout unit (y)
  };
  Placement Place() const;

 private:
  Color tint_{1, 1, 1, 1};
  float fadeAlpha_ = 1;
};

enum class FillMethod { Horizontal, Vertical };

// A picture stretched over the rectangle (or fitted, keeping its aspect),
// tinted by the colour. Without a picture it fills the rectangle with the
// colour, with rounded corners of cornerRadius layout units when set.
// fillAmount below 1 shows only that part, from the left (or the bottom;
// fillOrigin 1: from the right or the top).
class Image : public ComponentOf<Image, Graphic> {
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  float cornerRadius = 0;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;

  template <class F>
  static void Fields(F& f) {
    Graphic::Fields(f);
    f.Field("sprite", &Image::sprite);
    f.Field("preserveAspect", &Image::preserveAspect);
    f.Field("cornerRadius", &Image::cornerRadius);
    f.Field("fillAmount", &Image::fillAmount);
    f.Field("fillMethod", &Image::fillMethod);
    f.Field("fillOrigin", &Image::fillOrigin);
  }

  // Sizes the rectangle to the picture: 100 layout units per world unit of it.
  void SetNativeSize();
  void Draw(Painter& painter, float groupAlpha) const override;
  Vec2 PreferredSize() const override;
};

// Truncate: lines below the rectangle are cut off; Overflow: they show.
enum class TextOverflow { Truncate, Overflow };

// The size a best-fit text is drawn at: fontSize when the text fits the box
// at that size, else the largest smaller size that fits, but never below
// minFontSize (a text too long even then is cut as usual). measure gives the
// laid-out size at a font size, in the box's units.
int BestFitFontSize(int fontSize, int minFontSize, Vec2 box,
                    const std::function<Vec2(int)>& measure);

// Text laid out in the rectangle: fontSize in layout units, lines broken at
// "\n" and, with wrap, at the rectangle's width; aligned by alignment. With
// bestFit, a text that does not fit its rectangle is drawn smaller, down to
// minFontSize, so that long numbers stay whole inside their boxes.
class Text : public ComponentOf<Text, Graphic> {
 public:
  std::string text;
  int fontSize = 30;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Truncate;
  bool bold = false;
  bool bestFit = false;
  int minFontSize = 10;

  template <class F>
  static void Fields(F& f) {
    Graphic::Fields(f);
    f.Field("text", &Text::text);
    f.Field("fontSize", &Text::fontSize);
    f.Field("alignment", &Text::alignment);
    f.Field("wrap", &Text::wrap);
    f.Field("overflow", &Text::overflow);
    f.Field("bold", &Text::bold);
    f.Field("bestFit", &Text::bestFit);
    f.Field("minFontSize", &Text::minFontSize);
  }

  void Draw(Painter& painter, float groupAlpha) const override;
  // The laid-out size at the rectangle's width (wrapping) or unbounded.
  Vec2 PreferredSize() const override;
  // A text field shows its insertion caret after the last character.
  void SetCaretVisible(bool visible) { caretVisible_ = visible; }
  bool caretVisible() const { return caretVisible_; }

 private:
  TextStyle StyleAt(float pixelsPerUnit, int size) const;
  // The size to draw at in a rectangle of these pixels; remembered, since
  // the same text is drawn in the same box frame after frame.
  int DrawnFontSize(const ScreenRect& rect, float pixelsPerUnit) const;
  void DrawCaret(Painter& painter, const ScreenRect& rect, const TextStyle& style) const;
  bool caretVisible_ = false;

  // What the remembered fitted size was worked out for.
  struct FitKey {
    std::string text;
    float width = -1, height = -1, pixelsPerUnit = 0;
    int fontSize = 0, minFontSize = 0;
    bool bold = false, wrap = false;
    bool operator==(const FitKey&) const = default;
  };
  mutable FitKey fitKey_;
  mutable int fitted_ = 0;
};

}  // namespace pf
