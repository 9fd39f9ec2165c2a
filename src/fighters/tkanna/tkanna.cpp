/*
 * Builds the character from her data tables, keeps the second sprite drawn over her body, and adds
 * her motion tracking, release mode cost and guard cancel choice. The constructor loads sheets,
 * constants, cells and sounds, then hands the kind, state and move tables to the framework. States
 * and moves only write the Overlay fields; DrawOverlaySprite reads them later, so a placement
 * lasts until the next one. TrackExtraMotion leaves its result in ExtraMotionState, which
 * GuardCancelMove reads.
 */
#include "fighters/tkanna/tkanna.h"

#include "fighters/tkanna/tkanna_data.h"
#include "fighters/common/own_fields.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

// Her frame row, with the two cells it needs from her cell table: that table is keyed
// by her own cell enum, not by role names the row could name.
TFighterFrame KannaFrame() {
  TFighterFrame f = FrameFromRow(*FrameRowOf("Tkanna"));
  f.AirRecoveryCell = KannaCell(kc::AirRecovery);
  f.CutIn.Face = KannaCell(kc::Face);
  return f;
}

}  // namespace

Tkanna::Tkanna(uint8_t player, uint8_t altColour) : TFighter(player, altColour, KannaFrame()) {
  const std::string archive = DataDir + KannaArchive;
  // The palette entry is used only for altColour 1, and the loop below passes it only to sheets
  // marked Body, so effect sheets keep their colours.
  const std::string swap = altColour == 1 ? KannaPaletteEntry : "";
  for (const TSheetEntry& e : KannaSheetEntries) LoadSheet(e.Slot, archive, e.Entry, e.Body ? swap : "", e.Premultiplied);

  ApplyConstants(KannaConstants);
  ApplyRowSettings(*FrameRowOf("Tkanna"));

  OwnFields<TKannaFields>(*this);
  // Sheet 4 is below OverlayGlintSheet, so this cell is shown as given until a placement with
  // sheet 99 brings in the glint.
  SetOverlaySprite(KannaCell(kc::OverlayStart), 0, 0, 4, OverlayDefaultLayer, 0.0f);

  StateCells.PreJump = KannaCell(kc::PreJump);
  StateCells.StandGuard = KannaCell(kc::StandGuard);
  StateCells.CrouchGuard = KannaCell(kc::CrouchGuard);
  StateCells.H1 = KannaCell(kc::H1);
  StateCells.H2 = KannaCell(kc::H2);
  StateCells.B1 = KannaCell(kc::B1);
  StateCells.B2 = KannaCell(kc::B2);
  StateCells.C1 = KannaCell(kc::C1);
  StateCells.C2 = KannaCell(kc::C2);
  StateCells.Flight = KannaCell(kc::Flight);
  StateCells.Tumble = KannaCell(kc::Tumble);
  StateCells.ShortBody = KannaCell(kc::ShortBody);
  StateCells.ThrownLying = KannaCell(kc::ThrownLying);
  StateCells.ThrownBack = KannaCell(kc::ThrownBack);
  StateCells.LyingLaunch = KannaCell(kc::LyingLaunch);
  StateCells.LyingDown = KannaCell(kc::LyingDown);
  StateCells.Rise = KannaCell(kc::Rise);

  for (const auto& [slot, file] : KannaEffectWaves) LoadNamedEffectWave(slot, file);

  InitMoves();
  SetKinds(KannaKinds());
  SetStates(StateTable());
  SetMoves(MoveTable());

  LoadVoiceList(DataDir + "02v.nrla", KannaVoices);
}

// --- the overlay sprite ------------------------------------------------------------

void Tkanna::SetOverlaySprite(const TRect& cell, int32_t offsetX, int32_t offsetY, int32_t sheet, int32_t layer,
                              float angle) {
  OverlayRect = cell;
  OverlayOffsetX = offsetX;
  OverlayOffsetY = offsetY;
  OverlaySheet = sheet;
  OverlayLayer = layer;
  OverlayAngle = angle;
  // Both scales go back to 1.0 so that one pose's stretch does not carry into the next; a pose
  // that wants another scale must set it after this call.
  OverlayScaleX = 1.0f;
  OverlayScaleY = 1.0f;
}

// The empty cell is never drawn: sheet 99 makes DrawOverlaySprite choose a glint cell itself. With
// SpriteDir -1, a k of -0.062 gives an angle of +0.062.
void Tkanna::PlaceOverlay(int32_t dx, int32_t dy, float k, int32_t layer) {
  SetOverlaySprite(TRect{}, dx, dy, OverlayDefaultSheet, layer, static_cast<float>(Self().SpriteDir) * k);
}

void Tkanna::OverlayPiece(const TRect& cell, int32_t dx, int32_t dy, float angle, int32_t layer) {
  SetOverlaySprite(cell, dx, dy, 4, layer, angle);
}

// DrawOverlaySprite has no off switch, so hiding the overlay means giving it a cell with nothing
// to see.
void Tkanna::HideOverlay(int32_t dx, int32_t dy, int32_t layer) {
  SetOverlaySprite(KannaCell(kc::OverlayHidden), dx, dy, 4, layer, 0.0f);
}

void Tkanna::EnterStateResetOverlay(int32_t state) {
  SetBasicState(state);
  PlaceOverlay(-2, -19, -0.062f);
}

void Tkanna::DrawOverlaySprite() {
  // AngleMirrored is false because PlaceOverlay has already put the facing into the angle;
  // mirroring again would undo it.
  TAttachedSprite sp{.Sheet = OverlaySheet, .Cell = OverlayRect, .Dx = OverlayOffsetX, .Dy = OverlayOffsetY,
                     .Angle = OverlayAngle, .ScaleX = OverlayScaleX, .ScaleY = OverlayScaleY, .Blend = BlendScreen,
                     .Layer = OverlayLayer, .Filter = 1, .Anchor = TSpriteAnchor::BodyCentre,
                     .AngleMirrored = false};
  // Only the local copy is switched to sheet 4. OverlaySheet keeps its high number, so the next
  // frame takes this branch again. Fight frames 4 and 5 show GlintB, 6 and 7 GlintA.
  if (OverlaySheet >= OverlayGlintSheet) {
    // The glint flickers between two cells every second fight frame, drawn smaller.
    OverlayRect = (FightFrame & 2) == 2 ? KannaCell(kc::GlintA) : KannaCell(kc::GlintB);
    sp.Sheet = 4;
    sp.Cell = OverlayRect;
    sp.ScaleX = OverlayScaleX * 0.8f;
    sp.ScaleY = OverlayScaleY * 0.7f;
  }
  DrawAttached(sp);
}

// --- input and release mode ------------------------------------------------------------

void Tkanna::TrackExtraMotion() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  int16_t& state = s.ExtraMotionState;
  int16_t& timer = s.ExtraMotionTimer;
  // The state runs 1, 2, 9, one step a call at most. Holding AxisX at -1 in state 1 renews the 12,
  // so the wait for down starts on letting go; holding down does not renew the 11. A finished 9
  // stays until the timer reads 0.
  if (c.AxisX == 1 && state == 2) {
    state = 9;
    timer = 11;
  } else if (c.AxisY == 1 && state == 1) {
    state = 2;
    timer = 11;
  } else if (c.AxisX == -1 && state <= 1) {
    state = 1;
    timer = 12;
  } else if (timer == 0) {
    state = 0;
  }
}

void Tkanna::ReleaseStep() {
  TPlayerStatus& s = Self();
  // Neither release mode lets her hits leave recoverable damage.
  s.HitsNotRecoverable = s.ReleaseMode > 0 ? 1 : 0;
  if (s.ReleaseMode != 2) return;
  s.ReleaseGauge -= Frame().ReleaseDrain;
  if (s.ReleaseGauge > 0) {
    s.Armour = 1;
    // The penalty is the same for any loss of HP, and moving the mark afterwards charges each loss
    // once. It comes after the gauge test: a gauge of 100 drops to -50 here, and the mode ends on
    // the next step.
    if (s.HP < ReleaseHpMark) {  // damage taken since the last frame
      s.StunGauge -= s.Juggled != 0 ? 10 : 30;
      s.ReleaseGauge -= 150;
    }
    ReleaseHpMark = s.HP;
  } else {
    s.Armour = 0;
    // Multiplying first keeps the integer division from giving 0: a Charge of 100 gives 66.
    s.ChargeDecayTarget = s.Charge * 2 / 3;
    ToggleReleaseMode();
  }
  if (FightFrame % 2 != 0) SpawnObject(okRisingAfterImage, s.X, s.Y - s.HalfHeight, 0, 0);
}

int32_t Tkanna::GuardCancelMove() {
  const TPlayerStatus& s = Self();
  // Move 68 needs the finished motion, the opponent's body within a 100 by 100 box centred 50
  // ahead and 50 up, and a Charge of at least 801. Failing one of these gives the ordinary guard
  // cancel.
  if (s.ExtraMotionState == 9 && HitsOpponentBody(CenterRect(s.X + 50 * s.SpriteDir, s.Y - 50, 100, 100)) &&
      s.Charge > 800) {
    return 68;
  }
  return mvGuardCancel;
}

// --- the move dispatcher ---------------------------------------------------------------

// One routine per move or move group; 30-32 share an empty one: started, such a move
// runs on until something from outside ends it. The release moves are the framework's.
std::span<const TMoveRow> Tkanna::MoveTable() {
  // The rows must be static, since the returned span only points at them.
  static constexpr TMoveRow kRows[] = {
      MoveRow(1, Routine<&Tkanna::MoveStandA>()),
      NormalMoveRow(2, KannaStandB),
      NormalMoveRow(3, KannaStandC),
      NormalMoveRow(4, KannaCrouchA),
      NormalMoveRow(5, KannaCrouchB),
      NormalMoveRow(6, KannaCrouchC),
      MoveRow(7, Routine<&Tkanna::MoveAirA>()),
      NormalMoveRow(8, KannaAirB),
      MoveRow(9, Routine<&Tkanna::MoveAirC>()),
      MoveRow(10, Routine<&Tkanna::MoveThrow>()),
      MoveRows(21, 23, Routine<&Tkanna::MoveRaijin>()),
      MoveRows(24, 26, Routine<&Tkanna::MoveSouga>()),
      MoveRows(27, 29, Routine<&Tkanna::MoveSangetsuEx>()),
      MoveRows(30, 32, Routine<&Tkanna::MoveHold>()),
      MoveRow(66, Routine<&Tkanna::SuperSanzenOuka>()),
      MoveRow(68, Routine<&Tkanna::SuperOboroMai>()),
      MoveRow(101, Routine<&Tkanna::MovePoseSequence>()),
      MoveRow(mvGuardCancel, Routine<&Tkanna::MoveSangetsu>()),
      MoveRow(110, Routine<&Tkanna::MoveZangetsuTsuiyoku>()),
  };
  return kRows;
}
