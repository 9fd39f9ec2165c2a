// Kirameth: program entry.
#include <cstdio>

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
  std::printf("Kirameth: data folder %s\n", DataDir.c_str());
  return 0;
}
