/*
 * Sends hits from player 1 into player 2 through TakeHit and checks what it decides: guard, just
 * defence, armour, hit stun or launch, with the resulting HP, recoverable damage, stun, charge,
 * combo records and knock-out. That decision reads the global status and control records, so a
 * test arranges those first, calls Hit, then checks the return code and the same records. Many
 * tests call SetUp again midway to start from a fresh state. The closing tests cover the body box
 * cached by Tick, holds on objects and clashes between the two players' objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/fighter_base.h"
#include "fakes/battle_fakes.h"
#include "fakes/test_fighter.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

// Player 1 attacks player 2, who faces left (holding back means holding right).
class HitTest : public FighterPairTest<TTestFighter> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    BattlePhase = bpFight;
    s2.BasicState = bsStand;
    s2.HalfHeight = 45;
    s1.BasicState = bsStand;
  }
  // The typical hit of a fighter's hit box.
  uint8_t Hit(int32_t d = 400, int32_t s = 60, uint8_t gm = 0, int32_t state = bsHitStun, int32_t hy = 300) {
    // The fixed arguments reappear in the results: the push of 4 as VelocityX, 2 as PushDecay and
    // 18 as HitStunFrames. hy is the height of the contact, and gm the mask of guards the attack
    // refuses.
    return f1->TakeHit(2, state, d, s, 4, hy, 2, 18, gm, 1);
  }
  void HoldBack(int32_t frames) {
    c2.AxisX = 1;
    // The hold time separates the two defences: below 10 frames counts as just defence, from 10 on
    // as an ordinary guard.
    c2.AxisXHold = frames;
  }
  TPlayerStatus& s1 = PlayerStatus[1];
  TPlayerStatus& s2 = PlayerStatus[2];
  TPlayerControl& c2 = PlayerControl[2];
};

TEST_F(HitTest, GuardDecision) {
  struct Case {
    const char* name;
    int32_t hold;        // frames back has been held, 0 = not holding back
    int16_t down;        // crouching
    uint8_t airborne;
    uint8_t mask;
    int32_t oldState;
    int32_t controller;
    uint8_t guardDisabled;
    int32_t expectedState;
  };
  // Mask bits restrict the defender: 1 demands crouching, 4 refuses a guard in the air, and 8
  // leaves just defence as the only answer. They combine, so 5 is 1 + 4 and a crouching defender
  // still guards it. A defender already in bsGuard gets no just defence however fresh the press.
  const Case cases[] = {
      {"not holding back", 0, 0, 0, 0, bsStand, ctHuman, 0, bsHitStun},
      {"ordinary guard", 20, 0, 0, 0, bsStand, ctHuman, 0, bsGuard},
      {"back for 9 frames: just defence", 9, 0, 0, 0, bsStand, ctHuman, 0, bsJustDefence},
      {"back for 10 frames: guard", 10, 0, 0, 0, bsStand, ctHuman, 0, bsGuard},
      {"second hit in guard is no just defence", 3, 0, 0, 0, bsGuard, ctHuman, 0, bsGuard},
      {"just-defence-only attack, held long", 20, 0, 0, 8, bsStand, ctHuman, 0, bsHitStun},
      {"just-defence-only attack, pressed 3 frames ago", 3, 0, 0, 8, bsStand, ctHuman, 0, bsJustDefence},
      {"mask 1 guarded crouching", 20, 1, 0, 1, bsStand, ctHuman, 0, bsGuard},
      {"mask 1 not guarded standing", 20, 0, 0, 1, bsStand, ctHuman, 0, bsHitStun},
      {"mask 5 guarded crouching", 20, 1, 0, 5, bsStand, ctHuman, 0, bsGuard},
      {"mask 4 in the air", 20, 0, 1, 4, bsAirborne, ctHuman, 0, bsHitStun},
      {"air guard", 20, 0, 1, 0, bsAirborne, ctHuman, 0, bsGuard},
      {"level 5 computer guards anything", 0, 0, 0, 0, bsStand, 5, 0, bsGuard},
      {"level 4 computer does not", 0, 0, 0, 0, bsStand, 4, 0, bsHitStun},
      {"guard disabled", 20, 0, 0, 0, bsStand, ctHuman, 1, bsHitStun},
      {"guard disabled still just-defends mask 8", 3, 0, 0, 8, bsStand, ctHuman, 1, bsJustDefence},
  };
  for (const Case& c : cases) {
    // Each row needs a clean state because a hit alters both players. The framework already runs
    // SetUp and TearDown around the whole test, so the fixture has to tolerate both being run
    // twice in a row.
    SetUp();
    s2.BasicState = c.oldState;
    if (c.hold > 0) HoldBack(c.hold);
    c2.KeyDown = c.down;
    s2.Airborne = c.airborne;
    c2.ControllerType = c.controller;
    s2.GuardDisabled = c.guardDisabled;
    const uint8_t result = Hit(400, 60, c.mask);
    EXPECT_EQ(s2.BasicState, c.expectedState) << c.name;
    const bool guarded = c.expectedState == bsGuard || c.expectedState == bsJustDefence;
    EXPECT_EQ(result == hrGuarded, guarded) << c.name;
    TearDown();
  }
}

// Holding away from the side the fighter faces guards; a class whose sprite has turned
// its back while it still faces the opponent says so through GuardFacing.
TEST_F(HitTest, GuardFollowsTheSideTheClassFaces) {
  // Reports the status Facing as the side to guard, where the default in this test follows
  // SpriteDir.
  struct TurnedAway : TTestFighter {
    using TTestFighter::TTestFighter;
    int32_t GuardFacing() const override { return PlayerStatus[Player].Facing; }
  };
  for (const bool classFaces : {false, true}) {
    SCOPED_TRACE(classFaces ? "the class's facing" : "the sprite's");
    SetUp();
    if (classFaces) {
      // The old fighter is destroyed before its successor is built. Assigning straight away would
      // construct the new one first, leaving two fighters for player 2 alive for a moment and
      // running the old destructor last.
      f2.reset();
      f2 = std::make_unique<TurnedAway>(2, 0);
    }
    s2.Facing = -1;
    s2.SpriteDir = 1;  // walking off, back turned
    // Holding right means back for Facing -1 but forward for SpriteDir 1, so the guard works just
    // for the class that reports its facing.
    HoldBack(20);
    EXPECT_EQ(Hit() == hrGuarded, classFaces);
    TearDown();
  }
}

TEST_F(HitTest, GuardRequiresNeutralActionRank) {
  HoldBack(20);
  // Holding back is not enough here: at rank 50 the same input no longer guards.
  PlayerControl[2].ActionRank = 50;
  EXPECT_NE(Hit(), hrGuarded);
  SetUp();
  s2.GuardStance = 1;  // already in a guard pose: guarded without holding back
  EXPECT_EQ(Hit(), hrGuarded);
}

TEST_F(HitTest, OrdinaryGuardTakesChip) {
  HoldBack(20);
  s2.Charge = 300;
  // An ordinary guard lets a quarter through: 400 damage costs 100 HP, all of it recoverable, and
  // 60 stun costs 15 of 600. Guarding also earns 5 charge.
  EXPECT_EQ(Hit(400, 60), hrGuarded);
  EXPECT_EQ(s2.HP, 5900);
  EXPECT_EQ(s2.RedDamage, 100);
  EXPECT_EQ(s2.StunGauge, 585);
  EXPECT_EQ(s2.Charge, 305);
  EXPECT_EQ(c2.ActionRank, 15);
  EXPECT_EQ(s2.GuardStance, 1);
  EXPECT_EQ(s2.HitStunFrames, 0);
  EXPECT_EQ(s2.VelocityX, 4);
  EXPECT_EQ(s2.PushDecay, 2);
  EXPECT_EQ(c2.BufferWindow, 5);
  EXPECT_EQ(s1.ComboHits, 0);  // a guarded hit is no combo hit
  SetUp();
  HoldBack(20);
  // Armour doubles what gets through a guard, from a quarter to half: 200 HP and 30 stun.
  s2.Armour = 1;
  Hit(400, 60);
  EXPECT_EQ(s2.HP, 5800);
  EXPECT_EQ(s2.StunGauge, 570);
  SetUp();
  HoldBack(20);
  c2.KeyDown = 1;
  Hit();
  EXPECT_EQ(s2.GuardStance, 2);
  EXPECT_EQ(s2.HitStunFrames, 1);
}

TEST_F(HitTest, ChipNeverKnocksOut) {
  HoldBack(20);
  // The chip of 100 exceeds the HP left, yet HP is not stopped at zero and no knock-out follows,
  // so code that reads HP must cope with negative values.
  s2.HP = 50;
  Hit(400, 60);
  EXPECT_EQ(s2.HP, -50);
  EXPECT_EQ(KoState, koNone);
}

TEST_F(HitTest, GuardInTheAirWhileFalling) {
  HoldBack(20);
  s2.Airborne = 1;
  s2.VelocityY = 2;
  // In the air the push is halved, 6 to 3, while a guard on the ground takes it in full. The
  // falling defender is also sent upwards again, as negative y velocity means rising.
  f1->TakeHit(2, bsHitStun, 400, 60, 6, 300, 2, 18, 0, 1);
  EXPECT_EQ(s2.JumpVelocity, -3);
  EXPECT_EQ(s2.AirTime, -3);
  EXPECT_EQ(s2.VelocityX, 3);
}

TEST_F(HitTest, JustDefence) {
  HoldBack(2);
  s2.RedDamage = 150;
  s2.HP = 5000;
  s2.Charge = 300;
  s2.Facing = -1;
  s2.Airborne = 1;
  s2.VelocityY = 4;
  // The seed is saved so that the loop below can replay the same random numbers. That works as
  // long as each of the six sparks draws once, in launch order, and nothing draws before them.
  const uint32_t seed = RandSeed;
  EXPECT_EQ(Hit(), hrGuarded);
  EXPECT_EQ(s2.BasicState, bsJustDefence);
  EXPECT_EQ(s1.ObjectsFrozen, 1);
  EXPECT_EQ(s2.ObjectsFrozen, 1);
  EXPECT_EQ(s1.Frozen, 1);
  EXPECT_EQ(s2.Invulnerable, 1);
  EXPECT_EQ(BattleInfo.GuardHitTimer, 8);
  EXPECT_EQ(s2.DashBackWindow, -2);
  EXPECT_EQ(s2.Charge, 310);
  // Just defence takes no chip. It recovers 100 HP out of the 150 red damage and earns 10 charge,
  // twice the ordinary guard's reward.
  EXPECT_EQ(s2.HP, 5100);
  EXPECT_EQ(s2.RedDamage, 50);
  EXPECT_EQ(s2.JumpVelocity, 1);
  EXPECT_EQ(s2.AirTime, 0);
  std::vector<int32_t> kinds = {51, 12, 12, 12, 12, 12, 12};
  EXPECT_EQ(effects.KindsSpawned(), kinds);
  EXPECT_EQ(effects.Spawned[1], (SpawnedEffect{12, 320, 330, -1}));
  ASSERT_EQ(effects.Launched.size(), 6u);
  RandSeed = seed;
  for (const auto& l : effects.Launched) {
    EXPECT_EQ(l.Speed, 3.0f);
    EXPECT_EQ(l.Angle, static_cast<float>(-Random(21)) / 40.0f);
    EXPECT_EQ(l.P1, 0.4f);
    EXPECT_EQ(l.P2, 0.03f);
  }
}

TEST_F(HitTest, HitStateAndReaction) {
  struct Case {
    const char* name;
    uint8_t crouching;
    int32_t hy;
    int32_t reaction;
  };
  // Body centre: y 370 − half height 45 = 325.
  const Case cases[] = {{"high", 0, 325, 0}, {"body", 0, 326, 1}, {"crouching", 1, 300, 2}};
  // Screen y grows downwards, so a contact at 325, level with the centre, is still high and 326 is
  // the first body hit. Crouching gives reaction 2 even at 300, which would be high on a standing
  // target.
  for (const Case& c : cases) {
    SetUp();
    s2.Crouching = c.crouching;
    c2.KeyDown = c.crouching;
    s2.Move = 4;
    s2.BodyColor = 0x11223344;
    s2.GuardStance = 2;  // in a guard pose, but the guard is refused
    s2.GuardDisabled = 1;
    EXPECT_EQ(Hit(400, 60, 0, bsHitStun, c.hy), hrHit) << c.name;
    EXPECT_EQ(s2.HitReaction, c.reaction) << c.name;
    EXPECT_EQ(s2.BasicState, bsHitStun);
    EXPECT_EQ(s2.Move, 0);
    EXPECT_EQ(s2.HitStunFrames, 18);
    EXPECT_EQ(s2.VelocityX, 4);
    EXPECT_EQ(s2.WallPushBack, 1);
    EXPECT_EQ(s2.BodyColor, 0xFFFFFFFFu);
    EXPECT_EQ(s2.GuardStance, 0);
    EXPECT_EQ(c2.ActionRank, 999);
  }
}

TEST_F(HitTest, DamageScaleRedDamageAndStun) {
  // Scaling applies to damage but not to stun: 1000 becomes 800, while the full 60 leaves the
  // gauge.
  s2.DamageScale = 80;
  Hit(1000, 60);
  EXPECT_EQ(s2.HP, 5200);
  EXPECT_EQ(s2.RedDamage, 160);  // 20 % of 800
  EXPECT_EQ(s2.StunGauge, 540);
  EXPECT_EQ(s1.ComboHits, 1);
  EXPECT_EQ(s1.ComboDamage, 800);
  // The recoverable part grows with the attacker's combo.
  struct Case {
    int16_t comboBefore;
    int32_t redPercent;
  };
  // The rows fit 20 + 10 * (comboBefore / 3) in whole numbers, limited to 60: 11 / 3 = 3 gives 50
  // and 12 / 3 = 4 gives 60. The count is the one before this hit is added.
  for (Case c : {Case{2, 20}, Case{3, 30}, Case{11, 50}, Case{12, 60}, Case{40, 60}}) {
    SetUp();
    s1.ComboHits = c.comboBefore;
    Hit(1000, 0);
    EXPECT_EQ(s2.RedDamage, c.redPercent * 10) << c.comboBefore;
  }
  SetUp();
  s1.HitsNotRecoverable = 1;
  Hit(1000, 0);
  EXPECT_EQ(s2.RedDamage, 0);
}

TEST_F(HitTest, JuggledStunLossShrinksWithTheCombo) {
  s2.Juggled = 1;
  s2.StunGauge = 200;
  // The loss is 56 - 40 = 16 at 20 hits. At 30 hits the same formula would give -4 and raise the
  // gauge, so a minimum loss of 5 applies.
  s1.ComboHits = 20;
  Hit(100, 56);
  EXPECT_EQ(s2.StunGauge, 200 - (56 - 20 * 56 / 28));
  SetUp();
  s2.Juggled = 1;
  s2.StunGauge = 200;
  s1.ComboHits = 30;
  Hit(100, 56);
  EXPECT_EQ(s2.StunGauge, 195);
}

TEST_F(HitTest, StunDecidesBetweenHitAndLaunch) {
  // The threshold is tested after the stun is taken: 360 - 60 = 300 still staggers, while 359 - 60
  // = 299 turns the requested hit stun into a launch.
  s2.StunGauge = 360;
  EXPECT_EQ(Hit(100, 60), hrHit);  // exactly 300 left
  EXPECT_EQ(s2.BasicState, bsHitStun);
  SetUp();
  s2.StunGauge = 359;
  s2.VelocityX = 0;
  EXPECT_EQ(f1->TakeHit(2, bsHitStun, 100, 60, 6, 300, 2, 18, 0, 1), hrLaunched);
  EXPECT_EQ(s2.BasicState, bsLaunched);
  EXPECT_EQ(s2.LaunchFrames, 0);
  EXPECT_EQ(s2.RecoveryDelay, 20);
  EXPECT_EQ(s2.AirTime, -6);
  EXPECT_EQ(s2.JumpVelocity, -5);
  EXPECT_EQ(s2.VelocityX, 4);
  EXPECT_EQ(s2.GravityDivisor, 54);
  // Other states stay as the attack asks; juggled targets are launched again.
  SetUp();
  // With no stun taken the launch code comes from the requested state alone, and bsThrown is kept
  // instead of being replaced by bsLaunched.
  EXPECT_EQ(Hit(100, 0, 0, bsThrown), hrLaunched);
  EXPECT_EQ(s2.BasicState, bsThrown);
  SetUp();
  s2.Juggled = 1;
  // The fall speed is added to the upward kick, -5 + 3 = -2. A target that is already rising gets
  // the plain -5.
  s2.VelocityY = 3;  // falling: knocked up less
  EXPECT_EQ(Hit(100, 0), hrLaunched);
  EXPECT_EQ(s2.JumpVelocity, -2);
  SetUp();
  s2.Juggled = 1;
  s2.VelocityY = -4;
  Hit(100, 0);
  EXPECT_EQ(s2.JumpVelocity, -5);
}

TEST_F(HitTest, Armour) {
  s2.Armour = 1;
  // Armour takes the full 600 damage, half of it recoverable, but only two thirds of the stun: 60
  // of 90. At 540 the gauge is above 300, so the armour holds.
  s2.StunGauge = 600;
  s2.Move = 21;
  EXPECT_EQ(Hit(600, 90), hrArmour);
  EXPECT_EQ(s2.HP, 5400);
  EXPECT_EQ(s2.RedDamage, 300);
  EXPECT_EQ(s2.StunGauge, 540);
  EXPECT_EQ(s2.Move, 21);  // the armour held: no state change
  EXPECT_EQ(s2.Armour, 1);
  EXPECT_EQ(s1.ComboHits, 1);
  EXPECT_EQ(effects.Spawned, (std::vector<SpawnedEffect>{{30, 320, 370, 2}}));
  // Broken armour: the damage is not taken twice and the hit goes on.
  SetUp();
  s2.Armour = 1;
  // 340 - 60 = 280 falls below 300, which breaks the armour. The hit then carries on as an
  // ordinary one, so damage, stun and the combo count must not be applied a second time.
  s2.StunGauge = 340;
  EXPECT_EQ(Hit(600, 90), hrLaunched);
  EXPECT_EQ(s2.HP, 5400);
  EXPECT_EQ(s2.StunGauge, 280);
  EXPECT_EQ(s2.Armour, 0);
  EXPECT_EQ(s1.ComboHits, 1);
  EXPECT_EQ(s2.BasicState, bsLaunched);
  // A hit that the armour holds does not knock out.
  SetUp();
  s2.Armour = 1;
  // The damage is far above the HP left, so the missing knock-out is due to the armour and not to
  // a weak hit.
  s2.HP = 100;
  EXPECT_EQ(Hit(600, 30), hrArmour);
  EXPECT_EQ(KoState, koNone);
}

TEST_F(HitTest, ComboRecords) {
  // The display is cleared when the combo count goes from 0 to 1. The second hit leaves it alone,
  // as the value 1 set below shows.
  s1.ShownComboHits = 5;
  Hit(300, 0);
  EXPECT_EQ(s1.ShownComboHits, 0);  // a new combo refreshes the display
  EXPECT_EQ(s1.MaxComboHits, 1);
  EXPECT_EQ(s1.MaxComboDamage, 300);
  s1.ShownComboHits = 1;
  Hit(300, 0);
  EXPECT_EQ(s1.ShownComboHits, 1);
  EXPECT_EQ(s1.ComboHits, 2);
  EXPECT_EQ(s1.MaxComboHits, 2);
  EXPECT_EQ(s1.MaxComboDamage, 600);
  SetUp();
  // The record keeps the low 16 bits of the total: 70000 + 536 = 70536 is stored as 5000.
  s1.ComboDamage = 70000;
  s1.ComboHits = 3;
  Hit(536, 0);
  EXPECT_EQ(s1.MaxComboDamage, static_cast<int16_t>((70536) & 0xFFFF));
  SetUp();
  s1.ComboHits = 32767;
  Hit(10, 0);
  EXPECT_EQ(s1.ComboHits, 32767);  // saturates
}

TEST_F(HitTest, ChargeRewards) {
  // Outside the release modes being hit pays and hitting does not: 600 damage gives the target 30
  // charge and the attacker none.
  s1.Charge = 700;
  s2.Charge = 100;
  Hit(600, 0);
  EXPECT_EQ(s1.Charge, 700);
  EXPECT_EQ(s2.Charge, 130);
  SetUp();
  // Mode 1 reverses this: the attacker gains 40, and a target in mode 1 gains nothing.
  s1.ReleaseMode = 1;
  s1.Charge = 700;
  s2.ReleaseMode = 1;
  s2.Charge = 100;
  Hit(600, 0);
  EXPECT_EQ(s1.Charge, 740);
  EXPECT_EQ(s2.Charge, 100);
  SetUp();
  // In mode 2 the attacker's reward is HP, with 100 moved back out of red damage.
  s1.ReleaseMode = 2;
  s1.HP = 3000;
  s1.RedDamage = 250;
  Hit(600, 0);
  EXPECT_EQ(s1.HP, 3100);
  EXPECT_EQ(s1.RedDamage, 150);
}

TEST_F(HitTest, KnockOut) {
  // Reaching exactly 0 is already a knock-out. It ends the fight phase, locks both players' input
  // and makes the winner invulnerable.
  s2.HP = 300;
  Hit(300, 0);
  EXPECT_EQ(s2.HP, 0);
  EXPECT_EQ(KoState, koDown);
  EXPECT_EQ(Winner, 1);
  EXPECT_EQ(BattlePhase, bpRoundEnd);
  EXPECT_EQ(PlayerControl[1].InputLocked, 1);
  EXPECT_EQ(PlayerControl[2].InputLocked, 1);
  EXPECT_EQ(s1.Invulnerable, 1);
  // Only the first knock-out counts.
  s1.HP = 10;
  f2->TakeHit(1, bsHitStun, 300, 0, 4, 300, 2, 18, 0, 1);
  EXPECT_EQ(Winner, 1);
}

TEST_F(HitTest, TrainingNeverKnocksOut) {
  MenuChoice.BattleMenu = 1;
  // Here 300 - 1000 stops at 0, unlike chip damage, and the round simply goes on.
  s2.HP = 300;
  Hit(1000, 0);
  EXPECT_EQ(s2.HP, 0);
  EXPECT_EQ(KoState, koNone);
  EXPECT_EQ(BattlePhase, bpFight);
}

// --- body test, pauses and clashes ------------------------------------------------

TEST_F(HitTest, BodyBoxAndInvulnerability) {
  // Tick has to run first because the body test uses the box cached there. The box's edges do not
  // count as hits, so a rectangle ending at x 302 or starting at y 365 misses.
  f1->Tick();  // caches player 2 at x 320, body from y 370 − 90 + 10 = 290 to 365
  EXPECT_TRUE(f1->HitsOpponentBody(TRect{300, 300, 303, 310}));
  EXPECT_FALSE(f1->HitsOpponentBody(TRect{290, 300, 302, 310}));  // touches x 302 only
  EXPECT_FALSE(f1->HitsOpponentBody(TRect{310, 365, 320, 380}));
  EXPECT_TRUE(f1->HitsOpponentBody(TRect{310, 364, 320, 380}));
  s2.Invulnerable = 1;
  EXPECT_FALSE(f1->HitsOpponentBody(TRect{300, 300, 330, 310}));
  EXPECT_TRUE(canvas.Fills.empty());
  // Test mode draws the tested rectangle even though player 2 is still invulnerable. It appears
  // shifted by -90 and -160, which turns 100, 200 into 10, 40.
  TestMode = 1;
  f1->HitsOpponentBody(TRect{100, 200, 140, 220});
  ASSERT_EQ(canvas.Fills.size(), 1u);
  const BattleFillCall& fill = canvas.Fills[0];
  EXPECT_EQ(fill.Colour, 0x99CC6644u);
  EXPECT_EQ(fill.Layer, 131);
  EXPECT_EQ(fill.X1, 10);
  EXPECT_EQ(fill.Y1, 40);
  EXPECT_EQ(fill.X2, 50);
  EXPECT_EQ(fill.Y2, 60);
}

TEST_F(HitTest, ObjectHolds) {
  TBattleObject& o = BattleObjects[1][4];
  o.Kind = 2;
  o.Age = 10;
  struct Case {
    const char* name;
    int32_t hitStop, frame;
    uint8_t frozen;
    int32_t holdFrames;
    bool holds;
    int32_t holdAfter;
  };
  const Case cases[] = {
      {"free", 0, 3, 0, 0, false, 0},
      {"hit stop, odd frame", 2, 3, 0, 0, true, 0},
      {"hit stop, even frame", 2, 4, 0, 0, false, 0},
      {"objects frozen", 0, 4, 1, 0, true, 0},
      {"own pause", 0, 4, 0, 2, true, 1},
  };
  // Holding puts Age back by one, 10 to 9, so it is reset for each row. Hit stop holds on odd
  // frames alone, letting objects run at half speed, and an object's own pause counts down as it
  // holds.
  for (const Case& c : cases) {
    BattleInfo.HitStop = c.hitStop;
    BattleFrame = c.frame;
    s1.ObjectsFrozen = c.frozen;
    o.HoldFrames = c.holdFrames;
    o.Age = 10;
    EXPECT_EQ(f1->HoldObject(4), c.holds) << c.name;
    EXPECT_EQ(o.Age, c.holds ? 9 : 10) << c.name;
    EXPECT_EQ(o.HoldFrames, c.holdAfter) << c.name;
  }
}

// Places a 20 by 20 object centred on x and y, so that it reaches 10 to each side. The row is the
// owning player, and an object without hits left cannot clash.
TBattleObject& PlaceObject(int32_t row, int32_t slot, int32_t x, int32_t y, int32_t dir, int32_t hits = 1) {
  TBattleObject& o = BattleObjects[row][slot];
  o.Kind = tkProjectile;
  o.X = x;
  o.Y = y;
  o.Width = o.Height = 20;
  o.AnchorX = o.AnchorY = 10;
  o.Direction = dir;
  o.HitsLeft = hits;
  return o;
}

TEST_F(HitTest, ClashIsDetectedFromPlayerTwosSideOnly) {
  PlaceObject(1, 3, 200, 300, 1);
  PlaceObject(2, 0, 210, 310, -1);
  // The boxes overlap, yet player 1's check reports nothing. Testing from one side keeps a pair
  // from being handled twice; player 2's check then informs both fighters, each with its own slot
  // first.
  EXPECT_FALSE(f1->CheckObjectClash(3));
  EXPECT_TRUE(f1->Clashes.empty());
  EXPECT_TRUE(f2->CheckObjectClash(0));
  EXPECT_EQ(f2->Clashes, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
  EXPECT_EQ(f1->Clashes, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}}));
  // Each object gets an effect at its own position facing against its direction, and a third one
  // marks the midpoint, 205, 305.
  EXPECT_EQ(effects.Spawned,
            (std::vector<SpawnedEffect>{{2, 210, 310, 1}, {2, 200, 300, -1}, {5, 205, 305, 1}}));
  EXPECT_EQ(BattleObjects[0][0].Variant, 1);
  EXPECT_EQ(BattleObjects[0][1].Variant, 1);
}

TEST_F(HitTest, OneClashPerFrameWithTheLowestSlot) {
  // Slot 7 is placed before slot 2 and overlaps as well, so the result depends on slot order and
  // not on the order of placing.
  PlaceObject(1, 7, 200, 300, 1);
  PlaceObject(1, 2, 205, 300, 1);
  PlaceObject(1, 1, 205, 300, 1, 0);  // no hits left: takes no part
  PlaceObject(2, 5, 210, 305, -1, 0);  // own hits are not tested
  EXPECT_TRUE(f2->CheckObjectClash(5));
  EXPECT_EQ(f2->Clashes, (std::vector<std::pair<int32_t, int32_t>>{{5, 2}}));
  EXPECT_EQ(f1->Clashes, (std::vector<std::pair<int32_t, int32_t>>{{2, 5}}));
}

TEST_F(HitTest, TouchingObjectsDoNotClash) {
  PlaceObject(1, 0, 200, 300, 1);
  // The boxes span 190 to 210 and 210 to 230. They share an edge but no area, which is not a
  // clash.
  PlaceObject(2, 0, 220, 300, -1);
  EXPECT_FALSE(f2->CheckObjectClash(0));
}

}  // namespace
