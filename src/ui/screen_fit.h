#pragma once
// How the game's camera and UI fit the shape of the screen. Tall phones
// (narrower than 0.55625) see more of the field and match the UI's width;
// the one size 1125 x 2436 has its own camera height.
#include "platform/component.h"
#include "platform/math.h"

// The camera's orthographic half-height for a screen of this many pixels.
float CameraHalfHeightFor(pf::Vec2 screen);
// The UI scaler's width-or-height match (0 width, 1 height).
float CanvasMatchFor(pf::Vec2 screen);

// On the game camera: sets its half-height when created.
class ScaleCamera : public pf::ComponentOf<ScaleCamera> {
 public:
  template <class F>
  static void Fields(F&) {}
  void Awake() override;
};

// On the UI root: sets its scaler's match when created.
class ScaleCanvas : public pf::ComponentOf<ScaleCanvas> {
 public:
  template <class F>
  static void Fields(F&) {}
  void Awake() override;
};
