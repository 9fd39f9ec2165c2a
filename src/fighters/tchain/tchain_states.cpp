// Tchain's own basic states (the intro and the win pose) and the events of its throw;
// the other basic states are the framework's, with Tchain's cells.
#include "fighters/tchain/tchain.h"
#include "fighters/tchain/tchain_data.h"
#include "state/game_state.h"

namespace {

// The intro against character 1: sheet 2, a voice on frame 100, stands on frame 174.
constexpr TKeyCell kLongIntro[] = {
    {1, ChainCell("long intro 1"), 2},        {100, ChainCell("long intro 2"), -1, -2},
    {106, ChainCell("long intro pose A")},    {116, ChainCell("long intro pose B")},
    {123, ChainCell("long intro pose A")},    {132, ChainCell("long intro pose B")},
    {138, ChainCell("long intro pose A")},    {144, ChainCell("long intro pose B")},
    {164, ChainCell("long intro close 1")},   {169, ChainCell("long intro close 2")},
};
constexpr int32_t kLongIntroEnd = 174;
// Against anybody else: six cells of sheet 0, stands on frame 111.
constexpr TKeyCell kIntro[] = {
    {1, ChainCell("intro 1"), 0}, {63, ChainCell("intro 2")}, {70, ChainCell("intro 3")},
    {85, ChainCell("intro 4")},   {89, ChainCell("intro 5")}, {94, ChainCell("intro 6")},
};
constexpr int32_t kIntroEnd = 111;

// Win pose A from frame 2 (it may stop on frame 72), pose B from frame 301.
constexpr TKeyCell kWinPoseA[] = {
    {2, ChainCell("win 1"), 0},     {15, ChainCell("win 2")},   {22, ChainCell("win 3")},
    {36, ChainCell("win 4")},       {39, ChainCell("win A 5"), 2}, {45, ChainCell("win A 6")},
    {74, ChainCell("win A 7")},     {80, ChainCell("win A 8")}, {95, ChainCell("win A 9")},
    {104, ChainCell("win A 10")},   {114, ChainCell("win A 11")},
};
constexpr TKeyCell kWinPoseB[] = {
    {301, ChainCell("win B 1"), 2}, {305, ChainCell("win B 2")}, {311, ChainCell("win B 3")},
    {360, ChainCell("win B 4")},    {366, ChainCell("win B 5")},
};
constexpr int32_t kPoseAHold = 201;
constexpr int32_t kPoseBStart = 300;
constexpr int32_t kPoseBHold = 401;

}  // namespace

void Tchain::StateIntro() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (Selection.Players[Opponent].CharId == 1) {
    KeyCells(f, kLongIntro);
    if (f == 100) PlayVoice(63, 1.0f);
    if (f == kLongIntroEnd) SetBasicState(bsStand);
  } else {
    KeyCells(f, kIntro);
    if (f == kIntroEnd) SetBasicState(bsStand);
  }
}

void Tchain::StateWinPose() {
  TPlayerStatus& s = Self();
  if (s.StateFrame == 1) {
    // The pose follows the frame's parity, so a replay shows the same one.
    if (BattleFrame % 2 != 0) s.StateFrame = kPoseBStart;
    return;
  }
  if (s.StateFrame > kPoseAHold && s.StateFrame < kPoseBStart) s.StateFrame = kPoseAHold;
  if (s.StateFrame > kPoseBHold) s.StateFrame = kPoseBHold;
  const int32_t f = s.StateFrame;
  if (f < kPoseBStart) {
    KeyCells(f, kWinPoseA);
    if (f == 95) PlayVoice(64, 1.0f);
    if (f == 72 && (BattleFrame & 2) != 0) s.StateFrame = kPoseAHold;  // stops on this cell
    return;
  }
  KeyCells(f, kWinPoseB);
  if (f == 360) PlayVoice(64, 1.0f);
  // The prop in the hand: first held low, then turning above the head.
  if (f >= 307 && f <= 310) DrawAttached({.Sheet = 2, .Cell = ChainCell("prop 1"), .Dx = -22, .Dy = -63, .Layer = 103});
  if (f >= 311 && f <= 359) {
    constexpr TRect props[3] = {ChainCell("prop 2"), ChainCell("prop 3"), ChainCell("prop 1")};
    DrawAttached({.Sheet = 2, .Cell = props[(f % 6) / 2], .Dx = -7, .Dy = -85, .Layer = 103});
  }
}

void Tchain::ThrowMoveFrame(int32_t frame) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  switch (frame) {
    case 2:
      Ctl().ActionRank = 99;
      AddCharge(6);
      break;
    case 12:
      PlayRandomVoice({58, -1});
      s.X += 3 * s.Facing;
      break;
    case 114:
      s.X += 3 * s.Facing;
      break;
    case 126:
      o.HitStunFrames = 0;  // the tumble pose
      o.SpriteAngle = -0.13f * static_cast<float>(s.SpriteDir);
      o.X = s.X + 13 * s.Facing;
      PlayRandomVoice({5, -1});
      break;
    case 132:
      LetVictimGo();
      s.NoPush = 0;
      s.Invulnerable = 0;
      s.Facing = -s.Facing;
      SpawnObject(tkThrowRelease, 0, 0);
      break;
    case 142:
      Ctl().ActionRank = 8;
      break;
    case 151:
      Ctl().ActionRank = 4;
      break;
    default:
      break;
  }
}

// The basic states' cells, by role from the cell table.
TStateCells TchainStateCells() {
  TStateCells c;
  c.Stand[0] = ChainCell("stand 1");
  c.Stand[1] = ChainCell("stand 2");
  c.Stand[2] = ChainCell("stand 3");
  c.Stand[3] = ChainCell("stand 4");
  c.Walk[0] = ChainCell("walk 1");
  c.Walk[1] = ChainCell("walk 2");
  c.Walk[2] = ChainCell("walk 3");
  c.Walk[3] = ChainCell("walk 4");
  c.Walk[4] = ChainCell("walk 5");
  c.Walk[5] = ChainCell("walk 6");
  c.CrouchDown[0] = ChainCell("crouch down 1");
  c.CrouchDown[1] = ChainCell("crouch down 2");
  c.PreJump = ChainCell("pre-jump");
  c.RiseA = ChainCell("rising A");
  c.RiseB = ChainCell("rising B");
  c.Fall = ChainCell("fall");
  c.Rise = ChainCell("rise");
  c.Roll[0] = ChainCell("roll 1");
  c.Roll[1] = ChainCell("roll 2");
  c.Roll[2] = ChainCell("roll 3");
  c.Roll[3] = ChainCell("roll 4");
  c.RollEnd = ChainCell("roll end");
  c.AirDash = ChainCell("air dash");
  c.BackDash = ChainCell("back dash");
  c.BackDashRecovery[0] = ChainCell("back dash end 1");
  c.BackDashRecovery[1] = ChainCell("back dash end 2");
  c.StandGuard = ChainCell("stand guard");
  c.CrouchGuard = ChainCell("crouch guard");
  c.H1 = ChainCell("high hit 1");
  c.H2 = ChainCell("high hit 2");
  c.B1 = ChainCell("body hit 1");
  c.B2 = ChainCell("body hit 2");
  c.C1 = ChainCell("crouch hit 1");
  c.C2 = ChainCell("crouch hit 2");
  c.Flight = ChainCell("flight");
  c.Tumble = ChainCell("tumble");
  c.ShortBody = ChainCell("short body");
  c.ThrownLying = ChainCell("thrown lying");
  c.LyingLaunch = ChainCell("lying launch");
  c.LyingDown = ChainCell("lying down");
  return c;
}
