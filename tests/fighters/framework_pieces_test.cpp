// The framework's pieces for every class: the frame rows against the documents'
// tables, the kind table with the clash catalogue, slot handles and kind counts, the
// object pass over the live part of the row, and the victim hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <vector>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "battle/effects.h"
#include "battle/state_hash.h"
#include "fakes/field_bump.h"
#include "fakes/battle_fakes.h"
#include "fighters/common/arith.h"
#include "fighters/common/attached_sprite.h"
#include "fighters/common/constants.h"
#include "fighters/common/debris.h"
#include "fighters/common/frame_rows.h"
#include "fighters/common/own_fields.h"
#include "fighters/frame_test_fighter.h"
#include "fighters/tchain/tchain_data.h"
#include "fighters/tkanna/tkanna_data.h"
#include "media/random.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/game_state.h"

namespace {

// --- frame rows -----------------------------------------------------------------------

struct RowCase {
  // The key for FrameRowOf, and also the trace label when a value differs.
  std::string_view Class;
  int32_t Drain;
  TAura Aura;
  TRect Badge;
  // When false, the base and side of the strip are not compared, so their values in that row carry
  // no meaning.
  bool Strip;
  int32_t StripBase, StripSide;
  int32_t BodyLift;
  TRect Crouch;
  bool Shifted;
  int32_t CrouchFrame;
  // The fighter base's settings: gravity divisor, airborne cell, default cell.
  int32_t Gravity;
  TRect Airborne;
  TRect Default;
};
constexpr TRect kBadge{51, 498, 77, 511};
constexpr TRect kWide{50, 498, 79, 511};
constexpr TRect kSarah{58, 498, 85, 511};
constexpr TAura kUp = TAura::Upright, kTilt = TAura::Tilted, kNone = TAura::None;
// Bounds takes left, top, width and height, so this is the rectangle from 0,10 to 50,100. The
// TRect literals give the right and bottom edges instead; mixing the two forms up changes a cell
// without any complaint from the compiler.
constexpr TRect kDefault = Bounds(0, 10, 50, 90);
constexpr TRect kLowAir = Bounds(50, 316, 50, 84);

// The per-class values of the two tables of the frame, as the documents give them.
constexpr RowCase kRowCases[] = {
    {"Teigen", 10, kUp, kBadge, true, 0, 38, 1, Bounds(405, 130, 45, 70), false, 9, 32, Bounds(302, 210, 44, 90),
     kDefault},
    {"Tchako", 9, kUp, kBadge, true, 0, 38, 1, Bounds(460, 146, 50, 54), false, 9, 48, Bounds(444, 421, 68, 79),
     kDefault},
    {"Tchako2", 10, kUp, kBadge, true, 0, 38, 1, Bounds(460, 146, 50, 54), false, 9, 48, Bounds(444, 421, 68, 79),
     Bounds(46, 8, 48, 92)},
    {"Ttakaya", 10, kUp, kBadge, true, 0, 38, 0, TRect{300, 145, 350, 200}, false, 5, 38, Bounds(100, 220, 50, 70),
     kDefault},
    {"Tcolne", 8, kNone, kWide, true, 5, 31, 0, Bounds(360, 230, 42, 70), true, 12, 28, Bounds(302, 318, 49, 83),
     Bounds(0, 10, 58, 90)},
    {"Tserto", 10, kUp, kBadge, true, 0, 38, 0, Bounds(300, 134, 50, 66), false, 9, 30, Bounds(250, 108, 50, 92),
     Bounds(450, 13, 51, 87)},
    {"Tsoma", 11, kUp, kBadge, true, 0, 38, 0, Bounds(464, 138, 44, 62), false, 9, 28, Bounds(109, 304, 46, 96),
     Bounds(1, 4, 48, 96)},
    {"Tsarah", 10, kTilt, kSarah, true, 0, 38, 0, Bounds(133, 456, 50, 56), true, 12, 28, kLowAir,
     Bounds(0, 10, 58, 90)},
    {"Tsarah2", 9, kTilt, kSarah, true, 0, 38, 1, Bounds(133, 456, 50, 56), true, 12, 28, kLowAir,
     Bounds(1, 4, 48, 96)},
    {"Tlucy", 10, kUp, kWide, true, 0, 38, 0, Bounds(133, 456, 50, 56), true, 12, 38, kLowAir, Bounds(0, 10, 58, 90)},
    {"TBcolne", 8, kNone, kWide, false, 0, 38, 0, Bounds(360, 230, 42, 70), true, 12, 28, Bounds(302, 318, 49, 83),
     Bounds(0, 12, 50, 88)},
    {"Tchoin", 8, kNone, kWide, true, 5, 31, 0, Bounds(0, 255, 66, 85), true, 12, 28, Bounds(420, 0, 66, 125),
     Bounds(0, 0, 60, 125)},
    {"Tchain", 9, kUp, kBadge, true, 0, 38, 0, TRect{300, 145, 350, 200}, false, 5, 38, TRect{101, 201, 151, 301},
     kDefault},
    {"Tchain2", 10, kUp, kBadge, true, 0, 38, 0, TRect{300, 145, 350, 200}, false, 5, 38, TRect{101, 201, 151, 301},
     kDefault},
    {"Tkanna", 11, kUp, kBadge, true, 0, 38, 0, TRect{300, 145, 350, 200}, false, 8, 38, TRect{105, 316, 151, 401},
     kDefault},
};

// The size check works together with the lookups: each listed name must be found, and an extra row
// in the framework's table makes the counts differ. A new class therefore needs an entry in
// kRowCases too.
TEST(FrameRows, EveryClassHasItsRowWithTheDocumentsValues) {
  EXPECT_EQ(FrameRows().size(), std::size(kRowCases));
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE(std::string(c.Class));
    const TFrameRow* r = FrameRowOf(c.Class);
    // A fatal check, because the lines below read through the pointer. It ends the whole test, so
    // later classes are not compared after a missing row.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ReleaseDrain, c.Drain);
    EXPECT_EQ(r->Aura, c.Aura);
    EXPECT_EQ(r->Hud.Badge, c.Badge);
    EXPECT_EQ(r->Hud.StripShown, c.Strip);
    if (c.Strip) {
      EXPECT_EQ(r->Hud.StripBase, c.StripBase);
      EXPECT_EQ(r->Hud.StripSide, c.StripSide);
    }
    EXPECT_EQ(r->BodyLift, c.BodyLift);
    EXPECT_EQ(r->CrouchCell, c.Crouch);
    EXPECT_EQ(r->CrouchCellShifted, c.Shifted);
    EXPECT_EQ(r->CrouchHoldFrame, c.CrouchFrame);
    EXPECT_EQ(r->GravityDefault, c.Gravity);
    EXPECT_EQ(r->AirborneCell, c.Airborne);
    EXPECT_EQ(r->DefaultCell, c.Default);
  }
  EXPECT_EQ(FrameRowOf("Tnobody"), nullptr);
}

// The same rectangles are written down twice, in the frame rows and in the cell tables of these
// two classes. This keeps the copies equal, so that editing one side alone fails here.
TEST(FrameRows, TheBuiltClassesRowsHoldTheCellsOfTheirCellTables) {
  EXPECT_EQ(FrameRowOf("Tchain")->CrouchCell, ChainCell("crouch"));
  EXPECT_EQ(FrameRowOf("Tchain")->AirborneCell, ChainCell("airborne"));
  EXPECT_EQ(FrameRowOf("Tchain")->Hud.Badge, ChainCell("hud badge"));
  EXPECT_EQ(FrameRowOf("Tchain")->Hud.Strip, ChainCell("hud strip"));
  EXPECT_EQ(FrameRowOf("Tkanna")->CrouchCell, KannaCell(kc::Crouch));
  EXPECT_EQ(FrameRowOf("Tkanna")->AirborneCell, KannaCell(kc::Airborne));
}

// FrameFromRow turns a table row into the settings a fighter is built with. Some values are
// carried over, such as Tcolne's drain of 8; others are translated, as its aura of None becomes
// ReleaseAura false. The other classes are picked for settings in which they differ from it.
TEST(FrameRows, TheFrameOfARowCarriesItsValues) {
  const TFighterFrame f = FrameFromRow(*FrameRowOf("Tcolne"));
  EXPECT_EQ(f.ReleaseDrain, 8);
  EXPECT_FALSE(f.ReleaseAura);
  EXPECT_EQ(f.Hud.StripBase, 5);
  EXPECT_EQ(f.States.JumpFrame, 4);
  EXPECT_EQ(f.States.LandingEndFrame, 8);  // seven landing frames
  EXPECT_EQ(f.LaunchLyingShiftY, 6);
  EXPECT_EQ(f.AirRecoveryAirTime, -3);
  EXPECT_TRUE(f.SpawnSetsPosition && f.SpawnClearsFade && f.SpawnClearsParam1 && !f.SpawnClearsWork14);
  EXPECT_TRUE(f.AfterImagesTilt);
  const TFighterFrame t = FrameFromRow(*FrameRowOf("Ttakaya"));
  EXPECT_TRUE(t.SpawnDirFromFacing);
  EXPECT_FALSE(t.States.LandingSetsRank);
  EXPECT_FALSE(t.SpawnClearsParam1) << "its kinds set their first parameter themselves";
  EXPECT_FALSE(t.SpawnClearsWork14);
  EXPECT_EQ(t.JumpLandingPitch, 0.8f);
  EXPECT_EQ(t.CutIn.Style, TCutInStyle::Sweep);
  EXPECT_EQ(t.CutIn.Face, (TRect{38, 6, 255, 255}));
  // Stored as an optional: an empty value means that the class has no shift of its own here, which
  // a plain 0 could not express.
  EXPECT_FALSE(FrameFromRow(*FrameRowOf("Tchako")).LaunchLyingShiftY.has_value());  // its DownShiftY
  EXPECT_TRUE(FrameFromRow(*FrameRowOf("Tchoin")).SpawnSetsPosition);
  EXPECT_TRUE(FrameFromRow(*FrameRowOf("TBcolne")).ReleaseCoreInAnyMode);
  const TFighterFrame s2 = FrameFromRow(*FrameRowOf("Tsarah2"));
  EXPECT_EQ(s2.BodyLift, 1);
  EXPECT_EQ(s2.ShadowLift, 1) << "its shadow sits one pixel lower too";
  EXPECT_TRUE(s2.SpawnDirFromFacing);
}

// --- small arithmetic --------------------------------------------------------------

TEST(FighterArithmetic, RoundingModuloAndTableLookups) {
  struct R {
    float V;
    int32_t Rounded;
  };
  // Ties go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and −1.5 gives −2. Values
  // off the tie go to the nearest whole number, so 2.6 gives 3.
  for (const R& r : {R{0.5f, 0}, R{1.5f, 2}, R{2.5f, 2}, R{-0.5f, 0}, R{-1.5f, -2}, R{2.6f, 3}, R{-2.4f, -2}})
    EXPECT_EQ(RoundHalfEven(r.V), r.Rounded) << r.V;
  // The result takes the sign of the divisor, unlike the % operator, which would give −1 here. A
  // negative counter can so still pick an index between 0 and 15.
  EXPECT_EQ(Mod(-1, 16), 15);
  EXPECT_EQ(Mod(-16, 16), 0);
  EXPECT_EQ(Mod(37, 16), 5);
  // The float goes through its bit pattern and back, so exact equality is right here; no
  // arithmetic is involved that could round.
  EXPECT_EQ(BitsFloat(FloatBits(0.35f)), 0.35f);
  constexpr int32_t table[] = {4, 5, 6};
  EXPECT_EQ(CheckedAt<int32_t>(table, 2), 6);
}

// --- the kind table and the clash catalogue -----------------------------------------

constexpr int32_t kkRow = 40;       // a kind with a row: init, update, object pause
constexpr int32_t kkNoUpdate = 41;  // a row without an update
constexpr int32_t kkTest = 42;      // the reaction under test

// Until Use is called this fighter has the kinds its base constructor installed, because rows_ is
// installed nowhere else. Tests that need tkSpawner or the recorded updates of tkStay leave Use
// alone; tests of kkRow, kkNoUpdate and kkTest must call it first.
class KindTableFighter : public TFrameTestFighter {
 public:
  using TFrameTestFighter::TFrameTestFighter;
  // The added 1000 proves that this routine ran and not just the common initialisation: a spawn at
  // 5 ends at 1005. HitsLeft comes from the fourth spawn value and replaces the common start of 1,
  // which lets a test choose the number of hits.
  void InitRow(int32_t slot, const TSpawnArgs& a) {
    Object(slot).X = a.X + 1000;
    Object(slot).HitsLeft = a.P4;
  }
  void UpdateRow(int32_t slot) { RowUpdates.push_back(Object(slot).Age); }
  void AfterClash(int32_t kind, int32_t slot) override { Clashed.emplace_back(kind, slot); }
  // The row holds a pointer to its reaction, so the argument is first copied into the fighter.
  // Pointing at the argument itself would tie the row to an object of the caller. Calling Use
  // again changes the reaction in place and installs the rows once more.
  void Use(const TClashReaction& r) {
    reaction_ = r;
    rows_[2].Clash = &reaction_;
    SetKinds(rows_);
  }
  std::vector<int32_t> RowUpdates;
  std::vector<std::pair<int32_t, int32_t>> Clashed;

 private:
  TClashReaction reaction_{};
  TKindRow rows_[3] = {
      {kkRow, Init<&KindTableFighter::InitRow>(), Update<&KindTableFighter::UpdateRow>(), &ClashObjectPause},
      {kkNoUpdate, Init<&KindTableFighter::InitRow>(), nullptr, nullptr},
      {kkTest, Init<&KindTableFighter::InitRow>(), Update<&KindTableFighter::UpdateRow>(), nullptr},
  };
};

using KindTableTest = FighterPairTest<KindTableFighter>;

TEST_F(KindTableTest, RowsInitialiseUpdateAndFreeTheirKinds) {
  f1->Use(ClashOwnerPause);
  const int32_t a = f1->SpawnObject(kkRow, 5, 0, 3);
  const int32_t b = f1->SpawnObject(kkNoUpdate, 6, 0, 1);
  EXPECT_EQ(BattleObjects[1][a].X, 1005);
  EXPECT_EQ(BattleObjects[1][a].HitsLeft, 3);
  f1->UpdateObjects();
  // One entry although two objects were spawned: kkNoUpdate has no routine to record anything, and
  // its slot is freed by the pass.
  EXPECT_EQ(f1->RowUpdates, (std::vector<int32_t>{1}));
  EXPECT_EQ(BattleObjects[1][b].Kind, 0) << "a row without an update frees its object";
  EXPECT_EQ(BattleObjects[1][a].Kind, kkRow);
}

// One reaction and what a single clash must leave behind: the owner's pause, the object's hold,
// its remaining hits, whether its slot was freed, and its variant.
struct ClashCase {
  const char* What;
  TClashReaction Reaction;
  int32_t HitsBefore;
  int32_t OwnerPause, Hold, HitsAfter;
  bool Freed;
  int32_t Variant;
};

TEST_F(KindTableTest, TheClashCatalogue) {
  // Each entry changes little against a neighbour. ClashHoldOrFree takes one hit: from 1 it
  // reaches 0 and frees the object, from 2 it leaves 1 and the object stays. ClashPauseAndDestroy
  // frees without taking a hit, so HitsLeft is still 1. The last entry would take its hit too, but
  // holds on to the last one and sets the variant to 6.
  const ClashCase cases[] = {
      {"owner pause", ClashOwnerPause, 1, 13, 0, 0, false, 0},
      {"object pause", ClashObjectPause, 2, 0, 13, 1, false, 0},
      {"hold only", ClashHoldOnly, 1, 0, 13, 1, false, 0},
      {"hold, free at zero hits", ClashHoldOrFree, 1, 0, 13, 0, true, 0},
      {"hold, still a hit left", ClashHoldOrFree, 2, 0, 13, 1, false, 0},
      {"pause and destroy", ClashPauseAndDestroy, 1, 0, 5, 1, true, 0},
      {"destroy", ClashDestroy, 1, 0, 0, 1, true, 0},
      {"another pause", WithPause(ClashObjectPause, 9), 1, 0, 9, 0, false, 0},
      {"keeps its last hit", TClashReaction{13, 13, 1, 0, false, false, true, 6}, 1, 13, 13, 1, false, 6},
  };
  for (const ClashCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Pauses, slots and hits of the previous entry have to be gone, or the next entry would add to
    // them. The recorded hook calls belong to the test fighter and are cleared separately.
    ResetBattleRecords();
    f1->Clashed.clear();
    f1->Use(c.Reaction);
    const int32_t slot = f1->SpawnObject(kkTest, 0, 0, c.HitsBefore);
    f1->OnClash(slot, 0);
    const TBattleObject& o = BattleObjects[1][slot];
    EXPECT_EQ(PlayerStatus[1].HitPause, c.OwnerPause);
    EXPECT_EQ(o.HoldFrames, c.Hold);
    EXPECT_EQ(o.HitsLeft, c.HitsAfter);
    EXPECT_EQ(o.Kind == 0, c.Freed);
    EXPECT_EQ(o.Variant, c.Variant);
    // The hook must run once for each clash, even when the reaction has freed the object. It still
    // receives the kind the object had, although the slot may already read Kind 0.
    EXPECT_EQ(f1->Clashed, (std::vector<std::pair<int32_t, int32_t>>{{kkTest, slot}})) << "the class's hook";
  }
}

// --- slot handles and kind counts ------------------------------------------------------

TEST_F(KindTableTest, AHandleFindsItsObjectOnlyWhileTheSlotHoldsItsKind) {
  f1->Use(ClashOwnerPause);
  // A handle remembers more than a slot number. Live gives the object while the slot still holds
  // the kind it was made for, and null once the slot is free or holds another kind, so a caller
  // can keep a handle across frames and ask again each time.
  const auto ref = f1->SpawnRef(kkRow, 0, 0);
  ASSERT_NE(f1->Live(ref), nullptr);
  EXPECT_EQ(f1->CountKinds({kkRow, kkTest}), 1);
  f1->FreeKinds({kkRow});
  EXPECT_EQ(f1->Live(ref), nullptr) << "freed";
  f1->SpawnObject(kkTest, 0, 0);  // the same slot, another kind
  EXPECT_EQ(f1->Live(ref), nullptr) << "reused";
  EXPECT_EQ(f1->CountKinds({kkRow, kkTest}), 1);
  // One slot is already taken by kkTest, so the loop asks for one more object than fits and leaves
  // the row full. SpawnRef then has no slot to refer to, and its handle must read as dead from the
  // start.
  for (int i = 0; i < ObjectSlots; ++i) f1->SpawnObject(tkStay, 0, 0);
  EXPECT_EQ(f1->Live(f1->SpawnRef(kkRow, 0, 0)), nullptr) << "a full row";
}

// --- the object pass ------------------------------------------------------------------

TEST_F(KindTableTest, ThePassRunsTheLiveSlotsInOrderAndAgesEveryFreeOne) {
  // Slot 1 spawns into slot 2, past the last live slot, on its first frame: the new
  // object runs in the same pass, after it.
  ASSERT_EQ(f1->SpawnObject(tkStay, 0, 0), 0);
  ASSERT_EQ(f1->SpawnObject(tkSpawner, 0, 0), 1);
  // Free slots are aged along with the live ones, so a slot's Age runs on after its object is
  // gone. Slot 40 goes from 7 to 8 and slot 60 from 0 to 1. A pass that stopped at the last live
  // slot would leave both unchanged.
  BattleObjects[1][40].Age = 7;
  f1->UpdateObjects();
  EXPECT_EQ(f1->Updates, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_EQ(BattleObjects[1][40].Age, 8) << "a free slot far behind the live ones still ages";
  EXPECT_EQ(BattleObjects[1][60].Age, 1);
}

// A class's step at the start of the pass runs before the first object does.
class BeforeObjectsFighter : public TFrameTestFighter {
 public:
  using TFrameTestFighter::TFrameTestFighter;
  // Notes the age of the own slot 0 at the moment of the call, which tells later whether the step
  // ran before or after that object was aged.
  void BeforeObjects() override { AgesSeen.push_back(BattleObjects[Player][0].Age); }
  std::vector<int32_t> AgesSeen;
};

using BeforeObjectsTest = FighterPairTest<BeforeObjectsFighter>;

// The ages seen are 0 and 1 while the object's own updates report 1 and 2: in each pass the step
// sees the value the pass is about to raise. Two entries for two passes also show that it is not
// called per object.
TEST_F(BeforeObjectsTest, TheStepBeforeTheObjectsRunsOncePerPassBeforeAnyAges) {
  f1->SpawnObject(tkStay, 0, 0);
  f1->UpdateObjects();
  f1->UpdateObjects();
  EXPECT_EQ(f1->AgesSeen, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(f1->Updates, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {0, 2}}));
}

// --- the victim hold ------------------------------------------------------------------

class HoldTest : public FighterPairTest<TFrameTestFighter> {
 protected:
  // Player 1 in its throw, 30 pixels from player 2, with player 2's body in its cache.
  void ReadyToThrow() {
    // The move has to be set before the grab, since a hold lasts only as long as the thrower's
    // move. The body top follows the usual cache formula: Y − 2 × 45 + 10 = Y − 80.
    PlayerStatus[1].Move = mvThrow;
    PlayerStatus[1].X = PlayerStatus[2].X - 30;
    PlayerStatus[2].HalfHeight = 45;
    f1->OppX = PlayerStatus[2].X;
    f1->OppBodyTop = PlayerStatus[2].Y - 80;
  }
};

// Every way a grab is cut short lets the opponent go: input unlocked, freezes lifted,
// lying on the ground rather than held.
TEST_F(HoldTest, AHoldCutShortLetsTheOpponentGo) {
  // Describes one way to interrupt a hold. The actions are lambdas without captures, so they
  // convert to plain function pointers; whatever they need comes from the global records.
  struct Cut {
    const char* What;
    int32_t MoveFrame;  // how far the move ran
    void (*Do)(TFrameTestFighter&);
    bool MoveEnds = true;  // a freeze lasts as long as its move
  };
  const Cut cuts[] = {
      {"a hit on the thrower at the grab", 1,
       [](TFrameTestFighter&) { Fighters[2]->TakeHit(1, bsHitStun, 100, 10, 4, 300, 2, 20, 0, 1); }},
      {"a hit while carrying", 20,
       [](TFrameTestFighter&) { Fighters[2]->TakeHit(1, bsHitStun, 100, 10, 4, 300, 2, 20, 0, 1); }},
      {"a knock-out of the thrower", 20,
       [](TFrameTestFighter&) {
         // With one hit point left, the launch that follows knocks the thrower out.
         PlayerStatus[1].HP = 1;
         Fighters[2]->TakeHit(1, bsLaunched, 100, 10, 4, 300, 2, 20, 0, 1);
       }},
      {"the round end", 30, [](TFrameTestFighter&) { PlayerStatus[1].BasicState = bsRoundOver, PlayerStatus[1].Move = 0; }},
      {"past the release frame", 50, [](TFrameTestFighter&) { PlayerStatus[1].MoveFrame = 60; }, false},
  };
  // Every case starts from reset player records, and KoState is put back as well, because the
  // knock-out case would otherwise leave its result to the cases after it.
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.What);
    ResetPlayerRecord(1, true, 500, CameraX, CameraY);
    ResetPlayerRecord(2, true, 500, CameraX, CameraY);
    KoState = koNone;
    TPlayerStatus& o = PlayerStatus[2];
    ReadyToThrow();
    // The box covers the whole field, so reach plays no part here. Grab also moves MoveFrame to
    // 108, which is why the test writes the frame it wants afterwards.
    ASSERT_TRUE(f1->Grab(TRect{0, 0, 1000, 1000}));
    // 55 is the release frame the guard compares with: the last case starts at 50, still held, and
    // then jumps to 60 to pass it.
    f1->HoldVictim(55);
    f1->FreezeVictim();
    PlayerStatus[1].MoveFrame = c.MoveFrame;
    // GuardVictim runs twice. The first call, with the move still going, must change nothing; the
    // second, after the interruption, must let go. Without the first check a guard that released
    // at once would pass unnoticed.
    f1->GuardVictim();
    ASSERT_EQ(PlayerControl[2].InputLocked, 1) << "held while the move runs";
    ASSERT_EQ(o.BasicState, bsThrown);
    c.Do(*f1);
    f1->GuardVictim();
    EXPECT_EQ(PlayerControl[2].InputLocked, 0);
    // When the move has ended, both freezes are lifted. In the last case the move goes on past its
    // release frame, so the opponent is let go and can read input, but stays frozen.
    EXPECT_EQ(o.Frozen, c.MoveEnds ? 0 : 1);
    EXPECT_EQ(o.ObjectsFrozen, c.MoveEnds ? 0 : 1);
    EXPECT_EQ(o.BasicState, bsDown);
    EXPECT_EQ(f1->VictimHeldBy, 0);
  }
}

// LetVictimGo unlocks the input and closes the hold. The move then ends and GuardVictim runs as it
// would in play: with no hold left it must not put the opponent into bsDown, which is what it does
// after an interruption.
TEST_F(HoldTest, TheMovesOwnReleaseEndsTheHoldWithoutTouchingTheOpponent) {
  ReadyToThrow();
  ASSERT_TRUE(f1->Grab(TRect{0, 0, 1000, 1000}));
  f1->LetVictimGo();
  PlayerStatus[1].Move = 0;
  f1->GuardVictim();
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(PlayerStatus[2].BasicState, bsThrown) << "the throw itself decides where it goes";
}

}  // namespace

// --- full rows ------------------------------------------------------------------------

namespace {

// The bytes of a whole row, to tell that nothing in it changed.
template <size_t N>
std::vector<unsigned char> RowBytes(const TBattleObject (&row)[N]) {
  // The array is taken by reference, so sizeof gives the size of the full row and not that of a
  // pointer. Copying raw bytes brings in fields that no expectation names, which a comparison of
  // selected members would miss.
  std::vector<unsigned char> bytes(sizeof(row));
  std::memcpy(bytes.data(), row, sizeof(row));
  return bytes;
}

using FullRowTest = FighterPairTest<TFrameTestFighter>;

// A class whose objects take Facing can have its after-images face the body.
TEST_F(FullRowTest, AfterImagesFaceTheBodyWhereTheFrameSaysSoEvenWhenObjectsTakeFacing) {
  for (const bool bodyDir : {false, true}) {
    TFighterFrame frame;
    frame.SpawnDirFromFacing = true;
    frame.AfterImageDirFromSpriteDir = bodyDir;
    f1 = std::make_unique<TFrameTestFighter>(1, 0, frame);
    // The two directions are made to disagree, so the result tells which one was used. With the
    // setting on, both after-image kinds take SpriteDir, −1; tkStay takes Facing, 1, in either
    // round.
    PlayerStatus[1].Facing = 1;
    PlayerStatus[1].SpriteDir = -1;
    for (const int32_t kind : {okAfterImage, okRisingAfterImage, tkStay}) {
      const int32_t slot = f1->SpawnObject(kind, 10, 10);
      EXPECT_EQ(BattleObjects[1][slot].Direction, bodyDir && kind != tkStay ? -1 : 1) << kind << " " << bodyDir;
      // Overwriting the slot with a fresh object frees it, so the next kind starts from an empty
      // row again.
      BattleObjects[1][slot] = TBattleObject{};
    }
  }
}


TEST_F(FullRowTest, FullRowsGiveNoSlotAndLeaveEveryLiveSlotByteIdentical) {
  // The effect row: every slot live, each with its own values.
  TSharedEffects fx;
  // Row 0 of BattleObjects belongs to the effects. Position and colour differ from slot to slot,
  // so a write into a wrong slot cannot hide behind equal values.
  for (int32_t i = 0; i < EffectSlots; ++i) {
    TBattleObject& o = BattleObjects[0][i];
    o.Kind = fxRecoveryFlash;
    o.X = i;
    o.Color = 0x01000000u * static_cast<uint32_t>(i);
  }
  const std::vector<unsigned char> effects = RowBytes(BattleObjects[0]);
  for (const int32_t kind : {fxHitSpark, fxHitSparkLarge, fxDebris, 31}) {
    // A full row answers with a negative number. LaunchEffect is then called with that same
    // number, as a caller without a check would do, and must write nowhere in the row.
    const int32_t slot = fx.SpawnEffect(kind, 5, 5, 1);
    EXPECT_LT(slot, 0) << kind;
    fx.LaunchEffect(slot, 3.0f, 0.2f, 0.5f, 0.1f);
  }
  EXPECT_EQ(RowBytes(BattleObjects[0]), effects);

  // The object row: the spawn and every adjustment through the handle or the scratch
  // slot leave the row as it was.
  for (int32_t i = 0; i < ObjectSlots; ++i) {
    // The expected index checks the filling as well: slots are handed out in order, and the last
    // call still gets one. Damage is set by hand because tkStay's init does nothing.
    ASSERT_EQ(f1->SpawnObject(tkStay, i, i), i);
    BattleObjects[1][i].Damage = i;
  }
  const std::vector<unsigned char> objects = RowBytes(BattleObjects[1]);
  // From here on each call works without a slot: writes go to the scratch object, and the handle
  // reads as dead. The byte comparison at the end proves that neither path reached a live slot.
  const int32_t none = f1->SpawnObject(okAfterImage, 1, 1);
  EXPECT_EQ(none, NoSlot);
  f1->Object(none).X = 99;
  BaseColor(f1->Object(none)).Bits = 0xBBEEEEEE;
  EXPECT_EQ(f1->Live(f1->SpawnRef(tkBox, 1, 1, 50)), nullptr);
  EXPECT_EQ(RowBytes(BattleObjects[1]), objects);
}

}  // namespace

// --- normals as rows, cycles, age bands, the cut-in -----------------------------------

namespace {

// A hit description carries both pauses, the buffer and the connected flag, guarded
// or not.
TEST_F(FullRowTest, AHitDescriptionSetsBothPausesTheBufferAndTheConnectedFlag) {
  // The same description is applied twice, once landing and once guarded, because its pauses and
  // flags hold for both outcomes. The records are reset between the rounds so that the second
  // cannot pass on values left by the first.
  for (const bool guarding : {false, true}) {
    SCOPED_TRACE(guarding ? "guarded" : "hit");
    ResetPlayerRecord(1, true, 500, CameraX, CameraY);
    ResetPlayerRecord(2, true, 500, CameraX, CameraY);
    PlayerStatus[2].HalfHeight = 45;
    f1->OppX = PlayerStatus[2].X;
    f1->OppBodyTop = PlayerStatus[2].Y - 80;
    if (guarding) PlayerControl[2].AxisX = 1;  // holding back, away from player 1
    // WithPauses gives 6 to the attacker and 8 to the opponent. Using two different numbers shows
    // a swap, which equal pauses would conceal.
    THitSpec hit = WithPauses(HitOf(bsHitStun, 80, 60, 4, 300, 2, 21, 0, 1, 1), 6, 8);
    hit.Buffer = 11;
    hit.SetsMoveHit = true;
    const int32_t slot = f1->SpawnObject(tkBox, PlayerStatus[2].X, PlayerStatus[2].Y - 40, 80);
    ASSERT_TRUE(f1->HitSequence(slot, hit).has_value());
    EXPECT_EQ(PlayerStatus[1].HitPause, 6);
    EXPECT_EQ(PlayerStatus[2].HitPause, 8);
    EXPECT_EQ(PlayerControl[1].BufferWindow, 11);
    EXPECT_EQ(PlayerStatus[1].MoveHit, 1);
  }
}

// Each key starts at its frame. The middle one names no sheet and so keeps sheet 1; the last one
// returns to sheet 0 with the first cell.
constexpr TKeyCell kNormalKeys[] = {{1, TRect{0, 0, 40, 90}, 1}, {5, TRect{40, 0, 100, 90}}, {9, TRect{0, 0, 40, 90}, 0}};
// Pairs of frame and rank: from frame 8 the rank is 2 and from frame 10 it is 1, so the move
// becomes easier to leave towards its end.
constexpr TRankKey kNormalRanks[] = {{8, 2}, {10, 1}};
// Starts with rank 6 and recovery 4, puts out a tkBox with damage 83 on frame 5 at 34 forward and
// 50 up, opens a buffer window of 9 and has 14 as its end frame. The move is over on the update
// after the end frame, the fifteenth.
constexpr TNormalMove kStandA{1, TNormalKind::Stand, TNormalTail::Stand, 12, 6, 4, 3, 0, 1.12f, 5, tkBox, 34, 50, 83, 9,
                              14, kNormalKeys, kNormalRanks};
constexpr TNormalMove kCrouchA{4, TNormalKind::Crouch, TNormalTail::None, 10, 9, 0, 3, 1, 1.1f, 0, 0, 0, 0, 0, 10,
                               6, kNormalKeys};
constexpr TNormalMove kAirA{7, TNormalKind::Air, TNormalTail::Drift, 10, 15, 0, 3, 1, 1.0f, 0, 0, 0, 0, 0, 10,
                            30, kNormalKeys};
// Slows on every fourth frame instead of the odd ones, and its box on frame 3 carries −1 in place
// of a buffer length, which leaves the window as it is.
constexpr TNormalMove kStandB{2, TNormalKind::Stand, TNormalTail::StandEveryFourth, 10, 9, 0, 4, 1, 1.0f, 3, tkBox, 0, 0,
                              0, -1, 30, kNormalKeys};
// A copy of kAirA made at compile time. Only the move number and the state entered on landing
// differ, so whatever a test sees change comes from LandState.
constexpr TNormalMove kAirB = [] {
  TNormalMove m = kAirA;
  m.Move = 8;
  m.LandState = bsLanding;
  return m;
}();
// Stand A whose box leaves the buffer window alone.
constexpr TNormalMove kKeepsBuffer{3,  TNormalKind::Stand, TNormalTail::Stand, 12, 6, 4, 3, 0, 1.12f, 5, tkBox, 34, 50,
                                   83, KeepBufferWindow, 14, kNormalKeys, kNormalRanks};

// An air normal with a raw box and words for it, a later voice, held keys and ranks, drops, steps by
// either facing and a drift on its end frame.
constexpr TKeyCell kHeldKeys[] = {{1, TRect{0, 0, 40, 90}, 1},
                                  {.Frame = 3, .Cell = TRect{40, 0, 100, 90}, .Shift = 5, .To = 4, .ShiftByFacing = true}};
// The first entry sets rank 10 on frame 2. The second is a drop over frames 3 and 4 and lowers the
// rank by 2 on each: 10, 8, 6.
constexpr TRankKey kHeldRanks[] = {{2, 10}, {.Frame = 3, .Rank = 2, .To = 4, .Drop = true}};
// Frames 2 and 3 step 2 pixels each in the direction of the sprite; frame 4 steps 1 pixel, and its
// last field makes Facing decide the direction.
constexpr TStepKey kSteps[] = {{2, 3, 2}, {4, 4, 1, true}};
constexpr int32_t kRowVoices[] = {1, 2, -1};
constexpr TNormalMove kLaterFields{.Move = 5, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift, .StartRank = 15,
                                   .SwingFrame = -1, .BoxFrame = 2, .BoxKind = tkBox, .BoxDx = 7, .BoxDy = -9,
                                   .BoxBuffer = KeepBufferWindow, .EndFrame = 5, .Keys = kHeldKeys,
                                   .Ranks = kHeldRanks, .Voices = kRowVoices, .VoiceFrame = 2, .BoxRaw = true,
                                   .Steps = kSteps, .TailOnEnd = true, .BoxWords = {.Damage = 50, .Width = 30}};
// The same without the later fields: the voice on frame 1, keys and ranks on their
// frame only, the box placed by the row, no drift on the end frame.
constexpr TKeyCell kPlainKeys[] = {{1, TRect{0, 0, 40, 90}, 1}, {3, TRect{40, 0, 100, 90}, -1, 5}};
constexpr TRankKey kPlainRanks[] = {{2, 10}, {3, 2}};
constexpr TNormalMove kFrameOneVoice{.Move = 6, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift, .StartRank = 15,
                                     .SwingFrame = -1, .BoxFrame = 2, .BoxKind = tkBox, .BoxDx = 7, .BoxDy = -9,
                                     .BoxBuffer = KeepBufferWindow, .EndFrame = 5, .Keys = kPlainKeys,
                                     .Ranks = kPlainRanks, .Voices = kRowVoices};

// A standing normal whose tail is ApplyVelocityX, run on its end frame too.
constexpr TNormalMove kVelocityTail{.Move = 9, .Tail = TNormalTail::Velocity, .EndFrame = 2, .TailOnEnd = true};

class RowFighter : public TFrameTestFighter {
 public:
  // Tserto's row supplies the frame, so the tests below expect its crouch hold frame of 9 and its
  // sliding cut-in.
  RowFighter(uint8_t player, uint8_t alt) : TFrameTestFighter(player, alt, FrameFromRow(*FrameRowOf("Tserto"))) {}
  using TFighter::DrawAgeBands;
  using TFighter::OpenMove;
  using TFighter::PlayCycle;
  using TFighter::ThawFlashObjects;
  std::vector<std::pair<int32_t, int32_t>> Hooked;  // (frame, box slot)

 protected:
  // Replaces the parent's dispatcher completely, so move 1 is kStandA here and not the three-frame
  // move of the test fighter. The loop does not stop at a match: two rows with the same move
  // number would both run in one frame. Unknown moves do nothing and are still reported as
  // handled.
  bool RunMove(int32_t move) override {
    for (const TNormalMove* m : {&kStandA, &kCrouchA, &kAirA, &kStandB, &kAirB, &kKeepsBuffer, &kLaterFields, &kFrameOneVoice, &kVelocityTail})
      if (m->Move == move) RunNormal(*m);
    return true;
  }
  // Called by the normal's routine on its frames with the slot of the box. The frame is kept with
  // it, so a test can tell on which frame the box came.
  void NormalFrame(int32_t, int32_t frame, int32_t box) override { Hooked.emplace_back(frame, box); }
};

using RowTest = FighterPairTest<RowFighter>;

TEST_F(RowTest, AStandingNormalRunsFromItsRow) {
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerControl& c = PlayerControl[1];
  s.SpriteDir = 1;
  s.VelocityX = 3;
  // The stand tail moves by the velocity first and slows it afterwards: on frame 1 the fighter
  // goes 3 pixels and the speed drops to 2, because 1 is odd.
  const int32_t x = s.X;
  f1->StartMove(1);
  f1->UpdateMove();
  EXPECT_EQ(s.SheetIndex, 1);
  EXPECT_EQ(s.SpriteCell, (TRect{0, 0, 40, 90}));
  EXPECT_EQ(c.ActionRank, 6);
  EXPECT_EQ(s.RecoveryTimer, 4);
  EXPECT_EQ(s.X, x + 3) << "the stand tail";
  EXPECT_EQ(s.VelocityX, 2) << "slows on odd frames";
  for (int f = 2; f <= 4; ++f) f1->UpdateMove();
  // The position is taken just before frame 5. The box must stand 34 pixels from it, without the
  // tail's movement of the same frame; placing the box after the tail would shift it by the
  // remaining speed.
  const int32_t before = s.X;
  f1->UpdateMove();
  const TBattleObject& box = BattleObjects[1][0];
  EXPECT_EQ(box.Kind, tkBox);
  EXPECT_EQ(box.X, before + 34);  // placed before the tail of frame 5
  EXPECT_EQ(box.Damage, 83);
  EXPECT_EQ(c.BufferWindow, 9);
  // Index 4 is the fifth call of the hook. The box is the first object spawned, so its slot is 0.
  EXPECT_EQ(f1->Hooked[4], (std::pair<int32_t, int32_t>{5, 0}));
  // A hit pause holds the frame and keeps the buffer open.
  s.HitPause = 2;
  f1->UpdateMove();
  f1->UpdateMove();
  EXPECT_EQ(s.MoveFrame, 5);
  EXPECT_EQ(c.BufferWindow, 12);
  // Passes the rank keys on frames 8 and 10, which set 2 and then 1.
  for (int f = 6; f <= 10; ++f) f1->UpdateMove();
  EXPECT_EQ(c.ActionRank, 1);
  // Frames 11 to 14 still belong to the move. The fifteenth update is past the end frame and
  // returns the fighter to standing.
  for (int f = 11; f <= 15; ++f) f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(RowTest, CrouchingAndAirNormalsEndTheirOwnWay) {
  TPlayerStatus& s = PlayerStatus[1];
  f1->StartMove(4);
  // The end frame of this row is 6, so the seventh update ends the move. The kind Crouch decides
  // that the fighter goes back to crouching and not to standing.
  for (int f = 1; f <= 7; ++f) f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsCrouch);
  EXPECT_EQ(s.StateFrame, 9) << "Tserto's crouch frame";
  s.Airborne = 1;
  s.VelocityX = 2;
  const int32_t x = s.X;
  f1->StartMove(7);
  f1->UpdateMove();
  // Two frames at an unchanged velocity of 2 give 4 pixels: the drift tail does not slow down. The
  // move would last 30 frames, so its end on the next update comes from clearing Airborne alone.
  f1->UpdateMove();
  EXPECT_EQ(s.X, x + 4) << "the jump's drift";
  s.Airborne = 0;
  f1->UpdateMove();
  EXPECT_EQ(s.Move, 0) << "landed";
}

// A standing normal that slows every fourth frame and whose box leaves the buffer
// window alone; an air normal that lands into the landing state.
TEST_F(RowTest, TheQuarterTailAndTheLandingState) {
  TPlayerStatus& s = PlayerStatus[1];
  s.SpriteDir = 1;
  s.VelocityX = 4;
  f1->StartMove(2);
  // Set after StartMove, because starting a move writes the window too and would replace the 7.
  PlayerControl[1].BufferWindow = 7;
  std::vector<int32_t> speeds;
  for (int f = 1; f <= 8; ++f) {
    f1->UpdateMove();
    speeds.push_back(s.VelocityX);
  }
  // The speed drops on frames 3 and 7, the ones that leave 3 when divided by 4, so each value
  // after the first two holds for four frames.
  EXPECT_EQ(speeds, (std::vector<int32_t>{4, 4, 3, 3, 3, 3, 2, 2}));
  EXPECT_EQ(PlayerControl[1].BufferWindow, 7) << "a box without a buffer of its own leaves it";
  s.Airborne = 1;
  // Starting the move with Airborne set lets its first frame run. Clearing it before the second
  // lands the fighter, and LandState sends it to bsLanding where kAirA would have ended without
  // it.
  f1->StartMove(8);
  f1->UpdateMove();
  s.Airborne = 0;
  f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsLanding);
}

TEST_F(RowTest, ACycleSetsTheCellOfItsSpanWithItsBobAndStartsOver) {
  // The keys start on frames 1 and 5 and each lasts until the next one. The second also lowers the
  // sprite by 2, the bob; its sheet and shift are left unset.
  constexpr TCycleKey keys[] = {{1, TRect{0, 0, 10, 10}}, {5, TRect{10, 0, 20, 10}, -1, std::nullopt, 2}};
  TPlayerStatus& s = PlayerStatus[1];
  for (int32_t f = 1; f <= 8; ++f) {
    s.StateFrame = f;
    EXPECT_TRUE(f1->PlayCycle(keys, 8));
    EXPECT_EQ(s.SpriteCell.Left, f < 5 ? 0 : 10) << f;
  }
  EXPECT_EQ(s.DrawShiftY, 2);
  // Frame 9 lies past the cycle length of 8. PlayCycle answers false and puts StateFrame back to
  // 0, so the next frame counted is 1 again and the first key shows.
  s.StateFrame = 9;
  EXPECT_FALSE(f1->PlayCycle(keys, 8));
  EXPECT_EQ(s.StateFrame, 0);
}

TEST_F(RowTest, AgeBandsDrawTheBandsThatHoldTheAge) {
  // The first two numbers of a band are its first and last age, both included. The bands overlap
  // at ages 3 and 4, where both are drawn; at 9 the second still shows, and at 10 nothing does.
  constexpr TAgeBand bands[] = {{0, 4, 3, TRect{0, 0, 8, 8}, 5, 0, 0xFFFFFFFF, 1.0f, 1.0f, BlendAdd, 103},
                                {3, 9, 3, TRect{8, 0, 16, 8}, 0, -2, 0xCCFFFFFF, 2.0f, 0.5f, BlendScreen, 104}};
  // A local object is enough, since DrawAgeBands works from the object it is given and needs no
  // slot in the row.
  TBattleObject o;
  o.X = 200;
  o.Y = 300;
  o.Direction = -1;
  for (const auto& [age, draws] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{9, 1}, std::pair{10, 0}}) {
    canvas.Draws.clear();
    o.Age = age;
    f1->DrawAgeBands(o, bands);
    EXPECT_EQ(static_cast<int>(canvas.Draws.size()), draws) << age;
  }
  canvas.Draws.clear();
  o.Age = 2;
  f1->DrawAgeBands(o, bands);
  ASSERT_EQ(canvas.Draws.size(), 1u);
  // The offset of 5 is turned by Direction −1, so the piece stands at 200 − 5 before the camera is
  // taken off. The x scale changes sign in the same way.
  EXPECT_EQ(canvas.Draws[0].Cx, static_cast<float>(200 - 5 - CameraX));
  EXPECT_EQ(canvas.Draws[0].ScaleX, -1.0f);
}

// A fireball's opening: sheet, shifted cell, rank, special timer and names; the EX
// form (move 26) restarts the recovery and the special timer after its flash.
constexpr TMoveOpening kShotOpening{.Sheet = 2, .Cell = TRect{0, 0, 60, 80}, .Shift = -4, .Rank = 30,
                                    .Recovery = 15, .SpecialTimer = 99, .Invulnerable = 0, .Name = "shot",
                                    .Charge = 20, .CountUse = 1, .ExMove = 26, .ExName = "EX shot",
                                    .ExRecovery = 10, .ExSpecialTimer = 0};

TEST_F(RowTest, AnOpeningAppliesEachFieldOfItsRowAndFlashesOnlyForItsExMove) {
  TPlayerStatus& s = PlayerStatus[1];
  s.SpriteDir = -1;
  s.Y = 300;
  s.Invulnerable = 1;
  s.Charge = 100;
  MatchStats.MoveUse[1] = 0;
  // Any number other than the row's ExMove of 26 takes the plain path: OpenMove answers false and
  // neither flash nor effect appears. The cell is 80 high, so HalfHeight becomes 40, which the EX
  // part below needs for its burst.
  s.Move = 24;
  EXPECT_FALSE(f1->OpenMove(kShotOpening));
  EXPECT_EQ(s.SheetIndex, 2);
  EXPECT_EQ(s.SpriteCell, (TRect{0, 0, 60, 80}));
  EXPECT_EQ(s.HalfHeight, 40);
  EXPECT_EQ(s.DrawShiftX, 4) << "the shift turns with the sprite";
  EXPECT_EQ(PlayerControl[1].ActionRank, 30);
  EXPECT_EQ(s.RecoveryTimer, 15);
  EXPECT_EQ(s.SpecialTimer, 99);
  EXPECT_EQ(s.Invulnerable, 0);
  EXPECT_EQ(f1->MoveName, "shot");
  EXPECT_EQ(s.Charge, 120);
  EXPECT_EQ(MatchStats.MoveUse[1], 1);
  EXPECT_EQ(SuperFlashActive, 0);
  EXPECT_TRUE(effects.Spawned.empty());

  // The second opening runs on the record the first one left, so the values build up: a charge of
  // 120 gets 20 more, and the use counter goes from 1 to 2.
  s.Move = 26;
  EXPECT_TRUE(f1->OpenMove(kShotOpening));
  EXPECT_EQ(SuperFlashActive, 1);
  EXPECT_EQ(s.HitPause, 12);
  EXPECT_EQ(PlayerControl[1].ActionRank, 120) << "the flash's rank wins over the row's";
  EXPECT_EQ(s.Invulnerable, 1) << "the flash's invulnerability wins over the row's";
  EXPECT_EQ(f1->MoveName, "EX shot");
  EXPECT_EQ(s.RecoveryTimer, 10);
  EXPECT_EQ(s.SpecialTimer, 0);
  // The flash costs 200, and 120 + 20 − 200 leaves −60: the opening takes the price without
  // stopping at zero.
  EXPECT_EQ(s.Charge, 120 + 20 - 200);
  EXPECT_EQ(MatchStats.MoveUse[1], 2);
  ASSERT_EQ(effects.Spawned.size(), 1u);
  EXPECT_EQ(effects.Spawned[0].Y, 300 - 40) << "the burst sits at half the height of the row's cell";
}

TEST_F(RowTest, AnOpeningLeavesWhatItsRowDoesNotName) {
  // Every byte of her status set (the charge past the release cap in release mode, where
  // even an added 0 would pull it back): an empty row changes none of them.
  static_assert(std::is_trivially_copyable_v<TPlayerStatus>);
  TPlayerStatus& s = PlayerStatus[1];
  // The pattern gives every field a nonzero value, so a stray write of zero shows as well.
  // Overwriting and comparing raw memory is allowed for trivially copyable types alone, which is
  // why the assertion stands above it.
  std::memset(static_cast<void*>(&s), 0x11, sizeof s);
  s.Move = 26;
  PlayerControl[1].ActionRank = 8;
  f1->MoveName = "before";
  // Taken after the move number is written, so that the snapshot matches the record OpenMove gets
  // to see.
  std::array<unsigned char, sizeof(TPlayerStatus)> before{};
  std::memcpy(before.data(), &s, sizeof s);
  // The counters are global and may hold counts from elsewhere, so they are compared with a copy
  // and not with zero.
  const std::vector<int32_t> uses(std::begin(MatchStats.MoveUse), std::end(MatchStats.MoveUse));
  EXPECT_FALSE(f1->OpenMove(TMoveOpening{}));
  EXPECT_EQ(std::memcmp(&s, before.data(), sizeof s), 0);
  EXPECT_EQ(PlayerControl[1].ActionRank, 8);
  EXPECT_EQ(f1->MoveName, "before");
  EXPECT_EQ(std::vector<int32_t>(std::begin(MatchStats.MoveUse), std::end(MatchStats.MoveUse)), uses);
  EXPECT_EQ(SuperFlashActive, 0) << "a row without an EX move never flashes";
  // The EX form without names of its own keeps the plain name and timers.
  EXPECT_TRUE(f1->OpenMove(TMoveOpening{.Recovery = 9, .Name = "plain", .ExMove = 26}));
  EXPECT_EQ(f1->MoveName, "plain");
  EXPECT_EQ(s.RecoveryTimer, 9);
}

TEST_F(RowTest, AnOpeningChargesBeforeItsFlashPays) {
  // Charged first, then the flash pays 200. In release mode the charge is capped at 1000
  // after adding (the flash first would leave 800 + 20); outside it a charge at or past
  // the cap of 750 takes nothing (the flash first would let the 20 in).
  struct Case {
    // After is the charge once the flash is paid. In release mode 1000 + 20 is cut back to 1000
    // and ends at 800; outside it 760 already lies past the limit, gains nothing and ends at 560.
    int32_t ReleaseMode, Charge, After;
  };
  TPlayerStatus& s = PlayerStatus[1];
  s.Move = 23;
  for (const Case& k : {Case{1, 1000, 800}, Case{0, 760, 560}}) {
    s.ReleaseMode = k.ReleaseMode;
    s.Charge = k.Charge;
    EXPECT_TRUE(f1->OpenMove(TMoveOpening{.Charge = 20, .ExMove = 23}));
    EXPECT_EQ(s.Charge, k.After) << "release mode " << k.ReleaseMode;
  }
}

// The call names the class and no object, because the flash concerns both fighters. It ends the
// flash and frees the objects on either side, while Frozen is left for others to clear.
TEST_F(RowTest, ThawingAFlashFreesBothFightersObjects) {
  SuperFlashActive = 1;
  PlayerStatus[1].ObjectsFrozen = 1;
  PlayerStatus[2].ObjectsFrozen = 1;
  PlayerStatus[1].Frozen = 1;
  RowFighter::ThawFlashObjects();
  EXPECT_EQ(SuperFlashActive, 0);
  EXPECT_EQ(PlayerStatus[1].ObjectsFrozen + PlayerStatus[2].ObjectsFrozen, 0);
  EXPECT_EQ(PlayerStatus[1].Frozen, 1) << "the fighters stay held";
}

TEST_F(RowTest, TheSlidingCutInRestsSeventyPixelsOffCentreAndFadesOut) {
  PlayerStatus[1].SpriteDir = 1;
  const int32_t slot = f1->SpawnObject(okCutIn, 0, 0);
  const TBattleObject& o = BattleObjects[1][slot];
  struct Age {
    int32_t Age, X;
    uint32_t Fade;
    size_t Draws;
  };
  // The age runs on from one entry to the next, so the entries must be listed by rising age. The
  // canvas is cleared before each pass, which makes the draw count that of the last age alone.
  int32_t age = 0;
  // The face slides 6 pixels a frame, from 144 at age 1 to 96 at age 9, and rests at 90, which is
  // 160 − 70. Fading in removes 0x18 of alpha for each frame still to come, nine at age 1; fading
  // out removes 0x16 for each frame since age 30, ten at age 40.
  for (const Age& a : {Age{1, 144, 9 * 0x18000000u, 1}, Age{9, 96, 0x18000000u, 1},
                       Age{11, 90, 0, 2}, Age{31, 90, 0x16000000u, 1}, Age{40, 90, 10 * 0x16000000u, 1}}) {
    while (age < a.Age) {
      canvas.Draws.clear();
      f1->UpdateObjects();
      ++age;
    }
    EXPECT_EQ(o.X, a.X) << a.Age;
    EXPECT_EQ(o.Color, a.Fade) << a.Age;
    EXPECT_EQ(canvas.Draws.size(), a.Draws) << a.Age;
  }
  EXPECT_EQ(o.Kind, 0) << "freed at 40, drawn once more";
}

}  // namespace

// --- files as data --------------------------------------------------------------------

namespace {

// Widens access to LoadFiles so that a test can hand it a list of its own.
class FilesFighter : public TFrameTestFighter {
 public:
  using TFrameTestFighter::TFrameTestFighter;
  using TFighter::LoadFiles;
};
using FilesTest = FighterPairTest<FilesFighter>;

TEST_F(FilesTest, LooseSheetsAndDataFolderWavesLoadOrLeaveTheirSlotEmptyWithOneLogLine) {
  // The last slot of each list names a file that cannot be loaded: the sheet is put on the
  // canvas's list of missing files, and gone.wav is never given to the sound fake.
  constexpr TSheetEntry sheets[] = {{0, "bm040.bmp", true}, {5, "missing.bmp", false}};
  constexpr std::pair<int32_t, const char*> waves[] = {{2, "dat\\wlight.wav"}, {3, "whit.wav"}, {4, "gone.wav"}};
  sound.Waves[DataDir + "wlight.wav"] = {22050, 100};
  sound.Waves[DataDir + "whit.wav"] = {22050, 100};
  canvas.Missing.insert(DataDir + "missing.bmp");
  f1->LoadFiles(TFighterFiles{nullptr, "bm04~.bmp", sheets, waves}, 1);
  // A failed file leaves its own slot null and does not stop the rest. The filter on both names
  // expects two log lines in all, one for each.
  EXPECT_NE(f1->Sheets[0], nullptr);
  EXPECT_EQ(f1->Sheets[5], nullptr);
  EXPECT_NE(f1->EffectWaves[2], nullptr) << "dat\\ names the data folder";
  EXPECT_NE(f1->EffectWaves[3], nullptr);
  EXPECT_EQ(f1->EffectWaves[4], nullptr);
  const auto lines = std::count_if(logLines.begin(), logLines.end(), [](const std::string& l) {
    return l.find("missing.bmp") != std::string::npos || l.find("gone.wav") != std::string::npos;
  });
  EXPECT_EQ(lines, 2);
}

// A class that names sheet slots it never loads: their draws show nothing while the
// slot is empty (one log line for the run), a slot it tried to load and could not
// still shows its quad, and a loaded slot draws as always.
class UnloadedSheetsFighter : public TFrameTestFighter {
 public:
  UnloadedSheetsFighter(uint8_t player, uint8_t alt) : TFrameTestFighter(player, alt, Frame()) {}
  using TFighter::DrawCell;
  using TFighter::LoadFiles;

 private:
  // Static, because it is called while the arguments of the base constructor are being formed,
  // when no object exists yet.
  static TFighterFrame Frame() {
    TFighterFrame f;
    // One bit for each slot number, so slots 6 and 7 are declared as never loaded.
    f.UnloadedSheets = (1 << 6) | (1 << 7);
    return f;
  }
};
using UnloadedSheetsTest = FighterPairTest<UnloadedSheetsFighter>;

TEST_F(UnloadedSheetsTest, DrawsFromUnloadedSlotsShowNothingAndAreLoggedOnce) {
  constexpr TSheetEntry sheets[] = {{0, "body.bmp", true}, {5, "gone.bmp", false}, {7, "effects.bmp", false}};
  canvas.Missing.insert(DataDir + "gone.bmp");
  f1->LoadFiles(TFighterFiles{nullptr, nullptr, sheets, {}}, 0);
  // Messages logged once are remembered for the whole run. Without forgetting them, an earlier
  // test that drew from slot 6 could have used up the line counted at the end.
  logging::ResetOnce();
  logLines.clear();
  struct Case {
    int32_t Sheet;
    bool Drawn;
  };
  // Slot 6 is declared and empty, so it shows nothing, and it comes twice to prove the single log
  // line. Slot 5 failed to load but was not declared, so its quad is drawn. Slot 7 was declared
  // and is loaded all the same, and a loaded sheet wins.
  for (const Case k : {Case{6, false}, Case{6, false}, Case{0, true}, Case{5, true}, Case{7, true}}) {
    canvas.Draws.clear();
    f1->DrawCell(k.Sheet, 0xFFFFFFFF, TRect{0, 0, 8, 8}, 100, 100, 1.0f, 1.0f, 0.0f, BlendAdd, 104);
    EXPECT_EQ(canvas.Draws.size(), k.Drawn ? 1u : 0u) << k.Sheet;
  }
  const auto lines = std::count_if(logLines.begin(), logLines.end(),
                                   [](const std::string& l) { return l.find("sheet slot 6") != std::string::npos; });
  EXPECT_EQ(lines, 1);
}

}  // namespace

// --- own fields ----------------------------------------------------------------------

namespace {

// The starting values are mostly not zero, so a reset that merely cleared memory would be told
// apart from one that restores the declared values. Types are mixed on purpose: a float, a
// rectangle, an array, a flag and a byte each need their own handling in the hash.
struct TMatchLong {
  float Angle = 0.5f;
  TRect Cell{1, 2, 3, 4};
  std::array<int32_t, 3> Marks{7, 8, 9};
  bool Flag = false;
  uint8_t Small = 0;
  int32_t Round = 6;  // cleared each round, back to 6
  int32_t Kept = 0;
  // Lists the fields a new round resets, as pointers to members. A field that is not listed lives
  // through the match; a new field that belongs to a single round has to be added here.
  static constexpr auto RoundFields() { return std::tuple{&TMatchLong::Round, &TMatchLong::Flag}; }
};
// Has no list of round fields, so a round reset must leave it untouched.
struct TSecond {
  int32_t Count = 0;
};

class FieldsFighter : public TFrameTestFighter {
 public:
  // Registers both structs with the framework, which from then on includes them in hash and round
  // reset. They are members of the fighter, so they exist as long as the registration is used.
  explicit FieldsFighter(uint8_t player, uint8_t alt) : TFrameTestFighter(player, alt) {
    OwnFields(First);
    OwnFields(Second);
  }
  void ClearRoundFields() override { ++RoundClears; }
  using TFighter::ResetRoundFields;
  TMatchLong First;
  TSecond Second;
  int32_t RoundClears = 0;
};
using OwnFieldsTest = FighterPairTest<FieldsFighter>;

// Starts from an empty hasher each time, so two results differ only through the fields.
uint64_t OwnHash(const TFighter& f) {
  TStateHasher h;
  f.HashOwnFields(h);
  return h.Value();
}

TEST(OwnFields, AStructHashesFieldByFieldInItsOrder) {
  const TMatchLong m{0.25f, {5, 6, 7, 8}, {1, 2, 3}, true, 9, 10, 11};
  TStateHasher expected;
  // The expected hash adds the values in declaration order, with the array taken apart into its
  // elements. The explicit uint8_t matters: a bare 9 would be added as an int.
  expected.Add(0.25f, TRect{5, 6, 7, 8}, 1, 2, 3, true, uint8_t{9}, 10, 11);
  TStateHasher got;
  own_fields::Hash(got, m);
  EXPECT_EQ(got.Value(), expected.Value());
}

TEST_F(OwnFieldsTest, EveryFieldOfEveryStructChangesTheHash) {
  FieldsFighter& f = *f1;
  // Each entry changes one field by one and asks for the hash again. The number of covered fields
  // is not checked by the compiler, so a field added to the struct needs an entry here too.
  ExpectEachChangesTheHash({{"Angle", ByOne(f.First.Angle)},
                            {"Cell", ByOne(f.First.Cell.Bottom)},
                            {"Marks", ByOne(f.First.Marks[2])},
                            {"Small", ByOne(f.First.Small)},
                            {"Round", ByOne(f.First.Round)},
                            {"Kept", ByOne(f.First.Kept)},
                            {"the second struct", ByOne(f.Second.Count)}},
                           [&f] { return OwnHash(f); });
  const uint64_t before = OwnHash(f);
  // The flag is turned over separately, since a bool cannot sensibly be raised by one.
  f.First.Flag = !f.First.Flag;
  EXPECT_NE(OwnHash(f), before);
}

TEST_F(OwnFieldsTest, TheRoundResetClearsOnlyTheRoundFieldsToAFreshStructsValues) {
  FieldsFighter& f = *f1;
  // Every field gets a value away from its default, so the test sees both which fields return to
  // it and which keep what they had.
  f.First = TMatchLong{0.75f, {0, 0, 9, 9}, {4, 4, 4}, true, 3, 99, 12};
  f.Second.Count = 5;
  // Round goes from 99 back to 6, its declared value and not zero, and Flag to false. The hook of
  // the class runs in addition to the listed fields, and once for each reset.
  f.RoundReset();
  EXPECT_EQ(f.First.Round, 6);
  EXPECT_FALSE(f.First.Flag);
  EXPECT_EQ(f.First.Angle, 0.75f);
  EXPECT_EQ(f.First.Cell, (TRect{0, 0, 9, 9}));
  EXPECT_EQ(f.First.Marks[0], 4);
  EXPECT_EQ(f.First.Small, 3);
  EXPECT_EQ(f.First.Kept, 12);
  EXPECT_EQ(f.Second.Count, 5) << "a struct without round fields keeps every field";
  EXPECT_EQ(f.RoundClears, 1) << "the class's own round hook still runs";
  f.First.Round = 1;
  f.ResetRoundFields();  // as the round-over state does
  EXPECT_EQ(f.First.Round, 6);
  EXPECT_EQ(f.RoundClears, 2);
}

}  // namespace

// --- the constant block ---------------------------------------------------------------

namespace {

class ConstantsFighter : public TFrameTestFighter {
 public:
  using TFrameTestFighter::TFrameTestFighter;
  using TFighter::ApplyConstants;
};
using ConstantsTest = FighterPairTest<ConstantsFighter>;

TEST_F(ConstantsTest, TheBaseBlockHoldsTheFighterBasesValues) {
  // Nothing is applied in this test: building the fighter has already written the base block into
  // the player's record, and that is compared here. The loops start at 1 because index 0 of these
  // tables is not a slot.
  const TPlayerStatus& s = PlayerStatus[1];
  const TConstantBlock base = BaseConstants();
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(s.GroundSpecial[k], base.GroundSpecial[k]);
    EXPECT_EQ(s.AirSpecial[k], base.AirSpecial[k]);
    EXPECT_EQ(s.SpecialHasEx[k], base.SpecialHasEx[k]);
    for (int v = 1; v <= 3; ++v) EXPECT_EQ(s.SpecialCost[v][k], base.SpecialCost[v][k]);
  }
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.MotionMove[k], base.MotionMove[k]);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.SuperCost[n], base.SuperCost[n]);
}

TEST_F(ConstantsTest, ABlockWritesEverySlotItCoversAndLeavesIndexZeroAlone) {
  // Each value is chosen so that its place can be read from it: 302 is the second cost of special
  // 3, and 27 the first reach of special group 3. An entry that lands in the wrong slot is then
  // easy to trace.
  TConstantBlock c = BaseConstants();
  c.NormalReach = {-1, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  c.SpecialReach = {{{-1, -1, -1, -1}, {-1, 21, 22, 23}, {-1, 24, 25, 26}, {-1, 27, 28, 29}}};
  c.AiMoveChoices = {-1, 31, 32, 33, 34, 35, 36};
  NumberSpecials(c, 5);
  c.SpecialHasEx = {9, 0, 1, 0, 1, 0};
  c.MotionMove = {-1, 41, 42, 43, 44};
  // The costs are written as one group per special, but the record is indexed by strength first:
  // the 302 of special 3 has to arrive in SpecialCost[2][3].
  SetSpecialCosts(c, {{101, 102, 103}, {201, 202, 203}, {301, 302, 303}, {401, 402, 403}, {501, 502, 503}});
  c.SuperCost = {-1, 51, 52, 53};
  TPlayerStatus& s = PlayerStatus[1];
  // The block has −1 or 9 at index 0, and the record gets 7 there beforehand. If ApplyConstants
  // copied whole tables, the 7 would be gone.
  s.NormalReach[0] = s.AiMoveChoices[0] = s.GroundSpecial[0] = s.MotionMove[0] = s.SuperCost[0] = 7;
  s.SpecialReach[1][0] = s.SpecialCost[0][1] = s.SpecialCost[1][0] = 7;
  s.SpecialHasEx[0] = 7;
  f1->ApplyConstants(c);
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(s.NormalReach[m], 10 + m);
  for (int g = 1; g <= 3; ++g)
    for (int v = 1; v <= 3; ++v) EXPECT_EQ(s.SpecialReach[g][v], 17 + 3 * g + v);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.AiMoveChoices[i], 30 + i);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    // NumberSpecials gives each special three consecutive move numbers, so special 1 starts at 21,
    // special 2 at 24 and special 5 at 33, on the ground and in the air alike.
    EXPECT_EQ(s.GroundSpecial[k], 18 + 3 * k);
    EXPECT_EQ(s.AirSpecial[k], 18 + 3 * k);
    EXPECT_EQ(s.SpecialHasEx[k], k % 2 == 0 ? 1 : 0);
    for (int v = 1; v <= 3; ++v) EXPECT_EQ(s.SpecialCost[v][k], 100 * k + v);
  }
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.MotionMove[k], 40 + k);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.SuperCost[n], 50 + n);
  for (const int32_t zero : {s.NormalReach[0], s.AiMoveChoices[0], s.GroundSpecial[0], s.MotionMove[0],
                             s.SuperCost[0], s.SpecialReach[1][0], s.SpecialCost[0][1], s.SpecialCost[1][0]})
    EXPECT_EQ(zero, 7) << "index 0 of the record's tables is not a slot";
  EXPECT_EQ(s.SpecialHasEx[0], 7);
}

// Starts a move in the air without drift, SpriteDir 1 and Facing −1 told apart.
void StartStill(RowFighter& f, int32_t move) {
  // Airborne has to be set before the start, or the air normal would land. The two directions are
  // written after StartMove, so that the test's own values count from the first frame.
  TPlayerStatus& s = PlayerStatus[f.Player];
  s.Airborne = 1;
  s.VelocityX = 0;
  f.StartMove(move);
  s.SpriteDir = 1;  // the move keeps it
  s.Facing = -1;
}

TEST_F(RowTest, LaterVoiceRawBoxHeldKeysDropsStepsAndTheEndFramesDrift) {
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerControl& c = PlayerControl[1];
  const int32_t x = s.X, y = s.Y;
  StartStill(*f1, 5);
  // Choosing a voice draws a random number, so a changed seed stands for a played voice. This
  // allows the frame of the voice to be checked without naming which one was chosen.
  uint32_t seed = RandSeed;
  f1->UpdateMove();
  EXPECT_EQ(RandSeed, seed) << "no voice on frame 1";
  EXPECT_EQ(c.ActionRank, 15);
  f1->UpdateMove();
  EXPECT_NE(RandSeed, seed) << "the voice on its frame";
  const TBattleObject& box = BattleObjects[1][0];
  EXPECT_EQ(box.Kind, tkBox);
  EXPECT_EQ(std::pair(box.X, box.Y), std::pair(7, -9)) << "a raw box: the kind places itself";
  // Width 30 also sets the anchor to half of it, 15. Damage comes from the row in the same way,
  // while Stun, which the row does not give, keeps the 60 of InitBox.
  EXPECT_EQ(std::tuple(box.Damage, box.Width, box.AnchorX), std::tuple(50, 30, 15)) << "the row's words";
  EXPECT_EQ(box.Stun, 60) << "the kind's own where the row gives none";
  EXPECT_EQ(c.ActionRank, 10);
  EXPECT_EQ(s.X, x + 2);
  f1->UpdateMove();
  EXPECT_EQ(s.SpriteCell, (TRect{40, 0, 100, 90}));
  EXPECT_EQ(s.DrawShiftX, -5) << "the shift by Facing";
  EXPECT_EQ(c.ActionRank, 8) << "a drop";
  EXPECT_EQ(s.X, x + 4);
  // Cell and shift are wiped between the frames. If they are back after frame 4, the key has
  // written them again; had they been left alone, a key applied once on frame 3 would look the
  // same.
  s.SpriteCell = TRect{};
  s.DrawShiftX = 0;
  f1->UpdateMove();
  EXPECT_EQ(s.SpriteCell, (TRect{40, 0, 100, 90})) << "the key holds to its last frame";
  EXPECT_EQ(s.DrawShiftX, -5);
  EXPECT_EQ(c.ActionRank, 6) << "the drop on each frame of its span";
  // Steps of 2 on frames 2 and 3 make 4. Frame 4 goes 1 pixel by Facing, which is −1, and so back
  // to 3.
  EXPECT_EQ(s.X, x + 3) << "a step by Facing";
  f1->UpdateMove();
  EXPECT_EQ(c.ActionRank, 6) << "past the span";
  EXPECT_EQ(s.X, x + 3);
  // The fighter stood still until now, so that steps alone moved it. With a speed of 3 the sixth
  // update, which ends the move, carries it from 3 to 6.
  s.VelocityX = 3;
  f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.X, x + 6) << "the end frame drifts";
  EXPECT_EQ(s.Y, y);
  // A landing ends it without the drift.
  s.Airborne = 1;
  s.VelocityX = 0;
  f1->StartMove(5);
  f1->UpdateMove();
  s.Airborne = 0;
  s.VelocityX = 3;
  const int32_t landedAt = s.X;
  f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.X, landedAt);
}

TEST_F(RowTest, TheVelocityTailSlowsOnEveryFourthFightFrameAndRunsOnTheEndFrame) {
  TPlayerStatus& s = PlayerStatus[1];
  s.VelocityX = 4;
  const int32_t x = s.X;
  // FightFrame is global and is put back after the loop, so that this test leaves the counter as
  // it found it.
  const int32_t fightFrame = FightFrame;
  f1->StartMove(9);
  std::vector<std::pair<int32_t, int32_t>> seen;  // (X − x, VelocityX)
  for (int32_t fight : {3, 4, 7}) {
    FightFrame = fight;
    f1->UpdateMove();
    seen.emplace_back(s.X - x, s.VelocityX);
  }
  FightFrame = fightFrame;
  // The tail moves first and slows afterwards, on fight frames that leave 3 when divided by 4.
  // Frame 3 goes 4 pixels and drops to 3, frame 4 goes 3 and keeps its speed, and frame 7 goes 3
  // more and drops to 2. That third update is also the end frame.
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{4, 3}, {7, 3}, {10, 2}}));
  EXPECT_EQ(s.Move, 0);
}

TEST_F(RowTest, WithoutTheLaterFieldsARowRunsAsBefore) {
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerControl& c = PlayerControl[1];
  const int32_t x = s.X, y = s.Y;
  StartStill(*f1, 6);
  uint32_t seed = RandSeed;
  f1->UpdateMove();
  EXPECT_NE(RandSeed, seed) << "the voice on frame 1";
  seed = RandSeed;
  f1->UpdateMove();
  EXPECT_EQ(RandSeed, seed);
  const TBattleObject& box = BattleObjects[1][0];
  // The row's vertical offset counts upwards, so −9 puts the box 9 pixels below the fighter's Y.
  // The raw box of kLaterFields took the same two numbers as they stood.
  EXPECT_EQ(std::pair(box.X, box.Y), std::pair(x + 7, y + 9)) << "placed by the row";
  EXPECT_EQ(std::tuple(box.Damage, box.Width, box.AnchorX), std::tuple(0, 40, 20)) << "the kind's own words";
  EXPECT_EQ(s.X, x) << "no steps";
  f1->UpdateMove();
  EXPECT_EQ(s.DrawShiftX, 5) << "the shift by SpriteDir";
  EXPECT_EQ(c.ActionRank, 2);
  // Both values are disturbed before frame 4. Since these keys have no last frame, they must not
  // be applied again, and the disturbed values have to survive.
  s.SpriteCell = TRect{};
  c.ActionRank = 30;
  f1->UpdateMove();
  EXPECT_EQ(s.SpriteCell, TRect{}) << "a key on its frame only";
  EXPECT_EQ(c.ActionRank, 30) << "a rank on its frame only";
  f1->UpdateMove();
  // The speed is raised right before the update that ends the move. Without TailOnEnd the position
  // must stay where it was.
  s.VelocityX = 3;
  f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.X, x) << "no drift on the end frame";
}

}  // namespace

// --- an air normal that lands on its first frame; the high jump's rank ----------------

namespace {

// LandsFrom 1 makes the landing test count from the first frame. The charge of 3 serves as a
// witness: it would be added if frame 1 ran.
constexpr TNormalMove kAirLandsAtOnce{.Move = 7, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                      .StartRank = 15, .Charge = 3, .EndFrame = 30, .Keys = kNormalKeys,
                                      .LandsFrom = 1};

class EdgeFighter : public TFrameTestFighter {
 public:
  using TFrameTestFighter::TFrameTestFighter;
  using TFighter::HighJumpOut;

 protected:
  bool RunMove(int32_t move) override {
    if (move == kAirLandsAtOnce.Move) RunNormal(kAirLandsAtOnce);
    return true;
  }
};
using EdgeTest = FighterPairTest<EdgeFighter>;

// The fighter stands on the ground when the air move starts. The landing test comes before the
// work of the frame, so the move ends with neither charge nor first cell applied.
TEST_F(EdgeTest, AnAirNormalThatLandsFromItsFirstFrameEndsBeforeItStarts) {
  TPlayerStatus& s = PlayerStatus[1];
  s.Airborne = 0;
  const int32_t charge = s.Charge;
  f1->StartMove(7);
  f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.Charge, charge) << "frame 1 never ran";
}

TEST_F(EdgeTest, TheHighJumpOutOfAMoveTakesTheRankItIsGiven) {
  TPlayerStatus& s = PlayerStatus[1];
  s.Move = 6;
  // The conditions for leaving the move are set by hand: it has connected, and up is held. The
  // given 9 then becomes the rank, and the fighter is airborne with the move over.
  s.MoveHit = 1;
  PlayerControl[1].KeyUp = 1;
  ASSERT_TRUE(f1->HighJumpOut(false, 9));
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsAirborne);
  EXPECT_EQ(s.HitStunFrames, 1);
  EXPECT_EQ(PlayerControl[1].ActionRank, 9);
}

}  // namespace

// --- the cut-in's path ----------------------------------------------------------------

namespace {

class SweepFighter : public TFrameTestFighter {
 public:
  // Tsoma's row brings the sweeping form of the cut-in, in place of the sliding one tested with
  // Tserto's.
  SweepFighter(uint8_t player, uint8_t alt) : TFrameTestFighter(player, alt, FrameFromRow(*FrameRowOf("Tsoma"))) {}
};
using CutInPathTest = FighterPairTest<SweepFighter>;

TEST_F(CutInPathTest, TheSweepComesInDownRestsAndLeavesUpAcrossMirrored) {
  PlayerStatus[1].SpriteDir = 1;
  const int32_t slot = f1->SpawnObject(okCutIn, 0, 0);
  const TBattleObject& o = BattleObjects[1][slot];
  struct Age {
    int32_t Age, X, Y;
    uint32_t Fade;
    float Scale;  // the kept scale word
  };
  int32_t age = 0;
  // Coming in, the face moves 10 right and 3 down per frame: 50,108 at age 1 plus eight steps
  // gives 130,132 at age 9. Leaving, it moves 12 right and 5 up: 157,130 at age 31 plus nine steps
  // gives 265,85 at age 40. Both fades work in steps of 0x16.
  for (const Age& a : {Age{1, 50, 108, 9 * 0x16000000u, 0.0f}, Age{9, 130, 132, 0x16000000u, 0.0f},
                       Age{20, 140, 135, 0, 1.0f}, Age{31, 157, 130, 0x16000000u, 1.0f},
                       Age{40, 265, 85, 10 * 0x16000000u, 1.0f}}) {
    // As the passes add up over the entries, the ages have to be listed in rising order.
    while (age < a.Age) {
      canvas.Draws.clear();
      f1->UpdateObjects();
      ++age;
    }
    SCOPED_TRACE(a.Age);
    EXPECT_EQ(o.X, a.X);
    EXPECT_EQ(o.Y, a.Y);
    EXPECT_EQ(o.Color, a.Fade);
    EXPECT_EQ(o.Work9.AsFloat(), a.Scale);
    ASSERT_EQ(canvas.Draws.size(), 1u);
    EXPECT_EQ(canvas.Draws[0].ScaleX, -1.0f) << "the sweeping face looks the other way";
  }
  EXPECT_EQ(o.Kind, 0);
}

}  // namespace

namespace {

// An object that keeps no hits (so that no clash test sees it) and hits by its body
// test alone: it meets the opponent's body through an opponent's object without a
// clash, where a common hit would find no hits left.
TEST_F(FullRowTest, ABodyTestOnlyHitSkipsTheHitsLeftAndClashTests) {
  ResetPlayerRecord(1, true, 500, CameraX, CameraY);
  ResetPlayerRecord(2, true, 500, CameraX, CameraY);
  TPlayerStatus& target = PlayerStatus[1];
  target.HalfHeight = 45;
  // Player 2 attacks here, so its own cache has to describe player 1; filling f1's cache would
  // have no effect on this hit.
  f2->OppX = target.X;
  f2->OppBodyTop = target.Y - 80;
  f1->SpawnObject(tkBox, target.X, target.Y - 40, 50);  // in the way, with its hit
  const int32_t slot = f2->SpawnObject(tkBox, target.X, target.Y - 40, 50);
  // With no hits left the common sequence refuses, which the first expectation confirms before the
  // flag is set. The same description then succeeds through BodyTestOnly alone.
  f2->Object(slot).HitsLeft = 0;
  THitSpec hit = HitOf(bsHitStun, 80, 60, 4, target.Y - 40, 2, 21, 0, 1, 3);
  EXPECT_FALSE(f2->HitSequence(slot, hit).has_value());
  hit.BodyTestOnly = true;
  // The object has nothing to pay with, so the hit costs nothing and HitsLeft stays at 0.
  hit.HitsCost = 0;
  const int32_t hp = target.HP;
  ASSERT_TRUE(f2->HitSequence(slot, hit).has_value());
  EXPECT_LT(target.HP, hp);
  EXPECT_EQ(f2->Object(slot).HitsLeft, 0);
  EXPECT_EQ(BattleObjects[1][0].HitsLeft, 1) << "no clash with the object in the way";
}


// A gate that several kinds share: a running cooldown stops the hit before the clash
// test (or after it, which then still runs), an empty budget after the clash test; a
// hit, guarded or not, takes one from the budget and sets the cooldown.
TEST_F(FullRowTest, AHitGateSharedBetweenKindsStopsOrChargesTheHit) {
  struct Case {
    const char* What;
    int32_t Cooldown;
    bool AfterClash;
    int32_t Budget;  // -1: no budget
    bool InTheWay;   // an opponent's object in the way
    bool Guarding;
    bool Hits, Clashes;
    int32_t CooldownAfter, BudgetAfter;
  };
  // In the open case the hit goes through, starts the cooldown at 9 and takes the budget from 3 to
  // 2. In the other cases the hit is stopped, and a stopped hit may change neither counter: a
  // cooldown of 2 stays 2 and an empty budget stays 0.
  const Case cases[] = {
      {"open", 0, false, 3, false, false, true, false, 9, 2},
      {"cooling, no budget", 2, false, -1, false, false, false, false, 2, -1},
      {"cooling: no clash test", 2, false, -1, true, false, false, false, 2, -1},
      {"cooling after the clash test", 2, true, -1, true, false, false, true, 2, -1},
      {"empty budget: the clash test runs", 0, false, 0, true, false, false, true, 0, 0},
      {"empty budget, nothing in the way", 0, false, 0, false, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ResetPlayerRecord(1, true, 500, CameraX, CameraY);
    ResetPlayerRecord(2, true, 500, CameraX, CameraY);
    // Boxes from the previous case would still stand in the way and clash in cases that expect a
    // free path, so all rows are emptied, those of the effects included.
    for (auto& row : BattleObjects) std::fill(std::begin(row), std::end(row), TBattleObject{});
    TPlayerStatus& target = PlayerStatus[2];
    target.HalfHeight = 45;
    f1->OppX = target.X;
    f1->OppBodyTop = target.Y - 80;
    PlayerControl[2].AxisX = c.Guarding ? 1 : 0;  // holding back, away from player 1
    if (c.InTheWay) f2->SpawnObject(tkBox, target.X, target.Y - 40, 50);
    const int32_t slot = f1->SpawnObject(tkBox, target.X, target.Y - 40, 50);
    int32_t cooldown = c.Cooldown;
    int32_t budget = c.Budget;
    // The gate refers to its counters by pointer, which is how several kinds can share them. They
    // must outlive the call, and here they are locals of the loop body. A null budget means that
    // hits are not limited.
    const THitGate gate{&cooldown, 9, c.AfterClash, c.Budget >= 0 ? &budget : nullptr};
    const int32_t hp = target.HP;
    const auto r = f1->HitSequence(slot, Gated(HitOf(bsHitStun, 80, 60, 4, target.Y - 40, 2, 21, 0, 1, 3), gate));
    EXPECT_EQ(r.has_value(), c.Hits);
    if (c.Hits) {
      EXPECT_EQ(*r == hrGuarded, c.Guarding);
    }
    if (c.Hits && !c.Guarding) {
      EXPECT_LT(target.HP, hp);
    }
    EXPECT_EQ(cooldown, c.CooldownAfter);
    EXPECT_EQ(budget, c.BudgetAfter);
  }
}
}  // namespace

namespace {

// Loose body sheets in the alternate colours take the palette picture from the data
// folder, as they take themselves; the other sheets take none.
TEST_F(FilesTest, LooseBodySheetsTakeTheirPalettePictureFromTheDataFolder) {
  constexpr TSheetEntry sheets[] = {{0, "bm030.bmp", true}, {3, "bm035.bmp", false}};
  // The first colour needs no palette picture, so the request carries an empty name. The alternate
  // colour asks for it with the data folder in front, but just for the entry marked true; the
  // other sheet gets none in either round.
  for (const uint8_t alt : {0, 1}) {
    canvas.LooseRequests.clear();
    f1->LoadFiles(TFighterFiles{nullptr, "bm03~.bmp", sheets}, alt);
    ASSERT_EQ(canvas.LooseRequests.size(), 2u);
    EXPECT_EQ(canvas.LooseRequests[0],
              std::make_pair(DataDir + "bm030.bmp", alt == 1 ? DataDir + "bm03~.bmp" : std::string()));
    EXPECT_EQ(canvas.LooseRequests[1], std::make_pair(DataDir + "bm035.bmp", std::string()));
  }
}

}  // namespace

// --- what a class narrows or sets: the dash, the hit spark, the emitter, the buffer ----

namespace {

class NarrowFighter : public TFrameTestFighter {
 public:
  using TFrameTestFighter::TFrameTestFighter;
  using TFighter::HighJumpOut;
  bool DashAllowed = true;

 protected:
  // Stands in for a class that forbids the dash in some situations, switched by the test.
  bool MayDash() override { return DashAllowed; }
};

using NarrowTest = FighterPairTest<NarrowFighter>;

TEST_F(NarrowTest, AClassMayRefuseTheDashOfADoubleTap) {
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed ? "allowed" : "refused");
    ResetPlayerRecord(1, true, 500, CameraX, CameraY);
    TPlayerStatus& s = PlayerStatus[1];
    TPlayerControl& c = PlayerControl[1];
    f1->DashAllowed = allowed;
    f1->SetBasicState(bsStand);
    // Everything else that could prevent the dash is cleared: input unlocked, rank 0, standing,
    // stick towards the opponent and a tap window still open from the first tap. The answer of
    // MayDash is then the one difference between the two rounds.
    c.InputLocked = 0;
    c.ActionRank = 0;
    c.AxisX = static_cast<int16_t>(s.Facing);  // towards the opponent
    c.AxisY = 0;
    s.DashForwardWindow = 5;
    f1->ProcessInput();
    EXPECT_EQ(s.BasicState == bsDashForward, allowed);
  }
}

TEST_F(NarrowTest, TheHighJumpsEmitterLastsAsLongAsTheClassSays) {
  PlayerControl[1].KeyUp = 1;
  PlayerStatus[1].MoveHit = 1;
  PlayerStatus[1].Move = 6;
  // The third argument reaches the emitter as its first parameter, the duration, and the first one
  // asks for the emitter at all; the call with false in the test of the rank passes no duration.
  ASSERT_TRUE(f1->HighJumpOut(true, 40, 200));
  EXPECT_EQ(PlayerStatus[1].BasicState, bsAirborne);
  TBattleObject& emitter = BattleObjects[1][0];
  EXPECT_EQ(emitter.Kind, okAfterImageEmitter);
  EXPECT_EQ(Param1(emitter).AsInt(), 200);
}

// The hit spark may stand farther behind the opponent; the guard spark stays 5 pixels
// behind.
TEST_F(FullRowTest, AHitSparkMayStandFartherBehindTheOpponent) {
  for (const bool guarding : {false, true}) {
    SCOPED_TRACE(guarding ? "guarded" : "hit");
    ResetPlayerRecord(1, true, 500, CameraX, CameraY);
    ResetPlayerRecord(2, true, 500, CameraX, CameraY);
    PlayerStatus[2].HalfHeight = 45;
    f1->OppX = PlayerStatus[2].X;
    f1->OppBodyTop = PlayerStatus[2].Y - 80;
    if (guarding) PlayerStatus[2].GuardStance = 1;
    THitSpec hit = HitOf(bsHitStun, 80, 60, 4, 300, 2, 21, 0, 1, 3);
    hit.SparkBack = 10;
    // The list is emptied for each round, so the last entry has to come from this hit. The guard
    // spark has its own kind, 6, and ignores the distance of 10 set in the description.
    effects.Spawned.clear();
    const int32_t slot = f1->SpawnObject(tkBox, PlayerStatus[2].X, PlayerStatus[2].Y - 40, 80);
    ASSERT_TRUE(f1->HitSequence(slot, hit).has_value());
    ASSERT_FALSE(effects.Spawned.empty());
    const SpawnedEffect& spark = effects.Spawned.back();
    EXPECT_EQ(spark.Kind, guarding ? 6 : 3);
    EXPECT_EQ(spark.X, PlayerStatus[2].X - (guarding ? 5 : 10));
  }
}

TEST_F(RowTest, ABoxMayLeaveTheBufferWindowAsItIs) {
  f1->StartMove(3);
  // The box comes on frame 5, so five updates are needed before the window means anything; the
  // check of the kind confirms that it is there.
  for (int f = 1; f <= 5; ++f) f1->UpdateMove();
  EXPECT_EQ(BattleObjects[1][0].Kind, tkBox);
  EXPECT_EQ(PlayerControl[1].BufferWindow, 5) << "as StartMove left it";
}

}  // namespace

// --- the state and move tables --------------------------------------------------------

namespace {
namespace routine_table {

constexpr int32_t bsOwnState = 51;
constexpr TNormalMove kJab{.Move = 1, .EndFrame = 5};

// A first version with its own stand, a state without a routine, a move, a move
// group, a normal from its row and a move that ends at once; a second version that
// replaces the stand and the move group and adds a state.
class FirstVersion : public TFrameTestFighter {
 public:
  // Installs both tables on top of Tchain's frame. A derived class runs this first and may then
  // install tables of its own, which take the place of these.
  FirstVersion(uint8_t player, uint8_t alt) : TFrameTestFighter(player, alt, FrameFromRow(*FrameRowOf("Tchain"))) {
    SetStates(States());
    SetMoves(Moves());
  }
  using TFighter::RunState;
  std::vector<std::string> Ran;

 protected:
  // The rows are static inside the function, so the returned span stays valid after the call. It
  // is a static function so that a derived class can join the rows to its own.
  static std::span<const TStateRow> States() {
    static constexpr TStateRow kRows[] = {{bsStand, Routine<&FirstVersion::Stand>()}, {bsLanding, nullptr}};
    return kRows;
  }
  static std::span<const TMoveRow> Moves() {
    // One row can cover a range: 21 to 23 share a routine, which reads Self().Move to tell them
    // apart. NoRoutine marks 30 to 32 as having none, and a normal is entered with its data row in
    // place of a routine.
    static constexpr TMoveRow kRows[] = {NormalMoveRow(1, kJab), MoveRow(2, Routine<&FirstVersion::Two>()),
                                         MoveRows(21, 23, Routine<&FirstVersion::Group>()), NoRoutine(30, 32)};
    return kRows;
  }
  void Stand() { Ran.push_back("first stand"); }
  void Two() { Ran.push_back("two"); }
  void Group() { Ran.push_back("group " + std::to_string(Self().Move)); }
  // Runs after the common states have been tried, with their answer. The text it records shows for
  // each call whether the table was passed over.
  void AfterCommonState(int32_t state, bool ran) override {
    Ran.push_back("after " + std::to_string(state) + (ran ? " ran" : " none"));
  }
};

class SecondVersion : public FirstVersion {
 public:
  SecondVersion(uint8_t player, uint8_t alt) : FirstVersion(player, alt) {
    static constexpr TStateRow kOwnStates[] = {{bsStand, Routine<&SecondVersion::Stand2>()},
                                               {bsOwnState, Routine<&SecondVersion::Own>()}};
    static constexpr TMoveRow kOwnMoves[] = {MoveRows(22, 22, Routine<&SecondVersion::Middle>())};
    // JoinRows puts the second version's rows over the first's: 22 gets a routine of its own while
    // 21 keeps the group's. The joined lists are members, so they last as long as the fighter
    // does.
    states_ = JoinRows<TStateRow>(States(), kOwnStates);
    moves_ = JoinRows<TMoveRow>(Moves(), kOwnMoves);
    SetStates(states_);
    SetMoves(moves_);
  }

 private:
  void Stand2() { Ran.push_back("second stand"); }
  void Own() { Ran.push_back("own state"); }
  void Middle() { Ran.push_back("middle"); }
  std::vector<TStateRow> states_;
  std::vector<TMoveRow> moves_;
};

}  // namespace routine_table

using FirstVersionTest = FighterPairTest<routine_table::FirstVersion>;
using SecondVersionTest = FighterPairTest<routine_table::SecondVersion>;

TEST_F(FirstVersionTest, TheStateTableRunsBeforeTheCommonStates) {
  TPlayerStatus& s = PlayerStatus[1];
  EXPECT_TRUE(f1->RunState(bsStand));
  EXPECT_FALSE(f1->RunState(bsLanding)) << "a row without a routine: no state at all";
  EXPECT_FALSE(f1->RunState(routine_table::bsOwnState));
  // Three calls leave two entries. The stand is answered by the table, the landing stops at its
  // empty row without reaching the common states or their hook, and the own state, which has no
  // row here, goes through to the hook unhandled.
  EXPECT_EQ(f1->Ran, (std::vector<std::string>{"first stand", "after 51 none"}));
  f1->Ran.clear();
  s.BasicState = bsRoundOver;
  EXPECT_TRUE(f1->RunState(bsRoundOver));
  EXPECT_EQ(s.BasicState, bsStand);
  // The common round end changes the state to standing and runs it at once, and that goes through
  // the table again. The stand is therefore logged before the hook of the outer call.
  EXPECT_EQ(f1->Ran, (std::vector<std::string>{"first stand", "after 22 ran"}))
      << "the common round end stands with the table's stand";
}

TEST_F(FirstVersionTest, TheMoveTableRunsRoutinesGroupsAndNormals) {
  TPlayerStatus& s = PlayerStatus[1];
  struct Case {
    int32_t Move;
    const char* Ran;  // nullptr: no routine of the class
    bool Runs;        // the move still runs after its first frame
  };
  // Moves 31 and 40 end alike after one frame, the first because its row says so and the second
  // because it has no row. Move 1 logs nothing but keeps running, since its normal needs no
  // routine of the class. It stands last so that its MoveFrame can be read after the loop.
  const Case cases[] = {{2, "two", true},   {21, "group 21", true}, {23, "group 23", true},
                        {31, nullptr, false}, {40, nullptr, false},  {1, nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Move);
    f1->Ran.clear();
    s.Move = 0;
    f1->StartMove(c.Move);
    f1->UpdateMove();
    EXPECT_EQ(f1->Ran, c.Ran ? std::vector<std::string>{c.Ran} : std::vector<std::string>{});
    EXPECT_EQ(s.Move, c.Runs ? c.Move : 0);
  }
  EXPECT_EQ(s.MoveFrame, 1) << "the normal runs from its row";
}

TEST_F(SecondVersionTest, ASecondVersionReplacesItsFirstsRows) {
  TPlayerStatus& s = PlayerStatus[1];
  EXPECT_TRUE(f1->RunState(bsStand));
  EXPECT_TRUE(f1->RunState(routine_table::bsOwnState));
  EXPECT_FALSE(f1->RunState(bsLanding));
  for (int32_t move : {21, 22, 2}) {
    s.Move = 0;
    f1->StartMove(move);
    f1->UpdateMove();
  }
  // The order shows each source in turn: the replaced stand, the added state, the group row that
  // still serves 21, the row that now owns 22, and the inherited move 2.
  EXPECT_EQ(f1->Ran, (std::vector<std::string>{"second stand", "own state", "group 21", "middle", "two"}));
}

// --- bouncing debris ---------------------------------------------------------------------

// A piece thrown up and forward falls faster every second frame, bounces off the floor
// at half its speed less one and is gone on its last bounce; its spin runs every frame
// or only on the odd ones.
TEST(DebrisFall, APieceFallsBouncesDampedAndEndsOnItsLastBounce) {
  struct Case {
    TDebrisFall Fall;
    int32_t EndAge;     // the age at which it is gone
    float SpinAtEnd;
  };
  // The spin at the end follows from the age: 38 frames of 0.5 make 19, and of 51 frames the 26
  // odd ones make 13.
  const Case cases[] = {{{.LastBounce = 2, .Spin = 0.5f}, 38, 19.0f},
                        {{.LastBounce = 3, .Spin = 0.5f, .SpinOnOddFrames = true}, 51, 13.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fall.LastBounce);
    TBattleObject o{};
    o.Kind = 7;
    o.X = 100;
    o.Y = 370;
    o.Direction = -1;
    o.Work1.SetInt(2);   // x speed
    o.Work2.SetInt(-4);  // y speed
    std::vector<int32_t> bounceSpeeds;
    // The limit of 200 ends the loop if a piece never stops bouncing, and the age check below then
    // fails.
    while (o.Kind != 0 && o.Age < 200) {
      // No object pass runs here, so the test raises the age itself before each step, as the pass
      // would. The odd-frame spin depends on it.
      o.Age += 1;
      // The counter is read before the step. A change across the call marks a bounce, and the y
      // speed is then the one the piece leaves the floor with.
      const int32_t bounces = o.Work3.AsInt();
      FallAndBounce(o, o.Work1, o.Work2, o.Work3, c.Fall);
      EXPECT_LE(o.Y, c.Fall.Floor);
      if (o.Work3.AsInt() != bounces) bounceSpeeds.push_back(o.Work2.AsInt());
    }
    EXPECT_EQ(o.Age, c.EndAge);
    EXPECT_EQ(o.X, 100 - 2 * c.EndAge) << "x moves against Direction's sign";
    EXPECT_EQ(static_cast<int32_t>(bounceSpeeds.size()), c.Fall.LastBounce);
    EXPECT_EQ(bounceSpeeds.front(), -4) << "back up at half its speed less one";
    // Speeds upwards are negative, so a weaker bounce has a larger value, and the list may not
    // decrease.
    for (size_t i = 1; i < bounceSpeeds.size(); ++i) EXPECT_GE(bounceSpeeds[i], bounceSpeeds[i - 1]) << "damped";
    EXPECT_FLOAT_EQ(o.FxAngle, c.SpinAtEnd);
  }
}

// --- the attached second sprite ---------------------------------------------------

// Teigen's frame draws the body one pixel lower: the body-centre anchor follows it.
class AttachedFighter : public TFrameTestFighter {
 public:
  AttachedFighter(uint8_t player, uint8_t alt) : TFrameTestFighter(player, alt, FrameFromRow(*FrameRowOf("Teigen"))) {}
  using TFighter::DrawAttached;
  using TFighter::DrawSpans;
};

class AttachedSpriteTest : public FighterPairTest<AttachedFighter> {
 protected:
  void SetUp() override {
    FighterPairTest<AttachedFighter>::SetUp();
    TPlayerStatus& s = PlayerStatus[1];
    s.X = 200;
    s.Y = 300;
    // The screen position is written by hand, because no Tick computes it. It agrees with the
    // camera set below: 200 − 50 = 150 and 300 − 20 = 280.
    s.ScreenX = 150;
    s.ScreenY = 280;
    s.DrawShiftX = 3;
    s.DrawShiftY = -2;
    s.HalfHeight = 40;
    s.BodyColor = 0xFF102030;
    CameraX = 50;
    CameraY = 20;
  }
};

TEST_F(AttachedSpriteTest, ASpriteHangsFromItsAnchorMirroredByTheDirection) {
  constexpr TAttachedSprite kProp{.Sheet = 12, .Cell = TRect{4, 5, 30, 60}, .Dx = 10, .Dy = -30, .Angle = 0.25f,
                                  .ScaleX = 1.5f, .ScaleY = 0.5f, .Colour = 0xCC00FF00, .Blend = BlendAdd,
                                  .Layer = 99, .Filter = 1};
  // Copies the base sprite and applies a single change, so each case differs from kProp in one
  // setting and the name of the case tells which.
  auto with = [&](auto change) {
    TAttachedSprite sp = kProp;
    change(sp);
    return sp;
  };
  struct Case {
    const char* Name;
    TAttachedSprite Sprite;
    int32_t Dir, Facing;
    float Cx, Cy, ScaleX, Angle;
    uint32_t Colour;
  };
  // From the feet the sprite stands at 150 + 10 = 160 and 280 − 30 = 250; facing left turns the
  // offset and gives 140. The shifts of the body, 3 and −2, are not part of this anchor and count
  // only for the body centre.
  const Case cases[] = {
      {"feet, facing right", kProp, 1, 1, 160, 250, 1.5f, 0.25f, 0xCC00FF00},
      {"feet, facing left", kProp, -1, -1, 140, 250, -1.5f, -0.25f, 0xCC00FF00},
      {"x scale by Facing", with([](auto& sp) { sp.Mirror = TSpriteMirror::Facing; }), -1, 1, 140, 250, 1.5f, -0.25f,
       0xCC00FF00},
      {"angle as given", with([](auto& sp) { sp.AngleMirrored = false; }), -1, -1, 140, 250, -1.5f, 0.25f, 0xCC00FF00},
      {"offset as given", with([](auto& sp) { sp.OffsetMirrored = false; }), -1, -1, 160, 250, -1.5f, -0.25f,
       0xCC00FF00},
      // 150 + 3 − 10; 280 − 2 − 40 + 1 (lift) − 30
      {"body centre", with([](auto& sp) { sp.Anchor = TSpriteAnchor::BodyCentre; }), -1, -1, 143, 209, -1.5f, -0.25f,
       0xCC00FF00},
      {"body colour", with([](auto& sp) { sp.BodyColour = true; }), 1, 1, 160, 250, 1.5f, 0.25f, 0xFF102030},
  };
  for (const Case& c : cases) {
    PlayerStatus[1].SpriteDir = c.Dir;
    PlayerStatus[1].Facing = c.Facing;
    canvas.Draws.clear();
    f1->DrawAttached(c.Sprite);
    ASSERT_EQ(canvas.Draws.size(), 1u) << c.Name;
    const BattleDrawCall& d = canvas.Draws[0];
    EXPECT_EQ(d.Tex, f1->Sheets[12]) << c.Name;
    EXPECT_EQ((std::array{d.L, d.T, d.R, d.B}), (std::array{4.0f, 5.0f, 30.0f, 60.0f})) << c.Name;
    EXPECT_EQ(d.Cx, c.Cx) << c.Name;
    EXPECT_EQ(d.Cy, c.Cy) << c.Name;
    EXPECT_EQ(d.ScaleX, c.ScaleX) << c.Name;
    EXPECT_EQ(d.ScaleY, 0.5f) << c.Name;
    EXPECT_EQ(d.Angle, c.Angle) << c.Name;
    EXPECT_EQ(d.Colour, c.Colour) << c.Name;
    EXPECT_EQ((std::tuple{d.Blend, d.Layer, d.Bilinear}), (std::tuple{BlendAdd, 99, uint8_t{1}})) << c.Name;
  }
  // On an object: at its place, mirrored by its own direction whatever the body's.
  TBattleObject o;
  o.X = 100;
  o.Y = 200;
  o.Direction = -1;
  PlayerStatus[1].SpriteDir = 1;
  // The object's own anchor gives 100 − 50 − 10 = 40 and 200 − 20 − 30 = 150. SpriteDir is set to
  // the other side to show that it is not used.
  canvas.Draws.clear();
  f1->DrawAttached(kProp, o);
  ASSERT_EQ(canvas.Draws.size(), 1u);
  EXPECT_EQ((std::array{canvas.Draws[0].Cx, canvas.Draws[0].Cy, canvas.Draws[0].ScaleX, canvas.Draws[0].Angle}),
            (std::array{40.0f, 150.0f, -1.5f, -0.25f}));
}

TEST_F(AttachedSpriteTest, RangesPickTheirRowAndSpansDrawEveryRowThatHoldsTheFrame) {
  struct Range {
    int32_t To;
    char Name;
  };
  // Each row reaches from the end of the one before up to and including its own To, so frame 5 is
  // still a and frame 6 is b. The rows have to be sorted by To, and past the last one the answer
  // is null.
  constexpr Range ranges[] = {{5, 'a'}, {9, 'b'}, {12, 'c'}};
  for (const auto& [frame, name] : {std::pair{1, 'a'}, std::pair{5, 'a'}, std::pair{6, 'b'}, std::pair{12, 'c'},
                                    std::pair{13, '-'}}) {
    const Range* r = RangeRowAt(frame, std::span<const Range>(ranges));
    EXPECT_EQ(r == nullptr ? '-' : r->Name, name) << "frame " << frame << (name == '-' ? ": none past the last" : "");
  }
  // Spans may overlap, unlike ranges: on frames 18 to 20 both rows are drawn in table order, at
  // 150 + 40 and 150 + 35. From 21 the second is alone, and after 22 nothing is left.
  const TSpriteSpan spans[] = {{18, 20, {.Sheet = 1, .Dx = 40}}, {18, 22, {.Sheet = 1, .Dx = 35}}};
  PlayerStatus[1].SpriteDir = 1;
  for (const auto& [frame, xs] : {std::pair{17, std::vector<float>{}}, std::pair{18, std::vector<float>{190, 185}},
                                  std::pair{20, std::vector<float>{190, 185}}, std::pair{21, std::vector<float>{185}},
                                  std::pair{22, std::vector<float>{185}}, std::pair{23, std::vector<float>{}}}) {
    canvas.Draws.clear();
    f1->DrawSpans(frame, spans);
    std::vector<float> drawn;
    for (const BattleDrawCall& d : canvas.Draws) drawn.push_back(d.Cx);
    EXPECT_EQ(drawn, xs) << "frame " << frame;
  }
}

TEST(AttachedSprite, APlacementRowIsFoundByTheBodyCell) {
  constexpr TCellPlacement rows[] = {
      {TRect{0, 0, 10, 10}, -6, -20, -0.12f, 0.7f},
      {TRect{10, 0, 20, 10}, 5, -3, 0.2f},
      {TRect{0, 0, 10, 10}, -9, -17, -0.18f, 0.5f},  // a later row for the same cell wins
  };
  EXPECT_EQ(PlacementForCell(TRect{0, 0, 10, 10}, rows), &rows[2]);
  EXPECT_EQ(PlacementForCell(TRect{10, 0, 20, 10}, rows), &rows[1]);
  // The four edges all have to match: a bottom of 11 in place of 10 finds no row.
  EXPECT_EQ(PlacementForCell(TRect{10, 0, 20, 11}, rows), nullptr);
  // The placement applied: offsets and angle by the direction, its y scale.
  const TCellPlacement& p = *PlacementForCell(TRect{0, 0, 10, 10}, rows);
  const TAttachedSprite sp{.Dx = p.Dx, .Dy = p.Dy, .Angle = p.Angle, .ScaleY = p.ScaleY};
  // Direction −1 turns the offset of −9 into +9 and the angle of −0.18 into 0.18: 100 + 9 = 109,
  // and 50 − 17 = 33, since the vertical offset is not mirrored.
  EXPECT_EQ(PlaceAt(sp, 100, 50, -1, -1), (TSpritePlace{109, 33, -1.0f, 0.5f, 0.18f}));
}

}  // namespace
