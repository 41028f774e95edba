// LocalText and LocalImage on widgets, with the controller of a small table
// and pictures in a temporary asset folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/text_asset.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "ui/local_controller.h"
#include "ui/local_image.h"
#include "ui/local_text.h"
#include "ui/system_language.h"
#include "unit/temp_folder.h"

namespace {

const std::string kTable =
    "texts\nfree\nwhere,key,english,chinese,chinesetraditional\nfree\n"
    "menu,start,Play,开始,開始\n"
    "menu,back,Back,返回,返回\n";

// The folders are created first because ofstream doesn't make them. The stream is a temporary, so
// the file is closed and complete when the function returns.
void WriteSvg(const std::filesystem::path& file, int width, int height) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width
                      << "\" height=\"" << height << "\"><rect width=\"" << width << "\" height=\""
                      << height << "\" fill=\"#ff0000\"/></svg>";
}

class LocalWidgets : public ::testing::Test {
 protected:
  // title exists both in View and in the chinese folder, with different sizes, so a test can tell
  // which one is shown. plain has no chinese version, and no folder is made for english.
  LocalWidgets() {
    WriteSvg(assets_ / "View/title.svg", 200, 50);
    WriteSvg(assets_ / "View/plain.svg", 40, 40);
    WriteSvg(assets_ / "Localization/chinese/title.svg", 300, 80);
    // Has to be read before the next line replaces it.
    previousRoot_ = pf::AssetRoot();
    pf::SetAssetRoot(assets_);
  }
  ~LocalWidgets() override {
    // Members are destroyed only after this body, so the engine is ended by hand while its widgets
    // still have their asset root and language.
    engine_.reset();
    ClearLanguageOverride();
    pf::SetAssetRoot(previousRoot_);
  }

  // Must run before the frame in which the widgets localise themselves. A failed ASSERT leaves
  // just this function, not the test that called it.
  void CreateController(LType language) {
    ASSERT_TRUE(SetLanguageOverride(LTypeName(language), nullptr));
    pf::GameObject* object = scene().CreateObject("LocalController");
    // Kept inactive until localtext is set, so the controller starts up with the small table.
    object->SetActive(false);
    object->AddComponent<LocalController>()->localtext = std::make_shared<TextAsset>(kTable);
    object->SetActive(true);
  }

  // The object has no LocalText yet; each test adds it, so that it can first choose the text, the
  // key or the frame.
  pf::Text* TextWidget(const std::string& authored) {
    pf::GameObject* object = scene().CreateObject("titlelocal");
    object->AddComponent<pf::RectTransform>();
    auto* text = object->AddComponent<pf::Text>();
    text->text = authored;
    return text;
  }

  pf::Image* ImageWidget(const std::string& picture) {
    pf::GameObject* object = scene().CreateObject("imagelocal");
    object->AddComponent<pf::RectTransform>();
    auto* image = object->AddComponent<pf::Image>();
    // Resolved below the asset root, so "View/title" is the 200 by 50 file written by the
    // constructor.
    image->sprite = pf::Sprite::LoadResource(picture);
    return image;
  }

  // Widgets pick up their text or picture during the first step after they are added.
  void NextFrame() { engine_->Step(1.0 / 60); }
  pf::Scene& scene() { return engine_->scene(); }

  // The order of these members matters: assets_ is taken from assetsFolder_, and the folder and
  // log_ are destroyed after engine_.
  test_support::TempFolder assetsFolder_{"bv_local"};
  std::filesystem::path assets_ = assetsFolder_.path();
  std::filesystem::path previousRoot_;
  pf::LogCapture log_;
  std::unique_ptr<pf::Engine> engine_ = std::make_unique<pf::Engine>();
};

}  // namespace

TEST_F(LocalWidgets, ATextTakesItsAuthoredWordAsTheKeyInLowerCase) {
  CreateController(LType::chinese);
  pf::Text* text = TextWidget("START");
  auto* local = text->gameObject().AddComponent<LocalText>();

  local->Local();  // before the first frame it has no widget yet
  EXPECT_EQ(text->text, "START");
  NextFrame();
  // The key keeps the case it was authored in. It is lower-cased only for the lookup, where
  // "start" gives 开始.
  EXPECT_EQ(local->key, "START");
  EXPECT_EQ(text->text, "开始");
}

TEST_F(LocalWidgets, ATextKeySetInTheSceneWinsOverTheAuthoredText) {
  CreateController(LType::english);
  pf::Text* text = TextWidget("start");
  // Set before the first frame; after it the key would already have been taken from the widget's
  // text.
  text->gameObject().AddComponent<LocalText>()->key = "back";
  NextFrame();
  EXPECT_EQ(text->text, "Back");
}

// The authored word is a key and not a fallback, so it gives way to an empty text when the table
// has no such entry.
TEST_F(LocalWidgets, ATextWithAKeyTheTableLacksShowsNothing) {
  CreateController(LType::english);
  pf::Text* text = TextWidget("nosuchkey");
  text->gameObject().AddComponent<LocalText>();
  NextFrame();
  EXPECT_EQ(text->text, "");
}

TEST_F(LocalWidgets, ATextLocalisesItselfAgainEachTimeItIsShown) {
  CreateController(LType::english);
  pf::Text* text = TextWidget("start");
  text->gameObject().AddComponent<LocalText>();
  NextFrame();
  text->text = "changed by a screen";

  // No frame runs between here and the check, so activation itself localises. The key was kept
  // from the first frame; taken again from the changed text it would find nothing.
  text->gameObject().SetActive(false);
  text->gameObject().SetActive(true);
  EXPECT_EQ(text->text, "Play");
}

// Without a controller there is nobody to ask, and the authored text stays, unlike with a
// controller that lacks the key.
TEST_F(LocalWidgets, ATextLeftAloneWithoutAController) {
  pf::Text* text = TextWidget("start");
  text->gameObject().AddComponent<LocalText>();
  NextFrame();
  EXPECT_EQ(text->text, "start");
}

TEST_F(LocalWidgets, AnImageShowsTheLanguagesPictureAtThatPicturesOwnSize) {
  CreateController(LType::chinese);
  pf::Image* image = ImageWidget("View/title");
  image->gameObject().AddComponent<LocalImage>();
  NextFrame();

  ASSERT_NE(image->sprite, nullptr);
  // Only the last part of "View/title" is used, looked up below the language's folder.
  EXPECT_EQ(image->sprite->name(), "Localization/chinese/title");
  // 300 by 80 is the size of the chinese file; the picture it replaces is 200 by 50.
  EXPECT_EQ(image->rectTransform()->rect().size(), (pf::Vec2{300, 80}));
  EXPECT_TRUE(log_.Contains(pf::LogLevel::Info, "chinese"));
}

TEST_F(LocalWidgets, AnImageKeepsItsSizeWhenResetSizeIsOff) {
  CreateController(LType::chinese);
  pf::Image* image = ImageWidget("View/title");
  // Matches neither picture, so a reset to either size would be noticed.
  image->rectTransform()->SetSize({120, 30});
  image->gameObject().AddComponent<LocalImage>()->ResetSize = false;
  NextFrame();

  EXPECT_EQ(image->sprite->name(), "Localization/chinese/title");
  EXPECT_EQ(image->rectTransform()->rect().size(), (pf::Vec2{120, 30}));
}

// Covers an image whose picture has no chinese version and an image with no picture at all.
TEST_F(LocalWidgets, AnImageWithoutAPictureInTheLanguagesFolderKeepsItsOwnQuietly) {
  CreateController(LType::chinese);
  pf::Image* plain = ImageWidget("View/plain");
  plain->gameObject().AddComponent<LocalImage>();
  pf::Image* empty = ImageWidget("View/plain");
  empty->sprite = nullptr;
  empty->gameObject().AddComponent<LocalImage>();
  NextFrame();

  EXPECT_EQ(plain->sprite->name(), "View/plain");
  // ImageWidget sets no size, so this is the size the rect started with. 40 by 40 would mean that
  // the size was reset although no picture was replaced.
  EXPECT_EQ(plain->rectTransform()->rect().size(), (pf::Vec2{100, 100}));
  EXPECT_EQ(empty->sprite, nullptr);
  EXPECT_FALSE(log_.Contains(pf::LogLevel::Error, ""));
}

// A chinese title exists, but it must not be used for english, which has no folder here.
TEST_F(LocalWidgets, AnImageLooksOnlyInTheCurrentLanguagesFolder) {
  CreateController(LType::english);
  pf::Image* title = ImageWidget("View/title");
  title->gameObject().AddComponent<LocalImage>();
  NextFrame();
  EXPECT_EQ(title->sprite->name(), "View/title");
}

TEST_F(LocalWidgets, LoadSpNamesThePictureInTheCurrentLanguagesFolder) {
  CreateController(LType::chinese);
  // The object has no Image and no frame has run; loadSp needs just the controller's current
  // language.
  LocalImage* local = scene().CreateObject("image")->AddComponent<LocalImage>();

  ASSERT_NE(local->loadSp("title"), nullptr);
  EXPECT_EQ(local->loadSp("title")->name(), "Localization/chinese/title");
  // plain exists only in View, and loadSp does not fall back to it. Keeping the old picture is
  // left to the widget.
  EXPECT_EQ(local->loadSp("plain"), nullptr);
  EXPECT_EQ(local->loadSp(""), nullptr);
}
