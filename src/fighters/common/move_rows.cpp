// The framework's data-driven pieces: normals as rows, neutral cycles, drawing by age
// bands, the cut-in styles and the screen effects.
#include <cassert>

#include "fighters/common/fighter.h"
#include "state/game_state.h"

// Plays one frame of a normal from its row. The end is tested first, then come cells and ranks,
// the frame 1 setup, the hit box, the step keys and the NormalFrame hook; the tail moves X last,
// so the hook sees X before the slide.
void TFighter::RunNormal(const TNormalMove& m) {
  if (MoveHeld(m.PauseBuffer)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const int32_t landsFrom = m.LandsFrom != 0 ? m.LandsFrom : frame_.AirNormalsLandFrom;
  // Airborne is read at each call, so the second test below sees a landing made by the hook, while
  // f stays this frame's number.
  const auto hasLanded = [&] { return m.Kind == TNormalKind::Air && f >= landsFrom && s.Airborne == 0; };
  const bool landed = !m.LandsAfterKeys && hasLanded();
  // EndFrame itself is still played: with EndFrame 20 the move ends on frame 21.
  if (f > m.EndFrame || landed) {
    if (m.Kind == TNormalKind::Crouch) {
      ReturnToCrouch();
    } else {
      EndMove(landed ? m.LandState : bsStand);
      if (landed ? m.TailOnLanding : m.TailOnEnd) RunNormalTail(m, f);
    }
    return;
  }
  KeyCells(f, m.Keys);
  RankKeys(f, m.Ranks);
  if (f == 1) {
    AddCharge(m.Charge);
    c.ActionRank = m.StartRank;
    if (m.Startup != 0) s.RecoveryTimer = m.Startup;
    if (m.Kind == TNormalKind::Crouch) s.Crouching = 1;
    if (m.VoiceFrame == 1 && !m.Voices.empty()) PlayRandomVoice(m.Voices);
  }
  if (f == m.SwingFrame) SystemSound("wkaze1.wav", 3, m.SwingPitch);
  int32_t box = NoSlot;
  if (m.BoxFrame != 0 && f == m.BoxFrame) {
    // Raw offsets are passed as absolute coordinates. Otherwise Dx is mirrored by SpriteDir and Dy
    // counts upward: X 100, Dx 20 and SpriteDir -1 give 80.
    box = m.BoxRaw ? SpawnObject(m.BoxKind, m.BoxDx, m.BoxDy, m.BoxArg)
                   : SpawnObject(m.BoxKind, s.X + m.BoxDx * s.SpriteDir, s.Y - m.BoxDy, m.BoxArg);
    TBattleObject& o = Object(box);
    // A negative word in the row keeps what the spawn left in the object.
    if (m.BoxWords.Damage >= 0) o.Damage = m.BoxWords.Damage;
    if (m.BoxWords.Stun >= 0) o.Stun = m.BoxWords.Stun;
    if (m.BoxWords.GuardMask >= 0) o.GuardMask = static_cast<uint8_t>(m.BoxWords.GuardMask);
    if (m.BoxWords.Width >= 0) {
      o.Width = m.BoxWords.Width;
      o.AnchorX = m.BoxWords.Width / 2;
    }
    if (m.SwingFrame == 0) SystemSound("wkaze1.wav", 3, m.SwingPitch);
    if (m.BoxBuffer != KeepBufferWindow) c.BufferWindow = m.BoxBuffer;
  }
  // A voice on frame 1 was already played in the setup above, so it is excluded here.
  if (m.VoiceFrame != 1 && f == m.VoiceFrame && !m.Voices.empty()) PlayRandomVoice(m.Voices);
  // Both ends are inclusive, and overlapping keys add up.
  for (const TStepKey& k : m.Steps)
    if (f >= k.From && f <= k.To) s.X += k.N * (k.ByFacing ? s.Facing : s.SpriteDir);
  // box is NoSlot except on the frame that spawned it.
  NormalFrame(m.Move, f, box);
  if (s.Move != m.Move) return;  // the hook ended or changed the move
  if (m.LandsAfterKeys && hasLanded()) {
    EndMove(m.LandState);
    if (!m.TailOnLanding) return;
  }
  RunNormalTail(m, f);
}

void TFighter::RunNormalTail(const TNormalMove& m, int32_t f) {
  TPlayerStatus& s = Self();
  // Moves first, then loses 1 on odd frames: a VelocityX of 3 from frame 1 moves 3, 2, 2, 1, 1 and
  // then stops.
  if (m.Tail == TNormalTail::Stand) {
    s.X += s.VelocityX;
    if (f % 2 != 0) {
      if (s.VelocityX > 0) {
        s.VelocityX -= 1;
      } else if (s.VelocityX < 0) {
        s.VelocityX += 1;
      }
    }
  } else if (m.Tail == TNormalTail::StandEveryFourth) {
    s.X += s.VelocityX;
    // True on frames 3, 7, 11 and so on.
    if ((f & 3) == 3) DecayVelocityX();
  } else if (m.Tail == TNormalTail::Drift) {
    s.X += s.VelocityX;
  } else if (m.Tail == TNormalTail::Velocity) {
    ApplyVelocityX();
  }
}

// Returns true only when the current move is the row's EX form; its name and timers then overwrite
// the plain ones set above.
bool TFighter::OpenMove(const TMoveOpening& o) {
  TPlayerStatus& s = Self();
  if (o.Sheet >= 0) s.SheetIndex = o.Sheet;
  if (o.Cell) {
    if (o.Shift) {
      SetSpriteCellShifted(*o.Cell, *o.Shift);
    } else {
      SetSpriteCell(*o.Cell);
    }
  }
  if (o.Rank) Ctl().ActionRank = *o.Rank;
  if (o.Recovery) s.RecoveryTimer = *o.Recovery;
  if (o.SpecialTimer) s.SpecialTimer = *o.SpecialTimer;
  if (o.Invulnerable) s.Invulnerable = *o.Invulnerable;
  if (o.Name != nullptr) MoveName = o.Name;
  if (o.Charge) AddCharge(*o.Charge);
  if (o.CountUse) CountMoveUse(*o.CountUse);
  if (o.ExMove == 0 || s.Move != o.ExMove) return false;
  StartExFlash();
  if (o.ExName != nullptr) MoveName = o.ExName;
  if (o.ExRecovery) s.RecoveryTimer = *o.ExRecovery;
  if (o.ExSpecialTimer) s.SpecialTimer = *o.ExSpecialTimer;
  return true;
}

// Returns false on the frame the cycle wraps, with StateFrame back at 0 and the cell untouched;
// the frame equal to length is still shown.
bool TFighter::PlayCycle(std::span<const TCycleKey> keys, int32_t length) {
  TPlayerStatus& s = Self();
  if (s.StateFrame > length) {
    s.StateFrame = 0;
    return false;
  }
  const TCycleKey* found = nullptr;
  // The last match wins, so keys must ascend by From: with 1, 11 and 21, frame 15 takes the
  // second.
  for (const TCycleKey& k : keys)
    if (k.From <= s.StateFrame) found = &k;
  // Before the first key the old cell stays, yet the cycle counts as running.
  if (found == nullptr) return true;
  if (found->Sheet >= 0) s.SheetIndex = found->Sheet;
  if (found->Shift) {
    SetSpriteCellShifted(found->Cell, *found->Shift);
  } else {
    SetSpriteCell(found->Cell);
  }
  if (found->BobY) s.DrawShiftY = *found->BobY;
  return true;
}

// Bands that overlap in age are all drawn, in list order.
void TFighter::DrawAgeBands(const TBattleObject& o, std::span<const TAgeBand> bands, float scaleY) {
  const float dir = F32(o.Direction);
  for (const TAgeBand& b : bands) {
    if (o.Age < b.From || o.Age > b.To) continue;
    // Direction mirrors both the offset and the width, while scaleY stretches only the height.
    DrawCell(b.Sheet, b.Colour - o.Color, b.Cell, o.X + b.Dx * o.Direction - CameraX, o.Y + b.Dy - CameraY,
             b.ScaleX * dir, b.ScaleY * scaleY, o.FxAngle, b.Blend, b.Layer, b.Bilinear);
  }
}

// Replaces a flash still running; the two do not add up.
void TFighter::Flash(int32_t frames, uint32_t colour) {
  BattleInfo.FlashTimer = frames;
  BattleInfo.FlashColor = colour;
}

// Releases the objects of both players, whichever one started the freeze.
void TFighter::ThawFlashObjects() {
  SuperFlashActive = 0;
  PlayerStatus[1].ObjectsFrozen = 0;
  PlayerStatus[2].ObjectsFrozen = 0;
}

void TFighter::FillScreen(uint32_t colour, int32_t blend, int32_t layer) {
  BattleCanvas->FillRect(colour, blend, 0, 0, 320, 240, layer);
}
