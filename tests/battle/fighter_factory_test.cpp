// The battle's side of the fighter factory: the class names by character id and
// version byte, and the factory the program installs.
#include "battle/fighter_factory.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "battle/fighter_base.h"
#include "fakes/battle_fakes.h"
#include "fakes/test_fighter.h"

namespace {

// Holds the class names expected for one character: Version1 for version byte 1, Other for the
// remaining bytes.
struct ClassCase {
  int32_t CharId;
  std::string Version1, Other;
};

TEST(FighterFactory, ClassByCharacterAndVersionByte) {
  // Ids just outside 0 to 12 and the 16-bit extremes give Ttakaya for either version, the same
  // name as ids 3, 11 and 12. Character 10 shares Tchain with character 0 except under version
  // byte 1.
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

class FactoryHookTest : public BattleTest {};

TEST_F(FactoryHookTest, InstalledFactoryMakesTheFighterOfTheClassName) {
  static std::string asked;
  // The factory is a global setting. The call hands back the previous one, which is kept and
  // installed again at the end so that later tests don't run with this lambda. Being static, asked
  // can be written without a capture.
  const FighterFactory before = SetFighterFactory(
      [](std::string_view name, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
        asked = std::string(name) + "/" + std::to_string(player) + "/" + std::to_string(alt);
        return std::make_unique<TTestFighter>(player, alt);
      });
  std::unique_ptr<Tcch> f = CreateFighter(8, 1, 2, 1);
  EXPECT_EQ(asked, "TBcolne/2/1");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Player, 2);
  f.reset();
  SetFighterFactory(before);
}

TEST_F(FactoryHookTest, WithoutAFactoryNoFighterIsMade) {
  const FighterFactory before = SetFighterFactory(nullptr);
  // With a null factory the call throws instead of returning null, and the player's slot in
  // Fighters stays empty.
  EXPECT_THROW(CreateFighter(0, 0, 1, 0), std::runtime_error);
  EXPECT_EQ(Fighters[1], nullptr);
  SetFighterFactory(before);
}

}  // namespace
