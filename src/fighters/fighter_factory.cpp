// The fighter classes by character id and version byte. When a fighter class lands,
// its row here names its constructor; until then its characters fight as the test
// fighter.
#include "battle/fighter_factory.h"

#include <array>
#include <utility>

#include "fighters/tchain/tchain.h"
#include "fighters/test_fighter.h"
#include "fighters/tkanna/tkanna.h"

namespace {

using Make = std::unique_ptr<Tcch> (*)(uint8_t player, uint8_t altColour);

template <class F>
std::unique_ptr<Tcch> MakeFighter(uint8_t player, uint8_t altColour) {
  return std::make_unique<F>(player, altColour);
}

struct FighterClass {
  std::string_view Name;
  Make Construct;  // nullptr: not built yet
};

// Classes of version byte 1 and of every other version byte, by character id 0..10.
// A class that is built names its constructor here: {"Name", MakeFighter<::Name>}.
constexpr FighterClass Tchain{"Tchain", MakeFighter<::Tchain>};
constexpr FighterClass Tchain2{"Tchain2", nullptr};
constexpr FighterClass TkannaClass{"Tkanna", &MakeFighter<::Tkanna>};
constexpr FighterClass Tchako{"Tchako", nullptr};
constexpr FighterClass Tchako2{"Tchako2", nullptr};
constexpr FighterClass Ttakaya{"Ttakaya", nullptr};
constexpr FighterClass Teigen{"Teigen", nullptr};
constexpr FighterClass Tserto{"Tserto", nullptr};
constexpr FighterClass Tsoma{"Tsoma", nullptr};
constexpr FighterClass Tsarah{"Tsarah", nullptr};
constexpr FighterClass Tsarah2{"Tsarah2", nullptr};
constexpr FighterClass Tcolne{"Tcolne", nullptr};
constexpr FighterClass TBcolne{"TBcolne", nullptr};
constexpr FighterClass Tlucy{"Tlucy", nullptr};
constexpr FighterClass Tchoin{"Tchoin", nullptr};

struct ClassRow {
  FighterClass Version1;
  FighterClass Other;
};
constexpr std::array<ClassRow, 11> kClasses = {{
    {Tchain2, Tchain},    // 0
    {TkannaClass, TkannaClass},  // 1
    {Tchako2, Tchako},    // 2
    {Ttakaya, Ttakaya},   // 3
    {Teigen, Teigen},     // 4
    {Tserto, Tserto},     // 5
    {Tsoma, Tsoma},       // 6
    {Tsarah2, Tsarah},    // 7
    {TBcolne, Tcolne},    // 8
    {Tlucy, Tlucy},       // 9
    {Tchoin, Tchain},     // 10
}};

const FighterClass& ClassOf(int32_t charId, uint8_t variant) {
  // Ids 11, 12, negative ids and every other id fight as Ttakaya.
  if (charId < 0 || charId >= static_cast<int32_t>(kClasses.size())) return Ttakaya;
  const ClassRow& row = kClasses[static_cast<size_t>(charId)];
  return variant == 1 ? row.Version1 : row.Other;
}

FighterMaker& InstalledMaker() {
  static FighterMaker maker;
  return maker;
}

}  // namespace

std::string_view FighterClassName(int32_t charId, uint8_t variant) { return ClassOf(charId, variant).Name; }

bool FighterClassBuilt(int32_t charId, uint8_t variant) { return ClassOf(charId, variant).Construct != nullptr; }

std::unique_ptr<Tcch> CreateFighter(int32_t charId, uint8_t variant, uint8_t player, uint8_t altColour) {
  const FighterClass& cls = ClassOf(charId, variant);
  if (InstalledMaker()) return InstalledMaker()(cls.Name, player, altColour);
  if (cls.Construct != nullptr) return cls.Construct(player, altColour);
  return MakeFighter<TTestFighter>(player, altColour);
}

void SetFighterMaker(FighterMaker maker) { InstalledMaker() = std::move(maker); }
