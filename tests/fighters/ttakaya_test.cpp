// Ttakaya's objects and moves through a recording fighter: each kind's TakeHit
// arguments and the pauses of its contact, the clash reactions, the rock's hits and
// burst, the ground wave that only clashes, the throw's two hits, and the super's
// miss and knock-out endings.
#include <optional>
#include <ostream>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/common/object_words.h"
#include "fighters/hit_args.h"
#include "fighters/ttakaya/ttakaya.h"
#include "state/game_state.h"

namespace {

using namespace takaya;

class RecordingTakaya : public Ttakaya {
 public:
  using Ttakaya::OnClash;
  using Ttakaya::ReleaseStep;
  using Ttakaya::StartMove;
  using Ttakaya::Ttakaya;
  using Ttakaya::UpdateMove;
  using Ttakaya::UpdateState;
  uint8_t DealHit(const THitSpec& hit) override {
    Hits.push_back(hit);
    HitFrames.push_back(frame_);
    HitMoveFrames.push_back(Self().MoveFrame);
    return Result;
  }
  void Step() {
    ++frame_;
    UpdateObjects();
  }
  void Clear() {
    Hits.clear();
    HitFrames.clear();
    HitMoveFrames.clear();
    frame_ = 0;
  }
  std::vector<THitSpec> Hits;
  std::vector<int32_t> HitFrames;      // object update frames (from 1) with a hit
  std::vector<int32_t> HitMoveFrames;  // his MoveFrame at each hit
  uint8_t Result = hrHit;

 private:
  int32_t frame_ = 0;
};

class TakayaTest : public FighterPairTest<RecordingTakaya> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    for (int p = 1; p <= 2; ++p) ResetPlayerRecord(p, true, 500, 0, 0);
    s.BasicState = o.BasicState = bsStand;
    o.HalfHeight = 50;
    s.HalfHeight = 50;
    s.Facing = s.SpriteDir = 1;
    s.X = o.X - 30;
    s.Airborne = o.Airborne = 0;
  }
  void Fresh() {
    for (auto& obj : BattleObjects[1]) obj = TBattleObject{};
    f1->Clear();
    effects.Spawned.clear();
    s.HitPause = 0;
    o.HitPause = 0;
  }
  // Keeps the opponent's body on the object in `slot` for `frames` update frames.
  void Follow(int32_t slot, int frames) {
    TBattleObject& obj = BattleObjects[1][slot];
    for (int i = 0; i < frames; ++i) {
      f1->OppX = obj.X;
      f1->OppBodyTop = obj.Y - 20;
      f1->Step();
    }
  }
  int32_t CountKind(int32_t kind) const {
    int32_t n = 0;
    for (const TBattleObject& obj : BattleObjects[1]) n += obj.Kind == kind ? 1 : 0;
    return n;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
};

struct ArgsCase {
  const char* Name;
  int32_t Kind, P4;
  float P5;
  int32_t Damage, Stun;  // written into the slot after the spawn when not 0
  HitArgs Hit;           // HitY is checked against the object's Y
  int32_t OwnPause, OppPause;  // -1: not written
};

TEST_F(TakayaTest, TakeHitArgumentsAndContactPausesByKind) {
  const ArgsCase cases[] = {
      {"small box", okSmallBox, 0, 0, 0, 0, {bsHitStun, 69, 68, 4, 0, 2, 17, 0, 1}, 4, 5},
      {"small box, low", okSmallBox, 5, 0, 133, 91, {bsHitStun, 133, 91, 4, 0, 2, 17, 5, 1}, 4, 5},
      {"standing B swing", okSwingB, 0, 0, 0, 0, {bsHitStun, 117, 80, 4, 0, 3, 23, 0, 1}, 7, 7},
      {"standing C swing", okSwingC, 0, 0, 0, 0, {bsHitStun, 179, 100, 4, 0, 4, 26, 0, 1}, 7, 6},
      {"sweep", okSweep, 0, 0, 0, 0, {bsDown, 183, 146, 3, 0, 2, 17, 5, 1}, 6, 12},
      {"launcher", okLauncher, 0, 0, 0, 0, {bsLaunched, 166, 156, 5, 0, 2, 22, 0, 1}, 8, 8},
      {"first fang", okFang, 0, 0, 0, 0, {bsLaunched, 179, 104, 3, 0, 4, 18, 0, 1}, 7, 7},
      {"second fang", okFang2, 0, 0, 0, 0, {bsHitStun, 186, 122, 7, 0, 4, 18, 0, 1}, 7, 7},
      {"rock blast", okBlast, 0, 0, 0, 0, {bsLaunched, 141, 99, 0, 0, 3, 23, 0, 1}, -1, 9},
      {"pillar", okPillar, 1, 1.0f, 0, 0, {bsHitStun, 93, 39, 3, 0, 4, 18, 0, 0}, -1, 4},
      {"strike", okStrike, 0, 0, 0, 0, {bsLaunched, 310, 410, 2, 0, 2, 17, 0, 1}, 6, 7},
      {"super grab", okGrabBox, 0, 0, 0, 0, {bsHitStun, 66, -100, 4, 0, 2, 26, 0, 1}, 7, 8},
  };
  for (const ArgsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    s.Move = 1;  // keeps the boxes that end with the move alive
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 300, c.P4, c.P5);
    ASSERT_NE(slot, NoSlot);
    TBattleObject& obj = BattleObjects[1][slot];
    if (c.Damage != 0) {
      obj.Damage = c.Damage;
      obj.Stun = c.Stun;
      obj.GuardMask = 5;
    }
    int32_t hitY = 0;
    for (int frames = 0; f1->Hits.empty() && frames < 40; ++frames) {
      Follow(slot, 1);
      hitY = obj.Y;
    }
    ASSERT_EQ(f1->Hits.size(), 1u);
    HitArgs want = c.Hit;
    want.HitY = hitY;
    EXPECT_EQ(ArgsOf(f1->Hits[0]), want);
    if (c.OwnPause >= 0) {
      EXPECT_EQ(s.HitPause, c.OwnPause);
    }
    EXPECT_EQ(o.HitPause, c.OppPause);
  }
}

TEST_F(TakayaTest, TheMoonScratchPushesAndPausesByItsDamage) {
  struct Case {
    int32_t Damage, Stun, Push, OwnPause;
  };
  for (const Case& c : {Case{257, 150, 8, 12}, Case{141, 50, 5, 5}, Case{103, 40, 5, 5}}) {
    SCOPED_TRACE(c.Damage);
    Fresh();
    const int32_t slot = f1->SpawnObject(okScratch, c.Damage, c.Stun, 0, 0.0f);
    for (int frames = 0; f1->Hits.empty() && frames < 20; ++frames) Follow(slot, 1);
    ASSERT_EQ(f1->Hits.size(), 1u);
    EXPECT_EQ(f1->Hits[0].NewState, bsLaunched);
    EXPECT_EQ(f1->Hits[0].Damage, c.Damage);
    EXPECT_EQ(f1->Hits[0].Stun, c.Stun);
    EXPECT_EQ(f1->Hits[0].PushX, c.Push);
    EXPECT_EQ(s.HitPause, c.OwnPause);
    EXPECT_EQ(o.HitPause, 12);
    EXPECT_EQ(BattleObjects[1][slot].HoldFrames, 12);
  }
}

// The standing C's swing fades from its Age 9 by one step each time it is drawn: while
// its owner's objects stand it keeps its age, but its drawing, and so its fade, goes on.
TEST_F(TakayaTest, TheStandingCSwingFadesWithEveryDrawing) {
  s.Move = 3;
  f1->OppX = -1000;
  const int32_t slot = f1->SpawnObject(okSwingC, 0, 0);
  TBattleObject& swing = BattleObjects[1][slot];
  while (swing.Age < 9) f1->Step();
  const uint32_t before = Fade(swing);
  s.ObjectsFrozen = 1;
  for (int i = 0; i < 3; ++i) f1->Step();
  EXPECT_EQ(swing.Age, 9);
  EXPECT_EQ(Fade(swing), before + 3 * 0x15000000u);
  s.ObjectsFrozen = 0;
  f1->Step();
  EXPECT_EQ(swing.Age, 10);
  EXPECT_EQ(Fade(swing), before + 4 * 0x15000000u);
}

// A small box pushes 6 instead of 4 while his move is the standing B.
TEST_F(TakayaTest, TheSmallBoxPushesHarderDuringTheStandingB) {
  s.Move = 2;
  const int32_t slot = f1->SpawnObject(okSmallBox, 200, 300, 0);
  Follow(slot, 1);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].PushX, 6);
}

// The rock falls 8 pixels a frame, hits at most seven times at least seven frames
// apart, and where it reaches the ground bursts into a blast and two bits of debris.
TEST_F(TakayaTest, TheRockHitsAtMostSevenTimesSevenFramesApartAndBursts) {
  const int32_t slot = f1->SpawnObject(okRock, 150, -300);
  TBattleObject& rock = BattleObjects[1][slot];
  int32_t landedX = 0;
  for (int i = 0; i < 200 && rock.Kind == okRock; ++i) {
    landedX = rock.X + 6;
    Follow(slot, 1);
  }
  EXPECT_EQ(rock.Kind, 0);
  // The rock's own hits (the blast it bursts into may hit after them).
  std::vector<int32_t> frames;
  for (size_t i = 0; i < f1->Hits.size(); ++i)
    if (f1->Hits[i].Damage == 41) frames.push_back(f1->HitFrames[i]);
  ASSERT_EQ(frames.size(), 7u);
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{bsHitStun, 41, 20, 6, f1->Hits[0].HitY, 3, 23, 0, 1}));
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 7) << "hit " << i;
  EXPECT_EQ(CountKind(okBlast), 1);
  EXPECT_EQ(CountKind(okDebris), 2);
  for (const TBattleObject& obj : BattleObjects[1]) {
    if (obj.Kind == okBlast) {
      EXPECT_EQ(obj.X, landedX);
      EXPECT_EQ(obj.Y, 343);
    }
  }
}

// Spawned low, the rock is past the ground after its first step: it bursts at once
// without a hit.
TEST_F(TakayaTest, ARockSpawnedLowBurstsWithoutHitting) {
  const int32_t slot = f1->SpawnObject(okRock, 150, 365);
  Follow(slot, 1);
  for (const THitSpec& h : f1->Hits) EXPECT_NE(h.Damage, 41);
  EXPECT_NE(BattleObjects[1][slot].Kind, okRock);
  EXPECT_EQ(CountKind(okBlast), 1);
  EXPECT_EQ(CountKind(okDebris), 2);
}

// The ground wave never hits; it lays pillars every 9 frames, and two clashes take
// it away while what it laid runs on. It sets no box of its own: the size and anchor
// its clashes are tested with are those its slot last held (here a rock blast's).
TEST_F(TakayaTest, TheGroundWaveNeverHitsAndDiesAfterTwoClashes) {
  TBattleObject& before = BattleObjects[1][0];
  before = TBattleObject{};
  SetHitBox(before, 70, 70, 35, 35);
  const int32_t slot = f1->SpawnObject(okWave, 150, 356, 1, 1.0f);
  ASSERT_EQ(slot, 0);
  TBattleObject& wave = BattleObjects[1][slot];
  wave.HitsLeft = 2;
  Param1(wave).SetInt(72);
  EXPECT_EQ(wave.Width, 70);
  EXPECT_EQ(wave.Height, 70);
  EXPECT_EQ(wave.AnchorX, 35);
  EXPECT_EQ(wave.AnchorY, 35);
  Follow(slot, 10);
  EXPECT_TRUE(f1->Hits.empty());
  EXPECT_GE(CountKind(okPillar), 1);
  f1->OnClash(slot, 0);
  EXPECT_EQ(wave.Kind, okWave);
  EXPECT_EQ(wave.HitsLeft, 1);
  f1->OnClash(slot, 0);
  EXPECT_EQ(wave.Kind, 0);
  const int32_t pillars = CountKind(okPillar);
  f1->Step();
  EXPECT_EQ(CountKind(okPillar), pillars);
}

struct ClashCase {
  int32_t Kind, HitsLeft;
  int32_t OwnerPause, Hold, HitsAfter, KindAfter;
};

TEST_F(TakayaTest, ClashReactionsByKind) {
  const ClashCase cases[] = {
      {okSmallBox, 1, 9, 0, 0, okSmallBox}, {okSwingC, 1, 9, 0, 0, okSwingC},
      {okTwoHitBox, 2, 9, 0, 1, okTwoHitBox}, {okStrike, 1, 9, 0, 0, okStrike},
      {okFang, 1, 9, 9, 0, okFang},          {okScratch, 1, 9, 9, 0, okScratch},
      {okGrabBox, 3, 9, 9, 2, okGrabBox},    {okRock, 7, 0, 0, 6, okRock},
      {okRock, 1, 0, 0, 0, 0},               {okBlast, 1, 0, 0, 0, okBlast},
      {okPillar, 1, 0, 0, 0, okPillar},      {okLauncher, 1, 0, 0, 1, okLauncher},
      {okDebris, 0, 0, 0, 0, okDebris},      {okConfetti, 0, 0, 0, 0, okConfetti},
  };
  for (const ClashCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    TBattleObject& obj = BattleObjects[1][7];
    obj = TBattleObject{};
    obj.Kind = c.Kind;
    obj.HitsLeft = c.HitsLeft;
    s.HitPause = 0;
    f1->OnClash(7, 0);
    EXPECT_EQ(s.HitPause, c.OwnerPause);
    EXPECT_EQ(obj.HoldFrames, c.Hold);
    EXPECT_EQ(obj.HitsLeft, c.HitsAfter);
    EXPECT_EQ(obj.Kind, c.KindAfter);
  }
}

// In release mode he cannot guard; in super release the opponent's lost HP costs it
// a fifth as much charge, below 0 too, and HP it regains does not raise the mark.
TEST_F(TakayaTest, ReleaseModeDisablesHisGuardAndDrainsTheOpponentsCharge) {
  for (const int32_t mode : {1, 2, 0}) {
    s.ReleaseMode = mode;
    s.ReleaseGauge = 3000;
    f1->ReleaseStep();
    EXPECT_EQ(s.GuardDisabled, mode > 0 ? 1 : 0) << mode;
  }
  s.ReleaseMode = 2;
  s.ReleaseGauge = 1000;
  f1->Own.OpponentHpMark = 3000;
  o.HP = 2500;
  o.Charge = 5000;
  f1->ReleaseStep();
  EXPECT_EQ(s.ReleaseGauge, 990);
  EXPECT_EQ(o.Charge, 4900);
  EXPECT_EQ(f1->Own.OpponentHpMark, 2500);
  o.HP = 2600;
  f1->ReleaseStep();
  EXPECT_EQ(o.Charge, 4900);
  EXPECT_EQ(f1->Own.OpponentHpMark, 2500);
  o.HP = 2000;
  o.Charge = 50;
  f1->ReleaseStep();
  EXPECT_EQ(o.Charge, -50);
  // Out of release mode the mark is left alone.
  s.ReleaseMode = 0;
  o.HP = 1000;
  f1->ReleaseStep();
  EXPECT_EQ(f1->Own.OpponentHpMark, 2000);
}

// The throw, caught: the slam at frame 114 and the release at 149 are its two hits.
TEST_F(TakayaTest, TheThrowSlamsAndReleasesWithItsHits) {
  o.X = s.X + 28;
  f1->StartMove(10);
  for (int i = 0; i < 400 && s.Move == 10; ++i) {
    f1->OppX = s.X + 5;
    f1->OppBodyTop = s.Y - 30;
    f1->UpdateMove();
  }
  ASSERT_EQ(f1->Hits.size(), 2u);
  EXPECT_EQ(f1->HitMoveFrames, (std::vector<int32_t>{114, 149}));
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{bsThrown, 122, 50, 0, f1->Hits[0].HitY, 4, 24, 7, 1}));
  EXPECT_EQ(ArgsOf(f1->Hits[1]), (HitArgs{bsThrown, 143, 260, 8, f1->Hits[1].HitY, 4, 24, 7, 1}));
  EXPECT_EQ(o.JumpVelocity, -6);
  EXPECT_EQ(o.Airborne, 1);
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
}

// Missed (nobody in reach), the throw hops and ends at frame 54.
TEST_F(TakayaTest, AMissedThrowEndsAtFrame54) {
  o.X = s.X + 300;
  f1->OppX = o.X;
  f1->OppBodyTop = o.Y - 90;
  f1->StartMove(10);
  int32_t last = 0;
  for (int i = 0; i < 200 && s.Move == 10; ++i) {
    f1->UpdateMove();
    last = s.MoveFrame;
  }
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(last, 54);
  EXPECT_TRUE(f1->Hits.empty());
}

// Without a grab the super ends at frame 130.
TEST_F(TakayaTest, TheSupersMissEndsAtFrame130) {
  f1->StartMove(66);
  int32_t last = 0;
  for (int i = 0; i < 400 && s.Move == 66; ++i) {
    f1->UpdateMove();
    s.Airborne = 0;  // the end of the flash lifts him; gravity would put him back at once
    last = s.MoveFrame;
  }
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(last, 130);
  EXPECT_EQ(s.BasicState, bsStand);
}

// The strikes at 361 are two hits in the same frame; a knock-out by them leads to the
// pose from 501, which settles the knock-out at 580 and then holds at 590.
TEST_F(TakayaTest, TheSupersStrikesAndItsKnockOutPose) {
  f1->StartMove(66);
  s.MoveFrame = 360;
  f1->UpdateMove();
  ASSERT_EQ(f1->Hits.size(), 2u);
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{bsThrown, 1323, 300, 0, s.Y, 4, 24, 7, 1}));
  EXPECT_EQ(ArgsOf(f1->Hits[1]), (HitArgs{bsThrown, 791, 350, 0, s.Y, 4, 24, 7, 1}));

  KoState = koDown;
  s.MoveFrame = 398;
  f1->UpdateMove();  // 399: the knock-out jumps to the pose
  EXPECT_EQ(s.MoveFrame, 500);
  while (s.MoveFrame < 579) f1->UpdateMove();
  EXPECT_EQ(KoState, koDown);
  f1->UpdateMove();
  EXPECT_EQ(s.MoveFrame, 580);
  EXPECT_EQ(KoState, koSettled);
  EXPECT_EQ(CountKind(okClosing), 1);
  for (int i = 0; i < 40; ++i) f1->UpdateMove();
  EXPECT_EQ(s.Move, 66);
  EXPECT_EQ(s.MoveFrame, 590);
}

}  // namespace

namespace {

// One object a move spawned: the frame, its kind, where (relative to the fighter at
// the end of that frame) and the fields its spawner wrote.
struct MoveSpawn {
  int32_t Frame, Kind, Dx, Dy, HitsLeft, Param1, Damage, Stun;
};

class TakayaMoveTest : public TakayaTest {
 protected:
  // Starts `move` and runs its move step alone until it ends; records every object
  // it spawned and empties the row after each frame (no object runs here). Returns the
  // last frame the move ran.
  int32_t Run(int32_t move, bool airborne = false) {
    s.X = 200;
    o.X = 400;
    s.Facing = s.SpriteDir = 1;
    s.Airborne = airborne ? 1 : 0;
    f1->StartMove(move);
    int32_t last = 0;
    for (int i = 0; i < 700 && s.Move != 0; ++i) {
      f1->UpdateMove();
      if (airborne) s.Airborne = 1;  // no gravity runs: he stays up
      last = s.MoveFrame;
      for (TBattleObject& obj : BattleObjects[1]) {
        if (obj.Kind == 0) continue;
        spawns.push_back({last, obj.Kind, obj.X - s.X, obj.Y - s.Y, obj.HitsLeft, Param1(obj).AsInt(), obj.Damage,
                          obj.Stun});
        obj = TBattleObject{};
      }
    }
    return last;
  }
  std::vector<MoveSpawn> Of(int32_t kind) const {
    std::vector<MoveSpawn> out;
    for (const MoveSpawn& sp : spawns)
      if (sp.Kind == kind) out.push_back(sp);
    return out;
  }
  std::vector<MoveSpawn> spawns;
};

struct NormalCase {
  int32_t Move;
  bool Air;
  int32_t BoxKind, BoxFrame, LastFrame;
};

// Each normal's box on its active frame and the frame it ends on.
TEST_F(TakayaMoveTest, NormalsSpawnTheirBoxOnTheirFrameAndEndOnTheirFrame) {
  const NormalCase cases[] = {
      {1, false, okSmallBox, 2, 13}, {2, false, okSwingB, 5, 25},  {3, false, okSwingC, 8, 41},
      {4, false, okSmallBox, 3, 13}, {5, false, okSmallBox, 5, 16}, {6, false, okSweep, 9, 34},
      {7, true, okAirBox, 4, 26},    {8, true, okAirBox, 5, 27},    {9, true, okAirBox, 7, 29},
  };
  for (const NormalCase& c : cases) {
    SCOPED_TRACE(c.Move);
    Fresh();
    spawns.clear();
    PlayerControl[1].AxisX = 0;
    EXPECT_EQ(Run(c.Move, c.Air), c.LastFrame);
    const std::vector<MoveSpawn> boxes = Of(c.BoxKind);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Frame, c.BoxFrame);
  }
}

// The air normals and the air down C add VelocityX to X on every frame, also on the one
// that ends them: the frame he lands (the first too) or the first past their last.
TEST_F(TakayaMoveTest, AirNormalsDriftOnTheFrameTheyEnd) {
  struct Case {
    int32_t Move;
    bool Down;          // down held on the first frame: the air C goes on as move 11
    int32_t LandFrame;  // 0: he stays up until the move runs out
    int32_t EndFrame;
  };
  const Case cases[] = {{7, false, 1, 1},  {7, false, 0, 26}, {8, false, 10, 10}, {8, false, 0, 27},
                        {9, false, 7, 7},  {9, false, 0, 29}, {9, true, 20, 20},  {9, true, 0, 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "move " << c.Move << (c.Down ? " down" : "") << ", landing on "
                                    << c.LandFrame);
    Fresh();
    s.Move = 0;
    s.X = 200;
    s.Facing = s.SpriteDir = 1;
    s.Airborne = 1;
    s.VelocityX = 2;
    PlayerControl[1].KeyDown = c.Down ? 1 : 0;
    f1->StartMove(c.Move);
    while (s.Move != 0 && s.MoveFrame < c.EndFrame - 1) {
      f1->UpdateMove();
      PlayerControl[1].KeyDown = 0;
      s.HitPause = 0;
    }
    ASSERT_NE(s.Move, 0);
    EXPECT_EQ(s.Move, c.Down ? mvAirDownC : c.Move);
    if (c.LandFrame != 0) s.Airborne = 0;
    const int32_t x = s.X;
    f1->UpdateMove();
    EXPECT_EQ(s.MoveFrame, c.EndFrame);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.X, x + 2);
  }
  PlayerControl[1].KeyDown = 0;
}

TEST_F(TakayaMoveTest, TheLowNormalsBoxesCarryTheirMaskDamageAndPlace) {
  Run(4);
  ASSERT_EQ(Of(okSmallBox).size(), 1u);
  EXPECT_EQ(Of(okSmallBox)[0].Dx, 30);
  EXPECT_EQ(Of(okSmallBox)[0].Dy, -10);
  spawns.clear();
  Fresh();
  Run(5);
  ASSERT_EQ(Of(okSmallBox).size(), 1u);
  EXPECT_EQ(Of(okSmallBox)[0].Dx, 35);
  EXPECT_EQ(Of(okSmallBox)[0].Dy, -26);
  EXPECT_EQ(Of(okSmallBox)[0].Damage, 133);
  EXPECT_EQ(Of(okSmallBox)[0].Stun, 91);
}

struct RockCase {
  int32_t Move, WaveFrame, Lifetime;
};

// "Let's the Rock!!": the wave leaves at its windup + 4 with two hit points and its
// lifetime; every version ends after frame 70.
TEST_F(TakayaMoveTest, TheGroundWaveLeavesOnItsVariantsFrameWithItsLifetime) {
  for (const RockCase& c : {RockCase{24, 18, 37}, RockCase{25, 25, 55}, RockCase{26, 16, 72}}) {
    SCOPED_TRACE(c.Move);
    Fresh();
    spawns.clear();
    EXPECT_EQ(Run(c.Move), 71);
    const std::vector<MoveSpawn> waves = Of(okWave);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0].Frame, c.WaveFrame);
    EXPECT_EQ(waves[0].HitsLeft, 2);
    EXPECT_EQ(waves[0].Param1, c.Lifetime);
    EXPECT_EQ(waves[0].Dy, -14);
  }
}

// The normal fangs throw both fangs and no rock; the EX one turns at frame 29 into
// the follow-up that throws the rock instead of the second fang.
TEST_F(TakayaMoveTest, TwinFangThrowsTwoFangsAndItsExVersionTheRock) {
  Run(21);
  ASSERT_EQ(Of(okFang).size(), 1u);
  EXPECT_EQ(Of(okFang)[0].Frame, 16);
  ASSERT_EQ(Of(okFang2).size(), 1u);
  EXPECT_EQ(Of(okFang2)[0].Frame, 33);
  EXPECT_TRUE(Of(okRock).empty());
  EXPECT_EQ(s.Move, 0);

  Fresh();
  spawns.clear();
  Run(23, false);
  EXPECT_EQ(Of(okFang).size(), 1u);
  EXPECT_TRUE(Of(okFang2).empty());
  ASSERT_EQ(Of(okRock).size(), 1u);
  EXPECT_EQ(Of(okRock)[0].Frame, 10);  // the follow-up's own frame
  EXPECT_EQ(Of(okRock)[0].Dx, 20);
  EXPECT_EQ(Of(okRock)[0].Dy, -40);
}

// One rising scratch for 27 and 28; five for the EX, by damage 257, then two passes
// of 103 and 141.
TEST_F(TakayaMoveTest, MoonScratchMakesOneScratchAndItsExVersionFive) {
  struct Case {
    int32_t Move;
    std::vector<int32_t> Damages;
  };
  for (const Case& c : {Case{27, {257}}, Case{28, {257}}, Case{29, {257, 103, 141, 103, 141}}}) {
    SCOPED_TRACE(c.Move);
    Fresh();
    spawns.clear();
    Run(c.Move, false);
    std::vector<int32_t> damages;
    for (const MoveSpawn& sp : Of(okScratch)) damages.push_back(sp.Damage);
    EXPECT_EQ(damages, c.Damages);
  }
}

// The confetti move throws five pieces at frames 22, 26 and 30 and ends at 107.
TEST_F(TakayaMoveTest, ConfettiThrowsFifteenPiecesAndEndsAtFrame107) {
  EXPECT_EQ(Run(63), 107);
  std::vector<int32_t> frames;
  for (const MoveSpawn& sp : Of(okConfetti)) frames.push_back(sp.Frame);
  const std::vector<int32_t> want{22, 22, 22, 22, 22, 26, 26, 26, 26, 26, 30, 30, 30, 30, 30};
  EXPECT_EQ(frames, want);
}

// The guard-cancel counter strikes at frame 16 in front of him.
TEST_F(TakayaMoveTest, TheGuardCancelStrikesAtFrame16) {
  Run(105);
  ASSERT_EQ(Of(okStrike).size(), 1u);
  EXPECT_EQ(Of(okStrike)[0].Frame, 16);
}

}  // namespace

namespace {

using TakayaStateTest = TakayaTest;

// The intro runs 145 frames (from frame 59 on his second body sheet) and stands at 146.
TEST_F(TakayaStateTest, TheIntroLasts145Frames) {
  f1->SetBasicState(bsIntro);
  for (int f = 1; f <= 145; ++f) {
    f1->UpdateState();
    ASSERT_EQ(s.BasicState, bsIntro) << f;
    if (f == 58) {
      EXPECT_EQ(s.SheetIndex, 0);
    }
    if (f == 59) {
      EXPECT_EQ(s.SheetIndex, 6);
    }
  }
  f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsStand);
}

// The idle loop restarts after frame 34 at 1 or, now and then, at 17.
TEST_F(TakayaStateTest, TheIdleLoopRestartsAtOneOrSeventeen) {
  PlayerControl[1].AxisX = 0;
  f1->SetBasicState(bsStand);
  std::vector<int32_t> restarts;
  for (int i = 0; i < 2000 && restarts.size() < 40; ++i) {
    const int32_t before = s.StateFrame;
    f1->UpdateState();
    ASSERT_EQ(s.BasicState, bsStand);
    if (s.StateFrame < before) restarts.push_back(s.StateFrame);
  }
  ASSERT_FALSE(restarts.empty());
  bool shortened = false;
  for (const int32_t r : restarts) {
    EXPECT_TRUE(r == 0 || r == 16) << r;  // the next frame counts 1 or 17
    shortened = shortened || r == 16;
  }
  EXPECT_TRUE(shortened);
}

// During its hit pause the hit stun shows its pose at frame 1 and waits, even a stun
// of no frames; it ends once the pause is over.
TEST_F(TakayaStateTest, TheHitStunWaitsOutItsHitPause) {
  f1->SetBasicState(bsHitStun);
  s.HitStunFrames = 0;
  s.HitReaction = 0;
  s.HitPause = 3;
  for (int i = 0; i < 3; ++i) {
    f1->UpdateState();
    ASSERT_EQ(s.BasicState, bsHitStun) << "paused frame " << i + 1;
    EXPECT_EQ(s.StateFrame, 1);
    EXPECT_EQ(s.SpriteCell, Bounds(0, 200, 50, 100));
  }
  EXPECT_EQ(s.HitPause, 0);
  f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsStand);
}

// Walking back he turns away from the opponent; the next state turns him back.
TEST_F(TakayaStateTest, WalkingBackTurnsHimAway) {
  o.X = s.X + 100;
  PlayerControl[1].AxisX = -1;
  f1->SetBasicState(bsWalkBack);
  const int32_t x0 = s.X;
  for (int i = 0; i < 5; ++i) f1->UpdateState();
  EXPECT_EQ(s.Facing, 1);
  EXPECT_EQ(s.SpriteDir, -1);
  EXPECT_LT(s.X, x0);
  f1->SetBasicState(bsStand);
  EXPECT_EQ(s.SpriteDir, 1);
}

// Letting go of forward in the run's first eight standing frames ends it unmoved.
TEST_F(TakayaStateTest, ARunLetGoEarlyEndsWithoutMoving) {
  o.X = s.X + 200;
  PlayerControl[1].AxisX = 1;
  f1->SetBasicState(bsDashForward);
  const int32_t x0 = s.X;
  for (int i = 0; i < 4; ++i) f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsDashForward);
  PlayerControl[1].AxisX = 0;
  f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.X, x0);
}

// The landing slides on with his speed, 1 slower every second frame, and stands at 9.
TEST_F(TakayaStateTest, TheLandingSlidesAndStandsAtFrameNine) {
  f1->SetBasicState(bsLanding);
  s.VelocityX = 5;
  const int32_t x0 = s.X;
  std::vector<int32_t> steps;
  int32_t x = x0;
  for (int i = 0; i < 8; ++i) {
    f1->UpdateState();
    steps.push_back(s.X - x);
    x = s.X;
  }
  EXPECT_EQ(steps, (std::vector<int32_t>{4, 4, 3, 3, 2, 2, 1, 1}));
  EXPECT_EQ(s.BasicState, bsLanding);
  f1->UpdateState();
  EXPECT_NE(s.BasicState, bsLanding);
}

}  // namespace
