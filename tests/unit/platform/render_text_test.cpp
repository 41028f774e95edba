/*
 * Checks text from line breaking through measuring to cached textures. The line breaking tests
 * pass in a simple width function, so their results don't depend on a font, while the measuring
 * and texture tests need a real one. The chosen font file is shared by the whole process, so a
 * test that changes it must put it back.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render/font_library.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_textures.h"
#include "platform/text.h"

using namespace pf;

namespace {

// Every character (code point) is 10 units wide.
float TenPerCharacter(std::string_view s) {
  float n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the three bytes of one CJK
  // character count as 10, not 30.
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) n += 10;
  return n;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(LineBreaking, LinesBreakAtNewlinesAndWrapLatinAtSpacesAndCjkAnywhere) {
  struct Case {
    const char* text;
    // 0 means no wrapping; only newlines break the text then.
    float maxWidth;
    Lines expected;
  };
  // A line may fill the width exactly: "hello world" is 11 * 10 = 110 wide and stays whole at 110.
  // At 60, "hello" takes 50 and the next word no longer fits.
  const Case cases[] = {
      {"", 0, {""}},
      {"one\ntwo\n", 0, {"one", "two", ""}},
      {"no wrap without a width", 0, {"no wrap without a width"}},
      {"hello world", 60, {"hello", "world"}},
      {"hello world", 110, {"hello world"}},
      {"hello   world  ", 60, {"hello", "world"}},  // spaces at a break vanish
      {"  indented", 200, {"  indented"}},          // but a paragraph keeps its own
      {"abcdefgh", 30, {"abc", "def", "gh"}},       // a word wider than a line is cut
      {"你好世界", 20, {"你好", "世界"}},
      {"go 你好", 40, {"go 你", "好"}},
      {"最高 Level 12", 60, {"最高", "Level", "12"}},
      {"a\n\nb", 50, {"a", "", "b"}},
      {"line\r\nnext", 0, {"line", "next"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BreakLines(c.text, c.maxWidth, TenPerCharacter), c.expected);
  }
}

TEST(LineBreaking, BrokenUtf8NeverHangsOrLosesBytes) {
  std::string broken = "ab\xE4\xBD";  // a CJK sequence cut short
  // A width of one character forces a break at each step, the damaged end included.
  Lines lines = BreakLines(broken, 10, TenPerCharacter);
  std::string joined;
  for (auto& l : lines) joined += l;
  EXPECT_EQ(joined, broken);
}

TEST(TextMeasure, MeasuresGrowWithTextAndWrappingStacksLines) {
  ASSERT_TRUE(FontAvailable());
  TextStyle style;
  style.fontSize = 20;
  Vec2 one = MeasureText("Coins", style);
  Vec2 two = MeasureText("Coins\nCoins", style);
  EXPECT_GT(one.x, 20);
  EXPECT_FLOAT_EQ(two.x, one.x);
  EXPECT_FLOAT_EQ(two.y, 2 * one.y);
  EXPECT_GT(MeasureText("金币", style).x, 20);  // CJK glyphs exist in the font
  style.wrap = true;
  // Two words need more than 1.5 times the width of one, so each of the three gets its own line.
  Vec2 wrapped = MeasureText("Coins Coins Coins", style, one.x * 1.5f);
  EXPECT_FLOAT_EQ(wrapped.y, 3 * one.y);
  // Empty text has no height either, although BreakLines returns one empty line for it.
  EXPECT_EQ(MeasureText("", style), Vec2());
}

TEST(TextMeasure, WithoutAFontTextMeasuresNothingAndSaysSoOnce) {
  LogCapture log;
  SetFontFile("/nonexistent/font.ttf");
  TextStyle style;
  EXPECT_FALSE(FontAvailable());
  EXPECT_EQ(MeasureText("Hello", style), Vec2());
  EXPECT_EQ(MeasureText("Hello again", style), Vec2());
  // Three calls ran without a font, yet the message may appear only once.
  EXPECT_EQ(log.Count("no font for text"), 1);
  // The checks above use EXPECT, which carries on after a failure, so this line is still reached.
  SetFontFile("");  // back to the system font, for every later test too
  EXPECT_TRUE(FontAvailable());
  EXPECT_GT(MeasureText("Hello", style).x, 0);
}

TEST(TextMeasure, FontconfigFindsTheCjkFaceOfNotoSans) {
  auto face = MatchFont("Noto Sans CJK SC:style=Bold");
  ASSERT_TRUE(face);
  // Only part of the file name is compared, since the folder differs between systems.
  EXPECT_NE(face->file.filename().string().find("NotoSansCJK"), std::string::npos) << face->file;
}

TEST(TextTextures, IdenticalLinesReuseOneTextureAndAnotherColourMakesANewOne) {
  ASSERT_TRUE(FontAvailable());
  // The software renderer draws into this surface, so the surface has to outlive it.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  ASSERT_NE(renderer, nullptr);
  {
    // The inner block ends the cache before SDL_DestroyRenderer, which frees the renderer's
    // textures itself; handles released later would refer to dead textures.
    TextTextures texts(renderer);
    Color white{1, 1, 1, 1}, yellow{1, 1, 0, 1};
    const LineTexture* first = texts.Get("Best 12", 24, false, white);
    ASSERT_NE(first, nullptr);
    SDL_Texture* made = first->texture.get();
    EXPECT_GT(first->width, 0);
    EXPECT_EQ(texts.Get("Best 12", 24, false, white)->texture.get(), made);
    EXPECT_EQ(texts.texturesMade(), 1u);
    texts.Get("Best 12", 24, false, yellow);
    EXPECT_EQ(texts.texturesMade(), 2u);
    texts.Get("Best 12", 24, false, white);  // the white one is still kept
    EXPECT_EQ(texts.texturesMade(), 2u);
    const LineTexture* faded = texts.Get("Best 12", 24, false, Color{1, 1, 1, 0.25f});
    EXPECT_EQ(faded->texture.get(), made);  // a fade reuses the texture at another alpha
    Uint8 alpha = 0;
    SDL_GetTextureAlphaMod(made, &alpha);
    // 0.25 * 255 = 63.75, rounded to 64.
    EXPECT_EQ(alpha, 64);
    EXPECT_EQ(texts.texturesMade(), 2u);
    texts.Get("Best 12", 30, false, white);
    texts.Get("Best 12", 24, true, white);
    texts.Get("Best 13", 24, false, white);
    // A new size, a changed flag and a new text each need their own texture: 2 + 3 = 5.
    EXPECT_EQ(texts.texturesMade(), 5u);
    EXPECT_EQ(texts.Get("", 24, false, white), nullptr);
  }
  SDL_DestroyRenderer(renderer);
}
