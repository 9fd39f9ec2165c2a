/*
 * Defines the global settings and key bindings, fills in their defaults, and offers clamped reads
 * that leave the stored values alone.
 */
#include "state/settings.h"

#include <algorithm>

TGameSettings Settings;
TKeyConfig KeyBindings[3];

void SetDefaultSettings() {
  // Clears fields not assigned below, such as WindowMode, back to zero.
  Settings = TGameSettings{};
  Settings.CpuLevel = 3;
  Settings.Fps30 = 0;
  Settings.BgmMode = 0;
  Settings.DetailLevel = 3;
  Settings.WinsPerMatch = 2;
  Settings.NoRecord = 0;

  KeyBindings[1] = TKeyConfig{0, {0xC8, 0xD0, 0xCB, 0xCD, 0x2C, 0x2D, 0x2E, 0x2F}, {0, 1, 2, 3}};
  KeyBindings[2] = TKeyConfig{0, {0x17, 0x25, 0x24, 0x26, 0x1E, 0x1F, 0x20, 0x21}, {0, 1, 2, 3}};
}

int16_t WinsPerMatchInRange() { return std::clamp<int16_t>(Settings.WinsPerMatch, 1, 3); }
uint8_t DetailLevelInRange() { return std::clamp<uint8_t>(Settings.DetailLevel, 1, 3); }
int16_t CpuLevelInRange() { return std::clamp<int16_t>(Settings.CpuLevel, 1, 5); }
// Unsigned, so an upper bound is enough: 7 reads as 2.
uint8_t BgmModeInRange() { return std::min<uint8_t>(Settings.BgmMode, 2); }
