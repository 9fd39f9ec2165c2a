// Tchain's special moves: the flame kicks (21-23 and the guard cancel 105), the
// fireball (24-26), the flame rush (27-29) and the phoenix pillar (30-32), with their
// EX versions and the use of stocks.
//
// Each holds in hit pause and moves the fighter by VelocityX at the end of every frame
// it runs.
#include "fighters/tchain/tchain.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {


// The fireball of each strength: kind 12's speed, hits, damage and scale, the muzzle
// flash's scale, the voice list and the recoil (× −SpriteDir).
struct TFireball {
  int32_t Speed, Hits, Damage;
  float Scale, FlashScale;
  int32_t Voices[3];
  // How many leading entries of Voices count. The third row has 2, so the 0 at its end is filler
  // and is not passed on.
  int32_t VoiceCount;
  int32_t Recoil;
};
// Indexed by Move - 24, so the rows stand in the order of moves 24, 25 and 26. A new strength
// would need both a row here and a dispatch row.
constexpr TFireball Fireballs[3] = {
    {8, 1, 276, 1.2f, 1.0f, {8, 9, -1}, 3, 1},
    {7, 2, 167, 1.5f, 1.1f, {7, 9, 34}, 3, 2},
    {6, 3, 149, 2.4f, 1.2f, {7, 34, 0}, 2, 5},
};

// The pillars of each phoenix pillar: kind 31's x (× Facing), y, speed and angle, its
// strike delay and its end age (the stock bonus added).
struct TPillar {
  int32_t X, Y, Speed;
  float Angle;
  int32_t StrikeDelay, EndAge;
};
// The end age counts from the same start as the strike delay, and only the end age is stretched by
// the bonus: this pillar has 40 and 51, or 40 and 71 with a bonus of 20.
constexpr TPillar PillarLow{19, -106, 2, -0.22f, 40, 51};
constexpr TPillar PillarWide{22, -98, 4, -0.18f, 90, 101};
constexpr TPillar PillarExFirst{19, -106, 2, -0.22f, 70, 81};
constexpr TPillar PillarExSecond{19, -106, 4, -0.18f, 100, 121};

// A voice list of a table row, played as one random pick.
void PlayFromList(Tcch& f, const TFireball& b) {
  // The lists are written out in braces, so their length is fixed in the source and each count
  // needs its own call. A count other than 2 reads all three entries.
  if (b.VoiceCount == 2) {
    f.PlayRandomVoice({b.Voices[0], b.Voices[1]});
  } else {
    f.PlayRandomVoice({b.Voices[0], b.Voices[1], b.Voices[2]});
  }
}

}  // namespace


void Tchain::Flame(float angle, int32_t dx, int32_t dy) {
  const TPlayerStatus& s = Self();
  // The spawn call carries only a position, so the angle travels through this member and has to be
  // set first. Angle and dx are both mirrored: with Facing -1, an angle of 0.05 and dx 25 become
  // -0.05 and X - 25.
  FlameAngle = angle * static_cast<float>(s.Facing);
  SpawnObject(tkFlame, s.X + dx * s.Facing, s.Y + dy);
}

// The take-off of the short flame kick (21, 23 and the guard cancel).
void Tchain::FlameKickTakeOff() {
  // Runs on frame 8 of moves 21 and 23 and on frame 13 of the guard cancel. Both scripts begin
  // testing for a landing only after that frame, because until Airborne is set here the fighter
  // still counts as standing on the ground.
  TPlayerStatus& s = Self();
  Cell(MoveCells->KickA);
  Flame(0.05f, 25, -55);
  s.HitStunFrames = 0;
  s.JumpVelocity = -5;
  s.AirTime = -4;
  s.GravityDivisor = 40;
  s.Airborne = 1;
  s.VelocityX = s.Facing;
  s.Y -= 10;
  s.DrawShiftX = 6 * s.Facing;
  SystemSound("wflm.wav", 3, 1.2f);
}

namespace {

// The landing of a flame kick: on to the landing frames.
void KickLanding(TPlayerStatus& s, int32_t landingFrame) {
  // Called before the caller's switch, so a keyframe due on the landing frame is skipped. The
  // target lies one past the end of the caller's landing window, which keeps the landing from
  // firing again on the next frame.
  s.MoveFrame = landingFrame;
  s.VelocityX = 0;
  s.SpriteAngle = 0.0f;
}

}  // namespace

void Tchain::MoveEnshoKyaku() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  // Read once at the top, so it stays true for the rest of the frame on which the EX kick turns
  // Move into 22.
  const bool ex = s.Move == 23;
  const float facing = static_cast<float>(s.Facing);
  if (s.HitStunFrames > 0) s.HitStunFrames -= 1;
  // Frame 11 is safely after the take-off on frame 8; an earlier start would take the grounded
  // wind-up for a landing. A landing on frame 40 jumps to 101, and the move ends on 108, seven
  // frames later.
  if (s.MoveFrame >= 11 && s.MoveFrame <= 100 && s.Airborne == 0) {
    KickLanding(s, 101);
    if (MoveStyle.KickLandingRank) c.ActionRank = 15;
    SystemSound("wsto.wav", 3, 1.0f);
    Cell(cells.KickLanding);
  }
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Recovery = 8, .Name = "炎翔脚", .Charge = 20,
                                             .ExMove = 23, .ExName = "EX炎翔脚"};
      SheetCell(cells.Standing);
      OpenMove(kOpening);
      s.VelocityX = 0;
      break;
    }
    case 4:
      SheetCell(cells.Rising);
      if (ex) {
        ThawFlashObjects();
        PlayVoice(33, 1.0f);
      } else {
        PlayVoice(31, 1.08f);
      }
      break;
    case 8:
      FlameKickTakeOff();
      break;
    case 12:
      Cell(cells.KickB);
      Flame(-0.03f, 35, -55);
      break;
    case 16:
      s.SpriteAngle = -0.2f * facing;
      Flame(-0.09f, 20, -65);
      break;
    case 20:
      Cell(cells.KickA);
      s.SpriteAngle = 0.26f * facing;
      if (ex) {
        s.Invulnerable = 0;
        s.VelocityX = 3 * s.Facing;
      }
      break;
    case 25:
      // Sets the cell but not the sheet, so the sheet chosen with the rising cell on frame 4 is
      // still in use. The two cells must lie on the same sheet.
      SetSpriteCell(StateCells.Fall);
      s.SpriteAngle = 0.06f * facing;
      break;
    case 30:
      if (ex) {  // the second kick
        // Hands over to MoveEnshoKyakuMid, which the dispatcher enters at frame 10. That skips its
        // frames 1 and 7, so the move is not opened a second time and the HitReaction of 1 set
        // here survives to mark the kick as EX. A fighter who has already landed is past frame 100
        // and never gets here.
        s.Move = 22;
        s.MoveFrame = 9;
        s.HitReaction = 1;
        s.X += 8 * s.Facing;
        s.SpriteAngle = 0.0f;
      }
      // The optional rank is also the switch: while it is unset, as by default, there is neither
      // burst nor rank change. No stock is taken here.
      if (MoveStyle.KickReleaseRank && s.ReleaseMode == 2) {
        StockBurst();
        c.ActionRank = *MoveStyle.KickReleaseRank;
      }
      break;
    case 50:
      s.SpecialTimer = 99;
      break;
    default:
      break;
  }
  if (ex && s.MoveFrame % 6 == 0) SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
  s.X += s.VelocityX;
  if (s.MoveFrame == 108) EndMove();
}

// Runs either as move 22 from frame 1 or as the second half of move 23 from frame 10. HitReaction
// tells them apart: frame 1 clears it, while the EX kick arrives with 1.
void Tchain::MoveEnshoKyakuMid() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  const float facing = static_cast<float>(s.Facing);
  if (s.HitStunFrames > 0) s.HitStunFrames -= 1;
  // The window opens at 21 because the take-off is on frame 12. The landing lasts longer than the
  // short kick's: from 151 to 162, eleven frames against seven.
  if (s.MoveFrame >= 21 && s.MoveFrame <= 150 && s.Airborne == 0) {
    KickLanding(s, 151);
    if (MoveStyle.KickLandingRank) c.ActionRank = 15;
    SystemSound("wsto.wav", 3, 1.0f);
    Cell(cells.KickLanding);
  }
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Recovery = 11, .Charge = 20};
      SheetCell(cells.Standing);
      OpenMove(kOpening);
      s.VelocityX = 0;
      s.HitReaction = 0;
      break;
    }
    case 7:
      SheetCell(cells.Rising);
      // The opening gives no name, so it appears only now. A kick carried over from move 23 skips
      // this frame and keeps the name already set.
      MoveName = "炎翔脚";
      if (!VoicePlaying()) PlayRandomVoice({31, 30});
      if (MoveStyle.KickMidInvulnerable) s.Invulnerable = 1;
      break;
    case 12:
      Cell(cells.KickA);
      Flame(0.06f, 25, -55);
      s.HitStunFrames = 0;
      s.JumpVelocity = -7;
      s.AirTime = -6;
      s.GravityDivisor = 46;
      s.Airborne = 1;
      s.VelocityX = 2 * s.Facing;
      s.Y -= 10;
      s.DrawShiftX = 6 * s.Facing;
      SystemSound("wflm.wav", 3, 1.0f);
      break;
    case 16:
      Flame(0.0f, 30, -55);
      // Under the same style flag as frame 7, so with the flag off this script leaves Invulnerable
      // untouched.
      if (MoveStyle.KickMidInvulnerable) s.Invulnerable = 0;
      break;
    case 20:
      Flame(-0.03f, 30, -55);
      break;
    case 24:
      Cell(cells.KickB);
      Flame(-0.06f, 35, -55);
      break;
    case 28:
      s.VelocityX = s.Facing;
      s.SpriteAngle = -0.2f * facing;
      Flame(-0.09f, 20, -65);
      break;
    case 32:
      Cell(cells.KickA);
      s.SpriteAngle = 0.26f * facing;
      break;
    case 37:
      SetSpriteCell(StateCells.Fall);
      s.SpriteAngle = 0.06f * facing;
      break;
    case 45:
      s.SpecialTimer = 99;
      if (MoveStyle.KickMidReleaseRank && s.ReleaseMode == 2) {
        StockBurst();
        c.ActionRank = *MoveStyle.KickMidReleaseRank;
      }
      break;
    default:
      break;
  }
  // HitReaction stands in for the EX test here, since Move is 22 in both cases.
  if (s.HitReaction == 1 && s.MoveFrame % 6 == 0) SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
  s.X += s.VelocityX;
  if (s.MoveFrame == 162) EndMove();
}

// The guard cancel from the just defence: the short flame kick, later and invulnerable
// until its second flame has passed.
void Tchain::MoveJdcEnshoKyaku() {
  if (MoveHeld(MoveStyle.JdcPauseBuffer)) return;
  TPlayerStatus& s = Self();
  const TChainMoveCells& cells = *MoveCells;
  const float facing = static_cast<float>(s.Facing);
  if (s.HitStunFrames > 0) s.HitStunFrames -= 1;
  // The take-off comes on frame 13 here, five frames later than in the plain kick, so the landing
  // window starts later too. The landing leaves ActionRank alone, unlike the other kicks.
  if (s.MoveFrame >= 14 && s.MoveFrame <= 100 && s.Airborne == 0) {
    KickLanding(s, 101);
    SystemSound("wsto.wav", 3, 1.0f);
    Cell(cells.KickLanding);
  }
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Invulnerable = 1, .Name = "JDC炎翔脚"};
      SheetCell(cells.Standing);
      OpenMove(kOpening);
      s.VelocityX = 0;
      break;
    }
    case 7:
      SheetCell(cells.Rising);
      PlayVoice(30, 1.05f);
      break;
    case 13:
      FlameKickTakeOff();
      break;
    case 18:
      Cell(cells.KickB);
      Flame(-0.03f, 35, -55);
      break;
    case 22:
      s.SpriteAngle = -0.2f * facing;
      Flame(-0.09f, 20, -65);
      break;
    case 26:
      Cell(cells.KickA);
      s.SpriteAngle = 0.26f * facing;
      s.Invulnerable = 0;
      break;
    case 31:
      SetSpriteCell(StateCells.Fall);
      s.SpriteAngle = 0.06f * facing;
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
  if (s.MoveFrame == 108) EndMove();
}

// The fireball: its release frame T (kept in HitStunFrames) depends on the strength and,
// for the EX fireball, on a stock.
void Tchain::MoveMesshoDan() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  const int32_t f = s.MoveFrame;
  // Read anew each frame, so a fighter who lands while charging changes from the air cells to the
  // ground cells at the next cell change.
  const bool air = s.Airborne != 0;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Rank = 35, .Recovery = 15, .Name = "滅衝弾", .Charge = 20, .CountUse = 0};
    SheetCell(cells.Standing);
    OpenMove(kOpening);
    if (s.Move == 24) {
      s.HitStunFrames = 17;
    } else if (s.Move == 25) {
      s.HitStunFrames = 28;
    } else if (s.StockCount > 0 || s.ReleaseMode == 2) {
      // Super release gives the fast version without spending a stock. The move lasts until T +
      // 27, so the EX fireball takes 43 frames with T = 16 and 64 with T = 37.
      if (s.ReleaseMode != 2) s.StockCount -= 1;
      StockBurst();
      s.HitStunFrames = 16;
    } else {
      s.HitStunFrames = 37;  // without a stock the EX fireball comes out late
    }
  }
  // Taken after the opening so that frame 1 sees the new value. The script must not count
  // HitStunFrames down as the kicks do, since all later keyframes are measured from it.
  const int32_t t = s.HitStunFrames;
  if (f == 4) {
    SheetCell(air ? cells.ChargeAir[0] : cells.ChargeGround[0]);
    SpawnObject(tkChargeGlow, 35, -60, t - 5);
    s.DrawShiftX = 8 * s.Facing;
    s.VelocityX = 0;
  }
  if (f >= 12 && f <= t - 1) SheetCell(air ? cells.ChargeAir[1] : cells.ChargeGround[1]);
  if (f == t) {
    SheetCell(air ? cells.ReleaseAir : cells.ReleaseGround);
    s.DrawShiftX = 4 * s.Facing;
    // Clearing both jump values makes a fireball thrown in the air start its vertical motion
    // afresh at the release.
    s.AirTime = 0;
    s.JumpVelocity = 0;
    c.ActionRank = 25;
    // Stays in range because the dispatcher sends only moves 24 to 26 here.
    const TFireball& b = Fireballs[s.Move - 24];
    SpawnObject(tkFireball, b.Speed, b.Hits, b.Damage, b.Scale);
    SpawnObject(tkMuzzleFlash, s.X + 35 * s.Facing, s.Y - 60, 0, b.FlashScale);
    PlayFromList(*this, b);
    s.VelocityX = -b.Recoil * s.SpriteDir;
  }
  if (f == t + 14) {
    SheetCell(cells.FireballRecovery);
    c.ActionRank = 15;
  }
  if (f == t + 19) SheetCell(cells.Standing);
  s.X += s.VelocityX;
  // The recoil slides the fighter back on the ground, raising dust.
  if (s.Airborne == 0 && f % 4 == 3 && s.VelocityX != 0) {
    BattleEffects->SpawnEffect(8, s.X, s.Y, -s.SpriteDir);
    // One step towards zero every fourth frame, after that frame's movement. With T = 16 and a
    // recoil of 5, the speed drops on frames 19, 23, 27, 31 and 35, so the slide covers 20 + 16 +
    // 12 + 8 + 4 = 60.
    s.VelocityX += s.VelocityX > 0 ? -1 : 1;
  }
  if (f == t + 27) EndMove();
}

// The flame rush; its hit pause runs down twice as fast. The EX version repeats its
// rush once (HitStunFrames is the repeat allowance, HitReaction the voice set).
void Tchain::MoveSanrenge() {
  TPlayerStatus& s = Self();
  if (s.HitPause > 0) {
    // Takes the place of MoveHeld. The dispatcher has already advanced MoveFrame, so stepping it
    // back keeps the script on the same frame. A pause of 5 goes 3, 1, -1 and holds three frames;
    // an odd pause ends below zero, hence the test for > 0.
    s.HitPause -= 2;
    s.MoveFrame -= 1;
    return;
  }
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  const bool ex = s.Move == 29;
  const bool air = s.Airborne != 0;
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Recovery = 11, .Name = ChainNameSanrenge, .Charge = 25,
                                             .ExMove = 29, .ExName = ChainNameGorenbotaru};
      SheetCell(cells.CrouchStart);
      OpenMove(kOpening);
      s.VelocityX = 0;
      // Set for every strength, but only the EX version spends it, on frame 33.
      s.HitStunFrames = 1;
      s.HitReaction = 0;
      break;
    }
    case 2:
      if (ex) ThawFlashObjects();
      break;
    case 6:
      Cell(cells.Rising);
      s.VelocityX = 3 * s.Facing;
      s.JumpVelocity = -6;
      s.AirTime = 0;
      s.GravityDivisor = 43;
      s.Airborne = 1;
      if (!ex) {
        PlayRandomVoice({36, 2, -1});
      } else if (s.HitReaction == 1) {
        PlayRandomVoice({2, -1});
      } else {
        // Reached on the first pass, and again on the repeat if the first draw gave 0. A draw of 1
        // is kept and also selects the closing voice on frame 38.
        s.HitReaction = Random(2);
        if (s.HitReaction == 1) {
          PlayVoice(37, 1.0f);
        } else {
          PlayRandomVoice({2, -1});
        }
      }
      break;
    case 12:
      SetSpriteCellShifted(cells.Rush[0].Rect, 10);
      CarryFlag(Object(SpawnObject(tkHeavySlash, 1, 133, 1))).SetInt(1);
      s.Invulnerable = 0;
      c.ActionRank = 25;
      break;
    case 16:
      Cell(cells.Rush[1]);
      s.DrawShiftX = 0;
      break;
    case 20:
      Cell(cells.Rush[2]);
      break;
    case 22:
      Cell(cells.Rush[3]);
      break;
    case 24:
      Cell(cells.Rush[4]);
      s.VelocityX = 3 * s.Facing;
      if (!VoicePlaying() && s.HitReaction == 0) PlayRandomVoice({3, -1});
      break;
    case 27:
      Cell(cells.Rush[5]);
      s.DrawShiftX = 10 * s.Facing;
      CarryFlag(Object(SpawnObject(tkHeavySlash, 0, 109, 1))).SetInt(1);
      break;
    case 33:
      Cell(cells.Rush[6]);
      s.DrawShiftX = 5 * s.SpriteDir;
      if (ex && s.HitStunFrames == 1) {  // once more from frame 2
        // The dispatcher advances this to 2, so frame 1 is not run again and cannot restore the
        // allowance; otherwise the rush would loop. The EX move thus runs 33 + 70 = 103 frames
        // besides hit pause, against 71.
        s.MoveFrame = 1;
        s.HitStunFrames = 0;
      }
      break;
    case 38:
      Cell(cells.Rush[7]);
      s.DrawShiftX = 0;
      c.ActionRank = 15;
      if (s.HitReaction == 1) {
        PlayVoice(38, 1.0f);
      } else if (!VoicePlaying()) {
        PlayRandomVoice({5, 6});
      }
      break;
    case 43:
      if (air) {
        Cell(cells.AirFinish);
        s.AirTime = -2;
        s.JumpVelocity = -1;
        s.VelocityX = -4 * s.SpriteDir;
      } else {
        Cell(cells.GroundFinish);
        // On the ground the finish slows in steps on frames 47, 51 and 65: speeds 4, 3 and 2 cover
        // 16 + 12 + 28 = 56, and move 27 adds 7 more by keeping speed 1 to the end.
        s.VelocityX = 4 * s.SpriteDir;
      }
      s.DrawShiftX = 16 * s.SpriteDir;
      SpawnObject(tkFinalBlowFlame, s.X + 40 * s.Facing, 0, s.Move == 27 ? 0 : 1);
      break;
    case 47:
      if (!air) s.VelocityX -= s.SpriteDir;
      break;
    case 51:
      if (air) {
        s.VelocityX = -2 * s.SpriteDir;
      } else {
        s.VelocityX -= s.SpriteDir;
      }
      s.SpecialTimer = 24;
      break;
    case 65:
      if (!air) {
        Cell(cells.RushEnd);
        s.VelocityX = s.Move == 27 ? s.SpriteDir : 0;
      }
      break;
    default:
      break;
  }
  if (ex && s.MoveFrame % 6 == 0) SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
  s.X += s.VelocityX;
  if (s.MoveFrame == 71) EndMove();
}

// The phoenix pillar. A stock (or super release) adds the bonus B (in HitStunFrames)
// to the pillars' lives, and the EX version needs one to flash and send two pillars.
void Tchain::MoveRakuhoJin() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  switch (s.MoveFrame) {
    case 1:
      // Cleared first because frame 13 reads it as the bonus, and without a stock nothing else
      // sets it.
      s.HitStunFrames = 0;
      MoveName = "落鳳陣";
      PlayRandomVoice({3, 8, 39});
      if (s.StockCount > 0 || s.ReleaseMode == 2) {
        if (s.ReleaseMode != 2) s.StockCount -= 1;
        StockBurst();
        s.HitStunFrames = 20;
        if (s.Move == 32) {
          // Tested before this move's own 20 charge is added, so 490 is not enough. The stock is
          // already spent by then.
          if (s.Charge >= 500) {
            StartExFlash();
            MoveName = "EX落鳳陣";
          } else {
            // Moves 30 to 32 share this routine, so the script simply carries on as the wide
            // pillar, with the bonus of 20 kept.
            s.Move = 31;
          }
        }
      }
      SheetCell(cells.Standing);
      AddCharge(20);
      c.ActionRank = 30;
      s.SpecialTimer = 99;
      CountMoveUse(0);
      break;
    case 4:
      SheetCell(cells.Summon[0]);
      SpawnObject(tkChargeGlow, 35, -60, 4);
      s.DrawShiftX = 8 * s.SpriteDir;
      s.VelocityX = 0;
      // Move 32 started without a stock has begun no flash, so the frozen state is checked as well
      // as the move.
      if (s.Move == 32 && s.ObjectsFrozen != 0) ThawFlashObjects();
      break;
    case 8:
      Cell(cells.Summon[1]);
      break;
    case 13: {
      Cell(s.Move == 31 ? cells.WideCasting : cells.Casting);
      SpawnObject(tkChargeGlow, 20, -100, 4);
      s.DrawShiftX = 4 * s.SpriteDir;
      s.AirTime = 0;
      s.JumpVelocity = 0;
      const int32_t bonus = s.HitStunFrames;
      // The spawn call takes no delay or end age, so both are written into the new object right
      // after it is made.
      auto pillar = [this, &s, bonus](const TPillar& p) {
        TBattleObject& o = Object(SpawnObject(tkPillar, p.X * s.Facing, p.Y, p.Speed, p.Angle));
        StrikeDelay(o).SetInt(p.StrikeDelay);
        EndAge(o).SetInt(bonus + p.EndAge);
      };
      if (s.Move == 30) {
        pillar(PillarLow);
      } else if (s.Move == 31) {
        pillar(PillarWide);
      } else {
        pillar(PillarExFirst);
        // A bonus above zero means a stock or super release was used. Without one, move 32 still
        // runs but sends only the first pillar.
        if (bonus > 0) pillar(PillarExSecond);
      }
      break;
    }
    case 27:
      SheetCell(cells.PillarRecovery);
      c.ActionRank = 9;
      break;
    case 31:
      SheetCell(cells.Standing);
      break;
    case 37:
      EndMove();
      break;
    default:
      break;
  }
  // Nothing in this script sets a speed after frame 4 clears it, so this mainly carries the
  // fighter's incoming speed through frames 1 to 3.
  s.X += s.VelocityX;
}
