#include "fighters/common/fighter.h"

#include <cstring>

#include "battle/effects.h"
#include "media/alpha32.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

bool OddFrame(int32_t frame) { return frame % 2 != 0; }

// States whose routine also runs during hit pause.
bool RunsInHitPause(int32_t state) {
  return state == bsGuard || state == bsJustDefence || state == bsHitStun || state == bsThrown ||
         state == bsLaunched || state == bsDown;
}

}  // namespace

TFighter::TFighter(uint8_t player, uint8_t altColour, const TFighterFrame& frame)
    : Tcch(player, altColour), frame_(frame) {}

// --- the per-frame operation -------------------------------------------------------

void TFighter::Tick() {
  TPlayerStatus& s = Self();
  // During hit stop the fighter's logic runs on even battle frames only; its objects
  // run and it is drawn on every frame.
  if (!(BattleInfo.HitStop > 0 && OddFrame(BattleFrame))) {
    Tcch::Tick();
    ProcessInput();
    if (frame_.RefreshOpponentAfterInput) {
      OppX = Opp().X;
      OppBodyTop = Opp().Y - 2 * Opp().HalfHeight + 10;
    }
    if (s.Frozen == 0) {
      ApplyGravity();
      UpdateState();
      UpdateMove();
      ReleaseStep();
    }
    s.ScreenX = s.X - CameraX;
    s.ScreenY = s.Y - CameraY;
  }
  UpdateObjects();
  AfterObjects();
  DrawFrame();
  AfterDraw();
}

void TFighter::ReleaseCore() {
  TPlayerStatus& s = Self();
  if (s.ReleaseMode != 2) return;
  s.ReleaseGauge -= frame_.ReleaseDrain;
  if (s.ReleaseGauge <= 0) {
    s.ChargeDecayTarget = s.Charge * 2 / 3;
    ToggleReleaseMode();
  }
  // Still inside mode 2's step: the frame the gauge runs out gets its aura too.
  if (frame_.ReleaseAura && OddFrame(FightFrame)) {
    const float angle = frame_.AfterImagesTilt ? s.SpriteAngle : 0.0f;
    SpawnObject(okRisingAfterImage, s.X, s.Y - s.HalfHeight, 0, angle);
  }
}

void TFighter::DrawCell(int32_t sheet, uint32_t colour, const TRect& cell, int32_t cx, int32_t cy, float scaleX,
                        float scaleY, float angle, int32_t blend, int32_t layer, uint8_t bilinear) {
  BattleCanvas->Draw(Tcch::Sheet(sheet), colour, static_cast<float>(cell.Left), static_cast<float>(cell.Top),
                     static_cast<float>(cell.Right), static_cast<float>(cell.Bottom), static_cast<float>(cx),
                     static_cast<float>(cy), scaleX, scaleY, angle, blend, layer, bilinear);
}

// --- sounds ----------------------------------------------------------------------

namespace {

// The support object's system waves by file, in the order of its wave ids.
constexpr const char* kSystemWaveFiles[SystemWaveCount] = {
    "wsto.wav",  "wgua.wav",      "wbisi.wav", "wsousai.wav", "wji-.wav",    "wpiron.wav",
    "sha00.wav", "wdeny.wav",     "pi64.wav",  "swaza.wav",   "mecha15.wav", "wbisi.wav",
    "hit_s07_a.wav", "wgua2.wav", "power36.wav", "hit_s13.wav", "wkaze1.wav", "wsrash.wav"};

}  // namespace

void TFighter::LoadNamedEffectWave(int32_t slot, const char* name) {
  if (slot < 0 || slot >= EffectWaveCount) return;
  effectWaveNames_[slot] = name;
  LoadEffectWave(slot, DataDir + name);
}

void TFighter::SystemSound(const char* wave, int32_t cooldown, float pitch) {
  for (int32_t id = 0; id < SystemWaveCount; ++id) {
    if (std::strcmp(kSystemWaveFiles[id], wave) == 0) {
      SystemSounds->PlaySystemSound(SystemSounds->SystemWave(id), cooldown, pitch);
      return;
    }
  }
  for (int32_t slot = 0; slot < EffectWaveCount; ++slot) {
    if (effectWaveNames_[slot] != nullptr && std::strcmp(effectWaveNames_[slot], wave) == 0) {
      SystemSounds->PlaySystemSound(EffectWaves[slot].get(), cooldown, pitch);
      return;
    }
  }
}

void TFighter::DrawFrame() {
  const TPlayerStatus& s = Self();
  const int32_t side = HudSide[Player];
  DrawCell(0, 0xFFFFFFFF, frame_.HudBadge, HudFaceX[Player], 26, static_cast<float>(side), 1.0f, 0.0f, BlendAlpha,
           201);
  if (frame_.HudStripShown) {
    DrawCell(0, 0xFFFFFFFF, frame_.HudStrip, HudFaceX[Player] + frame_.HudStripBase + frame_.HudStripSide * side, 24,
             1.0f, 1.0f, 0.0f, BlendAlpha, 201);
  }
  DrawHudExtras();
  const int32_t bodyX = s.ScreenX + s.DrawShiftX;
  DrawCell(s.SheetIndex, s.BodyColor, s.SpriteCell, bodyX, s.ScreenY - s.HalfHeight + s.DrawShiftY + frame_.BodyLift,
           static_cast<float>(s.SpriteDir), 1.0f, s.SpriteAngle, BlendAlpha, 100 + s.DrawLayer);
  DrawOverlay();
  const int32_t shadowY = 366 + s.HalfHeight / 4 + (GroundY - s.Y) / 8 - CameraY;
  DrawCell(s.SheetIndex, 0x88000000, s.SpriteCell, bodyX, shadowY, static_cast<float>(s.SpriteDir), -0.25f, 0.0f,
           BlendAlpha, 25);
}

// --- input -----------------------------------------------------------------------

void TFighter::ProcessInput() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  if (c.InputLocked != 0) return;
  // From here on +1 means towards the opponent.
  c.AxisX = static_cast<int16_t>(c.AxisX * s.Facing);
  if (CheckDashAndRecovery()) BattleEffects->SpawnEffect(31, s.X, s.Y, Player);
  UpdateMotions();
  AfterMotions();
  if (c.ActionRank == 0 && c.AxisY == 0) {
    if (c.AxisX == 1 && s.DashForwardWindow > 0) EnterState(bsDashForward);
    if (c.AxisX == -1 && s.DashBackWindow > 0) EnterState(bsBackDash);
  }
  InterpretCommand();
  if (s.RequestedMove != 0) {
    s.RequestedMove = static_cast<int16_t>(AdjustRequestedMove(s.RequestedMove));
    StartMove(s.RequestedMove);
  }
  c.AxisX = static_cast<int16_t>(c.AxisX * s.Facing);
}

void TFighter::HighJumpCancel(int32_t rankOtherwise) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  if (c.KeyUp > 0 && s.MoveHit != 0) {
    EnterState(bsAirborne);
    s.Move = 0;
    s.HitStunFrames = 1;
    c.ActionRank = 40;
    SpawnObject(okAfterImageEmitter, 999, 0);
  } else {
    c.ActionRank = rankOtherwise;
  }
}

void TFighter::ReturnToCrouch() {
  TPlayerStatus& s = Self();
  s.Move = 0;
  EnterState(bsCrouch);
  if (frame_.CrouchCellShifted) {
    SetSpriteCellShifted(frame_.CrouchCell, 0);
  } else {
    SetSpriteCell(frame_.CrouchCell);
  }
  s.StateFrame = frame_.CrouchHoldFrame;
}

// --- dispatchers -----------------------------------------------------------------

void TFighter::UpdateState() {
  TPlayerStatus& s = Self();
  if (s.Move > 0) return;
  const int32_t oldFacing = s.Facing;
  if (Opp().X > s.X) {
    s.Facing = 1;
  } else if (Opp().X < s.X) {
    s.Facing = -1;
  }
  if (s.Facing != oldFacing) {
    s.DashForwardWindow = 0;
    s.DashBackWindow = 0;
  }
  s.DrawLayer = 0;
  if (s.HitPause > 0) {
    if (RunsInHitPause(s.BasicState)) RunState(s.BasicState);
    s.HitPause -= 1;
    return;
  }
  s.StateFrame += 1;
  RunState(s.BasicState);
}

void TFighter::UpdateMove() {
  TPlayerStatus& s = Self();
  if (s.Move == 0) return;
  s.DrawLayer = 1;
  s.MoveFrame += 1;
  // A move without a routine ends rather than holding the fighter.
  if (!RunMove(s.Move)) s.Move = 0;
}

bool TFighter::RunMove(int32_t move) {
  switch (move) {
    case mvToggleRelease:
      MoveToggleRelease();
      return true;
    case mvSuperRelease:
      MoveSuperRelease();
      return true;
    case mvThrow:
      if (!ThrowMove.Present) return false;
      MoveThrow();
      return true;
    default:
      return false;
  }
}

void TFighter::MoveToggleRelease() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const TReleaseMoves& r = ReleaseMoves;
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    Ctl().ActionRank = 99;
    if (r.ToggleSetsSpecialTimer) s.SpecialTimer = 90;
  }
  KeyCells(f, r.ToggleKeys);
  if (f == r.ToggleFrame) ToggleReleaseMode();
  ReleaseMoveFrame(mvToggleRelease, f);
  if (f >= r.ToggleEndFrame) EndMove();
}

void TFighter::MoveSuperRelease() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const TReleaseMoves& r = ReleaseMoves;
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    s.Invulnerable = 1;
    Ctl().ActionRank = 99;
    s.SpecialTimer = 90;
  }
  KeyCells(f, r.SuperKeys);
  if (f == r.SuperVoiceFrame && r.SuperVoice >= 0) PlayVoice(r.SuperVoice, 1.0f);
  if (f == r.SuperStartFrame) StartSuperRelease();
  if (f == r.SuperFlashEndFrame) EndFlash();
  ReleaseMoveFrame(mvSuperRelease, f);
  if (f >= r.SuperEndFrame) EndMove();
}

void TFighter::MoveThrow() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const TThrowMove& t = ThrowMove;
  const int32_t f = s.MoveFrame;
  KeyCells(f, t.Keys);
  if (f == t.GrabFrame) {
    const int32_t left = s.X + t.GrabReach * s.Facing - t.GrabWidth / 2;
    GrabOpponent(TRect{left, s.Y - t.GrabHeight, left + t.GrabWidth, s.Y}, t.ThrowFrame, t.HoldDistance);
  }
  if (f >= t.StunDrainFrom && f <= t.StunDrainTo) Opp().StunGauge -= 1;
  ThrowMoveFrame(f);
  if (s.Move == mvThrow && (f == t.WhiffEndFrame || f >= t.EndFrame)) EndMove();
}

bool TFighter::MoveHeld() {
  TPlayerStatus& s = Self();
  if (s.HitPause <= 0) return false;
  s.HitPause -= 1;
  s.MoveFrame -= 1;
  return true;
}

bool TFighter::GrabOpponent(const TRect& box, int32_t throwFrame, int32_t holdDistance) {
  if (Opp().Juggled != 0 || !HitsOpponentBody(box)) return false;
  SeizeOpponent(throwFrame, holdDistance);
  return true;
}

void TFighter::SeizeOpponent(int32_t throwFrame, int32_t holdDistance, int32_t sparkAhead) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  SystemSound("wgua.wav", 3, 0.8f);
  s.MoveFrame = throwFrame;
  s.NoPush = 1;
  s.Invulnerable = 1;
  PlayerControl[Opponent].ActionRank = 999;
  PlayerControl[Opponent].InputLocked = 1;
  ForceState(bsThrown, Opponent);
  o.HitStunFrames = 2;
  o.X = s.X + holdDistance * s.Facing;
  o.Airborne = 0;
  BattleEffects->SpawnEffect(1, o.X + sparkAhead * s.Facing, s.Y - 40, s.Facing);
}

void TFighter::EndMove(int32_t state) {
  Self().Move = 0;
  EnterState(state);
}

void TFighter::ApplyKey(const TKeyCell& key) {
  if (key.Sheet >= 0) Self().SheetIndex = key.Sheet;
  if (key.Shift) {
    SetSpriteCellShifted(key.Cell, *key.Shift);
  } else {
    SetSpriteCell(key.Cell);
  }
}

void TFighter::KeyCells(int32_t frame, std::span<const TKeyCell> keys) {
  for (const TKeyCell& k : keys) {
    if (k.Frame == frame) ApplyKey(k);
  }
}

void TFighter::SpanCells(int32_t frame, std::initializer_list<TKeyCell> keys) {
  const TKeyCell* found = nullptr;
  for (const TKeyCell& k : keys) {
    if (k.Frame <= frame) found = &k;
  }
  if (found != nullptr) ApplyKey(*found);
}

// --- the object row --------------------------------------------------------------

TBattleObject& TFighter::Object(int32_t slot) {
  if (slot >= 0 && slot < ObjectSlots) return BattleObjects[Player][slot];
  scratch_ = TBattleObject{};
  return scratch_;
}

int32_t TFighter::SpawnObject(int32_t kind, int32_t x, int32_t y, int32_t p4, TSpawnWord p5) {
  int32_t slot = 0;
  while (slot < ObjectSlots && BattleObjects[Player][slot].Kind != 0) ++slot;
  if (slot == ObjectSlots) return NoSlot;
  TBattleObject& o = BattleObjects[Player][slot];
  o.Kind = kind;
  o.Direction = Self().SpriteDir;
  o.Age = 0;
  o.HitsLeft = 1;
  o.GuardMask = 0;
  o.FxAngle = 0.0f;
  o.HoldFrames = 0;
  if (frame_.SpawnClearsWork14) o.Work14.SetInt(0);
  if (frame_.SpawnClearsParam1) Param1(o).SetInt(0);
  if (frame_.SpawnClearsFade) Fade(o) = 0;
  switch (kind) {
    case okAfterImage:
    case okRisingAfterImage: {
      const TPlayerStatus& s = Self();
      o.X = x;
      o.Y = y;
      if (frame_.AfterImageFromBody) {
        o.X += s.DrawShiftX;
        o.Y += s.DrawShiftY;
      }
      o.HitsLeft = 0;
      ImageSheet(o).SetInt(s.SheetIndex);
      StoreCell(o, s.SpriteCell);
      Fade(o) = 0;
      BaseColor(o).Bits = 0xBBEEAAEE;
      Scale(o).SetFloat(1.0f);
      if (frame_.AfterImagesTilt) o.FxAngle = p5.AsFloat();
      if (frame_.AfterImageFromBody) o.FxAngle = s.SpriteAngle;
      break;
    }
    case okAfterImageEmitter:
      o.HitsLeft = 0;
      Param1(o).SetInt(x);
      break;
    case okCutIn:
      o.X = x;
      o.Y = y;
      Fade(o) = 0;
      Scale(o) = p5;
      o.HitsLeft = 0;
      break;
    default:
      if (!InitObject(kind, slot, x, y, p4, p5) && frame_.FreeKindWithoutInit) o.Kind = 0;
      break;
  }
  return slot;
}

bool TFighter::InitObject(int32_t, int32_t, int32_t, int32_t, int32_t, TSpawnWord) { return false; }

bool TFighter::UpdateObject(int32_t, int32_t) { return false; }

void TFighter::UpdateObjects() {
  for (int32_t slot = 0; slot < ObjectSlots; ++slot) {
    TBattleObject& o = BattleObjects[Player][slot];
    o.Age += 1;
    switch (o.Kind) {
      case 0:
        break;
      case okAfterImage:
        UpdateAfterImage(slot, false);
        break;
      case okRisingAfterImage:
        UpdateAfterImage(slot, true);
        break;
      case okAfterImageEmitter:
        UpdateEmitter(slot);
        break;
      case okCutIn:
        UpdateCutIn(slot);
        break;
      default:
        if (!UpdateObject(o.Kind, slot)) o.Kind = 0;
        break;
    }
  }
}

bool TFighter::FrozenTest(TBattleObject& o) {
  if (Self().ObjectsFrozen == 0) return false;
  o.Age -= 1;
  return true;
}

bool TFighter::FrozenOrHeld(TBattleObject& o) {
  if (FrozenTest(o)) return true;
  if (o.HoldFrames <= 0) return false;
  o.HoldFrames -= 1;
  o.Age -= 1;
  return true;
}

void TFighter::UpdateAfterImage(int32_t slot, bool rising) {
  TBattleObject& o = BattleObjects[Player][slot];
  if (FrozenTest(o)) return;
  if (o.Age > (rising ? 25 : 22)) o.Kind = 0;  // still drawn this frame
  float scale = 1.0f;
  if (rising) {
    Fade(o) += 0x06000303;  // alpha −6, green and blue −3: it fades towards red
    Scale(o).SetFloat(Scale(o).AsFloat() + 0.007f);
    scale = Scale(o).AsFloat();
    if (OddFrame(FightFrame)) o.Y -= 1;
  } else {
    Fade(o) += 0x06000000;
  }
  const float angle = frame_.AfterImagesTilt || (frame_.AfterImageFromBody && !rising) ? o.FxAngle : 0.0f;
  DrawCell(ImageSheet(o).AsInt(), BaseColor(o).Bits - Fade(o), StoredCell(o), o.X - CameraX, o.Y - CameraY,
           static_cast<float>(o.Direction) * scale, scale, angle, rising ? BlendScreen : BlendAlpha, 99);
}

void TFighter::UpdateEmitter(int32_t slot) {
  TBattleObject& o = BattleObjects[Player][slot];
  const TPlayerStatus& s = Self();
  if (s.Airborne == 0 && o.Age > 4) o.Kind = 0;
  if (o.Age > Param1(o).AsInt()) o.Kind = 0;
  // Also on the frame that freed the emitter.
  if (BattleFrame % 6 == 0) {
    const float angle = frame_.AfterImagesTilt ? s.SpriteAngle : 0.0f;
    const int32_t image = SpawnObject(okAfterImage, s.X + s.DrawShiftX, s.Y - s.HalfHeight + s.DrawShiftY, 0, angle);
    BaseColor(Object(image)).Bits = 0xBBEEEEEE;
  }
}

void TFighter::UpdateCutIn(int32_t slot) {
  TBattleObject& o = BattleObjects[Player][slot];
  if (o.Age == 40) o.Kind = 0;  // drawn once more
  if (o.Age < 10) {
    o.Y = 81 + 3 * o.Age;
    o.X = 160 + (120 - 12 * o.Age) * o.Direction;
  } else if (o.Age > 26) {
    o.Y += 3;
    o.X -= 11 * o.Direction;
  }
  if (o.Age > 30) {
    Fade(o) += 0x16000000;
  } else if (o.Age < 10) {
    Fade(o) = static_cast<uint32_t>(10 - o.Age) * 0x18000000u;
  } else {
    Fade(o) = 0;
  }
  const uint32_t colour = 0xFFFFFFFF - Fade(o);
  const float dir = static_cast<float>(o.Direction);
  DrawCell(12, colour, TRect{0, 0, 256, 81}, 160 + 32 * o.Direction, 90, dir, 1.0f, 0.0f, BlendAlpha, 30);
  DrawCell(12, colour, TRect{191, 81, 256, 161}, 160 - 127 * o.Direction, 90, dir, 1.0f, 0.0f, BlendAlpha, 30);
  // The object's Y is a source row: the third piece pans down over the picture.
  DrawCell(12, colour, TRect{5, o.Y, 190, o.Y + 81}, o.X, 90, dir, 1.0f, 0.0f, BlendAlpha, 31);
}

// --- hits and clashes ------------------------------------------------------------

std::optional<uint8_t> TFighter::HitSequence(int32_t slot, const THitSpec& hit, const TRect* box) {
  TBattleObject& o = Object(slot);
  if (o.HitsLeft < 1) return std::nullopt;
  if (CheckObjectClash(slot)) return std::nullopt;
  if (o.HitsLeft < hit.MinHitsForBody) return std::nullopt;
  if (!HitsOpponentBody(box != nullptr ? *box : o.Box())) return std::nullopt;
  o.HitsLeft -= hit.HitsCost;
  const uint8_t r = DealHit(hit);
  const int32_t sparkX = Opp().X - 5 * o.Direction;
  const int32_t sparkY = hit.SparkY.value_or(o.Y);
  if (r == hrGuarded) {
    BattleEffects->SpawnEffect(6, sparkX, sparkY, Opponent);
  } else if (hit.HitSpark) {
    BattleEffects->SpawnEffect(hit.Spark, sparkX, sparkY, hit.SparkDir.value_or(o.Direction));
  }
  return r;
}

uint8_t TFighter::DealHit(const THitSpec& hit) {
  return TakeHit(Opponent, hit.NewState, hit.Damage, hit.Stun, hit.PushX, hit.HitY, hit.PushDecay, hit.StunFrames,
                 hit.GuardMask, hit.WallPushBack);
}

std::optional<TClashReaction> TFighter::ClashReactionOf(int32_t) { return std::nullopt; }

void TFighter::OnClash(int32_t ownSlot, int32_t) {
  TBattleObject& o = Object(ownSlot);
  const std::optional<TClashReaction> r = ClashReactionOf(o.Kind);
  if (!r) return;
  TPlayerStatus& s = Self();
  o.HitsLeft -= r->HitsLost;
  if (r->HoldFrames != 0) o.HoldFrames = r->HoldFrames;
  if (r->OwnerHitStunFrames != 0) s.HitStunFrames = r->OwnerHitStunFrames;
  if (r->OwnerHitPause != 0) s.HitPause = r->OwnerHitPause;
  if (r->Destroy) o.Kind = 0;
}
