// The fighter class names by character id and version byte, and the factory hook.
#include "battle/fighter_factory.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "battle/fighter_base.h"

namespace {

// The views point at string literals, so a name handed out stays valid for the whole run.
struct ClassRow {
  std::string_view Version1;  // version byte 1
  std::string_view Other;     // every other version byte
};
// Classes by character id 0..10; every other id fights as Ttakaya.
constexpr std::array<ClassRow, 11> kClasses = {{
    {"Tchain2", "Tchain"},   // 0
    {"Tkanna", "Tkanna"},    // 1
    {"Tchako2", "Tchako"},   // 2
    {"Ttakaya", "Ttakaya"},  // 3
    {"Teigen", "Teigen"},    // 4
    {"Tserto", "Tserto"},    // 5
    {"Tsoma", "Tsoma"},      // 6
    {"Tsarah2", "Tsarah"},   // 7
    {"TBcolne", "Tcolne"},   // 8
    {"Tlucy", "Tlucy"},      // 9
    {"Tchoin", "Tchain"},    // 10
}};

FighterFactory g_factory = nullptr;

// A local static is built on first use, so a maker can be installed even during another file's
// static initialisation.
FighterMaker& InstalledMaker() {
  static FighterMaker maker;
  return maker;
}

}  // namespace

std::string_view FighterClassName(int32_t charId, uint8_t variant) {
  // The sign is tested before the cast to size_t, which would turn a negative id into a huge
  // index. Id 7 gives Tsarah2 for version 1 and Tsarah for 0 or 2; id 11 gives Ttakaya.
  if (charId < 0 || charId >= static_cast<int32_t>(kClasses.size())) return "Ttakaya";
  const ClassRow& row = kClasses[static_cast<size_t>(charId)];
  return variant == 1 ? row.Version1 : row.Other;
}

FighterFactory SetFighterFactory(FighterFactory factory) { return std::exchange(g_factory, factory); }

std::unique_ptr<Tcch> CreateFighter(int32_t charId, uint8_t variant, uint8_t player, uint8_t altColour) {
  const std::string_view name = FighterClassName(charId, variant);
  // Asked before the factory is tested, so an installed maker works with no factory at all.
  if (InstalledMaker()) return InstalledMaker()(name, player, altColour);
  if (g_factory == nullptr) throw std::runtime_error("no fighter factory is installed");
  return g_factory(name, player, altColour);
}

void SetFighterMaker(FighterMaker maker) { InstalledMaker() = std::move(maker); }
