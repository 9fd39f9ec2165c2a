// Tkanna's supers: 散前謳歌 (move 66: a dash that catches, an automatic combo, and
// either the rising blade or the strong finish) and 奥義 朧舞 (move 68: a fading
// counter out of the just defence that holds the opponent for the cinematic).
#include <cstdlib>

#include "fighters/tkanna/tkanna.h"
#include "fighters/tkanna/tkanna_data.h"
#include "state/game_state.h"

using namespace kanna_poses;

// --- move 66, 散前謳歌 -----------------------------------------------------------------

void Tkanna::SuperSanzenOuka() {
  if (MoveHeld()) return;
  // MoveFrame doubles as the phase selector: below 200 is the start-up and dash, 200 to 499 the
  // combo, 500 and up the strong finish. A phase hands over by writing MoveFrame, and since f is a
  // copy, the jump takes effect on the next call.
  const int32_t f = Self().MoveFrame;
  if (f < 200) {
    SanzenStartUp(f);
  } else if (f < 500) {
    SanzenCombo(f);
  } else {
    SanzenFinish(f);
  }
}

// A start-up that catches nobody runs through to frame 85 and ends the move there. A catch jumps
// MoveFrame to 200, so the later cases, including the one that clears Invulnerable at 75, are
// skipped.
void Tkanna::SanzenStartUp(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Recovery = 9, .Name = "散前謳歌"};
      s.SheetIndex = 0;
      Pose(MC(km::Sanzen1), Glint(-4, -20, -0.1f));
      OpenMove(kOpening);
      s.VelocityX = 0;
      s.JumpVelocity = 0;
      // HitStunFrames serves as the strong-form flag here and is read again at frame 351. It has
      // to be taken before frame 10 halves Charge: 900 passes now, but would be 450 by then and
      // fail.
      s.HitStunFrames = s.Charge >= 900 ? 1 : 0;  // the strong form
      break;
    }
    case 6:
      Pose(MC(km::Sanzen6), Glint(-10, -14, 0.3f));
      OverlayScaleX = -1.0f;
      LeanForward(5);
      s.SheetIndex = 1;
      break;
    case 10:
      Pose(MC(km::SanzenTurn), Glint(-28, -4, 0.48f));
      OverlayScaleX = -1.0f;
      s.SheetIndex = 2;
      s.X -= 6 * d;
      s.Charge /= 2;
      StartSuperFlash();
      SpawnObject(okCutIn, 0, 0);
      PlayVoice(16, 1.0f);
      break;
    case 50:
      EndFlash();
      s.Invulnerable = 1;
      Flash(40, 0x66000000);
      break;
    case 54:
      s.SheetIndex = 1;
      Pose(MC(km::Sanzen54), Glint(-6, -20, -0.2f));
      break;
    case 57:
      Pose(MC(km::Sanzen57), Piece(MC(km::SanzenPiece57), 16, -30));
      SystemSound("wkaze1.wav", 3, 1.1f);
      LeanForward(3);
      break;
    case 60:
      Pose(MC(km::Sanzen60), Piece(MC(km::SanzenPiece60), 26, -30));
      LeanForward(13);
      // The speed holds from frame 60 to 66 and frame 67 zeroes it before the step below, so an
      // uninterrupted dash covers 7 * 9 = 63.
      s.VelocityX = 9 * d;
      break;
    case 63:
      Overlay(Piece(MC(km::SanzenPiece63), 28, -28));
      break;
    case 67:
      Overlay(Piece(MC(km::SanzenPiece67), 24, -26));
      s.VelocityX = 0;
      break;
    case 72:
      Pose(MC(km::Sanzen72), Glint(4, -20, 0.1f));
      OverlayScaleY = 0.8f;
      LeanForward(3);
      break;
    case 75:
      Pose(MC(km::Sanzen75), Glint(-2, -20, 0.0f));
      s.DrawShiftX = 0;
      s.Invulnerable = 0;
      break;
    case 85:
      EndMove();
      break;
    default:
      break;
  }
  // The step comes after the switch, so a speed set on this frame already counts, and before the
  // catch, so the catch box is built from the new X.
  s.X += s.VelocityX;
  if (f >= 61 && f <= 67 && s.Move == mvSuper) SanzenCatch();
}

// The dash's catch: a hit starts the combo; a guarded catch lets the dash go on.
void Tkanna::SanzenCatch() {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t d = s.SpriteDir;
  // The box is 36 wide and 34 high. With X = 100 it spans 122 to 158 when d is 1, and 38 to 74
  // when d is -1.
  const int32_t left = s.X + 42 * d - 20;
  if (!HitsOpponentBody(TRect{left, s.Y - 70, left + 36, s.Y - 34})) return;
  THitSpec hit = HitOf(bsHitStun, 133, 10, s.Facing, s.Y - 50, 2, 99, 0, 1, 1);
  // On a guard MoveFrame is left alone, so the remaining frames up to 67 test the box again. Every
  // other result goes on to the combo.
  if (DealHit(hit) == hrGuarded) {
    BattleEffects->SpawnEffect(6, o.X - 5 * s.Facing, s.Y - 50, Opponent);
  } else {
    BattleEffects->SpawnEffect(23, o.X - 5 * s.Facing, s.Y - 50, s.Facing);
    s.MoveFrame = 200;
    // A juggled opponent is put back into an airborne hit stun with the juggle count and air time
    // cleared. This follows DealHit so that these values replace what the hit left.
    if (o.Juggled != 0) {
      o.Juggled = 0;
      o.Airborne = 1;
      o.JumpVelocity = 1;
      o.AirTime = 0;
      o.BasicState = bsHitStun;
    }
  }
  // Both outcomes get these pauses, written after DealHit so they stand. The opponent's is 4
  // longer than hers.
  s.HitPause = 4;
  o.HitPause = 8;
}

// Runs the automatic combo from the ComboKeys table, with the chase, the frame 206 pose and the
// two exits coded by hand around it. The exits are frame 351 for the strong form and frame 360 for
// the plain one.
void Tkanna::SanzenCombo(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t d = s.SpriteDir;
  // She closes in by at most 8 * 4 = 32, and stops once the gap is 45 or less: a gap of 60 goes
  // 56, 52, 48, 44 and then holds. An opponent behind her is not followed.
  if (f >= 201 && f <= 208) {
    // The chase.
    if (s.X + 45 < o.X && d == 1) {
      s.X += 4;
    } else if (o.X < s.X - 45 && d == -1) {
      s.X -= 4;
    }
  }
  if (f == 206) {
    s.SheetIndex = 1;
    Pose(MC(km::Sanzen206), Glint(-2, -20, 0.0f));
    s.DrawShiftX = 0;
    Flash(180, 0x99000000);
    PlayRandomVoice({43, 44});
  }
  if (f == 222) o.Crouching = 0;
  for (size_t i = 0; i < ComboKeys.size(); ++i) {
    const TComboKey& k = ComboKeys[i];
    // The index i also selects the cell and the glint, so ComboKeys must stay in step with
    // ComboCell() and ComboGlint() when rows are added or moved. The scan does not stop at a
    // match, so two rows with the same frame would both run.
    if (k.Frame != f) continue;
    s.SheetIndex = k.Sheet;
    // A row without a Shift keeps the present lean, whereas a Shift holding 0 still sets it.
    if (k.Shift) LeanForward(*k.Shift);
    StepForward(k.Fwd);
    // The trail shows the pose being left.
    SpawnObject(kkOverlayEcho, 0, 0);
    SpawnObject(kkBodyEcho, s.X, s.Y - s.HalfHeight);
    Pose(MC(ComboCell(i)), ComboGlint(i));
    switch (k.Scale) {
      case TComboScale::FlipX:
        OverlayScaleX = -1.0f;
        break;
      case TComboScale::FlipY:
        OverlayScaleY = -1.0f;
        break;
      case TComboScale::X14:
        OverlayScaleX = 1.4f;
        break;
      case TComboScale::Y07:
        OverlayScaleY = 0.7f;
        break;
      case TComboScale::None:
        break;
    }
    int32_t box = NoSlot;
    // G is measured forwards and mirrored by d, while F is added to Y as it is.
    if (k.Box) box = SpawnObject(kkSeriesBox, s.X + k.G * d, s.Y + k.F);
    // The row for frame 351 must have Box set, because box is still NoSlot otherwise and Object()
    // needs the spawned slot. Jumping to 500 also means that frame 360 is not reached in the
    // strong form.
    if (f == 351 && s.HitStunFrames == 1) {
      // The strong form: the last box launches and the finish follows.
      s.MoveFrame = 500;
      Object(box).Variant = 3;
    }
  }
  if (f == 360) {
    StepForward(3);
    s.SheetIndex = 1;
    Pose(MC(km::Sanzen360), Piece(MC(km::SanzenPiece360), 20, -40));
    // The rising blade ends the combo from its frame 5, without its voice.
    StartMove(21);
    // The name and the frame are written after StartMove() so that they override what the new move
    // starts with.
    MoveName = "散前謳歌";
    s.MoveFrame = 4;
    s.HitReaction = 1;
  }
}

// Reached only from frame 351 of the combo with the strong-form flag set. The jump lands on 500
// and the first keyed step is 503, so the combo's last pose stays up in between.
void Tkanna::SanzenFinish(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  switch (f) {
    case 503:
      MoveName = "散前謳歌(真)";
      Overlay(Glint(-2, -22, -0.05f));
      Flash(140, 0x99000000);
      break;
    case 506:
      s.SheetIndex = 0;
      Pose(MC(km::Finish506), Glint(-4, -20, -0.1f));
      SystemSound("wji-.wav", 3, 1.0f);
      break;
    case 513:
      s.SheetIndex = 2;
      Pose(MC(km::Finish513), Glint(-8, -26, -0.2f));
      PlayVoice(8, 1.0f);
      SpawnObject(kkSpinSpark, s.X - 25 * d, s.Y - 64);
      SpawnObject(kkSlowMotion, s.X - 25 * d, s.Y - 64);
      break;
    // With the one at 513 this makes six sparks from the same spot, the last five ten frames
    // apart.
    case 524:
    case 534:
    case 544:
    case 554:
    case 564:
      SpawnObject(kkSpinSpark, s.X - 25 * d, s.Y - 64);
      break;
    case 570:
      Pose(MC(km::Finish570), Piece(MC(km::FinishPiece570), 30, -30));
      SpawnObject(kkFinisher, s.X + 55 * d, s.Y - 44);
      LeanForward(10);
      SystemSound("wbom09.wav", 3, 1.0f);
      break;
    case 575:
      Pose(MC(km::Finish575), Piece(MC(km::FinishPiece575), 26, -26));
      OverlayScaleY = -1.0f;
      LeanForward(4);
      break;
    case 583:
      Pose(MC(km::Finish583), Piece(MC(km::FinishPiece583), 22, -24));
      OverlayScaleY = -1.0f;
      SpawnObject(kkSlash, 45 * d, -53);
      s.SheetIndex = 1;
      LeanForward(4);
      break;
    case 590:
      s.SheetIndex = 2;
      Pose(MC(km::Finish590), Glint(6, -20, 0.1f));
      OverlayScaleX = -1.0f;
      LeanForward(-5);
      // Ends the protection set at frame 50 of the start-up, which the catch carried past frame
      // 75. She can be hit for the 54 frames left until the move ends at 644.
      s.Invulnerable = 0;
      break;
    case 594:
      s.SheetIndex = 2;
      Pose(MC(km::Finish594), Glint(2, -20, 0.05f));
      OverlayScaleX = -1.0f;
      break;
    case 639:
      Pose(MC(km::Finish639), Glint(0, -20, 0.0f));
      OverlayScaleX = -1.0f;
      break;
    case 644:
      EndMove();
      break;
    default:
      break;
  }
}

// --- move 68, 奥義 朧舞 ---------------------------------------------------------------

void Tkanna::SuperOboroMai() {
  if (MoveHeld(10)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  // Frame 40 belongs to the approach, which strikes on it. If the strike connects, MoveFrame runs
  // on into 41 and the connected branch; otherwise the strike sets it to 300 and the missed branch
  // follows.
  if (f <= 40) {
    OboroApproach(f);
  } else if (f < 300) {
    OboroConnected(f);
  } else {
    OboroMissed(f);
  }
  s.X += s.VelocityX;
}

// The after-image of move 68: the shifted body centre.
void Tkanna::OboroAfterImage() {
  const TPlayerStatus& s = Self();
  SpawnObject(okAfterImage, s.X + s.DrawShiftX, s.Y + s.DrawShiftY - s.HalfHeight);
}

// Fades her out while she drifts backwards, then strikes at frame 40. The top byte of BodyColor
// falls FF, CC, 99, 77, 44, 00 while that of the flashes climbs from 33 to DD, so the two tables
// of values need changing together.
void Tkanna::OboroApproach(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Invulnerable = 1, .Name = "奥義 朧舞", .Charge = 20};
      s.BodyColor = 0xFFFFAAFF;
      s.NoPush = 1;
      s.Charge /= 2;  // the price of the super before her charge
      // Paired with UnfreezeVictim() at frame 21; an exit added between the two would have to
      // release the opponent itself.
      FreezeVictim();
      s.SheetIndex = 3;
      Pose(MC(km::Oboro1), Glint(-6, -20, -0.15f));
      OpenMove(kOpening);
      // Backward drift: 7 frames of 3, then 13 frames of 4 from frame 8, so 73 in all before frame
      // 21 stops it.
      s.VelocityX = -3 * d;
      OboroAfterImage();
      break;
    }
    case 8:
      s.BodyColor = 0xCCFF88FF;
      Flash(10, 0x33000000);
      s.VelocityX = -4 * d;
      OboroAfterImage();
      break;
    case 13:
      s.BodyColor = 0x99DD33DD;
      Flash(10, 0x66000000);
      OboroAfterImage();
      break;
    case 17:
      s.BodyColor = 0x77CC00CC;
      Flash(10, 0x99000000);
      OboroAfterImage();
      break;
    case 21:
      UnfreezeVictim();
      s.BodyColor = 0x44CC00CC;
      Overlay(Hidden(3, 1, -42));
      Flash(10, 0xBB000000);
      s.VelocityX = 0;
      break;
    case 25:
      s.BodyColor = 0x00FFFFFF;
      Flash(10, 0xDD000000);
      PlayVoice(6, 1.0f);
      break;
    case 29:
      SpawnObject(kkCinematic, s.X, s.Y - s.HalfHeight);
      SystemSound("freeze07.wav", 3, 0.6f);
      break;
    case 40:
      OboroStrike();
      break;
    default:
      break;
  }
}

// Restores her colour, starts the forward slide and deals the blow. No body overlap is tested
// here, unlike in SanzenCatch(); the result of DealHit() alone decides the branch.
void Tkanna::OboroStrike() {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t d = s.SpriteDir;
  s.VelocityX = 8 * d;
  s.NoPush = 1;
  s.BodyColor = 0xFFFFFFFF;
  Flash(30, 0xCC220022);
  s.SheetIndex = 2;
  Pose(MC(km::Oboro40), Glint(10, -24, 0.3f));
  OverlayScaleX = -1.0f;
  Ctl().BufferWindow = 10;
  // Cleared before DealHit() so that the opponent's own invulnerability is not in force when the
  // blow is judged.
  o.Invulnerable = 0;
  THitSpec strike;
  strike.NewState = bsThrown;
  strike.Damage = 295;
  strike.Stun = 0;
  strike.PushX = 0;
  strike.HitY = s.Y - 30;
  strike.PushDecay = 0;
  strike.StunFrames = 0;
  strike.GuardMask = 8;
  strike.WallPushBack = 0;
  if (DealHit(strike) == hrLaunched) {
    // The opponent lies held for the cinematic until frame 174.
    PlayerControl[Opponent].ActionRank = 999;
    // The number must match the frame at which OboroConnected() calls LetVictimGo().
    HoldVictim(174);
    // An opponent caught in the air is set down on the ground before the thrown state is forced,
    // so the hold starts from the floor.
    o.Airborne = 0;
    o.Y = GroundY;
    ForceState(bsThrown, Opponent);
    o.HitStunFrames = 2;
  } else {
    o.HitPause = 40;
    // The shift runs against her facing, so an opponent in front is drawn 30 towards her as she
    // slides forward.
    o.X -= 30 * d;
    BattleEffects->SpawnEffect(6, o.X - 5 * s.Facing, s.Y, d);
    s.MoveFrame = 300;
  }
}

// Slides her to a stop, turns her away and plays the pose while the opponent is held. The slide
// starts with the strike's 8 a frame: 22 * 8 + 8 * 3 + 8 * 2 + 8 * 1 = 224 from frame 40 to 85.
void Tkanna::OboroConnected(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  if (f <= 90) OboroAfterImage();
  switch (f) {
    case 55:
      SystemSound("hit14_b.wav", 3, 1.0f);
      break;
    case 62:
      s.VelocityX = 3 * d;
      s.NoPush = 0;
      Flash(20, 0x99220022);
      break;
    case 70:
      s.VelocityX = 2 * d;
      break;
    case 78:
      s.VelocityX = d;
      Flash(100, 0x44440044);
      break;
    case 86:
      s.SheetIndex = 0;
      Pose(KannaCell(kc::PreJump), PreJumpGlint);
      s.VelocityX = 0;
      s.Invulnerable = 0;
      break;
    case 92:
      PlayVoice(52, 1.0f);
      // From the next frame on d has the opposite sign. That is harmless to the motion, as
      // VelocityX has been 0 since frame 86 and no later case uses d.
      s.SpriteDir = -s.SpriteDir;  // she turns away
      SetSpriteCellShifted(MC(km::Oboro92), -2);
      Overlay(Glint(-4, -20, -0.1f));
      OverlayScaleY = 0.8f;
      s.SheetIndex = 2;
      break;
    case 99:
      SetSpriteCellShifted(MC(km::Oboro99), -5);
      Overlay(Glint(-6, -22, -0.15f, 98));
      break;
    // Cell A stays for 6 frames each time and cell B for 10, 8 and 10, which gives the sway its
    // uneven beat.
    case 102:
    case 118:
    case 132:
    case 148:
      SetSpriteCell(MC(km::OboroSwayA));
      break;
    case 108:
    case 124:
    case 138:
    case 154:
      SetSpriteCell(MC(km::OboroSwayB));
      break;
    case 170:
      Pose(MC(km::Oboro170), Piece(MC(km::OboroPiece170), 12, -30));
      Flash(70, 0x88440044);
      break;
    case 172:
      SetSpriteCellShifted(MC(km::Oboro172), 0);
      Overlay(Piece(MC(km::OboroPiece172), 14, -30));
      break;
    case 174:
      s.SheetIndex = 3;
      SetSpriteCellShifted(MC(km::Oboro174), 4);
      Overlay(Glint(2, -20, 0.0f));
      LetVictimGo();
      PlayVoice(53, 1.0f);
      break;
    case 181:
    case 193:
    case 208:
      SetSpriteCell(MC(km::OboroSwayC));
      break;
    case 187:
    case 199:
    case 214:
      SetSpriteCell(MC(km::OboroSwayD));
      break;
    case 258:
      s.SheetIndex = 2;
      SetSpriteCellShifted(MC(km::Oboro258), 0);
      Overlay(Glint(-2, -20, 0.0f, 99));
      break;
    case 264:
      EndMove();
      break;
    default:
      break;
  }
}

// Repeats the connected slide 250 frames later (55 becomes 305, 62 becomes 312, and so on), but
// leaves an after-image on every frame and ends without the turn or the pose.
void Tkanna::OboroMissed(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  OboroAfterImage();
  switch (f) {
    case 305:
      SystemSound("hit14_b.wav", 3, 1.0f);
      break;
    case 312:
      s.VelocityX = 3 * d;
      s.NoPush = 0;
      Flash(20, 0x99220022);
      // Protection drops here, with the slide still running, whereas a connected strike keeps it
      // until she has stopped at frame 86.
      s.Invulnerable = 0;
      break;
    case 320:
      s.VelocityX = 2 * d;
      break;
    case 328:
      // This last speed lasts 28 frames, against 8 after a hit, so the slide from frame 312 on
      // covers 24 + 16 + 28 = 68.
      s.VelocityX = d;
      Flash(20, 0x44440044);
      break;
    case 356:
      s.SheetIndex = 0;
      Pose(KannaCell(kc::PreJump), PreJumpGlint);
      s.VelocityX = 0;
      s.Invulnerable = 0;
      break;
    case 364:
      EndMove();
      break;
    default:
      break;
  }
}
