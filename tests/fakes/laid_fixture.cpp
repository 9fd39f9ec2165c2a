#include "fakes/laid_fixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "fixture/fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kComplete = ".complete";

// The cache of this test program: named after it and after the program file's size and
// time, so that a rebuilt program builds its own.
bool CacheFolder(fs::path* folder, std::string* error) {
  struct stat st {};
  if (::stat("/proc/self/exe", &st) != 0) {
    if (error) *error = "cannot look at the test program";
    return false;
  }
  const std::string program = fs::read_symlink("/proc/self/exe").filename().string();
  *folder = fs::path(KIRAMETH_BUILD_DIR) / "fixture_cache" /
            (program + "-" + std::to_string(st.st_size) + "-" + std::to_string(st.st_mtim.tv_sec) + "." +
             std::to_string(st.st_mtim.tv_nsec));
  return true;
}

// Holds an exclusive lock on a file for as long as it lives.
class FileLock {
 public:
  explicit FileLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Builds the cache when it is not complete; the caller holds the lock. Caches of
// earlier builds of the same program go.
bool EnsureCache(const fs::path& cache, std::string* error) {
  std::error_code ec;
  if (fs::exists(cache / kComplete, ec)) return true;
  const std::string prefix = cache.filename().string().substr(0, cache.filename().string().find('-') + 1);
  for (const fs::directory_entry& e : fs::directory_iterator(cache.parent_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (e.is_directory() && name.starts_with(prefix) && e.path() != cache) fs::remove_all(e.path(), ec);
  }
  fs::remove_all(cache, ec);
  fs::create_directories(cache, ec);
  if (!fixture::Build(cache.string() + "/", error)) return false;
  FILE* f = std::fopen((cache / kComplete).c_str(), "w");
  if (!f) {
    if (error) *error = "cannot mark the fixture cache complete";
    return false;
  }
  std::fclose(f);
  return true;
}

}  // namespace

bool LayFixture(const std::string& exeDir, std::string* error) {
  fs::path cache;
  if (!CacheFolder(&cache, error)) return false;
  std::error_code ec;
  fs::create_directories(cache.parent_path(), ec);
  FileLock lock(cache.string() + ".lock");
  if (!lock.held()) {
    if (error) *error = "cannot lock the fixture cache";
    return false;
  }
  if (!EnsureCache(cache, error)) return false;
  for (const fs::directory_entry& e : fs::directory_iterator(cache, ec)) {
    if (e.path().filename() == kComplete) continue;
    fs::copy(e.path(), fs::path(exeDir) / e.path().filename(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
      if (error) *error = "cannot copy " + e.path().string() + ": " + ec.message();
      return false;
    }
  }
  if (ec) {
    if (error) *error = "cannot read the fixture cache: " + ec.message();
    return false;
  }
  return true;
}
