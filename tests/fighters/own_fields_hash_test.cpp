// Every fighter class feeds its own fields into the battle's state hash: a change of
// one to any of them in a running match changes the hash.
#include <gtest/gtest.h>

#include "battle/fighter_factory.h"
#include "battle/state_hash.h"
#include "fakes/battle_harness.h"
#include "fakes/field_bump.h"
#include "fighters/tchain2/tchain2.h"
#include "fighters/tchako/tchako.h"
#include "fighters/tcolne/tcolne.h"
#include "fighters/fighter_factory.h"
#include "fighters/tkanna/tkanna.h"
#include "fighters/ttakaya/ttakaya.h"
#include "state/game_state.h"

namespace {

// Plays a real match, then hands the helper one labelled row per field along with the hash
// function. The rows labelled Tchain are reached through the Tchain2 pointer, so this one match
// covers the fields of both classes.
TEST(FighterOwnFields, EachChangesTheBattleHash) {
  BattleHarness h;
  // Has to come before StartVersus, so that the match is made with these classes; with any others
  // the casts below give null.
  SetFighterMaker({});  // the real classes
  // Index 1 is player 1: variant 1 turns character 0 into Tchain2. Left unset, character 0 is
  // plain Tchain, as for player 2 in the tests below.
  h.Variants[1] = 1;
  h.StartVersus(false, 2, 0, 1);  // Tchain2 against Tkanna
  h.Run(BrawlScript, 150);
  // The hash must be taken from a match still in play, so a battle that ended within the script
  // stops the test here.
  ASSERT_EQ(BattleRunning, 1);
  // The manager keeps ownership; these pointers are only borrowed while the harness lives. The
  // cast also proves which class was made, and a null ends the test before any field is touched.
  auto* chain = dynamic_cast<Tchain2*>(h.manager->Fighter1.get());
  auto* kanna = dynamic_cast<Tkanna*>(h.manager->Fighter2.get());
  ASSERT_NE(chain, nullptr);
  ASSERT_NE(kanna, nullptr);
  // BattleStateHash is passed uncalled, so that it can be taken again after a field changes. For
  // OverlayRect only the right edge is bumped.
  ExpectEachChangesTheHash({
      {"Tchain FlameAngle", ByOne(chain->FlameAngle)},
      {"Tchain ObjectShiftX", ByOne(chain->ObjectShiftX)},
      {"Tchain2 SuperHitCount", ByOne(chain->SuperHitCount)},
      {"Tkanna OverlayRect", ByOne(kanna->OverlayRect.Right)},
      {"Tkanna OverlayLayer", ByOne(kanna->OverlayLayer)},
      {"Tkanna OverlaySheet", ByOne(kanna->OverlaySheet)},
      {"Tkanna OverlayOffsetX", ByOne(kanna->OverlayOffsetX)},
      {"Tkanna OverlayOffsetY", ByOne(kanna->OverlayOffsetY)},
      {"Tkanna OverlayScaleX", ByOne(kanna->OverlayScaleX)},
      {"Tkanna OverlayScaleY", ByOne(kanna->OverlayScaleY)},
      {"Tkanna OverlayAngle", ByOne(kanna->OverlayAngle)},
      {"Tkanna FangPaused", ByOne(kanna->FangPaused)},
      {"Tkanna CrescentPaused", ByOne(kanna->CrescentPaused)},
      {"Tkanna ReleaseHpMark", ByOne(kanna->ReleaseHpMark)},
      {"the framework's VictimHeldBy", ByOne(kanna->VictimHeldBy)},
      {"the framework's VictimReleaseFrame", ByOne(kanna->VictimReleaseFrame)},
      {"the framework's VictimFrozenBy", ByOne(kanna->VictimFrozenBy)},
  }, BattleStateHash);
}

TEST(FighterOwnFields, EachOfTcolnesChangesTheBattleHash) {
  BattleHarness h;
  SetFighterMaker({});
  // No variant is set, so the numbers alone choose: 8 gives Tcolne for player 1, 0 gives Tchain
  // for player 2.
  h.StartVersus(false, 2, 8, 0);  // Tcolne against Tchain
  h.Run(BrawlScript, 150);
  ASSERT_EQ(BattleRunning, 1);
  auto* colne = dynamic_cast<Tcolne*>(h.manager->Fighter1.get());
  ASSERT_NE(colne, nullptr);
  ExpectEachChangesTheHash({
      {"Tcolne PropOffsetX", ByOne(colne->PropOffsetX)},
      {"Tcolne PropOffsetY", ByOne(colne->PropOffsetY)},
      {"Tcolne PropAngle", ByOne(colne->PropAngle)},
      {"Tcolne AirJumpState", ByOne(colne->AirJumpState)},
      {"Tcolne HitCooldown", ByOne(colne->HitCooldown)},
      {"Tcolne DebrisCount", ByOne(colne->DebrisCount)},
      {"Tcolne FamiliarPresent", ByOne(colne->FamiliarPresent)},
  }, BattleStateHash);
}

TEST(FighterOwnFields, EachOfTchakosChangesTheBattleHash) {
  BattleHarness h;
  SetFighterMaker({});
  h.StartVersus(false, 2, 2, 0);  // Tchako against Tchain
  h.Run(BrawlScript, 150);
  ASSERT_EQ(BattleRunning, 1);
  auto* chako = dynamic_cast<Tchako*>(h.manager->Fighter1.get());
  ASSERT_NE(chako, nullptr);
  // These fields sit together in the Own member. VictimHeldBy was bumped on player 2's fighter in
  // the first test; here it is player 1's.
  ExpectEachChangesTheHash({
      {"Tchako AirJumpState", ByOne(chako->Own.AirJumpState)},
      {"Tchako SummonReset", ByOne(chako->Own.SummonReset)},
      {"Tchako BladeCooldown", ByOne(chako->Own.BladeCooldown)},
      {"Tchako SuperStage", ByOne(chako->Own.SuperStage)},
      {"Tchako PillarCooldown", ByOne(chako->Own.PillarCooldown)},
      {"the framework's VictimHeldBy", ByOne(chako->VictimHeldBy)},
  }, BattleStateHash);
}

TEST(FighterOwnFields, TtakayasChangeTheBattleHash) {
  BattleHarness h;
  // The real classes, with Ttakaya made here whether or not the factory offers him.
  SetFighterMaker([](std::string_view name, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
    // The lambda's stated return type is needed: this pointer to Ttakaya converts to one to Tcch,
    // matching the other return.
    if (name == "Ttakaya") return std::make_unique<Ttakaya>(player, alt);
    // Every other name, such as the opponent's Tchain, goes on to the regular factory.
    return MakeFighterOfClass(name, player, alt);
  });
  h.StartVersus(false, 2, 3, 0);  // Ttakaya against Tchain
  h.Run(BrawlScript, 150);
  ASSERT_EQ(BattleRunning, 1);
  auto* takaya = dynamic_cast<Ttakaya*>(h.manager->Fighter1.get());
  ASSERT_NE(takaya, nullptr);
  ExpectEachChangesTheHash({{"Ttakaya OpponentHpMark", ByOne(takaya->Own.OpponentHpMark)}}, BattleStateHash);
}

}  // namespace
