// A temporary folder for one test, removed with everything in it at the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

 private:
  std::string path_;
};
