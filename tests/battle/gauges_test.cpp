/*
 * Runs a pair of fighters through UpdateGauges, the per-frame step for meter, charge, stun and
 * release mode, and through the operations that change these values directly, such as spending,
 * recovery, flashes and release. Each test writes the global player status, steps with a chosen
 * BattleFrame and reads the same globals back; the frame number matters because some rules act on
 * odd frames. The effects, canvas and input fakes record what was asked of them. The last two
 * tests pass true to UpdateGauges, which makes it fetch input too and, while recording, store it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/fighter_base.h"
#include "fakes/battle_fakes.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

// The references s1 and s2 alias the global status records, so whatever a test writes is what the
// fighters see on the next call.
class GaugeTest : public FighterPairTest<Tcch> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    // The ordinary meter fill depends on the phase: it stops in bpResult, so the fill tests need
    // bpFight.
    BattlePhase = bpFight;
  }
  // One gauge step on the given battle frame, without input.
  void Step(int32_t frame) {
    BattleFrame = frame;
    f1->UpdateGauges(false);
  }
  TPlayerStatus& s1 = PlayerStatus[1];
  TPlayerStatus& s2 = PlayerStatus[2];
};

TEST_F(GaugeTest, MeterFillsByChargeAndMoveAndIsClamped) {
  // A step adds half the charge, 500 / 2 = 250. With Move at 3 the same charge adds 62, which is
  // 500 / 8 rounded down.
  s1.Charge = 500;
  Step(2);
  EXPECT_EQ(s1.Meter, 250);
  s1.Move = 3;
  Step(2);
  EXPECT_EQ(s1.Meter, 312);
  // Both limits are checked after the fill: 79990 + 62 is cut to 80000, and -90000 + 62 is raised
  // to -80000.
  s1.Meter = 79990;
  Step(2);
  EXPECT_EQ(s1.Meter, 80000);
  s1.Meter = -90000;
  Step(2);
  EXPECT_EQ(s1.Meter, -80000);
}

TEST_F(GaugeTest, ChargeAboveTheCapBleedsIntoMeterOnOddFrames) {
  // The cap is compared with the charge before adding, so 749 still accepts the whole 100 and ends
  // above 750.
  s1.Charge = 749;
  f1->AddCharge(100);
  EXPECT_EQ(s1.Charge, 849);
  f1->AddCharge(100);
  EXPECT_EQ(s1.Charge, 849);  // nothing added at or above 750
  struct Frame {
    int32_t frame, charge, meter;
  };
  // 849 / 2 = 424 fill, + 200 per converted charge on odd frames.
  const Frame frames[] = {{1, 848, 424 + 200}, {2, 848, 624 + 424}, {3, 847, 1048 + 424 + 200}};
  // The rows build on each other and must stay in order: the meter runs 0, 624, 1048, 1672 while
  // frames 1 and 3 each convert one point of charge.
  for (const Frame& f : frames) {
    Step(f.frame);
    EXPECT_EQ(s1.Charge, f.charge) << f.frame;
    EXPECT_EQ(s1.Meter, f.meter) << f.frame;
  }
}

TEST_F(GaugeTest, ChargeDecayRunsDownToItsTarget) {
  // Decay takes 4 on each odd frame while the charge is above the target. At 602 it is still above
  // 600, so it drops to 598, past the target, and the target is cleared. The three steps of 4 add
  // up to the 12 in ReleaseGauge.
  s1.Charge = 610;
  s1.ChargeDecayTarget = 600;
  std::vector<int32_t> charges;
  for (int32_t frame = 1; frame <= 8; ++frame) {
    Step(frame);
    charges.push_back(s1.Charge);
  }
  EXPECT_EQ(charges, (std::vector<int32_t>{606, 606, 602, 602, 598, 598, 598, 598}));
  EXPECT_EQ(s1.ChargeDecayTarget, 0);
  EXPECT_EQ(s1.ReleaseGauge, 12);
}

TEST_F(GaugeTest, StunRegeneration) {
  struct Case {
    const char* name;
    int32_t hp;
    bool training, juggled, flash;
    int32_t from, expected;
  };
  const Case cases[] = {
      {"normal", 6000, false, false, false, 100, 101},
      {"juggled", 6000, false, true, false, 100, 103},
      {"capped", 6000, false, true, false, 599, 600},
      {"knocked out", 0, false, false, false, 100, 100},
      {"knocked out in training", 0, true, false, false, 100, 101},
      {"during a flash", 6000, false, false, true, 100, 100},
  };
  // All rows share one fixture, so each one sets every value that the rule depends on. The gauge
  // gains 1 a step, or 3 while juggled, and stops at 600, hence 599 to 600.
  for (const Case& c : cases) {
    s1.HP = c.hp;
    MenuChoice.BattleMenu = c.training ? 1 : 0;
    s1.Juggled = c.juggled;
    SuperFlashActive = c.flash;
    s1.StunGauge = c.from;
    Step(2);
    EXPECT_EQ(s1.StunGauge, c.expected) << c.name;
  }
}

TEST_F(GaugeTest, ReleaseModeOneDrainsTheMeterAndSwitchesOffBelowZero) {
  // At charge 1000 each step takes 71 from the meter: 100, 29, -42. The meter may go below zero
  // because the mode ends on an odd frame, and the effect spawned then carries Variant 0.
  s1.ReleaseMode = 1;
  s1.Charge = 1000;
  s1.Meter = 100;
  Step(2);
  EXPECT_EQ(s1.Meter, 29);
  Step(2);
  EXPECT_EQ(s1.Meter, -42);
  EXPECT_EQ(s1.ReleaseMode, 1);  // only odd frames switch it off
  Step(3);
  EXPECT_EQ(s1.ReleaseMode, 0);
  ASSERT_EQ(effects.Spawned.size(), 1u);
  EXPECT_EQ(effects.Spawned[0].Kind, 35);
  EXPECT_EQ(BattleObjects[0][0].Variant, 0);
}

TEST_F(GaugeTest, ReleaseModesCapChargeAtOneThousand) {
  for (int32_t mode : {1, 2}) {
    s1.ReleaseMode = mode;
    // A high meter keeps the drain of mode 1 from ending the mode on odd frame 1. Here 1000 is a
    // hard limit: 990 + 50 stops there, and a step brings 1100 back down to it.
    s1.Meter = 50000;
    s1.Charge = 990;
    f1->AddCharge(50);
    EXPECT_EQ(s1.Charge, 1000);
    s1.Charge = 1100;
    Step(1);
    EXPECT_EQ(s1.Charge, 1000) << mode;
  }
}

TEST_F(GaugeTest, ResultScreensStopTheMeterButNotTheChargeRules) {
  BattlePhase = bpResult;
  // The usual fill would add 400. The 200 seen here comes solely from the one charge point
  // converted on the odd frame.
  s1.Charge = 800;
  Step(1);
  EXPECT_EQ(s1.Meter, 200);
  EXPECT_EQ(s1.Charge, 799);
}

TEST_F(GaugeTest, TrainingIdleFillsCharge) {
  MenuChoice.BattleMenu = 1;
  s1.BasicState = bsStand;
  s1.Charge = 300;
  // A decay towards 200 is pending and would take 4 on this odd frame. Standing in training
  // cancels it and adds 6 instead.
  s1.ChargeDecayTarget = 200;
  Step(1);
  EXPECT_EQ(s1.Charge, 306);
  EXPECT_EQ(s1.ChargeDecayTarget, 0);
}

TEST_F(GaugeTest, LiveObjectKindAndFacingLockStep) {
  // A negative kind goes back to 0 in a single step, whereas the facing lock counts down by one.
  s1.LiveObjectKind = -3;
  s1.FacingLock = 2;
  Step(2);
  EXPECT_EQ(s1.LiveObjectKind, 0);
  EXPECT_EQ(s1.FacingLock, 1);
}

TEST_F(GaugeTest, MeterAndDamageOperations) {
  s1.Meter = 30000;
  // ReleaseMode 1 halves the price: 30000 loses 10000. Outside it the full 20000 is taken.
  s1.ReleaseMode = 1;
  f1->SpendMeter(20000);
  EXPECT_EQ(s1.Meter, 20000);
  s1.ReleaseMode = 0;
  f1->SpendMeter(20000);
  EXPECT_EQ(s1.Meter, 0);

  s2.HP = 4000;
  s2.RedDamage = 150;
  // Recovery is paid out of RedDamage and cannot exceed it, so the second request for 100 returns
  // the remaining 50. The last argument names the player who recovers, who need not be the caller.
  f1->RecoverDamage(100, 2);
  EXPECT_EQ(s2.HP, 4100);
  EXPECT_EQ(s2.RedDamage, 50);
  f1->RecoverDamage(100, 2);
  EXPECT_EQ(s2.HP, 4150);
  EXPECT_EQ(s2.RedDamage, 0);

  s2.DamageScale = 100;
  // Scaling compounds: 100 becomes 80, and 80 % of 80 is 64.
  f1->ScaleDamage(2, 80);
  f1->ScaleDamage(2, 80);
  EXPECT_EQ(s2.DamageScale, 64);

  f1->CountMoveUse(3);
  f2->CountMoveUse(3);
  EXPECT_EQ(MatchStats.MoveUse[3], 1);
}

TEST_F(GaugeTest, ExFlash) {
  s1.HalfHeight = 45;
  s1.Charge = 700;
  // The flash costs 200 charge and pauses both players for 12 frames, but unlike the super flash
  // it leaves the opponent's Frozen at 0. The effect appears at body centre height, 370 - 45 =
  // 325.
  f1->StartExFlash();
  EXPECT_EQ(s1.ObjectsFrozen, 1);
  EXPECT_EQ(s2.HitPause, 12);
  EXPECT_EQ(s2.ObjectsFrozen, 1);
  EXPECT_EQ(s2.Frozen, 0);
  EXPECT_EQ(s1.HitPause, 12);
  EXPECT_EQ(SuperFlashActive, 1);
  EXPECT_EQ(s1.Invulnerable, 1);
  EXPECT_EQ(BattleInfo.FlashTimer, 20);
  EXPECT_EQ(BattleInfo.FlashColor, 0x66000000u);
  EXPECT_EQ(PlayerControl[1].ActionRank, 120);
  EXPECT_EQ(s1.Charge, 500);
  EXPECT_EQ(effects.Spawned, (std::vector<SpawnedEffect>{{10, 180, 325, 1}}));
}

TEST_F(GaugeTest, SuperFlashAndEndFlash) {
  s1.HalfHeight = 45;
  s1.Airborne = 1;
  // Airborne is cleared for the length of the flash and put back by EndFlash, so every super flash
  // needs its matching end.
  f1->StartSuperFlash();
  EXPECT_EQ(s2.Frozen, 1);
  EXPECT_EQ(s2.ObjectsFrozen, 1);
  EXPECT_EQ(s1.Airborne, 0);
  EXPECT_EQ(s1.Invulnerable, 1);
  EXPECT_EQ(BattleInfo.FlashTimer, 100);
  EXPECT_EQ(effects.Spawned, (std::vector<SpawnedEffect>{{40, 180, 325, 1}}));
  f1->EndFlash();
  EXPECT_EQ(s1.Invulnerable, 0);
  EXPECT_EQ(s1.ObjectsFrozen, 0);
  EXPECT_EQ(s1.Airborne, 1);
  EXPECT_EQ(s2.Frozen, 0);
  EXPECT_EQ(s2.ObjectsFrozen, 0);
  EXPECT_EQ(SuperFlashActive, 0);
}

TEST_F(GaugeTest, SuperReleaseUsesTheHitPointsAfterRecovery) {
  // Recovery comes first: 600 of the 700 red damage returns, giving 1800 HP. The gauge then gains
  // 3200, which is 5000 - 1800; the starting 1200 would have given 3800. The second call shows its
  // limit of 6000.
  s1.HP = 1200;
  s1.RedDamage = 700;
  s1.ReleaseGauge = 100;
  s1.Meter = 1000;
  f1->StartSuperRelease();
  EXPECT_EQ(s1.HP, 1800);
  EXPECT_EQ(s1.RedDamage, 100);
  EXPECT_EQ(s1.ReleaseGauge, 100 + 3200);
  EXPECT_EQ(s1.Meter, 41000);
  EXPECT_EQ(s1.ReleaseMode, 2);
  EXPECT_EQ(BattleInfo.FlashTimer, 30);
  EXPECT_EQ(s2.Frozen, 1);
  EXPECT_EQ(effects.Spawned, (std::vector<SpawnedEffect>{{32, 180, 284, 1}, {54, 0, 0, 1}}));
  s1.ReleaseGauge = 5000;
  f1->StartSuperRelease();
  EXPECT_EQ(s1.ReleaseGauge, 6000);
}

TEST_F(GaugeTest, ToggleReleaseModeMarksTheAura) {
  f1->ToggleReleaseMode();
  EXPECT_EQ(s1.ReleaseMode, 1);
  EXPECT_EQ(BattleObjects[0][0].Kind, 35);
  EXPECT_EQ(BattleObjects[0][0].Variant, 1);
  // Toggling from mode 2 switches off too, rather than moving to mode 1. Each toggle leaves its
  // own object in row 0, with Variant 1 for on and 0 for off.
  s1.ReleaseMode = 2;
  f1->ToggleReleaseMode();
  EXPECT_EQ(s1.ReleaseMode, 0);
  EXPECT_EQ(BattleObjects[0][1].Variant, 0);
}

TEST_F(GaugeTest, OverlayCopyOfTheBody) {
  // The sheet goes into slot 2 because SheetIndex selects the texture from there. The draw centre
  // is the screen position plus the shift, with y raised by the half height: 90 + 3 = 93 and 210 -
  // 45 - 2 = 163.
  f1->LoadSheet(2, "x.nrla", "y.bmp", "");
  s1.OverlayOn = 0;
  f1->DrawOverlay();
  EXPECT_TRUE(canvas.Draws.empty());
  s1.OverlayOn = 1;
  s1.OverlayColor = 0x80FF0000;
  s1.SheetIndex = 2;
  s1.SpriteCell = TRect{10, 20, 60, 110};
  s1.ScreenX = 90;
  s1.ScreenY = 210;
  s1.HalfHeight = 45;
  s1.DrawShiftX = 3;
  s1.DrawShiftY = -2;
  s1.SpriteDir = -1;
  s1.SpriteAngle = 0.25f;
  f1->DrawOverlay();
  Settings.CardWorkaround = 1;
  f1->DrawOverlay();
  Settings.CardWorkaround = 0;
  ASSERT_EQ(canvas.Draws.size(), 2u);
  const BattleDrawCall& d = canvas.Draws[0];
  EXPECT_EQ(d.Tex, f1->Sheets[2]);
  EXPECT_EQ(d.Colour, 0x80FF0000u);
  EXPECT_EQ(d.L, 10);
  EXPECT_EQ(d.B, 110);
  EXPECT_EQ(d.Cx, 93);
  EXPECT_EQ(d.Cy, 163);
  EXPECT_EQ(d.ScaleX, -1.0f);
  EXPECT_EQ(d.Angle, 0.25f);
  EXPECT_EQ(d.Blend, BlendBrighten);
  EXPECT_EQ(d.Layer, 101);
  EXPECT_EQ(d.Bilinear, 0);
  EXPECT_EQ(canvas.Draws[1].Blend, BlendAdd);
}

// Which source gives each player its input bits.
TEST_F(GaugeTest, InputSourceChoice) {
  struct Case {
    const char* name;
    uint8_t net, skip, role, playback, clock;
    int32_t type1, type2;
    std::vector<std::string> calls;
    int32_t fightFrame = 0;
  };
  // Playback normally needs the fight clock; with it off, frame 0 falls back to the live sources,
  // while frame 2995 of 3000 still reads the replay. A guest takes both players from the network,
  // and a computer-controlled player 2 on the host is not read from it.
  const Case cases[] = {
      {"offline humans", 0, 0, 0, 0, 0, ctHuman, ctHuman, {"device1", "device2"}},
      {"computer and dummy", 0, 0, 0, 0, 0, 3, ctDummy, {"cpu1", "dummy2"}},
      {"playback", 0, 0, 0, 1, 1, ctHuman, 2, {"replay1", "replay2"}},
      {"playback before the clock", 0, 0, 0, 1, 0, ctHuman, 2, {"device1", "cpu2"}},
      {"playback after the recording ran out", 0, 0, 0, 1, 0, ctHuman, 2, {"replay1", "replay2"}, 2995},
      {"host", 1, 0, nrHost, 0, 0, ctHuman, ctHuman, {"device1", "net2"}},
      {"host with a computer player 2", 1, 0, nrHost, 0, 0, ctHuman, 4, {"device1", "cpu2"}},
      {"guest", 1, 0, nrOpponent, 0, 0, ctHuman, ctHuman, {"net1", "net2"}},
      {"skip frame", 1, 1, nrHost, 0, 0, ctHuman, ctHuman, {}},
  };
  for (const Case& c : cases) {
    // The log grows with every fetch, so it is emptied for each row. The expected order relies on
    // player 1 being updated before player 2.
    input.Calls.clear();
    NetBattle = c.net;
    NetSkipFrame = c.skip;
    NetRole = c.role;
    ReplayPlayback = c.playback;
    FightClockOn = c.clock;
    Selection.InputLength = 3000;
    FightFrame = c.fightFrame;
    PlayerControl[1].ControllerType = c.type1;
    PlayerControl[2].ControllerType = c.type2;
    f1->UpdateGauges(true);
    f2->UpdateGauges(true);
    EXPECT_EQ(input.Calls, c.calls) << c.name;
  }
}

TEST_F(GaugeTest, RecordingStoresTheDecodedStateAtTheFightFrame) {
  ReplayRecording = 1;
  FightClockOn = 1;
  FightFrame = 2;
  ReplayInputP1.assign(3000, 0);
  input.Push(1, inLeft | inRight | inDown | inB);
  f1->UpdateGauges(true);
  EXPECT_EQ(ReplayInputP1[2], inDown | inB);  // opposite directions are recorded as neither
  // With 3000 entries the last index is 2999, so this frame is the first one outside.
  FightFrame = 3000;
  input.Push(1, inA);
  f1->UpdateGauges(true);  // beyond the array: not stored, nothing overrun
  FightClockOn = 0;
  // Frame 5 lies inside the array and input is waiting, so the 0 found there shows that nothing is
  // stored while the clock is off.
  FightFrame = 5;
  input.Push(1, inA);
  f1->UpdateGauges(true);
  EXPECT_EQ(ReplayInputP1[5], 0);
}

}  // namespace
