/*
 * Checks the two ways a fighter is made: by character number and version through CreateFighter,
 * and by class name through MakeFighterOfClass. FighterClassName links them by turning a number
 * and version into a name. The maker that CreateFighter asks is shared state, so the test that
 * replaces it must put it back before it ends.
 */
#include "battle/fighter_factory.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "battle/fighter_base.h"
#include "fakes/battle_fakes.h"
#include "fakes/test_fighter.h"
#include "fighters/fighter_factory.h"
#include "fighters/tchain/tchain.h"

namespace {

class FactoryTest : public BattleTest {};

TEST_F(FactoryTest, CharactersZeroAndTenOfTheFirstVersionAreTchain) {
  // Versions 7 and 2 give the same class here as version 0.
  for (const auto& [id, version] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{0, 7}, std::pair{10, 2}}) {
    std::unique_ptr<Tcch> f = CreateFighter(id, static_cast<uint8_t>(version), 2, 1);
    ASSERT_NE(dynamic_cast<Tchain*>(f.get()), nullptr) << id << "/" << version;
    EXPECT_EQ(f->Player, 2);
    EXPECT_EQ(PlayerStatus[2].SuperCost[1], 50000);  // its constants are written
  }
}

TEST_F(FactoryTest, EveryCharacterFightsAsItsOwnClassAndNoOtherClassIsMade) {
  std::set<std::string> classes;
  // Runs past both ends of the characters, from -1 to 14, so numbers without a character must
  // still name a class that can be made. The 32 pairs share 15 names.
  for (int32_t id = -1; id <= 14; ++id) {
    for (uint8_t version : {uint8_t{0}, uint8_t{1}}) {
      const std::string_view name = FighterClassName(id, version);
      std::unique_ptr<Tcch> f = MakeFighterOfClass(name, 1, 0);
      ASSERT_NE(f, nullptr) << id << "/" << int{version};
      EXPECT_EQ(f->Player, 1);
      EXPECT_EQ(dynamic_cast<TTestFighter*>(f.get()), nullptr);
      classes.insert(std::string(name));
    }
  }
  EXPECT_EQ(classes.size(), 15u);
  try {
    MakeFighterOfClass("Tnobody", 1, 0);
    FAIL() << "a class outside the fifteen was made";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"Tnobody\""), std::string::npos) << e.what();
  }
}

TEST_F(FactoryTest, InstalledMakerIsAskedWithTheClassAndColours) {
  std::string asked;
  int calls = 0;
  SetFighterMaker([&](std::string_view name, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
    asked = std::string(name) + "/" + std::to_string(player) + "/" + std::to_string(alt);
    ++calls;
    return std::make_unique<TTestFighter>(player, alt);
  });
  CreateFighter(7, 1, 2, 1);
  EXPECT_EQ(asked, "Tsarah2/2/1");
  // The maker above refers to this test's locals, so it must be gone before they are. The next
  // CreateFighter leaves the count at 1.
  SetFighterMaker({});
  CreateFighter(7, 1, 2, 1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
