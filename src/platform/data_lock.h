#pragma once
// Keeps two copies of the game from writing the same data folder at once.
#include <filesystem>
#include <optional>
#include <string>

namespace pf {

class DataFolderLock {
 public:
  // Takes <dataDir>/<product id>.lock (creating the folder when needed) without waiting.
  // Fails when another holder has it, including another Acquire in this same process.
  static std::optional<DataFolderLock> Acquire(const std::filesystem::path& dataDir,
                                               std::string* error);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();  // releases the lock

  const std::filesystem::path& path() const { return path_; }

 private:
  DataFolderLock(int fd, std::filesystem::path path);
  void Release();

  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace pf
