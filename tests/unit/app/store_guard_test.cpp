/*
 * Runs a StoreGuard as a system of a real engine against an SQLite file that a second connection
 * locks. The fixture steps the engine frame by frame, so the guard gets its chances to retry, and
 * the guard's callback counts the openings in opened_. One test takes the lock before the first
 * opening, the other once the store is open, when only commits can fail. Both then let the lock go
 * and expect the notice to vanish.
 */
#include "app/store_guard.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "platform/log.h"
#include "platform/resources.h"
#include "ui/system_language.h"
#include "unit/core/game_test_env.h"

namespace {
namespace fs = std::filesystem;

constexpr double kFrame = 0.05;

// Another program's connection to the store file.
class OtherProgram {
 public:
  explicit OtherProgram(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~OtherProgram() { sqlite3_close(db_); }
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }

 private:
  sqlite3* db_ = nullptr;
};

class StoreGuardTest : public ::testing::Test {
 protected:
  StoreGuardTest() : previousAssets_(pf::AssetRoot()) {
    pf::SetAssetRoot(BV_ASSETS_DIR);
    SetLanguageOverride("chinese", nullptr);
  }
  ~StoreGuardTest() override {
    // The guard works on store_ by reference and its callback captures this fixture, so the engine
    // that owns the guard goes first. The installed prefs are cleared next, while store_ is still
    // alive.
    engine_.reset();
    pf::InstallPrefs(nullptr);
    ClearLanguageOverride();
    pf::SetAssetRoot(previousAssets_);
  }

  StoreGuard* MakeGuard() {
    engine_ = std::make_unique<pf::Engine>();
    return engine_->AddSystem(
        std::make_unique<StoreGuard>(data_.path(), store_, [this] { ++opened_; }));
  }
  // Frames until the store opens or `seconds` of frame time pass.
  void RunFrames(double seconds) {
    // The small slack absorbs the rounding that piles up in t, so 2.5 seconds are 50 frames of
    // 0.05 and not 51.
    for (double t = 0; t < seconds - 1e-9 && !opened_; t += kFrame) engine_->Step(kFrame);
  }
  fs::path file() const { return data_.path() / "prefs.sqlite3"; }

  game_test::TempDataDir data_;
  std::unique_ptr<pf::PrefStore> store_;
  int opened_ = 0;
  pf::LogCapture log_;
  std::unique_ptr<pf::Engine> engine_;

 private:
  fs::path previousAssets_;
};

bool AnythingMovedAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST_F(StoreGuardTest, AStoreLockedByAnotherProgramIsWaitedForAndOpensUnchangedOnceLetGo) {
  OtherProgram other(file());
  ASSERT_TRUE(other.Exec(
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
      "('int','float','string')), value); INSERT INTO prefs VALUES ('money', 'int', 1234)"));
  // In SQLite's default journal mode an exclusive transaction keeps other connections from even
  // reading, so the opening itself fails.
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE; SELECT * FROM prefs"));
  StoreGuard* guard = MakeGuard();

  EXPECT_FALSE(guard->TryOpen());
  RunFrames(2.5);

  EXPECT_EQ(opened_, 0);
  EXPECT_FALSE(pf::HasPrefs()) << "no store in memory to play on";
  ASSERT_TRUE(guard->fault());
  EXPECT_EQ(guard->fault()->kind, pf::StorageFaultKind::InUse);
  EXPECT_EQ(log_.Count("another program holds the file's lock"), 1) << "logged once, not per try";
  EXPECT_EQ(log_.Count("storage notice on the screen: 你的进度完好，但现在无法保存 "
                       "另一个程序正在占用存档文件"),
            1);
  EXPECT_EQ(guard->notice().shown(), pf::StorageFaultKind::InUse);

  ASSERT_TRUE(other.Exec("COMMIT"));
  // The 1.5 seconds are an upper limit: RunFrames stops at the frame in which a retry succeeds.
  RunFrames(1.5);
  EXPECT_EQ(opened_, 1);
  ASSERT_TRUE(pf::HasPrefs());
  EXPECT_EQ(pf::Prefs().GetInt("money"), 1234);
  EXPECT_TRUE(log_.Contains(pf::LogLevel::Info, "opened after"));
  EXPECT_FALSE(guard->notice().shown());
  // A locked file must not be mistaken for a damaged one and renamed.
  EXPECT_FALSE(AnythingMovedAside(data_.path()));
}

TEST_F(StoreGuardTest, CommitsThatFailInPlayShowTheNoticeUntilOneWorks) {
  StoreGuard* guard = MakeGuard();
  ASSERT_TRUE(guard->TryOpen());
  EXPECT_EQ(opened_, 1);
  OtherProgram other(file());
  // Readers may go on beside this lock, so the open store loses only its commits.
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // the write lock

  pf::Prefs().SetInt("money", 7);
  engine_->Step(kFrame);  // its commit fails
  engine_->Step(kFrame);
  EXPECT_EQ(guard->notice().shown(), pf::StorageFaultKind::InUse);

  ASSERT_TRUE(other.Exec("COMMIT"));
  engine_->Step(kFrame);  // the commit works again
  engine_->Step(kFrame);
  EXPECT_FALSE(guard->notice().shown());
}
