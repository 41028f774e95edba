// One turn's writes committed through PrefStore against the same writes as one bare SQLite
// transaction (same schema, same pragmas, prepared upsert), interleaved in one run.
// Usage: bench_prefs_commit [iterations]. Exits non-zero when ours is over 1.2x the bare cost.
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMaxRatio = 1.2;
constexpr int kRoundSize = 50;
// The position of a key here is its index in Turn::ints. The check at the end of main reads
// "money" as ints[5], so reordering the keys must change that index too.
constexpr std::array<const char*, 10> kIntKeys = {
    "TopLevel", "TotalLevel",  "SelectBall", "Level",           "PlayerBalls",
    "money",    "moneyInGame", "mGameState", "gameTimeHistory", "gameTimeInGame"};

// The values of one commit: ten integers, one string and two floats, 13 rows in all.
struct Turn {
  std::array<int, kIntKeys.size()> ints;
  std::string mapData;
  float startX;
  float startY;
};

// Every value changes from one turn to the next, as a real turn's do.
Turn MakeTurn(int n) {
  Turn t;
  // Turn 3 gives key 5 the value 3 * 7 + 5 = 26; from one turn to the next each integer grows by
  // 7.
  for (std::size_t k = 0; k < t.ints.size(); ++k) t.ints[k] = n * 7 + static_cast<int>(k);
  // Each cell adds a digit from 0 to 8 and a number from 0 to 39, so turn 0 starts "0,0;1,5;". The
  // 56 cells make a string of 224 to 280 characters.
  for (int cell = 0; cell < 56; ++cell) {
    t.mapData.append(std::to_string((cell + n) % 9)).append(",");
    t.mapData.append(std::to_string((cell * 5 + n) % 40)).append(";");
  }
  // startX steps through 0.5 to 6.4 and startY through 0.75 to 0.77, and both move at every turn.
  t.startX = 0.5f + static_cast<float>(n % 60) * 0.1f;
  t.startY = 0.75f + static_cast<float>(n % 3) * 0.01f;
  return t;
}

// mkdtemp replaces the six X's in place, so the same string names the new directory afterwards.
// The caller removes it. Exit code 2 keeps a failed set-up apart from a missed limit, which is 1.
fs::path MakeTempDir(const char* tag) {
  std::string pattern = (fs::temp_directory_path() / (std::string(tag) + "_XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  return pattern;
}

// Ends the program at the first error, since times from a store that failed would mean nothing.
void Check(bool ok, sqlite3* db, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "bare sqlite: %s failed: %s\n", what, sqlite3_errmsg(db));
  std::exit(2);
}

// The reference side: one connection with three statements prepared once, so that no commit pays
// for parsing SQL.
class BareStore {
 public:
  explicit BareStore(const fs::path& file) {
    Check(sqlite3_open(file.c_str(), &db_) == SQLITE_OK, db_, "open");
    // With WAL and synchronous=NORMAL a commit appends to the log without waiting for a sync each
    // time. The table is created without IF NOT EXISTS, so the file must be new.
    Check(sqlite3_exec(db_,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                       "('int','float','string')), value)",
                       nullptr, nullptr, nullptr) == SQLITE_OK,
          db_, "set-up");
    // IMMEDIATE takes the write lock at the start rather than at the first upsert.
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    // Has to follow the set-up, because preparing fails while the table does not exist. The first
    // commit inserts the 13 rows and later ones overwrite them, so the table does not grow.
    upsert_ = Prepare(
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  }
  ~BareStore() {
    // Statements go before the connection: sqlite3_close refuses to close while any is left.
    for (sqlite3_stmt* s : {begin_, commit_, upsert_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  // Runs the 13 upserts inside one transaction, with the keys in the same order as
  // WriteThroughPrefs.
  void Commit(const Turn& t) {
    Run(begin_);
    for (std::size_t k = 0; k < kIntKeys.size(); ++k) {
      Bind(kIntKeys[k], "int");
      sqlite3_bind_int(upsert_, 3, t.ints[k]);
      Run(upsert_);
    }
    Bind("mapData", "string");
    // SQLITE_STATIC makes SQLite read the string in place, so it must live until the step is done.
    // The pointer stays bound after that, but startX replaces it before the statement runs again.
    sqlite3_bind_text(upsert_, 3, t.mapData.data(), static_cast<int>(t.mapData.size()),
                      SQLITE_STATIC);
    Run(upsert_);
    for (auto [key, value] : {std::pair{"startX", t.startX}, std::pair{"startY", t.startY}}) {
      Bind(key, "float");
      sqlite3_bind_double(upsert_, 3, value);
      Run(upsert_);
    }
    Run(commit_);
  }

 private:
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    Check(sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK, db_, sql);
    return s;
  }
  // Fills the first two parameters only; the caller binds the value as the third before each run.
  void Bind(const char* key, const char* kind) {
    sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, kind, -1, SQLITE_STATIC);
  }
  // The reset is needed because SQLite refuses new bindings on a statement that has been stepped
  // and not reset. It leaves the old bindings in place.
  void Run(sqlite3_stmt* s) {
    Check(sqlite3_step(s) == SQLITE_DONE, db_, "step");
    sqlite3_reset(s);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

// Both the setters and CommitFrame fall inside the timed call, so any work the store does on a set
// counts as well as the commit.
void WriteThroughPrefs(pf::PrefStore& store, const Turn& t) {
  for (std::size_t k = 0; k < kIntKeys.size(); ++k) store.SetInt(kIntKeys[k], t.ints[k]);
  store.SetString("mapData", t.mapData);
  store.SetFloat("startX", t.startX);
  store.SetFloat("startY", t.startY);
  store.CommitFrame();
}

template <class F>
double MicrosecondsOf(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Works on a copy, so the times keep their order. For the default 2000 values it averages those at
// 999 and 1000; an empty list is not allowed.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  // In a small process glibc hands SQLite's per-transaction scratch memory back to the kernel
  // after every commit and faults it in again on the next one. That costs both sides the same
  // few hundred microseconds and would hide the difference this program measures.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  // Blocks below 32 MiB then come from the heap rather than from mappings of their own, which
  // would go back to the kernel at each free.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // At least one full round runs, also when the argument is not a number and reads as 0.
  const int iterations = argc > 1 ? std::max(kRoundSize, std::atoi(argv[1])) : 2000;
  std::vector<Turn> turns;
  turns.reserve(iterations);
  // All turns are built before any timing, so making the strings is not counted.
  for (int n = 0; n < iterations; ++n) turns.push_back(MakeTurn(n));

  const fs::path oursDir = MakeTempDir("bench_prefs_ours");
  const fs::path bareDir = MakeTempDir("bench_prefs_bare");
  auto ours = pf::PrefStore::Open(oursDir);
  auto bare = std::make_unique<BareStore>(bareDir / "prefs.sqlite3");

  std::vector<double> oursTimes, bareTimes;
  // Works in blocks of 50 turns, the last one possibly shorter: 120 iterations run as 50, 50 and
  // 20. Both sides write the same block before the next one starts.
  for (int first = 0; first < iterations; first += kRoundSize) {
    const int last = std::min(iterations, first + kRoundSize);
    auto runOurs = [&] {
      for (int n = first; n < last; ++n) {
        // One time is kept per turn, not per block, so the median is that of a single commit.
        oursTimes.push_back(MicrosecondsOf([&] { WriteThroughPrefs(*ours, turns[n]); }));
      }
    };
    auto runBare = [&] {
      for (int n = first; n < last; ++n) {
        bareTimes.push_back(MicrosecondsOf([&] { bare->Commit(turns[n]); }));
      }
    };
    // Alternate which side goes first so that neither always meets a warm or a cold cache.
    if ((first / kRoundSize) % 2 == 0) {
      runOurs();
      runBare();
    } else {
      runBare();
      runOurs();
    }
  }
  // Both stores are closed first, so the check below reads what a newly opened store finds on
  // disk, and the directories are no longer in use when they are removed.
  ours.reset();
  bare.reset();

  // The comparison is only fair if ours really wrote every turn.
  const Turn& lastTurn = turns.back();
  // The value of "money" differs in every turn, so a store that stopped at an earlier turn is
  // caught. After 2000 iterations it must be 1999 * 7 + 5 = 13998.
  const bool wrote = pf::PrefStore::Open(oursDir)->GetString("mapData") == lastTurn.mapData &&
                     pf::PrefStore::Open(oursDir)->GetInt("money") == lastTurn.ints[5];
  // With an error code, a directory that cannot be removed does not throw and lose the result.
  std::error_code ec;
  fs::remove_all(oursDir, ec);
  fs::remove_all(bareDir, ec);
  // Tested only after the removal, so this way out leaves no directories behind either.
  if (!wrote) {
    std::fprintf(stderr, "PrefStore did not keep the last turn's values\n");
    return 2;
  }

  // Medians keep the occasional slow commit, such as one that also runs a WAL checkpoint, from
  // deciding the result.
  const double oursMedian = Median(oursTimes);
  const double bareMedian = Median(bareTimes);
  const double ratio = oursMedian / bareMedian;
  std::printf("turn commit, %d iterations each\n", iterations);
  std::printf("  PrefStore      median %8.2f us\n", oursMedian);
  std::printf("  bare SQLite    median %8.2f us\n", bareMedian);
  std::printf("  ratio ours/bare       %8.3f (limit %.2f)\n", ratio, kMaxRatio);
  // A ratio of exactly the limit still passes.
  if (ratio > kMaxRatio) {
    std::printf("FAIL: PrefStore commit is more than %.2fx the bare transaction\n", kMaxRatio);
    return 1;
  }
  std::printf("PASS\n");
  return 0;
}
