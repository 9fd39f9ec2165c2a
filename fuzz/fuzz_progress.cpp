// The progress file "SvDat.dat": read at start-up, moved aside when damaged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

bool SetUpOnce() {
  char folder[] = "/tmp/kirameth-fuzz-XXXXXX";
  files::SetExeDir(mkdtemp(folder));
  return files::CreateFolder(DataDir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUpOnce();
  if (!ready || !WriteInput(SvDatPath(), data, size)) return 0;
  LoadSvDat();
  return 0;
}
