#pragma once
// The ball shop and the coin store on the game's UI root (Game/Canvas with
// the view manager), with the game's screen files and pictures, the player
// record, the event hub, the localisation table in English, the ball
// controller (for its ownership bookkeeping) and a fake services plug-in. The
// catalogue is made by the test, kind by kind. Taps go through the real
// pointer input at the centre of a widget.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "balls/little_ball_info.h"
#include "balls/view_shop.h"
#include "balls/view_shop_item.h"
#include "balls/volley_controller.h"
#include "core/controller_message.h"
#include "data/controller_data.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "play/view_purchase.h"
#include "services/controller_sdk.h"
#include "ui/controller_view.h"
#include "ui/local_controller.h"
#include "unit/core/game_test_env.h"
#include "unit/ui/screen_test_base.h"

namespace shop_test {

// A kind of the catalogue as the ball table would give it.
struct KindRow {
  std::int32_t id = 0;
  std::int32_t cost = 0;
  std::int32_t stars = 1;
  std::int32_t sale = 0;
  std::string size = "10";
};

class ShopTest : public screen_test::ScreenTestBase<game_test::GameTest> {
 protected:
  ShopTest() : previousAssets_(pf::AssetRoot()) {
    pf::SetAssetRoot(BV_ASSETS_DIR);
    pf::InstallUiSystem(engine());
    input = engine().system<pf::InputSystem>();
    input->SetScreenSize({1080, 1920});
    record = scene().CreateObject("ControllerData")->AddComponent<ControllerData>();
    hub = SceneController<ControllerMessage>();
    local = scene().CreateObject("LocalController")->AddComponent<LocalController>();
    local->lType = LType::english;
    balls = scene().CreateObject("LittleBallLoads")->AddComponent<VolleyController>();
    canvas = scene().Add(pf::BuildPrefab("Game/Canvas"));
    views = canvas->GetComponent<ControllerView>();
    SceneController<ControllerSDK>();
  }
  ~ShopTest() override { pf::SetAssetRoot(previousAssets_); }

  // Adds a kind to the catalogue in table order; its ownership follows the
  // record's owned list and selection, as the catalogue's loading decides it.
  LittleBallInfo& AddKind(const KindRow& row) {
    auto info = std::make_shared<LittleBallInfo>();
    info->id = row.id;
    info->index = static_cast<std::int32_t>(record->dicBall.size());
    info->name = "ball_name_" + std::to_string(row.id);
    info->info = "ball_info_" + std::to_string(row.id);
    info->cost = row.cost;
    info->StarLevel = row.stars;
    info->saleLevel = row.sale;
    info->size = row.size;
    info->spName = "Balls/Balls_classic";
    std::string owned = "," + record->playerOwnballs + ",";
    if (owned.find("," + std::to_string(row.id) + ",") != std::string::npos)
      info->lockType = row.id == record->selectBall ? LockType::Used : LockType::Own;
    LittleBallInfo& added = *info;
    record->dicBall[row.id] = std::move(info);
    return added;
  }
  // Kinds 0 .. n-1, kind 0 free.
  void AddKinds(int n) {
    for (int id = 0; id < n; ++id) AddKind({.id = id, .cost = 100 * id});
  }

  void OpenShop() {
    views->ShowPop(ViewType::v_Shop, true);
    shop = Screen<ViewShop>(ViewType::v_Shop);
    ASSERT_NE(shop, nullptr);
    Frames(2);  // laid out
  }

  ViewShopItem& GridCard(std::int32_t id) { return *shop->gridCards().at(id); }
  ViewShopItem& DetailCard(std::int32_t id) { return *shop->detailCards().at(id); }

  game_test::FakePlugin plugin;
  pf::LogCapture log;
  pf::InputSystem* input = nullptr;
  ControllerData* record = nullptr;
  ControllerMessage* hub = nullptr;
  LocalController* local = nullptr;
  VolleyController* balls = nullptr;
  pf::GameObject* canvas = nullptr;
  ViewShop* shop = nullptr;

 private:
  std::filesystem::path previousAssets_;
};

}  // namespace shop_test
