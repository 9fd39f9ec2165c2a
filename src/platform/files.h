// The files layer: every path the game opens goes through here.
//
// Paths are written the way the data was made on Windows ("dat\BG\bg01.bmp"): a
// backslash becomes a slash, and each component that does not exist as written is
// matched case-insensitively (ASCII letters only) against its folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

// The executable's folder and the folders beside it. Each ends in '/'.
extern std::string ExeDir;     // the program's folder
extern std::string DataDir;    // ExeDir + "dat/"
extern std::string BgDir;      // DataDir + "BG/"
extern std::string ReplayDir;  // ExeDir + "replays/"

namespace files {

// Sets ExeDir to `dir` (a trailing separator is added when missing) and derives the
// other three folders from it.
void SetExeDir(std::string_view dir);
// The folder of the running executable, with a trailing '/'.
std::string ExecutableFolder();
// Where the link `path` points, as the link holds it; nothing when `path` is no link.
std::optional<std::string> LinkTarget(std::string_view path);

// Joins two path pieces; backslashes in either become slashes.
std::string Join(std::string_view a, std::string_view b);
// Turns backslashes into slashes.
std::string Normalize(std::string_view path);

// The path as it exists on disk: each missing component is looked up
// case-insensitively. When some component cannot be found, the path is returned
// with the components resolved so far and the rest as written (so creating a new
// file under an existing folder of another case still works).
std::string Resolve(std::string_view path);

bool Exists(std::string_view path);
bool IsDirectory(std::string_view path);
// Whether the path is a folder that holds nothing, not even a hidden file.
bool IsEmptyFolder(std::string_view path);
// Whether the file exists and its mode grants nobody write permission: a file the
// player made read-only. The mode tells, not a write: the super-user writes any file.
bool MarkedReadOnly(std::string_view path);

// Why a file gave nothing to read.
enum class ReadFailure : uint8_t {
  None,
  Missing,     // no such file
  NotAFile,    // a folder, a pipe, a device or a socket
  TooLarge,    // larger than the reader accepts
  Unreadable,  // no permission, or an input/output error
};
// A few words for a log line ("is not a regular file").
const char* Describe(ReadFailure why);

// An open regular file, read at chosen offsets. Opening never blocks: the file is
// opened without waiting (a pipe with no writer, a device) and checked on the opened
// descriptor before anything is read, so only a regular file of at most the size the
// caller accepts is ever read.
class FileReader {
 public:
  static std::optional<FileReader> Open(std::string_view path, uint64_t maxSize, ReadFailure* why = nullptr);
  FileReader(FileReader&& other) noexcept;
  FileReader& operator=(FileReader&& other) noexcept;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  // The size the file had when it was opened.
  uint64_t Size() const { return size_; }
  // Reads exactly `n` bytes at `offset` into `dest`; false when the file ends first
  // or reading fails.
  bool ReadAt(uint64_t offset, void* dest, size_t n) const;

 private:
  template <typename Buffer>
  friend bool ReadWhole(std::string_view path, size_t maxSize, Buffer& out, ReadFailure* why);
  explicit FileReader(int fd, uint64_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  uint64_t size_ = 0;
};

// Reads a whole regular file of at most `maxSize` bytes, straight into the result
// (see FileReader). Nothing, with the reason in `why`, for anything else; a file that
// grows past `maxSize` while it is read is refused too.
std::optional<std::vector<uint8_t>> ReadFile(std::string_view path, size_t maxSize, ReadFailure* why = nullptr);
// The same into a buffer that is reused from one file to the next; false (the
// buffer emptied) when nothing was read.
bool ReadFileInto(std::string_view path, size_t maxSize, ByteBuffer& out, ReadFailure* why = nullptr);

// Writes the whole file atomically: a temporary file beside it is written, flushed
// and renamed over the target. On any failure the old file stays as it was and the
// temporary is removed. Returns false on failure (errno describes it).
bool WriteFileAtomic(std::string_view path, const void* data, size_t size);
inline bool WriteFileAtomic(std::string_view path, const std::vector<uint8_t>& bytes) {
  return WriteFileAtomic(path, bytes.data(), bytes.size());
}

// Creates one folder level; true when it exists afterwards.
bool CreateFolder(std::string_view path);
// Creates the folder and every missing parent.
bool CreateFolders(std::string_view path);
bool Delete(std::string_view path);
bool Rename(std::string_view from, std::string_view to);
// The largest file Copy copies.
inline constexpr size_t kMaxCopySize = size_t{256} << 20;
// Copies a regular file (of at most kMaxCopySize bytes), overwriting the target
// (atomically).
bool Copy(std::string_view from, std::string_view to);

}  // namespace files
