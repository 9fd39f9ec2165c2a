/*
 * Reduces the state of a running battle to one 64-bit XXH3 value, so that two runs can be compared
 * frame by frame. BattleStateHash feeds a TStateHasher with both fighters, the object table, the
 * globals, the driver and finally the fighters' own fields. Whole records pass through a byte mask
 * that blanks padding and unlisted fields; the rest is added value by value. The hasher gathers
 * small pieces in a buffer and hands them to the library in blocks. The order of the calls is part
 * of the result, so changing it changes every hash.
 */
#include "battle/state_hash.h"

#include <array>
#include <new>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "battle/bgd.h"
#include "battle/fighter_base.h"
#include "battle/records.h"
#include "media/random.h"
#include "state/game_state.h"

// The library's state is built inside the raw storage state_, so a library whose state is larger
// or more strictly aligned must stop the build here.
static_assert(sizeof(XXH3_state_t) <= 640 && alignof(XXH3_state_t) <= 64);

TStateHasher::TStateHasher() { XXH3_64bits_reset(new (state_) XXH3_state_t); }

// Where the stream is cut does not affect the hash, only the sequence of bytes does, so flushing
// early or with nothing buffered is harmless.
void TStateHasher::Flush() {
  XXH3_64bits_update(std::launder(reinterpret_cast<XXH3_state_t*>(state_)), buffer_, n_);
  n_ = 0;
}

void TStateHasher::Bytes(const void* p, size_t n) {
  // A block larger than the buffer also meets this condition, so the bytes already waiting go in
  // ahead of it and the order holds.
  if (n_ + n > sizeof buffer_) Flush();
  if (n > sizeof buffer_) {
    XXH3_64bits_update(std::launder(reinterpret_cast<XXH3_state_t*>(state_)), p, n);
    return;
  }
  std::memcpy(buffer_ + n_, p, n);
  n_ += n;
}

// Adds n bytes whatever the mask says: a masked-out byte goes in as 0, so its content cannot alter
// the hash.
void TStateHasher::AddRecord(const void* record, const unsigned char* mask, size_t n) {
  if (n_ + n > sizeof buffer_) Flush();
  const auto* src = static_cast<const unsigned char*>(record);
  // Taken after the flush, which may have moved n_ back to 0.
  unsigned char* dst = buffer_ + n_;
  if (n > sizeof buffer_) {
    for (size_t i = 0; i < n; ++i) {
      const unsigned char b = src[i] & mask[i];
      Bytes(&b, 1);
    }
    return;
  }
  // Eight bytes at a time, then the rest.
  size_t i = 0;
  // Copying through memcpy allows records of any alignment. For 20 bytes, two rounds cover 0..15
  // and the loop below finishes 16..19.
  for (; i + 8 <= n; i += 8) {
    uint64_t v, m;
    std::memcpy(&v, src + i, 8);
    std::memcpy(&m, mask + i, 8);
    v &= m;
    std::memcpy(dst + i, &v, 8);
  }
  for (; i < n; ++i) dst[i] = src[i] & mask[i];
  n_ += n;
}

// Taking the digest leaves the library's state as it was, so more data may be added afterwards.
uint64_t TStateHasher::Value() {
  Flush();
  return XXH3_64bits_digest(std::launder(reinterpret_cast<XXH3_state_t*>(state_)));
}

namespace {

using Hasher = TStateHasher;

// Which bytes of a record the hash reads: those of the fields listed (whole arrays
// and sub-records), never padding.
template <class T>
class Coverage {
 public:
  template <class... M>
  explicit Coverage(M T::*... fields) {
    // A sample record serves to measure offsets: a 4-byte field found 8 bytes from its start sets
    // mask bytes 8..11 to 0xFF.
    static const T probe{};
    const auto* base = reinterpret_cast<const unsigned char*>(&probe);
    auto mark = [&](auto field) {
      const auto* at = reinterpret_cast<const unsigned char*>(&(probe.*field));
      for (size_t i = 0; i < sizeof(probe.*field); ++i) mask_[static_cast<size_t>(at - base) + i] = 0xFF;
    };
    (mark(fields), ...);
  }
  void Add(Hasher& h, const T& record) const { h.AddRecord(&record, mask_.data(), sizeof record); }

 private:
  // Starts at zero, so a field that is not listed stays out of the hash.
  std::array<unsigned char, sizeof(T)> mask_{};
};

// The mask is built on the first call and reused. The order of the list has no effect, since it
// only marks positions, but a new field of the record counts only once it is named here.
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
      &S::RelativeVX, &S::RelativeVY, &S::RecoveryTimer, &S::SpecialTimer,
      &S::AiMoveChoices, &S::Facing, &S::SpriteDir, &S::X, &S::Y, &S::ScreenX,
      &S::ScreenY, &S::DrawShiftX, &S::DrawShiftY, &S::VelocityX, &S::PushDecay, &S::JumpVelocity,
      &S::AirTime, &S::VelocityY, &S::HalfHeight, &S::GravityDivisor, &S::Airborne, &S::Crouching,
      &S::Juggled, &S::SpriteAngle, &S::MoveHit, &S::HitBoxHits, &S::RequestedMove, &S::SpriteCell, &S::SheetIndex,
      &S::HitPause, &S::DrawLayer, &S::WallPushBack, &S::ObjectsFrozen, &S::Frozen, &S::NoWallBounce,
      &S::LaunchFrames, &S::RecoveryDelay, &S::DownShiftY, &S::HitStunFrames, &S::HitReaction,
      &S::ReactionFrame, &S::StockCount, &S::MotionState, &S::SpecialHasEx, &S::GroundSpecial,
      &S::AirSpecial, &S::MotionTimer, &S::MotionMove, &S::SpecialCost, &S::ExtraMotionState, &S::SuperCost,
      &S::ExtraMotionTimer);
  return fields;
}

const Coverage<TPlayerControl>& ControlFields() {
  using C = TPlayerControl;
  static const Coverage<TPlayerControl> fields(
      &C::ControllerType, &C::ActionRank, &C::InputLocked, &C::KeyRight, &C::KeyLeft, &C::KeyUp, &C::KeyDown,
      &C::AxisX, &C::AxisY, &C::AxisXHold, &C::AxisYHold, &C::BufferWindow, &C::ButtonHold);
  return fields;
}

const Coverage<TBattleObject>& ObjectFields() {
  using O = TBattleObject;
  static const Coverage<TBattleObject> fields(
      &O::Kind, &O::Age, &O::X, &O::Y, &O::Width, &O::Height, &O::AnchorX, &O::AnchorY, &O::Work1, &O::Work2,
      &O::Direction, &O::HoldFrames, &O::Damage, &O::Stun, &O::GuardMask, &O::HitsLeft, &O::Variant,
      &O::Work3, &O::Work4, &O::Work5, &O::Work6, &O::Work7, &O::Work8, &O::Work9, &O::Work10, &O::Work11,
      &O::Color, &O::Work12, &O::Work13, &O::FxAngle, &O::FxParam1, &O::FxFade, &O::FxX, &O::FxY, &O::FxVX,
      &O::FxVY, &O::FxParam2, &O::Work14);
  return fields;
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
  // Unlike the field lists above, the order of these arguments and calls does matter, as each
  // value is appended to the stream.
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
    StatusFields().Add(h, PlayerStatus[p]);
    ControlFields().Add(h, PlayerControl[p]);
  }
  // Every slot of the three rows is hashed, whatever its Kind, so listed values left behind in an
  // idle slot count too.
  for (int row = 0; row <= 2; ++row)
    for (const TBattleObject& o : BattleObjects[row]) ObjectFields().Add(h, o);
  // With RandSeed included, battles whose random sequence has drifted apart show it even while the
  // fighters still match.
  h.Add(RandSeed, BattlePhase, KoState, Winner, PlayerStatus[1].RoundWins, PlayerStatus[2].RoundWins, FightFrame);
  AddBattleInfo(h, BattleInfo);
  h.Add(CameraX, CameraY, ShakeX, ShakeY, SuperFlashActive, ContinueMode, RoundNumber, RoundsToWinMatch, BattleFrame);
  // Without a driver nothing is added, so runs compare only if both have one or both lack one.
  if (BattleDriver != nullptr) AddDriver(h, *BattleDriver);
  for (int p = 1; p <= 2; ++p) {
    // The presence flag goes in first, so a missing fighter differs from one that adds no fields
    // of its own.
    h.Add(static_cast<uint8_t>(Fighters[p] != nullptr));
    if (Fighters[p] != nullptr) Fighters[p]->HashOwnFields(h);
  }
  return h.Value();
}
