// Tchain's super by stock and release mode, its voices, the stock charge, move 62 and
// the two release moves.
#include "fakes/temp_dir.h"
#include "fighters/tchain_moves_test.h"
#include "platform/files.h"

namespace {

// The unnamed namespace keeps this helper local, so another test file can define the same name
// without a clash at link time.
int32_t StepOfFrame(const ChainMoveTest::MoveRun& r, int32_t frame) {
  for (const auto& [step, f] : r.FrameAt) {
    if (f == frame) return step;
  }
  // A frame that was not reached gives −1, which matches no FlashStep in the table.
  return -1;
}

struct SuperCase {
  int32_t Stock, ReleaseMode;
  // FlashStep is the step that first reads frame 131. It varies with the length of the charge-up,
  // while the frames after it keep the same spacing.
  int32_t FlashStep, StockAfter;
  bool Burst;  // the extra burst on frame 1
};

TEST_F(ChainMoveTest, TheSuperChargesUpByStockAndStrikes40FramesAfterItsFlash) {
  // Three stocks are all spent for the shortest charge-up, and two for the middle one. A single
  // stock is too few: it is kept and the charge-up takes the full 71 steps. Release mode 2 gives
  // the middle length, spends nothing and has no burst.
  for (const SuperCase& k : {SuperCase{3, 0, 26, 0, true}, SuperCase{2, 0, 41, 0, true},
                             SuperCase{1, 0, 71, 1, false}, SuperCase{0, 0, 71, 0, false},
                             SuperCase{0, 2, 41, 0, false}, SuperCase{1, 2, 41, 0, false}}) {
    Fresh();
    s.StockCount = k.Stock;
    s.ReleaseMode = k.ReleaseMode;
    // An odd value shows how the half is rounded: 777 / 2 gives 388.
    s.Charge = 777;
    const MoveRun r = Run(mvSuper);
    const std::string tag = std::to_string(k.Stock) + "/" + std::to_string(k.ReleaseMode);
    EXPECT_EQ(StepOfFrame(r, 131), k.FlashStep) << tag;
    EXPECT_EQ(s.StockCount, k.StockAfter) << tag;
    EXPECT_EQ(f1->Of(18).size(), k.Burst ? 1u : 0u) << tag;
    const auto blast = f1->Of(16);
    ASSERT_EQ(blast.size(), 1u) << tag;
    EXPECT_EQ(blast[0].Frame, 171) << tag;
    // Frame 131 plus 166 is 297, so three stocks end the move on step 26 + 166 = 192.
    EXPECT_EQ(r.EndCall, k.FlashStep + 166) << tag;
    EXPECT_EQ(f1->MoveName, "KM開放:ｳｨﾙﾌﾞﾘﾝｸﾞ") << tag;
    EXPECT_EQ(s.Charge, 388) << tag;
    EXPECT_EQ(BattleInfo.FlashTimer, 120) << tag;
    EXPECT_EQ(BattleInfo.FlashColor, 0x88000000u) << tag;
    EXPECT_EQ(r.RankAt.at(1), 99) << tag;
    EXPECT_EQ(s.BasicState, bsStand) << tag;
  }
}

TEST_F(ChainMoveTest, TheSuperFreezesTheOpponentFromItsFlashToItsStrike) {
  // With no stock the flash comes on step 71, so the run stops exactly on it.
  Run(mvSuper, 71);
  EXPECT_EQ(s.MoveFrame, 131);
  EXPECT_EQ(o.Frozen, 1);
  EXPECT_EQ(SuperFlashActive, 1);
  EXPECT_EQ(f1->Of(okCutIn).size(), 0u) << "the cut-in is a common kind";
  bool cutIn = false;
  // The cut-in does not appear in the fighter's spawn list, so the object slots are searched for
  // it.
  for (const auto& ob : BattleObjects[1]) cutIn |= ob.Kind == okCutIn;
  EXPECT_TRUE(cutIn);
  // Forty more steps go from frame 131 to 171, where the blast is sent and the opponent is let go.
  Continue(mvSuper, 40);
  EXPECT_EQ(s.MoveFrame, 171);
  EXPECT_EQ(o.Frozen, 0);
  EXPECT_EQ(SuperFlashActive, 0);
}

TEST_F(ChainMoveTest, TheSuperRecoilPushesBackEverySecondFrame) {
  // The stocks shorten the charge-up but leave the recoil frames as they are.
  s.StockCount = 3;
  const MoveRun r = Run(mvSuper);
  // Odd frames from 171 to 296: 63 pixels; dust on the 21 multiples of 6.
  EXPECT_EQ(s.X, 180 - 63);
  int dust = 0;
  for (const SpawnedEffect& e : effects.Spawned) dust += e.Kind == 8 ? 1 : 0;
  EXPECT_EQ(dust, 21);
  EXPECT_GT(r.EndCall, 0);
}

class ChainVoiceTest : public ChainMoveTest {
 protected:
  // The base SetUp has to run first, because it makes the state and the fighter that the lines
  // below change or replace.
  void SetUp() override {
    ChainMoveTest::SetUp();
    // The program folder is set before the data folder and the voice file are made, so that both
    // end up under the temporary one.
    files::SetExeDir(dir.path());
    files::CreateFolders(DataDir);
    // Three bytes are enough, as the rates the test checks come from sound.Waves below.
    files::WriteFileAtomic(DataDir + "01v.nrla", std::vector<uint8_t>{1, 2, 3});
    for (const auto& [entry, frequency] : kVoices) sound.Waves[entry] = {frequency, 100};
    VoicesOn = 1;
    // The fighter from the base SetUp was built before the voice file and VoicesOn were in place,
    // so it is built again. The reset destroys it first; assignment alone would construct the new
    // one while the old one still existed.
    f1.reset();
    f1 = std::make_unique<ScriptChain>(1, 0);
  }
  std::vector<int32_t> Frequencies() const {
    std::vector<int32_t> out;
    for (const auto& play : sound.Plays) out.push_back(play.Frequency);
    return out;
  }
  // All the rates differ, so a played frequency is enough to tell which voice was used.
  static constexpr std::pair<const char*, int32_t> kVoices[] = {
      {"wilbring_yo.wav", 10000}, {"haaa.wav", 12500},    {"sonotikara2.wav", 8000},
      {"korede.wav", 9000},       {"tokihanate2.wav", 12000}, {"owarini.wav", 13000}};
  TempDir dir;
};

TEST_F(ChainVoiceTest, TheSuperSpeaksOneOfTwoVoiceSetsAndKeepsTheRateItAsks) {
  bool seen[2] = {false, false};
  // The set is drawn at random, so seeds are tried until both have been heard, 39 at most.
  for (uint32_t seed = 1; seed < 40 && !(seen[0] && seen[1]); ++seed) {
    Fresh();
    // Each seed needs an empty list, since the set is told from the first voice played.
    sound.Plays.clear();
    // The seed is set after Fresh, so that nothing in the reset can change it before the move
    // draws.
    RandSeed = seed;
    Run(mvSuper);
    ASSERT_FALSE(sound.Plays.empty());
    const int32_t set = sound.Plays[0].Frequency == 11000 ? 0 : 1;  // voice 46 at 1.1, or 55
    seen[set] = true;
    if (set == 0) {
      // The first voice plays at 10000 × 1.1 and the second at 8000 × 11, while the third keeps
      // its own 12000.
      EXPECT_EQ(Frequencies(), (std::vector<int32_t>{11000, 88000, 12000}));
    } else {
      // This set plays its three waves at their own rates.
      EXPECT_EQ(Frequencies(), (std::vector<int32_t>{12500, 9000, 13000}));
    }
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

// --- stock charge, move 62, release moves ------------------------------------------

TEST_F(ChainMoveTest, TheStockChargeAddsAStockUpToThree) {
  // The last pair starts at the limit: the move still runs its 43 steps and shows its effects, but
  // the count stays at 3.
  for (const auto& [before, after] : {std::pair{0, 1}, std::pair{2, 3}, std::pair{3, 3}}) {
    Fresh();
    s.StockCount = before;
    const MoveRun r = Run(63);
    EXPECT_EQ(s.StockCount, after) << before;
    EXPECT_EQ(r.EndCall, 43) << before;
    EXPECT_EQ(effects.Spawned.back(), (SpawnedEffect{31, 180, 370, 1})) << before;
    const auto ring = f1->Of(18);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0].Frame, 26);
    EXPECT_EQ(ring[0].X, 180 - 14);
    EXPECT_EQ(ring[0].Y, 370 - 72);
    EXPECT_FLOAT_EQ(ring[0].P5Float(), 1.2f);
    EXPECT_EQ(f1->Of(11).size(), 2u);
    EXPECT_EQ(r.RankAt.at(1), 15);
  }
}

TEST_F(ChainMoveTest, TheStockChargeHoldsInHitPauseWithItsBuffer) {
  f1->StartMove(63);
  // Four held frames from step 10 move the end from 43 to 47.
  const MoveRun r = Continue(63, 400, 10, 4);
  EXPECT_EQ(r.EndCall, 47);
  Fresh();
  f1->StartMove(63);
  // The run stops on step 10, while the pause still holds, because the buffer is reset when a move
  // ends.
  Continue(63, 10, 10, 4);
  EXPECT_EQ(c.BufferWindow, 12);
}

TEST_F(ChainMoveTest, Move62HoldsItsItemByReleaseMode) {
  for (const int32_t mode : {0, 1, 2}) {
    Fresh();
    s.ReleaseMode = mode;
    // ObjectShiftX is not part of MoveRun, so the test steps the move itself and notes the shift
    // for each frame.
    std::map<int32_t, int32_t> shift;
    f1->StartMove(62);
    MoveRun r;
    for (int step = 1; step <= 80 && s.Move == 62; ++step) {
      f1->UpdateMove();
      shift[s.MoveFrame] = f1->ObjectShiftX;
      r.EndCall = step;
    }
    EXPECT_EQ(r.EndCall, 67);
    // Modes 0 and 1 hold the same kind, and only mode 2 changes it. The other kind is checked
    // below to be absent.
    const int32_t held = mode == 2 ? 35 : 33;
    ASSERT_EQ(f1->Of(held).size(), 1u) << mode;
    EXPECT_EQ(f1->Of(held)[0].Frame, 12);
    EXPECT_EQ(f1->Of(held)[0].X, 180 + 65);
    EXPECT_EQ(f1->Of(mode == 2 ? 33 : 35).size(), 0u);
    EXPECT_EQ(f1->Of(34).at(0).Frame, 17);
    EXPECT_EQ(f1->Of(14).at(0).Frame, 12);
    EXPECT_EQ(shift.at(28), 0);
    // The shift begins on frame 29, after the last frame at 0.
    EXPECT_EQ(shift.at(29), -1);
    EXPECT_EQ(shift.at(35), -3);
    EXPECT_EQ(f1->MoveName, "こんなん出ました");
  }
}

TEST_F(ChainMoveTest, TheReleaseMovesToggleAndStartTheSuperRelease) {
  // Release mode starts at 0, so one toggle brings it to 1.
  const MoveRun toggle = Run(mvToggleRelease);
  EXPECT_EQ(toggle.EndCall, 16);
  EXPECT_EQ(s.ReleaseMode, 1);
  EXPECT_EQ(toggle.RankAt.at(1), 99);
  Fresh();
  std::map<int32_t, int32_t> sheet;
  f1->StartMove(mvSuperRelease);
  int32_t steps = 0;
  while (s.Move == mvSuperRelease && steps < 60) {
    f1->UpdateMove();
    ++steps;
    sheet[s.MoveFrame] = s.SheetIndex;
    // The freeze has to be checked during the move, since it is lifted again by the end.
    if (s.MoveFrame == 10) {
      EXPECT_EQ(o.Frozen, 1);
    }
  }
  EXPECT_EQ(steps, 49);
  EXPECT_EQ(s.ReleaseMode, 2);
  EXPECT_EQ(o.Frozen, 0);
  EXPECT_EQ(sheet.at(1), 0);
  EXPECT_EQ(sheet.at(5), 1);
}

}  // namespace
