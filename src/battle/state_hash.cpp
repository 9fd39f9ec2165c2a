#include "battle/state_hash.h"

#include <bit>
#include <type_traits>

#include "battle/records.h"
#include "media/random.h"
#include "shell/game_state.h"

namespace {

// FNV-1a over each value's little-endian bytes, field by field (never over padding).
class Hasher {
 public:
  template <class... T>
  void Add(const T&... v) {
    (One(v), ...);
  }
  uint64_t Value() const { return h_; }

 private:
  void Bytes(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) {
      h_ ^= static_cast<uint8_t>(v >> (8 * i));
      h_ *= 1099511628211ull;
    }
  }
  template <class T>
  void One(const T& v) {
    if constexpr (std::is_array_v<T>) {
      for (const auto& e : v) One(e);
    } else if constexpr (std::is_same_v<T, float>) {
      Bytes(std::bit_cast<uint32_t>(v), 4);
    } else if constexpr (std::is_same_v<T, TRect>) {
      Add(v.Left, v.Top, v.Right, v.Bottom);
    } else if constexpr (std::is_same_v<T, TWorkWord>) {
      Bytes(v.Bits, 4);
    } else {
      static_assert(std::is_integral_v<T>);
      Bytes(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(v)), sizeof(T));
    }
  }
  uint64_t h_ = 14695981039346656037ull;
};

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

}  // namespace

uint64_t BattleStateHash() {
  Hasher h;
  for (int p = 1; p <= 2; ++p) {
    AddStatus(h, PlayerStatus[p]);
    AddControl(h, PlayerControl[p]);
  }
  for (int row = 1; row <= 2; ++row)
    for (const TBattleObject& o : BattleObjects[row]) AddObject(h, o);
  h.Add(RandSeed, BattlePhase, KoState, Winner, PlayerStatus[1].RoundWins, PlayerStatus[2].RoundWins, FightFrame);
  return h.Value();
}
