/*
 * Maps paths written for a case-blind file system onto the names really on disk, then reads,
 * writes and manages files through POSIX calls. Resolve is the common gate: the public operations
 * that open, test or change a path pass through it, except LinkTarget, which takes its path as
 * given. Reads go through FileReader, which owns one descriptor and has settled the file's type
 * and size before any byte is read. Writes go to a temporary that replaces the target at the end.
 * The four folder strings are shared globals that stay empty until SetExeDir runs.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

std::string ExeDir;
std::string DataDir;
std::string BgDir;
std::string ReplayDir;

namespace files {
namespace {

// Folds to upper case without the locale: 'b' (98) becomes 'B' (66). Bytes above 127 pass
// unchanged, so accented UTF-8 letters must match exactly.
char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// lstat does not follow a final link, so a link whose target is gone still counts as existing.
bool PathExists(const std::string& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// Looks for `name` in `folder` ignoring ASCII case; an exact match wins.
std::optional<std::string> FindInFolder(const std::string& folder, std::string_view name) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return std::nullopt;
  // The scan goes on after a caseless match, since an exact one may come later. With several
  // caseless matches and no exact one, the first that readdir yields is kept. The name is copied
  // because the entry does not outlive the scan.
  std::optional<std::string> found;
  while (dirent* e = ::readdir(d)) {
    std::string_view n(e->d_name);
    if (n == name) { found = std::string(n); break; }
    if (!found && EqualNoCase(n, name)) found = std::string(n);
  }
  ::closedir(d);
  return found;
}

}  // namespace

void SetExeDir(std::string_view dir) {
  ExeDir = Normalize(dir);
  if (ExeDir.empty() || ExeDir.back() != '/') ExeDir += '/';
  // Each folder is built from the one before, so the order matters and ExeDir must already end in
  // '/'.
  DataDir = ExeDir + "dat/";
  BgDir = DataDir + "BG/";
  ReplayDir = ExeDir + "replays/";
}

std::optional<std::string> LinkTarget(std::string_view path) {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink(std::string(path).c_str(), buf, sizeof buf);
  // readlink adds no terminating zero and cuts a long target silently, so a completely filled
  // buffer is treated as a failure.
  if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return std::nullopt;
  return std::string(buf, static_cast<size_t>(n));
}

std::string ExecutableFolder() {
  const std::optional<std::string> exe = LinkTarget("/proc/self/exe");
  if (!exe) return "./";
  const std::string& p = *exe;
  auto slash = p.rfind('/');
  // The + 1 keeps the slash: "/opt/game/run" gives "/opt/game/".
  return slash == std::string::npos ? std::string("./") : p.substr(0, slash + 1);
}

std::string Normalize(std::string_view path) {
  std::string s(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string Join(std::string_view a, std::string_view b) {
  std::string left = Normalize(a);
  std::string right = Normalize(b);
  if (left.empty()) return right;
  if (right.empty()) return left;
  // Exactly one slash ends up at the seam: "dat/" with "/BG" and "dat" with "BG" both give
  // "dat/BG".
  if (left.back() == '/' && right.front() == '/') left.pop_back();
  else if (left.back() != '/' && right.front() != '/') left += '/';
  return left + right;
}

std::string Resolve(std::string_view path) {
  std::string p = Normalize(path);
  // A path that exists as written skips the folder scans.
  if (p.empty() || PathExists(p)) return p;

  std::string done;  // resolved prefix, ending in '/' unless empty
  size_t i = 0;
  if (p[0] == '/') { done = "/"; i = 1; }
  // Set once a component is found nowhere. Nothing below it can exist, so the remaining components
  // are copied unchecked: with only "Dat" on disk, "dat/new/A.txt" becomes "Dat/new/A.txt".
  bool lost = false;
  // The bound is inclusive so that a path ending in '/' runs one last round with an empty
  // component, which adds nothing.
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string_view comp(p.data() + i, j - i);
    bool last = (j == p.size());
    if (!comp.empty()) {
      if (lost || comp == "." || comp == "..") {
        done += comp;
      } else {
        std::string candidate = done + std::string(comp);
        if (PathExists(candidate)) {
          done = candidate;
        } else if (auto f = FindInFolder(done, comp)) {
          done += *f;
        } else {
          done = candidate;
          lost = true;
        }
      }
      if (!last) done += '/';
    } else if (!last && (done.empty() || done.back() != '/')) {
      done += '/';
    }
    i = j + 1;
  }
  return done;
}

bool Exists(std::string_view path) { return PathExists(Resolve(path)); }

bool IsDirectory(std::string_view path) {
  struct stat st {};
  // Unlike PathExists, stat follows links, so a link to a folder counts as a folder.
  return ::stat(Resolve(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsEmptyFolder(std::string_view path) {
  DIR* d = ::opendir(Resolve(path).c_str());
  // A folder that is missing or cannot be opened is not reported as empty.
  if (!d) return false;
  bool empty = true;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view n(e->d_name);
    if (n != "." && n != "..") {
      empty = false;
      break;
    }
  }
  ::closedir(d);
  return empty;
}

bool MarkedReadOnly(std::string_view path) {
  struct stat st {};
  return ::stat(Resolve(path).c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

const char* Describe(ReadFailure why) {
  switch (why) {
    case ReadFailure::None: return "was read";
    case ReadFailure::Missing: return "does not exist";
    case ReadFailure::NotAFile: return "is not a regular file";
    case ReadFailure::TooLarge: return "is larger than any such file";
    case ReadFailure::Unreadable: return "cannot be read";
  }
  return "cannot be read";
}

std::optional<FileReader> FileReader::Open(std::string_view path, uint64_t maxSize, ReadFailure* why) {
  // Returns nullopt so that each refusal can set the reason and leave in one statement; `why` may
  // be null.
  auto fail = [&](ReadFailure r) {
    if (why) *why = r;
    return std::nullopt;
  };
  std::string p = Resolve(path);
  // Without O_NONBLOCK a pipe with no writer (or a device) would hold the game here.
  int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? ReadFailure::Missing : ReadFailure::Unreadable);
  struct stat st {};
  ReadFailure refused = ReadFailure::None;
  // The descriptor is examined, not the path, so the answer holds for the very file that will be
  // read even if the name is replaced meanwhile.
  if (::fstat(fd, &st) != 0) refused = ReadFailure::Unreadable;
  else if (!S_ISREG(st.st_mode)) refused = ReadFailure::NotAFile;
  else if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxSize) refused = ReadFailure::TooLarge;
  if (refused != ReadFailure::None) {
    ::close(fd);
    return fail(refused);
  }
  if (why) *why = ReadFailure::None;
  return FileReader(fd, static_cast<uint64_t>(st.st_size));
}

FileReader::FileReader(FileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
  // Without this test, a self-move would close the descriptor and then keep its number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileReader::ReadAt(uint64_t offset, void* dest, size_t n) const {
  auto* out = static_cast<uint8_t*>(dest);
  while (n > 0) {
    if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
    // pread takes its own offset and leaves the descriptor's position alone. It may return fewer
    // bytes than asked, hence the loop.
    ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return false;  // the file ended first
    out += got;
    offset += static_cast<uint64_t>(got);
    n -= static_cast<size_t>(got);
  }
  return true;
}

template <typename Buffer>
bool ReadWhole(std::string_view path, size_t maxSize, Buffer& out, ReadFailure* why) {
  out.clear();
  std::optional<FileReader> file = FileReader::Open(path, maxSize, why);
  // Open has already stored the reason in `why`.
  if (!file) return false;
  auto fail = [&](ReadFailure r) {
    out.clear();
    if (why) *why = r;
    return false;
  };
  // The size the file had when it was opened is read straight into the result.
  out.resize(static_cast<size_t>(file->Size()));
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::read(file->fd_, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ReadFailure::Unreadable);
    }
    if (n == 0) break;  // it has shrunk since
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  // A file that has grown since is read on in pieces, up to the limit.
  uint8_t more[4096];
  // Runs even for an unchanged file, where the first read returns 0 and ends it.
  for (;;) {
    ssize_t n = ::read(file->fd_, more, sizeof more);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ReadFailure::Unreadable);
    }
    if (n == 0) break;
    // The subtraction cannot wrap: Open and this check keep out.size() within maxSize. With a
    // limit of 10000 and 6000 bytes held, a piece of 4096 is refused because only 4000 fit.
    if (static_cast<size_t>(n) > maxSize - out.size()) return fail(ReadFailure::TooLarge);
    out.insert(out.end(), more, more + n);
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadFile(std::string_view path, size_t maxSize, ReadFailure* why) {
  std::vector<uint8_t> out;
  if (!ReadWhole(path, maxSize, out, why)) return std::nullopt;
  return out;
}

bool ReadFileInto(std::string_view path, size_t maxSize, ByteBuffer& out, ReadFailure* why) {
  return ReadWhole(path, maxSize, out, why);
}

bool WriteFileAtomic(std::string_view path, const void* data, size_t size) {
  std::string target = Resolve(path);
  // The temporary sits in the target's own folder because rename cannot cross file systems; the
  // process id keeps two running instances from sharing one.
  std::string tmp = target + ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  auto p = static_cast<const uint8_t*>(data);
  size_t left = size;
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  if (ok && ::fsync(fd) != 0) ok = false;
  int saved = errno;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    saved = errno ? errno : saved;
    ::unlink(tmp.c_str());
    // unlink may change errno, so the reason is put back for the caller.
    errno = saved;
  }
  return ok;
}

bool CreateFolder(std::string_view path) {
  std::string p = Resolve(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (::mkdir(p.c_str(), 0755) == 0) return true;
  // EEXIST is also what mkdir reports when a plain file has the name, so the kind is checked.
  return errno == EEXIST && IsDirectory(p);
}

bool CreateFolders(std::string_view path) {
  std::string p = Normalize(path);
  // Starts at 1 so that a leading '/' is not taken as an empty prefix: "/a/b" creates "/a", then
  // "/a/b". CreateFolder resolves each prefix, so a parent existing in another case is reused.
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') {
      if (!CreateFolder(p.substr(0, i))) return false;
    }
  }
  return true;
}

bool Delete(std::string_view path) { return ::unlink(Resolve(path).c_str()) == 0; }

bool Rename(std::string_view from, std::string_view to) {
  return ::rename(Resolve(from).c_str(), Resolve(to).c_str()) == 0;
}

bool Copy(std::string_view from, std::string_view to) {
  auto bytes = ReadFile(from, kMaxCopySize);
  // A failed read returns before the target is touched.
  if (!bytes) return false;
  return WriteFileAtomic(to, *bytes);
}

}  // namespace files
