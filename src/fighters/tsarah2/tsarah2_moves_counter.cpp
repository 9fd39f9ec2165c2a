// Tsarah2's guard-cancel counter (move 105): against an opponent rising or hanging in
// the air it becomes the anti-air claw rush (106); otherwise a step back and a dash
// whose box, once it hits, leads into four ice spears.
#include "battle/effects.h"
#include "fighters/tsarah2/tsarah2.h"
#include "state/game_state.h"

void Tsarah2::MoveYukiyanagi() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const TPlayerStatus& o = Opp();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  const float d = F32(dir);
  switch (f) {
    case 1: {
      // Invulnerable: the ground form keeps it to its end.
      static constexpr TMoveOpening kAntiAir{.Sheet = 3, .Cell = SC2(s2Claw1), .Shift = 0, .Rank = 25, .Recovery = 6,
                                             .Invulnerable = 1, .Name = "雪柳", .Charge = 20};
      static constexpr TMoveOpening kGround{.Sheet = 3, .Cell = SC2(s2Counter1), .Shift = 0, .Rank = 25, .Recovery = 6,
                                            .Invulnerable = 1, .Name = "白椿", .Charge = 20};
      if (o.Airborne != 0 && o.VelocityY < 3) {  // the anti-air form goes on as move 106
        OpenMove(kAntiAir);
        s.Move = 106;
        s.MoveFrame = 9;
      } else {
        OpenMove(kGround);
        s.VelocityX = -3 * dir;
        s.MoveFrame = 4;
      }
      PlayRandomVoice({28, 11});
      break;
    }
    case 10:
      Pose(s2Counter2);
      s.VelocityX = -dir;
      break;
    case 13:
      s.VelocityX = 0;
      break;
    case 16:
      Pose(s2Counter3, 14);
      s.VelocityX = 15 * dir;
      s.NoPush = 1;
      SpawnObject(s2kCounterBox, s.X + 5 * dir, s.Y - 29);
      GuardCancelHit = 0;
      Wave(swChari, 1.0f);
      break;
    case 22:
      s.VelocityX = 11 * dir;
      break;
    case 25:
      Pose(s2Counter4, 20, 1);
      s.VelocityX = 5 * dir;
      s.NoPush = 0;
      break;
    case 28:
      Pose(s2Counter5, 16, 3);
      s.VelocityX = 2 * dir;
      break;
    case 33:
      s.VelocityX = 0;
      break;
    case 37:
      Pose(s2Counter6, 4);
      s.SpriteDir = s.Facing;
      break;
    case 44:
      if (GuardCancelHit > 0) {
        Pose(s2Counter7, 0, 1);
      } else {
        s.MoveFrame = 100;  // ends on the next frame
      }
      break;
    case 50:
      Pose(s2Counter8);
      SpawnObject(s2kIceSpear, s.X + 170 * dir, s.Y - 92, s.Facing, -0.2f * d - 0.25f);
      break;
    case 56:
      SpawnObject(s2kIceSpear, s.X + 170 * dir, s.Y - 72, s.Facing, -0.23f * d - 0.25f);
      break;
    case 62:
      SpawnObject(s2kIceSpear, s.X + 170 * dir, s.Y - 122, s.Facing, -0.18f * d - 0.25f);
      break;
    case 68:
      SpawnObject(s2kIceSpear, s.X + 170 * dir, s.Y - 112, s.Facing, -0.21f * d - 0.25f);
      break;
    default:
      break;
  }
  if (f >= 99 && s.Move == 105) {
    s.Move = 0;
    SetBasicState(bsStand);
    return;
  }
  if (f >= 27 && f <= 51) {  // she keeps facing the opponent
    if (o.X > s.X) s.Facing = 1;
    if (o.X < s.X) s.Facing = -1;
  }
  s.X += s.VelocityX;
  DashDust();
}
