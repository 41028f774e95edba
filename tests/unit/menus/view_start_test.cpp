// The start screen in the real game scene: how it appears after the first
// launch, what each button leads to, the coin count and the ball picture that
// follow the game, the developer's start-level field and the localised words.
#include "menus/view_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "achievements/achievement_controller.h"
#include "achievements/view_achievement.h"
#include "balls/little_ball_info.h"
#include "core/controller_message.h"
#include "core/launch_settings.h"
#include "data/controller_data.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/native_bridge.h"
#include "platform/physics.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "ui/controller_view.h"
#include "ui/local_controller.h"
#include "ui/local_text.h"
#include "ui/system_language.h"
#include "ui/view_move_out.h"
#include "unit/core/game_test_env.h"

namespace {

// Stands in for the services plug-in; notes, for every analytics event,
// which sounds were playing when it arrived.
class RecordingPlugin {
 public:
  struct Event {
    std::string text;
    std::vector<std::string> soundsPlaying;
  };

  explicit RecordingPlugin(const pf::AudioSystem* audio) {
    pf::NativeClass native;
    native.call = [this, audio](const std::string& f, const std::string& a, const std::string&) {
      functions.push_back(f);
      if (f == "EventStatic") events.push_back({a, audio->PlayingClipNames()});
    };
    native.callString = [](const std::string&, const std::string&, const std::string&) {
      return std::string();
    };
    pf::RegisterNativeClass(game_test::FakePlugin::kName, std::move(native));
  }
  ~RecordingPlugin() { pf::UnregisterNativeClass(game_test::FakePlugin::kName); }
  RecordingPlugin(const RecordingPlugin&) = delete;
  RecordingPlugin& operator=(const RecordingPlugin&) = delete;

  std::vector<std::string> EventTexts() const {
    std::vector<std::string> texts;
    for (const Event& e : events) texts.push_back(e.text);
    return texts;
  }
  int Calls(const std::string& function) const {
    return static_cast<int>(std::count(functions.begin(), functions.end(), function));
  }
  void Forget() {
    functions.clear();
    events.clear();
  }

  std::vector<std::string> functions;
  std::vector<Event> events;
};

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The game scene as the game runs it, on a 1080 x 1920 screen, in one
// language, from an empty data folder unless a test stores values first.
class StartScreenTest : public game_test::GameTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  // The transition (0.5 s), the slide's wait (0.5 s) and the slide itself.
  static constexpr double kSettled = 2.5;

  StartScreenTest() : previousAssets_(pf::AssetRoot()) {
    pf::SetAssetRoot(BV_ASSETS_DIR);
    SetLanguage("english");
    pf::InstallUiSystem(engine());
    input = engine().system<pf::InputSystem>();
    input->SetScreenSize({1080, 1920});
    engine().AddSystem(std::make_unique<pf::PhysicsSystem>(
        pf::LoadPhysicsSettings().value_or(pf::PhysicsSettings{})));
    audio = engine().AddSystem(
        std::make_unique<pf::AudioSystem>(pf::AudioSystem::Options{.forceSilent = true}));
    plugin = std::make_unique<RecordingPlugin>(audio);
  }
  ~StartScreenTest() override {
    SetLaunchSettings({});
    ClearLanguageOverride();
    pf::SetAssetRoot(previousAssets_);
  }

  void SetLanguage(const std::string& name) { ASSERT_TRUE(SetLanguageOverride(name, nullptr)); }

  // Loads the game scene; before its first frame, whatever the test wants
  // to change in the freshly woken scene.
  void Launch(const std::function<void()>& beforeFirstFrame = {}) {
    ASSERT_TRUE(pf::LoadSceneFile("Scenes/Game", scene()));
    record = Single<ControllerData>::Instance();
    ASSERT_NE(record, nullptr);
    if (beforeFirstFrame) beforeFirstFrame();
    Run(kSettled);
    views = ControllerView::Instance();
    start = dynamic_cast<ViewStart*>(views->Registered(ViewType::v_Start));
    ASSERT_NE(start, nullptr);
    hub = ControllerMessage::Instance();
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine().Step(kFrame);
  }

  // A press and a release at the centre of the top-most visible widget of
  // that name, as a finger would; false when none is on screen.
  bool Tap(const std::string& name) {
    pf::ScreenRect rect;
    if (!pf::TopmostVisibleWidgetNamed(name, &rect)) return false;
    pf::Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    input->QueuePointerDown(centre);
    engine().Step(kFrame);
    input->QueuePointerUp(centre);
    engine().Step(kFrame);
    return true;
  }

  std::vector<std::string> Visible() { return pf::VisibleWidgetNames(); }

  pf::InputSystem* input = nullptr;
  pf::AudioSystem* audio = nullptr;
  std::unique_ptr<RecordingPlugin> plugin;
  ControllerData* record = nullptr;
  ControllerView* views = nullptr;
  ViewStart* start = nullptr;
  ControllerMessage* hub = nullptr;
  pf::LogCapture log;

 private:
  std::filesystem::path previousAssets_;
};

// Every widget of the two halves, by name; none of them may be on screen
// while the halves are away.
const char* kHalfWidgets[] = {"ButtonStar", "Set",   "purchase",   "money",
                              "logo_local", "Shop",  "GameCenter", "achievement",
                              "ballselect", "balls", "bottom"};

}  // namespace

TEST_F(StartScreenTest, TheFirstLaunchShowsTheStartScreenWithItsHalvesSlidInAndTheStoredCoins) {
  Launch([this] { record->SetMoney(4321); });

  EXPECT_TRUE(start->Active());
  EXPECT_EQ(start->money->text, "4321");
  EXPECT_EQ(start->moveout->top->anchoredPosition().y, 0);
  EXPECT_EQ(start->moveout->bot->anchoredPosition().y, 0);
  std::vector<std::string> visible = Visible();
  for (const char* name : kHalfWidgets) EXPECT_TRUE(Contains(visible, name)) << name;
  EXPECT_FALSE(Contains(visible, "InputField"));  // the developer's field is off
  EXPECT_EQ(log.Count("ui cannot find obj:"), 0);
}

// The halves jump off screen when the screen is shown and come back after
// half a second; sliding away, they leave the screen and the motion ends.
TEST_F(StartScreenTest, TheHalvesLeaveTheScreenWhollyAtBothEndsOfTheirSlides) {
  Launch();
  start->Hide();
  start->Show();
  Run(0.1);
  std::vector<std::string> visible = Visible();
  for (const char* name : kHalfWidgets) EXPECT_FALSE(Contains(visible, name)) << name;
  Run(kSettled);
  EXPECT_EQ(start->moveout->top->anchoredPosition().y, 0);

  start->moveout->MoveOut();
  Run(kSettled);
  EXPECT_GE(start->moveout->top->anchoredPosition().y, 1400);
  EXPECT_LE(start->moveout->bot->anchoredPosition().y, -1200);
  visible = Visible();
  for (const char* name : kHalfWidgets) EXPECT_FALSE(Contains(visible, name)) << name;
  // Ended: the halves stay where the slide stopped.
  float top = start->moveout->top->anchoredPosition().y;
  Run(0.5);
  EXPECT_EQ(start->moveout->top->anchoredPosition().y, top);
}

TEST_F(StartScreenTest, TheCoinCountFollowsTheGameWhileShownAndCatchesUpWhenShownAgain) {
  Launch();
  record->SetMoney(500);
  hub->OnMoney.Fire();
  EXPECT_EQ(start->money->text, "500");

  start->Hide();
  record->SetMoney(600);
  hub->OnMoney.Fire();
  EXPECT_EQ(start->money->text, "500");

  start->Show();
  EXPECT_EQ(start->money->text, "600");
}

TEST_F(StartScreenTest, TheBallPictureFollowsTheSelectedBall) {
  Launch();
  ASSERT_TRUE(record->dicBall.contains(0) && record->dicBall.contains(3));
  EXPECT_EQ(start->ballselect->sprite, record->dicBall[0]->mSprite());

  record->SetSelectBall(3);
  hub->OnSelectBall.Fire();
  EXPECT_EQ(start->ballselect->sprite, record->dicBall[3]->mSprite());

  start->Hide();
  record->SetSelectBall(5);
  hub->OnSelectBall.Fire();
  EXPECT_EQ(start->ballselect->sprite, record->dicBall[3]->mSprite());
  start->Show();
  EXPECT_EQ(start->ballselect->sprite, record->dicBall[5]->mSprite());
}

// Pop-ups whose screens are not built yet are still asked for: the view
// manager reports the opening and says in its log that it has no screen.
struct PopUpButton {
  const char* button;
  const char* opened;
};

class StartScreenPopUpTest : public StartScreenTest,
                             public ::testing::WithParamInterface<PopUpButton> {};

TEST_P(StartScreenPopUpTest, AButtonReportsTheClickThenAsksForItsPopUp) {
  Launch();
  plugin->Forget();
  ASSERT_TRUE(Tap(GetParam().button));
  Run(0.1);
  std::vector<std::string> events = plugin->EventTexts();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], std::string("主界面点击") + GetParam().button);
  EXPECT_EQ(events[1], GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StartScreenPopUpTest,
                         ::testing::Values(PopUpButton{"Set", "打开界面:v_Set"},
                                           PopUpButton{"Shop", "打开界面:v_Shop"},
                                           PopUpButton{"purchase", "打开界面:v_Purchase"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(StartScreenTest, TheLeaderboardButtonOpensThePlatformLeaderboards) {
  Launch();
  plugin->Forget();
  ASSERT_TRUE(Tap("GameCenter"));
  EXPECT_EQ(plugin->EventTexts(), (std::vector<std::string>{"主界面点击GameCenter", "GameCenter"}));
  EXPECT_EQ(plugin->Calls("GameCenter"), 1);
}

TEST_F(StartScreenTest, TheAchievementButtonOpensTheAchievementList) {
  Launch();
  ASSERT_NE(Single<AchievementController>::Instance(), nullptr);
  ViewAchievement* list = Single<AchievementController>::Instance()->achievementList;
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->Active());
  plugin->Forget();

  ASSERT_TRUE(Tap("achievement"));
  EXPECT_EQ(plugin->EventTexts().at(0), "主界面点击achievement");
  EXPECT_TRUE(list->Active());
}

TEST_F(StartScreenTest, TheStartButtonStartsAGameCountsThePlayAndAsksForTheBannerLater) {
  Launch();
  plugin->Forget();
  ASSERT_TRUE(Tap("ButtonStar"));

  ASSERT_FALSE(plugin->events.empty());
  EXPECT_EQ(plugin->events[0].text, "主界面点击ButtonStar");
  EXPECT_FALSE(
      Contains(plugin->events[0].soundsPlaying, "Sounds/button"));  // the event comes first
  EXPECT_TRUE(Contains(audio->PlayingClipNames(), "Sounds/button"));
  EXPECT_TRUE(Contains(audio->PlayingClipNames(), "Sounds/music_loop"));
  EXPECT_EQ(prefs().GetInt("playCount", -1), 1);
  EXPECT_GT(start->moveout->top->anchoredPosition().y, 0);  // sliding away
  Run(0.6);
  EXPECT_TRUE(Contains(plugin->EventTexts(), "打开界面:v_GameMain"));

  Run(24);
  EXPECT_EQ(plugin->Calls("adsBanner"), 0);
  Run(1);
  EXPECT_EQ(plugin->Calls("adsBanner"), 1);
}

TEST_F(StartScreenTest, EachStartOfAGameAddsExactlyOneToThePlayCount) {
  Launch();
  for (int plays = 1; plays <= 3; ++plays) {
    views->MainView();
    Run(kSettled);
    ASSERT_TRUE(Tap("ButtonStar")) << plays;
    EXPECT_EQ(prefs().GetInt("playCount", -1), plays);
    Run(1);
  }
}

// With the developer's switch the field sets the level of the next new
// game; what is not a whole number of at least 1 leaves it as it was.
TEST_F(StartScreenTest, TheDeveloperStartLevelFieldSetsTheStartLevelFromWholeNumbers) {
  SetLaunchSettings({.debugLevel = 1});
  Launch();
  ASSERT_TRUE(Contains(Visible(), "InputField"));
  EXPECT_EQ(start->input->text(), "1");

  struct Typed {
    const char* text;
    int startLevel;
  };
  const Typed cases[] = {{"12", 12}, {"", 12}, {"-", 12},       {"0", 12},
                         {"-3", 12}, {"7", 7}, {"99999", 99999}};
  for (const Typed& c : cases) {
    start->input->SetText(c.text);
    EXPECT_EQ(record->StartLevel, c.startLevel) << "\"" << c.text << "\"";
  }
}

TEST_F(StartScreenTest, WithoutTheDeveloperSwitchTheFieldIsHiddenAndTheStartLevelIsOne) {
  Launch([this] { record->StartLevel = 9; });
  EXPECT_FALSE(start->input->gameObject().activeSelf());
  EXPECT_EQ(start->input->text(), "1");
  EXPECT_EQ(record->StartLevel, 1);
}

// Words on the screen, the logo's words included, in the language of the run.
struct Language {
  const char* name;
  const char* play;
  const char* shop;
};

class StartScreenLanguageTest : public StartScreenTest,
                                public ::testing::WithParamInterface<Language> {};

TEST_P(StartScreenLanguageTest, ShowsItsLabelsAndItsLogoInTheLanguageOfTheRun) {
  SetLanguage(GetParam().name);
  Launch();
  auto* play = start->gameObject().Find("BG/top/ButtonStar/label_local")->GetComponent<pf::Text>();
  auto* shop = start->gameObject().Find("BG/bot/bottom/Shop/label_local")->GetComponent<pf::Text>();
  EXPECT_EQ(play->text, GetParam().play);
  EXPECT_EQ(shop->text, GetParam().shop);

  auto* logo = start->gameObject().Find("BG/top/logo_local")->GetComponent<pf::Image>();
  ASSERT_NE(logo->sprite, nullptr);
  EXPECT_EQ(logo->sprite->name(), std::string("Localization/") + GetParam().name + "/start_logo");
  EXPECT_EQ(logo->rectTransform()->rect().size(), (pf::Vec2{900, 400}));
}

INSTANTIATE_TEST_SUITE_P(Languages, StartScreenLanguageTest,
                         ::testing::Values(Language{"english", "Play", "Balls"},
                                           Language{"chinese", "开始游戏", "小球"},
                                           Language{"chinesetraditional", "開始遊戲", "小球"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartScreenTest, EveryLocalisedTextOfTheScreenHasItsKeyInEveryLanguage) {
  Launch();
  ASSERT_FALSE(start->ltxt.empty());
  for (LocalText* text : start->ltxt) {
    std::string key = NormaliseLocalKey(text->key);
    for (LType language : {LType::english, LType::chinese, LType::chinesetraditional}) {
      const LocalTexts& texts = Single<LocalController>::Instance()->dic[language];
      auto found = texts.find(key);
      EXPECT_TRUE(found != texts.end() && !found->second.empty())
          << text->key << " in " << LTypeName(language);
    }
  }
}
