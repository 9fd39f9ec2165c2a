// Waves kept as entries of a data archive.
#pragma once

#include <memory>
#include <string_view>

#include "platform/sound.h"

// The wave stored as entry `id` of the archive file. Raises EQDAError when the
// archive or the entry cannot be read, ESoundError when the entry is no wave the
// game plays.
std::unique_ptr<TDDSDWaveData> LoadWaveFromArchive(TDDSD& sound, std::string_view archiveFileName,
                                                   std::string_view id);
