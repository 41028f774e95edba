#pragma once
// The UI toolkit: canvases over the window, rectangles anchored in their
// parents, widgets (images, texts, buttons, text fields, scroll views),
// automatic layout, clipping, fades and played animations, and the UI
// system that lays them out, routes the pointer to them and draws them.
//
// A UI tree is ordinary scene objects under an object with a Canvas (and
// usually a CanvasScaler); every object in it carries a RectTransform.
// Layout units are the canvas's: pixels = units x Canvas::scaleFactor();
// world positions of UI objects are window pixels, y up. Install the system
// once per engine with InstallUiSystem(engine).
#include "platform/ui/button.h"
#include "platform/ui/callbacks.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area_fitter.h"
#include "platform/ui/screen_fade.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_animation.h"
#include "platform/ui/ui_system.h"
