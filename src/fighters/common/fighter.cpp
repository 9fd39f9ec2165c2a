/*
 * Runs one fighter for one battle frame: input, basic state, current move, its row of objects and
 * its drawing, driven by data tables a class supplies. Tick sets the order, and the later steps
 * count on the earlier ones: input picks a state or move, UpdateState acts only while no move
 * runs, UpdateMove runs the move, and objects follow in slot order. Fighters reach each other
 * through shared battle records, so a move that holds or freezes the opponent leaves a claim that
 * GuardVictim checks later in the same Tick. Hits and clashes are settled from an object's hit
 * count and the spec or kind row given for it.
 */
#include "fighters/common/fighter.h"

#include <cstring>
#include <string>

#include "battle/effects.h"
#include "battle/state_hash.h"
#include "fighters/common/constants.h"
#include "media/alpha32.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/game_state.h"

namespace {

// Testing against 0 rather than 1 keeps this right for negative frames too, since -3 % 2 is -1 in
// C++.
bool OddFrame(int32_t frame) { return frame % 2 != 0; }

// States whose routine also runs during hit pause.
bool RunsInHitPause(int32_t state) {
  return state == bsGuard || state == bsJustDefence || state == bsHitStun || state == bsThrown ||
         state == bsLaunched || state == bsDown;
}

// The cut-in's fade: in over its first ten frames, out from its 31st.
void CutInFade(TBattleObject& o) {
  // Fade is subtracted from white, so its top byte is lost alpha. The way out adds 22 on each of
  // ages 31 to 40, 220 in all, which still fits the byte and cannot wrap into full opacity.
  if (o.Age > 30) {
    Fade(o) += 0x16000000;
  } else if (o.Age < 10) {
    // At age 1 this is 9 × 24 = 216, leaving alpha 39; at age 9 it is 24, leaving 231.
    Fade(o) = static_cast<uint32_t>(10 - o.Age) * 0x18000000u;
  } else {
    Fade(o) = 0;
  }
}

// The states a fighter stands, walks, crouches or dashes in.
bool OnItsFeet(int32_t state) {
  // The airborne state is left out on purpose of the knock-out test in UpdateState: a fighter in
  // the air is not forced down until it is in one of these states.
  return state == bsStand || state == bsWalkForward || state == bsWalkBack || state == bsCrouch ||
         state == bsDashForward || state == bsBackDash || state == bsLanding;
}

}  // namespace

TFighter::TFighter(uint8_t player, uint8_t altColour, const TFighterFrame& frame)
    : Tcch(player, altColour), frame_(frame) {}

// --- the per-frame operation -------------------------------------------------------

void TFighter::Tick() {
  // Frames skipped by hit stop leave ScreenX and ScreenY as they were, while objects still
  // subtract the current camera themselves.
  TPlayerStatus& s = Self();
  // During hit stop the fighter's logic runs on even battle frames only; its objects
  // run and it is drawn on every frame.
  if (!(BattleInfo.HitStop > 0 && OddFrame(BattleFrame))) {
    Tcch::Tick();
    ProcessInput();
    // Without this setting the moves below work from the opponent's position as it stood before
    // this fighter's input ran. The body top is two half heights above the feet, lowered by 10: Y
    // 380 and HalfHeight 50 give 290.
    if (frame_.RefreshOpponentAfterInput) {
      OppX = Opp().X;
      OppBodyTop = Opp().Y - 2 * Opp().HalfHeight + 10;
    }
    // A frozen fighter still has its input processed above, but gravity, state, move and release
    // gauge all stand still.
    if (s.Frozen == 0) {
      ApplyGravity();
      UpdateState();
      UpdateMove();
      ReleaseStep();
    }
    s.ScreenX = s.X - CameraX;
    s.ScreenY = s.Y - CameraY;
  }
  // Objects run after the move, so one the move has just spawned gets its first update and drawing
  // in this same Tick. GuardVictim comes later still, so it sees whether the move ended this
  // frame.
  UpdateObjects();
  GuardVictim();
  AfterObjects();
  DrawFrame();
  AfterDraw();
}

void TFighter::ReleaseStep() {
  ReleaseBefore();
  ReleaseCore();
  ReleaseAfter();
}

void TFighter::ReleaseCore() {
  TPlayerStatus& s = Self();
  // Mode 2 passes in any case. With ReleaseCoreInAnyMode the other positive modes pass too, but
  // they get only ReleaseBetween and the aura, never the drain.
  if (s.ReleaseMode != 2 && !(frame_.ReleaseCoreInAnyMode && s.ReleaseMode > 0)) return;
  if (s.ReleaseMode == 2) {
    s.ReleaseGauge -= frame_.ReleaseDrain;
    ReleaseDrained();
    if (s.ReleaseGauge <= 0) {
      // Multiplying before dividing keeps the precision: a Charge of 100 gives 200 / 3 = 66,
      // whereas 2 / 3 first would give 0. The target is stored before the toggle, so the hooks
      // after it can already read it.
      s.ChargeDecayTarget = s.Charge * 2 / 3;
      ToggleReleaseMode();
      ReleaseEnded();
    }
  }
  ReleaseBetween();
  // Still inside mode 2's step: the frame the gauge runs out gets its aura too.
  if (frame_.ReleaseAura && OddFrame(FightFrame)) {
    // The angle travels in the spawn's last argument and is used by the after-image only when
    // AfterImagesTilt is set.
    const float angle = frame_.AuraTilted ? s.SpriteAngle : 0.0f;
    SpawnObject(okRisingAfterImage, s.X, s.Y - s.HalfHeight, 0, angle);
  }
}

// Copies the block entry by entry into the player record. The arrays count from 1, so entry 0 of
// each is skipped and whatever the record holds there stays.
void TFighter::ApplyConstants(const TConstantBlock& block) {
  TPlayerStatus& s = Self();
  for (int m = 1; m <= 9; ++m) s.NormalReach[m] = block.NormalReach[m];
  for (int g = 1; g <= 3; ++g) {
    for (int v = 1; v <= 3; ++v) s.SpecialReach[g][v] = block.SpecialReach[g][v];
  }
  for (int i = 1; i <= 6; ++i) s.AiMoveChoices[i] = block.AiMoveChoices[i];
  for (int k = 1; k <= 5; ++k) {
    s.GroundSpecial[k] = block.GroundSpecial[k];
    s.AirSpecial[k] = block.AirSpecial[k];
    s.SpecialHasEx[k] = block.SpecialHasEx[k];
    for (int v = 1; v <= 3; ++v) s.SpecialCost[v][k] = block.SpecialCost[v][k];
  }
  for (int k = 1; k <= 4; ++k) s.MotionMove[k] = block.MotionMove[k];
  for (int n = 1; n <= 3; ++n) s.SuperCost[n] = block.SuperCost[n];
}

// These four values live in the fighter itself and not in its TFighterFrame, so FrameFromRow does
// not carry them and a class built from a row needs both calls.
void TFighter::ApplyRowSettings(const TFrameRow& row) {
  GravityDefault = row.GravityDefault;
  DefaultCell = row.DefaultCell;
  AirborneCell = row.AirborneCell;
  AirStateStart = row.AirStateStart;
}

namespace {

// A cell a frame row names, looked up in the class's cell table; nothing (and one log
// line) for a name the table does not hold.
std::optional<TRect> RowCell(const TFrameRow& row, std::string_view role, std::span<const TCellRole> cells) {
  // The first row with the role wins, as in CellOf, but here a missing role is found only at run
  // time and the caller must cope with an empty result.
  for (const TCellRole& c : cells)
    if (c.Role == role) return c.Cell;
  logging::Once("frame-row-cell", "the frame row of " + std::string(row.Class) + " names the cell \"" +
                                      std::string(role) + "\", which its cell table does not hold");
  return std::nullopt;
}

}  // namespace

// Turns a table row into the settings the fighter reads at run time: flags are unpacked from bit
// masks, some values are adjusted, the shared settings are copied whole, and cell names are
// resolved last.
TFighterFrame FrameFromRow(const TFrameRow& row, std::span<const TCellRole> cells) {
  TFighterFrame f;
  f.ReleaseDrain = row.ReleaseDrain;
  f.ReleaseAura = row.Aura != TAura::None;
  f.AuraTilted = row.Aura == TAura::Tilted;
  f.ReleaseCoreInAnyMode = (row.ReleaseHooks & release_hooks::CoreInAnyMode) != 0;
  f.AfterImagesTilt = row.AfterImagesTilt;
  f.Hud = row.Hud;
  f.BodyLift = row.BodyLift;
  f.ShadowLift = row.ShadowLift;
  f.CrouchCell = row.CrouchCell;
  f.CrouchCellShifted = row.CrouchCellShifted;
  f.CrouchHoldFrame = row.CrouchHoldFrame;
  f.SpawnClearsWork14 = (row.SpawnClears & spawn_clears::Work14) != 0;
  f.SpawnClearsParam1 = (row.SpawnClears & spawn_clears::Param1) != 0;
  f.SpawnClearsFade = (row.SpawnClears & spawn_clears::Fade) != 0;
  f.SpawnSetsPosition = (row.SpawnClears & spawn_clears::Position) != 0;
  f.SpawnDirFromFacing = row.SpawnDirFromFacing;
  f.States.JumpFrame = row.JumpFrame;
  f.JumpLandingPitch = row.JumpLandingPitch;
  f.States.LandingPitch = row.LandingPitch;
  // The row gives a length and the state wants the frame it ends on: a LandingLength of 4 becomes
  // end frame 5.
  f.States.LandingEndFrame = row.LandingLength + 1;
  f.States.LandingSetsRank = row.LandingSetsRank;
  // Zero in the row means "not given" here, so the default of TFighterFrame stays; DownLyingShiftY
  // below has no such rule and takes a zero as it is.
  if (row.LaunchLyingShiftY != 0) f.LaunchLyingShiftY = row.LaunchLyingShiftY;
  f.DownLyingShiftY = row.DownLyingShiftY;
  f.DownTilt = row.DownTilt;
  f.States.DownFlightVelocityY = row.DownFlightVelocityY;
  f.States.DownGetUpCells = row.DownGetUpCells;
  f.AirRecoveryJump = row.AirRecoveryJump;
  f.AirRecoveryAirTime = row.AirRecoveryAirTime;
  f.AirRecoveryGravity = row.AirRecoveryGravity;
  f.States.GuardCancelCost = row.GuardCancelCost;
  f.CutIn = row.CutIn;
  // The settings the row gives as they stand.
  static_cast<TFrameSettings&>(f) = row;
  // The casts limit each assignment to the base part, so the fields filled in one by one above
  // survive unless they belong to that base.
  static_cast<TStateSettings&>(f.States) = row;
  // The cells the row names, from the class's cell table.
  if (!row.AirRecoveryCell.empty()) f.AirRecoveryCell = RowCell(row, row.AirRecoveryCell, cells);
  // Must come after f.CutIn = row.CutIn, which would overwrite it. A name the table lacks falls
  // back to the rectangle in the row.
  if (!row.CutInFace.empty()) f.CutIn.Face = RowCell(row, row.CutInFace, cells).value_or(row.CutIn.Face);
  return f;
}

void TFighter::DrawCell(int32_t sheet, uint32_t colour, const TRect& cell, int32_t cx, int32_t cy, float scaleX,
                        float scaleY, float angle, int32_t blend, int32_t layer, uint8_t bilinear) {
  TTexture* texture = Tcch::Sheet(sheet);
  // UnloadedSheets has one bit per slot, so slot 5 is bit 0x20. The range test comes first because
  // a shift by a negative or too large count is undefined. A missing texture in a slot without its
  // bit set still goes on to Draw.
  if (texture == nullptr && sheet >= 0 && sheet < 16 && (frame_.UnloadedSheets >> sheet & 1) != 0) {
    logging::Once("fighter-empty-sheet", "a fighter draws from sheet slot " + std::to_string(sheet) +
                                             ", which holds no picture: such draws show nothing");
    return;
  }
  BattleCanvas->Draw(texture, colour, static_cast<float>(cell.Left), static_cast<float>(cell.Top),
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
  // Only the pointer is kept, so the name must outlive the fighter, as a string literal does. It
  // is stored with any "dat\" prefix, and SystemSound has to be given the same spelling to find
  // it.
  effectWaveNames_[slot] = name;
  // "dat\name" names a file of the data folder, as a plain name does.
  std::string file = name;
  // The prefix matches in either case and with either slash: "DAT/hit.wav" loads "hit.wav". A name
  // of four characters or fewer is left whole, so stripping never yields an empty name.
  if (file.size() > 4 && (file[0] == 'd' || file[0] == 'D') && (file[1] == 'a' || file[1] == 'A') &&
      (file[2] == 't' || file[2] == 'T') && (file[3] == '\\' || file[3] == '/')) {
    file = file.substr(4);
  }
  LoadEffectWave(slot, DataDir + file);
}

void TFighter::LoadFiles(const TFighterFiles& files, uint8_t altColour) {
  // Only altColour 1 swaps the palette; an empty string stands for no swap from here on.
  const std::string swap = altColour == 1 && files.PaletteEntry != nullptr ? files.PaletteEntry : "";
  for (const TSheetEntry& e : files.Sheets) {
    const std::string palette = e.Body ? swap : "";
    // With an archive, sheets and palette are entries inside it. Without one, both are paths under
    // DataDir, and an empty palette must stay empty, since adding DataDir would turn "no swap"
    // into a path.
    if (files.Archive != nullptr) {
      LoadSheet(e.Slot, DataDir + files.Archive, e.Entry, palette, e.Premultiplied);
    } else {
      // Beside loose sheets the palette is a loose picture of the data folder too.
      LoadLooseSheet(e.Slot, DataDir + e.Entry, palette.empty() ? palette : DataDir + palette);
    }
  }
  for (const auto& [slot, name] : files.EffectWaves) LoadNamedEffectWave(slot, name);
  if (files.VoiceArchive != nullptr) LoadVoiceList(DataDir + files.VoiceArchive, files.Voices);
}

void TFighter::EffectSound(int32_t slot, int32_t cooldown, float pitch) {
  // Bad slots are dropped here because the slot indexes EffectWaves directly.
  if (slot < 0 || slot >= EffectWaveCount) return;
  SystemSounds->PlaySystemSound(EffectWaves[slot].get(), cooldown, pitch);
}

void TFighter::SystemSound(const char* wave, int32_t cooldown, float pitch) {
  // The system list is searched before the fighter's own waves, so a shared name plays the system
  // wave. "wbisi.wav" stands there twice, at ids 2 and 11, and the lower id is always the one
  // played. A name found in neither list plays nothing.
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
  // The side serves as the horizontal scale, so a negative one mirrors the badge.
  DrawCell(0, 0xFFFFFFFF, frame_.Hud.Badge, HudFaceX[Player], 26, static_cast<float>(side), 1.0f, 0.0f, BlendAlpha,
           201);
  if (frame_.Hud.StripShown) {
    DrawCell(0, 0xFFFFFFFF, frame_.Hud.Strip, HudFaceX[Player] + frame_.Hud.StripBase + frame_.Hud.StripSide * side, 24,
             1.0f, 1.0f, 0.0f, BlendAlpha, 201);
  }
  DrawHudExtras();
  // Body and shadow share this x, so a cell's draw shift moves both and the shadow stays beneath
  // the picture.
  const int32_t bodyX = s.ScreenX + s.DrawShiftX;
  DrawCell(s.SheetIndex, s.BodyColor, s.SpriteCell, bodyX, s.ScreenY - s.HalfHeight + s.DrawShiftY + frame_.BodyLift,
           static_cast<float>(s.SpriteDir), 1.0f, s.SpriteAngle, BlendAlpha, 100 + s.DrawLayer);
  DrawOverlay();
  // The shadow slides down the screen as the fighter rises: with HalfHeight 48 and feet 80 above
  // GroundY it lies at 366 + 12 + 10 = 388, before camera and ShadowLift. The negative vertical
  // scale below flips the cell and flattens it to a quarter, and layer 25 keeps it behind the
  // bodies.
  const int32_t shadowY = 366 + s.HalfHeight / 4 + (GroundY - s.Y) / 8 - CameraY + frame_.ShadowLift;
  DrawCell(s.SheetIndex, 0x88000000, s.SpriteCell, bodyX, shadowY, static_cast<float>(s.SpriteDir), -0.25f, 0.0f,
           BlendAlpha, 25);
}

// --- input -----------------------------------------------------------------------

void TFighter::ProcessInput() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  // Leaving before the axis is turned matters: the turn is undone only at the end of the function,
  // so a return between the two would leave AxisX relative to the facing.
  if (c.InputLocked != 0) return;
  // From here on +1 means towards the opponent.
  c.AxisX = static_cast<int16_t>(c.AxisX * s.Facing);
  if (CheckDashAndRecovery()) BattleEffects->SpawnEffect(31, s.X, s.Y, Player);
  UpdateMotions();
  AfterMotions();
  // A dash needs rank 0 and no vertical input. It is decided before InterpretCommand, so a move
  // requested in the same frame is started after the dash state has been entered.
  if (c.ActionRank == 0 && c.AxisY == 0 && MayDash()) {
    if (c.AxisX == 1 && s.DashForwardWindow > 0) EnterState(bsDashForward);
    if (c.AxisX == -1 && s.DashBackWindow > 0) EnterState(bsBackDash);
  }
  InterpretCommand();
  if (s.RequestedMove != 0) {
    s.RequestedMove = static_cast<int16_t>(AdjustRequestedMove(s.RequestedMove));
    StartMove(s.RequestedMove);
  }
  // Facing is 1 or -1, so multiplying by it twice gives the screen direction back: -1 facing left
  // becomes 1 and then -1 again. This holds only while Facing stays the same between the two
  // lines.
  c.AxisX = static_cast<int16_t>(c.AxisX * s.Facing);
}

bool TFighter::HighJumpOut(bool emitter, int32_t rank, int32_t emitterLife) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  // Leaving a move this way takes both Up held and a move that has already connected; on false
  // nothing has been changed.
  if (c.KeyUp <= 0 || s.MoveHit == 0) return false;
  EnterState(bsAirborne);
  s.Move = 0;
  s.HitStunFrames = 1;
  c.ActionRank = rank;
  // For the emitter kind the x argument is not a position: SpawnObject stores it as the emitter's
  // lifetime.
  if (emitter) SpawnObject(okAfterImageEmitter, emitterLife, 0);
  return true;
}

void TFighter::HighJumpCancel(int32_t rankOtherwise) {
  // On success HighJumpOut has set its own rank, so rankOtherwise applies only when the jump did
  // not happen.
  if (!HighJumpOut(true)) Ctl().ActionRank = rankOtherwise;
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
  // Written after EnterState so that this value stands. The next UpdateState adds 1, and the
  // crouch goes on from the held pose without replaying its way down.
  s.StateFrame = frame_.CrouchHoldFrame;
}

// --- dispatchers -----------------------------------------------------------------

void TFighter::UpdateState() {
  TPlayerStatus& s = Self();
  // While a move runs the fighter neither turns nor advances its basic state, and the move's pause
  // is counted down by MoveHeld instead.
  if (s.Move > 0) return;
  const int32_t oldFacing = s.Facing;
  // With equal x neither branch applies and the old facing is kept, which stops fighters that
  // stand on one spot from flickering round.
  if (Opp().X > s.X) {
    s.Facing = 1;
  } else if (Opp().X < s.X) {
    s.Facing = -1;
  }
  // The dash windows mean towards and away from the opponent, so a tap made before the turn would
  // now count for the wrong direction.
  if (s.Facing != oldFacing) {
    s.DashForwardWindow = 0;
    s.DashBackWindow = 0;
  }
  ClearFrameFields();
  s.DrawLayer = 0;
  // StateFrame does not advance in a pause. The states that run anyway see the same frame number
  // again, so their steps tied to a frame must bear repeating.
  if (s.HitPause > 0) {
    if (RunsInHitPause(s.BasicState)) RunState(s.BasicState);
    s.HitPause -= 1;
    return;
  }
  s.StateFrame += 1;
  // A knocked-out fighter whose stun, guard, hold or freeze has put it back on its
  // feet collapses: it falls and lies, and the knock-out settles. Only the loser: a
  // winner whose life chip damage took to 0 stays up.
  if (s.HP < 1 && KoState > 0 && Player != Winner && OnItsFeet(s.BasicState)) {
    ForceState(bsDown, Player);
    // ForceState comes after this frame's increment, so the count is set by hand for the down
    // state to start on its frame 1.
    s.StateFrame = 1;
  }
  RunState(s.BasicState);
}

void TFighter::UpdateMove() {
  TPlayerStatus& s = Self();
  if (s.Move == 0) return;
  // DrawFrame adds this to 100, so a fighter in a move is drawn at layer 101, over one in a basic
  // state at 100.
  s.DrawLayer = 1;
  s.MoveFrame += 1;
  // A move without a routine ends rather than holding the fighter.
  if (!RunMove(s.Move)) s.Move = 0;
}

bool TFighter::RunMove(int32_t move) {
  const TMoveRow* row = nullptr;
  // There is no break, so the last matching row wins: with rows 21..23 and 22..22, move 22 takes
  // the second. A class can thus list a range first and its exceptions after it.
  for (const TMoveRow& r : moves_)
    if (move >= r.First && move <= r.Last) row = &r;
  if (row != nullptr) {
    if (row->Normal != nullptr) {
      RunNormal(*row->Normal);
      return true;
    }
    // A matching row without a routine hides the common move of that number and makes UpdateMove
    // end it.
    if (row->Run == nullptr) return false;
    (this->*row->Run)();
    return true;
  }
  return RunCommonMove(move);
}

bool TFighter::RunCommonMove(int32_t move) {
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
  // MoveHeld has to come first: in a pause the frame number repeats, and steps keyed to one frame,
  // such as the toggle, would otherwise happen again.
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
  // Compared with >= so that a move whose frame was set beyond the end still finishes.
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
    if (r.SuperSetsSpecialTimer) s.SpecialTimer = 90;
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
    // The box is centred GrabReach ahead and stands on the feet: X 300, facing 1, reach 40 and
    // width 60 give 310 to 370. A catch sets MoveFrame to ThrowFrame, but f keeps the old number
    // for the rest of this call, so the next call sees ThrowFrame + 1.
    const int32_t left = s.X + t.GrabReach * s.Facing - t.GrabWidth / 2;
    GrabOpponent(TRect{left, s.Y - t.GrabHeight, left + t.GrabWidth, s.Y}, t.ThrowFrame, t.HoldDistance);
  }
  // Both ends count, so 20 to 29 drains 10 points.
  if (f >= t.StunDrainFrom && f <= t.StunDrainTo) Opp().StunGauge -= 1;
  ThrowMoveFrame(f);
  // ThrowMoveFrame may have switched to another move, which must not be ended here. A miss runs on
  // to WhiffEndFrame; a catch avoids it when ThrowFrame lies past it.
  if (s.Move == mvThrow && (f == t.WhiffEndFrame || f >= t.EndFrame)) EndMove();
}

bool TFighter::MoveHeld(std::optional<int32_t> buffer) {
  TPlayerStatus& s = Self();
  if (s.HitPause <= 0) return false;
  s.HitPause -= 1;
  // Takes back the step UpdateMove has just added: a move paused after frame 7 goes to 8 and back
  // to 7, and its first free frame is 8, so none is lost.
  s.MoveFrame -= 1;
  if (buffer) Ctl().BufferWindow = *buffer;
  return true;
}

bool TFighter::GrabOpponent(const TRect& box, int32_t throwFrame, int32_t holdDistance) {
  // A juggled opponent cannot be grabbed, even inside the box.
  if (Opp().Juggled != 0 || !HitsOpponentBody(box)) return false;
  SeizeOpponent(throwFrame, holdDistance);
  return true;
}

void TFighter::SeizeOpponent(int32_t throwFrame, int32_t holdDistance, int32_t sparkAhead, int32_t sparkRise) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  SystemSound("wgua.wav", 3, 0.8f);
  // Set before HoldOpponentThrown so the move is already past its grab when the hold is recorded.
  s.MoveFrame = throwFrame;
  HoldOpponentThrown();
  o.X = s.X + holdDistance * s.Facing;
  o.Airborne = 0;
  BattleEffects->SpawnEffect(1, o.X + sparkAhead * s.Facing, s.Y - sparkRise, s.Facing);
}

void TFighter::HoldOpponentThrown() {
  TPlayerStatus& s = Self();
  s.NoPush = 1;
  s.Invulnerable = 1;
  PlayerControl[Opponent].ActionRank = 999;
  // Records the current move as holder, which is what lets GuardVictim free the opponent if the
  // throw is cut short.
  HoldVictim();
  ForceState(bsThrown, Opponent);
  Opp().HitStunFrames = 2;
}

void TFighter::HashOwnFields(TStateHasher& h) const {
  Tcch::HashOwnFields(h);
  // These fields decide when the opponent is freed, so two runs that differ in them must not hash
  // alike. The blocks follow in the order they were added, which therefore has to be the same in
  // both runs.
  h.Add(VictimHeldBy, VictimReleaseFrame, VictimFrozenBy);
  for (const TFieldBlock& b : fieldBlocks_) b.Hash(b.Fields, h);
}

// The block holds a pointer to its fields, so those must live as long as the fighter.
void TFighter::AddFieldBlock(const TFieldBlock& block) { fieldBlocks_.push_back(block); }

void TFighter::ResetRoundFields() {
  for (const TFieldBlock& b : fieldBlocks_) b.ClearRound(b.Fields);
  ClearRoundFields();
}

void TFighter::RoundReset() {
  ResetRoundFields();
  // Old claims must not reach the next round, where GuardVictim would act on them against a move
  // number that no longer applies.
  VictimHeldBy = 0;
  VictimReleaseFrame = 0;
  VictimFrozenBy = 0;
}

void TFighter::HoldVictim(int32_t releaseFrame) {
  PlayerControl[Opponent].InputLocked = 1;
  // Zero means nobody is held, so this has to be called while a move is running; otherwise
  // GuardVictim has nothing to watch.
  VictimHeldBy = Self().Move;
  VictimReleaseFrame = releaseFrame;
}

void TFighter::LetVictimGo() {
  // For a move that has already settled what becomes of the opponent: control returns and the
  // claim is dropped, but the state is left alone.
  PlayerControl[Opponent].InputLocked = 0;
  VictimHeldBy = 0;
}

void TFighter::ReleaseVictim() {
  TPlayerStatus& o = Opp();
  PlayerControl[Opponent].InputLocked = 0;
  // A grounded opponent still in the thrown state is laid down, since its holder no longer moves
  // it on; one already in the air keeps its state.
  if (o.BasicState == bsThrown && o.Airborne == 0) ForceState(bsDown, Opponent);
}

void TFighter::FreezeVictim() {
  Opp().ObjectsFrozen = 1;
  Opp().Frozen = 1;
  VictimFrozenBy = Self().Move;
}

void TFighter::UnfreezeVictim() {
  Opp().Frozen = 0;
  Opp().ObjectsFrozen = 0;
  VictimFrozenBy = 0;
}

void TFighter::GuardVictim() {
  const TPlayerStatus& s = Self();
  // The freeze is tied to the move alone and has no release frame, so it lasts until that move
  // ends, is replaced, or calls UnfreezeVictim.
  if (VictimFrozenBy != 0 && s.Move != VictimFrozenBy) UnfreezeVictim();
  if (VictimHeldBy == 0) return;
  // With VictimReleaseFrame 40 the hold lasts through frame 39 and ends on frame 40, or at once if
  // the move has changed, for example because the holder was hit.
  if (s.Move == VictimHeldBy && s.MoveFrame < VictimReleaseFrame) return;
  VictimHeldBy = 0;
  ReleaseVictim();
}

void TFighter::EndMove(int32_t state) {
  Self().Move = 0;
  EnterState(state);
}

void TFighter::ApplyKey(const TKeyCell& key) {
  // A negative sheet keeps the one in use, so a run of keys need name it only once.
  if (key.Sheet >= 0) Self().SheetIndex = key.Sheet;
  if (key.Shift && key.ShiftByFacing) {
    SetSpriteCell(key.Cell);
    // Written after SetSpriteCell so that this shift is the one that stands: a shift of 10 becomes
    // -10 when facing left.
    Self().DrawShiftX = *key.Shift * Self().Facing;
  } else if (key.Shift) {
    SetSpriteCellShifted(key.Cell, *key.Shift);
  } else {
    SetSpriteCell(key.Cell);
  }
}

void TFighter::KeyCells(int32_t frame, std::span<const TKeyCell> keys) {
  for (const TKeyCell& k : keys) {
    // A key with Frame 5 and To 8 applies on 5, 6, 7 and 8; one whose To is not beyond its Frame
    // applies on that frame only. Every matching key is applied in turn, so the last one decides
    // where they overlap.
    if (k.Frame == frame || (frame > k.Frame && frame <= k.To)) ApplyKey(k);
  }
}

void TFighter::RankKeys(int32_t frame, std::span<const TRankKey> ranks) {
  TPlayerControl& c = Ctl();
  for (const TRankKey& r : ranks) {
    // A Drop key over a span subtracts on each of its frames: rank 10 with a drop of 2 on frames 5
    // to 7 ends at 4. A key without Drop sets the rank outright.
    if (frame == r.Frame || (frame > r.Frame && frame <= r.To)) c.ActionRank = r.Drop ? c.ActionRank - r.Rank : r.Rank;
  }
}

void TFighter::ColourKeys(int32_t frame, std::span<const TColourKey> keys) {
  for (const TColourKey& k : keys) {
    if (k.Frame == frame) Self().BodyColor = k.Colour;
  }
}

void TFighter::SpanCells(int32_t frame, std::initializer_list<TKeyCell> keys) {
  const TKeyCell* found = nullptr;
  for (const TKeyCell& k : keys) {
    // Keys must be in rising frame order, because the last one not later than the frame is taken:
    // with keys at 1, 5 and 9, frame 7 shows the key at 5. Before the first key the cell is left
    // alone.
    if (k.Frame <= frame) found = &k;
  }
  if (found != nullptr) ApplyKey(*found);
}

// --- the object row --------------------------------------------------------------

TBattleObject& TFighter::Object(int32_t slot) {
  if (slot >= 0 && slot < ObjectSlots) return BattleObjects[Player][slot];
  // A slot outside the row gets a blank stand-by object, so a caller can write to the result of a
  // failed spawn without testing it. It is wiped on each such call, so nothing kept there lasts.
  scratch_ = TBattleObject{};
  return scratch_;
}

int32_t TFighter::SpawnObject(int32_t kind, int32_t x, int32_t y, int32_t p4, TSpawnWord p5) {
  int32_t slot = 0;
  while (slot < ObjectSlots && BattleObjects[Player][slot].Kind != 0) ++slot;
  if (slot == ObjectSlots) return NoSlot;
  TBattleObject& o = BattleObjects[Player][slot];
  // passEnd_ is above 0 only during UpdateObjects. If it is 3 and the new object takes slot 3 it
  // becomes 4, and the running loop reaches it; an object put into a slot already passed waits for
  // the next frame.
  if (slot >= passEnd_ && passEnd_ > 0) passEnd_ = slot + 1;
  // Only the fields below are reset. Other words keep what the slot's last object left, so an
  // initialiser must set whatever its kind reads, unless a SpawnClears setting covers it.
  o.Kind = kind;
  o.Direction = frame_.SpawnDirFromFacing ? Self().Facing : Self().SpriteDir;
  o.Age = 0;
  o.HitsLeft = 1;
  o.GuardMask = 0;
  o.FxAngle = 0.0f;
  o.HoldFrames = 0;
  if (frame_.SpawnClearsWork14) o.Work14.SetInt(0);
  if (frame_.SpawnClearsParam1) Param1(o).SetInt(0);
  if (frame_.SpawnClearsFade) Fade(o) = 0;
  if (frame_.SpawnSetsPosition) {
    o.X = x;
    o.Y = y;
  }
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
      // With no hits left HitSequence turns the object away, so an after-image is only a picture.
      o.HitsLeft = 0;
      if (frame_.AfterImageDirFromSpriteDir) o.Direction = s.SpriteDir;
      // Sheet and cell are copied now, so the image keeps this pose while the fighter goes on to
      // others.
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
      // A class may give its cut-in an initialiser of its own in its kind table.
      if (RunKindInit(kind, slot, TSpawnArgs{x, y, p4, p5})) break;
      o.X = x;
      o.Y = y;
      Fade(o) = 0;
      Scale(o) = p5;
      o.HitsLeft = 0;
      break;
    default:
      // The slot number is returned even when the object has just been freed here, so a valid slot
      // does not prove that the object lives.
      if (!RunKindInit(kind, slot, TSpawnArgs{x, y, p4, p5}) && frame_.FreeKindWithoutInit) o.Kind = 0;
      break;
  }
  return slot;
}

bool TFighter::RunKindInit(int32_t kind, int32_t slot, const TSpawnArgs& args) {
  const TKindRow* row = KindRow(kind);
  // False means no initialiser ran, and the caller then decides whether to use defaults or drop
  // the object.
  if (row == nullptr || row->Init == nullptr) return false;
  (this->*(row->Init))(slot, args);
  return true;
}

void TFighter::UpdateObjects() {
  BeforeObjects();
  TBattleObject* row = BattleObjects[Player];
  // The pass runs the slots up to the last live one; a spawn during the pass raises
  // that bound (SpawnObject), so an object spawned into a later slot still runs in
  // this pass. The free slots beyond only age, as every free slot does.
  passEnd_ = ObjectSlots;
  while (passEnd_ > 0 && row[passEnd_ - 1].Kind == 0) --passEnd_;
  int32_t slot = 0;
  for (; slot < passEnd_; ++slot) {
    TBattleObject& o = row[slot];
    // Age grows before the update, so an object first runs at age 1; FrozenTest and FrozenOrHeld
    // take the step back when the object must stand still.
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
        if (const TKindRow* row = KindRow(o.Kind); row != nullptr && row->Update != nullptr) {
          (this->*(row->Update))(slot);
        } else {
          // A kind with no update routine would hold its slot for ever, so it is freed on its
          // first pass.
          o.Kind = 0;
        }
        break;
    }
  }
  // Back to 0 so that spawns made outside the pass leave the bound alone.
  passEnd_ = 0;
  for (; slot < ObjectSlots; ++slot) row[slot].Age += 1;
}

bool TFighter::FrozenTest(TBattleObject& o) {
  if (Self().ObjectsFrozen == 0) return false;
  o.Age -= 1;
  return true;
}

bool TFighter::FrozenOrHeld(TBattleObject& o) {
  // The freeze is tested first, so hold frames are not used up while the objects are frozen.
  if (FrozenTest(o)) return true;
  if (o.HoldFrames <= 0) return false;
  o.HoldFrames -= 1;
  o.Age -= 1;
  return true;
}

void TFighter::UpdateAfterImage(int32_t slot, bool rising) {
  TBattleObject& o = BattleObjects[Player][slot];
  if (FrozenTest(o)) return;
  FreeAfter(o, rising ? 25 : 22);  // still drawn this frame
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
  // The fade is subtracted from the whole packed colour, which works only while no channel falls
  // below zero and borrows from its neighbour. After 25 rising steps alpha is 187 - 150 = 37 and
  // green 170 - 75 = 95, so the lifetimes above keep it in range.
  DrawCell(ImageSheet(o).AsInt(), BaseColor(o).Bits - Fade(o), StoredCell(o), o.X - CameraX, o.Y - CameraY,
           static_cast<float>(o.Direction) * scale, scale, angle, rising ? BlendScreen : BlendAlpha, 99);
}

void TFighter::UpdateEmitter(int32_t slot) {
  TBattleObject& o = BattleObjects[Player][slot];
  const TPlayerStatus& s = Self();
  // The first four ages are spared, which gives the fighter time to leave the ground before
  // landing ends the trail.
  if (s.Airborne == 0 && o.Age > 4) o.Kind = 0;
  FreeAfter(o, Param1(o).AsInt());
  // Also on the frame that freed the emitter.
  if (BattleFrame % 6 == 0) {
    const float angle = frame_.AfterImagesTilt ? s.SpriteAngle : 0.0f;
    // If the emitter was freed above, its own slot may be the one reused here, so o must not be
    // read after this line.
    const int32_t image = SpawnObject(okAfterImage, s.X + s.DrawShiftX, s.Y - s.HalfHeight + s.DrawShiftY, 0, angle);
    // Replaces the tint set by the spawn. When the row was full, Object hands out its spare object
    // and the write does no harm.
    BaseColor(Object(image)).Bits = 0xBBEEEEEE;
  }
}

void TFighter::RunCutInPath(TBattleObject& o, const TCutInPath& p, const TRect& face) {
  const int32_t d = o.Direction;
  if (o.Age < 10) {
    // Counted from the screen middle, 160: with InX 120, InStepX -12 and direction 1, age 5 gives
    // 160 - 60 = 100.
    o.X = 160 - d * (p.InX + p.InStepX * o.Age);
    if (p.MovesY) o.Y = p.InY + p.InStepY * o.Age;
    Fade(o) = static_cast<uint32_t>(10 - o.Age) * p.InFadeStep;
    if (p.ScaleWord != nullptr && p.ZoomFrom != 0) {
      (o.*p.ScaleWord).SetFloat(F32(p.ZoomFrom - o.Age) / F32(p.ZoomDiv));
    }
  } else if (o.Age <= 30 || (p.OutX == 0 && p.OutStepX == 0)) {
    o.X = 160 - d * p.RestX;
    if (p.MovesY) o.Y = o.Age <= 30 ? p.RestY : p.RestY - p.OutStepY * (o.Age - 30);
    if (o.Age <= 30) {
      Fade(o) = 0;
      if (p.ScaleWord != nullptr) (o.*p.ScaleWord).SetFloat(1.0f);
    } else {
      Fade(o) += 0x16000000;
    }
  } else {
    // Unlike the y below, this uses the full age and not the frames since 30, so OutX has to allow
    // for the first 30 steps.
    o.X = 160 - d * (p.OutX + p.OutStepX * o.Age);
    if (p.MovesY) o.Y = p.RestY - p.OutStepY * (o.Age - 30);
    Fade(o) += 0x16000000;
  }
  // The scale word may belong to another use when ZoomFrom is 0, so it is read only for paths that
  // zoom.
  const float scale = p.ScaleWord != nullptr && p.ZoomFrom != 0 ? (o.*p.ScaleWord).AsFloat() : 1.0f;
  const float dir = F32(d);
  const int32_t y = p.MovesY ? o.Y : p.DrawY;
  DrawCell(12, 0xFFFFFFFF - Fade(o), face, o.X, y, (p.Mirrored ? -dir : dir) * scale, scale, 0.0f, BlendAlpha, 30);
  if (p.Echo && o.Age > 10 && o.Age < 26) {
    // A second, fainter copy shrinks onto the first: scale 1.7 at age 11 down to 1.0 at age 25.
    const float echo = F32(45 - o.Age) / 20.0f;
    DrawCell(12, 0xAAFFFFFF, face, o.X, y, echo * dir, echo, 0.0f, BlendAlpha, 31);
  }
}

void TFighter::UpdateCutIn(int32_t slot) {
  TBattleObject& o = BattleObjects[Player][slot];
  // UpdateObjects does not run a freed object again, so age 40 is the last picture. Nothing here
  // asks for FrozenTest, so a cut-in plays on while the fighter's objects are frozen.
  if (o.Age == 40) o.Kind = 0;  // drawn once more
  const float dir = static_cast<float>(o.Direction);
  const TRect& face = frame_.CutIn.Face;
  switch (frame_.CutIn.Style) {
    case TCutInStyle::Pieces:
      break;
    case TCutInStyle::Slide:
      RunCutInPath(o, SlidePath(), face);
      return;
    case TCutInStyle::Sweep:
      RunCutInPath(o, SweepPath(), face);
      return;
    case TCutInStyle::Path:
      RunCutInPath(o, frame_.CutIn.Path, face);
      return;
  }
  // Between ages 10 and 26 neither branch runs and the piece rests where age 9 left it: Y 108 and
  // X 12 from the middle. It moves off from age 27, four frames before the fade begins.
  if (o.Age < 10) {
    o.Y = 81 + 3 * o.Age;
    o.X = 160 + (120 - 12 * o.Age) * o.Direction;
  } else if (o.Age > 26) {
    o.Y += 3;
    o.X -= 11 * o.Direction;
  }
  CutInFade(o);
  const uint32_t colour = 0xFFFFFFFF - Fade(o);
  DrawCell(12, colour, TRect{0, 0, 256, 81}, 160 + 32 * o.Direction, 90, dir, 1.0f, 0.0f, BlendAlpha, 30);
  DrawCell(12, colour, TRect{191, 81, 256, 161}, 160 - 127 * o.Direction, 90, dir, 1.0f, 0.0f, BlendAlpha, 30);
  // The object's Y is a source row: the third piece pans down over the picture.
  DrawCell(12, colour, TRect{5, o.Y, 190, o.Y + 81}, o.X, 90, dir, 1.0f, 0.0f, BlendAlpha, 31);
}

// --- hits and clashes ------------------------------------------------------------

std::optional<uint8_t> TFighter::HitSequence(int32_t slot, const THitSpec& hit, const TRect* box) {
  // Tests from the object's own limits to the body box and returns nothing at the first that
  // fails, with no hit dealt. A value means the hit was dealt, whether guarded or not.
  TBattleObject& o = Object(slot);
  const THitGate& gate = hit.Gate;
  const bool cooling = gate.Cooldown != nullptr && *gate.Cooldown > 0;
  // With CooldownAfterClash the object can still clash while it cools down; the second cooldown
  // test below then stops it from hitting the body.
  if (cooling && !gate.CooldownAfterClash) return std::nullopt;
  if (!hit.OwnBudget) {
    // BodyTestOnly skips both the hit count and the clash test, while OwnBudget leaves HitsLeft
    // out altogether and relies on the gate.
    if (o.HitsLeft < 1 && !hit.BodyTestOnly) return std::nullopt;
    if (!hit.BodyTestOnly && CheckObjectClash(slot)) return std::nullopt;
  }
  if (cooling || (gate.Budget != nullptr && *gate.Budget == 0)) return std::nullopt;
  if (!hit.OwnBudget && !hit.BodyTestOnly && o.HitsLeft < hit.MinHitsForBody) return std::nullopt;
  if (!HitsOpponentBody(box != nullptr ? *box : o.Box())) return std::nullopt;
  if (!hit.OwnBudget) o.HitsLeft -= hit.HitsCost;
  if (hit.CountsBoxHit) Self().HitBoxHits -= 1;
  const uint8_t r = DealHit(hit);
  // Worked out after DealHit, so it uses the opponent's position as the hit left it. The default
  // is 5 short of its centre: X 400 and direction 1 give 395.
  const int32_t sparkX = hit.SparkX.value_or(Opp().X - 5 * o.Direction);
  const int32_t sparkY = hit.SparkY.value_or(o.Y);
  if (r == hrGuarded) {
    BattleEffects->SpawnEffect(6, sparkX, sparkY, Opponent);
  } else if (hit.HitSpark) {
    const int32_t hitX = hit.SparkBack ? Opp().X - *hit.SparkBack * o.Direction : sparkX;
    BattleEffects->SpawnEffect(hit.Spark, hitX, sparkY, hit.SparkDir.value_or(o.Direction));
  }
  if (hit.SetsMoveHit) Self().MoveHit = 1;
  // These come after DealHit so that the spec's pauses replace any set while the hit was taken; an
  // unset one leaves that value.
  if (hit.OwnerPause) Self().HitPause = *hit.OwnerPause;
  if (hit.TargetPause) Opp().HitPause = *hit.TargetPause;
  if (hit.Buffer) Ctl().BufferWindow = *hit.Buffer;
  // The gate is charged only here, so a miss or a clash costs no budget and starts no cooldown,
  // while a guarded hit does both.
  if (gate.Budget != nullptr) *gate.Budget -= 1;
  if (gate.Cooldown != nullptr) *gate.Cooldown = gate.CooldownAfter;
  return r;
}

uint8_t TFighter::DealHit(const THitSpec& hit) {
  return TakeHit(Opponent, hit.NewState, hit.Damage, hit.Stun, hit.PushX, hit.HitY, hit.PushDecay, hit.StunFrames,
                 hit.GuardMask, hit.WallPushBack);
}

void TFighter::OnClash(int32_t ownSlot, int32_t) {
  TBattleObject& o = Object(ownSlot);
  // Saved first because the reaction may free the object, and AfterClash still needs to know what
  // it was.
  const int32_t kind = o.Kind;
  const TKindRow* row = KindRow(kind);
  if (row != nullptr && row->Clash != nullptr) {
    const TClashReaction* r = row->Clash;
    TPlayerStatus& s = Self();
    // With KeepsLastHit and a loss of 1, an object with 2 hits drops to 1 and then stays at 1, so
    // clashes alone never use it up.
    if (!r->KeepsLastHit || o.HitsLeft > r->HitsLost) o.HitsLeft -= r->HitsLost;
    if (r->Variant >= 0) o.Variant = r->Variant;
    if (r->HoldFrames != 0) o.HoldFrames = r->HoldFrames;
    if (r->OwnerHitStunFrames != 0) s.HitStunFrames = r->OwnerHitStunFrames;
    if (r->OwnerHitPause != 0) s.HitPause = r->OwnerHitPause;
    if (r->Destroy || (r->FreeAtZero && o.HitsLeft <= 0)) o.Kind = 0;
  }
  AfterClash(kind, ownSlot);
}

// Only a view is kept, so the table must outlive the fighter; a static table does.
void TFighter::SetKinds(std::span<const TKindRow> kinds) { kinds_ = kinds; }

const TKindRow* TFighter::KindRow(int32_t kind) const {
  for (const TKindRow& r : kinds_)
    if (r.Kind == kind) return &r;
  return nullptr;
}

TBattleObject* TFighter::Live(const TSlotRef& ref) {
  if (ref.Slot < 0 || ref.Slot >= ObjectSlots) return nullptr;
  TBattleObject& o = BattleObjects[Player][ref.Slot];
  // A slot may have been freed and reused since it was noted, so the kind must still match. A new
  // object of the same kind in that slot passes as the old one.
  return o.Kind == ref.Kind ? &o : nullptr;
}

void TFighter::FreeKinds(std::initializer_list<int32_t> kinds) {
  for (TBattleObject& o : BattleObjects[Player])
    for (const int32_t k : kinds)
      if (o.Kind == k) o.Kind = 0;
}

int32_t TFighter::CountKinds(std::initializer_list<int32_t> kinds) const {
  int32_t n = 0;
  for (const TBattleObject& o : BattleObjects[Player])
    for (const int32_t k : kinds)
      if (k != 0 && o.Kind == k) ++n;
  return n;
}
