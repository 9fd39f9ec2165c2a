// The fighter classes by class name: the factory that the program installs for the
// battle at start-up (battle/fighter_factory.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class Tcch;

// Makes the fighter of a class for `player` (1 or 2); `altColour` 1 loads its
// alternate colours. Every name FighterClassName gives is one of the fifteen classes;
// any other name is a programming error and throws std::invalid_argument naming it.
std::unique_ptr<Tcch> MakeFighterOfClass(std::string_view className, uint8_t player, uint8_t altColour);

// Installs MakeFighterOfClass as the battle's fighter factory.
void InstallFighterClasses();
