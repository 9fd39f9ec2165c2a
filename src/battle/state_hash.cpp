#include "battle/state_hash.h"

#include "battle/bgd.h"
#include "battle/fighter_base.h"
#include "battle/records.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

using Hasher = TStateHasher;

void AddStatus(Hasher& h, const TPlayerStatus& s) {
  h.Add(s.Invulnerable, s.Armour, s.NoPush, s.RoundWins, s.HP, s.Meter, s.Charge, s.RedDamage, s.StunGauge,
        s.ChargeDecayTarget, s.DamageScale, s.ReleaseMode, s.ReleaseGauge, s.HitsNotRecoverable,
        s.RecoveryAllowed, s.GuardDisabled, s.OverlayOn, s.BodyColor, s.OverlayColor, s.LiveObjectKind,
        s.GuardStance, s.ChipPercent, s.BasicState, s.Move, s.StateFrame, s.MoveFrame, s.DashBackWindow,
        s.DashForwardWindow, s.FacingLock, s.ComboDamage, s.ShownComboDamage, s.ComboHits, s.ShownComboHits,
        s.ComboShowFrames, s.MaxComboHits, s.MaxComboDamage, s.NormalReach, s.SpecialReach, s.DistanceX,
        s.DistanceY, s.RelativeVX, s.RelativeVY, s.RecoveryTimer, s.SpecialTimer, s.AiState, s.AiAction,
        s.AiDownHold, s.AiHold, s.AiMoveChoices, s.Facing, s.SpriteDir, s.X, s.Y, s.ScreenX, s.ScreenY,
        s.DrawShiftX, s.DrawShiftY, s.VelocityX, s.PushDecay, s.JumpVelocity, s.AirTime, s.VelocityY,
        s.HalfHeight, s.GravityDivisor, s.Airborne, s.Crouching, s.Juggled, s.SpriteAngle, s.MoveHit,
        s.RequestedMove, s.SpriteCell, s.SheetIndex, s.HitPause, s.DrawLayer, s.WallPushBack,
        s.ObjectsFrozen, s.Frozen, s.NoWallBounce, s.LaunchFrames, s.RecoveryDelay, s.DownShiftY,
        s.HitStunFrames, s.HitReaction, s.ReactionFrame, s.StockCount, s.MotionState, s.SpecialHasEx,
        s.GroundSpecial, s.AirSpecial, s.MotionTimer, s.MotionMove, s.SpecialCost, s.ExtraMotionState,
        s.SuperCost, s.ExtraMotionTimer);
}

void AddControl(Hasher& h, const TPlayerControl& c) {
  h.Add(c.ControllerType, c.ActionRank, c.InputLocked, c.KeyRight, c.KeyLeft, c.KeyUp, c.KeyDown, c.AxisX,
        c.AxisY, c.AxisXHold, c.AxisYHold, c.BufferWindow, c.ButtonHold, c.InputBits);
}

void AddObject(Hasher& h, const TBattleObject& o) {
  h.Add(o.Kind, o.Age, o.X, o.Y, o.Width, o.Height, o.AnchorX, o.AnchorY, o.Work1, o.Work2, o.Direction,
        o.HoldFrames, o.Damage, o.Stun, o.GuardMask, o.HitsLeft, o.Variant, o.Work3, o.Work4, o.Work5,
        o.Work6, o.Work7, o.Work8, o.Work9, o.Work10, o.Work11, o.Color, o.Work12, o.Work13, o.FxAngle,
        o.FxParam1, o.FxFade, o.FxX, o.FxY, o.FxVX, o.FxVY, o.FxParam2, o.Work14);
}

// Not the seed counter: it only seeds the next round this machine starts (a playback
// and a network joiner take the round's seed from the replay or the host).
void AddBattleInfo(Hasher& h, const TBattleInfo& b) {
  h.Add(b.StageKind, b.StageTop, b.CameraFreeze, b.StageState, b.StageFlag, b.SlideCount,
        b.FlashTimer, b.FlashColor, b.HitStop, b.GuardHitTimer, b.StartCharge);
}

// The battle driver's own state: the shared effects' chain flags, the round flow's
// counters, the stage's and the weather's animation.
void AddDriver(Hasher& h, const TBGd& d) {
  h.Add(d.Effects.ChainFlag15, d.Effects.ChainFlag17);
  h.Add(d.Round.PhaseFrame, d.Round.VoiceSet, d.Round.NewComboRecord, d.Round.SettleWait);
  const TStageProps& s = d.StageProps;
  h.Add(s.SignCounter, s.LightCounter, s.BlinkCounter, s.BlinkX, s.BlinkY);
  for (const TStageSplash& sp : s.Splashes) h.Add(sp.Active, sp.Counter, sp.X);
  for (const TStagePasser& p : s.FarPassers) h.Add(p.Position, p.Variant, p.Scale);
  for (const TStagePasser& p : s.NearPassers) h.Add(p.Position, p.Variant, p.Scale);
  h.Add(s.Clouds, s.LightningTimer, s.LightningX, s.LightningY, s.LightningScale, s.LightningColour, s.Rotation,
        s.BurstCounter);
  for (const TStagePetal& p : s.Petals) h.Add(p.X, p.Y, p.Kind, p.Speed, p.Angle, p.Colour);
  h.Add(d.PrevPlayerY, d.StageDetail, d.WeatherKind, d.LastCameraX);
  for (const TWeatherParticle& w : d.WeatherParticles)
    h.Add(w.State, w.PX, w.PY, w.VX, w.VY, w.Timer, w.Colour, w.GroundY);
}

}  // namespace

uint64_t BattleStateHash() {
  Hasher h;
  for (int p = 1; p <= 2; ++p) {
    AddStatus(h, PlayerStatus[p]);
    AddControl(h, PlayerControl[p]);
  }
  for (int row = 0; row <= 2; ++row)
    for (const TBattleObject& o : BattleObjects[row]) AddObject(h, o);
  h.Add(RandSeed, BattlePhase, KoState, Winner, PlayerStatus[1].RoundWins, PlayerStatus[2].RoundWins, FightFrame);
  AddBattleInfo(h, BattleInfo);
  h.Add(CameraX, CameraY, ShakeX, ShakeY, SuperFlashActive, ContinueMode, RoundNumber, RoundsToWinMatch, BattleFrame);
  if (BattleDriver != nullptr) AddDriver(h, *BattleDriver);
  for (int p = 1; p <= 2; ++p) {
    h.Add(static_cast<uint8_t>(Fighters[p] != nullptr));
    if (Fighters[p] != nullptr) Fighters[p]->HashOwnFields(h);
  }
  return h.Value();
}
