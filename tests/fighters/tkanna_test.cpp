// Tkanna's class: the files she opens (and that the fixture holds them), her
// constants, the overlay sprite, the motion tracker, release mode 2, the forward walk
// and the guard cancel.
#include <string>
#include <tuple>

#include "battle/battle_links.h"
#include "battle/fighter_factory.h"
#include "fakes/battle_fakes.h"
#include "fakes/fake_texture_device.h"
#include "fakes/game_sandbox.h"
#include "fakes/laid_fixture.h"
#include "fighters/fighter_factory.h"
#include "fighters/tkanna/tkanna.h"
#include "fighters/tkanna/tkanna_data.h"
#include "media/texture_list.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace {

// The using-declarations make these members callable from a test, so one step such as ReleaseStep
// or one state routine can run alone, with the counters and flags it reads set by hand instead of
// reached through whole frames.
class KannaProbe : public Tkanna {
 public:
  using Tkanna::Tkanna;
  using Tkanna::ReleaseStep;
  using Tkanna::RunState;
  using Tkanna::AfterCommonState;
  using TFighter::GuardVictim;
  using TFighter::ReturnToCrouch;
};

using TkannaTest = FighterPairTest<KannaProbe>;

// The plain battle fixture, for tests that construct their own Tkanna with a chosen player and
// colour instead of using the f1 of TkannaTest.
class TkannaClassTest : public BattleTest {};

TEST_F(TkannaClassTest, LoadsTheAdditiveSheetsFirstPremultipliedAndSwapsColoursOnTheBodySheetsOnly) {
  for (const uint8_t alt : {0, 1}) {
    // The recorder has to stand in for BattleCanvas before the fighter is built, because the
    // sheets are requested inside her constructor.
    SheetLoadRecorder sheets(canvas);
    BattleCanvas = &sheets;
    {
      // The inner scope destroys her while the recorder is still the canvas; only then is the
      // fixture's own canvas put back, before the recorder itself goes.
      Tkanna f(2, alt);
      const std::string swap = alt != 0 ? "bm02~.bmp" : "";
      using R = std::tuple<std::string, std::string, bool>;
      // Each tuple is file, colour-swap file, premultiplied. Comparing whole vectors fixes the
      // order and the number of requests too, so an extra or a moved load fails. With alt 0 the
      // swap name is empty for every sheet; with alt 1 only the four bm020 to bm023 sheets carry
      // it.
      EXPECT_EQ(sheets.Requests, (std::vector<R>{R{"bm025a.bmp", "", true}, R{"bm026a.bmp", "", true},
                                                 R{"bm020.bmp", swap, false}, R{"bm021.bmp", swap, false},
                                                 R{"bm022.bmp", swap, false}, R{"bm023.bmp", swap, false},
                                                 R{"face1.bmp", "", false}}));
      EXPECT_EQ(f.Sheets[5], nullptr);
      EXPECT_EQ(f.Sheets[7], nullptr);
    }
    BattleCanvas = &canvas;
  }
}

// Unlike the test above, this one runs the real texture list and sound object over the laid
// fixture files, so a file name that the fixture lacks shows up as a null slot or a log entry.
TEST(TkannaFiles, TheFixtureHoldsEveryFileTheConstructorOpens) {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  FakeTextureDevice device;
  TTextureList textures(device);
  TDDSD sound;
  // The services must be linked before the fighter is constructed, since her constructor loads
  // through them. Her scope closes before UnlinkBattleServices, so she is also destroyed while
  // they are still linked.
  LinkBattleServices(&textures, &sound);
  {
    Tkanna f(1, 1);
    // ASSERT, not EXPECT: the lines below dereference four of these slots and would crash on a
    // null sheet.
    for (int32_t slot : {0, 1, 2, 3, 4, 6, 12}) ASSERT_NE(f.Sheets[slot], nullptr) << slot;
    EXPECT_TRUE(f.Sheets[4]->Premultiplied);
    EXPECT_TRUE(f.Sheets[6]->Premultiplied);
    EXPECT_FALSE(f.Sheets[0]->Premultiplied);
    EXPECT_FALSE(f.Sheets[12]->Premultiplied);
    for (const auto& [slot, file] : KannaEffectWaves) EXPECT_NE(f.EffectWaves[slot], nullptr) << file;
    EXPECT_EQ(f.VoicesLoaded, 1);
    for (const auto& [n, entry] : KannaVoices) EXPECT_NE(f.Voices[n], nullptr) << entry;
    // The sheets are drawn from the cell table: a cell's corner is its frame, the
    // pixel outside its left edge is the key black.
    const TRect& trail = KannaCell(kc::BladeTrail);
    // The mask drops the top byte, so only the colour is compared. The corner pixel must differ
    // from black and the pixel one column to the left must be black, which catches a cell table
    // that is shifted against the sheet.
    EXPECT_NE(device.Texel(f.Sheets[4], trail.Left, trail.Top) & 0xFFFFFF, 0u);
    EXPECT_EQ(device.Texel(f.Sheets[4], trail.Left - 1, trail.Top + 5) & 0xFFFFFF, 0u);
    // The streamed front() is evaluated only when the expectation fails, that is when the log has
    // an entry, so it is not called on an empty log.
    EXPECT_TRUE(sandbox.log.empty()) << sandbox.log.front();
  }
  UnlinkBattleServices();
}

TEST_F(TkannaClassTest, TheFactoryMakesHerForCharacter1WhateverTheVersion) {
  for (uint8_t v : {0, 1, 2}) {
    // Only the second argument varies. The dynamic_cast gives null for a fighter of another class
    // as well as for no fighter at all.
    std::unique_ptr<Tcch> f = CreateFighter(1, v, 2, 1);
    EXPECT_NE(dynamic_cast<Tkanna*>(f.get()), nullptr);
  }
}

TEST_F(TkannaClassTest, WritesItsConstantsAndStartsWithItsOverlay) {
  Tkanna f(1, 0);
  const TPlayerStatus& s = PlayerStatus[1];
  // Index 0 is filler so that the expected values line up with the move numbers; the loop starts
  // at 1.
  const int32_t reach[10] = {0, 73, 80, 83, 70, 70, 72, 61, 65, 76};
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(s.NormalReach[m], reach[m]) << m;
  EXPECT_EQ(s.SpecialReach[1][2], 120);
  EXPECT_EQ(s.SpecialReach[3][1], 0);
  EXPECT_EQ(s.SpecialReach[3][3], 110);
  EXPECT_EQ(s.AiMoveChoices[5], 6);
  EXPECT_EQ(s.GroundSpecial[3], 27);
  EXPECT_EQ(s.AirSpecial[2], 24);
  EXPECT_EQ(s.GroundSpecial[4], 0);
  EXPECT_EQ(s.SpecialHasEx[1], 1);
  EXPECT_EQ(s.SpecialHasEx[2], 0);
  EXPECT_EQ(s.SpecialCost[3][1], 34000);
  EXPECT_EQ(s.SpecialCost[1][2], 24000);
  EXPECT_EQ(s.SpecialCost[3][3], 36000);
  EXPECT_EQ(s.SpecialCost[1][4], 99999);
  EXPECT_EQ(s.SuperCost[1], 50000);
  EXPECT_EQ(s.MotionMove[2], 0);
  EXPECT_EQ(f.GravityDefault, 38);
  EXPECT_EQ(f.AirborneCell, (TRect{105, 316, 151, 401}));
  EXPECT_EQ(f.OverlaySheet, 4);
  EXPECT_EQ(f.OverlayRect, (TRect{2, 3, 11, 51}));
  EXPECT_EQ(f.OverlayLayer, 101);
  EXPECT_EQ(f.ReleaseHpMark, 0);
}

// --- the overlay sprite ---------------------------------------------------------------

TEST_F(TkannaTest, TheGlintFlickersByFightFrameAndOtherSheetsDrawTheirCell) {
  TPlayerStatus& s = PlayerStatus[1];
  s.ScreenX = 100;
  s.ScreenY = 300;
  s.HalfHeight = 45;
  s.SpriteDir = -1;
  s.DrawShiftX = 3;
  // SpriteDir is -1 here, so the mirrored results have the opposite sign: the angle -0.062 is
  // drawn as 0.062 and the x offset -2 as +2.
  f1->PlaceOverlay(-2, -19, -0.062f);
  struct Case {
    int32_t Sheet, FightFrame;
    TRect Cell;
  };
  // Sheets 8 and 99 are glints: they ignore OverlayRect and take GlintA on fight frames 2 and 6,
  // GlintB on frame 1. Sheet 7 is the highest number tested that still draws the rectangle it was
  // given, which puts the boundary between 7 and 8.
  for (const Case& c : {Case{99, 2, KannaCell(kc::GlintA)}, Case{99, 1, KannaCell(kc::GlintB)},
                        Case{8, 6, KannaCell(kc::GlintA)}, Case{7, 6, TRect{1, 2, 3, 4}},
                        Case{4, 6, TRect{1, 2, 3, 4}}}) {
    canvas.Draws.clear();
    f1->OverlaySheet = c.Sheet;
    f1->OverlayRect = TRect{1, 2, 3, 4};
    FightFrame = c.FightFrame;
    f1->DrawOverlaySprite();
    ASSERT_EQ(canvas.Draws.size(), 1u);
    const BattleDrawCall& d = canvas.Draws[0];
    const bool glint = c.Sheet >= 8;
    // A glint number is not a sheet slot: its texture comes from slot 4, while a lower number
    // indexes Sheets directly.
    EXPECT_EQ(d.Tex, f1->Sheets[glint ? 4 : c.Sheet]) << c.Sheet;
    EXPECT_EQ((TRect{int32_t(d.L), int32_t(d.T), int32_t(d.R), int32_t(d.B)}), c.Cell) << c.Sheet;
    EXPECT_FLOAT_EQ(d.ScaleX, glint ? -0.8f : -1.0f);
    EXPECT_FLOAT_EQ(d.ScaleY, glint ? 0.7f : 1.0f);
    // DrawShiftX is added as it stands, without the mirroring: 100 + 3 + 2 = 105.
    EXPECT_EQ(d.Cx, 100 + 3 + 2);  // the x offset mirrored by SpriteDir
    EXPECT_EQ(d.Cy, 300 - 45 - 19);
    EXPECT_FLOAT_EQ(d.Angle, 0.062f);
    EXPECT_EQ(d.Blend, BlendScreen);
    EXPECT_EQ(d.Layer, 101);
    EXPECT_EQ(d.Bilinear, 1);
  }
}

// The common guard and hit states place the overlay by the pose's cell; a cell
// without a placement leaves it where it was.
TEST_F(TkannaTest, GuardAndHitPosesPlaceTheOverlayByTheirCell) {
  struct Case {
    int32_t State;
    TRect Cell;
    int32_t Dx, Dy;
    float Angle, ScaleY;
  };
  // The two fallback rows differ. A hit-stun cell without an entry keeps the 40, 41, 0.3 and 0.6
  // set before the call, but a guard cell other than CrouchGuard still gets a placement of its
  // own: 11, -11, 0.49 and scale 1.
  const Case cases[] = {
      {bsHitStun, KannaCell(kc::H1), -6, -20, -0.12f, 0.7f}, {bsHitStun, KannaCell(kc::H2), -9, -17, -0.18f, 0.5f},
      {bsHitStun, KannaCell(kc::B2), -1, -8, 0.18f, 0.7f},   {bsHitStun, KannaCell(kc::C2), 7, -1, 0.26f, 1.0f},
      {bsHitStun, TRect{1, 1, 2, 2}, 40, 41, 0.3f, 0.6f},  // no placement: as it was
      {bsGuard, KannaCell(kc::CrouchGuard), 12, -1, 0.51f, 1.0f}, {bsGuard, TRect{1, 1, 2, 2}, 11, -11, 0.49f, 1.0f},
  };
  TPlayerStatus& s = PlayerStatus[1];
  for (const int32_t dir : {1, -1}) {
    s.SpriteDir = dir;
    for (const Case& c : cases) {
      // Every case starts from values that no placement in the table uses, so a kept value can be
      // told from a written one. The angle is set after PlaceOverlay, directly, so that it is 0.3
      // for both directions.
      f1->PlaceOverlay(40, 41, 0.0f);
      f1->OverlayScaleY = 0.6f;
      f1->OverlayAngle = 0.3f;
      s.BasicState = c.State;
      s.SpriteCell = c.Cell;
      f1->AfterCommonState(c.State, true);
      const std::string at = std::to_string(c.State) + " " + std::to_string(c.Dx) + " dir " + std::to_string(dir);
      // The stored x offset is the same for both directions, as its mirroring happens at drawing;
      // the stored angle already includes SpriteDir.
      EXPECT_EQ(f1->OverlayOffsetX, c.Dx) << at;
      EXPECT_EQ(f1->OverlayOffsetY, c.Dy) << at;
      // Dx 40 marks the row without a placement, whose angle stays 0.3 even with dir -1. For the
      // others the sign follows dir: H1 gives -0.12 facing one way and 0.12 the other.
      EXPECT_FLOAT_EQ(f1->OverlayAngle, c.Dx == 40 ? 0.3f : c.Angle * static_cast<float>(dir)) << at;
      EXPECT_FLOAT_EQ(f1->OverlayScaleY, c.ScaleY) << at;
      EXPECT_EQ(f1->OverlaySheet, OverlayDefaultSheet) << at;
    }
  }
}

TEST_F(TkannaTest, TheOverlayIsQueuedLastAndEveryReturnToStandingResetsIt) {
  // A foreign piece at 7, 7 is put in first, so that the defaults checked below can only come from
  // the reset.
  f1->OverlayPiece(TRect{5, 5, 20, 20}, 7, 7);
  PlayerStatus[1].SpriteDir = 1;
  f1->EnterStateResetOverlay(bsStand);
  EXPECT_EQ(f1->OverlaySheet, OverlayDefaultSheet);
  EXPECT_EQ(f1->OverlayOffsetX, -2);
  EXPECT_EQ(f1->OverlayOffsetY, -19);
  EXPECT_FLOAT_EQ(f1->OverlayAngle, -0.062f);
  f1->Tick();
  ASSERT_FALSE(canvas.Draws.empty());
  EXPECT_EQ(canvas.Draws.back().Blend, BlendScreen);
  EXPECT_EQ(canvas.Draws.back().Layer, 101);

  // A crouching end resumes the crouch past its crouching-down frames.
  f1->OverlayPiece(TRect{5, 5, 20, 20}, 7, 7);
  f1->ReturnToCrouch();
  EXPECT_EQ(PlayerStatus[1].BasicState, bsCrouch);
  EXPECT_EQ(PlayerStatus[1].StateFrame, 8);
  EXPECT_EQ(PlayerStatus[1].SpriteCell, (TRect{300, 145, 350, 200}));
  EXPECT_EQ(f1->OverlaySheet, OverlayDefaultSheet);
}

// --- the motion tracker ----------------------------------------------------------------

struct MotionCase {
  const char* Input;  // per frame: B back, D down, F forward, E down-back, . nothing
  const char* States;  // ExtraMotionState after each frame
};

TEST_F(TkannaTest, ExtraMotionStateByInputSequence) {
  // The states go 0, 1 on back, 2 on down, 9 on forward, at most one step per frame, which is why
  // "EEF" needs its second down-back to reach 2. On the twelfth frame after the back a down still
  // advances to 2, while a neutral stick drops to 0: the step wins over the time-out. The 11
  // frames of a completed motion include the one that completes it.
  const MotionCase cases[] = {
      {"BDF", "129"},
      {"B...DF", "111129"},
      {"B...........DF", "11111111111129"},   // down 12 frames after back: still in time
      {"B............DF", "111111111111000"},  // 13 frames: too late
      {"EEF", "129"},   // down-back is back first, then down
      {"BFDF", "1129"},  // a forward in state 1 neither completes nor cancels
      {"BDF...........", "12999999999990"},  // a completed motion lasts 11 frames
      {"BBBBBB", "111111"},
      {"DF", "00"},
  };
  for (const MotionCase& c : cases) {
    TPlayerStatus& s = PlayerStatus[1];
    // State and timer are cleared per case, or a finished 9 would carry into the next sequence.
    s.ExtraMotionState = 0;
    s.ExtraMotionTimer = 0;
    std::string seen;
    for (const char* p = c.Input; *p != '\0'; ++p) {
      TPlayerControl& k = PlayerControl[1];
      k.AxisX = static_cast<int16_t>(*p == 'B' || *p == 'E' ? -1 : *p == 'F' ? 1 : 0);
      k.AxisY = static_cast<int16_t>(*p == 'D' || *p == 'E' ? 1 : 0);
      f1->TrackExtraMotion();
      // The count goes down after the tracker has run, so a timer set on this frame has already
      // lost one when the next frame reads it. Changing this order would shift the 12-frame limit
      // by one.
      if (s.ExtraMotionTimer > 0) --s.ExtraMotionTimer;  // the command interpreter's count
      // One character per state works because the states seen are single digits: 0, 1, 2 and 9.
      seen += static_cast<char>('0' + s.ExtraMotionState);
    }
    EXPECT_EQ(seen, c.States) << c.Input;
  }
}

// --- release mode 2 ---------------------------------------------------------------------

struct ReleaseCase {
  int32_t Mode, Gauge, Hp, Mark;
  uint8_t Juggled;
  int32_t GaugeAfter;
  uint8_t Armour;
  int32_t StunLost, MarkAfter, ModeAfter;
  uint8_t NotRecoverable;
};

TEST_F(TkannaTest, ReleaseModeArmourAndDamagePenalty) {
  // The drain is 11 a frame: 1000 - 11 = 989. HP below the mark costs 150 more, 1000 - 11 - 150 =
  // 839, and the mark then follows HP. The penalty is not clamped, so 100 ends at -61 with the
  // mode still 2. With a gauge of 11 the drain alone reaches 0, which ends the mode before armour,
  // penalty or mark are touched.
  const ReleaseCase cases[] = {
      {2, 1000, 500, 500, 0, 989, 1, 0, 500, 2, 1},        // the drain, armour on
      {2, 1000, 400, 500, 0, 839, 1, 30, 400, 2, 1},       // damage taken: 150 more and 30 stun
      {2, 1000, 400, 500, 1, 839, 1, 10, 400, 2, 1},       // juggled: 10 stun
      {2, 1000, 900, 0, 0, 989, 1, 0, 900, 2, 1},          // the first release: mark 0
      {2, 100, 400, 500, 0, -61, 1, 30, 400, 2, 1},        // the penalty may empty the gauge...
      {2, 11, 400, 500, 0, 0, 0, 0, 500, 0, 1},            // ...the mode ends the next frame, no penalty
      {1, 1000, 400, 500, 0, 1000, 0, 0, 500, 1, 1},
      {0, 1000, 400, 500, 0, 1000, 0, 0, 500, 0, 0},
  };
  for (const ReleaseCase& c : cases) {
    TPlayerStatus& s = PlayerStatus[1];
    s.ReleaseMode = static_cast<uint8_t>(c.Mode);
    s.ReleaseGauge = c.Gauge;
    s.HP = c.Hp;
    s.Juggled = c.Juggled;
    s.Armour = 0;
    s.StunGauge = 1000;
    s.Charge = 900;
    s.ChargeDecayTarget = 0;
    // 7 is a value no case expects, so the check proves that the step writes the field in every
    // mode. It becomes 1 for a step begun in mode 1 or 2, even when that step ends the mode, and 0
    // for mode 0.
    s.HitsNotRecoverable = 7;
    f1->ReleaseHpMark = c.Mark;
    f1->ReleaseStep();
    SCOPED_TRACE(testing::Message() << c.Mode << " " << c.Gauge << " " << c.Hp << " " << c.Mark);
    EXPECT_EQ(s.ReleaseGauge, c.GaugeAfter);
    EXPECT_EQ(s.Armour, c.Armour);
    EXPECT_EQ(s.StunGauge, 1000 - c.StunLost);
    EXPECT_EQ(f1->ReleaseHpMark, c.MarkAfter);
    EXPECT_EQ(s.ReleaseMode, c.ModeAfter);
    EXPECT_EQ(s.HitsNotRecoverable, c.NotRecoverable);
    // The row with gauge 11 is the one that ends the mode, and ending it sets the decay target to
    // 600 for the Charge of 900 above.
    if (c.Mode == 2 && c.ModeAfter == 0) {
      EXPECT_EQ(s.ChargeDecayTarget, 600);
    }
  }
}

TEST_F(TkannaTest, ReleaseModeAuraRisesOnOddFightFrames) {
  PlayerStatus[1].ReleaseMode = 2;
  PlayerStatus[1].ReleaseGauge = 5000;
  for (int32_t frame : {2, 3}) {
    // The object slots are emptied each pass so that slot 0 is free and an after-image from
    // another frame cannot be counted; Kind 0 is a free slot.
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
    FightFrame = frame;
    f1->ReleaseStep();
    EXPECT_EQ(BattleObjects[1][0].Kind, frame % 2 != 0 ? okRisingAfterImage : 0) << frame;
  }
}

// --- states -----------------------------------------------------------------------------

TEST_F(TkannaTest, ForwardWalkGainsAPixelOnOddFightFrames) {
  TPlayerStatus& s = PlayerStatus[1];
  s.BasicState = bsWalkForward;
  s.SpriteDir = 1;
  s.Facing = 1;
  PlayerControl[1].AxisX = 1;
  for (int32_t frame = 10; frame < 16; ++frame) {
    FightFrame = frame;
    // StateFrame is put back to 5 each pass, so FightFrame is the only thing that changes. The
    // steps alternate 1 and 2 pixels, 3 for every two frames.
    s.StateFrame = 5;
    const int32_t x = s.X;
    f1->RunState(bsWalkForward);
    EXPECT_EQ(s.X - x, frame % 2 != 0 ? 2 : 1) << frame;
    EXPECT_EQ(s.BasicState, bsWalkForward);
  }
}

TEST_F(TkannaTest, GuardCancelPaysWithoutAMeterTestAndCountersWithMove68AfterTheMotion) {
  TPlayerStatus& s = PlayerStatus[1];
  struct Case {
    int16_t Motion;
    int32_t Charge;
    bool Near;
    int32_t Move;
  };
  // Move 68 needs all three conditions at once. The second case meets them, and each of the others
  // drops one: the motion (0 instead of 9), the charge (800 instead of 900) or the distance (400
  // pixels instead of 50). The plain guard cancel remains the fallback.
  for (const Case& c : {Case{0, 900, true, mvGuardCancel}, Case{9, 900, true, 68}, Case{9, 800, true, mvGuardCancel},
                        Case{9, 900, false, mvGuardCancel}}) {
    // The case before has started a move, so the state, the move and the meter are all set up
    // again.
    f1->EnterStateResetOverlay(bsJustDefence);
    s.ReactionFrame = 0;
    s.Meter = 0;
    s.Airborne = 0;
    s.Move = 0;
    s.ExtraMotionState = c.Motion;
    s.Charge = c.Charge;
    s.SpriteDir = 1;
    f1->OppX = c.Near ? s.X + 50 : s.X + 400;
    f1->OppBodyTop = s.Y - 90;
    PlayerStatus[2].HalfHeight = 50;
    PlayerControl[1].ButtonHold[3] = 1;
    s.StateFrame = 1;
    f1->RunState(bsJustDefence);
    // Starting from an empty meter, the full 40000 is still taken and leaves it negative, for
    // either move.
    EXPECT_EQ(s.Meter, -40000);
    EXPECT_EQ(s.Move, c.Move) << c.Motion << " " << c.Charge << " " << c.Near;
  }
}

TEST_F(TkannaTest, AirDashSkipsTheRunAndStopsOnLanding) {
  TPlayerStatus& s = PlayerStatus[1];
  f1->EnterStateResetOverlay(bsDashForward);
  s.Airborne = 1;
  // In the air the first frame jumps straight to 100, the start of the air part of the dash.
  s.StateFrame = 1;
  f1->RunState(bsDashForward);
  EXPECT_EQ(s.StateFrame, 100);
  EXPECT_EQ(BattleObjects[1][0].Kind, okAfterImageEmitter);
  s.StateFrame = 101;
  f1->RunState(bsDashForward);
  EXPECT_EQ(s.SheetIndex, 3);
  s.Airborne = 0;
  // Touching the ground during the air part sends the counter to 57, whose following frames play
  // out the stop.
  s.StateFrame = 120;
  f1->RunState(bsDashForward);
  EXPECT_EQ(s.StateFrame, 57);
  // RunState does not advance StateFrame here, so the test counts it by hand; by frame 67 the dash
  // has returned to standing.
  for (int32_t f = 58; f <= 67; ++f) {
    s.StateFrame = f;
    f1->RunState(bsDashForward);
  }
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(TkannaTest, AVictimIsLetGoOnceTheHoldingMoveHasEndedBeforeItsReleaseFrame) {
  TPlayerStatus& o = PlayerStatus[2];
  PlayerControl[2].InputLocked = 1;
  o.BasicState = bsThrown;
  o.Airborne = 0;
  f1->VictimHeldBy = 68;
  f1->VictimReleaseFrame = 174;
  PlayerStatus[1].Move = 68;
  // Frame 100 lies before the release frame 174 and Move still equals VictimHeldBy, so the first
  // call must leave the victim locked.
  PlayerStatus[1].MoveFrame = 100;
  f1->GuardVictim();
  EXPECT_EQ(PlayerControl[2].InputLocked, 1);  // the move still holds it

  PlayerStatus[1].Move = 0;  // ended early, say by a hit
  f1->GuardVictim();
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(o.BasicState, bsDown);  // lying in the thrown state: it goes down
  // The hold is dropped together with the lock, so the victim is no longer tied to move 68.
  EXPECT_EQ(f1->VictimHeldBy, 0);
}

TEST_F(TkannaTest, RoundOverStandsInTheSameFrameAndClearsThePauseFlags) {
  f1->FangPaused = 1;
  f1->CrescentPaused = 1;
  PlayerStatus[1].BasicState = bsRoundOver;
  PlayerStatus[1].StateFrame = 1;
  f1->RunState(bsRoundOver);
  EXPECT_EQ(PlayerStatus[1].BasicState, bsStand);
  EXPECT_EQ(f1->FangPaused, 0);
  EXPECT_EQ(f1->CrescentPaused, 0);
  // The standing cell is already set after a single call, so no frame shows the old pose in
  // between.
  EXPECT_EQ(PlayerStatus[1].SpriteCell, KannaCell(kc::StandA));
}

}  // namespace
