/*
 * Gives UI tests a scene to fill and a pointer to drive. Press, MoveTo and Release queue one input
 * event and then run a frame, so a test can check the effect as soon as they return. The EventLog
 * components attached through Log write to the one events vector, which keeps the order of events
 * across objects.
 */
#pragma once
// A UI test bed: an engine with input and UI systems, a 1080 x 1920 window
// and a canvas whose reference resolution is the same, so that one layout
// unit is one pixel and the canvas's centre is pixel (540, 960).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace ui_test {

// Writes every pointer event it receives as "<object>:<event>".
class EventLog : public pf::ComponentOf<EventLog, pf::PointerHandler> {
 public:
  // Must be set before the first event arrives, since Note writes through it; Log does this right
  // after adding the component.
  std::vector<std::string>* lines = nullptr;
  bool drags = false;

  void OnPointerDown(const pf::PointerEvent&) override { Note("down"); }
  void OnPointerUp(const pf::PointerEvent&) override { Note("up"); }
  void OnPointerClick(const pf::PointerEvent&) override { Note("click"); }
  void OnPointerEnter(const pf::PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const pf::PointerEvent&) override { Note("exit"); }
  void OnSelect() override { Note("select"); }
  void OnDeselect() override { Note("deselect"); }
  bool HandlesDrag() const override { return drags; }
  void OnBeginDrag(const pf::PointerEvent&) override { Note("begindrag"); }
  void OnEndDrag(const pf::PointerEvent&) override { Note("enddrag"); }

 private:
  void Note(const char* what) { lines->push_back(gameObject().name() + ":" + what); }
};

class UiTest : public ::testing::Test {
 public:
  UiTest() {
    // Comes first because the input system is looked up next and nothing else here adds one. The
    // window size is set before the canvas is made.
    ui = pf::InstallUiSystem(engine);
    input = engine.system<pf::InputSystem>();
    input->SetScreenSize({1080, 1920});
    canvas = MakeCanvas("Canvas");
  }

  pf::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    pf::GameObject* o = engine.scene().CreateObject(name);
    o->AddComponent<pf::RectTransform>();
    o->AddComponent<pf::CanvasScaler>();
    o->AddComponent<pf::Canvas>()->sortingOrder = sortingOrder;
    return o;
  }

  // A rectangle with point anchors at the parent's centre, unless told otherwise.
  pf::RectTransform* Rect(const std::string& name, pf::GameObject* parent, pf::Vec2 size,
                          pf::Vec2 anchoredPosition = {}, pf::Vec2 anchorMin = {0.5f, 0.5f},
                          pf::Vec2 anchorMax = {0.5f, 0.5f}, pf::Vec2 pivot = {0.5f, 0.5f}) {
    pf::GameObject* o = engine.scene().CreateObject(name, parent);
    auto* r = o->AddComponent<pf::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->sizeDelta = size;
    // Set last, so that the anchors, pivot and size are already in place when the setter positions
    // the object.
    r->SetAnchoredPosition(anchoredPosition);
    return r;
  }

  pf::Image* Panel(const std::string& name, pf::GameObject* parent, pf::Vec2 size,
                   pf::Vec2 anchoredPosition = {}) {
    return Rect(name, parent, size, anchoredPosition)->gameObject().AddComponent<pf::Image>();
  }

  EventLog* Log(pf::GameObject* o, bool drags = false) {
    auto* log = o->AddComponent<EventLog>();
    // Points into the fixture, so the log is usable only while the test object lives.
    log->lines = &events;
    log->drags = drags;
    return log;
  }

  void Step(double seconds = 1.0 / 60) { engine.Step(seconds); }
  void MoveTo(pf::Vec2 p) {
    input->QueuePointerMove(p);
    Step();
  }
  void Press(pf::Vec2 p) {
    input->QueuePointerDown(p);
    Step();
  }
  void Release(pf::Vec2 p) {
    input->QueuePointerUp(p);
    Step();
  }
  // Takes two frames, one for the press and one for the release, so the two are never handled in
  // the same frame.
  void Tap(pf::Vec2 p) {
    Press(p);
    Release(p);
  }

  // Holds the scene and the systems; ui, input and canvas below only point to what was made
  // through it.
  pf::Engine engine;
  pf::UiSystem* ui = nullptr;
  pf::InputSystem* input = nullptr;
  pf::GameObject* canvas = nullptr;
  std::vector<std::string> events;
};

}  // namespace ui_test
