// Data archives held in memory and as files: the directory lookup, an entry read
// (stored or byte-pair packed), and a picture loaded from an entry with its alpha.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "media/archive.h"
#include "media/images.h"
#include "fuzz_files.h"
#include "platform/files.h"

namespace {

const std::string& ArchivePath() {
  static const std::string path = [] {
    char folder[] = "/tmp/kirameth-fuzz-XXXXXX";
    return std::string(mkdtemp(folder)) + "/a.rla";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  try {
    FindArchiveEntry(bytes, "a.bmp");
    OpenArchiveEntry(bytes, "a.bmp");
  } catch (const EQDAError&) {
  }
  if (size >= 4) {
    uint32_t unpacked = (data[0] | data[1] << 8 | uint32_t(data[2]) << 16) & 0xFFFFF;
    try {
      BytePairDecode(bytes.subspan(3), unpacked);
    } catch (const EQDAError&) {
    }
  }
  if (WriteInput(ArchivePath(), data, size)) {
    LoadArchiveImageWithAlpha(ArchivePath(), "a.bmp");
    LoadArchiveImageWithAlpha(ArchivePath(), "a.bmp", "p.bmp");
    try {
      LoadBitmapFromArchive(ArchivePath(), "b.bmp");
    } catch (const EQDAError&) {
    }
  }
  return 0;
}
