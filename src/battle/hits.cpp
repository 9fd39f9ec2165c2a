// Hit resolution: the body test, object clashes, object pauses and the application
// of an attack with its guard decision, chip damage, armour, scaling, recoverable
// damage, stun, launching, combo records, charge rewards and the knock-out.
#include <algorithm>

#include "battle/fighter_base.h"
#include "state/game_state.h"
#include "media/random.h"

namespace {

constexpr uint32_t HitBoxColour = 0x99CC6644u;
constexpr int32_t HitBoxLayer = 131;

int32_t SpawnEffectAt(int32_t kind, int32_t x, int32_t y, int32_t dir) {
  return BattleEffects->SpawnEffect(kind, x, y, dir);
}

void SetEffectVariant(int32_t slot, int32_t variant) {
  // Effects sit in row 0 of the object table. The slot comes straight from SpawnEffectAt, so a
  // number outside the table is ignored here and not used as an index.
  if (slot >= 0 && slot < ObjectSlots) BattleObjects[0][slot].Variant = variant;
}

// Adds one hit and its damage to the attacker's running combo.
void CountComboHit(TPlayerStatus& attacker, int32_t d) {
  if (attacker.ComboHits < INT16_MAX) ++attacker.ComboHits;  // saturates instead of wrapping
  attacker.ComboDamage += d;
  // The HUD restarts its counter when ComboHits differs from ShownComboHits, so clearing the shown
  // count lets a new one-hit combo appear even if the last one shown also had one hit.
  if (attacker.ComboHits == 1) attacker.ShownComboHits = 0;
}

}  // namespace

bool Tcch::HitsOpponentBody(const TRect& r) {
  if (TestMode != 0) {
    BattleCanvas->FillRect(HitBoxColour, BlendAlpha, static_cast<float>(r.Left - CameraX),
                           static_cast<float>(r.Top - CameraY), static_cast<float>(r.Right - CameraX),
                           static_cast<float>(r.Bottom - CameraY), HitBoxLayer);
  }
  // The body is 36 wide around OppX and, with a HalfHeight of 40, 65 high.
  const TRect body{OppX - 18, OppBodyTop, OppX + 18, OppBodyTop + 2 * Opp().HalfHeight - 15};
  return RectsOverlap(r, body) && Opp().Invulnerable == 0;
}

bool Tcch::CheckObjectClash(int32_t a) {
  if (Player != 2) return false;  // every pair is examined once, from player 2's side
  TBattleObject& own = BattleObjects[Player][a];
  for (int32_t slot = 0; slot < ObjectSlots; ++slot) {
    TBattleObject& other = BattleObjects[Opponent][slot];
    if (other.Kind <= 0 || !RectsOverlap(other.Box(), own.Box()) || other.HitsLeft <= 0) continue;
    SetEffectVariant(SpawnEffectAt(2, own.X, own.Y, other.Direction), 1);
    SetEffectVariant(SpawnEffectAt(2, other.X, other.Y, own.Direction), 1);
    SpawnEffectAt(5, (own.X + other.X) / 2, (own.Y + other.Y) / 2, 1);
    // Each fighter is told of the clash with its own slot first. The loop then ends, so one call
    // settles at most one clash.
    OnClash(a, slot);
    if (Fighters[Opponent] != nullptr) Fighters[Opponent]->OnClash(slot, a);
    return true;
  }
  return false;
}

bool Tcch::HoldObject(int32_t a) {
  TBattleObject& o = BattleObjects[Player][a];
  bool hold = false;
  // Hit stop holds objects on odd frames only, so they run at half speed. HoldFrames counts down
  // only when neither hit stop nor a freeze already holds the object, so these pauses add up
  // instead of overlapping.
  if (BattleInfo.HitStop > 0 && BattleFrame % 2 != 0) {
    hold = true;
  } else if (Self().ObjectsFrozen != 0) {
    hold = true;
  } else if (o.HoldFrames > 0) {
    --o.HoldFrames;
    hold = true;
  }
  if (hold) --o.Age;
  return hold;
}

uint8_t Tcch::TakeHit(int32_t target, int32_t newState, int32_t d, int32_t s, int32_t px, int32_t hy,
                      int32_t pd, int32_t hf, uint8_t gm, uint8_t w) {
  TPlayerStatus& t = PlayerStatus[target];
  TPlayerControl& tc = PlayerControl[target];
  const int32_t attackerNo = 3 - target;
  TPlayerStatus& at = PlayerStatus[attackerNo];
  const int32_t oldState = t.BasicState;

  // Guard decision.
  const bool justDefenceCandidate = tc.AxisXHold >= 1 && tc.AxisXHold <= 9 && oldState != bsGuard;
  const int32_t faces = Fighters[target] != nullptr ? Fighters[target]->GuardFacing() : t.SpriteDir;
  // Holding away from the facing side asks for a guard, but only at ActionRank 0. Controller types
  // from 5 up ask for it without a direction.
  const bool wantsGuard = tc.ActionRank == 0 && (tc.ControllerType >= 5 || tc.AxisX * faces == -1);
  bool guarded = false;
  if (t.GuardStance != 0 || wantsGuard) {
    uint8_t stance;
    if (t.Airborne != 0) {
      stance = 4;
      t.Crouching = 0;
    } else if (tc.KeyDown == 1) {
      stance = 2;
      t.Crouching = 1;
    } else {
      stance = 1;
      t.Crouching = 0;
    }
    // The low three bits of gm name the stances the attack beats: 1 standing, 2 crouching, 4
    // airborne. With gm 2 a crouching guard fails and a standing one may hold. Bit 8 leaves only a
    // just defence, and that case does not look at GuardDisabled.
    if ((gm & stance) == 0) {
      guarded = (gm & 8) != 0 ? justDefenceCandidate : t.GuardDisabled == 0;
    }
  }
  if (guarded) {
    TakeGuardedHit(target, d, s, px, pd, w, justDefenceCandidate);
    return hrGuarded;
  }

  // Scaling comes after the guard decision, so TakeGuardedHit gets the unscaled damage. From here
  // on d is the scaled value: 50 at a scale of 90 becomes 45.
  d = d * t.DamageScale / 100;
  uint8_t result = hrHit;
  bool damageTaken = false;

  if (t.Armour != 0) {
    t.HP -= d;
    t.RedDamage += d / 2;
    t.StunGauge -= s * 2 / 3;
    CountComboHit(at, d);
    result = hrArmour;
    SpawnEffectAt(30, t.X, t.Y, target);
    // While the gauge stays at 300 or more, armour absorbs a plain hit and the target's state is
    // left untouched. From a gauge of 400, s = 90 leaves 340 and returns here; s = 180 leaves 280,
    // so the armour is lost and the hit goes on below.
    if (t.StunGauge >= 300 && newState == bsHitStun) return result;
    t.Armour = 0;
    // Damage, stun and the combo count were already applied above; this flag keeps them from being
    // applied twice.
    damageTaken = true;
  }

  // The hit state.
  t.StateFrame = 0;
  t.BasicState = newState;
  t.RecoveryAllowed = 0;
  t.HitReaction = 0;
  t.ReactionFrame = 0;
  t.WallPushBack = w;
  t.Move = 0;
  t.VelocityX = px;
  t.PushDecay = pd;
  t.HitStunFrames = hf;
  tc.BufferWindow = 5;
  t.DrawShiftX = t.DrawShiftY = 0;
  t.SpriteAngle = 0.0f;
  t.BodyColor = 0xFFFFFFFFu;
  if (newState == bsHitStun) {
    // Crouching may have been set by the guard decision above, even when that guard failed.
    if (t.Crouching != 0) {
      t.HitReaction = 2;
    } else if (t.Y - t.HalfHeight < hy) {
      t.HitReaction = 1;
    }
  }
  t.GuardStance = 0;
  // A nonzero rank with no guard stance makes the guard test fail for controller types below 5 and
  // above alike, so further hits land until one of the two changes.
  tc.ActionRank = 999;

  // Charge rewards.
  if (at.ReleaseMode > 0) {
    AddCharge(d / 15, attackerNo);
    if (at.ReleaseMode == 2 && Player != target) RecoverDamage(100, 0);
  }
  if (t.ReleaseMode != 1) AddCharge(d / 20, target);

  if (!damageTaken) {
    // Read before CountComboHit, so c is the number of earlier hits. The recoverable share is 20%
    // for c 0 to 2, gains 10% every three hits and stops at 60% from c = 12.
    const int32_t c = at.ComboHits;
    t.HP -= d;
    if (at.HitsNotRecoverable == 0) t.RedDamage += d * std::min(c / 3 + 2, 6) / 10;
    if (t.Juggled != 0) {
      // Stun on a juggled target shrinks with the combo: s = 56 at c = 7 takes 42, and the loss
      // never drops below 5.
      t.StunGauge -= std::max(s - c * s / 28, 5);
    } else {
      t.StunGauge -= s;
    }
    CountComboHit(at, d);
  }

  if (at.ComboHits > at.MaxComboHits || at.ComboDamage > at.MaxComboDamage) {
    at.MaxComboHits = at.ComboHits;
    at.MaxComboDamage = static_cast<int16_t>(static_cast<uint16_t>(at.ComboDamage & 0xFFFF));
  }

  result = hrHit;
  // The target stays on its feet only for a plain hit, outside a juggle, with the gauge still at
  // 300 or more. Any other hit launches it.
  if (!(t.StunGauge >= 300 && t.Juggled == 0 && newState == bsHitStun)) {
    result = hrLaunched;
    t.LaunchFrames = 0;
    t.RecoveryDelay = 20;
    if (t.BasicState == bsHitStun) t.BasicState = bsLaunched;
    t.AirTime = -6;
    // Negative velocity is upward. A juggled target falling at 3 is sent up at only 2, and the
    // lift is capped at 5.
    t.JumpVelocity = t.Juggled != 0 ? std::max(-5, t.VelocityY - 5) : -5;
    t.VelocityX = t.VelocityX * 2 / 3;
    t.GravityDivisor = 54;
    t.NoWallBounce = 0;
  }

  // The KoState test lets only the first knock-out name a winner.
  if (t.HP < 1 && KoState == koNone) {
    if (IsTrainingBattle()) {
      t.HP = 0;
    } else {
      Winner = static_cast<uint16_t>(attackerNo);
      BattlePhase = bpRoundEnd;
      KoState = koDown;
      PlayerControl[1].InputLocked = 1;
      PlayerControl[2].InputLocked = 1;
      // HitsOpponentBody rejects an invulnerable opponent, so the winner cannot be struck through
      // that test once the round is decided.
      at.Invulnerable = 1;
    }
  }
  return result;
}

void Tcch::TakeGuardedHit(int32_t target, int32_t d, int32_t s, int32_t px, int32_t pd, uint8_t w,
                          bool justDefence) {
  TPlayerStatus& t = PlayerStatus[target];
  TPlayerControl& tc = PlayerControl[target];
  const int32_t attackerNo = 3 - target;

  t.StateFrame = 0;
  t.RecoveryAllowed = 0;
  t.HitReaction = 0;
  t.ReactionFrame = 0;
  t.WallPushBack = w;
  t.Move = 0;
  t.VelocityX = px;
  t.PushDecay = pd;
  tc.BufferWindow = 5;
  t.DrawShiftX = t.DrawShiftY = 0;
  t.SpriteAngle = 0.0f;
  t.BodyColor = 0xFFFFFFFFu;

  if (justDefence) {
    t.BasicState = bsJustDefence;
    // HoldObject reads this flag, so the objects of both players pause.
    PlayerStatus[1].ObjectsFrozen = 1;
    PlayerStatus[2].ObjectsFrozen = 1;
    PlayerStatus[attackerNo].Frozen = 1;
    t.Invulnerable = 1;
    BattleInfo.GuardHitTimer = 8;
    t.DashBackWindow = -2;
    AddCharge(10, target);
    RecoverDamage(100, target);
    SpawnEffectAt(51, 0, 0, target);
    for (int i = 0; i < 6; ++i) {
      const int32_t slot = SpawnEffectAt(12, t.X, t.Y - 40, t.Facing);
      const int32_t spread = Random(21);
      BattleEffects->LaunchEffect(slot, 3.0f, static_cast<float>(spread * t.Facing) / 40.0f, 0.4f, 0.03f);
    }
  } else {
    t.BasicState = bsGuard;
    int32_t chip;
    int32_t stunChip;
    if (t.Armour != 0) {
      chip = d / 2;
      stunChip = s / 2;
    } else {
      chip = d * t.ChipPercent / 100;
      stunChip = s * t.ChipPercent / 100;
    }
    t.HP -= chip;
    // All chip damage is recoverable, unlike the partial share of a clean hit.
    t.RedDamage += chip;
    t.StunGauge -= stunChip;
    AddCharge(5, target);
  }

  tc.ActionRank = 15;
  // The rank of 15 blocks a fresh guard request, but a nonzero stance lets TakeHit consider the
  // next guard without the direction being held.
  t.GuardStance = 1;
  t.HitStunFrames = 0;
  // Only a falling target has its fall reset; a normal guard also halves the push, while a just
  // defence keeps it.
  if (t.Airborne != 0 && t.VelocityY > 0) {
    if (justDefence) {
      t.JumpVelocity = 1;
      t.AirTime = 0;
    } else {
      t.JumpVelocity = -3;
      t.AirTime = -3;
      t.VelocityX /= 2;
    }
  } else if (t.Airborne == 0 && t.Crouching != 0) {
    t.HitStunFrames = 1;
    t.GuardStance = 2;
  }
}
