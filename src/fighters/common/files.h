// A class's files as data: its pictures (from an archive, or loose files in the data
// folder), its effect waves and its voices. The constructor loads them through
// TFighter::LoadFiles and the fixture data builder writes them from the same rows.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

// One sprite sheet: its slot, its entry (or file), whether it takes the alternate
// colours (a body sheet) and whether it is loaded colour-premultiplied (for the screen
// and additive blends).
struct TSheetEntry {
  int32_t Slot;
  const char* Entry;
  bool Body;
  bool Premultiplied = false;
};

struct TFighterFiles {
  const char* Archive = nullptr;       // nullptr: the sheets are loose files
  const char* PaletteEntry = nullptr;  // the alternate colours of the body sheets
  std::span<const TSheetEntry> Sheets{};
  // Effect waves by slot; a name "dat\..." resolves against the data folder, as does
  // a plain name.
  std::span<const std::pair<int32_t, const char*>> EffectWaves{};
  const char* VoiceArchive = nullptr;  // nullptr: no voices
  std::span<const std::pair<int32_t, const char*>> Voices{};
};
