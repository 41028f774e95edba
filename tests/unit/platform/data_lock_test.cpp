/*
 * Checks that a data folder has at most one lock holder at a time, whether the rival is in the
 * same process or another one. Acquire gives back an owning object, or nothing plus an error text,
 * and the lock lasts as long as that object or whatever it was moved into. Each test works below
 * its own temporary folder, and forked children play the other process, reporting back by exit
 * code or through a pipe.
 */
#include "platform/data_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "unit/temp_folder.h"

namespace pf {
namespace {
namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
 protected:
  // Only the path is put together here; the folder itself is not created, so the first Acquire has
  // to make it.
  DataFolderLockTest() { dataDir_ = root_ / "data"; }

  // Exit code of a child process that tries the lock: 0 when it got it, 1 when refused.
  int AcquireInChild() {
    const pid_t child = fork();
    if (child == 0) {
      std::string error;
      // _exit skips destructors and exit handlers, so the child does not remove the temporary
      // folder that the parent is still using.
      _exit(DataFolderLock::Acquire(dataDir_, &error) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that ended by a signal gives -1, which matches neither expected answer.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Members are initialised in this order, and root_ reads its path from rootFolder_, so
  // rootFolder_ must come first.
  test_support::TempFolder rootFolder_{"bv_lock"};
  fs::path root_ = rootFolder_.path();
  fs::path dataDir_;
};

TEST_F(DataFolderLockTest, AcquiringCreatesTheFolderAndItsLockFile) {
  std::string error;
  auto lock = DataFolderLock::Acquire(dataDir_, &error);
  ASSERT_TRUE(lock) << error;
  EXPECT_TRUE(fs::exists(dataDir_ / "brickvolley.lock"));
  EXPECT_EQ(lock->path(), dataDir_ / "brickvolley.lock");
}

TEST_F(DataFolderLockTest, ASecondHolderInTheSameProcessIsRefusedUntilTheFirstIsReleased) {
  std::string error;
  auto first = DataFolderLock::Acquire(dataDir_, &error);
  ASSERT_TRUE(first) << error;

  // The rival is in the same process, so a lock owned by the process as a whole, like a classic
  // fcntl record lock, would wrongly let it in.
  EXPECT_FALSE(DataFolderLock::Acquire(dataDir_, &error));
  EXPECT_NE(error.find("another Brick Volley is already running"), std::string::npos) << error;
  EXPECT_NE(error.find(dataDir_.string()), std::string::npos) << error;

  first.reset();
  // The lock won here is a temporary and is released again at the end of the statement.
  EXPECT_TRUE(DataFolderLock::Acquire(dataDir_, &error)) << error;
}

TEST_F(DataFolderLockTest, AnotherProcessIsRefusedWhileTheLockIsHeld) {
  std::string error;
  {
    auto held = DataFolderLock::Acquire(dataDir_, &error);
    ASSERT_TRUE(held) << error;
    EXPECT_EQ(AcquireInChild(), 1);
  }
  EXPECT_EQ(AcquireInChild(), 0);
}

TEST_F(DataFolderLockTest, AMovedLockStaysHeldUntilItsLastOwnerGoes) {
  std::string error;
  auto first = DataFolderLock::Acquire(dataDir_, &error);
  ASSERT_TRUE(first) << error;
  // Moving from an optional leaves it engaged, so first still contains a moved-from lock and the
  // reset below really runs its destructor.
  std::optional<DataFolderLock> moved = std::move(first);
  first.reset();  // the moved-from lock must not release
  EXPECT_FALSE(DataFolderLock::Acquire(dataDir_, &error));

  auto other = DataFolderLock::Acquire(root_ / "other", &error);
  ASSERT_TRUE(other) << error;
  *other = std::move(*moved);  // releases the lock on "other", takes over the one on dataDir_
  EXPECT_FALSE(DataFolderLock::Acquire(dataDir_, &error));
  EXPECT_TRUE(DataFolderLock::Acquire(root_ / "other", &error)) << error;
  // moved still contains a lock object, but it was moved from, so other is the last real owner of
  // dataDir_.
  other.reset();
  EXPECT_TRUE(DataFolderLock::Acquire(dataDir_, &error)) << error;
}

TEST_F(DataFolderLockTest, AKilledHolderLeavesNoStaleLockBehind) {
  // The child writes one byte once its attempt is over, so the parent tries the lock at the right
  // moment without guessing a delay.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    auto lock = DataFolderLock::Acquire(dataDir_, &error);
    (void)!write(ready[1], lock ? "y" : "n", 1);
    // Keeps lock in scope until the signal comes; SIGKILL then ends the child without running any
    // destructor.
    pause();
    _exit(0);
  }
  char got = 0;
  const bool heard = read(ready[0], &got, 1) == 1;
  std::string error;
  const bool refusedWhileHeld = !DataFolderLock::Acquire(dataDir_, &error);
  kill(child, SIGKILL);  // before any assertion can return, so the child never lingers
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  ASSERT_TRUE(heard && got == 'y');
  EXPECT_TRUE(refusedWhileHeld);

  // The file outlives its holder, so its mere presence must not count as being locked.
  EXPECT_TRUE(fs::exists(dataDir_ / "brickvolley.lock"));
  EXPECT_TRUE(DataFolderLock::Acquire(dataDir_, &error)) << error;
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeIsReported) {
  // A regular file stands where a parent folder is needed, so creating the folder below it must
  // fail.
  const fs::path blocker = root_ / "file";
  std::ofstream(blocker) << "x";
  std::string error;
  EXPECT_FALSE(DataFolderLock::Acquire(blocker / "data", &error));
  EXPECT_NE(error.find(blocker.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace pf
