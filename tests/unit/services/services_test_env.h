#pragma once
// The player record, the bridge and a fake plug-in, with the data folder
// and the read-only files in temporary folders, and a listener of the
// rewarded-video results.
#include <filesystem>
#include <vector>

#include "core/controller_message.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "services/controller_sdk.h"
#include "unit/data/record_test_env.h"

namespace services_test {

// Stands for a screen that offers a rewarded video.
struct RewardListener {
  void OnResult(bool watched) { results.push_back(watched); }
  std::vector<bool> results;
};

class ServicesTest : public game_test::RecordTest {
 protected:
  ServicesTest() : previousDataDir_(pf::DataDir()), previousAssets_(pf::AssetRoot()) {
    std::filesystem::create_directories(assets());
    pf::SetDataDir(dataDir());
    pf::SetAssetRoot(assets());
    sdk = SceneController<ControllerSDK>();
    hub = SceneController<ControllerMessage>();
    hub->OnAdsIncentCallBack.Subscribe(&reward, &RewardListener::OnResult);
  }
  ~ServicesTest() override {
    pf::SetDataDir(previousDataDir_);
    pf::SetAssetRoot(previousAssets_);
  }

  std::filesystem::path assets() const { return dataDir() / "assets"; }
  // Advances game time in frames of 0.1 s.
  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine().Step(0.1);
  }
  // The calls of one function sent to the plug-in.
  std::vector<game_test::FakePlugin::Call> CallsOf(const std::string& func) const {
    std::vector<game_test::FakePlugin::Call> found;
    for (const auto& c : plugin.calls)
      if (c[0] == func) found.push_back(c);
    return found;
  }

  ControllerSDK* sdk = nullptr;
  ControllerMessage* hub = nullptr;
  RewardListener reward;

 private:
  std::filesystem::path previousDataDir_;
  std::filesystem::path previousAssets_;
};

}  // namespace services_test
