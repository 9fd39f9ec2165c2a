/*
 * Reads an archive entry into memory and builds the wave from those bytes; errors raised by either
 * step pass to the caller.
 */
#include "media/wave_archive.h"

#include <string>

#include "media/archive.h"

std::unique_ptr<TDDSDWaveData> LoadWaveFromArchive(TDDSD& sound, std::string_view archiveFileName,
                                                   std::string_view id) {
  std::vector<uint8_t> bytes = OpenArchiveEntryFromFile(archiveFileName, id);
  return TDDSDWaveData::FromBytes(sound, bytes, std::string(archiveFileName) + ":" + std::string(id));
}
