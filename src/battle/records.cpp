/*
 * Holds the battle's global records and the routines that put them back to start values.
 * ResetBattleRecords wipes everything to zero, while ResetPlayerRecord sets up one fighter for a
 * round and calls ClearControllerRecord on the way. Start values are therefore not the zero state:
 * life, stun gauge, damage scale and several others are set to numbers of their own here.
 */
#include "battle/records.h"

TPlayerStatus PlayerStatus[3];
TPlayerControl PlayerControl[3];
TBattleObject BattleObjects[3][ObjectSlots];
uint8_t DecodedInputBits[3];

void ResetBattleRecords() {
  for (auto& s : PlayerStatus) s = TPlayerStatus{};
  for (auto& c : PlayerControl) c = TPlayerControl{};
  for (auto& b : DecodedInputBits) b = 0;
  for (auto& row : BattleObjects)
    for (auto& o : row) o = TBattleObject{};
}

void ClearControllerRecord(int32_t p) {
  TPlayerControl& c = PlayerControl[p];
  for (auto& b : c.ButtonHold) b = 0;
  // DecodedInputBits is left alone, so the last decoded input outlives this clearing.
  c.KeyLeft = c.KeyRight = c.KeyUp = c.KeyDown = 0;
  c.AxisX = c.AxisY = 0;
  c.InputBits = 0;
}

void ResetPlayerRecord(int32_t p, bool newMatch, int32_t startCharge, int32_t cameraX, int32_t cameraY) {
  TPlayerStatus& s = PlayerStatus[p];
  s.Facing = p == 1 ? 1 : -1;
  s.SpriteDir = s.Facing;
  // Both fighters start 70 from x = 250, the middle of the stage (20 to 480): player 1 at 250 - 70
  // = 180, player 2 at 250 + 70 = 320. Facing must be set first.
  s.X = 250 - 70 * s.Facing;
  s.Y = GroundY;
  s.ScreenX = s.X - cameraX;
  s.ScreenY = s.Y - cameraY;

  s.DrawShiftX = s.DrawShiftY = 0;
  s.VelocityX = s.PushDecay = s.JumpVelocity = s.AirTime = s.VelocityY = 0;
  s.SpriteAngle = 0.0f;
  s.Juggled = s.Airborne = s.Crouching = 0;
  s.GravityDivisor = 36;
  s.DrawLayer = 0;

  s.SpriteCell = TRect{0, 0, 50, 100};
  s.SheetIndex = 0;
  s.HitPause = 0;
  s.WallPushBack = s.ObjectsFrozen = s.Frozen = 0;

  ClearControllerRecord(p);

  s.HitStunFrames = s.HitReaction = s.ReactionFrame = s.StockCount = 0;
  for (int i = 0; i < 7; ++i) s.MotionState[i] = s.MotionTimer[i] = 0;
  s.ExtraMotionState = s.ExtraMotionTimer = 0;

  s.HP = 6000;
  s.Meter = 0;
  s.RedDamage = 0;
  s.ChargeDecayTarget = 0;
  s.StunGauge = 600;
  s.Invulnerable = s.Armour = s.NoPush = 0;
  s.ReleaseMode = s.ReleaseGauge = 0;
  s.OverlayOn = 0;
  s.GuardDisabled = s.HitsNotRecoverable = 0;
  s.DamageScale = 100;
  s.BodyColor = s.OverlayColor = 0xFFFFFFFFu;
  s.LiveObjectKind = 0;
  s.GuardStance = 0;
  s.ChipPercent = 25;

  s.BasicState = bsIntro;
  s.Move = s.StateFrame = s.MoveFrame = 0;
  s.DashBackWindow = s.DashForwardWindow = s.FacingLock = 0;
  s.ComboDamage = 0;
  s.ComboHits = 0;
  // The count on the HUD belongs to the fight that made it: none is carried into the
  // next round, match or battle.
  s.ShownComboDamage = 0;
  s.ShownComboHits = 0;
  s.ComboShowFrames = 0;
  s.RequestedMove = 0;
  s.RecoveryTimer = s.SpecialTimer = 0;
  s.AiState = s.AiAction = s.AiDownHold = s.AiHold = 0;

  // Between rounds of one match these four keep their values, so wins, charge and best combo carry
  // over.
  if (newMatch) {
    s.RoundWins = 0;
    s.Charge = startCharge;
    s.MaxComboHits = 0;
    s.MaxComboDamage = 0;
  }
}
