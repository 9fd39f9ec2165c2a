/*
 * Makes a uniquely named folder, fills it with the files and pipes a test asks for, and removes it
 * all at the end; failures while setting up throw.
 */
#include "fakes/temp_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/files.h"

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "kirameth-test-XXXXXX").string();
  // mkdtemp replaces the X's in tmpl itself, so tmpl holds the real name afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(std::string_view rel, const std::vector<uint8_t>& bytes) const {
  std::filesystem::path p = path_ + std::string(rel);
  std::filesystem::create_directories(p.parent_path());
  if (!files::WriteFileAtomic(p.string(), bytes)) throw std::runtime_error("write failed: " + p.string());
}

void TempDir::Write(std::string_view rel, std::string_view text) const {
  Write(rel, std::vector<uint8_t>(text.begin(), text.end()));
}

void TempDir::WriteSparse(std::string_view rel, const std::vector<uint8_t>& head, uint64_t size) const {
  Write(rel, head);
  std::string p = path_ + std::string(rel);
  // Write has made the file and its folders; truncate then sets the length, and would cut head if
  // size were smaller.
  if (truncate(p.c_str(), static_cast<off_t>(size)) != 0) throw std::runtime_error("truncate failed: " + p);
}

void TempDir::MakeFifo(std::string_view rel) const {
  std::filesystem::path p = path_ + std::string(rel);
  std::filesystem::create_directories(p.parent_path());
  if (mkfifo(p.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + p.string());
}
