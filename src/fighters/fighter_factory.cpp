// The fighter classes by name. When a fighter class lands, its row here names its
// constructor; until then its characters fight as the test fighter.
#include "fighters/fighter_factory.h"

#include <array>

#include "battle/fighter_factory.h"
#include "fighters/tchain/tchain.h"
#include "fighters/tchain2/tchain2.h"
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tchako/tchako.h"
#include "fighters/tchako2/tchako2.h"
#include "fighters/tchoin/tchoin.h"
#include "fighters/tcolne/tcolne.h"
#include "fighters/teigen/teigen.h"
#include "fighters/test_fighter.h"
#include "fighters/tkanna/tkanna.h"
#include "fighters/tlucy/tlucy.h"
#include "fighters/tsarah/tsarah.h"
#include "fighters/tsarah2/tsarah2.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tsoma/tsoma.h"
#include "fighters/ttakaya/ttakaya.h"

namespace {

using Make = std::unique_ptr<Tcch> (*)(uint8_t player, uint8_t altColour);

template <class F>
std::unique_ptr<Tcch> MakeFighter(uint8_t player, uint8_t altColour) {
  return std::make_unique<F>(player, altColour);
}

struct FighterClass {
  std::string_view Name;
  Make Construct;
};

// The classes that are built: {"Name", MakeFighter<Name>}.
constexpr std::array<FighterClass, 15> kBuilt = {{
    {"Tchain", MakeFighter<Tchain>},
    {"Tchain2", MakeFighter<Tchain2>},
    {"Tkanna", MakeFighter<Tkanna>},
    {"Tcolne", MakeFighter<Tcolne>},
    {"Tchako", MakeFighter<Tchako>},
    {"Tsarah", MakeFighter<Tsarah>},
    {"Ttakaya", MakeFighter<Ttakaya>},
    {"Teigen", MakeFighter<Teigen>},
    {"Tserto", MakeFighter<Tserto>},
    {"Tlucy", MakeFighter<Tlucy>},
    {"Tsarah2", MakeFighter<Tsarah2>},
    {"TBcolne", MakeFighter<TBcolne>},
    {"Tchako2", MakeFighter<Tchako2>},
    {"Tsoma", MakeFighter<Tsoma>},
    {"Tchoin", MakeFighter<Tchoin>},
}};

Make ConstructorOf(std::string_view className) {
  for (const FighterClass& c : kBuilt)
    if (c.Name == className) return c.Construct;
  return nullptr;
}

}  // namespace

bool FighterClassBuilt(int32_t charId, uint8_t variant) {
  return ConstructorOf(FighterClassName(charId, variant)) != nullptr;
}

std::unique_ptr<Tcch> MakeFighterOfClass(std::string_view className, uint8_t player, uint8_t altColour) {
  if (Make make = ConstructorOf(className)) return make(player, altColour);
  return MakeFighter<TTestFighter>(player, altColour);
}

void InstallFighterClasses() { SetFighterFactory(&MakeFighterOfClass); }
