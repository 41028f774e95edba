#pragma once
// Swaps the picture of its object's image widget for the picture of the same
// name in the current language's folder, "Localization/<language>/<name>",
// when that folder has one; otherwise the authored picture stays.
#include <memory>
#include <string_view>

#include "platform/component.h"

namespace pf {
class Image;
class RectTransform;
class Sprite;
}  // namespace pf

class LocalImage : public pf::ComponentOf<LocalImage> {
 public:
  LocalImage() = default;
  // A copy finds its own widget when it next localises.
  LocalImage(const LocalImage& other) : ComponentOf(other), ResetSize(other.ResetSize) {}

  // Give the widget the localised picture's own size in pixels.
  bool ResetSize = true;

  template <class F>
  static void Fields(F& f) {
    f.Field("ResetSize", &LocalImage::ResetSize);
  }

  void Start() override;

  // Looks the widget's current picture up in the language's folder.
  void Local();
  // The picture "Localization/<language>/<spriteName>", or nullptr when the
  // folder has none (or there is no localisation controller).
  std::shared_ptr<pf::Sprite> loadSp(std::string_view spriteName) const;

 private:
  pf::Image* image_ = nullptr;
  pf::RectTransform* rect_ = nullptr;
};
