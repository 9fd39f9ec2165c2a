// Tsarah: her constants, the life drain of super release and the life her specials
// cost, the weak third air jump, stand A's chain window, crouch C's jump cancel and the
// hits of her normals' boxes (kinds 1-10).
#include <algorithm>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/move_end_step.h"
#include "fighters/tsarah/tsarah.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

// The TakeHit arguments of a hit and the age of the object in slot 0 (the box under
// test) when it was dealt.
struct HitArgs {
  int32_t Age, NewState, Damage, Stun, PushX, HitY, PushDecay, StunFrames, GuardMask, WallPushBack;
  friend bool operator==(const HitArgs&, const HitArgs&) = default;
};

class SarahProbe : public Tsarah {
 public:
  using Tsarah::Tsarah;
  using TAirHangFighter::Hang;
  using Tsarah::RunState;
  using TFighter::SpawnObject;
  using Tsarah::ReleaseBetween;
  using Tsarah::ReleaseMoveFrame;
  uint8_t DealHit(const THitSpec& h) override {
    Hits.push_back({BattleObjects[Player][0].Age, h.NewState, h.Damage, h.Stun, h.PushX, h.HitY, h.PushDecay, h.StunFrames, h.GuardMask,
                    h.WallPushBack});
    return Result;
  }
  std::vector<HitArgs> Hits;
  uint8_t Result = hrHit;
};

class TsarahTest : public FighterPairTest<SarahProbe> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    for (int p = 1; p <= 2; ++p) ResetPlayerRecord(p, true, 500, 0, 0);
    s.BasicState = o.BasicState = bsStand;
    o.HalfHeight = 45;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
};

TEST_F(TsarahTest, WritesHerConstantsIntoHerPlayerRecord) {
  EXPECT_EQ(s.SpecialCost[1][2], 35000);
  EXPECT_EQ(s.SpecialCost[2][2], 26000);
  EXPECT_EQ(s.SpecialCost[3][1], 32000);
  EXPECT_EQ(s.SpecialCost[3][2], 18000);
  EXPECT_EQ(s.SpecialCost[2][5], 99999);
  EXPECT_EQ(s.SuperCost[1], 50000);
  EXPECT_EQ(s.SpecialHasEx[2], 0);
  EXPECT_EQ(s.SpecialHasEx[3], 1);
  EXPECT_EQ(s.GroundSpecial[4], 30);
  EXPECT_EQ(s.AirSpecial[3], 0);
  EXPECT_EQ(s.MotionMove[2], 62);
  EXPECT_EQ(s.MotionMove[3], 63);
  EXPECT_EQ(s.NormalReach[9], 67);
  EXPECT_EQ(s.SpecialReach[2][1], 999);
  EXPECT_EQ(s.AiMoveChoices[6], 28);
  EXPECT_EQ(f1->Own.SpinAngle, 0.0f);
}

// --- release mode 2 and the life cost ---------------------------------------------------

struct DrainCase {
  int32_t Mode, Mark, OppHp, Hp;
  int32_t WantHp, WantMark;
};

TEST_F(TsarahTest, TheLifeDrainHealsAThirdOfWhatTheOpponentLosesUpTo6000) {
  const DrainCase cases[] = {
      {2, 3000, 2700, 4000, 4100, 2700},  // a 300 loss heals 100
      {2, 3000, 2999, 4000, 4000, 2999},  // a third of 1 is nothing, the mark still follows
      {2, 3000, 2000, 5900, 6000, 2000},  // never above 6000
      {2, 3000, 3500, 4000, 4000, 3500},  // the opponent healed: the mark follows, no heal
      {2, 3000, 3000, 4000, 4000, 3000},  // equal: nothing
      {0, 3000, 2700, 4000, 4000, 3000},  // outside mode 2 nothing drains
      {1, 3000, 2700, 4000, 4000, 3000},
  };
  for (const DrainCase& k : cases) {
    s.ReleaseMode = k.Mode;
    f1->Own.OpponentHpMark = k.Mark;
    o.HP = k.OppHp;
    s.HP = k.Hp;
    f1->ReleaseBetween();
    EXPECT_EQ(s.HP, k.WantHp) << k.Mode << " " << k.OppHp;
    EXPECT_EQ(f1->Own.OpponentHpMark, k.WantMark) << k.Mode << " " << k.OppHp;
  }
}

TEST_F(TsarahTest, TheReleaseMovesMarkTheOpponentsHpOnTheirFrame) {
  o.HP = 4321;
  f1->ReleaseMoveFrame(mvToggleRelease, 3);
  EXPECT_EQ(f1->Own.OpponentHpMark, 0);
  f1->ReleaseMoveFrame(mvToggleRelease, 4);
  EXPECT_EQ(f1->Own.OpponentHpMark, 4321);
  o.HP = 1234;
  f1->ReleaseMoveFrame(mvSuperRelease, 4);
  EXPECT_EQ(f1->Own.OpponentHpMark, 4321);
  f1->ReleaseMoveFrame(mvSuperRelease, 10);
  EXPECT_EQ(f1->Own.OpponentHpMark, 1234);
}

struct CostCase {
  int32_t Mode, Hp;
  int32_t WantHp, WantRed;
};

TEST_F(TsarahTest, ASpecialCosts100HpAndLeaves50RecoverableUnlessItEmptiesHp) {
  const CostCase cases[] = {
      {0, 1000, 900, 60}, {2, 1000, 900, 60}, {1, 1000, 1000, 10},  // mode 1: free
      {0, 101, 1, 60},    {0, 100, 0, 10},    {0, 40, 0, 10},       // at 0 no recoverable damage
  };
  for (const CostCase& k : cases) {
    s.ReleaseMode = k.Mode;
    s.HP = k.Hp;
    s.RedDamage = 10;
    f1->PayLifeCost();
    EXPECT_EQ(s.HP, k.WantHp) << k.Mode << " " << k.Hp;
    EXPECT_EQ(s.RedDamage, k.WantRed) << k.Mode << " " << k.Hp;
  }
}

// --- jumps --------------------------------------------------------------------------------

TEST_F(TsarahTest, TheThirdAirJumpOfAFlightIsTheWeakOne) {
  std::vector<int32_t> velocities;
  s.Airborne = 1;
  s.Y = 250;
  for (int jump = 1; jump <= 4; ++jump) {
    f1->StartMove(62);
    for (int i = 0; i < 5 && s.Move == 62; ++i) f1->UpdateMove();
    ASSERT_EQ(s.BasicState, bsAirborne);
    ASSERT_EQ(s.HitStunFrames, 3);
    s.StateFrame = 5;
    f1->RunState(bsAirborne);
    velocities.push_back(s.JumpVelocity);
  }
  EXPECT_EQ(f1->Hang.AirJumpCount, 4);
  EXPECT_EQ(velocities[0], velocities[1]);
  EXPECT_NE(velocities[0], TsarahWeakAirJumpVelocity);
  EXPECT_EQ(velocities[2], TsarahWeakAirJumpVelocity);
  EXPECT_EQ(velocities[3], TsarahWeakAirJumpVelocity);

  // Standing again starts a new flight.
  s.StateFrame = 1;
  f1->RunState(bsStand);
  EXPECT_EQ(f1->Hang.AirJumpCount, 0);
}

// --- normals ------------------------------------------------------------------------------

// Runs move 1 with A pressed on `pressFrame` (0: never); the frames it ran and the
// slot of each stand-A box spawned with its frame.
struct ChainRun {
  std::vector<int32_t> Frames;
  std::vector<std::pair<int32_t, TBattleObject>> Boxes;
};

TEST_F(TsarahTest, StandAChainsItsSecondSlashOnlyWhenAIsPressedOnFrames6To14) {
  auto run = [&](int32_t pressFrame) {
    ChainRun r;
    s.HitStunFrames = 0;
    f1->StartMove(1);
    for (int i = 0; i < 80 && s.Move == 1; ++i) {
      c.ButtonHold[0] = s.MoveFrame + 1 == pressFrame ? 1 : 0;
      f1->UpdateMove();
      r.Frames.push_back(s.MoveFrame);
      for (TBattleObject& b : BattleObjects[1]) {
        if (b.Kind == skStandABox) r.Boxes.emplace_back(s.MoveFrame, b);
        b = TBattleObject{};
      }
    }
    return r;
  };
  for (const int32_t press : {0, 5, 15}) {
    const ChainRun r = run(press);
    EXPECT_EQ(r.Frames.back(), 17) << press;
    ASSERT_EQ(r.Boxes.size(), 1u) << press;
    EXPECT_EQ(r.Boxes[0].first, 5);
  }
  for (const int32_t press : {6, 10, 14}) {
    const ChainRun r = run(press);
    EXPECT_EQ(r.Frames.back(), 48) << press;
    ASSERT_EQ(r.Boxes.size(), 2u) << press;
    EXPECT_EQ(r.Boxes[1].first, 34);
    TBattleObject second = r.Boxes[1].second;
    EXPECT_EQ(second.Damage, 89);
    EXPECT_FLOAT_EQ(ScaleY(second).AsFloat(), -1.0f);
    EXPECT_EQ(second.X, s.X + 18 * s.SpriteDir);
    // Frame 14 jumps straight to 30.
    const auto at30 = std::find(r.Frames.begin(), r.Frames.end(), 30);
    ASSERT_NE(at30, r.Frames.end());
    EXPECT_EQ(*(at30 - 1), 13);
  }
}

TEST_F(TsarahTest, CrouchCJumpCancelsFromFrame14OnceTheSweepConnected) {
  struct Case {
    bool Connected, Up;
    int32_t Frame;
    bool Cancels;
  };
  for (const Case k : {Case{true, true, 14, true}, Case{true, true, 38, true}, Case{true, true, 39, true},
                       Case{true, true, 13, false}, Case{false, true, 20, false}, Case{true, false, 20, false},
                       Case{false, true, 39, false}}) {
    s.BasicState = bsCrouch;
    f1->StartMove(6);
    for (int i = 0; i < 40 && s.Move == 6; ++i) {
      const bool at = s.MoveFrame + 1 == k.Frame;
      s.MoveHit = at && k.Connected ? 1 : 0;
      c.KeyUp = at && k.Up ? 1 : 0;
      f1->UpdateMove();
      for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
      if (at) break;
    }
    EXPECT_EQ(s.Move == 0 && s.BasicState == bsAirborne, k.Cancels) << k.Frame;
    if (k.Cancels) {
      EXPECT_EQ(s.JumpVelocity, -6);
      EXPECT_EQ(s.HitStunFrames, 1);
      EXPECT_EQ(c.ActionRank, 9);
    }
  }
}

// --- the boxes' hits ----------------------------------------------------------------------

struct BoxHitCase {
  int32_t Kind, P4;
  // The ages it hits on with the opponent inside all along (a hold after a hit
  // stops the age, so a second hit comes on the next age).
  std::vector<int32_t> Ages;
  HitArgs First;              // Age left at 0: filled from Ages
  int32_t OwnPause, OppPause;
};

TEST_F(TsarahTest, EachKindHitsWithItsArgumentsOnItsAgesAndSetsThePauses) {
  const BoxHitCase cases[] = {
      {skStandABox, 0, {1}, {0, bsHitStun, 72, 59, 3, 0, 2, 21, 0, 1}, 4, 7},
      {skStandBBox, 0, {1, 2}, {0, bsHitStun, 68, 55, 4, 0, 3, 23, 0, 1}, 5, 4},
      {skStandCBox, 0, {5}, {0, bsHitStun, 210, 103, 8, 0, 3, 34, 0, 1}, 8, 11},
      {skAirABox, 0, {1}, {0, bsHitStun, 87, 45, 3, 0, 2, 22, 2, 1}, 9, 11},
      {skAirBBox, 0, {1}, {0, bsHitStun, 114, 65, 4, 0, 2, 22, 2, 1}, 9, 11},
      {skAirCBox, 0, {1}, {0, bsHitStun, 189, 99, 3, 0, 3, 25, 2, 1}, 9, 12},
      {skSweepBox, 0, {2, 3}, {0, bsLaunched, 98, 93, 2, 0, 2, 27, 5, 1}, 7, 10},
      {skCrouchBBox, 0, {2}, {0, bsHitStun, 127, 103, 3, 0, 3, 27, 5, 1}, 9, 10},
      {skCrouchABox, 0, {1}, {0, bsHitStun, 77, 63, 3, 0, 2, 24, 5, 1}, 6, 9},
      {skRisingBox, 21, {1}, {0, bsLaunched, 292, 97, 3, 0, 4, 25, 0, 0}, 4, 14},
      {skRisingBox, 23, {1, 2}, {0, bsLaunched, 292, 97, 3, 0, 4, 25, 0, 0}, 4, 14},
      {skCloseBox, 0, {2}, {0, bsHitStun, 251, 99, -3, 0, 4, 29, 0, 0}, 5, 12},
      {skBlade, 0, {4}, {0, bsHitStun, 171, 65, 3, 0, 4, 29, 0, 0}, 0, 7},
      {skForwardBox, 0, {3, 4}, {0, bsHitStun, 145, 77, 5, 0, 4, 34, 0, 1}, 7, 5},
      {skLowBox, 0, {3}, {0, bsDown, 298, 220, 0, 0, 4, 25, 5, 0}, 5, 9},
      {skBolt, 0, {3}, {0, bsHitStun, 71, 51, 6, 0, 5, 31, 0, 0}, 0, 2},
  };
  for (const BoxHitCase& k : cases) {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    f1->Hits.clear();
    s.HitPause = o.HitPause = 0;
    s.HitBoxHits = 0;
    s.SpriteDir = -1;
    const int32_t slot = f1->SpawnObject(k.Kind, 300, 250, k.P4);
    ASSERT_EQ(slot, 0);
    std::vector<int32_t> ages;
    for (int i = 0; i < 30; ++i) {
      // The opponent's body stays on the box wherever it goes.
      TBattleObject& b = BattleObjects[1][0];
      f1->OppX = b.X;
      f1->OppBodyTop = b.Y - 20;
      const size_t before = f1->Hits.size();
      f1->UpdateObjects();
      if (f1->Hits.size() > before) {
        ages.push_back(f1->Hits.back().Age);
        if (before == 0) {
          EXPECT_EQ(s.HitPause, k.OwnPause) << k.Kind;
          EXPECT_EQ(o.HitPause, k.OppPause) << k.Kind;
        }
      }
      if (BattleObjects[1][0].Kind == 0) break;
    }
    EXPECT_EQ(ages, k.Ages) << k.Kind << " " << k.P4;
    ASSERT_FALSE(f1->Hits.empty()) << k.Kind;
    HitArgs want = k.First;
    want.Age = k.Ages.front();
    want.PushX *= -1;  // facing left
    want.HitY = f1->Hits.front().HitY;
    EXPECT_EQ(f1->Hits.front(), want) << k.Kind;
    EXPECT_EQ(s.HitBoxHits, 0) << k.Kind;  // none of her boxes counts its hits
  }
}

TEST_F(TsarahTest, TheSweepLaunchesHigherAndScalesTheComboOnlyWhenNotGuarded) {
  for (const uint8_t result : {hrHit, hrGuarded}) {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    f1->Result = result;
    s.MoveHit = 0;
    o.JumpVelocity = 0;
    f1->SpawnObject(skSweepBox, 300, 250);
    f1->OppX = 300;
    f1->OppBodyTop = 230;
    f1->UpdateObjects();
    f1->UpdateObjects();
    EXPECT_EQ(s.MoveHit, 1) << int(result);
    EXPECT_EQ(o.JumpVelocity, result == hrHit ? -5 : 0);
    EXPECT_EQ(BattleObjects[1][0].HoldFrames, 6);
  }
}

// --- specials -----------------------------------------------------------------------------

// Runs the move step of `move` until it ends; the MoveFrame after each step.
std::vector<int32_t> RunMove(SarahProbe& f, int32_t move, std::vector<int32_t>* armour = nullptr) {
  std::vector<int32_t> frames;
  TPlayerStatus& s = PlayerStatus[1];
  f.StartMove(move);
  const int32_t started = s.Move;
  for (int i = 0; i < 300 && s.Move == started; ++i) {
    f.UpdateMove();
    frames.push_back(s.MoveFrame);
    if (armour != nullptr) armour->push_back(s.Armour);
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
  }
  return frames;
}

TEST_F(TsarahTest, TheBladeWaveInTheAirIsThePlungingStrikeAndOnTheGroundCostsLifeByStrength) {
  for (const int32_t move : {24, 25, 26}) {
    s.HP = 1000;
    s.Airborne = 1;
    s.Y = 250;
    f1->StartMove(move);
    f1->UpdateMove();
    EXPECT_EQ(s.Move, 39) << move;
    EXPECT_EQ(s.HP, 900) << move;
    EXPECT_EQ(s.JumpVelocity, -1);
    EXPECT_EQ(s.GravityDivisor, 46);
    EXPECT_EQ(s.VelocityX, s.SpriteDir);

    s.HP = 1000;
    s.Airborne = 0;
    s.Y = 0;
    s.Move = 0;
    f1->StartMove(move);
    f1->UpdateMove();
    EXPECT_EQ(s.Move, move);
    EXPECT_EQ(s.HP, 1000 - 100 * (move - 23)) << move;
    s.Move = 0;
  }
}

TEST_F(TsarahTest, TheDoubleSlashRepeatsItsSecondHalfOnlyForItsExVersionWhichHasArmourUntilFrame25) {
  std::vector<int32_t> armour;
  const std::vector<int32_t> ex = RunMove(*f1, 29, &armour);
  EXPECT_EQ(std::count(ex.begin(), ex.end(), 35), 2);
  EXPECT_EQ(std::count(ex.begin(), ex.end(), 40), 1);  // the second pass goes on past 40
  EXPECT_EQ(ex.back(), 47);
  const auto at25 = std::find(ex.begin(), ex.end(), 25) - ex.begin();
  EXPECT_EQ(armour[static_cast<size_t>(at25 - 1)], 1);
  EXPECT_EQ(armour[static_cast<size_t>(at25)], 0);

  armour.clear();
  const std::vector<int32_t> plain = RunMove(*f1, 27, &armour);
  EXPECT_EQ(std::count(plain.begin(), plain.end(), 35), 0);  // 30 jumps to 41
  EXPECT_EQ(plain.back(), 47);
  EXPECT_EQ(std::count(armour.begin(), armour.end(), 1), 0);

  const std::vector<int32_t> low = RunMove(*f1, 28);
  EXPECT_EQ(low.front(), 101);
  EXPECT_EQ(low.back(), 155);
}

// --- the super ------------------------------------------------------------------------------

// Runs the super with its objects; the opponent's body is where its record says. The
// fighter lands (no gravity runs here) once the dive is under way. Returns the
// MoveFrame after each step and counts the beams.
struct SuperRun {
  std::vector<int32_t> Frames;
  int32_t Beams = 0;
};
SuperRun RunSuper(SarahProbe& f) {
  SuperRun r;
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  f.StartMove(66);
  for (int i = 0; i < 800 && s.Move == 66; ++i) {
    f.OppX = o.X;
    f.OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
    if (s.MoveFrame >= 290 && s.MoveFrame < 300) s.Airborne = 0;
    f.UpdateMove();
    f.UpdateObjects();
    r.Frames.push_back(s.MoveFrame);
    for (TBattleObject& b : BattleObjects[1]) {
      if (b.Kind == skBeam && b.Age == 1) r.Beams += 1;  // spawned this frame
    }
  }
  return r;
}

TEST_F(TsarahTest, TheSuperThatMissesEndsOneFrameAfterTheStageEdge) {
  s.X = 400;
  s.SpriteDir = s.Facing = 1;
  o.X = 100;  // behind her: the grab meets nothing
  const SuperRun r = RunSuper(*f1);
  ASSERT_GE(r.Frames.size(), 2u);
  EXPECT_EQ(r.Frames[r.Frames.size() - 2], 600);
  EXPECT_EQ(r.Frames.back(), 601);
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.SpriteDir, -1);  // turned at the edge
  EXPECT_EQ(f1->Hang.SuperGrabbed, 0);
  EXPECT_TRUE(f1->Hits.empty());
  EXPECT_EQ(r.Beams, 0);
}

TEST_F(TsarahTest, TheSuperThatCatchesSlamsAtTheEdgeAndPlaysItsFourteenBeamsTo399) {
  s.X = 300;
  s.SpriteDir = s.Facing = 1;
  o.X = 330;
  o.SpriteDir = -1;
  const SuperRun r = RunSuper(*f1);
  EXPECT_EQ(f1->Hang.SuperGrabbed, 1);
  EXPECT_EQ(r.Frames.back(), 399);
  EXPECT_EQ(s.Move, 0);
  EXPECT_NE(std::find(r.Frames.begin(), r.Frames.end(), 200), r.Frames.end());
  EXPECT_EQ(std::find(r.Frames.begin(), r.Frames.end(), 600), r.Frames.end());
  EXPECT_EQ(r.Beams, 14);
  // The grab's hit, the slam at the edge (pushing back towards the middle), then the beams.
  ASSERT_GE(f1->Hits.size(), 2u);
  EXPECT_EQ(f1->Hits[0].Damage, 134);
  EXPECT_EQ(f1->Hits[1].NewState, bsLaunched);
  EXPECT_EQ(f1->Hits[1].Damage, 191);
  EXPECT_EQ(f1->Hits[1].PushX, -6);
  EXPECT_EQ(o.HitStunFrames, 7);  // lying
}

// --- the normals' frames and the frames moves end on ----------------------------------------

TEST_F(TsarahTest, StandCCrouchCAndAirCDrawTheirVoiceOnTheirFrame) {
  struct Case {
    int32_t Move;
    bool Air;
    int32_t Frame;
  };
  for (const Case k : {Case{3, false, 5}, Case{6, false, 5}, Case{9, true, 6}}) {
    s.Move = 0;
    s.Airborne = k.Air ? 1 : 0;
    f1->StartMove(k.Move);
    uint32_t before = RandSeed;
    while (s.MoveFrame + 1 < k.Frame) {
      f1->UpdateMove();
      before = RandSeed;
    }
    f1->UpdateMove();
    ASSERT_EQ(s.MoveFrame, k.Frame) << k.Move;
    EXPECT_EQ(RandSeed, before * 134775813u + 1u) << k.Move;  // one draw
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
  }
}

TEST_F(TsarahTest, StandBStepsForwardOnFrames3To6AndStandCOnFrames1And13) {
  struct Case {
    int32_t Move;
    std::vector<int32_t> StepFrames;
  };
  for (const Case& k : {Case{2, {3, 4, 5, 6}}, Case{3, {1, 13}}}) {
    s.Move = 0;
    s.VelocityX = 0;
    s.SpriteDir = s.Facing = -1;
    f1->StartMove(k.Move);
    std::vector<int32_t> steps;
    while (s.Move == k.Move) {
      const int32_t x = s.X;
      f1->UpdateMove();
      if (s.X != x) {
        EXPECT_EQ(s.X - x, -1) << k.Move;
        steps.push_back(s.MoveFrame);
      }
      for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    }
    EXPECT_EQ(steps, k.StepFrames) << k.Move;
  }
}

TEST_F(TsarahTest, AnAirNormalThatHasLandedEndsOnItsFirstFrameBeforeItStarts) {
  struct Case {
    int32_t Move, State;
  };
  for (const Case k : {Case{7, bsStand}, Case{8, bsLanding}, Case{9, bsLanding}}) {
    s.Move = 0;
    s.Airborne = 0;
    s.Charge = 100;
    c.ActionRank = 50;
    f1->StartMove(k.Move);
    const uint32_t seed = RandSeed;
    f1->UpdateMove();
    EXPECT_EQ(s.Move, 0) << k.Move;
    EXPECT_EQ(s.BasicState, k.State) << k.Move;
    EXPECT_EQ(s.Charge, 100) << k.Move;        // no charge
    EXPECT_EQ(c.ActionRank, 0) << k.Move;      // no rank of its own
    EXPECT_EQ(RandSeed, seed) << k.Move;        // no voice
  }
}

// Every frame's step of a move (X += VelocityX) also runs on the frame the move ends
// or changes on: a normal's end, an air normal's landing, a landing or the last frame
// of a special, a follow-up started from the rising slash (Extra: the frame C is
// pressed on).
TEST_F(TsarahTest, TheFrameAMoveEndsOnStillTakesItsStep) {
  const MoveEndStep cases[] = {
      {"stand A", 1, false, 8, 0, 4},
      {"stand B", 2, false, 8, 0, 2},
      {"stand C", 3, false, 12, 0, 2},
      {"air A past its end", 7, true, 3, 0, 3},
      {"air B past its end", 8, true, 3, 0, 3},
      {"air C past its end", 9, true, 3, 0, 3},
      {"air A landing", 7, true, 3, 5, 3},
      {"air B landing", 8, true, 3, 5, 3},
      {"air C landing", 9, true, 3, 12, 3},
      {"dive", 30, true, 0, 10, 1},
      {"plunging strike landing", 39, true, 3, 12, 3},
      {"double slash", 27, false, 0, 0, 1},
      {"rising slash into the plunge", 21, false, 0, 0, 1, 45},
  };
  for (const MoveEndStep& k : cases) {
    ExpectEndStep(*f1, k, [&](int32_t next) { c.ButtonHold[2] = next == k.Extra ? 1 : 0; });
  }
  c.ButtonHold[2] = 0;
}

TEST_F(TsarahTest, TheDiveLandsWithRank19TurningToTheOpponent) {
  s.X = 300;
  s.SpriteDir = s.Facing = 1;
  o.X = 100;  // behind her
  f1->StartMove(30);
  while (s.Move == 30 && s.MoveFrame < 104) {
    if (s.MoveFrame + 1 == 10) s.Airborne = 0;
    f1->UpdateMove();
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
  }
  ASSERT_EQ(s.MoveFrame, 104);
  EXPECT_EQ(c.ActionRank, 19);
  EXPECT_EQ(s.Facing, -1);
  EXPECT_EQ(s.SpriteDir, 1);  // the slide goes on the way it went
}

}  // namespace
