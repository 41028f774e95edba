/*
 * Checks how picture files become sprites and how scene JSON fills the drawing components. Each
 * test first writes its files into a temporary asset root and then loads them by resource path,
 * without the extension. Failures are checked through the null result and the captured log
 * together.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/render.h"
#include "unit/platform/render_test_pictures.h"

using namespace pf;
using render_test::TempAssetRoot;

namespace {

// GoogleTest builds a new fixture for each test, so the private asset root is in place before the
// body runs and no test sees another's files.
class SpriteLoading : public ::testing::Test {
 protected:
  TempAssetRoot assets;
};

}  // namespace

TEST_F(SpriteLoading, AnSvgTakesItsNativeSizeFromWidthAndHeightOrElseTheViewBox) {
  assets.WriteText("sized.svg", render_test::SolidSvg(40, 20, "#ff0000"));
  assets.WriteText("boxed.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 32\">"
                   "<circle cx=\"16\" cy=\"16\" r=\"16\" fill=\"#fff\"/></svg>");
  auto sized = Sprite::LoadResource("sized");
  // This file has no width or height, so the 64 x 32 of its viewBox has to serve as its size.
  auto boxed = Sprite::LoadResource("boxed");
  ASSERT_TRUE(sized && boxed);
  EXPECT_TRUE(sized->isVector());
  EXPECT_EQ(sized->nativeSize(), Vec2(40, 20));
  EXPECT_EQ(boxed->nativeSize(), Vec2(64, 32));
  EXPECT_FLOAT_EQ(sized->pixelsPerUnit(), 100);
  // World size is native size over pixels per unit: 40 / 100 = 0.4 and 20 / 100 = 0.2.
  EXPECT_EQ(sized->worldSize(), Vec2(0.4f, 0.2f));
}

TEST_F(SpriteLoading, APngTakesItsPixelSizeAndNeedsNoRenderer) {
  assets.WritePng("Balls/b1.png", 30, 12, [](int, int) { return render_test::kRed; });
  auto png = Sprite::LoadResource("Balls/b1");
  ASSERT_TRUE(png);
  EXPECT_FALSE(png->isVector());
  EXPECT_EQ(png->nativeSize(), Vec2(30, 12));
  // The world size must follow the new scale: 30 / 30 = 1 and 12 / 30 = 0.4.
  png->SetPixelsPerUnit(30);
  EXPECT_EQ(png->worldSize(), Vec2(1, 0.4f));
}

TEST_F(SpriteLoading, OneResourceIsLoadedOnceAndSharedButALooseFileIsReadAfresh) {
  auto file = assets.WritePng("coin.png", 4, 4, [](int, int) { return render_test::kWhite; });
  // Equality here means the very same sprite object, not merely an equal picture.
  EXPECT_EQ(Sprite::LoadResource("coin"), Sprite::LoadResource("coin"));
  auto a = Sprite::LoadFile(file);
  auto b = Sprite::LoadFile(file);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_NE(a->id(), b->id());
  EXPECT_EQ(a->name(), "coin");
}

TEST_F(SpriteLoading, AMissingOrUnreadablePictureIsNullWithAnErrorLine) {
  assets.WriteText("broken.png", "PNG? no");
  assets.WriteText("empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
  struct Case {
    const char* name;
    const char* logged;
  };
  // The four ways to fail: no such file, bytes that are no PNG, an SVG with neither size nor
  // shapes, and a path that climbs out of the asset root. Where a file exists, the log must name
  // it with its extension.
  for (const Case& c : {Case{"nothing/here", "nothing/here"}, Case{"broken", "broken.png"},
                        Case{"empty", "empty.svg"}, Case{"../escape", "../escape"}}) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so an error from an earlier one can't satisfy the check.
    LogCapture log;
    EXPECT_EQ(Sprite::LoadResource(c.name), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
  }
}

TEST_F(SpriteLoading, AllSpritesOfAFolderComeInNaturalOrderWithoutTheUnreadableOnes) {
  for (const char* n : {"Achievement/10.png", "Achievement/2.png"})
    assets.WritePng(n, 2, 2, [](int, int) { return render_test::kWhite; });
  assets.WriteText("Achievement/1.svg", render_test::SolidSvg(8, 8, "#00ff00"));
  assets.WriteText("Achievement/3.png", "garbage");
  assets.WriteText("Achievement/notes.txt", "not a picture");
  LogCapture log;
  auto sprites = LoadAllSprites("Achievement");
  std::vector<std::string> names;
  for (auto& s : sprites) names.push_back(s->name());
  // Numbers compare by value, so 2 comes before 10, where plain text order would put 10 first. SVG
  // and PNG files share one order, and names keep the folder but lose the extension.
  EXPECT_EQ(names, (std::vector<std::string>{"Achievement/1", "Achievement/2", "Achievement/10"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "3.png"));
}

TEST_F(SpriteLoading, SceneFilesSetTheDrawingComponentsByName) {
  assets.WriteText("ball.svg", render_test::SolidSvg(50, 50, "#ffffff"));
  auto json = nlohmann::json::parse(R"({
    "name": "ball",
    "components": [
      {"type": "SpriteRenderer", "sprite": "ball", "color": "#ff000080", "sortingOrder": 3,
       "flipX": true},
      {"type": "TextMesh", "text": "12", "fontSize": 40, "characterSize": 0.1, "anchor": 4,
       "bold": true},
      {"type": "TiledStrip", "sprite": "ball", "points": [[0, 0], [0, 2]], "width": 0.5,
       "tiling": 4},
      {"type": "Camera", "orthographicSize": 6.2, "backgroundColor": "#102030"}
    ]})");
  auto ball = BuildPrefabFromJson(json, "ball.json");
  ASSERT_TRUE(ball);
  auto* sprite = ball->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(sprite && sprite->sprite);
  EXPECT_EQ(sprite->sprite->nativeSize(), Vec2(50, 50));
  // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.5.
  EXPECT_NEAR(sprite->color.a, 128 / 255.0f, 1e-3f);
  EXPECT_EQ(sprite->sortingOrder, 3);
  EXPECT_TRUE(sprite->flipX);
  auto* text = ball->GetComponent<TextMesh>();
  // The scene file gives the anchor as the number 4, which must map to this enum value.
  EXPECT_EQ(text->anchor, TextAnchor::MiddleCenter);
  EXPECT_TRUE(text->bold);
  auto* strip = ball->GetComponent<TiledStrip>();
  EXPECT_EQ(strip->points, (std::vector<Vec2>{{0, 0}, {0, 2}}));
  EXPECT_FLOAT_EQ(strip->tiling, 4);
  // The camera is the one component of the four that the Renderer count below leaves out.
  EXPECT_FLOAT_EQ(ball->GetComponent<Camera>()->orthographicSize, 6.2f);
  // Every drawing component is a Renderer, whose tint code can set alike.
  EXPECT_EQ(ball->GetComponents<Renderer>().size(), 3u);
}
