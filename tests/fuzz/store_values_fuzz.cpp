// The player record read from a store that holds anything under the game's
// keys (any kind, any value): every number comes out inside its range, and a
// second read of the corrected store finds nothing more to correct.
//
// Input: records of [key byte][kind byte][value]; an int or a float is 4
// bytes, a text a length byte and that many bytes.
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <iterator>

#include "core/launch_line.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "data/stored_ranges.h"
#include "fuzz_check.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace {

// The key byte picks an entry modulo the length of this list: with 39 keys, byte 50 gives index
// 11, "money". Adding or moving a key therefore changes what the kept inputs mean.
const char* const kKeys[] = {"lastGuideTime",
                             "gameTimeHistory",
                             "gameTimeInGame",
                             "lastVedioAdTime",
                             "lastIncentVedio",
                             "getMoneyVedioCount",
                             "lastGetMoneyVedioAd",
                             "startCountHistory",
                             "relifeCountHistory",
                             "gameTimeInGameHistory",
                             "moneyInGame",
                             "money",
                             "music",
                             "sound",
                             "musicSound",
                             "mGameState",
                             "vediotime",
                             "relifeVedio",
                             "vedioRelifeDate",
                             "moneyHistroy",
                             "PlayerMoney",
                             "MapData",
                             "TopLevel",
                             "TotalLevel",
                             "selectBall",
                             "loninTime",
                             "loginCount",
                             "playCount",
                             "clearCount",
                             "shareCount",
                             "packageCount",
                             "playerUseBall",
                             "Level",
                             "PlayerBalls",
                             "mapData",
                             "startX",
                             "startY",
                             "controlTypeDown",
                             "playerOwnballs"};

// Opened once per process in a new temporary folder and installed as the preferences the game
// reads. It is never deleted, so the installed pointer stays valid to the end of the run.
pf::PrefStore& Store() {
  static pf::PrefStore* store = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "bv_fuzz_XXXXXX").string();
    // mkdtemp writes the folder's final name over the X characters, so it needs the string's own
    // writable buffer.
    pf::PrefStore* opened = pf::PrefStore::Open(mkdtemp(dir.data())).release();
    pf::InstallPrefs(opened);
    return opened;
  }();
  return *store;
}

// One engine serves every input, so each record has to be dropped again before the next input
// runs.
pf::Engine& TheEngine() {
  static pf::Engine* engine = [] {
    auto* made = new pf::Engine();
    made->SetCommitPrefsEachFrame(false);  // nothing reaches the file: inputs stay fast
    return made;
  }();
  return *engine;
}

// Writes the records to the store in input order and stops at the first number that is cut short.
// The bytes 11, 0, 5, 0, 0, 0 set "money" to the int 5 on a little-endian machine.
void Fill(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  // Returns the current position and moves past n bytes without a bounds check; the checks are
  // left to the code around each call.
  auto take = [&](std::size_t n) {
    const std::uint8_t* p = data + at;
    at += n;
    return p;
  };
  while (at + 2 <= size) {
    const char* key = kKeys[*take(1) % std::size(kKeys)];
    const int kind = *take(1) % 3;
    if (kind == 2) {
      if (at >= size) return;
      const std::size_t length = std::min<std::size_t>(*take(1), size - at);
      Store().SetString(key, std::string(reinterpret_cast<const char*>(take(length)), length));
      continue;
    }
    if (at + 4 > size) return;
    if (kind == 0) {
      std::int32_t value;
      std::memcpy(&value, take(4), 4);
      Store().SetInt(key, value);
    } else {
      float value;
      // Copied bytewise because the input has no alignment. Any bit pattern gets through, so a
      // float may be a NaN or an infinity.
      std::memcpy(&value, take(4), 4);
      Store().SetFloat(key, value);
    }
  }
}

// One fresh record reading the store, as at a launch.
ControllerData* LoadRecord() {
  // Level, PlayerBalls and the other statics outlive a record, so without the reset the second
  // load could pass on values left by the first.
  StaticData::ResetForTests();
  ControllerData* record =
      TheEngine().scene().CreateObject("ControllerData")->AddComponent<ControllerData>();
  record->LoadData();
  return record;
}

void Drop(ControllerData* record) {
  TheEngine().scene().Destroy(&record->gameObject());
  // Runs one frame in which no time passes before the next record is made.
  TheEngine().Step(0);
}

// Checks the fields of the record and the statics that LoadData fills along with it.
void CheckInRange(const ControllerData& r) {
  FUZZ_CHECK(r.money >= 0 && r.money <= kMaxCoins);
  FUZZ_CHECK(r.moneyInGame >= 0 && r.moneyInGame <= kMaxCoins);
  FUZZ_CHECK(StaticData::Level >= 0 && StaticData::Level <= kMaxLevel);
  FUZZ_CHECK(StaticData::TopLevel >= 0 && StaticData::TopLevel <= kMaxLevel);
  FUZZ_CHECK(StaticData::TotalLevel >= 0);
  FUZZ_CHECK(StaticData::PlayerBalls >= 1 && StaticData::PlayerBalls <= kMaxBalls);
  FUZZ_CHECK(r.loginCount >= 1 && r.gameTimeHistory >= 0 && r.playCount >= 0);
  FUZZ_CHECK(r.getMoneyVideoCount >= 0 && r.getMoneyVideoCount <= 3);
  // Compared as a number, since a stored int cast to the enum need not match any enumerator.
  const int state = static_cast<int>(r.mGameState);
  FUZZ_CHECK(state >= 0 && state <= static_cast<int>(GameState::GamePause));
  FUZZ_CHECK(StaticData::StartX() >= kLaunchLineLeft && StaticData::StartX() <= kLaunchLineRight);
  FUZZ_CHECK(StaticData::StartY() >= kGroundTop && StaticData::StartY() <= kAboveGroundBottom);
  // Summed in 64 bits: two counts of 2000000000 make 4000000000, which a 32-bit sum could turn
  // negative and let past the check below.
  std::int64_t balls = 0;
  for (const auto& [id, count] : ControllerData::StringToDic(r.playerUseBall)) {
    FUZZ_CHECK(count >= 1);
    balls += count;
  }
  FUZZ_CHECK(balls <= StaticData::PlayerBalls);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built before the log capture starts, so its start-up lines stay out of the capture.
  TheEngine();
  pf::LogCapture log;
  // Emptied first so that a result depends on this input alone and a kept input replays the same
  // way.
  Store().DeleteAll();
  Fill(data, size);
  ControllerData* first = LoadRecord();
  CheckInRange(*first);
  Drop(first);
  // The first load may log corrections. Clearing them leaves only the lines of the second load,
  // which must hold none: one there would mean that a correction was not written back.
  log.Clear();
  ControllerData* second = LoadRecord();
  CheckInRange(*second);
  FUZZ_CHECK(log.Count("stored \"") == 0);
  Drop(second);
  return 0;
}
