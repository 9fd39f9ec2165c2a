// The one way the battle reaches the fighter classes: a fighter made by character id
// and version byte. The battle knows the class names; the classes themselves live
// above it, and the program installs their factory at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class Tcch;

// The fighter class that character `charId` with version byte `variant` fights with
// ("Tchain", "Tchain2", "Tkanna", ... "Ttakaya" for every unknown id).
std::string_view FighterClassName(int32_t charId, uint8_t variant);

// Makes the fighter of a class for `player` (1 or 2); `altColour` 1 loads its
// alternate colours.
using FighterFactory = std::unique_ptr<Tcch> (*)(std::string_view className, uint8_t player, uint8_t altColour);
// Installs the factory of the fighter classes (the program, at start-up); returns the
// one installed before.
FighterFactory SetFighterFactory(FighterFactory factory);

// Makes the fighter of `charId` and `variant` for `player` (1 or 2); `altColour` 1
// loads its alternate colours. Its constructor has written its constants into the
// player's record. Throws std::runtime_error when no factory is installed.
std::unique_ptr<Tcch> CreateFighter(int32_t charId, uint8_t variant, uint8_t player, uint8_t altColour);

// Tests make their own fighters: while a maker is installed, CreateFighter asks it
// instead of the factory, passing the class name the table chose. An empty function
// removes it.
using FighterMaker =
    std::function<std::unique_ptr<Tcch>(std::string_view className, uint8_t player, uint8_t altColour)>;
void SetFighterMaker(FighterMaker maker);
