// The fighter classes by class name: the factory that the program installs for the
// battle at start-up (battle/fighter_factory.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class Tcch;

// True when the class that character `charId` with version byte `variant` fights with
// is built; until then the character fights as the stand-in fighter.
bool FighterClassBuilt(int32_t charId, uint8_t variant);

// Makes the fighter of a class for `player` (1 or 2), or the stand-in fighter for a
// class not built yet; `altColour` 1 loads its alternate colours.
std::unique_ptr<Tcch> MakeFighterOfClass(std::string_view className, uint8_t player, uint8_t altColour);

// Installs MakeFighterOfClass as the battle's fighter factory.
void InstallFighterClasses();
