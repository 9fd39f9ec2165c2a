// Tsarah2's throw (move 10): a hop that grabs on one frame, then a slam — always the
// first throw of a round — or a lift that ends in the follow-up dash (move 36).
#include "battle/effects.h"
#include "fighters/tsarah2/tsarah2.h"
#include "state/game_state.h"

// The opponent's HitStunFrames doubles as its pose number while it is held; -1 keeps the pose it
// has and changes only the angle. The angle is mirrored by her SpriteDir, so one set of values
// serves both sides.
void Tsarah2::PoseVictim(int32_t pose, float angle) {
  TPlayerStatus& o = Opp();
  if (pose >= 0) o.HitStunFrames = pose;
  o.SpriteAngle = angle * F32(Self().SpriteDir);
}

// MoveFrame serves as a script position that the helpers jump forward: 1-100 is the hop, a grab
// jumps to 106, frame 117 picks the ending, the slam runs on below 300 and the lift from 300 up.
void Tsarah2::MoveThrow() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  if (f == 1) {  // the hop
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = SC2(s2ThrowHop1), .Rank = 99, .Charge = 6};
    OpenMove(kOpening);
    s.VelocityX = dir;
    s.JumpVelocity = -4;
    s.AirTime = 0;
    s.GravityDivisor = 44;
    s.Airborne = 1;
    s.NoPush = 1;
    return;
  }
  // The landing test must not run until the hop is under way, so it starts on frame 3.
  if (f <= 2) return;
  if (f <= 100) {
    // Still being below frame 101 when she lands means nothing was grabbed. A grab clears Airborne
    // too, but it also moves MoveFrame past this branch.
    if (s.Airborne == 0) {  // the throw missed
      s.Move = 0;
      SetBasicState(bsLanding);
      return;
    }
    if (f == 6) SetSpriteCell(SC2(s2ThrowHop2));
    if (f == 11) ThrowGrab();
    s.X += s.VelocityX;
    return;
  }
  // Covers the hold and the slam up to its release; the lift drains the gauge itself once its
  // frames pass 300.
  if (f <= 183) o.StunGauge -= 3;
  if (f == 117) {
    // ThrowCount has to be tested before it is raised. With a count of 1 or more, a selector of 0
    // gives the lift and 1, 2 or 3 the slam.
    const bool slam = s.HitStunFrames > 0 || ThrowCount == 0;  // the first throw of a round always slams
    ThrowCount += 1;
    if (!slam) {
      ThrowLift();
      return;
    }
  }
  if (f < 300) {
    ThrowSlam();
  } else {
    ThrowLift();
  }
}

// The grab on frame 11: an opponent on the ground whose body is in the small box
// below her is seized; the frame of the grab picks the ending (and a voice).
void Tsarah2::ThrowGrab() {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t dir = s.SpriteDir;
  // The box reaches 12 to either side of a point 6 ahead of her: at X 200 and Facing 1 it spans
  // 194 to 218, from 20 above her Y down to it. A juggled opponent cannot be grabbed.
  if (o.Juggled != 0 || !HitsOpponentBody(Bounds(s.X + 6 * s.Facing - 12, s.Y - 20, 24, 20))) return;
  SystemSound("wgua.wav", 3, 0.8f);
  s.MoveFrame = 106;
  s.NoPush = 1;
  s.Invulnerable = 1;
  PlayerControl[Opponent].ActionRank = 999;
  HoldVictim();
  // She moves before the opponent is placed, since its X is taken from hers: from 200 with dir 1
  // she goes to 205 and the opponent to 213.
  s.X += 5 * dir;
  ForceState(bsThrown, Opponent);
  o.HitStunFrames = 4;
  o.X = s.X + 8 * dir;
  o.Airborne = 0;
  o.DrawShiftY = 0;
  s.Airborne = 0;
  SetSpriteCell(SC2(s2ThrowGrab));
  s.DrawShiftY = -10;
  // A fixed height, so both endings start from the same place wherever in the hop she made the
  // grab.
  s.Y = 350;
  s.SheetIndex = 3;
  // Her own HitStunFrames must stay untouched until frame 117 reads it. FightFrame 103 gives 3, a
  // slam; 104 gives 0, which can be a lift and plays no voice here.
  s.HitStunFrames = FightFrame % 4;  // the ending's selector
  if (s.HitStunFrames > 0) PlayRandomVoice({34, 10, 10, 7});
}

// Each key frame sets her picture and usually the opponent's pose and place by hand. Frames
// without a case only slide her, and only late in the slam.
void Tsarah2::ThrowSlam() {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t f = s.MoveFrame;
  int32_t dir = s.SpriteDir;
  bool key = true;
  switch (f) {
    case 117:
      SetSpriteCellShifted(SC2(s2Slam1), -12);
      s.DrawShiftY = -12;
      s.X -= 3 * dir;
      SystemSound("wkaze1.wav", 3, 0.9f);
      break;
    case 120:
      s.SpriteAngle = -0.06f * F32(dir);
      s.DrawShiftX = -15 * dir;
      s.DrawShiftY = -14;
      s.Y = 360;
      PoseVictim(2, -0.03f);
      o.DrawShiftY = -1;
      break;
    case 122:
      s.SpriteAngle = -0.17f * F32(dir);
      s.DrawShiftX = -19 * dir;
      s.DrawShiftY = -7;
      PoseVictim(-1, -0.06f);
      o.SpriteDir = -dir;
      o.DrawShiftY = -8;
      break;
    case 124:
      SetSpriteCellShifted(SC2(s2Slam2), -16);
      s.SpriteAngle = 0.0f;
      s.DrawShiftY = 8;
      PoseVictim(0, -0.34f);
      PlaceVictim(-2, 366, -17);
      break;
    case 128:
      SetSpriteCellShifted(SC2(s2Slam3), -27);
      s.DrawShiftY = 8;
      PoseVictim(-1, -0.53f);
      PlaceVictim(-22, 368, -42);
      break;
    case 132:
      SetSpriteCellShifted(SC2(s2Slam4), -41);
      PoseVictim(2, -0.6f);
      PlaceVictim(-62, 370, -6);
      SpawnObject(s2kThrowSwing, s.X - 53 * dir, s.Y - 52);
      break;
    case 136:  // the impact
      SetSpriteCellShifted(SC2(s2Slam5), -4);
      // She steps back before the opponent is placed, which keeps it where frame 132 put it: from
      // X 300 it stood at 300 - 62 = 238, and now 270 - 32 = 238.
      s.X -= 30 * dir;
      s.DrawShiftY = -1;
      s.Y = 370;
      s.VelocityX = 0;
      TakeHit(Opponent, bsThrown, 315, 400, 0, s.Y, 4, 24, 7, 1);
      PoseVictim(2, -0.7f);
      PlaceVictim(-32, 370, 26);
      BattleEffects->SpawnEffect(3, o.X + 5 * dir, s.Y - 20, dir);
      BattleEffects->SpawnEffect(9, 0, 6, 15);
      break;
    case 139:
      PoseVictim(7, 0.0f);
      PlaceVictim(-38, 370, o.DownShiftY - 3);
      break;
    case 144:
      PoseVictim(1, -0.75f);
      o.X = s.X - 38 * dir;
      o.DrawShiftY = 22;
      break;
    case 150:
      PoseVictim(7, 0.0f);
      o.X = s.X - 38 * dir;
      o.DrawShiftY = o.DownShiftY - 2;
      // Skips ahead, so the turn at 164 follows seven frames after this one.
      s.MoveFrame = 157;
      break;
    case 164:
      s.SpriteDir = -s.SpriteDir;  // she turns
      // dir has to be read again after the turn. The negative speeds below then carry her
      // backwards, away from the opponent she now faces.
      dir = s.SpriteDir;
      SetSpriteCellShifted(SC2(s2SlamTurn), 11);
      s.SheetIndex = 0;
      s.DrawShiftY = 0;
      s.VelocityX = -5 * dir;
      s.X -= 15 * dir;
      break;
    case 169:
      SetSpriteCellShifted(SC2(s2Slam6), 6);
      s.VelocityX = -3 * dir;
      break;
    case 173:
      SetSpriteCellShifted(SC2(s2Slam7), 0);
      s.SheetIndex = 3;
      s.VelocityX = 0;
      break;
    case 179:
      SetSpriteCellShifted(SC2(s2Slam8), -2);
      s.VelocityX = 0;
      break;
    case 183:  // the release: the opponent lies on in its launched state
      s.Invulnerable = 0;
      s.NoPush = 0;
      LetVictimGo();
      o.BasicState = bsLaunched;
      o.StateFrame = 110;
      break;
    case 191:
      s.NoPush = 0;
      s.Move = 0;
      SetBasicState(bsStand);
      return;
    default:
      key = false;
      break;
  }
  // Key frames do not slide. After the 15 pixel step at 164, frames 165-168 add 5 each and 170-172
  // add 3 each, 44 in all.
  if (f >= 141 && f <= 190 && !key) s.X += s.VelocityX;
}

// Unlike the slam, this mostly nudges the opponent by relative steps, so its place depends on each
// earlier key frame having run. Her own velocity is applied on every call.
void Tsarah2::ThrowLift() {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  // Frame 117 is left out because MoveThrow has already drained the gauge for it.
  if (f > 300) o.StunGauge -= 3;
  switch (f) {
    case 117:
      SetSpriteCellShifted(SC2(s2Lift1), 0);
      s.SheetIndex = 4;
      s.VelocityX = dir;
      s.DrawShiftY = 4;
      s.Y -= 4;
      // From here MoveThrow's test against 300 sends each later frame to this method.
      s.MoveFrame = 300;
      PoseVictim(4, 0.04f);
      break;
    case 306:
      SetSpriteCellShifted(SC2(s2Lift2), 0);
      s.VelocityX = 2 * dir;
      // No upward speed: she starts this drop from rest, unlike the opening hop with its -4.
      s.JumpVelocity = 0;
      s.Airborne = 1;
      s.AirTime = 0;
      s.GravityDivisor = 38;
      PoseVictim(0, -0.03f);
      o.X -= 3 * dir;
      o.DrawShiftY = -3;
      break;
    case 310:
      SetSpriteCellShifted(SC2(s2Lift3), 0);
      PoseVictim(-1, 0.04f);
      o.X += 6 * dir;
      o.DrawShiftY = 0;
      break;
    case 314:
      SetSpriteCellShifted(SC2(s2Lift2), 0);
      s.MoveFrame = 330;
      o.X += 3 * dir;
      PoseVictim(-1, 0.11f);
      o.DrawShiftY = 6;
      break;
    case 334:  // the impact
      SetSpriteCellShifted(SC2(s2Lift4), 3);
      s.VelocityX = 0;
      s.DrawShiftY = 5;
      TakeHit(Opponent, bsThrown, 199, 420, 0, s.Y, 4, 24, 7, 1);
      PoseVictim(0, 0.19f);
      o.X += 3 * dir;
      o.DrawShiftY = 18;
      BattleEffects->SpawnEffect(3, o.X, s.Y - 8, dir);
      BattleEffects->SpawnEffect(9, 0, 4, 10);
      s.HitPause = 10;
      break;
    case 338:
      SetSpriteCellShifted(SC2(s2Lift5), 0);
      PoseVictim(1, -0.75f);
      o.DrawShiftY = 23;
      PlayRandomVoice({58, 59});
      break;
    case 342:
      SetSpriteCellShifted(SC2(s2Lift6), 0);
      PoseVictim(7, 0.0f);
      o.DrawShiftY = o.DownShiftY - 2;
      break;
    case 347:
      SetSpriteCellShifted(SC2(s2Lift7), 0);
      break;
    case 373:
      SetSpriteCellShifted(SC2(s2Lift8), 6);
      PlayVoice(17, 1.0f);
      break;
    case 380:
      // This ending never releases the opponent itself; move 36 does so on its frame 136.
      StartMove(36);
      HoldVictim();  // the follow-up dash holds on
      break;
    default:
      break;
  }
  // Sinks the opponent between key frames: 0 at 310 becomes 3 by 313, frame 314 sets 6 and makes
  // it 7, and 331-333 bring it to 10 before the impact sets 18.
  if (f > 310 && f < 334) o.DrawShiftY += 1;
  s.X += s.VelocityX;
}

// The offset runs along her SpriteDir, so negative values lie behind her: -62 from X 300 gives 238
// facing right and 362 facing left. Set her X first.
void Tsarah2::PlaceVictim(int32_t behind, int32_t y, int32_t shiftY) {
  TPlayerStatus& o = Opp();
  o.X = Self().X + behind * Self().SpriteDir;
  o.Y = y;
  o.DrawShiftY = shiftY;
}

// The leap away that the throw's follow-up dash (36) and the back leap (63) share, by
// step k (the dash's frame numbers; the back leap runs each four frames later): a
// hop with a long, low dash that leaves shard trails. `trailDy16` is the height of
// step 16's trail.
void Tsarah2::LeapStep(int32_t k, int32_t trailDy16) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  switch (k) {
    case 2:
      SetSpriteCellShifted(SC2(s2FollowUp1), 0);
      s.Airborne = 1;
      // A smaller Y is higher up, and the higher she starts the weaker the leap: Y 90 gives -3,
      // 120 gives -6, and 150 or more gives -10.
      s.JumpVelocity = s.Y < 100 ? -3 : s.Y < 150 ? -6 : -10;
      s.AirTime = 0;
      s.GravityDivisor = 18;
      s.VelocityX = 7 * dir;
      Wave(swMecha, 1.1f);
      SpawnObject(s2kShardTrail, s.X, s.Y - 35, dir, -0.13f);
      break;
    case 7:
      SetSpriteCellShifted(SC2(s2FollowUp2), 0);
      s.VelocityX = 10 * dir;
      // The protection given by LeapStart ends here, early in the leap.
      s.Invulnerable = 0;
      SpawnObject(s2kShardTrail, s.X, s.Y - 25, dir, -0.06f);
      break;
    case 12:
      SetSpriteCellShifted(SC2(s2FollowUp3), 0);
      s.VelocityX = 9 * dir;
      SpawnObject(s2kShardTrail, s.X, s.Y - 25, dir);
      break;
    case 16:
      SetSpriteCellShifted(SC2(s2FollowUp4), 0);
      s.SpriteAngle = 0.24f * F32(dir);
      s.VelocityX = 6 * dir;
      SpawnObject(s2kShardTrail, s.X, s.Y - trailDy16, dir, 0.07f);
      break;
    case 20:
      SetSpriteCellShifted(SC2(s2FollowUp5), 0);
      s.SpriteAngle = 0.26f * F32(dir);
      SpawnObject(s2kShardTrail, s.X, s.Y - 20, dir, 0.12f);
      s.VelocityX = 4 * dir;
      break;
    case 24:
      SetSpriteCellShifted(SC2(s2FollowUp6), 0);
      // This tilt stays after the last step, so the calling move has to clear it; move 36 does so
      // on landing.
      s.SpriteAngle = 0.08f * F32(dir);
      break;
    default:
      break;
  }
}

// The first frame of both: she turns away from the opponent, invulnerable.
void Tsarah2::LeapStart() {
  TPlayerStatus& s = Self();
  SetSpriteCellShifted(SC2(s2DashStart), 0);
  s.SheetIndex = 2;
  // Only SpriteDir turns; Facing keeps pointing as before. Travel therefore follows SpriteDir,
  // while move 36 aims its hit by Facing.
  s.SpriteDir = -s.SpriteDir;
  s.Invulnerable = 1;
  Ctl().ActionRank = 15;
}

// Move 36: she turns away and dashes off, striking the thrown opponent once on the
// way and leaving frost blades; landed, she faces the opponent and lets it go.
void Tsarah2::MoveThrowFollowUp() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t f = s.MoveFrame;
  if (f == 1) LeapStart();
  LeapStep(f, 23);
  // Read after LeapStart, so that dir is the direction of the leap and not the one she had before
  // turning.
  const int32_t dir = s.SpriteDir;
  switch (f) {
    case 2:
      s.NoPush = 0;
      break;
    case 12:
      // No box is tested here: the blow lands on this frame wherever the opponent is.
      TakeHit(Opponent, bsLaunched, 11, 59, 2 * s.Facing, s.Y, 4, 29, 7, 0);
      BattleEffects->SpawnEffect(2, o.X - 5 * dir, 362, s.Facing);
      break;
    case 105:
      s.VelocityX = 0;
      break;
    case 112:
      SetSpriteCellShifted(SC2(s2FollowUp7), 0);
      s.SheetIndex = 0;
      break;
    case 118:
      SetSpriteCellShifted(SC2(s2FollowUp8), 0);
      s.SheetIndex = 4;
      break;
    case 124:
      SetSpriteCellShifted(SC2(s2FollowUp9), 0);
      break;
    case 136:  // lets the opponent go
      SetSpriteCellShifted(SC2(s2FollowUp10), 0);
      s.Invulnerable = 0;
      s.NoPush = 0;
      LetVictimGo();
      break;
    case 183:
      s.Move = 0;
      SetBasicState(bsStand);
      return;
    default:
      break;
  }
  // Odd frames 1 to 21 leave eleven blades, their last value running from about -0.02 to -0.24.
  if (f <= 21 && (f & 1) != 0) {
    SpawnObject(s2kFrostBlade, s.X - 8 * s.Facing, s.Y - 21, 0, -0.01f - F32(f) / 90.0f);
  }
  // The lower bound keeps the grounded first frame from counting as a landing. Setting MoveFrame
  // to 100 makes this run once and starts the recovery keys from 105 on.
  if (f >= 22 && f <= 100 && s.Airborne == 0) {  // lands facing the opponent again
    s.MoveFrame = 100;
    SetSpriteCellShifted(SC2(s2FollowUpLanding), 0);
    s.SheetIndex = 1;
    s.VelocityX = 2 * dir;
    s.SpriteAngle = 0.0f;
    s.DrawShiftY = 0;
    // dir still holds the old direction, so she slides on away from the opponent while facing it:
    // 2 pixels on this frame and on each of 101-104, 10 in all.
    s.SpriteDir = -s.SpriteDir;
    SystemSound("wsto.wav", 3, 1.0f);
  }
  s.X += s.VelocityX;
}
