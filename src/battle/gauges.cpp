// Fighter gauges: the per-frame gauge step with the frame's input, charge, meter and
// damage operations, the three flashes, the release modes and the colour overlay.
#include "battle/fighter_base.h"
#include "battle/gauge_limits.h"
#include "battle/input_sources.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

// A soft limit: AddCharge may pass it, and UpdateGauges then turns the excess into meter.
// ReleaseChargeCap is a hard one.
constexpr int32_t ChargeCap = 750;
constexpr int32_t ReleaseChargeCap = 1000;
constexpr uint32_t FlashDim = 0x66000000u;

// Player 0 stands for the fighter making the call.
TPlayerStatus& StatusOf(int32_t player, int32_t self) { return PlayerStatus[player == 0 ? self : player]; }

void SpawnEffectWithVariant(int32_t kind, int32_t x, int32_t y, int32_t dir, int32_t variant) {
  const int32_t slot = BattleEffects->SpawnEffect(kind, x, y, dir);
  // Written after the spawn, so the kind's initialisation has already run without it; the test
  // skips the -1 of a full row.
  if (slot >= 0 && slot < ObjectSlots) BattleObjects[0][slot].Variant = variant;
}

}  // namespace

void Tcch::UpdateGauges(bool readInput) {
  TPlayerStatus& s = Self();
  const bool training = IsTrainingBattle();

  if (s.LiveObjectKind < 0) s.LiveObjectKind = 0;
  if (s.FacingLock > 0) --s.FacingLock;

  // Refills by 1 a frame, or 3 while juggled, so an empty gauge needs 600 or 200 frames. It stands
  // still during a flash.
  if ((s.HP > 0 || training) && SuperFlashActive == 0) {
    s.StunGauge += s.Juggled != 0 ? 3 : 1;
    if (s.StunGauge > 600) s.StunGauge = 600;
  }

  if (BattlePhase < bpResult) {
    if (s.ReleaseMode == 1) {
      // Negative for every charge up to the cap, so this mode drains the meter: charge 1000 costs
      // 71 a frame, charge 300 costs 121.
      s.Meter += (s.Charge - 2000) / 14;
    } else {
      // Charge 750 yields 375 a frame without a move and 93 during one.
      s.Meter += s.Move == 0 ? s.Charge / 2 : s.Charge / 8;
    }
  }

  // Everything in this block happens on odd battle frames only, so its amounts count per two
  // frames.
  if (BattleFrame % 2 != 0) {
    switch (s.ReleaseMode) {
      case 0:
        s.ReleaseGauge += 3;
        if (s.ChargeDecayTarget > 0) {
          s.Charge -= 4;
          // Steps of 4 can end slightly below the target: from 700 towards 601 it stops at 600.
          // Clearing the target ends the drain.
          if (s.Charge <= s.ChargeDecayTarget) s.ChargeDecayTarget = 0;
        } else if (s.Charge > ChargeCap) {
          s.Charge -= 1;
          s.Meter += 200;
        }
        if (training && s.BasicState + s.Move == 0) {
          AddCharge(10, 0);
          s.ChargeDecayTarget = 0;
        }
        break;
      case 1:
        s.ReleaseGauge += 4;
        // The mode is 1 here, so the toggle always switches it off.
        if (s.Meter < 0) ToggleReleaseMode();
        if (s.Charge > ReleaseChargeCap) s.Charge = ReleaseChargeCap;
        break;
      case 2:
        if (s.Charge > ReleaseChargeCap) s.Charge = ReleaseChargeCap;
        break;
      default:
        break;
    }
  }

  if (s.Meter > MeterLimit) s.Meter = MeterLimit;
  if (s.Meter < -MeterLimit) s.Meter = -MeterLimit;

  if (!readInput) return;
  const int32_t p = Player;
  if (NetBattle != 0) {
    // On a skipped frame no source is read, but DecodeInput below still runs.
    if (NetSkipFrame == 0) {
      if (NetRole == nrHost) {
        if (p == 1) {
          InputSources->ReadDeviceInput(p);
        } else if (Ctl().ControllerType == ctHuman) {
          InputSources->ReadNetInput(p);
        } else {
          InputSources->ThinkCpu(p);
        }
      } else {
        // This includes the machine's own player: its input also comes back through the network
        // source.
        InputSources->ReadNetInput(p);
      }
    }
  } else if (ReplayDrivesInput()) {  // also after its inputs ran out: neutral then
    InputSources->ReadReplayInput(p);
  } else {
    const int32_t type = Ctl().ControllerType;
    if (type == ctHuman) {
      InputSources->ReadDeviceInput(p);
    } else if (type == ctDummy) {
      InputSources->TrainingDummyInput(p);
    } else if (type >= 1 && type <= 5) {
      InputSources->ThinkCpu(p);
    }
  }
  InputSources->DecodeInput(p);
  if (ReplayRecording != 0 && FightClockOn != 0) RecordReplayInput(p);
}

void Tcch::RecordReplayInput(int32_t p) {
  // Past the fight clock's cap or the arrays nothing is stored and the match can no
  // longer be saved.
  ::RecordReplayInput(p);
}

// --- charge, meter and damage ----------------------------------------------------

void Tcch::AddCharge(int32_t amount, int32_t player) {
  TPlayerStatus& s = StatusOf(player, Player);
  if (s.ReleaseMode == 0) {
    // Only the charge before adding is tested: 740 plus 50 becomes 790, while at 750 nothing is
    // added.
    if (s.Charge < ChargeCap) s.Charge += amount;
  } else {
    s.Charge += amount;
    if (s.Charge > ReleaseChargeCap) s.Charge = ReleaseChargeCap;
  }
}

void Tcch::RecoverDamage(int32_t amount, int32_t player) {
  TPlayerStatus& s = StatusOf(player, Player);
  // Healing never exceeds the red damage: 600 against 200 red gives 200 life and leaves no red.
  if (amount < s.RedDamage) {
    s.HP += amount;
    s.RedDamage -= amount;
  } else {
    s.HP += s.RedDamage;
    s.RedDamage = 0;
  }
}

void Tcch::SpendMeter(int32_t cost) {
  TPlayerStatus& s = Self();
  if (s.ReleaseMode == 1) cost /= 2;
  // Affordability is not tested here. In release mode 1 a meter pushed below zero ends the mode at
  // UpdateGauges' next odd frame.
  s.Meter -= cost;
}

void Tcch::ScaleDamage(int32_t player, int32_t percent) {
  TPlayerStatus& s = PlayerStatus[player];
  // Calls multiply up, rounding down: 80 percent twice takes 100 to 80, then 64.
  s.DamageScale = s.DamageScale * percent / 100;
}

void Tcch::CountMoveUse(int32_t n) {
  if (Player != 1 || n < 0 || n > 10) return;
  MatchStats.MoveUse[n] += 1;
}

// --- flashes ---------------------------------------------------------------------

void Tcch::StartExFlash() {
  TPlayerStatus& s = Self();
  s.ObjectsFrozen = 1;
  Opp().HitPause = 12;
  Opp().ObjectsFrozen = 1;
  s.HitPause = 12;
  SuperFlashActive = 1;
  s.Invulnerable = 1;
  BattleInfo.FlashTimer = 20;
  BattleInfo.FlashColor = FlashDim;
  Ctl().ActionRank = 120;
  s.Charge -= 200;
  // The plain numbers here and below are kinds from effects.h: 10 is fxExFlash, 40 fxSuperFlash,
  // 32 fxReleaseStart, 54 fxReleaseCaption and 35 fxReleaseAura.
  BattleEffects->SpawnEffect(10, s.X, s.Y - s.HalfHeight, s.Facing);
}

// The freeze both supers start with: the opponent and every object stop, the
// fighter lands in place, cannot be hit, and the screen dims for `flashFrames`.
void Tcch::FreezeForSuper(int32_t flashFrames) {
  TPlayerStatus& s = Self();
  s.ObjectsFrozen = 1;
  Opp().Frozen = 1;
  Opp().ObjectsFrozen = 1;
  s.Airborne = 0;
  SuperFlashActive = 1;
  s.Invulnerable = 1;
  BattleInfo.FlashTimer = flashFrames;
  BattleInfo.FlashColor = FlashDim;
}

void Tcch::StartSuperFlash() {
  TPlayerStatus& s = Self();
  FreezeForSuper(100);
  BattleEffects->SpawnEffect(40, s.X, s.Y - s.HalfHeight, s.Facing);
}

void Tcch::StartSuperRelease() {
  TPlayerStatus& s = Self();
  FreezeForSuper(30);
  s.ReleaseMode = 2;
  // Must precede the gauge bonus, which grows with missing life: HP 3000 after healing adds 1800 +
  // 1000, a full 6000 adds 1800.
  RecoverDamage(600, 0);
  s.Meter += 40000;
  s.ReleaseGauge = s.ReleaseGauge + 1800 + (6000 - s.HP) / 3;
  if (s.ReleaseGauge > 6000) s.ReleaseGauge = 6000;
  BattleEffects->SpawnEffect(32, s.X, s.Y - 86, s.Facing);
  // For the caption the direction argument carries the player number.
  BattleEffects->SpawnEffect(54, 0, 0, Player);
}

void Tcch::EndFlash() {
  TPlayerStatus& s = Self();
  s.Invulnerable = 0;
  s.ObjectsFrozen = 0;
  // Reverses the landing made by FreezeForSuper so that gravity takes hold again; ApplyGravity
  // grounds the fighter once Y passes GroundY.
  s.Airborne = 1;
  Opp().ObjectsFrozen = 0;
  Opp().Frozen = 0;
  SuperFlashActive = 0;
}

void Tcch::ToggleReleaseMode() {
  TPlayerStatus& s = Self();
  // Any running mode, 2 included, goes back to 0. The aura's variant is 1 on entering and 0 on
  // leaving.
  s.ReleaseMode = s.ReleaseMode == 0 ? 1 : 0;
  SpawnEffectWithVariant(35, s.X, s.Y - s.HalfHeight, s.Facing, s.ReleaseMode == 1 ? 1 : 0);
}

void Tcch::DrawOverlay() {
  const TPlayerStatus& s = Self();
  if (s.OverlayOn != 1) return;
  const int32_t blend = Settings.CardWorkaround != 0 ? BlendAdd : BlendBrighten;
  // Takes cell, shifts, angle and direction from the fighter's record, so the tint follows the
  // current pose.
  BattleCanvas->Draw(Sheet(s.SheetIndex), s.OverlayColor, static_cast<float>(s.SpriteCell.Left),
                     static_cast<float>(s.SpriteCell.Top), static_cast<float>(s.SpriteCell.Right),
                     static_cast<float>(s.SpriteCell.Bottom), static_cast<float>(s.ScreenX + s.DrawShiftX),
                     static_cast<float>(s.ScreenY - s.HalfHeight + s.DrawShiftY),
                     static_cast<float>(s.SpriteDir), 1.0f, s.SpriteAngle, blend, 101, 0);
}
