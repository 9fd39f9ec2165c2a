// Kirameth: program entry.
#include <cstdio>

#include "frontend/launcher.h"
#include "media/random.h"
#include "media/utils.h"
#include "platform/files.h"
#include "shell/memcheck.h"

namespace {
// Constructed before every other static object, so its end runs after theirs: the
// leak count is read once everything the game made has been freed.
struct LeakReport {
  ~LeakReport() { memcheck::ReportAtExit(); }
};
LeakReport g_leakReport __attribute__((init_priority(101)));
}  // namespace

int main() {
  files::SetExeDir(files::ExecutableFolder());
  Randomize();
  InitCosinTable();
  // The launcher sets the folders, reads and saves the settings; Cancel ends here.
  if (!RunLauncher()) return 0;
  std::printf("Kirameth: data folder %s\n", DataDir.c_str());
  return 0;
}
