#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/product.h"

namespace pf {
namespace fs = std::filesystem;

std::optional<DataFolderLock> DataFolderLock::Acquire(const fs::path& dataDir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    *error = "cannot create the data folder " + dataDir.string() + ": " + ec.message();
    return std::nullopt;
  }
  fs::path lockPath = dataDir / (CurrentProduct().id + ".lock");
  // Each Acquire opens its own file description, so flock also refuses a second holder in
  // this process; CLOEXEC keeps programs we start from inheriting the lock.
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot open the lock file " + lockPath.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    close(fd);
    *error = cause == EWOULDBLOCK
                 ? "another " + CurrentProduct().title + " is already running on the data folder " +
                       dataDir.string() + " (it holds " + lockPath.string() + ")"
                 : "cannot lock " + lockPath.string() + ": " + std::strerror(cause);
    return std::nullopt;
  }
  return DataFolderLock(fd, std::move(lockPath));
}

DataFolderLock::DataFolderLock(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // closing the last descriptor of the file description drops the flock
  fd_ = -1;
}

}  // namespace pf
