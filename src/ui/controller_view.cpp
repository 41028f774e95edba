/*
 * Loads screens from resources, keeps them by type in dicUI, and hands show requests to the
 * routines that switch them. A request first makes sure its type is loaded: LoadView either
 * registers the screen or records a reason in unavailable_. The showing code then asks
 * ScreenToShow, which turns a missing screen into an error line with that reason. The message box
 * is shown directly through msgBox, without a routine. Awake and OnDestroy tie the ad test
 * subscription to this object's life.
 */
#include "ui/controller_view.h"

#include <utility>

#include "core/controller_message.h"
#include "core/log_texts.h"
#include "core/system_texts.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/controller_sdk.h"
#include "ui/view_base.h"
#include "ui/view_class_registry.h"
#include "ui/view_messagebox.h"

PF_REGISTER_COMPONENT(ControllerView)

ControllerView::ControllerView(const ControllerView& other)
    : ComponentOf(other),
      ResPath(other.ResPath),
      UIRoots(other.UIRoots),
      screenFadeTexture(other.screenFadeTexture),
      fadeInDuration(other.fadeInDuration),
      fadeOutDuration(other.fadeOutDuration),
      fadeInAlpha(other.fadeInAlpha),
      fadeOutAlpha(other.fadeOutAlpha) {}

void ControllerView::Awake() {
  if (ControllerMessage* hub = ControllerMessage::Instance())
    hub->OnAdTestRequested.Subscribe(this, &ControllerView::ShowAdTest);
}

void ControllerView::OnDestroy() {
  // The subscription names this object, so it has to end before the object does.
  if (ControllerMessage* hub = ControllerMessage::Existing())
    hub->OnAdTestRequested.Unsubscribe(this, &ControllerView::ShowAdTest);
  Single<ControllerView>::OnDestroy();
}

void ControllerView::ShowAdTest() { ShowPop(ViewType::v_ADTest, true); }

void ControllerView::ShowUI(ViewType type, bool HideOther, bool now) {
  // Loading comes before the transition starts, so the prefab is built before the fade begins and
  // not in the middle of it.
  if (!dicUI.contains(type)) LoadView(type);
  if (now)
    ShowUIMain(type, HideOther);
  else
    StartRoutine(ShowUISync(type, HideOther));
}

void ControllerView::ShowPop(ViewType type, bool active) {
  // This also runs for a request to hide, so hiding a pop-up that was not loaded yet builds it
  // first.
  if (!dicUI.contains(type)) LoadView(type);
  StartRoutine(ShowPopSync(type, active));
}

void ControllerView::ShowMessageBox(const std::string& msg, std::function<void(bool)> OnClick) {
  if (!msgBox) LoadView(ViewType::v_Messagebox);
  if (!msgBox) {
    // Called for its error line. OnClick is dropped without being called, so the caller gets no
    // answer when the box cannot be loaded.
    ScreenToShow(ViewType::v_Messagebox);
    return;
  }
  msgBox->Show(msg, std::move(OnClick));
  msgBox->gameObject().SetAsLastSibling();
}

void ControllerView::LoadView(ViewType uiType) {
  // Nothing removes an entry from unavailable_, so one failure is final for the life of this
  // object.
  if (dicUI.contains(uiType) || unavailable_.contains(uiType)) return;
  pf::LogInfo(log_text::kScreenLoadingPrefix + std::to_string(pf::RealTimeSinceStart()));
  if (!UIRoots) UIRoots = pf::ActiveScene().Find("Canvas");
  std::string resource = ResPath + std::string(ViewTypeName(uiType));
  if (!UIRoots) {
    unavailable_[uiType] = "there is no UI root \"Canvas\"";
    return;
  }
  if (!pf::ResolveResource(resource, {".json"})) {
    unavailable_[uiType] = "there is no resource " + resource;
    return;
  }
  std::unique_ptr<pf::GameObject> built = pf::BuildPrefab(resource);
  if (!built) {
    unavailable_[uiType] = "its resource " + resource + " cannot be built";
    return;
  }
  // Deactivated before it joins the UI root, so that loading a screen does not show it.
  built->SetActive(false);
  built->SetLocalPosition({0, 0, 0});
  built->SetLocalRotation(0);
  built->SetLocalScale({1, 1, 1});
  // The UI root takes ownership of the object; dicUI and msgBox hold plain pointers, which ClearUI
  // has to drop when it destroys the screen.
  pf::GameObject* screenObject = UIRoots->AddChild(std::move(built));
  ViewBase* screen = BindViewClass(uiType, *screenObject);
  if (!screen) {
    unavailable_[uiType] = "no screen class is registered for it by its binding rule";
    return;
  }
  if (uiType == ViewType::v_Messagebox) msgBox = dynamic_cast<ViewMessagebox*>(screen);
  dicUI.emplace(uiType, screen);
}

void ControllerView::ClearUI(ViewType type) {
  auto it = dicUI.find(type);
  if (it == dicUI.end()) return;
  // Cleared along with the screen, so that the next ShowMessageBox loads a new box instead of
  // using a dangling pointer.
  if (it->second == static_cast<ViewBase*>(msgBox)) msgBox = nullptr;
  pf::ActiveScene().Destroy(&it->second->gameObject());
  dicUI.erase(it);
}

void ControllerView::StartGame() { ShowUI(ViewType::v_GameMain, true, false); }

void ControllerView::MainView() { ShowUI(ViewType::v_Start, true, false); }

void ControllerView::PauseGame(bool pause) { ShowPop(ViewType::v_Set, pause); }

ViewBase* ControllerView::Registered(ViewType type) const {
  auto it = dicUI.find(type);
  return it == dicUI.end() ? nullptr : it->second;
}

std::vector<std::string> ControllerView::LoadAllScreens() {
  std::vector<std::string> failures;
  for (auto type = ViewType::Default; type <= kLastViewType;
       type = static_cast<ViewType>(static_cast<std::int32_t>(type) + 1)) {
    // The loop steps through every number from Default to kLastViewType; one without a registered
    // class is passed over and not reported as a failure.
    if (!ViewClassOf(type)) continue;
    LoadView(type);
    // LoadView returns nothing, so success is read from the registry.
    if (!Registered(type)) failures.push_back(CannotShow(type));
  }
  return failures;
}

std::string ControllerView::CannotShow(ViewType type) const {
  auto reason = unavailable_.find(type);
  // No recorded reason means that LoadView has not failed for this type, for example when ClearUI
  // removed its screen.
  return "cannot show " + std::string(ViewTypeName(type)) + ": " +
         (reason == unavailable_.end() ? std::string("it is not loaded") : reason->second);
}

ViewBase* ControllerView::ScreenToShow(ViewType type) {
  if (ViewBase* screen = Registered(type)) return screen;
  pf::LogError(CannotShow(type));
  return nullptr;
}

void ControllerView::ReportOpened(ViewType type) {
  if (auto* sdk = ControllerSDK::Instance())
    sdk->EventReport(event_text::kScreenOpenedPrefix + std::string(ViewTypeName(type)));
}
