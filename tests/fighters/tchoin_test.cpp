// Tchoin's class and basic states: the files she opens (and that the fixture holds
// them), her constants and own fields, the state timelines (stand, walks, crouch,
// jump, dashes, landing, air recovery, intro, win pose, round over) and her voices.
#include <string>
#include <tuple>
#include <vector>

#include "battle/battle_links.h"
#include "fakes/battle_fakes.h"
#include "fakes/fake_texture_device.h"
#include "fakes/game_sandbox.h"
#include "fakes/laid_fixture.h"
#include "fighters/tchoin_fixture.h"
#include "media/texture_list.h"
#include "platform/sound.h"

namespace {

class TchoinClassTest : public BattleTest {};

// --- files, constants, own fields --------------------------------------------------------

TEST_F(TchoinClassTest, LoadsFourSheetsAndRecoloursOnlyTheBodySheets) {
  for (const uint8_t alt : {0, 1}) {
    SheetLoadRecorder sheets(canvas);
    BattleCanvas = &sheets;
    {
      Tchoin f(2, alt);
      const std::string swap = alt != 0 ? "bm14~.bmp" : "";
      using R = std::tuple<std::string, std::string, bool>;
      EXPECT_EQ(sheets.Requests, (std::vector<R>{R{"bm140.bmp", swap, false}, R{"bm141.bmp", swap, false},
                                                 R{"bm145.bmp", "", false}, R{"bm146.bmp", "", false}}))
          << int(alt);
    }
    BattleCanvas = &canvas;
  }
}

TEST(TchoinFiles, TheFixtureHoldsEveryFileTheConstructorOpens) {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  FakeTextureDevice device;
  TTextureList textures(device);
  TDDSD sound;
  LinkBattleServices(&textures, &sound);
  {
    Tchoin f(1, 1);
    for (int32_t slot : {0, 1, 5, 6}) EXPECT_NE(f.Sheets[slot], nullptr) << slot;
    for (int32_t slot : {2, 3, 12}) EXPECT_EQ(f.Sheets[slot], nullptr) << slot;
    for (const auto& [slot, name] : TchoinEffectWaves) EXPECT_NE(f.EffectWaves[slot], nullptr) << name;
    EXPECT_EQ(f.VoicesLoaded, 1);
    for (const auto& [n, entry] : TchoinVoices) EXPECT_NE(f.Voices[n], nullptr) << entry;
    EXPECT_EQ(f.Voices[21], nullptr);
    // The sheets are drawn from the cell table: a cell's corner is its frame.
    const TRect& frog = ChoinCell("frog 4");
    EXPECT_NE(device.Texel(f.Sheets[5], frog.Left, frog.Top) & 0xFFFFFF, 0u);
    EXPECT_TRUE(sandbox.log.empty()) << sandbox.log.front();
  }
  UnlinkBattleServices();
}

TEST_F(TchoinClassTest, VoicesAreFortyTwoEntriesInAscendingOrder) {
  ASSERT_EQ(std::size(TchoinVoices), 42u);
  for (size_t i = 1; i < std::size(TchoinVoices); ++i) EXPECT_LT(TchoinVoices[i - 1].first, TchoinVoices[i].first);
  EXPECT_STREQ(TchoinVoices[0].second, "atare.wav");
  EXPECT_EQ(TchoinVoices[20].first, 25);
  EXPECT_STREQ(TchoinVoices[41].second, "wkanna9.wav");
}

TEST_F(TchoinClassTest, WritesItsConstantsAndStartsWithTheBeamFlagClear) {
  Tchoin f(1, 0);
  const TPlayerStatus& s = PlayerStatus[1];
  const int32_t reach[10] = {0, 55, 65, 78, 58, 66, 82, 50, 54, 75};
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(s.NormalReach[m], reach[m]) << m;
  const int32_t special[4][4] = {{}, {0, 120, 140, 0}, {0, 999, 999, 999}, {0, 320, 150, 150}};
  const int32_t cost[4] = {0, 21000, 24000, 20000};
  for (int g = 1; g <= 3; ++g) {
    for (int v = 1; v <= 3; ++v) {
      EXPECT_EQ(s.SpecialReach[g][v], special[g][v]) << g << v;
      EXPECT_EQ(s.SpecialCost[v][g], cost[g]) << g << v;
    }
    EXPECT_EQ(s.SpecialHasEx[g], 0) << g;
  }
  EXPECT_EQ(s.SpecialHasEx[4], 1);
  EXPECT_EQ(s.SpecialCost[1][4], 99999);
  const int32_t ground[6] = {0, 21, 24, 27, 0, 0};
  const int32_t air[6] = {0, 0, 24, 0, 0, 0};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(s.GroundSpecial[k], ground[k]) << k;
    EXPECT_EQ(s.AirSpecial[k], air[k]) << k;
  }
  const int32_t ai[7] = {0, 24, 25, 27, 21, 25, 27};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.AiMoveChoices[i], ai[i]) << i;
  for (int m = 1; m <= 4; ++m) EXPECT_EQ(s.MotionMove[m], 0) << m;
  EXPECT_EQ(s.SuperCost[1], 50000);
  EXPECT_EQ(s.DownShiftY, 15);
  EXPECT_EQ(f.DefaultCell, Bounds(0, 0, 60, 125));
  EXPECT_EQ(f.AirborneCell, Bounds(420, 0, 66, 125));
  EXPECT_EQ(f.GravityDefault, 28);
  EXPECT_EQ(f.AirStateStart, 5);
  EXPECT_EQ(f.BeamActive, 0);
  EXPECT_EQ(f.BeamSlot, 0);
}

class ChoinReleaseProbe : public Tchoin {
 public:
  using Tchoin::Tchoin;
  using TFighter::ReleaseStep;
};

// In super release the gauge falls by 8 a frame and no aura rises; when it runs out the
// charge decays to two thirds of what it is then and release mode ends.
TEST_F(TchoinClassTest, SuperReleaseDrainsEightAFrameWithoutAnAura) {
  ChoinReleaseProbe f(1, 0);
  TPlayerStatus& s = PlayerStatus[1];
  s.ReleaseMode = 2;
  s.ReleaseGauge = 10;
  s.Charge = 900;
  for (const int64_t frame : {1, 2}) {
    FightFrame = static_cast<int32_t>(frame);
    f.ReleaseStep();
  }
  EXPECT_EQ(s.ReleaseMode, 0);
  EXPECT_EQ(s.ReleaseGauge, -6);
  EXPECT_EQ(s.ChargeDecayTarget, 600);
  for (const TBattleObject& b : BattleObjects[1]) EXPECT_EQ(b.Kind, 0);
}

// --- basic states -----------------------------------------------------------------------

class TchoinStateTest : public ChoinTest {};

struct CellAt {
  int32_t Frame;
  TRect Cell;
  int32_t ShiftX;  // DrawShiftX after the frame
};

// The neutral loops: the frame that wraps keeps the last cell one frame longer.
TEST_F(TchoinStateTest, NeutralLoopsShowTheirCellsAndWrap) {
  struct Case {
    int32_t State;
    std::vector<CellAt> Cells;
    int32_t WrapFrame, FrameAfterWrap;
  };
  const Case cases[] = {
      {bsStand,
       {{1, ChoinCell("stand 1"), 0}, {13, ChoinCell("stand 2"), 0}, {25, ChoinCell("stand 3"), 1},
        {41, ChoinCell("stand 2"), 0}, {50, ChoinCell("stand 2"), 0}, {51, ChoinCell("stand 2"), 0}},
       51, 0},
      {bsCrouch,
       {{1, ChoinCell("crouch 1"), 0}, {61, ChoinCell("crouch 2"), 1}, {64, ChoinCell("crouch 3"), 0},
        {70, ChoinCell("crouch 1"), 1}, {82, ChoinCell("crouch 1"), 1}, {86, ChoinCell("crouch 1"), 1}},
       86, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.State);
    Enter(k.State);
    s.Crouching = 0;
    PlayerControl[1].KeyDown = k.State == bsCrouch ? 1 : 0;
    int32_t f = 0;
    for (const CellAt& at : k.Cells) {
      while (f < at.Frame) {
        StateFrame();
        ++f;
      }
      EXPECT_EQ(s.SpriteCell, at.Cell) << at.Frame;
      EXPECT_EQ(s.DrawShiftX, at.ShiftX) << at.Frame;
      if (f == k.WrapFrame) {
        EXPECT_EQ(s.StateFrame, k.FrameAfterWrap);
      }
    }
    EXPECT_EQ(s.BasicState, k.State);
    if (k.State == bsCrouch) {
      EXPECT_EQ(s.Crouching, 1);
    }
  }
}

// Walking forward: 2 pixels a frame; backward through SetVelocityX; while the stage
// slides the forward step is taken back and both cycles run twice as fast.
TEST_F(TchoinStateTest, WalksStepAndRunTheirCycleFasterWhileTheStageSlides) {
  for (const bool forward : {true, false}) {
    for (const int32_t slide : {0, 5}) {
      SCOPED_TRACE(testing::Message() << forward << " " << slide);
      Enter(forward ? bsWalkForward : bsWalkBack);
      PlayerControl[1].AxisX = forward ? 1 : -1;
      BattleInfo.SlideCount = slide;
      s.X = 200;
      s.VelocityX = 0;
      StateFrame();
      EXPECT_EQ(s.StateFrame, slide != 0 ? 2 : 1);
      if (forward) {
        EXPECT_EQ(s.X, slide != 0 ? 200 : 202);
      }
      if (!forward && slide == 0) {
        EXPECT_EQ(s.X, 197);
      }
      EXPECT_EQ(s.SpriteCell, ChoinCell("walk 1"));
    }
  }
  BattleInfo.SlideCount = 0;
  Enter(bsWalkForward);
  PlayerControl[1].AxisX = 1;
  for (int i = 0; i < 25; ++i) StateFrame();
  EXPECT_EQ(s.SpriteCell, ChoinCell("walk 4"));
  EXPECT_EQ(s.DrawShiftX, -4);
}

// The jump: crouched for three frames, the take-off on frame 4, the flight held at
// frame 30 until she lands, the landing played in the state (frame 46, the sound on the
// landing frame), standing six frames later.
TEST_F(TchoinStateTest, TheJumpTakesOffOnFourHoldsAtThirtyAndLandsInPlace) {
  Enter(bsAirborne);
  PlayerControl[1].AxisX = 1;
  for (int f = 1; f <= 3; ++f) {
    StateFrame();
    EXPECT_EQ(c.ActionRank, 8);
    EXPECT_EQ(s.SpriteCell, ChoinCell("walk 3"));
    EXPECT_EQ(s.Airborne, 0);
  }
  StateFrame();
  EXPECT_EQ(s.JumpVelocity, -8);
  EXPECT_EQ(s.AirTime, -2);
  EXPECT_EQ(s.VelocityX, 3);
  EXPECT_EQ(s.GravityDivisor, 40);
  EXPECT_EQ(s.Airborne, 1);
  EXPECT_EQ(c.ActionRank, 0);
  s.Invulnerable = 1;
  c.ActionRank = 5;
  const int32_t x = s.X;
  for (int f = 5; f <= 40; ++f) StateFrame();
  EXPECT_EQ(s.StateFrame, 30);
  EXPECT_EQ(s.Invulnerable, 0);
  EXPECT_EQ(c.ActionRank, 0);
  EXPECT_EQ(s.X, x + 36 * 3);
  EXPECT_EQ(s.SpriteCell, ChoinCell("air"));
  s.Airborne = 0;
  StateFrame();
  EXPECT_EQ(s.StateFrame, 46);
  EXPECT_EQ(s.SpriteCell, ChoinCell("landing"));
  EXPECT_EQ(s.VelocityX, 0);
  for (int f = 47; f <= 51; ++f) StateFrame();
  EXPECT_EQ(s.BasicState, bsAirborne);
  StateFrame();
  EXPECT_EQ(s.BasicState, bsStand);
}

// The air recovery hops on frame 2 and goes on as a jump from its frame 3, which takes
// off again on frame 4.
TEST_F(TchoinStateTest, TheAirRecoveryContinuesAsAJumpFromFrameThree) {
  Enter(bsAirRecovery);
  s.Airborne = 1;
  PlayerControl[1].AxisX = -1;
  StateFrame();
  EXPECT_EQ(c.BufferWindow, 1);
  EXPECT_EQ(s.SpriteCell, ChoinCell("walk 3"));
  StateFrame();
  EXPECT_EQ(s.BasicState, bsAirborne);
  EXPECT_EQ(s.StateFrame, 2);
  EXPECT_EQ(s.JumpVelocity, -4);
  EXPECT_EQ(s.AirTime, -3);
  EXPECT_EQ(s.GravityDivisor, 36);
  EXPECT_EQ(s.VelocityX, -3);
  StateFrame();
  EXPECT_EQ(c.ActionRank, 8);
  StateFrame();
  EXPECT_EQ(s.JumpVelocity, -8);
  EXPECT_EQ(s.GravityDivisor, 40);
}

// Landing restores her own gravity divisor, 28, and the landing state stands on frame 8.
TEST_F(TchoinStateTest, LandingRestoresGravityDivisor28AndStandsOnFrameEight) {
  s.Airborne = 1;
  s.Y = 369;
  s.GravityDivisor = 40;
  s.JumpVelocity = 3;
  f1->ApplyGravity();
  EXPECT_EQ(s.Airborne, 0);
  EXPECT_EQ(s.GravityDivisor, 28);

  Enter(bsLanding);
  s.VelocityX = 3;
  const int32_t x = s.X;
  StateFrame();
  EXPECT_EQ(s.SpriteCell, ChoinCell("landing"));
  EXPECT_EQ(s.DrawShiftX, 1);
  EXPECT_EQ(c.ActionRank, 1);
  EXPECT_EQ(s.VelocityX, 2);  // odd frame: one step towards 0
  for (int f = 2; f <= 7; ++f) StateFrame();
  EXPECT_EQ(s.BasicState, bsLanding);
  EXPECT_EQ(s.X, x + 2 + 2 + 1 + 1 + 0 + 0 + 0);
  StateFrame();
  EXPECT_EQ(s.BasicState, bsStand);
}

// The forward dash: 11 pixels a frame to frame 14, 3 from 15, standing on 20, an
// after-image on odd frames; in the air while the stage slides it creeps.
TEST_F(TchoinStateTest, TheForwardDashRunsFastThenSlowWithAfterImagesOnOddFrames) {
  for (const bool creeping : {false, true}) {
    SCOPED_TRACE(creeping);
    Fresh();
    Enter(bsDashForward);
    s.X = 100;
    s.Airborne = creeping ? 1 : 0;
    BattleInfo.SlideCount = creeping ? 3 : 0;
    for (int f = 1; f <= 14; ++f) StateFrame();
    EXPECT_EQ(s.X, creeping ? 114 : 100 + 14 * 11);
    EXPECT_EQ(Live(okAfterImage).size(), 7u);
    StateFrame();
    EXPECT_EQ(s.VelocityX, creeping ? 1 : 3);
    for (int f = 16; f <= 19; ++f) StateFrame();
    EXPECT_EQ(s.BasicState, bsDashForward);
    StateFrame();
    // (Standing in the air is the airborne state.)
    EXPECT_EQ(s.BasicState, creeping ? bsAirborne : bsStand);
  }
  BattleInfo.SlideCount = 0;
}

// The back dash lasts while back is held (down not held), at most 45 frames; let go on
// its first frame it moves one step and stands.
TEST_F(TchoinStateTest, TheBackDashLastsWhileBackIsHeld) {
  Enter(bsBackDash);
  PlayerControl[1].AxisX = 0;
  s.X = 200;
  StateFrame();
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_LT(s.X, 200);

  Enter(bsBackDash);
  PlayerControl[1].AxisX = -1;
  PlayerControl[1].KeyDown = 0;
  s.Airborne = 1;
  StateFrame();
  EXPECT_EQ(s.JumpVelocity, -2);
  EXPECT_EQ(s.AirTime, -1);
  EXPECT_EQ(s.GravityDivisor, 55);
  EXPECT_EQ(s.SpriteCell, ChoinCell("landing"));
  s.Airborne = 0;
  for (int f = 2; f <= 45; ++f) StateFrame();
  EXPECT_EQ(s.BasicState, bsBackDash);
  StateFrame();
  EXPECT_EQ(s.BasicState, bsStand);

  Enter(bsBackDash);
  PlayerControl[1].KeyDown = 1;
  StateFrame();
  EXPECT_EQ(s.BasicState, bsStand);
}

// The intro: nothing visible to frame 65, then the standing picture uncovered from its
// top, 2 pixels a frame, over frames 66 to 126; the greeting on frame 60 (one draw).
TEST_F(TchoinStateTest, TheIntroUncoversHerOnFrames66To126) {
  Enter(bsIntro);
  const TRect stand = ChoinCell("stand 1");
  for (int f = 1; f <= 59; ++f) StateFrame();
  EXPECT_EQ(s.SpriteCell, (TRect{stand.Left, stand.Top, stand.Left + 1, stand.Top + 1}));
  uint32_t seed = RandSeed;
  StateFrame();
  EXPECT_EQ(DrawsSince(seed), 1);
  for (int f = 61; f <= 65; ++f) StateFrame();
  EXPECT_EQ(s.SpriteCell.Bottom - s.SpriteCell.Top, 1);
  StateFrame();
  EXPECT_EQ(s.SpriteCell, (TRect{stand.Left, stand.Top, stand.Right, stand.Top + 2}));
  for (int f = 67; f <= 126; ++f) StateFrame();
  EXPECT_EQ(s.SpriteCell, (TRect{stand.Left, stand.Top, stand.Right, stand.Top + 122}));
  EXPECT_EQ(s.BasicState, bsIntro);
  StateFrame();
  EXPECT_EQ(s.BasicState, bsStand);
}

// The win pose: the default cell to frame 39, then frames 40-57 on sheet 1 again and
// again, the voice asked for on every pass (every 18 frames).
TEST_F(TchoinStateTest, TheWinPoseRepeatsItsVoiceEvery18Frames) {
  Enter(bsWinPose);
  for (int f = 1; f <= 39; ++f) StateFrame();
  EXPECT_EQ(s.SheetIndex, 0);
  std::vector<int32_t> voiceFrames;
  for (int f = 40; f <= 40 + 18 * 3; ++f) {
    const uint32_t seed = RandSeed;
    StateFrame();
    if (DrawsSince(seed) == 1) voiceFrames.push_back(f);
    if (f == 46) {
      EXPECT_EQ(s.SpriteCell, ChoinCell("win 2"));
    }
    if (f == 52) {
      EXPECT_EQ(s.SpriteCell, ChoinCell("win 3"));
    }
  }
  EXPECT_EQ(voiceFrames, (std::vector<int32_t>{40, 58, 76, 94}));
  EXPECT_EQ(s.SheetIndex, 1);
  EXPECT_EQ(s.SpriteCell, ChoinCell("win 1"));
}

// The round-over state clears the beam flag (not the beam's slot) and stands at once.
TEST_F(TchoinStateTest, TheRoundOverClearsTheBeamFlagAndStandsAtOnce) {
  f1->BeamActive = 1;
  f1->BeamSlot = 7;
  Enter(bsRoundOver);
  StateFrame();
  EXPECT_EQ(f1->BeamActive, 0);
  EXPECT_EQ(f1->BeamSlot, 7);
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.SpriteCell, ChoinCell("stand 1"));
}

// She says nothing when hit; launched, she cries out (one draw either way).
TEST_F(TchoinStateTest, HitStunIsSilentAndTheLaunchDrawsOneVoice) {
  Enter(bsHitStun);
  s.HitPause = 3;
  s.ReactionFrame = 0;
  uint32_t seed = RandSeed;
  StateFrame();
  EXPECT_EQ(DrawsSince(seed), 0);
  s.HitPause = 0;
  for (const int32_t hp : {100, -1}) {
    Enter(bsLaunched);
    s.HP = hp;
    s.Airborne = 1;
    s.Y = 200;
    for (int f = 1; f <= 5; ++f) StateFrame();
    seed = RandSeed;
    StateFrame();
    EXPECT_EQ(DrawsSince(seed), 1) << hp;
  }
}

}  // namespace
