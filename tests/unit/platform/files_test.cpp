/*
 * Runs the file helpers against real files and checks both what they return and what they leave on
 * disk. FilesTest gives each test an empty folder and removes it afterwards, and LogCapture
 * collects the messages that failures must produce. A write has to be all or nothing, so tests of
 * failed writes compare the old content and list the folder for leftovers. The tests after the
 * fixture's cover the data folder and the file name check; where they change environment variables
 * or the data folder, they put the old values back.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/log.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("bv_files_test_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that broke off may have left a folder of the same name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Everything in the folder, so tests can see that no temporary was left.
  std::vector<std::string> Entries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so the names are sorted to compare with a fixed list.
    // Subfolders are listed by name but not entered.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(FilesTest, WritesAndReadsBackTextAndBytesCreatingFolders) {
  const fs::path text_file = dir_ / "a" / "b" / "notes.txt";
  // Folders a and b do not exist yet. The mix of \n and \r\n must come back unchanged, so no line
  // end may be translated.
  ASSERT_TRUE(WriteTextFile(text_file, "line one\nline two\r\n"));
  EXPECT_EQ(ReadTextFile(text_file), "line one\nline two\r\n");

  // Zero bytes at the start and in the middle would cut the data short if it were handled as a C
  // string.
  const std::vector<uint8_t> bytes{0x00, 0xff, 0x10, 0x00, 0x7f};
  const fs::path binary_file = dir_ / "c" / "blob.bin";
  ASSERT_TRUE(WriteBinaryFile(binary_file, bytes));
  EXPECT_EQ(ReadBinaryFile(binary_file), bytes);

  EXPECT_TRUE(WriteTextFile(dir_ / "empty", ""));
  // An empty file gives an empty string, which differs from the nullopt of a missing file.
  EXPECT_EQ(ReadTextFile(dir_ / "empty"), "");
}

TEST_F(FilesTest, ReadsFilesLargerThanOneBuffer) {
  std::string big(200'000, 'x');
  // Plants a letter every 997 bytes: 'a' at 0, 'j' at 997 (997 % 26 = 9), 's' at 1994 (18). A
  // block that is lost, doubled or swapped then shifts the pattern, which a run of plain x would
  // hide.
  for (size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>('a' + i % 26);
  ASSERT_TRUE(WriteTextFile(dir_ / "big.txt", big));
  EXPECT_EQ(ReadTextFile(dir_ / "big.txt"), big);
}

TEST_F(FilesTest, ReplacesTheWholeOldContentAndLeavesNoTemporary) {
  const fs::path file = dir_ / "save.txt";
  ASSERT_TRUE(WriteTextFile(file, "a much longer first content"));
  // Shorter than the first text, so overwriting in place without cutting the file would leave the
  // old tail behind.
  ASSERT_TRUE(WriteTextFile(file, "short"));
  EXPECT_EQ(ReadTextFile(file), "short");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"save.txt"});
}

TEST_F(FilesTest, ReadingAMissingFileGivesNothingWithoutComplaint) {
  LogCapture log;
  EXPECT_EQ(ReadTextFile(dir_ / "missing.txt"), std::nullopt);
  EXPECT_EQ(ReadBinaryFile(dir_ / "no" / "such" / "file"), std::nullopt);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FilesTest, ReadingAFolderFailsWithAnError) {
  LogCapture log;
  EXPECT_EQ(ReadTextFile(dir_), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, dir_.string()));
}

TEST_F(FilesTest, WriteUnderAFileFailsAndNamesThePath) {
  const fs::path blocker = dir_ / "blocker";
  ASSERT_TRUE(WriteTextFile(blocker, "keep me"));
  const fs::path target = blocker / "inner.txt";

  // Starts after the setup write, so the single line counted below can only come from the failing
  // call.
  LogCapture log;
  EXPECT_FALSE(WriteTextFile(target, "new"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains(target.string()));
  EXPECT_EQ(ReadTextFile(blocker), "keep me");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"blocker"});
}

TEST_F(FilesTest, WriteOntoAFolderFailsAndLeavesTheFolderAlone) {
  const fs::path folder = dir_ / "folder";
  // The folder is not empty, so the checks below can tell whether its content survived the failed
  // write.
  ASSERT_TRUE(WriteTextFile(folder / "inside.txt", "x"));

  LogCapture log;
  EXPECT_FALSE(WriteTextFile(folder, "new"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, folder.string()));
  EXPECT_EQ(ReadTextFile(folder / "inside.txt"), "x");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"folder"});
}

TEST_F(FilesTest, WriteThatFailsHalfwayKeepsTheOldContent) {
  const fs::path file = dir_ / "record.txt";
  ASSERT_TRUE(WriteTextFile(file, "old content"));

  // A file-size limit makes the kernel refuse the write after the first bytes.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process when a write passes the limit; ignored, the write fails
  // with an error that the code can handle.
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard one stays, so the old value can be set again without
  // privileges. The 100,000 bytes written below go well past 4096.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  LogCapture log;
  const bool written = WriteTextFile(file, std::string(100'000, 'n'));
  // Limit and handler are restored before the first check, since they apply to the whole process
  // and would also hit other files it writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);

  EXPECT_FALSE(written);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
  EXPECT_EQ(ReadTextFile(file), "old content");
  // The partly written data must be gone too, not just kept out of the target.
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"record.txt"});
}

TEST_F(FilesTest, RejectsATargetThatIsNoFileName) {
  LogCapture log;
  // Appending an empty part leaves a trailing slash, so the path has no file name; the next one
  // ends in "..". Each call must log its own complaint, hence the count of 2.
  EXPECT_FALSE(WriteTextFile(dir_ / "sub" / "", "x"));
  EXPECT_FALSE(WriteTextFile(dir_ / "..", "x"));
  EXPECT_EQ(log.Count("not a file path"), 2);
}

TEST_F(FilesTest, CopyReplacesAnExistingTarget) {
  const std::vector<uint8_t> picture{0x89, 'P', 'N', 'G', 0x00, 0x01};
  ASSERT_TRUE(WriteBinaryFile(dir_ / "from.png", picture));
  // Longer than the picture, so a copy that did not cut the old file would leave text after it.
  ASSERT_TRUE(WriteTextFile(dir_ / "cache" / "to.png", "older and longer content"));

  EXPECT_TRUE(CopyFile(dir_ / "from.png", dir_ / "cache" / "to.png"));
  EXPECT_EQ(ReadBinaryFile(dir_ / "cache" / "to.png"), picture);
  EXPECT_EQ(ReadBinaryFile(dir_ / "from.png"), picture);
  EXPECT_TRUE(CopyFile(dir_ / "from.png", dir_ / "new" / "copy.png"));
  EXPECT_EQ(ReadBinaryFile(dir_ / "new" / "copy.png"), picture);
}

TEST_F(FilesTest, CopyFromAMissingFileFailsAndKeepsTheTarget) {
  ASSERT_TRUE(WriteTextFile(dir_ / "to.txt", "kept"));
  LogCapture log;
  EXPECT_FALSE(CopyFile(dir_ / "missing.txt", dir_ / "to.txt"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, (dir_ / "missing.txt").string()));
  EXPECT_EQ(ReadTextFile(dir_ / "to.txt"), "kept");
}

TEST_F(FilesTest, FileExistsOnlyForRegularFiles) {
  ASSERT_TRUE(WriteTextFile(dir_ / "file.txt", "x"));
  EXPECT_TRUE(FileExists(dir_ / "file.txt"));
  EXPECT_FALSE(FileExists(dir_));
  EXPECT_FALSE(FileExists(dir_ / "missing.txt"));
  // A link to a regular file counts as one, so the check has to follow links.
  fs::create_symlink(dir_ / "file.txt", dir_ / "link");
  EXPECT_TRUE(FileExists(dir_ / "link"));
}

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the text getenv points to may change or vanish with the setenv
    // or unsetenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  // Empty when the variable was not set, which differs from set to an empty string: the destructor
  // unsets it in the first case and restores "" in the second.
  std::optional<std::string> old_;
};

TEST(DefaultDataDir, UsesAnAbsoluteXdgDataHomeElseTheHomeFolder) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  // A relative, an empty and an unset value all lead to the same folder below HOME; only an
  // absolute path is used.
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/brickvolley"},
      {"relative/xdg", "/home/player/.local/share/brickvolley"},
      {"", "/home/player/.local/share/brickvolley"},
      {nullptr, "/home/player/.local/share/brickvolley"},
  };
  ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    // Made anew in each round, so the variable is restored before the next case sets it.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataDir, IsTheFolderLastSet) {
  // The data folder is shared by the whole process, so it is put back at the end for later tests.
  const fs::path previous = DataDir();
  SetDataDir("/tmp/bv_data_a");
  EXPECT_EQ(DataDir(), fs::path("/tmp/bv_data_a"));
  SetDataDir("/tmp/bv_data_b");
  EXPECT_EQ(DataDir(), fs::path("/tmp/bv_data_b"));
  SetDataDir(previous);
}

TEST(IsSafeFileName, AcceptsOnlyASinglePlainName) {
  struct Case {
    std::string name;
    bool safe;
  };
  // Two dots in a row are refused even inside a name, as in "a..b", while a single leading dot and
  // non-ASCII letters pass. The last name is given its length, 3 + 1 + 4 = 8, because a plain
  // literal would end at the zero byte and test only "nul".
  const Case cases[] = {
      {"promo.png", true}, {"share.jpg", true},  {".hidden", true},
      {"a.b.c", true},     {"名字.txt", true},   {"", false},
      {".", false},        {"..", false},        {"../etc", false},
      {"a..b", false},     {"name..", false},    {"dir/file", false},
      {"/abs", false},     {"dir\\file", false}, {std::string("nul\0byte", 8), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeFileName(c.name), c.safe) << c.name;
}

}  // namespace
}  // namespace pf
