/*
 * Links nested scopes through outer_, with the innermost in one static pointer that Current reads.
 * Scopes must end in reverse order of creation, since each destructor restores its outer one.
 */
#include "platform/render/drawing_frame.h"

namespace pf {
namespace {

const DrawingFrameScope*& Innermost() {
  static const DrawingFrameScope* innermost = nullptr;
  return innermost;
}

}  // namespace

DrawingFrameScope::DrawingFrameScope(Vec2 pixels) : pixels_(pixels), outer_(Innermost()) {
  Innermost() = this;
}

DrawingFrameScope::~DrawingFrameScope() { Innermost() = outer_; }

const Vec2* DrawingFrameScope::Current() {
  const DrawingFrameScope* scope = Innermost();
  return scope ? &scope->pixels_ : nullptr;
}

}  // namespace pf
