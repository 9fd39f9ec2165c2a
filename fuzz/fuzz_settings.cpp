// The settings file "keys.sav": read into the records, the lines the writer would
// store built from them, and its network name line read. The reader's warnings (a
// line for each damaged setting of every input) are dropped.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/settings_file.h"
#include "fuzz_files.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/settings.h"

namespace {

bool SetUpOnce() {
  char folder[] = "/tmp/kirameth-fuzz-XXXXXX";
  files::SetExeDir(mkdtemp(folder));
  logging::SetSink([](const std::string&) {});
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUpOnce();
  (void)ready;
  if (!WriteInput(KeysFilePath(), data, size)) return 0;
  SetDefaultSettings();
  ReadKeysFile();
  WinsPerMatchInRange();
  DetailLevelInRange();
  BuildSettingsLines();
  ReadNetName();
  return 0;
}
