#include "battle/state_hash.h"

#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "battle/records.h"
#include "media/random.h"
#include "shell/game_state.h"

namespace {

// The records are read as their bytes in memory, which are the little-endian bytes of
// their fields on the machines the game runs on.
static_assert(std::endian::native == std::endian::little);

// Which bytes of a record the hash reads: those of the fields listed (whole arrays
// and sub-records), never padding.
template <class T>
class Coverage {
 public:
  template <class... M>
  explicit Coverage(M T::*... fields) {
    static const T probe{};
    const auto* base = reinterpret_cast<const unsigned char*>(&probe);
    auto mark = [&](auto field) {
      const auto* at = reinterpret_cast<const unsigned char*>(&(probe.*field));
      for (size_t i = 0; i < sizeof(probe.*field); ++i) mask_[static_cast<size_t>(at - base) + i] = 0xFF;
    };
    (mark(fields), ...);
  }
  const unsigned char* Mask() const { return mask_.data(); }

 private:
  std::array<unsigned char, sizeof(T)> mask_{};
};

// The covered bytes of the records side by side, then hashed in one go (XXH3).
class Hasher {
 public:
  template <class T>
  void Add(const T& record, const Coverage<T>& coverage) {
    const auto* src = reinterpret_cast<const unsigned char*>(&record);
    const unsigned char* mask = coverage.Mask();
    unsigned char* dst = bytes_.data() + n_;
    for (size_t i = 0; i < sizeof(T); ++i) dst[i] = src[i] & mask[i];
    n_ += sizeof(T);
  }
  template <class... V>
  void AddValues(const V&... v) {
    auto one = [&](const auto& x) {
      static_assert(std::is_integral_v<std::remove_cvref_t<decltype(x)>>);
      std::memcpy(bytes_.data() + n_, &x, sizeof x);
      n_ += sizeof x;
    };
    (one(v), ...);
  }
  uint64_t Value() const { return XXH3_64bits(bytes_.data(), n_); }

 private:
  static constexpr size_t kCapacity =
      2 * (sizeof(TPlayerStatus) + sizeof(TPlayerControl)) + 2 * ObjectSlots * sizeof(TBattleObject) + 64;
  alignas(64) std::array<unsigned char, kCapacity> bytes_;
  size_t n_ = 0;
};

const Coverage<TPlayerStatus>& StatusFields() {
  using S = TPlayerStatus;
  static const Coverage<TPlayerStatus> fields(
    &S::Invulnerable, &S::Armour, &S::NoPush, &S::RoundWins, &S::HP, &S::Meter, &S::Charge, &S::RedDamage,
    &S::StunGauge, &S::ChargeDecayTarget, &S::DamageScale, &S::ReleaseMode, &S::ReleaseGauge,
    &S::HitsNotRecoverable, &S::RecoveryAllowed, &S::GuardDisabled, &S::OverlayOn, &S::BodyColor,
    &S::OverlayColor, &S::LiveObjectKind, &S::GuardStance, &S::ChipPercent, &S::BasicState, &S::Move,
    &S::StateFrame, &S::MoveFrame, &S::DashBackWindow, &S::DashForwardWindow, &S::FacingLock,
    &S::ComboDamage, &S::ShownComboDamage, &S::ComboHits, &S::ShownComboHits, &S::ComboShowFrames,
    &S::MaxComboHits, &S::MaxComboDamage, &S::NormalReach, &S::SpecialReach, &S::DistanceX, &S::DistanceY,
    &S::RelativeVX, &S::RelativeVY, &S::RecoveryTimer, &S::SpecialTimer, &S::AiState, &S::AiAction,
    &S::AiDownHold, &S::AiHold, &S::AiMoveChoices, &S::Facing, &S::SpriteDir, &S::X, &S::Y, &S::ScreenX,
    &S::ScreenY, &S::DrawShiftX, &S::DrawShiftY, &S::VelocityX, &S::PushDecay, &S::JumpVelocity, &S::AirTime,
    &S::VelocityY, &S::HalfHeight, &S::GravityDivisor, &S::Airborne, &S::Crouching, &S::Juggled,
    &S::SpriteAngle, &S::MoveHit, &S::RequestedMove, &S::SpriteCell, &S::SheetIndex, &S::HitPause,
    &S::DrawLayer, &S::WallPushBack, &S::ObjectsFrozen, &S::Frozen, &S::NoWallBounce, &S::LaunchFrames,
    &S::RecoveryDelay, &S::DownShiftY, &S::HitStunFrames, &S::HitReaction, &S::ReactionFrame, &S::StockCount,
    &S::MotionState, &S::SpecialHasEx, &S::GroundSpecial, &S::AirSpecial, &S::MotionTimer, &S::MotionMove,
    &S::SpecialCost, &S::ExtraMotionState, &S::SuperCost, &S::ExtraMotionTimer);
  return fields;
}

const Coverage<TPlayerControl>& ControlFields() {
  using C = TPlayerControl;
  static const Coverage<TPlayerControl> fields(
    &C::ControllerType, &C::ActionRank, &C::InputLocked, &C::KeyRight, &C::KeyLeft, &C::KeyUp, &C::KeyDown,
    &C::AxisX, &C::AxisY, &C::AxisXHold, &C::AxisYHold, &C::BufferWindow, &C::ButtonHold, &C::InputBits);
  return fields;
}

const Coverage<TBattleObject>& ObjectFields() {
  using O = TBattleObject;
  static const Coverage<TBattleObject> fields(
    &O::Kind, &O::Age, &O::X, &O::Y, &O::Width, &O::Height, &O::AnchorX, &O::AnchorY, &O::Work1, &O::Work2,
    &O::Direction, &O::HoldFrames, &O::Damage, &O::Stun, &O::GuardMask, &O::HitsLeft, &O::Variant, &O::Work3,
    &O::Work4, &O::Work5, &O::Work6, &O::Work7, &O::Work8, &O::Work9, &O::Work10, &O::Work11, &O::Color,
    &O::Work12, &O::Work13, &O::FxAngle, &O::FxParam1, &O::FxFade, &O::FxX, &O::FxY, &O::FxVX, &O::FxVY,
    &O::FxParam2, &O::Work14);
  return fields;
}

}  // namespace

uint64_t BattleStateHash() {
  Hasher h;
  for (int p = 1; p <= 2; ++p) {
    h.Add(PlayerStatus[p], StatusFields());
    h.Add(PlayerControl[p], ControlFields());
  }
  for (int row = 1; row <= 2; ++row)
    for (const TBattleObject& o : BattleObjects[row]) h.Add(o, ObjectFields());
  h.AddValues(RandSeed, BattlePhase, KoState, Winner, PlayerStatus[1].RoundWins, PlayerStatus[2].RoundWins, FightFrame);
  return h.Value();
}
