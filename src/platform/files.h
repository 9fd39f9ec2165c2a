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
std::optional<std::vector<uint8_t>> ReadFile(std::string_view path);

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
// Copies a file, overwriting the target (atomically).
bool Copy(std::string_view from, std::string_view to);

}  // namespace files
