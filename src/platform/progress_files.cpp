#include "platform/progress_files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files.h"
#include "platform/log.h"

namespace files {

namespace {

// A folder the game may write into. The super-user passes every permission check, so a
// folder that grants nobody write permission counts as read-only for it too: that is
// how a packager or a player marks a data folder as not to be written.
bool FolderWritable(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::access(folder.c_str(), W_OK) == 0;
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

std::string UserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return WithSlash(xdg) + "kirameth/";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    home = pw->pw_dir;
  } else {
    return {};
  }
  return WithSlash(home) + ".local/share/kirameth/";
}

std::string ProgressFolder() {
  std::string data = WithSlash(Resolve(DataDir));
  if (FolderWritable(data)) return data;
  std::string own = UserDataFolder();
  if (own.empty()) return data;  // no home to keep it in: the writes fail and say so
  CreateFolders(own);
  const std::string why = IsDirectory(data) ? " cannot be written" : " does not exist";
  logging::Once("progress-folder", "Kirameth: the data folder " + data + why + "; progress is kept in " + own);
  return own;
}

std::string ProgressFileToRead(std::string_view relPath) {
  std::string folder = ProgressFolder();
  std::string path = Resolve(Join(folder, relPath));
  if (Exists(path)) return path;
  if (folder != WithSlash(Resolve(DataDir))) {
    std::string beside = Resolve(Join(DataDir, relPath));
    if (Exists(beside)) return beside;
  }
  return path;
}

}  // namespace files
