/*
 * Runs a small fighter as two state machines over the player's shared status: UpdateState handles
 * the basic states while no move runs, and UpdateMove plays the current move frame by frame. Each
 * Tick reads input first, which may start a move or change the state, then applies gravity, state
 * and move, and last updates the objects and draws. Moves do not hit by themselves: they spawn
 * objects into this player's row of BattleObjects, and those test for the opponent's body and
 * report through Hit. A finished move sets Move to 0 and returns to bsStand.
 */
#include "fakes/test_fighter.h"

#include "platform/files.h"
#include "state/game_state.h"

namespace {

constexpr TRect StandCell{0, 0, 50, 100};
constexpr TRect CrouchCell{50, 40, 100, 100};
constexpr TRect AirCell{100, 0, 150, 90};
constexpr TRect DownCell{150, 70, 230, 100};

}  // namespace

TTestFighter::TTestFighter(uint8_t player, uint8_t altColour) : Tcch(player, altColour) {
  LoadSheet(0, DataDir + "test.nrla", "body.bmp", altColour != 0 ? "body~.bmp" : "");
  TPlayerStatus& s = Self();
  s.GroundSpecial[1] = 21;
  s.AirSpecial[1] = 21;
  s.SpecialCost[1][1] = 1000;
  s.SpecialCost[2][1] = 2000;
  s.SpecialCost[3][1] = 5000;
  s.SuperCost[1] = 50000;
  DefaultCell = StandCell;
  AirborneCell = AirCell;
  LoadVoiceList(DataDir + "testv.nrla", {{0, "v0.wav"}, {1, "v1.wav"}});
}

void TTestFighter::Tick() {
  TPlayerStatus& s = Self();
  // During hit stop the odd battle frames are skipped, so the fighter runs at half speed; objects
  // and drawing below still run every frame.
  if (!(BattleInfo.HitStop > 0 && BattleFrame % 2 != 0)) {
    Tcch::Tick();
    ProcessInput();
    // A frozen fighter still has its input read, but does not fall, change state or advance its
    // move.
    if (s.Frozen == 0) {
      ApplyGravity();
      UpdateState();
      UpdateMove();
    }
  }
  s.ScreenX = s.X - CameraX;
  s.ScreenY = s.Y - CameraY;
  UpdateObjects();
  Draw();
}

void TTestFighter::ProcessInput() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  if (c.InputLocked != 0) return;
  // Makes the axis relative to the facing: held left (-1) while facing left (-1) gives 1, forward.
  // The same product at the end restores the raw axis, so a return in between would leave it
  // turned.
  c.AxisX = static_cast<int16_t>(c.AxisX * s.Facing);
  if (CheckDashAndRecovery()) BattleEffects->SpawnEffect(31, s.X, s.Y, Player);
  UpdateMotions();
  if (c.ActionRank == 0 && c.AxisY == 0) {
    if (c.AxisX == 1 && s.DashForwardWindow > 0) SetBasicState(bsDashForward);
    if (c.AxisX == -1 && s.DashBackWindow > 0) SetBasicState(bsBackDash);
  }
  InterpretCommand();
  if (s.RequestedMove != 0) StartMove(s.RequestedMove);
  c.AxisX = static_cast<int16_t>(c.AxisX * s.Facing);
}

void TTestFighter::UpdateState() {
  TPlayerStatus& s = Self();
  if (s.Move > 0) return;
  const int32_t oldFacing = s.Facing;
  if (Opp().X > s.X) {
    s.Facing = 1;
  } else if (Opp().X < s.X) {
    s.Facing = -1;
  }
  // Forward and back swap sides on a turn, so a half-entered dash must not carry over. At equal X
  // the old facing stays.
  if (s.Facing != oldFacing) s.DashForwardWindow = s.DashBackWindow = 0;
  s.DrawLayer = 0;
  const bool paused = s.HitPause > 0;
  // HitPause is counted down here when no move runs and in UpdateMove during one. StateFrame
  // stands still meanwhile, so the pause does not use up a state's time.
  if (paused) {
    const int32_t st = s.BasicState;
    const bool runs = st == bsGuard || st == bsJustDefence || st == bsHitStun || st == bsThrown ||
                      st == bsLaunched || st == bsDown;
    --s.HitPause;
    if (!runs) return;
  } else {
    ++s.StateFrame;
  }
  switch (s.BasicState) {
    case bsStand:
      StandInput();
      break;
    case bsWalkForward:
      SetVelocityX(3 * s.Facing, 1);
      ApplyVelocityX();
      WalkForwardInput();
      break;
    case bsWalkBack:
      SetVelocityX(-2 * s.Facing, 1);
      ApplyVelocityX();
      WalkBackInput();
      break;
    case bsAirborne:
      if (s.StateFrame == 1) {
        s.Airborne = 1;
        s.JumpVelocity = -9;
        s.AirTime = 0;
        // The axis is raw again after ProcessInput, so the jump follows the held direction without
        // a factor for the facing.
        s.VelocityX = Ctl().AxisX * 2;
      }
      s.X += s.VelocityX;
      if (s.Airborne == 0 && s.StateFrame > 1) SetBasicState(bsStand);
      break;
    case bsCrouch:
      SetSpriteCell(CrouchCell);
      s.Crouching = 1;
      CrouchInput();
      break;
    case bsDashForward:
    case bsBackDash:
      s.X += (s.BasicState == bsDashForward ? 6 : -6) * s.Facing;
      if (s.StateFrame >= 12 && s.Airborne == 0) SetBasicState(bsStand);
      break;
    case bsGuard:
    case bsJustDefence:
    case bsHitStun:
      if (paused) break;
      ++s.ReactionFrame;
      ApplyVelocityX();
      // Hit stun lasts as long as the hit set in HitStunFrames; guard and just defence last a
      // fixed 10 frames.
      if (s.BasicState == bsHitStun ? s.ReactionFrame >= s.HitStunFrames : s.ReactionFrame >= 10) {
        if (s.HP < 1 && KoState == koDown) {
          SetBasicState(bsDown);  // knocked out on its feet: it falls
          SetSpriteCell(DownCell);
        } else {
          SetBasicState(bsStand);
        }
      }
      break;
    case bsThrown:
      if (!paused && s.StateFrame >= 30) SetBasicState(bsStand);
      break;
    case bsLaunched:
      if (paused) break;
      if (s.StateFrame == 1) {
        s.Airborne = 1;
        s.Juggled = 1;
      }
      ++s.LaunchFrames;
      s.X += s.VelocityX;
      if (s.Airborne == 0 && s.StateFrame > 1) {
        SetBasicState(bsDown);
        SetSpriteCell(DownCell);
      }
      break;
    case bsDown:
      if (paused) break;
      // A knocked-out fighter passes from koDown to koSettled once and then stays down, since
      // getting up needs koNone.
      if (KoState == koDown && s.HP < 1) {
        KoState = koSettled;  // the loser lies still; the round flow takes over
      } else if (KoState == koNone && s.StateFrame >= 40) {
        SetBasicState(bsStand);
      }
      break;
    case bsAirRecovery:
      if (s.Airborne == 0) SetBasicState(bsStand);
      break;
    case bsIntro:
      if (s.StateFrame >= 10) SetBasicState(bsStand);
      break;
    case bsRoundOver:  // between rounds: back on its feet once the next intro runs
      if (BattlePhase == bpIntro) SetBasicState(bsStand);
      break;
    default:
      break;
  }
}

void TTestFighter::UpdateMove() {
  TPlayerStatus& s = Self();
  if (s.Move == 0) return;
  s.DrawLayer = 1;
  ++s.MoveFrame;
  if (s.HitPause > 0) {
    --s.HitPause;
    // Takes back the step above, so a paused move resumes where it was: at 4 it goes to 5 and back
    // to 4, and frame 5, which may spawn an object, runs once after the pause.
    --s.MoveFrame;
    return;
  }
  switch (s.Move) {
    case 1:
      // A shout now and then: how many random numbers this draws depends on the voice timer.
      if (s.MoveFrame == 1 && !VoicePlaying()) PlayRandomVoice({0, 1, -1});
      if (s.MoveFrame == 3) SpawnObject(tkNormalBox, s.X + 30 * s.Facing, s.Y - 60);
      if (s.MoveFrame >= 12) {
        s.Move = 0;
        SetBasicState(bsStand);
      }
      break;
    case 21:
    case 22:
    case 23:
      // Only move 23 has the flash, started on frame 1 and ended on frame 5 as the projectile
      // appears.
      if (s.MoveFrame == 1 && s.Move == 23) StartExFlash();
      if (s.MoveFrame == 5) {
        if (s.Move == 23) EndFlash();
        SpawnObject(tkProjectile, s.X + 20 * s.Facing, s.Y - 50);
      }
      if (s.MoveFrame >= 20) {
        s.Move = 0;
        SetBasicState(bsStand);
      }
      break;
    case mvSuper:
      if (s.MoveFrame == 1) StartSuperFlash();
      // The super is only its flash: it spawns nothing and ends after 30 frames.
      if (s.MoveFrame == 30) {
        EndFlash();
        s.Move = 0;
        SetBasicState(bsStand);
      }
      break;
    case mvToggleRelease:
      ToggleReleaseMode();
      s.Move = 0;
      SetBasicState(bsStand);
      break;
    default:  // a move this fighter does not have
      s.Move = 0;
      SetBasicState(bsStand);
      break;
  }
}

int32_t TTestFighter::SpawnObject(int32_t kind, int32_t x, int32_t y) {
  for (int32_t slot = 0; slot < ObjectSlots; ++slot) {
    TBattleObject& o = BattleObjects[Player][slot];
    // Kind 0 marks a free slot. The fields set below replace what the slot's last object left
    // there.
    if (o.Kind != 0) continue;
    o.Kind = kind;
    o.Direction = Self().SpriteDir;
    o.Age = 0;
    o.HitsLeft = 1;
    o.GuardMask = 0;
    o.HoldFrames = 0;
    o.X = x;
    o.Y = y;
    if (kind == tkNormalBox) {
      o.Width = 40;
      o.Height = 20;
      // The anchor moves to the other edge with the direction, which mirrors the box about its X.
      o.AnchorX = o.Direction > 0 ? 0 : 40;
      o.AnchorY = 10;
      o.Damage = 300;
      o.Stun = 60;
    } else {
      o.Width = 20;
      o.Height = 20;
      o.AnchorX = 10;
      o.AnchorY = 10;
      o.Damage = 400;
      o.Stun = 50;
    }
    return slot;
  }
  return -1;
}

void TTestFighter::UpdateObjects() {
  for (int32_t slot = 0; slot < ObjectSlots; ++slot) {
    TBattleObject& o = BattleObjects[Player][slot];
    // Empty slots age too, which is harmless because SpawnObject resets Age. An object spawned in
    // this tick's move has age 1 at its first update.
    ++o.Age;
    switch (o.Kind) {
      case tkNormalBox:
        UpdateNormalBox(slot);
        break;
      case tkProjectile:
        UpdateProjectile(slot);
        break;
      default:
        o.Kind = 0;
        break;
    }
  }
}

void TTestFighter::Hit(TBattleObject& o) {
  const uint8_t result = TakeHit(Opponent, bsHitStun, o.Damage, o.Stun, o.Direction * 4, o.Y, 2, 18, o.GuardMask, 1);
  HitResults.push_back(result);
  // One object hits once: with HitsLeft at 0 the update methods no longer test it against the
  // body.
  o.HitsLeft = 0;
  Self().MoveHit = 1;
  // Scaling follows TakeHit, so it comes after this hit's own damage; a guarded hit does not
  // scale.
  if (result != hrGuarded) ScaleDamage(Opponent, 80);
}

void TTestFighter::UpdateNormalBox(int32_t slot) {
  TBattleObject& o = BattleObjects[Player][slot];
  if (HoldObject(slot)) return;
  if (o.HitsLeft > 0 && HitsOpponentBody(o.Box())) Hit(o);
  // Tested before it is freed, so a box that is not held gets its hit test at ages 1 to 4.
  if (o.Age > 3) o.Kind = 0;
}

void TTestFighter::UpdateProjectile(int32_t slot) {
  TBattleObject& o = BattleObjects[Player][slot];
  if (HoldObject(slot)) return;
  o.X += 4 * o.Direction;
  // The clash check comes before the body test, so a projectile whose last hit OnClash has taken
  // cannot still strike in the same frame.
  CheckObjectClash(slot);
  if (o.HitsLeft > 0 && HitsOpponentBody(o.Box())) Hit(o);
  if (o.HitsLeft <= 0 || o.X < 0 || o.X > 500) o.Kind = 0;
}

void TTestFighter::OnClash(int32_t ownSlot, int32_t otherSlot) {
  Clashes.emplace_back(ownSlot, otherSlot);
  // Only counts down; UpdateProjectile frees the slot once HitsLeft is 0 or less.
  BattleObjects[Player][ownSlot].HitsLeft -= 1;
}

void TTestFighter::Draw() {
  const TPlayerStatus& s = Self();
  BattleCanvas->Draw(Sheet(s.SheetIndex), s.BodyColor, static_cast<float>(s.SpriteCell.Left),
                     static_cast<float>(s.SpriteCell.Top), static_cast<float>(s.SpriteCell.Right),
                     static_cast<float>(s.SpriteCell.Bottom), static_cast<float>(s.ScreenX + s.DrawShiftX),
                     static_cast<float>(s.ScreenY - s.HalfHeight + s.DrawShiftY),
                     static_cast<float>(s.SpriteDir), 1.0f, s.SpriteAngle, BlendAlpha, 100 + s.DrawLayer, 0);
  DrawOverlay();
}
