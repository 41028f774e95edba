#pragma once
// A bed for screens: a game run (data folder, store, fake plug-in) with the
// UI system, the UI root "Canvas" holding the view manager and its fade
// overlay, the event hub and the services bridge (which report each screen
// opened), and a temporary asset folder into which a test writes screens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "core/controller_message.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/controller_sdk.h"
#include "ui/controller_view.h"
#include "ui/view_base.h"
#include "ui/view_class_registry.h"
#include "unit/core/game_test_env.h"
#include "unit/temp_folder.h"
#include "unit/ui/screen_test_base.h"

namespace view_test {

// Counts what the view manager does to it.
class ProbeView : public pf::ComponentOf<ProbeView, ViewBase> {
 public:
  int refreshes = 0;
  int awakes = 0;
  void Awake() override { ++awakes; }
  void RefreshUI() override { ++refreshes; }
};

// Puts a screen class in place of a type's own for one test.
class ViewClassScope {
 public:
  template <class T>
  static ViewClassScope Use(ViewType type) {
    ViewClassScope scope(type);
    ViewClassRegistrar<T> registrar(type);
    return scope;
  }
  ViewClassScope(ViewClassScope&& other) noexcept
      : type_(other.type_), previous_(other.previous_), owns_(std::exchange(other.owns_, false)) {}
  ~ViewClassScope() {
    if (!owns_) return;
    if (previous_)
      RegisterViewClass(type_, *previous_);
    else
      UnregisterViewClass(type_);
  }

 private:
  explicit ViewClassScope(ViewType type) : type_(type) {
    if (const ViewClass* c = ViewClassOf(type)) previous_ = *c;
  }
  ViewType type_;
  std::optional<ViewClass> previous_;
  bool owns_ = true;
};

class ViewTest : public screen_test::ScreenTestBase<game_test::GameTest> {
 protected:
  ViewTest() {
    previousRoot_ = pf::AssetRoot();
    pf::SetAssetRoot(assets_);
    pf::InstallUiSystem(engine());
    engine().system<pf::InputSystem>()->SetScreenSize({1080, 1920});
    canvas = scene().CreateObject("Canvas");
    canvas->AddComponent<pf::RectTransform>();
    canvas->AddComponent<pf::CanvasScaler>();
    canvas->AddComponent<pf::Canvas>();
    pf::GameObject* fade = scene().CreateObject("screenFadeTexture", canvas);
    fade->AddComponent<pf::RectTransform>()->FillParent();
    overlay = fade->AddComponent<pf::ScreenFade>();
    fade->SetActive(false);
    views = canvas->AddComponent<ControllerView>();
    views->screenFadeTexture = overlay;
    AddControllers<ControllerMessage, ControllerSDK>();
  }
  ~ViewTest() override { pf::SetAssetRoot(previousRoot_); }

  // A screen resource "View/<name>": a rectangle filling the canvas, with
  // further JSON keys as given (components, children).
  void WriteScreen(ViewType type, const std::string& extra = "") {
    WriteAsset("View/" + std::string(ViewTypeName(type)) + ".json",
               "{\"name\": \"" + std::string(ViewTypeName(type)) +
                   "\", \"components\": [{\"type\": \"RectTransform\"}" + extra + "]}");
  }
  void WriteAsset(const std::string& name, const std::string& text) {
    std::filesystem::path file = assets_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  int Order(ViewType type) { return views->Registered(type)->gameObject().siblingIndex(); }
  int Opened(ViewType type) {
    return plugin.EventCount("打开界面:" + std::string(ViewTypeName(type)));
  }

  game_test::FakePlugin plugin;
  pf::LogCapture log;
  pf::GameObject* canvas = nullptr;
  pf::ScreenFade* overlay = nullptr;

 private:
  test_support::TempFolder assetsFolder_{"bv_views"};
  std::filesystem::path assets_ = assetsFolder_.path();
  std::filesystem::path previousRoot_;
};

}  // namespace view_test
