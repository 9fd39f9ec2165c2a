// Tserto's normals (moves 1-9, rows of its data with the frames the rows do not hold)
// and its throw (move 10, entered from standing C).
#include "fighters/tserto/tserto.h"

#include "fighters/tserto/tserto_data.h"
#include "state/game_state.h"

using namespace serto_rows;

void Tserto::SetThrowData() {
  TThrowMove& t = ThrowMove;
  t.Present = true;
  t.Keys = {{2, SertoCell("throw 1"), 2, -6},      {6, SertoCell("throw grab"), -1, 8},
            {20, SertoCell("throw 1")},            {115, SertoCell("throw turn"), 1},
            {123, SertoCell("throw carry")},       {129, SertoCell("throw fling")}};
  t.GrabFrame = 6;
  t.GrabReach = 6;
  t.GrabWidth = 24;
  t.GrabHeight = 20;
  t.ThrowFrame = 102;
  t.HoldDistance = 43;
  t.StunDrainFrom = 123;
  t.StunDrainTo = 133;
  t.WhiffEndFrame = 38;
  t.EndFrame = 143;  // after frame 142
}

// The normals from their rows, the specials; the throw and the release moves are the
// framework's.
std::span<const TMoveRow> Tserto::MoveTable() {
  static constexpr TMoveRow kRows[] = {
      NormalMoveRow(1, StandA),
      NormalMoveRow(2, StandB),
      MoveRow(3, Routine<&Tserto::MoveStandC>()),
      NormalMoveRow(4, CrouchA),
      NormalMoveRow(5, CrouchB),
      NormalMoveRow(6, CrouchC),
      NormalMoveRow(7, AirA),
      NormalMoveRow(8, AirB),
      NormalMoveRow(9, AirC),
      MoveRows(21, 23, Routine<&Tserto::MoveRollSwitch>()),
      MoveRows(24, 26, Routine<&Tserto::MoveNeckThrow>()),
      MoveRows(27, 29, Routine<&Tserto::MoveSpear>()),
      MoveRows(30, 32, Routine<&Tserto::MoveAirSlash>()),
      MoveRow(mvGuardCancel, Routine<&Tserto::MoveGuardCancel>()),
      MoveRow(66, Routine<&Tserto::MoveSuper>()),
  };
  return kRows;
}

// Standing C turns into the throw on its first frame when the opponent is close.
void Tserto::MoveStandC() {
  if (Self().MoveFrame == 1 && Self().HitPause <= 0 && StandCThrows()) return;
  RunNormal(StandC);
}

// Standing C with a direction held turns into the throw on its first frame when the
// opponent's body is within reach and it is not guarding.
bool Tserto::StandCThrows() {
  TPlayerStatus& s = Self();
  if (Ctl().AxisX == 0 || Opp().GuardStance != 0) return false;
  const int32_t left = s.X + 5 * s.Facing - 15;
  if (!HitsOpponentBody(TRect{left, s.Y - 60, left + 34, s.Y})) return false;
  s.Move = mvThrow;
  s.MoveFrame = 0;
  Ctl().ActionRank = 30;
  return true;
}

// What the rows do not hold: the boxes placed by their own rule, the buffer windows
// on frames without a box, the rank drops, crouch C's jump cancel and air C's poses.
void Tserto::NormalFrame(int32_t move, int32_t f, int32_t box) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const float dir = F32(s.SpriteDir);
  switch (move) {
    case 2:
      if (f == 5) c.BufferWindow = 12;
      if (f == 8) SpawnObject(serto::okMediumBox, s.X + 39 * s.SpriteDir, s.Y - 42, 121);
      break;
    case 3:
      if (f == 1) SpawnObject(serto::okStandSlash, s.X + 38 * s.SpriteDir, s.Y - 47);
      if (f == 11) PlayRandomVoice({5, 8, -1});
      break;
    case 4:
      // The crouching box is stronger and can be guarded only crouching (a full row
      // spawned nothing: the scratch slot takes the change).
      if (f == 5) {
        Object(box).Damage = 81;
        Object(box).GuardMask = 5;
      }
      break;
    case 5:
      if (f == 1) SpawnObject(serto::okLowSlash, s.X + 32 * s.SpriteDir, s.Y - 31);
      if (f == 7) c.BufferWindow = 10;
      break;
    case 6:
      if (f == 14) SpawnObject(serto::okSweepBox, s.X + 45 * s.SpriteDir, s.Y - 23);
      if (f >= 18 && c.KeyUp > 0 && s.MoveHit != 0) {
        SetBasicState(bsAirborne);
        s.JumpVelocity = -6;
        s.Move = 0;
        s.HitStunFrames = 1;  // the high jump at the take-off
        SpawnObject(okAfterImageEmitter, 999, 0);
        c.ActionRank = 9;
      }
      break;
    case 7:
      if (f == 5) {
        SpawnObject(serto::okAirABox, 16, -26);
        c.BufferWindow = 10;
      }
      if (f == 6) c.ActionRank -= 12;
      if (f == 12) s.DrawShiftX = 0;
      break;
    case 8:
      if (f == 5) SpawnObject(serto::okAirBSlash, 38, -38);
      if (f == 13) c.ActionRank -= 2;
      break;
    case 9:
      if (f == 1 && s.VelocityY > 0) {  // falling: the fall starts over, slower
        s.AirTime = 0;
        s.JumpVelocity = s.VelocityY - 2;
      }
      if (f == 12) s.SpriteAngle = 0.07f * dir;
      if (f == 14) {
        s.SpriteAngle = 0.02f * dir;
        SpawnObject(serto::okAirCSlash, 30, -43);
      }
      if (f == 15) s.SpriteAngle = 0.0f;
      if (f == 22 || f == 25 || f == 28) {
        const int32_t i = (f - 22) / 3;
        constexpr float angles[3] = {-0.12f, -0.24f, -0.36f};
        constexpr int32_t shiftX[3] = {-9, -11, -14};
        constexpr int32_t shiftY[3] = {-14, -6, 0};
        s.SpriteAngle = angles[i] * dir;
        s.DrawShiftX = shiftX[i] * s.SpriteDir;
        s.DrawShiftY = shiftY[i];
      }
      break;
    default:
      break;
  }
}

// The throw's own steps: the whiff's voice, the turn, the carry, the fling's release
// object and the throw's hit.
void Tserto::ThrowMoveFrame(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& v = Opp();
  switch (f) {
    case 2:
      Ctl().ActionRank = 99;
      AddCharge(6);
      break;
    case 6:
      if (s.MoveFrame == ThrowMove.ThrowFrame) s.VelocityX = 6 * s.SpriteDir;  // it connected
      break;
    case 20:
      PlayRandomVoice({11, 11, 10});
      break;
    case 115:
      s.SpriteDir = -s.SpriteDir;
      PlayRandomVoice({7, 5, -1});
      break;
    case 129:
      s.Facing = -s.Facing;
      SpawnObject(serto::okHoldGuard, 0, 0, 0, 0);
      break;
    case 134:
      v.Juggled = 0;
      LetVictimGo();
      s.Invulnerable = 0;
      v.SpriteDir = -v.SpriteDir;
      TakeHit(Opponent, bsHitStun, 45, 30, 5 * s.Facing, s.Y - 30, 7, 39, 7, 1);
      break;
    case 143:
      s.NoPush = 0;
      break;
    default:
      break;
  }
  if (f == 123) s.VelocityX = -6 * s.SpriteDir;
  if (f >= 123 && f <= 133) v.X -= s.VelocityX;
}
