#pragma once
// The pixel size of the frame a render system is drawing, known to the
// cameras while it draws: every world renderer projects through the camera
// a few times per draw, and finding the render system among the engine's
// systems for each projection cost more than the projection itself.
#include "platform/math.h"

namespace pf {

class DrawingFrameScope {
 public:
  explicit DrawingFrameScope(Vec2 pixels);
  ~DrawingFrameScope();
  DrawingFrameScope(const DrawingFrameScope&) = delete;
  DrawingFrameScope& operator=(const DrawingFrameScope&) = delete;

  // The frame being drawn; nullptr when no render system is drawing.
  static const Vec2* Current();

 private:
  Vec2 pixels_;
  const DrawingFrameScope* outer_;
};

}  // namespace pf
