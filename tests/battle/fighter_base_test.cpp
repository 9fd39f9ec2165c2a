/*
 * Checks the behaviour that fighters share through Tcch: gravity, entering states and moves,
 * neutral input, horizontal velocity, sheet loading and voices. The tests write the global records
 * PlayerStatus and PlayerControl, call a method of f1 and read the same records back, since the
 * fighter keeps its battle state there rather than in itself. The two players affect each other: a
 * state change can end the opponent's combo, and facing and distances come from both records.
 * Voice timing runs on BattleFrame instead of on actual playback, so the voice tests move that
 * counter by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/fighter_base.h"
#include "fakes/battle_fakes.h"
#include "fakes/temp_dir.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

class FighterBaseTest : public FighterPairTest<Tcch> {
 protected:
  // Bound to player 1's global records, so they show at once what f1 writes there.
  TPlayerStatus& s1 = PlayerStatus[1];
  TPlayerControl& c1 = PlayerControl[1];
};

// --- gravity -----------------------------------------------------------------

TEST_F(FighterBaseTest, JumpTrajectoryRisesToItsTopAndLands) {
  s1.BasicState = bsAirborne;
  s1.Airborne = 1;
  s1.JumpVelocity = -9;
  s1.AirTime = 0;
  s1.GravityDivisor = 38;
  s1.Y = 370;
  std::vector<int32_t> steps;
  int topFrame = 0, topY = 370, landFrame = 0;
  // Stops at the landing; the limit of 60 only keeps a fighter that fails to land from looping
  // forever.
  for (int frame = 1; frame <= 60 && landFrame == 0; ++frame) {
    const int32_t before = s1.Y;
    f1->ApplyGravity();
    if (s1.Airborne == 0) landFrame = frame;
    steps.push_back(s1.Y - before);
    // Smaller y is higher. The strict comparison keeps the first frame at the top, even if later
    // frames stay level with it.
    if (s1.Y < topY) {
      topY = s1.Y;
      topFrame = frame;
    }
  }
  EXPECT_EQ(std::vector<int32_t>(steps.begin(), steps.begin() + 6), (std::vector<int32_t>{-9, -9, -9, -8, -8, -7}));
  // A rise of 99 pixels from the ground at 370.
  EXPECT_EQ(topY, 271);
  EXPECT_EQ(topFrame, 19);
  EXPECT_EQ(landFrame, 39);
  EXPECT_EQ(s1.Y, 370);
  // Landing clears the air time and jump velocity for the next jump but leaves the divisor as it
  // was set.
  EXPECT_EQ(s1.AirTime, 0);
  EXPECT_EQ(s1.JumpVelocity, 0);
  EXPECT_EQ(s1.GravityDivisor, 38);
}

TEST_F(FighterBaseTest, AFlightEndingExactlyOnTheGroundLandsOnTheNextStep) {
  s1.Airborne = 1;
  // 362 + 8 is exactly 370. Reaching the ground line does not count as landing, so the fighter
  // stays airborne for this step; the next one starts on the line, would go below it, and lands.
  s1.Y = 362;
  s1.JumpVelocity = 8;
  s1.AirTime = -5;  // velocity is the jump velocity while the air time is not positive
  f1->ApplyGravity();
  EXPECT_EQ(s1.Y, 370);
  EXPECT_EQ(s1.Airborne, 1);
  f1->ApplyGravity();
  EXPECT_EQ(s1.Y, 370);
  EXPECT_EQ(s1.Airborne, 0);
}

TEST_F(FighterBaseTest, GravityHoldsDuringHitPauseCapsFallAndClampsX) {
  s1.Airborne = 1;
  s1.Y = 200;
  s1.JumpVelocity = -4;
  // The pause holds only the vertical position: the velocity is still worked out and x is still
  // brought back into the stage, from 700 to 480.
  s1.HitPause = 3;
  s1.X = 700;
  f1->ApplyGravity();
  EXPECT_EQ(s1.Y, 200);
  EXPECT_EQ(s1.VelocityY, -4);
  EXPECT_EQ(s1.X, 480);
  s1.HitPause = 0;
  // Such a long fall would give a far higher speed; the cap of 13 makes the step 200 to 213.
  s1.AirTime = 200;
  s1.JumpVelocity = 0;
  s1.X = -5;
  f1->ApplyGravity();
  EXPECT_EQ(s1.VelocityY, 13);
  EXPECT_EQ(s1.Y, 213);
  EXPECT_EQ(s1.X, 20);
}

// --- state and move entry ------------------------------------------------------

void Dirty(TPlayerStatus& s, TPlayerControl& c) {
  // Gives the fields values that differ from what a reset writes, so a field that reads as reset
  // was really written and one that kept its value was really left alone.
  s.Move = 5;
  s.StateFrame = 9;
  s.MoveFrame = 9;
  s.DamageScale = 40;
  c.ActionRank = 50;
  s.SheetIndex = 3;
  s.HitPause = 4;
  c.BufferWindow = 1;
  s.MoveHit = 1;
  s.DrawShiftX = s.DrawShiftY = 7;
  s.SpriteAngle = 0.5f;
  s.Juggled = 1;
  s.GuardStance = 2;
  s.NoPush = 1;
  s.Invulnerable = 1;
  s.BodyColor = 0x12345678;
  s.Crouching = 1;
  s.SpecialTimer = s.RecoveryTimer = 6;
  s.HitStunFrames = 18;
  s.HitReaction = 2;
  s.VelocityX = 4;
  s.PushDecay = 2;
  s.JumpVelocity = -3;
  s.AirTime = 4;
  s.Facing = -1;
  s.SpriteDir = -1;
}

TEST_F(FighterBaseTest, SetBasicStateResetsTheStateFieldsAndEndsTheOpponentsCombo) {
  Dirty(s1, c1);
  // Combo counts are stored with the attacker, so a state change of player 1 has to clear them in
  // player 2's record.
  PlayerStatus[2].ComboHits = 4;
  PlayerStatus[2].ComboDamage = 900;
  f1->SetBasicState(bsCrouch);
  EXPECT_EQ(s1.BasicState, bsCrouch);
  EXPECT_EQ(s1.StateFrame, 0);
  EXPECT_EQ(s1.Move, 5);  // a running move is left to its routine
  EXPECT_EQ(PlayerStatus[2].ComboHits, 0);
  EXPECT_EQ(PlayerStatus[2].ComboDamage, 0);
  EXPECT_EQ(s1.DamageScale, 100);
  EXPECT_EQ(c1.ActionRank, 0);
  EXPECT_EQ(s1.SheetIndex, 0);
  EXPECT_EQ(s1.HitPause, 0);
  EXPECT_EQ(c1.BufferWindow, 5);
  EXPECT_EQ(s1.MoveHit, 0);
  EXPECT_EQ(s1.DrawShiftX, 0);
  EXPECT_EQ(s1.SpriteAngle, 0.0f);
  EXPECT_EQ(s1.Juggled, 0);
  EXPECT_EQ(s1.GuardStance, 0);
  EXPECT_EQ(s1.NoPush, 0);
  EXPECT_EQ(s1.Invulnerable, 0);
  EXPECT_EQ(s1.BodyColor, 0xFFFFFFFFu);
  EXPECT_EQ(s1.Crouching, 0);
  EXPECT_EQ(s1.SpecialTimer, 0);
  EXPECT_EQ(s1.RecoveryTimer, 0);
  EXPECT_EQ(s1.HitStunFrames, 0);
  EXPECT_EQ(s1.HitReaction, 0);
  // SheetIndex and SpriteCell go back together, because a cell only makes sense on the sheet it
  // was cut from.
  EXPECT_EQ(s1.SpriteCell, f1->DefaultCell);
  EXPECT_EQ(s1.HalfHeight, 45);
  EXPECT_EQ(s1.Facing, 1);  // the opponent stands to the right
  EXPECT_EQ(s1.SpriteDir, 1);
  EXPECT_EQ(s1.VelocityX, 4);  // velocities are not state fields
}

TEST_F(FighterBaseTest, StandRequestInTheAirBecomesAirborne) {
  struct Case {
    int32_t move;
    int32_t rank;
  };
  // With no move running the rank becomes 0; with move 7 running it becomes 15.
  for (Case c : {Case{0, 0}, Case{7, 15}}) {
    s1.Airborne = 1;
    s1.Move = c.move;
    f1->AirborneCell = TRect{0, 0, 40, 91};
    f1->SetBasicState(bsStand);
    EXPECT_EQ(s1.BasicState, bsAirborne);
    // The airborne state is entered at frame 5 here, not at 0 as in an ordinary state change.
    EXPECT_EQ(s1.StateFrame, 5);
    EXPECT_EQ(c1.ActionRank, c.rank) << c.move;
    EXPECT_EQ(s1.SpriteCell, (TRect{0, 0, 40, 91}));
    EXPECT_EQ(s1.HalfHeight, 45);
  }
}

TEST_F(FighterBaseTest, FacingFollowsTheOpponentUnlessLockedOrLevel) {
  s1.Facing = s1.SpriteDir = -1;
  // With equal x there is no side to turn to, so the old facing has to survive.
  s1.X = PlayerStatus[2].X;
  f1->SetBasicState(bsStand);
  EXPECT_EQ(s1.Facing, -1);  // same x keeps the facing
  s1.X = 100;
  // The lock holds only the drawn direction: Facing turns to the opponent while SpriteDir stays at
  // -1.
  s1.FacingLock = 3;
  f1->SetBasicState(bsStand);
  EXPECT_EQ(s1.Facing, 1);
  EXPECT_EQ(s1.SpriteDir, -1);
}

TEST_F(FighterBaseTest, EveryStateChangeRefillsAFighterInTraining) {
  MenuChoice.BattleMenu = 1;
  // The refill takes HP from InitialHP and the stun gauge from DownGauge, and it clears the red
  // damage.
  TrainingOptions.InitialHP = 3000;
  TrainingOptions.DownGauge = 300;
  s1.HP = 20;
  s1.RedDamage = 500;
  s1.StunGauge = 10;
  f1->SetBasicState(bsStand);
  EXPECT_EQ(s1.HP, 3000);
  EXPECT_EQ(s1.RedDamage, 0);
  EXPECT_EQ(s1.StunGauge, 300);
  ReplayPlayback = 1;  // a replay is never a training battle
  s1.HP = 20;
  f1->SetBasicState(bsStand);
  EXPECT_EQ(s1.HP, 20);
}

TEST_F(FighterBaseTest, StartMoveResetsTheMoveFieldsOnly) {
  Dirty(s1, c1);
  s1.BasicState = bsCrouch;
  s1.FacingLock = 5;
  // Dirty left SpriteDir at -1, so with Facing at 1 the check below shows that the sprite was
  // really turned.
  s1.Facing = 1;
  PlayerStatus[2].ComboHits = 3;
  f1->MoveName = "Old";
  f1->StartMove(21);
  EXPECT_EQ(s1.Move, 21);
  EXPECT_EQ(s1.MoveFrame, 0);
  EXPECT_EQ(s1.HitPause, 0);
  EXPECT_EQ(s1.SpriteAngle, 0.0f);
  EXPECT_EQ(s1.GuardStance, 0);
  EXPECT_EQ(s1.BodyColor, 0xFFFFFFFFu);
  EXPECT_EQ(c1.BufferWindow, 5);
  EXPECT_EQ(s1.DrawShiftX, 0);
  EXPECT_EQ(s1.MoveHit, 0);
  EXPECT_EQ(s1.Crouching, 0);
  EXPECT_EQ(s1.Invulnerable, 0);
  EXPECT_EQ(s1.SpecialTimer, 0);
  EXPECT_EQ(s1.SpriteDir, 1);  // regardless of the lock
  EXPECT_EQ(s1.HitStunFrames, 0);
  EXPECT_EQ(s1.HitReaction, 0);
  EXPECT_TRUE(f1->MoveName.empty());
  // Left alone:
  EXPECT_EQ(s1.BasicState, bsCrouch);
  EXPECT_EQ(s1.StateFrame, 9);
  EXPECT_EQ(c1.ActionRank, 50);
  EXPECT_EQ(s1.RecoveryTimer, 6);
  EXPECT_EQ(s1.DamageScale, 40);
  EXPECT_EQ(PlayerStatus[2].ComboHits, 3);
}

TEST_F(FighterBaseTest, ForceStateResetsTheThrownPlayerAndNothingElse) {
  TPlayerStatus& s2 = PlayerStatus[2];
  Dirty(s2, PlayerControl[2]);
  s1.ComboHits = 2;
  // Called on f1 but aimed at player 2: it writes the other player's record directly. Unlike
  // SetBasicState it also stops the target's movement, and it keeps the caller's combo, which a
  // thrown opponent must not end.
  f1->ForceState(bsThrown, 2);
  EXPECT_EQ(s2.BasicState, bsThrown);
  EXPECT_EQ(s2.StateFrame, 0);
  EXPECT_EQ(s2.Move, 0);
  EXPECT_EQ(s2.HitStunFrames, 0);
  EXPECT_EQ(s2.HitReaction, 0);
  EXPECT_EQ(s2.SheetIndex, 0);
  EXPECT_EQ(s2.VelocityX, 0);
  EXPECT_EQ(s2.PushDecay, 0);
  EXPECT_EQ(s2.JumpVelocity, 0);
  EXPECT_EQ(s2.AirTime, 0);
  EXPECT_EQ(s2.DrawShiftY, 0);
  EXPECT_EQ(s2.SpriteAngle, 0.0f);
  EXPECT_EQ(s2.GuardStance, 0);
  // The rank and the damage scale stay as they were, where SetBasicState would reset them to 0 and
  // 100.
  EXPECT_EQ(PlayerControl[2].ActionRank, 50);
  EXPECT_EQ(s1.ComboHits, 2);
  EXPECT_EQ(s2.Facing, -1);
  EXPECT_EQ(s2.DamageScale, 40);
}

TEST_F(FighterBaseTest, SpriteCellHalfHeightTruncates) {
  f1->SetSpriteCell(TRect{0, 0, 50, 91});
  // 91 / 2 = 45.5, cut to 45.
  EXPECT_EQ(s1.HalfHeight, 45);
  s1.SpriteDir = -1;
  // The shift follows the drawn direction: 7 times a SpriteDir of -1 gives -7.
  f1->SetSpriteCellShifted(TRect{0, 0, 50, 60}, 7);
  EXPECT_EQ(s1.HalfHeight, 30);
  EXPECT_EQ(s1.DrawShiftX, -7);
}

TEST_F(FighterBaseTest, TickCachesTheOpponentAndMeasuresDistances) {
  TPlayerStatus& s2 = PlayerStatus[2];
  s2.HalfHeight = 45;
  s2.Y = 300;
  s2.VelocityX = -3;
  s2.VelocityY = 2;
  s1.VelocityX = 4;
  s1.VelocityY = -1;
  s1.RecoveryTimer = 1;
  s1.SpecialTimer = 0;
  f1->Tick();
  EXPECT_EQ(f1->OppX, 320);
  // The body top is y less twice the half height, lowered by 10 pixels: 220 here.
  EXPECT_EQ(f1->OppBodyTop, 300 - 90 + 10);
  EXPECT_EQ(s1.DistanceX, 140);
  // The right-hand fighter's speed minus the left-hand one's, -3 - 4 = -7. Negative means the gap
  // is closing, and both players' ticks must agree on the sign.
  EXPECT_EQ(s1.RelativeVX, -7);
  EXPECT_EQ(s1.DistanceY, 70);
  EXPECT_EQ(s1.RelativeVY, -3);
  EXPECT_EQ(s1.RecoveryTimer, 0);
  // A timer already at 0 stays there instead of going negative.
  EXPECT_EQ(s1.SpecialTimer, 0);
  f2->Tick();
  EXPECT_EQ(s2.DistanceX, 140);
  EXPECT_EQ(s2.RelativeVX, -7);  // right-hand fighter minus left-hand one
}

// --- neutral input -------------------------------------------------------------

TEST_F(FighterBaseTest, NeutralInputTransitions) {
  struct Case {
    const char* name;
    void (Tcch::*routine)();
    int32_t from;
    int16_t axisX, up, down;
    uint8_t locked;
    int32_t expected;
  };
  // The input lock stops a standing fighter from walking or jumping, yet a crouch still ends when
  // down is released while locked.
  const Case cases[] = {
      {"stand forward", &Tcch::StandInput, bsStand, 1, 0, 0, 0, bsWalkForward},
      {"stand back", &Tcch::StandInput, bsStand, -1, 0, 0, 0, bsWalkBack},
      {"stand up beats walk", &Tcch::StandInput, bsStand, 1, 1, 0, 0, bsAirborne},
      {"stand down beats walk", &Tcch::StandInput, bsStand, -1, 0, 1, 0, bsCrouch},
      {"stand locked", &Tcch::StandInput, bsStand, 1, 1, 0, 1, bsStand},
      {"crouch released", &Tcch::CrouchInput, bsCrouch, 0, 0, 0, 1, bsStand},
      {"crouch held", &Tcch::CrouchInput, bsCrouch, 0, 0, 1, 0, bsCrouch},
      {"back walk stops", &Tcch::WalkBackInput, bsWalkBack, 0, 0, 0, 0, bsStand},
      {"back walk jumps", &Tcch::WalkBackInput, bsWalkBack, -1, 1, 0, 0, bsAirborne},
      {"back walk crouches to stand", &Tcch::WalkBackInput, bsWalkBack, -1, 0, 1, 0, bsStand},
      {"forward walk stops", &Tcch::WalkForwardInput, bsWalkForward, 0, 0, 0, 0, bsStand},
      {"forward walk jumps", &Tcch::WalkForwardInput, bsWalkForward, 1, 1, 0, 0, bsAirborne},
      {"forward walk goes on", &Tcch::WalkForwardInput, bsWalkForward, 1, 0, 0, 0, bsWalkForward},
  };
  for (const Case& c : cases) {
    s1.BasicState = c.from;
    c1.AxisX = c.axisX;
    c1.KeyUp = c.up;
    c1.KeyDown = c.down;
    c1.InputLocked = c.locked;
    // Set again for each case, because a routine may stop the fighter and the check after the loop
    // reads what the last case left.
    s1.VelocityX = 3;
    (f1.get()->*c.routine)();
    EXPECT_EQ(s1.BasicState, c.expected) << c.name;
  }
  // The last case went on walking, so its speed is untouched; CrouchInput below brings it to 0.
  EXPECT_EQ(s1.VelocityX, 3);
  f1->CrouchInput();
  EXPECT_EQ(s1.VelocityX, 0);
}

TEST_F(FighterBaseTest, VelocityFrictionAndSlidingApproach) {
  s1.X = 200;
  s1.VelocityX = 3;
  // Friction depends on the frame number: on frame 2 the fighter moves by 3 and keeps its speed,
  // on frame 3 the speed drops to 2.
  FightFrame = 2;
  f1->ApplyVelocityX();
  EXPECT_EQ(s1.X, 203);
  EXPECT_EQ(s1.VelocityX, 3);
  FightFrame = 3;
  f1->ApplyVelocityX();
  EXPECT_EQ(s1.VelocityX, 2);

  f1->SetVelocityX(-4, 1);
  EXPECT_EQ(s1.VelocityX, -4);
  // While a slide is running the target speed is approached by one at a time, and only on frames
  // that match the mask in the second argument: frame 3 takes -4 to -3, not straight to 4.
  BattleInfo.SlideCount = 5;
  FightFrame = 2;
  f1->SetVelocityX(4, 1);
  EXPECT_EQ(s1.VelocityX, -4);  // (2 and 1) ≠ 1
  FightFrame = 3;
  f1->SetVelocityX(4, 1);
  EXPECT_EQ(s1.VelocityX, -3);
}

// --- resources and voices ------------------------------------------------------

TEST_F(FighterBaseTest, MissingSheetLeavesTheSlotEmptyAndIsLoggedOnce) {
  // The fake canvas refuses this archive and file pair; the second attempt must not log again.
  canvas.Missing.insert("a.nrla/b.bmp");
  f1->LoadSheet(1, "a.nrla", "b.bmp", "");
  f1->LoadSheet(1, "a.nrla", "b.bmp", "");
  f1->LoadSheet(0, "a.nrla", "c.bmp", "");
  EXPECT_EQ(f1->Sheets[1], nullptr);
  EXPECT_NE(f1->Sheets[0], nullptr);
  EXPECT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("a.nrla / b.bmp"), std::string::npos);
  // Destroyed by hand so that the count of live textures can be read inside the test.
  f1.reset();
  EXPECT_EQ(canvas.Live, 0);  // destruction releases every sheet
}

class VoiceTest : public FighterBaseTest {
 protected:
  // Writes the archive file because registration depends on its existence; the wave data itself
  // comes from the fake sound's table. v12.wav is left out of that table on purpose, so number 12
  // fails to load.
  void LoadVoices() {
    dir.Write("dat/01v.nrla", "archive");
    sound.Waves["v10.wav"] = {16000, 16000};  // one second: 62.5 frames → 63
    sound.Waves["v11.wav"] = {22050, 2205};
    f1->LoadVoiceList(dir / "dat/01v.nrla", {{10, "v10.wav"}, {11, "v11.wav"}, {12, "v12.wav"}});
  }
  TempDir dir;
};

TEST_F(VoiceTest, VoicesRegisterWhenTheArchiveExistsWhateverTheSwitch) {
  VoicesOn = 0;
  // The missing archive costs one log line and leaves the fighter without voices.
  f1->LoadVoiceList(dir / "dat/missing.nrla", {{10, "v10.wav"}});
  EXPECT_EQ(f1->VoicesLoaded, 0);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("missing.nrla"), std::string::npos);
  logLines.clear();
  LoadVoices();
  EXPECT_EQ(f1->VoicesLoaded, 1);
  EXPECT_NE(f1->Voices[10], nullptr);
  EXPECT_EQ(f1->Voices[12], nullptr);  // damaged entry: silent, one log line
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("v12.wav"), std::string::npos);
}

TEST_F(VoiceTest, UnusableVoiceNumbersPlayNothingAndAreLoggedOncePerNumber) {
  VoicesOn = 1;
  LoadVoices();
  // Drops the line that loading v12.wav wrote, so the count below covers playing only.
  logLines.clear();
  // -1 stands for no voice and is not an error. The calls after it log once each for 12, 101 and
  // 5000, the repeat of 12 adding nothing.
  f1->PlayVoice(-1, 1.0f);
  EXPECT_TRUE(logLines.empty());
  f1->PlayVoice(12, 1.0f);
  f1->PlayVoice(12, 1.0f);
  f1->PlayVoice(101, 1.0f);
  f1->PlayVoice(5000, 1.0f);
  EXPECT_EQ(logLines.size(), 3u);
  EXPECT_TRUE(sound.Plays.empty());
  EXPECT_FALSE(f1->VoicePlaying());
}

TEST_F(VoiceTest, PlayVoiceUsesTheFightersChannelAndRate) {
  VoicesOn = 1;
  LoadVoices();
  f1->PlayVoice(11, 1.5f);
  ASSERT_EQ(sound.Plays.size(), 1u);
  EXPECT_EQ(sound.Plays[0].Channel, 0);
  // The wave's own rate times the pitch: 22050 * 1.5 = 33075.
  EXPECT_EQ(sound.Plays[0].Frequency, 33075);
}

// The voice timer decides VoicePlaying and with it how many random numbers some
// fighters draw: the sequence must not depend on the voice switch.
TEST_F(VoiceTest, VoiceTimerReadsTheSameWithVoicesOnAndOff) {
  LoadVoices();
  auto run = [this](uint8_t on) {
    VoicesOn = on;
    sound.Plays.clear();
    // Both runs need the same starting frame and seed, or the comparison would say nothing about
    // the switch.
    BattleFrame = 100;
    RandSeed = 99;
    std::vector<bool> playing;
    f1->PlayVoice(10, 1.0f);
    for (int i = 0; i < 70; ++i) {
      playing.push_back(f1->VoicePlaying());
      // Frame 140, while voice 10 still runs until 163, so the random pick happens during a voice
      // in both runs.
      if (i == 40) f1->PlayRandomVoice({10, 11, -1});
      ++BattleFrame;
    }
    return std::make_pair(playing, RandSeed);
  };
  const auto on = run(1);
  EXPECT_FALSE(sound.Plays.empty());
  const auto off = run(0);
  EXPECT_TRUE(sound.Plays.empty());
  EXPECT_EQ(on, off);
  // Guards against two runs that agree only because the timer was not started.
  EXPECT_TRUE(on.first[0]);
}

TEST_F(VoiceTest, VoiceLengthInFramesAndRoundReset) {
  LoadVoices();
  BattleFrame = 10;
  f1->PlayVoice(10, 1.0f);
  // 10 + 63 = 73 is the first silent frame, so 72 is the last one that counts as playing.
  BattleFrame = 72;
  EXPECT_TRUE(f1->VoicePlaying());
  BattleFrame = 73;
  EXPECT_FALSE(f1->VoicePlaying());
  BattleFrame = 10;
  f1->PlayVoice(10, 2.0f);  // twice the speed: 31.25 → 32 frames
  BattleFrame = 41;
  EXPECT_TRUE(f1->VoicePlaying());
  BattleFrame = 42;
  EXPECT_FALSE(f1->VoicePlaying());
  BattleFrame = 30;
  f1->PlayVoice(10, 1.0f);
  // The counter is now below the starting frame 30. A check against the end alone, 30 + 63 = 93,
  // would still report the voice as playing.
  BattleFrame = 0;  // round reset
  EXPECT_FALSE(f1->VoicePlaying());
}

TEST_F(VoiceTest, RandomVoiceDrawsEvenWithoutVoices) {
  const uint32_t before = RandSeed;
  // No voice list is loaded, yet the pick still takes its random number, so a fighter without
  // voices keeps the same random sequence.
  f1->PlayRandomVoice({10, -1});
  EXPECT_NE(RandSeed, before);
  EXPECT_FALSE(f1->VoicePlaying());
}

}  // namespace
