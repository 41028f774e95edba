/*
 * Sends the shared best level to the leaderboard through the services bridge, and does nothing
 * when there is no bridge; registration lasts from Awake to OnDestroy.
 */
#include "services/top_list_controller.h"

#include <string>

#include "core/static_data.h"
#include "platform/component_registry.h"
#include "services/controller_sdk.h"

PF_REGISTER_COMPONENT(TopListController)

void TopListController::Awake() { Single<TopListController>::Register(this); }

void TopListController::OnDestroy() { Single<TopListController>::Unregister(this); }

void TopListController::ReportTopLevel() {
  if (ControllerSDK* sdk = ControllerSDK::Instance())
    sdk->ReportScore(kLeaderboardId, std::to_string(StaticData::TopLevel));
}
