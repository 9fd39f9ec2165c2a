#include "battle/fighter_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "battle/fighter_base.h"
#include "fakes/battle_fakes.h"
#include "fighters/tchain/tchain.h"
#include "fighters/test_fighter.h"

namespace {

struct ClassCase {
  int32_t CharId;
  std::string Version1, Other;
};

TEST(FighterFactory, ClassByCharacterAndVersionByte) {
  const ClassCase cases[] = {
      {0, "Tchain2", "Tchain"},   {1, "Tkanna", "Tkanna"},   {2, "Tchako2", "Tchako"}, {3, "Ttakaya", "Ttakaya"},
      {4, "Teigen", "Teigen"},    {5, "Tserto", "Tserto"},   {6, "Tsoma", "Tsoma"},    {7, "Tsarah2", "Tsarah"},
      {8, "TBcolne", "Tcolne"},   {9, "Tlucy", "Tlucy"},     {10, "Tchoin", "Tchain"}, {11, "Ttakaya", "Ttakaya"},
      {12, "Ttakaya", "Ttakaya"}, {-1, "Ttakaya", "Ttakaya"}, {13, "Ttakaya", "Ttakaya"},
      {-32768, "Ttakaya", "Ttakaya"}, {32767, "Ttakaya", "Ttakaya"},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE("character " + std::to_string(c.CharId));
    EXPECT_EQ(FighterClassName(c.CharId, 1), c.Version1);
    // Every version byte other than 1 is the first version.
    for (uint8_t v : {0, 2, 255}) EXPECT_EQ(FighterClassName(c.CharId, v), c.Other) << "version " << int(v);
  }
}

class FactoryTest : public BattleTest {};

TEST_F(FactoryTest, CharactersZeroAndTenOfTheFirstVersionAreTchain) {
  for (const auto& [id, version] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{0, 7}, std::pair{10, 2}}) {
    EXPECT_TRUE(FighterClassBuilt(id, static_cast<uint8_t>(version)));
    std::unique_ptr<Tcch> f = CreateFighter(id, static_cast<uint8_t>(version), 2, 1);
    ASSERT_NE(dynamic_cast<Tchain*>(f.get()), nullptr) << id << "/" << version;
    EXPECT_EQ(f->Player, 2);
    EXPECT_EQ(PlayerStatus[2].SuperCost[1], 50000);  // its constants are written
  }
}

TEST_F(FactoryTest, CharactersNotBuiltFightAsTheTestFighter) {
  for (int32_t id : {5, 12, -1}) {
    EXPECT_FALSE(FighterClassBuilt(id, 0));
    std::unique_ptr<Tcch> f = CreateFighter(id, 0, 1, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(dynamic_cast<TTestFighter*>(f.get()), nullptr);
    EXPECT_EQ(f->Player, 1);
    EXPECT_EQ(Fighters[1], f.get());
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
  SetFighterMaker({});
  CreateFighter(7, 1, 2, 1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
