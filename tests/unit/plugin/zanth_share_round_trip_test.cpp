// A share from the game's bridge through the desktop plug-in and back.
#include <gtest/gtest.h>

#include <memory>

#include "core/controller_message.h"
#include "data/controller_data.h"
#include "platform/files.h"
#include "platform/native_bridge.h"
#include "platform/resources.h"
#include "plugin/zanth_plugin.h"
#include "services/controller_sdk.h"
#include "unit/core/game_test_env.h"

namespace {

class ZanthShareRoundTrip : public game_test::GameTest {
 protected:
  ZanthShareRoundTrip() : previousDataDir_(pf::DataDir()), previousAssets_(pf::AssetRoot()) {
    pf::SetDataDir(dataDir());
    pf::SetAssetRoot(BV_ASSETS_DIR);
    engine().AddSystem(std::make_unique<pf::NativeMessageSystem>());
    InstallZanthPlugin(engine(), ServicesSettings{});
    record = scene().CreateObject("ControllerData")->AddComponent<ControllerData>();
    // The hub first, as the game scene holds them: the bridge also listens to
    // the hub's shares, and a share must still pay once.
    AddControllers<ControllerMessage, ControllerSDK>();
    sdk = ControllerSDK::Instance();
  }
  ~ZanthShareRoundTrip() override {
    pf::SetDataDir(previousDataDir_);
    pf::SetAssetRoot(previousAssets_);
  }

  ControllerData* record = nullptr;
  ControllerSDK* sdk = nullptr;

 private:
  std::filesystem::path previousDataDir_;
  std::filesystem::path previousAssets_;
};

TEST_F(ZanthShareRoundTrip, TheGamesPictureIsSharedAndEarnsTheReward) {
  record->SetMoney(100);
  sdk->Shares("");
  EXPECT_EQ(record->Money(), 100) << "the answer comes between frames";
  for (int i = 0; i < 3; ++i) engine().Step(1.0 / 60);

  EXPECT_EQ(record->Money(), 100 + ControllerSDK::kShareReward);
  const auto original = pf::ReadBinaryFile(std::filesystem::path(BV_ASSETS_DIR) / "share.jpg");
  ASSERT_TRUE(original);
  EXPECT_EQ(pf::ReadBinaryFile(dataDir() / "share.jpg"), original);
  EXPECT_EQ(pf::ReadBinaryFile(dataDir() / "services" / "shared" / "share.jpg"), original);
}

}  // namespace
