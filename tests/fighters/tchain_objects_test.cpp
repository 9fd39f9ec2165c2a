// Tchain's hit boxes: TakeHit arguments, hit windows and closing writes through a
// recording fighter; the clash reactions.
#include <cstdint>
#include <utility>

#include "battle/effects.h"
#include "fakes/battle_fakes.h"
#include "fighters/tchain/tchain.h"
#include "media/random.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

// Steps the objects fighter 1 spawns one frame at a time and compares what they did with expected
// hits, records and effects. A test spawns an object into the row BattleObjects[1], sets the
// opponent's cached position on the fighter (OppX and OppBodyTop) and calls Run, which updates the
// row; a box that connects ends in the overridden DealHit. That override stores the hit and
// answers with a result the test chose, so the reactions read afterwards come from the object code
// alone. The battle records and the effects list are shared global state, so a test that loops
// must clear what the last pass left.
class RecordingChain : public Tchain {
 public:
  using Tchain::Tchain;
  using Tchain::OnClash;
  using Tchain::SystemSound;
  // Hits and HitAges grow together, so entry i of one belongs to entry i of the other; a test that
  // clears one list and goes on reading both has to clear both. The returned Result is what the
  // box code branches on afterwards.
  uint8_t DealHit(const THitSpec& hit) override {
    Hits.push_back(hit);
    HitAges.push_back(current_);
    return Result;
  }
  // UpdateObjects steps the whole row, not just `slot`; the slot only decides whose age is noted.
  // The age is read before the update, hence the + 1: a box fresh from its spawn has Age 0 and
  // hits on what the tests call age 1.
  void Run(int32_t slot) {
    current_ = BattleObjects[Player][slot].Age + 1;
    UpdateObjects();
  }
  std::vector<THitSpec> Hits;
  std::vector<int32_t> HitAges;
  // Stays as set until a test changes it; FreshTrial does not put it back to hrHit.
  uint8_t Result = hrHit;

 private:
  int32_t current_ = 0;
};

class TchainObjectTest : public FighterPairTest<RecordingChain> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    // Player 1 right in front of player 2, whose body the cache covers.
    TPlayerStatus& o = PlayerStatus[2];
    o.HalfHeight = 50;
    s.X = o.X - 30;
    s.SpriteDir = 1;
    // Object updates read this cached position and not PlayerStatus[2].X, so a test moves the
    // opponent in and out of reach by writing OppX alone.
    f1->OppX = o.X;
    // With a half height of 50 the body top is o.Y - 100 + 10 = o.Y - 90, so a box spawned at o.Y
    // - 50 lies 40 pixels below it.
    f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  }
  // The ages at which a box of `kind` hits while it keeps hits in hand.
  std::vector<int32_t> HitWindow(int32_t kind, int32_t x, int32_t y) {
    const int32_t slot = f1->SpawnObject(kind, x, y);
    for (int i = 0; i < 12; ++i) {
      // Refilled before every frame so that the box's own count of hits can't close the window
      // early; only its age can. The Kind test keeps the refill off a slot that the box has
      // already left.
      if (BattleObjects[1][slot].Kind == kind) BattleObjects[1][slot].HitsLeft = 9;
      f1->Run(slot);
    }
    // These are all ages recorded since the lists were last cleared, so a test that has hit
    // something before must clear them first.
    return f1->HitAges;
  }
  TPlayerStatus& s = PlayerStatus[1];
};

TEST_F(TchainObjectTest, LightBoxHitsOnAges1To5WithItsArguments) {
  const TPlayerStatus& o = PlayerStatus[2];
  EXPECT_EQ(HitWindow(1, o.X, o.Y - 50), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  const THitSpec& h = f1->Hits[0];
  EXPECT_EQ(h.NewState, bsHitStun);
  EXPECT_EQ(h.Damage, 65);
  EXPECT_EQ(h.Stun, 65);
  EXPECT_EQ(h.PushX, 4);
  EXPECT_EQ(h.HitY, o.Y - 50);
  EXPECT_EQ(h.PushDecay, 2);
  EXPECT_EQ(h.StunFrames, 18);
  EXPECT_EQ(h.WallPushBack, 1);
  // The recording DealHit writes no pause, so both pauses come from the box's own code after the
  // hit. The last hit was on age 5 and seven more runs followed, which shows that updating objects
  // does not count them down.
  EXPECT_EQ(s.HitPause, 5);
  EXPECT_EQ(PlayerStatus[2].HitPause, 6);
  EXPECT_EQ(effects.Spawned.back().Kind, 1);
}

TEST_F(TchainObjectTest, AirBoxFollowsTheFighterAndHitsOnAges1To6) {
  // Forty pixels above the opponent's Y; with the box's offset of -10 the hit lands at o.Y - 50,
  // inside the body.
  s.Y = PlayerStatus[2].Y - 40;
  // Starts above the expected 8, so that the write made on a hit can be seen.
  PlayerControl[1].ActionRank = 10;
  const int32_t slot = f1->SpawnObject(4, 88, -10);
  BattleObjects[1][slot].Work14.SetInt(2);  // the move's hit-effect kind
  f1->Run(slot);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 88);
  EXPECT_EQ(f1->Hits[0].Stun, 50);
  EXPECT_EQ(f1->Hits[0].StunFrames, 16);
  EXPECT_EQ(f1->Hits[0].GuardMask, 2);
  EXPECT_EQ(f1->Hits[0].HitY, s.Y - 10);
  EXPECT_EQ(effects.Spawned.back().Kind, 2);
  EXPECT_EQ(PlayerControl[1].ActionRank, 8);
  EXPECT_EQ(s.HitPause, 9);
  // HitWindow returns the accumulated ages, so the hit above has to go. Run steps the whole row,
  // so a further hit by the first box would show up as an extra age.
  f1->Hits.clear();
  f1->HitAges.clear();
  EXPECT_EQ(HitWindow(4, 50, -10), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TchainObjectTest, SpinBoxLaunchesWithItsJumpAndSkipsTheScalingWhenGuarded) {
  // The launch speed checked below depends on this answer from DealHit: hrLaunched gives the
  // opponent a JumpVelocity of 8, hrGuarded leaves it alone.
  f1->Result = hrLaunched;
  const int32_t slot = f1->SpawnObject(6, 0, 0);
  f1->Run(slot);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 216);
  EXPECT_EQ(f1->Hits[0].Stun, 129);
  EXPECT_EQ(f1->Hits[0].PushX, 6);
  EXPECT_EQ(f1->Hits[0].StunFrames, 29);
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, 8);
  EXPECT_EQ(effects.Spawned.back().Kind, 3);

  f1->Result = hrGuarded;
  // Clears the 8 left by the first hit; otherwise the check after the guarded hit could not tell a
  // skipped write from an old value.
  PlayerStatus[2].JumpVelocity = 0;
  const int32_t again = f1->SpawnObject(6, 0, 0);
  f1->Run(again);
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, 0);
  EXPECT_EQ(effects.Spawned.back().Kind, 6);  // the guard spark
  EXPECT_EQ(effects.Spawned.back().Dir, 2);   // with the opponent's player number
}

TEST_F(TchainObjectTest, FrozenOwnerHoldsTheBoxes) {
  s.ObjectsFrozen = 1;
  const int32_t slot = f1->SpawnObject(1, PlayerStatus[2].X, PlayerStatus[2].Y - 50);
  // Placed as in the light box test, where it hits from age 1, and run for longer than its five
  // ages, so only the freeze can explain the empty list.
  for (int i = 0; i < 8; ++i) f1->Run(slot);
  EXPECT_TRUE(f1->Hits.empty());
  EXPECT_EQ(BattleObjects[1][slot].Age, 0);
}

struct SlashWindow {
  int32_t Kind;
  int32_t First, Last;  // ages at which the slash can land its first hit
};

TEST_F(TchainObjectTest, DrawnSlashesHitOnlyInsideTheirWindows) {
  // Each age gets a new slash that is kept out of reach for age - 1 frames and then exposed for
  // one. That tests every age as a possible first hit, whatever the slash's count of hits. For
  // kind 5, age 2 gives no hit and age 3 gives one. The ages run to 14, past the longest window,
  // so a late hit would show too.
  for (const SlashWindow& w : {SlashWindow{2, 1, 4}, SlashWindow{3, 1, 6}, SlashWindow{5, 3, 8}}) {
    for (int32_t age = 1; age <= 14; ++age) {
      // Run steps every object in the row, so a slash left from the last age could add a hit of
      // its own.
      for (auto& o : BattleObjects[1]) o = TBattleObject{};
      f1->Hits.clear();
      const int32_t slot = f1->SpawnObject(w.Kind, 0, 100);
      TBattleObject& o = BattleObjects[1][slot];
      f1->OppX = -1000;  // out of reach until `age`
      for (int32_t a = 1; a < age; ++a) f1->Run(slot);
      f1->OppX = o.X + (o.Age == 5 && w.Kind == 2 ? 20 : 0);
      f1->OppBodyTop = o.Y - 20;
      f1->Run(slot);
      EXPECT_EQ(f1->Hits.size(), age >= w.First && age <= w.Last ? 1u : 0u) << w.Kind << " age " << age;
    }
  }
}

TEST_F(TchainObjectTest, RisingSlashLaunchesOnceAndPausesItself) {
  const int32_t slot = f1->SpawnObject(5, 0, 0);
  TBattleObject& o = BattleObjects[1][slot];
  f1->OppX = o.X;
  f1->OppBodyTop = o.Y - 20;
  // The window of kind 5 opens on age 3, so the first two runs pass without a hit although the
  // opponent is in reach.
  for (int i = 0; i < 3; ++i) f1->Run(slot);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].NewState, bsLaunched);
  EXPECT_EQ(f1->Hits[0].GuardMask, 5);
  EXPECT_EQ(o.HitsLeft, 0);
  EXPECT_EQ(o.HoldFrames, 7);
  EXPECT_EQ(s.MoveHit, 1);
  // As many runs as there are hold frames, and Age stays where the hit left it.
  for (int i = 0; i < 7; ++i) f1->Run(slot);
  EXPECT_EQ(o.Age, 3);  // held
}

TEST_F(TchainObjectTest, HeavySlashCarriesTheOpponentWhenItsMoveSaysSo) {
  // The 240 given as the Y argument is also the Damage expected below, so for this kind it is not
  // a plain position.
  const int32_t slot = f1->SpawnObject(3, 1, 240, 1);
  TBattleObject& o = BattleObjects[1][slot];
  // Set after the spawn and before the first run, since the slash hits on that run and the
  // carrying speeds written to the opponent depend on it.
  Param1(o).SetInt(1);
  f1->OppX = o.X;
  f1->OppBodyTop = o.Y - 20;
  f1->Run(slot);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 240);
  EXPECT_EQ(f1->Hits[0].Stun, 75);
  EXPECT_EQ(effects.Spawned.back().Kind, 3);
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, -1);
  EXPECT_EQ(PlayerStatus[2].VelocityX, 3);
  EXPECT_EQ(PlayerStatus[2].HitPause, 8);
}

// What a clash should leave behind: the owner's HitPause, the object's HoldFrames and HitsLeft,
// and the owner's HitStunFrames. HitsLeft starts at 2, so 1 means the clash used up a hit and 2
// means it did not.
struct ClashCase {
  int32_t Kind;
  int32_t OwnerPause, Hold, HitsLeft, StunFrames;
};

TEST_F(TchainObjectTest, ClashReactionsByKind) {
  // The kinds differ in who stops. Kinds 1, 6 and 10 pause the owner for 13 frames, 5 and 15 pause
  // it for 5 and hold the object for 13, and 12 and 32 hold only the object. Kind 16 holds for 5
  // and keeps both hits, and kind 11 does not react.
  for (const ClashCase& c : {ClashCase{1, 13, 0, 1, 0}, ClashCase{6, 13, 0, 1, 0}, ClashCase{5, 5, 13, 1, 0},
                             ClashCase{15, 5, 13, 1, 0}, ClashCase{10, 13, 0, 1, 2}, ClashCase{12, 0, 13, 1, 0},
                             ClashCase{32, 0, 13, 1, 0}, ClashCase{16, 0, 5, 2, 0}, ClashCase{11, 0, 0, 2, 0}}) {
    // The slot is filled by hand and not by SpawnObject, so the same slot serves every kind and
    // the reaction can be checked without a spawn's own setup.
    TBattleObject& o = BattleObjects[1][7];
    o.Kind = c.Kind;
    o.HitsLeft = 2;
    o.HoldFrames = 0;
    s.HitPause = 0;
    s.HitStunFrames = 0;
    f1->OnClash(7, 0);
    EXPECT_EQ(s.HitPause, c.OwnerPause) << c.Kind;
    EXPECT_EQ(o.HoldFrames, c.Hold) << c.Kind;
    EXPECT_EQ(o.HitsLeft, c.HitsLeft) << c.Kind;
    EXPECT_EQ(s.HitStunFrames, c.StunFrames) << c.Kind;
  }
}


// --- the objects of the specials, the super, the throw and move 62 -----------------

struct KindHitCase {
  const char* Name;
  // Handed to SpawnObject unchanged, and their meaning depends on the kind: the flame takes a
  // position, while the fireball takes a speed and a count of hits in the same places.
  int32_t Kind, X, Y, P4;
  float P5;
  // Written to the fighter's Move before the spawn. It matters to the result: the same flame deals
  // 89 in move 21 and 99 in move 23.
  int32_t OwnMove;
  int32_t First, Last;  // ages at which the object can land its first hit
  THitSpec Hit;         // expected; HitY relative to the object's Y unless FixedHitY
  bool FixedHitY;
};

class TchainSpecialObjectTest : public TchainObjectTest {
 protected:
  // Puts player 2's body over the object (or far away).
  void Reach(const TBattleObject& o, bool near) {
    // Tests call this again before each run because objects move; a position set once would drop
    // behind a fireball.
    f1->OppX = near ? o.X : -1000;
    f1->OppBodyTop = o.Y - 20;
  }
  // Clears player 1's row, the recorded hits and the pauses. The pauses matter because flames
  // stand still while their owner is in hit pause. Move, Result and the list of spawned effects
  // are left as they are.
  void FreshTrial() {
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
    f1->Hits.clear();
    f1->HitAges.clear();
    s.HitPause = 0;
    s.HitStunFrames = 0;
    PlayerStatus[2].HitPause = 0;
  }
};

TEST_F(TchainSpecialObjectTest, AttackingKindsHitWithTheirArgumentsInsideTheirWindows) {
  const int32_t x = PlayerStatus[1].X;
  const int32_t y = PlayerStatus[1].Y;
  const KindHitCase cases[] = {
      {"flame", 10, x + 40, y - 50, 0, 0.0f, 21, 1, 14, HitOf(bsLaunched, 89, 71, 4, 0, 3, 14, 0, 1, 3), false},
      {"EX flame", 10, x + 40, y - 50, 0, 0.0f, 23, 1, 14, HitOf(bsLaunched, 99, 71, 4, 0, 3, 14, 0, 1, 3), false},
      {"fireball", 12, 5, 1, 100, 1.0f, 24, 1, 31, HitOf(bsHitStun, 100, 70, 4, 0, 4, 24, 0, 0, 3), false},
      {"final flame 0", 15, x + 40, 0, 0, 0.0f, 27, 1, 8, HitOf(bsHitStun, 115, 120, 5, 10, 7, 26, 0, 1, 3), false},
      {"final flame 1", 15, x + 40, 0, 1, 0.0f, 27, 1, 8, HitOf(bsHitStun, 154, 100, 8, 10, 7, 31, 0, 0, 3), false},
      {"super blast", 16, x + 173, y - 60, 0, 0.0f, 66, 1, 70, HitOf(bsLaunched, 196, 45, 4, 0, 3, 14, 0, 0, 3),
       false},
      {"pillar strike", 32, x + 40, 0, 143, 0.0f, 30, 1, 11, HitOf(bsHitStun, 143, 41, 4, GroundY, 3, 14, 0, 0, 3),
       true},
      {"held item", 33, x + 65, y - 59, 0, 0.0f, 62, 5, 17, HitOf(bsHitStun, 10, 20, 6, 0, 3, 22, 0, 1, 2), false},
      {"long held item", 35, x + 65, y - 59, 0, 0.0f, 62, 4, 39, HitOf(bsHitStun, 93, 50, 6, 0, 3, 22, 0, 1, 2),
       false},
  };
  for (const KindHitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Two ages past the window are tried as well, so an object that hits too long fails here.
    for (int32_t age = 1; age <= c.Last + 2; ++age) {
      FreshTrial();
      s.Move = static_cast<int16_t>(c.OwnMove);
      const int32_t slot = f1->SpawnObject(c.Kind, c.X, c.Y, c.P4, c.P5);
      TBattleObject& o = BattleObjects[1][slot];
      for (int32_t a = 1; a < age; ++a) {
        Reach(o, false);
        f1->Run(slot);
      }
      Reach(o, true);
      f1->Run(slot);
      const bool inWindow = age >= c.First && age <= c.Last;
      ASSERT_EQ(f1->Hits.size(), inWindow ? 1u : 0u) << "age " << age;
      // The arguments are compared once, on the first age of the window; the other ages only check
      // whether a hit lands.
      if (!inWindow || age != c.First) continue;
      const THitSpec& h = f1->Hits[0];
      EXPECT_EQ(h.NewState, c.Hit.NewState);
      EXPECT_EQ(h.Damage, c.Hit.Damage);
      EXPECT_EQ(h.Stun, c.Hit.Stun);
      EXPECT_EQ(h.PushX, c.Hit.PushX);
      // The object's Y is read after the run that hit, so for objects that move it is the position
      // of that frame. The pillar strike reports GroundY itself.
      EXPECT_EQ(h.HitY, c.FixedHitY ? c.Hit.HitY : o.Y + c.Hit.HitY);
      EXPECT_EQ(h.PushDecay, c.Hit.PushDecay);
      EXPECT_EQ(h.StunFrames, c.Hit.StunFrames);
      EXPECT_EQ(h.GuardMask, c.Hit.GuardMask);
      EXPECT_EQ(h.WallPushBack, c.Hit.WallPushBack);
      // A hit may add a sparkle after its spark, in which case the spark is the last effect but
      // one.
      EXPECT_EQ(effects.Spawned.back().Kind == fxSparkleChain ? effects.Spawned[effects.Spawned.size() - 2].Kind
                                                                : effects.Spawned.back().Kind,
                c.Hit.Spark);
    }
  }
}

TEST_F(TchainSpecialObjectTest, AConnectedFlameKeepsTheKicksOtherFlamesFromHitting) {
  for (const uint8_t result : {hrHit, hrGuarded}) {
    FreshTrial();
    f1->Result = result;
    s.Move = 21;
    const int32_t a = f1->SpawnObject(Tchain::tkFlame, s.X + 40, s.Y - 50);
    const int32_t b = f1->SpawnObject(Tchain::tkFlame, s.X + 40, s.Y - 50);
    Reach(BattleObjects[1][a], true);
    // One run steps both flames, the first in the row before the second, so the mark left by the
    // first hit is already there when the second flame's turn comes.
    f1->Run(a);
    EXPECT_EQ(f1->Hits.size(), 1u);  // the first flame hits, the second waits on the mark
    EXPECT_EQ(s.HitStunFrames, 5);
    EXPECT_EQ(s.HitPause, 6);
    EXPECT_EQ(PlayerStatus[2].HitPause, 7);
    EXPECT_EQ(BattleObjects[1][b].HitsLeft, 1);
    // The flames stand while their owner is in hit pause.
    EXPECT_EQ(BattleObjects[1][b].Age, 0);
    const bool sparkle = effects.Spawned.back().Kind == fxSparkleChain;
    EXPECT_EQ(sparkle, result == hrHit);
  }
}

TEST_F(TchainSpecialObjectTest, FireballHitsThirteenFramesApartAndLosesHitsWithAge) {
  // Always in reach: hits on frames 1, 14 and 27, then it is spent.
  s.Move = 26;
  // The arguments are the start speed 7, 3 hits, damage 80 and scale 1.2. At scale 1.0 the ball is
  // 16 high, so here it is 19.2, cut to 19, and the anchors are half the size rounded down: 31 / 2
  // = 15 and 19 / 2 = 9.
  const int32_t slot = f1->SpawnObject(Tchain::tkFireball, 7, 3, 80, 1.2f);
  TBattleObject& o = BattleObjects[1][slot];
  EXPECT_EQ(o.Width, 31);
  EXPECT_EQ(o.Height, 19);
  EXPECT_EQ(o.AnchorX, 15);
  EXPECT_EQ(o.AnchorY, 9);
  std::vector<int32_t> hitFrames;
  for (int32_t frame = 1; frame <= 60 && o.Kind == Tchain::tkFireball; ++frame) {
    Reach(o, true);
    const size_t before = f1->Hits.size();
    f1->Run(slot);
    if (f1->Hits.size() > before) hitFrames.push_back(frame);
  }
  EXPECT_EQ(hitFrames, (std::vector<int32_t>{1, 14, 27}));
  EXPECT_EQ(PlayerStatus[2].HitPause, 8);

  // Never in reach: freed on age 32, 57 and 91 by its count of hits.
  for (const auto& [hits, freedAt] : {std::pair{1, 32}, std::pair{2, 57}, std::pair{3, 91}}) {
    FreshTrial();
    const int32_t ball = f1->SpawnObject(Tchain::tkFireball, 5, hits, 80, 1.0f);
    TBattleObject& b = BattleObjects[1][ball];
    int32_t age = 0;
    // The cap of 200 ends the loop if the ball is never freed. Age is read after each run, also
    // after the one that frees the ball, so the freed slot must still hold its last age.
    while (b.Kind == Tchain::tkFireball && age < 200) {
      Reach(b, false);
      f1->Run(ball);
      age = b.Age;
    }
    EXPECT_EQ(age, freedAt) << hits;
  }
}

TEST_F(TchainSpecialObjectTest, FireballShrinksAndLeavesATrailEveryThirdAge) {
  const int32_t slot = f1->SpawnObject(Tchain::tkFireball, 5, 3, 80, 1.0f);
  TBattleObject& o = BattleObjects[1][slot];
  const int32_t x0 = o.X;
  for (int i = 0; i < 8; ++i) {
    Reach(o, false);
    f1->Run(slot);
  }
  EXPECT_EQ(o.Height, 16 - 2);  // shrunk at age 7
  EXPECT_EQ(o.AnchorY, 8 - 1);
  // Still for four ages, then the start speed of 5, one less from age 9.
  EXPECT_EQ(o.X, x0 + 20);
  int trails = 0;
  // Adds one for each trail still in the row, so the count relies on trails that outlast these
  // eight frames.
  for (const auto& b : BattleObjects[1]) trails += b.Kind == Tchain::tkTrail;
  EXPECT_EQ(trails, 2);  // ages 3 and 6
}

TEST_F(TchainSpecialObjectTest, ThrowReleaseThrowsTheHeldOpponentAndFreesItselfWhenItLeaves) {
  TPlayerStatus& opp = PlayerStatus[2];
  // The state the throw leaves the opponent in: held, with its input locked. The release object
  // ends once this state changes and has to give the input back.
  opp.BasicState = bsThrown;
  PlayerControl[2].InputLocked = 1;
  const int32_t slot = f1->SpawnObject(Tchain::tkThrowRelease, 0, 0);
  f1->Run(slot);
  ASSERT_EQ(f1->Hits.size(), 1u);
  const THitSpec& h = f1->Hits[0];
  EXPECT_EQ(h.NewState, bsThrown);
  EXPECT_EQ(h.Damage, 261);
  EXPECT_EQ(h.Stun, 330);
  EXPECT_EQ(h.PushX, -5);
  EXPECT_EQ(h.HitY, s.Y);
  EXPECT_EQ(h.PushDecay, 4);
  EXPECT_EQ(h.StunFrames, 24);
  EXPECT_EQ(h.GuardMask, 7);
  EXPECT_EQ(h.WallPushBack, 1);
  EXPECT_EQ(opp.JumpVelocity, -6);
  EXPECT_EQ(opp.Airborne, 1);
  EXPECT_FLOAT_EQ(opp.SpriteAngle, 0.55f);
  EXPECT_TRUE(effects.Spawned.empty());  // no spark
  for (int i = 0; i < 6; ++i) f1->Run(slot);
  EXPECT_FLOAT_EQ(opp.SpriteAngle, 0.41f);  // age 7
  opp.BasicState = bsDown;
  f1->Run(slot);
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(f1->Hits.size(), 1u);
}

TEST_F(TchainSpecialObjectTest, PillarCallsDownFourStrikesAfterItsDelay) {
  const int32_t slot = f1->SpawnObject(Tchain::tkPillar, 30, -20, 2, 0.1f);
  TBattleObject& o = BattleObjects[1][slot];
  EXPECT_EQ(o.HitsLeft, 0);
  // Set after the spawn and before the first run. With a delay of 10 the strikes come on ages 11,
  // 21, 31 and 41, and with an end age of 45 the pillar frees itself on 46.
  Param1(o).SetInt(10);  // the move's strike delay and end age
  Param2(o).SetInt(45);
  std::vector<std::pair<int32_t, int32_t>> strikes;  // (age of the pillar, damage)
  while (o.Kind == Tchain::tkPillar) {
    // Keeps the opponent away from the strikes, so only their timing and damage are tested.
    f1->OppX = -1000;
    f1->Run(slot);
    // A strike lands behind the pillar in the row and runs its first frame in the same pass.
    for (const auto& b : BattleObjects[1])
      if (b.Kind == Tchain::tkPillarStrike && b.Age == 1) strikes.emplace_back(o.Age, b.Damage);
  }
  EXPECT_EQ(strikes, (std::vector<std::pair<int32_t, int32_t>>{{11, 143}, {21, 135}, {31, 128}, {41, 127}}));
  EXPECT_EQ(o.Age, 46);
}

TEST_F(TchainSpecialObjectTest, ObjectsThatFollowTheMoveEndWithIt) {
  s.Move = 62;
  const int32_t held = f1->SpawnObject(Tchain::tkHeldItem, 0, 0);
  const int32_t glow = f1->SpawnObject(Tchain::tkChargeGlow, 10, -40, 30);
  s.Move = 66;
  const int32_t blast = f1->SpawnObject(Tchain::tkSuperBlast, s.X, s.Y);
  // Added to the held item's own offset: 65 + 7 gives the 72 checked below.
  f1->ObjectShiftX = 7;
  s.Move = 62;
  f1->OppX = -1000;
  f1->Run(held);
  EXPECT_EQ(BattleObjects[1][held].X, s.X + 72);
  EXPECT_EQ(BattleObjects[1][held].Y, s.Y - 59);
  // A single run after the move has ended must free all three objects, since each one looks at the
  // fighter's current move.
  s.Move = 0;
  f1->Run(held);
  EXPECT_EQ(BattleObjects[1][held].Kind, 0);
  EXPECT_EQ(BattleObjects[1][glow].Kind, 0);
  EXPECT_EQ(BattleObjects[1][blast].Kind, 0);
}

TEST_F(TchainSpecialObjectTest, RandomDrawsOfTheSparksAndTrails) {
  // A trail and a muzzle flash take one draw each, a blast spark three.
  const uint32_t seed = RandSeed;
  f1->SpawnObject(Tchain::tkTrail, 0, 0, 0, 1.0f);
  f1->SpawnObject(Tchain::tkMuzzleFlash, 0, 0, 0, 1.0f);
  const int32_t spark = f1->SpawnObject(Tchain::tkBlastSpark, 100, 200);
  const uint32_t after = RandSeed;
  // Goes back to the saved seed and repeats the draws by hand. Equal seeds at the end show that
  // the spawns took exactly five draws; one more or fewer would shift every later random result.
  RandSeed = seed;
  const double trailAngle = RandomFraction();
  RandomFraction();
  const int32_t rx = Random(4);
  const int32_t ry = Random(4);
  const int32_t rs = Random(3);
  EXPECT_EQ(RandSeed, after);
  EXPECT_FLOAT_EQ(BattleObjects[1][0].FxAngle, static_cast<float>(trailAngle));
  TBattleObject& o = BattleObjects[1][spark];
  // The spark starts two steps out along its random speed. With rx = 3 the speed is (3 - 2) * 2 =
  // 2, so X is 104; with ry = 0, Y is 200 - 8 = 192.
  EXPECT_EQ(o.X, 100 + 2 * (rx - 2) * 2);
  EXPECT_EQ(o.Y, 200 + 2 * (ry * 3 - 4));
  EXPECT_FLOAT_EQ(Scale(o).AsFloat(), static_cast<float>(rs) / 3.0f + 1.0f);
}

// The blast throws its sparks from 30 pixels ahead of the fighter in the blast's own
// direction, whichever way the fighter's sprite faces now.
TEST_F(TchainSpecialObjectTest, SuperBlastThrowsItsSparksAheadInItsOwnDirection) {
  for (const int32_t dir : {1, -1}) {
    SCOPED_TRACE(dir);
    FreshTrial();
    s.Move = 66;
    s.SpriteDir = dir;
    const int32_t blast = f1->SpawnObject(Tchain::tkSuperBlast, s.X + 173 * dir, s.Y - 60);
    Reach(BattleObjects[1][blast], false);
    f1->Run(blast);  // age 1: no spark
    // Turned after the blast has spawned, so a spark placed by the fighter's present facing would
    // end up on the wrong side.
    s.SpriteDir = -dir;
    const uint32_t seed = RandSeed;
    f1->Run(blast);  // age 2: a spark
    RandSeed = seed;
    // The spark's first draw decides its sideways speed, one of -4, -2, 0 and 2, so replaying that
    // one draw from the saved seed is enough.
    const int32_t vx = (Random(4) - 2) * 2;
    int32_t sparks = 0;
    for (const TBattleObject& o : BattleObjects[1]) {
      if (o.Kind != Tchain::tkBlastSpark) continue;
      ++sparks;
      // Thrown 2 steps out at its spawn, then its first step in the same pass.
      EXPECT_EQ(o.X, s.X + 30 * dir + 3 * vx * o.Direction);
    }
    EXPECT_EQ(sparks, 1);
  }
}

TEST_F(TchainSpecialObjectTest, LifetimesOfTheVisualKinds) {
  struct Life {
    int32_t Kind, X, Y, P4;
    float P5;
    int32_t FreedAt;
  };
  s.Move = 63;
  // For kinds 18 and 11 the P4 argument sets the life: 12 frees on age 13 and 20 on age 21.
  for (const Life& l : {Life{13, 0, 0, 0, 1.0f, 21}, Life{14, 0, 0, 0, 1.0f, 13}, Life{17, 0, 0, 0, 0.0f, 19},
                        Life{18, 0, 0, 0, 2.0f, 2}, Life{18, 0, 0, 12, 2.0f, 13}, Life{11, 0, 0, 20, 0.0f, 21},
                        Life{34, 0, 0, 0, 0.0f, 40}}) {
    FreshTrial();
    const int32_t slot = f1->SpawnObject(l.Kind, l.X, l.Y, l.P4, l.P5);
    TBattleObject& o = BattleObjects[1][slot];
    int32_t age = 0;
    while (o.Kind == l.Kind && age < 100) {
      f1->Run(slot);
      age = o.Age;
    }
    EXPECT_EQ(age, l.FreedAt) << l.Kind;
  }
}

// Records the system sounds asked for.
class RecordingSystemSounds final : public ISystemSounds {
 public:
  // The pointer is only a tag to compare and is never read through. Adding 1 keeps id 0 from
  // turning into a null pointer.
  const IWave* SystemWave(int32_t id) override { return reinterpret_cast<const IWave*>(static_cast<intptr_t>(id + 1)); }
  void PlaySystemSound(const IWave* wave, int32_t cooldown, float pitch) override {
    Played.push_back({wave, cooldown, pitch});
  }
  struct Play {
    const IWave* Wave;
    int32_t Cooldown;
    float Pitch;
  };
  std::vector<Play> Played;
};

TEST_F(TchainSpecialObjectTest, SoundsByFileReachTheSystemWavesAndTheFightersOwnWaves) {
  // The files must be known to the sound fake before the fighter below is built, because it takes
  // its own waves at construction.
  for (const char* w : {"wpan.wav", "wsydon.wav", "wflm.wav", "wshuoo.wav"}) sound.Waves[DataDir + w] = {22050, 100};
  RecordingChain f(1, 0);
  RecordingSystemSounds rec;
  SystemSounds = &rec;
  f.SystemSound("wkaze1.wav", 3, 0.9f);
  f.SystemSound("wflm.wav", 3, 1.0f);
  f.SystemSound("nothing.wav", 3, 1.0f);
  // The global points at a local object, so it is reset before the checks; a failed ASSERT leaves
  // the test early and would skip a later reset.
  ResetSystemSounds();
  // Three sounds were asked for and two played: a name that is in neither set of waves is dropped
  // silently.
  ASSERT_EQ(rec.Played.size(), 2u);
  EXPECT_EQ(rec.Played[0].Wave, rec.SystemWave(swKaze1));
  EXPECT_FLOAT_EQ(rec.Played[0].Pitch, 0.9f);
  EXPECT_EQ(rec.Played[1].Wave, f.EffectWaves[4].get());
  // Without this, the comparison above would also pass if both waves were null.
  EXPECT_NE(rec.Played[1].Wave, nullptr);
}

}  // namespace
