// The fifteen fighter classes by name.
#include "fighters/fighter_factory.h"

#include <array>
#include <stdexcept>
#include <string>

#include "battle/fighter_factory.h"
#include "fighters/tchain/tchain.h"
#include "fighters/tchain2/tchain2.h"
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tchako/tchako.h"
#include "fighters/tchako2/tchako2.h"
#include "fighters/tchoin/tchoin.h"
#include "fighters/tcolne/tcolne.h"
#include "fighters/teigen/teigen.h"
#include "fighters/tkanna/tkanna.h"
#include "fighters/tlucy/tlucy.h"
#include "fighters/tsarah/tsarah.h"
#include "fighters/tsarah2/tsarah2.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tsoma/tsoma.h"
#include "fighters/ttakaya/ttakaya.h"

namespace {

using Make = std::unique_ptr<Tcch> (*)(uint8_t player, uint8_t altColour);

// Each class gets its own instantiation with one common signature, which lets a single pointer
// type, Make, hold them all. F must convert to Tcch by pointer and take (player, altColour), or
// its row in kClasses does not compile.
template <class F>
std::unique_ptr<Tcch> MakeFighter(uint8_t player, uint8_t altColour) {
  return std::make_unique<F>(player, altColour);
}

struct FighterClass {
  // Views a string literal, which lives as long as the program, so the view cannot dangle.
  std::string_view Name;
  Make Construct;
};

// {"Name", MakeFighter<Name>}: every class a character can fight with.
constexpr std::array<FighterClass, 15> kClasses = {{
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

}  // namespace

std::unique_ptr<Tcch> MakeFighterOfClass(std::string_view className, uint8_t player, uint8_t altColour) {
  // The comparison is exact in case and length: "Tchain" does not match the row "Tchain2", and
  // "TBcolne" passes eleven rows before the twelfth constructs it.
  for (const FighterClass& c : kClasses)
    if (c.Name == className) return c.Construct(player, altColour);
  // An empty name ends here too, so a caller never gets a null pointer for an unknown class. The
  // view is copied into a std::string to be joined to the message.
  throw std::invalid_argument("no fighter class is named \"" + std::string(className) + "\"");
}

// Passes a plain function pointer, so no object has to outlive the call.
void InstallFighterClasses() { SetFighterFactory(&MakeFighterOfClass); }
