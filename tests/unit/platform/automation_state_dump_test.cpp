/*
 * Checks the JSON snapshot of the game, both as the object DumpState returns and as the file
 * WriteStateDump writes. The tests set a provider for the game's own keys, bring the engine, time
 * scale or audio into a known state, and look at the merged result. The provider is shared by the
 * whole process, so the fixture clears it when a test ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio.h"
#include "platform/automation.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/time.h"
#include "unit/platform/audio_test_wav.h"
#include "unit/temp_folder.h"

using namespace pf;
namespace fs = std::filesystem;

namespace {

class StateDump : public ::testing::Test {
 protected:
  ~StateDump() override { SetStateDumpProvider(nullptr); }
  // Returns a null JSON value when there is no file to read, so the caller's comparisons fail
  // instead of the parser throwing.
  nlohmann::json WriteAndRead(const fs::path& file) {
    EXPECT_TRUE(WriteStateDump(file));
    auto text = ReadTextFile(file);
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }

  // Declared before `dir_`, which is initialized from it.
  test_support::TempFolder dirFolder_{"bv_dump"};
  fs::path dir_ = dirFolder_.path();
  Engine engine;
};

}  // namespace

TEST_F(StateDump, HoldsTheGameKeysAndTheEngineFrameAndTimeScale) {
  SetStateDumpProvider([] {
    return nlohmann::json{{"GameState", 1}, {"Level", 12}, {"visible", {"v_GameMain"}}};
  });
  for (int i = 0; i < 3; ++i) engine.Step(0.02);
  SetTimeScale(2);
  nlohmann::json state = WriteAndRead(dir_ / "state.json");
  EXPECT_EQ(state["GameState"], 1);
  EXPECT_EQ(state["Level"], 12);
  EXPECT_EQ(state["visible"], nlohmann::json({"v_GameMain"}));
  EXPECT_EQ(state["frame"], 3);
  EXPECT_EQ(state["timeScale"], 2.0);
}

TEST_F(StateDump, TheGamesOwnTimeScaleWins) {
  SetTimeScale(4);
  SetStateDumpProvider([] { return nlohmann::json{{"timeScale", 1}}; });
  // On a key that both sides supply the provider's value is kept: the engine's scale is 4 and the
  // dump says 1.
  EXPECT_EQ(DumpState()["timeScale"], 1);
}

TEST_F(StateDump, WithoutAProviderOnlyTheEngineKeysAreThere) {
  nlohmann::json state = DumpState();
  // Compares the whole object, so it also shows that `playingSounds` is absent while no audio
  // system has been added.
  EXPECT_EQ(state, (nlohmann::json{{"frame", 0}, {"timeScale", 1.0}}));
}

TEST_F(StateDump, IsPrettyJsonInAFolderMadeForIt) {
  SetStateDumpProvider([] { return nlohmann::json{{"Level", 3}}; });
  fs::path file = dir_ / "out" / "nested" / "state.json";
  ASSERT_TRUE(WriteStateDump(file));
  auto text = ReadTextFile(file);
  ASSERT_TRUE(text);
  // The line break and two blanks before the key show the indented form; a compact dump would have
  // neither.
  EXPECT_NE(text->find("\n  \"Level\": 3"), std::string::npos) << *text;
  EXPECT_EQ(text->back(), '\n');
}

TEST_F(StateDump, AProviderThatGivesNoObjectWritesNothingAndSaysWhy) {
  SetStateDumpProvider([] { return nlohmann::json::array({1, 2}); });
  LogCapture log;
  fs::path file = dir_ / "state.json";
  EXPECT_FALSE(WriteStateDump(file));
  // The provider's result is checked before the file is made, so a refused dump leaves no empty
  // file behind.
  EXPECT_FALSE(FileExists(file));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not a JSON object"));
}

TEST_F(StateDump, ATextThatIsNotUtf8DoesNotLoseTheDump) {
  // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on such text by default. The
  // test asks for a file that still parses and still has a string there, not for a certain
  // replacement.
  SetStateDumpProvider([] { return nlohmann::json{{"name", std::string("bad\xff")}}; });
  nlohmann::json state = WriteAndRead(dir_ / "state.json");
  EXPECT_TRUE(state["name"].is_string());
}

TEST_F(StateDump, ListsTheSoundsPlayingNow) {
  audio_test::TempAssetRoot assets;
  assets.Write("Sounds/coin.wav", audio_test::PcmWav(0.1));
  engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Options{.forceSilent = true}));
  // With an audio system but no sound the key is there with an empty list.
  EXPECT_EQ(DumpState()["playingSounds"], nlohmann::json::array());
  auto* source = engine.scene().CreateObject("bank")->AddComponent<AudioSource>();
  source->clip = AudioClip::LoadResource("Sounds/coin");
  source->Play();
  // No frame is stepped after Play, so the 0.1 s clip cannot have run out. The sound is listed by
  // its resource name, without the extension.
  EXPECT_EQ(DumpState()["playingSounds"], nlohmann::json({"Sounds/coin"}));
  SetStateDumpProvider([] { return nlohmann::json{{"playingSounds", "the game's own"}}; });
  EXPECT_EQ(DumpState()["playingSounds"], "the game's own");
}

TEST_F(StateDump, AFailedWriteIsReportedAsAFailure) {
  // A regular file stands where the folder would have to be, so the folder cannot be made.
  ASSERT_TRUE(WriteTextFile(dir_ / "file", "x"));
  EXPECT_FALSE(WriteStateDump(dir_ / "file" / "state.json"));
}
