// A temporary folder for one test, removed with everything in it at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The largest file a test reads back with files::ReadFile.
inline constexpr size_t kTestFileLimit = size_t{64} << 20;

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, ending in '/'.
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view rel) const { return path_ + std::string(rel); }
  // Writes a file below the folder, creating the folders it needs.
  void Write(std::string_view rel, const std::vector<uint8_t>& bytes) const;
  void Write(std::string_view rel, std::string_view text) const;
  // A file that starts with `head` and is `size` bytes long, the rest a hole that
  // takes no disk (a file far larger than any the game reads).
  void WriteSparse(std::string_view rel, const std::vector<uint8_t>& head, uint64_t size) const;
  // A named pipe with no writer: reading it the ordinary way waits for ever.
  void MakeFifo(std::string_view rel) const;

 private:
  std::string path_;
};
