// The bridge's creation: its object's name, its share listener, the player
// record's services and the plug-in's start; and its end.
#include "core/controller_message.h"
#include "data/controller_data.h"
#include "services/controller_sdk.h"

// Plug-in answers are addressed to this name.
void ControllerSDK::Awake() {
  gameObject().SetName("ControllerSDK");
  if (ControllerMessage* hub = ControllerMessage::Instance())
    hub->OnShare.Subscribe(this, &ControllerSDK::ShareCallBack);
  RecordServices::Register(this);
  StartRoutine(Init());
}

void ControllerSDK::OnDestroy() {
  RecordServices::Unregister(this);
  Single<ControllerSDK>::OnDestroy();
}

// A second after start-up, so that the scene is up before the plug-in starts its services.
pf::Routine ControllerSDK::Init() {
  co_await pf::WaitSeconds{1};
  ControllerSDKCall(Func::init);
  ControllerSDKCall(Func::initAD);
}

void ControllerSDK::EventReport(const std::string& msg) {
  ControllerSDKCall(Func::EventStatic, {msg});
}

bool ControllerSDK::DebugOn() {
  return Single<ControllerData>::Instance() && Single<ControllerData>::Get().Debug;
}

void ControllerSDK::ShowAdTest() {
  ControllerMessage* hub = ControllerMessage::Instance();
  if (hub && hub->OnAdTestRequested.HasSubscribers()) hub->OnAdTestRequested.Fire();
}
