/*
 * Checks the preference store through its public calls and, separately, through the SQLite file
 * behind it. Tests typically set values, commit or close, then reopen the same folder or look
 * through a second connection, which tells values held in memory from values on disk. Others
 * prepare a damaged, locked or hand-edited file first and check whether opening moves it aside,
 * reports a storage fault or reads what it can. The scopes matter: a store going out of scope
 * commits what is pending, so the blocks in the tests decide when data reaches the file.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <sstream>

#include "platform/log.h"
#include "unit/temp_folder.h"

namespace pf {
namespace {
namespace fs = std::filesystem;

class TempDir : public test_support::TempFolder {
 public:
  TempDir() : TempFolder("bv_prefs") {}
};

// Binary mode keeps the bytes exact, so a file can be compared before and after it was moved. A
// file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed before the
// next statement opens the file.
void WriteBytes(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A second, plain connection to a store file: sees only what was committed.
class RawDb {
 public:
  // Creates the database when the file does not exist yet, which lets tests prepare a file before
  // the store first opens it.
  explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  // Runs several statements separated by semicolons, stopping at the first that fails; true means
  // all of them succeeded.
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }
  // The stored value as text and its kind, or nothing when the key has no row.
  std::optional<std::pair<std::string, std::string>> Row(std::string_view key) {
    sqlite3_stmt* s = nullptr;
    // The cast gives each kind a text form, so an int 1250 compares as "1250".
    sqlite3_prepare_v2(db_, "SELECT kind, CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &s,
                       nullptr);
    // A string_view need not end in a zero byte, so the length is passed along; SQLITE_TRANSIENT
    // makes SQLite take its own copy of the key.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::pair<std::string, std::string>> row;
    if (sqlite3_step(s) == SQLITE_ROW) {
      auto text = [&](int c) {
        const unsigned char* t = sqlite3_column_text(s, c);
        // SQLite returns a null pointer for a NULL column, and building a string from that would
        // be undefined behaviour.
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      row.emplace(text(0), text(1));
    }
    // Ends the read, so the next call sees newer commits; sqlite3_close would also refuse to close
    // a connection with an unfinished statement.
    sqlite3_finalize(s);
    return row;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The pattern must match the whole file name, so a moved file's "-wal" companion is not counted
// along with it. Sorting makes the result independent of the directory's unspecified order.
std::vector<fs::path> FilesNamed(const fs::path& dir, const std::string& pattern) {
  std::vector<fs::path> found;
  const std::regex re(pattern);
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), re)) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

class PrefStoreTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir_.path() / "prefs.sqlite3"; }
  std::unique_ptr<PrefStore> Open() { return PrefStore::Open(dir_.path()); }

  // Belongs to the fixture, so it outlives the stores, which are locals of the test bodies, and
  // each test starts with a folder of its own.
  TempDir dir_;
};

// One key with the write that fills it and the check that reads it back. They are separate so that
// a commit or a reopening can come between them.
struct Case {
  const char* key;
  std::function<void(PrefStore&)> set;
  std::function<void(const PrefStore&)> expect;
};

// A long value in the form "0,0;1,3;2,6;" and so on: entry 8 is "1,24;" and the last, entry 55, is
// "6,165;".
std::string SavedBoardText() {
  std::string text;
  for (int i = 0; i < 56; ++i) {
    text.append(std::to_string(i % 7)).append(",").append(std::to_string(i * 3)).append(";");
  }
  return text;
}

// Values at the edges of each kind. Negative zero is checked by its sign bit because it equals
// plain zero, and NaN with isnan because it equals nothing, itself included.
const std::vector<Case>& RoundTripCases() {
  using Limits = std::numeric_limits<int>;
  static const std::vector<Case> cases = {
      {"zero", [](PrefStore& s) { s.SetInt("zero", 0); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetInt("zero", 9), 0); }},
      {"intMin", [](PrefStore& s) { s.SetInt("intMin", Limits::min()); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetInt("intMin"), Limits::min()); }},
      {"intMax", [](PrefStore& s) { s.SetInt("intMax", Limits::max()); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetInt("intMax"), Limits::max()); }},
      {"startX", [](PrefStore& s) { s.SetFloat("startX", 3.1f); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetFloat("startX"), 3.1f); }},
      {"negZero", [](PrefStore& s) { s.SetFloat("negZero", -0.0f); },
       [](const PrefStore& s) { EXPECT_TRUE(std::signbit(s.GetFloat("negZero", 1))); }},
      {"tiny", [](PrefStore& s) { s.SetFloat("tiny", std::numeric_limits<float>::denorm_min()); },
       [](const PrefStore& s) {
         // The smallest positive float turns into 0 if it is flushed or rounded anywhere on the
         // way.
         EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
       }},
      {"nan", [](PrefStore& s) { s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()); },
       [](const PrefStore& s) { EXPECT_TRUE(std::isnan(s.GetFloat("nan", 1))); }},
      {"empty", [](PrefStore& s) { s.SetString("empty", ""); },
       [](const PrefStore& s) {
         // Tells a stored empty string from a missing key, which would give "fallback" below.
         EXPECT_TRUE(s.HasKey("empty"));
         EXPECT_EQ(s.GetString("empty", "fallback"), "");
       }},
      {"mapData", [](PrefStore& s) { s.SetString("mapData", SavedBoardText()); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetString("mapData"), SavedBoardText()); }},
      {"unicode", [](PrefStore& s) { s.SetString("unicode", "游戏总时长：01:00:00"); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetString("unicode"), "游戏总时长：01:00:00"); }},
      {"nulByte", [](PrefStore& s) { s.SetString("nulByte", std::string_view("a\0b", 3)); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetString("nulByte"), std::string("a\0b", 3)); }},
  };
  return cases;
}

TEST_F(PrefStoreTest, EveryKindReadsBackAtOnceAndAfterReopening) {
  {
    auto store = Open();
    // All cases are set before the first is checked, so a key that disturbs another one shows up.
    for (const Case& c : RoundTripCases()) c.set(*store);
    for (const Case& c : RoundTripCases()) {
      SCOPED_TRACE(std::string("before commit: ") + c.key);
      c.expect(*store);
    }
    store->CommitFrame();
  }
  auto reopened = Open();
  for (const Case& c : RoundTripCases()) {
    SCOPED_TRACE(std::string("after reopening: ") + c.key);
    EXPECT_TRUE(reopened->HasKey(c.key));
    c.expect(*reopened);
  }
}

TEST_F(PrefStoreTest, MissingKeysYieldTheFallback) {
  auto store = Open();
  EXPECT_FALSE(store->HasKey("money"));
  EXPECT_EQ(store->GetInt("money", 1000), 1000);
  EXPECT_EQ(store->GetFloat("startX", 4.0f), 4.0f);
  EXPECT_EQ(store->GetString("loninTime", "0"), "0");
}

TEST_F(PrefStoreTest, SetsReachTheFileOnlyWhenTheFrameCommits) {
  auto store = Open();
  RawDb other(file());
  store->SetInt("money", 1250);
  store->SetString("mapData", "1,12;0,0;");
  EXPECT_EQ(store->GetInt("money"), 1250);
  // The store already answers 1250 from its pending changes, while the second connection finds no
  // row.
  EXPECT_FALSE(other.Row("money"));

  store->CommitFrame();
  EXPECT_EQ(other.Row("money"), std::make_pair(std::string("int"), std::string("1250")));
  EXPECT_EQ(other.Row("mapData"), std::make_pair(std::string("string"), std::string("1,12;0,0;")));
}

TEST_F(PrefStoreTest, SaveWritesAtOnceAndSurvivesReopening) {
  {
    auto store = Open();
    store->SetInt("selectBall", 3);
    store->Save();
    // Read while the store is still open, so the row cannot come from the commit on closing.
    EXPECT_EQ(RawDb(file()).Row("selectBall"),
              std::make_pair(std::string("int"), std::string("3")));
  }
  EXPECT_EQ(Open()->GetInt("selectBall"), 3);
}

TEST_F(PrefStoreTest, ClosingTheStoreCommitsWhatIsPending) {
  // The temporary store is destroyed at the end of this statement. Nothing else commits, so the
  // value can reach the file only through closing.
  Open()->SetInt("money", 77);
  EXPECT_EQ(Open()->GetInt("money"), 77);
}

TEST_F(PrefStoreTest, DeletedKeysStayDeletedAfterReopening) {
  {
    auto store = Open();
    store->SetInt("keep", 1);
    store->SetInt("drop", 2);
    store->CommitFrame();
    store->DeleteKey("drop");
    // The row is still in the file here; the pending delete must hide it from reads before the
    // commit.
    EXPECT_FALSE(store->HasKey("drop"));
    EXPECT_EQ(store->GetInt("drop", -1), -1);
    store->CommitFrame();
  }
  auto store = Open();
  EXPECT_TRUE(store->HasKey("keep"));
  EXPECT_FALSE(store->HasKey("drop"));
}

TEST_F(PrefStoreTest, DeleteAllClearsTheStoreButKeepsKeysSetAfterItInTheSameFrame) {
  {
    auto store = Open();
    store->SetInt("old", 1);
    store->SetString("older", "x");
    store->CommitFrame();
    store->SetInt("pending", 5);
    // Has to drop both the committed keys and "pending", which never reached the file.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_FALSE(store->HasKey("pending"));
    // Shares a commit with the DeleteAll before it. If the commit wrote the sets first and cleared
    // afterwards, this key would be lost.
    store->SetInt("fresh", 2);
    store->CommitFrame();
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("old"));
  EXPECT_FALSE(store->HasKey("older"));
  EXPECT_FALSE(store->HasKey("pending"));
  EXPECT_EQ(store->GetInt("fresh"), 2);
}

TEST_F(PrefStoreTest, SettingAKeyAsAnotherKindReplacesItsKind) {
  {
    auto store = Open();
    store->SetInt("lastVedioAdTime", 5);
    store->CommitFrame();
    store->SetString("lastVedioAdTime", "later");
    store->CommitFrame();
  }
  auto store = Open();
  EXPECT_EQ(store->GetString("lastVedioAdTime"), "later");
  // The old 5 must be gone: a string does not read as an int, so the fallback comes back.
  EXPECT_EQ(store->GetInt("lastVedioAdTime", -1), -1);
}

TEST_F(PrefStoreTest, KeysAndValuesHoldingSqlAreStoredVerbatim) {
  const std::vector<std::string> texts = {
      "'; DROP TABLE prefs; --",
      "Robert'); DELETE FROM prefs WHERE ('1'='1",
      "quote\"double",
      "?1 ?2 :name @x $y",
  };
  {
    auto store = Open();
    store->SetInt("money", 10);
    // Each text serves as key and as value, so both paths into the statement are covered. The
    // "money" row would vanish if one of the embedded DROP or DELETE statements ran.
    for (const std::string& t : texts) store->SetString(t, t + " value");
    store->CommitFrame();
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("money"), 10);
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    EXPECT_EQ(store->GetString(t), t + " value");
  }
}

// What a read of another kind than the stored one yields, after the values went through the file.
TEST_F(PrefStoreTest, ReadingAnotherKindConvertsNumbersOrYieldsTheFallback) {
  using Limits = std::numeric_limits<int>;
  const std::vector<Case> cases = {
      {"text", [](PrefStore& s) { s.SetString("text", "abc"); },
       [](const PrefStore& s) {
         EXPECT_EQ(s.GetInt("text", 7), 7);
         EXPECT_EQ(s.GetFloat("text", 1.5f), 1.5f);
       }},
      {"numberText", [](PrefStore& s) { s.SetString("numberText", "42"); },
       [](const PrefStore& s) {
         // Text is not parsed, even when it looks like a number: "42" yields the fallback 7.
         EXPECT_EQ(s.GetInt("numberText", 7), 7);
         EXPECT_EQ(s.GetFloat("numberText", 1.5f), 1.5f);
       }},
      {"float", [](PrefStore& s) { s.SetFloat("float", 3.9f); },
       [](const PrefStore& s) {
         // Conversion cuts toward zero: 3.9 reads as 3 and, in the next case, -3.9 as -3 rather
         // than -4. Floats beyond the int range, infinity included, stop at the nearest int limit,
         // and NaN yields the fallback.
         EXPECT_EQ(s.GetInt("float"), 3);
         EXPECT_EQ(s.GetString("float", "fb"), "fb");
       }},
      {"negative", [](PrefStore& s) { s.SetFloat("negative", -3.9f); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetInt("negative"), -3); }},
      {"huge", [](PrefStore& s) { s.SetFloat("huge", 1e20f); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetInt("huge"), Limits::max()); }},
      {"hugeNegative", [](PrefStore& s) { s.SetFloat("hugeNegative", -1e20f); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetInt("hugeNegative"), Limits::min()); }},
      {"infinite", [](PrefStore& s) { s.SetFloat("infinite", HUGE_VALF); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetInt("infinite"), Limits::max()); }},
      {"nan", [](PrefStore& s) { s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()); },
       [](const PrefStore& s) { EXPECT_EQ(s.GetInt("nan", 7), 7); }},
      {"int", [](PrefStore& s) { s.SetInt("int", 5); },
       [](const PrefStore& s) {
         EXPECT_EQ(s.GetFloat("int"), 5.0f);
         EXPECT_EQ(s.GetString("int", "fb"), "fb");
       }},
  };
  {
    auto store = Open();
    for (const Case& c : cases) c.set(*store);
    store->CommitFrame();
  }
  auto store = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    c.expect(*store);
  }
}

// A forked child writes and then kills itself. SIGKILL runs no destructors, so the commit on
// closing cannot help, and what the parent reads later comes from CommitFrame alone.
TEST_F(PrefStoreTest, KeysCommittedBeforeTheProcessIsKilledSurvive) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = Open();
    store->SetInt("money", 1234);
    store->SetFloat("startX", 2.5f);
    store->SetString("mapData", SavedBoardText());
    store->CommitFrame();
    store->SetInt("notCommitted", 1);
    raise(SIGKILL);
    _exit(99);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Confirms that the child died from the signal; an earlier failure or the exit code 99 would
  // make the checks below meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = Open();
  EXPECT_EQ(store->GetInt("money"), 1234);
  EXPECT_EQ(store->GetFloat("startX"), 2.5f);
  EXPECT_EQ(store->GetString("mapData"), SavedBoardText());
  EXPECT_FALSE(store->HasKey("notCommitted"));
}

// Eight digits, a hyphen and six digits follow "corrupt-"; the dots are escaped to match
// literally.
const char* const kAsideName = R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6})";

TEST_F(PrefStoreTest, AGarbageFileIsMovedAsideWithItsLogAndNamedInOneErrorLine) {
  const std::string garbage(4096, '\x5a');
  WriteBytes(file(), garbage);
  // SQLite keeps a write-ahead log beside the database under the same name plus "-wal". It has to
  // move along, or it would lie next to the fresh database.
  WriteBytes(fs::path(file().string() + "-wal"), "not a log");
  LogCapture log;

  auto store = Open();

  const std::vector<fs::path> aside = FilesNamed(dir_.path(), kAsideName);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), garbage);
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "not a log");
  int namingLines = 0;
  for (const LogLine& line : log.lines()) {
    // The space after the path matters: the moved file's name starts with the same path, so
    // without it a line naming only that file would match both searches.
    if (line.level == LogLevel::Error &&
        line.text.find(file().string() + " ") != std::string::npos &&
        line.text.find(aside[0].string()) != std::string::npos) {
      ++namingLines;
    }
  }
  EXPECT_EQ(namingLines, 1);

  EXPECT_FALSE(store->HasKey("money"));
  store->SetInt("money", 3);
  // Closes the store, which commits the value, before the same folder is opened again.
  store.reset();
  EXPECT_EQ(Open()->GetInt("money"), 3);
}

TEST_F(PrefStoreTest, APrefsTableOfTheWrongShapeIsMovedAsideUntouched) {
  // Each entry departs from the expected table in its columns, key type, primary key or NOT NULL,
  // and the last is a view instead of a table.
  const std::vector<const char*> shapes = {
      "CREATE TABLE prefs(key TEXT, val INTEGER)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value, extra)",
      "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind TEXT NOT NULL, value)",
      "CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL, value)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)",
      "CREATE VIEW prefs AS SELECT 'a' AS key, 'int' AS kind, 1 AS value",
  };
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    // A folder per shape, so exactly one moved file is expected each time.
    TempDir dir;
    const fs::path prefsFile = dir.path() / "prefs.sqlite3";
    // The temporary connection closes at the end of this statement, so the bytes read next are the
    // finished file.
    RawDb(prefsFile).Exec(shape);
    const std::string before = ReadBytes(prefsFile);
    LogCapture log;

    auto store = PrefStore::Open(dir.path());

    const std::vector<fs::path> aside = FilesNamed(dir.path(), kAsideName);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), before);
    EXPECT_TRUE(log.Contains(LogLevel::Error, aside[0].string()));
    store->SetInt("money", 1);
    store->CommitFrame();
    // Found under the original name, so a new, working database has taken the place of the moved
    // one.
    EXPECT_TRUE(RawDb(prefsFile).Row("money"));
  }
}

TEST_F(PrefStoreTest, ADatabaseWithoutAPrefsTableGainsOneAndKeepsItsOtherData) {
  {
    // This connection closes with its block, before the store opens the file.
    RawDb raw(file());
    raw.Exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('kept')");
  }
  LogCapture log;
  auto store = Open();
  store->SetInt("money", 4);
  store->CommitFrame();

  EXPECT_TRUE(FilesNamed(dir_.path(), kAsideName).empty());
  EXPECT_FALSE(log.Contains(LogLevel::Error, "prefs"));
  RawDb raw(file());
  EXPECT_TRUE(raw.Row("money"));
  EXPECT_TRUE(raw.Exec("SELECT text FROM notes"));
}

TEST_F(PrefStoreTest, ASecondBadFileInTheSameSecondGetsItsOwnName) {
  WriteBytes(file(), std::string(2048, 'a'));
  Open();
  // Overwrites the fresh database that the previous line left behind, so the second opening meets
  // a bad file again.
  WriteBytes(file(), std::string(2048, 'b'));
  Open();

  // The optional number covers a name that is already taken. If the clock moves on between the two
  // openings, both names match without it, so the test does not depend on timing.
  const std::vector<fs::path> aside = FilesNamed(dir_.path(), std::string(kAsideName) + "(-\\d+)?");
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  // Name order need not tell which file was moved first, so the contents are compared in sorted
  // order.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], std::string(2048, 'a'));
  EXPECT_EQ(contents[1], std::string(2048, 'b'));
}

TEST_F(PrefStoreTest, AFailedCommitKeepsTheChangesForALaterFrame) {
  auto store = Open();
  RawDb other(file());
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // holds the write lock
  LogCapture log;

  store->SetInt("money", 5);
  EXPECT_FALSE(store->commitFault());
  store->CommitFrame();
  // A second failure in a row, to see that the log line is not repeated.
  store->CommitFrame();
  EXPECT_EQ(log.Count("cannot commit"), 1);  // once per failing stretch, not every frame
  // The failed commits must not lose the value: reads still find it, and the commit after the lock
  // is released writes it.
  EXPECT_EQ(store->GetInt("money"), 5);
  ASSERT_TRUE(store->commitFault());
  EXPECT_EQ(store->commitFault()->kind, StorageFaultKind::InUse);

  ASSERT_TRUE(other.Exec("COMMIT"));
  store->CommitFrame();
  EXPECT_FALSE(store->commitFault());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "work again"));
  EXPECT_EQ(other.Row("money"), std::make_pair(std::string("int"), std::string("5")));
}

TEST_F(PrefStoreTest, AFileHeldByAnotherProgramIsAStorageFaultThatMovesAndLogsNothing) {
  RawDb other(file());
  // A rollback-journal file under an exclusive lock cannot even be read.
  ASSERT_TRUE(other.Exec(
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
      "('int','float','string')), value); INSERT INTO prefs VALUES ('money', 'int', 900)"));
  // Leaves the transaction open, so the exclusive lock lasts until the COMMIT further down.
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE; UPDATE prefs SET value = 901"));
  LogCapture log;
  StorageFault fault;

  EXPECT_EQ(PrefStore::Open(dir_.path(), &fault), nullptr) << "no store in memory instead";

  EXPECT_EQ(fault.kind, StorageFaultKind::InUse);
  EXPECT_NE(fault.detail.find("locked"), std::string::npos) << fault.detail;
  EXPECT_TRUE(log.lines().empty()) << "the caller tells the player";
  EXPECT_TRUE(FilesNamed(dir_.path(), kAsideName).empty());
  ASSERT_TRUE(other.Exec("COMMIT"));
  // Reading 901 shows that the original file is used again, with the other program's update in it.
  EXPECT_EQ(Open()->GetInt("money"), 901);
}

TEST_F(PrefStoreTest, AFileWithDamagedPagesIsMovedAsideButAnUnreadableOneIsAStorageFault) {
  {
    auto store = Open();
    // 200 values of 100 characters come to at least 20,000 bytes, enough to fill the pages
    // overwritten below. Closing the store commits them.
    for (int i = 0; i < 200; ++i) store->SetString("k" + std::to_string(i), std::string(100, 'x'));
  }
  std::string bytes = ReadBytes(file());
  ASSERT_GT(bytes.size(), 8192u);
  // Page 1 keeps the header; page 2 onwards holds the table: scribbled over.
  std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x7f');
  WriteBytes(file(), bytes);
  LogCapture log;
  StorageFault fault;
  auto store = PrefStore::Open(dir_.path(), &fault);
  ASSERT_NE(store, nullptr);
  const std::vector<fs::path> aside = FilesNamed(dir_.path(), kAsideName);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), bytes);
  // Closes the replacement store before its file loses its permissions.
  store.reset();

  if (geteuid() == 0) GTEST_SKIP() << "root reads any file; the e2e storage test drops to a user";
  fs::permissions(file(), fs::perms::none);
  EXPECT_EQ(PrefStore::Open(dir_.path(), &fault), nullptr);
  EXPECT_EQ(fault.kind, StorageFaultKind::ReadOnly);
  // The one file is the damaged database from the first half.
  EXPECT_EQ(FilesNamed(dir_.path(), kAsideName).size(), 1u) << "nothing more moved";
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PrefStoreTest, HandEditedRowsAreReadSafely) {
  {
    auto store = Open();
    store->SetInt("good", 1);
  }
  // Writes past the store's own checks: text under the int kind, a number too large for a float,
  // and one too large for an int.
  RawDb(file()).Exec(
      "INSERT INTO prefs VALUES ('money', 'int', 'abc'), ('huge', 'float', -1e300), "
      "('wide', 'int', 9000000000)");
  LogCapture log;
  auto store = Open();
  // A row whose value does not fit its kind counts as missing and is named in a warning, while the
  // good rows stay readable.
  EXPECT_FALSE(store->HasKey("money"));
  EXPECT_EQ(store->GetInt("money", 1000), 1000);
  EXPECT_EQ(store->GetInt("good"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "money"));
  // -1e300 is far below the lowest float, about -3.4e38, so it becomes minus infinity; 9000000000
  // stops at the int maximum, 2147483647.
  EXPECT_EQ(store->GetFloat("huge"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->GetInt("wide"), std::numeric_limits<int>::max());

  store->SetInt("money", 1000);  // what the game does with a missing key
  store->CommitFrame();
  EXPECT_EQ(RawDb(file()).Row("money"), std::make_pair(std::string("int"), std::string("1000")));
}

TEST(InstalledPrefs, TheInstalledStoreIsTheOneTheGameUses) {
  TempDir dir;
  auto store = PrefStore::Open(dir.path());
  InstallPrefs(store.get());
  EXPECT_TRUE(HasPrefs());
  Prefs().SetInt("money", 8);
  EXPECT_EQ(store->GetInt("money"), 8);
  // The installed store is the very object this test owns, so it is uninstalled before the
  // unique_ptr destroys it at the end of the scope.
  InstallPrefs(nullptr);
  EXPECT_FALSE(HasPrefs());
}

TEST(InstalledPrefsDeathTest, UsingTheStoreBeforeInstallingOneAborts) {
  // This style starts the test program anew for the death check instead of continuing in a plain
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  InstallPrefs(nullptr);
  EXPECT_DEATH(Prefs(), "preference store was used before one was installed");
}

}  // namespace
}  // namespace pf
