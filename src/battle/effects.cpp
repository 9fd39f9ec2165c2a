// Shared battle effects in row 0 of the object table: spawning, launching, and the
// per-frame update of every kind with its drawing and random draws.
#include "battle/effects.h"

#include <cmath>
#include <numbers>
#include <string>

#include "battle/records.h"
#include "media/random.h"
#include "platform/log.h"
#include "state/game_state.h"

namespace {

// Stands in until a real sound system is installed, so Sound can call through SystemSounds without
// a null test. Its null wave goes straight into its own PlaySystemSound, which ignores it.
class SilentSystemSounds final : public ISystemSounds {
 public:
  const IWave* SystemWave(int32_t) override { return nullptr; }
  void PlaySystemSound(const IWave*, int32_t, float) override {}
};
SilentSystemSounds silentSystemSounds;

constexpr int32_t kBlendAlpha = 0;
constexpr int32_t kBlendAdd = 1;
constexpr int32_t kBlendScreen = 6;
constexpr int32_t kLayer = 120;
constexpr int32_t kCooldown = 3;
// The circle factor of the super flash's pieces (not quite 2π).
constexpr double kSuperTurn = 6.283;

void Sound(int32_t wave, float pitch) {
  SystemSounds->PlaySystemSound(SystemSounds->SystemWave(wave), kCooldown, pitch);
}

// Each call takes a draw from the generator, so the number and order of these calls are part of
// the battle's result: adding, dropping or swapping one shifts the values that later draws
// receive.
float Frac() { return static_cast<float>(RandomFraction()); }

// A source rectangle of an effect sheet.
struct Src {
  // These are edges, not a corner and a size: {65, 12, 123, 72} is a piece 58 wide and 60 high.
  float L, T, R, B;
};

// Draws a piece centred at (cx, cy) on screen.
void Piece(TTexture* tex, Src s, float cx, float cy, float sx, float sy, float angle, uint32_t colour,
           int32_t blend = kBlendAdd, int32_t layer = kLayer, uint8_t bilinear = 1) {
  BattleCanvas->Draw(tex, colour, s.L, s.T, s.R, s.B, cx, cy, sx, sy, angle, blend, layer, bilinear);
}

TTexture* Effe(int32_t i) { return EffectTextures[i]; }

// Screen position of a stage point.
float ScreenX(float x) { return x - static_cast<float>(CameraX); }
float ScreenY(float y) { return y - static_cast<float>(CameraY); }

// Color counts up from 0 and is taken from the base as one 32-bit number, top byte alpha. After
// five frames of 0x07000000, 0xFFFFFFFF becomes 0xDCFFFFFF. No byte of Color may outgrow the same
// byte of the base, or the subtraction borrows from the next channel or wraps round to bright
// again.
uint32_t Fade(uint32_t base, const TBattleObject& o) { return base - o.Color; }

// The three-frame burst under a hit spark: its first picture up to age `last0`,
// the second up to `last1`, the third up to `last2`, then nothing.
void SparkBurst(const TBattleObject& o, float x, float y, float sx, float sy, int32_t last0, int32_t last1,
                int32_t last2) {
  // The limits are inclusive. With 4, 8 and 11 the pictures cover ages 1 to 4, 5 to 8 and 9 to 11.
  const int32_t a = o.Age;
  if (a <= last0) {
    Piece(Effe(0), {0, 0, 66, 95}, x, y, sx, sy, 0.0f, Fade(0xEEFFFFFFu, o));
  } else if (a <= last1) {
    Piece(Effe(0), {0, 98, 76, 216}, x, y - 4.0f, sx, sy, 0.0f, Fade(0xEEFFFFFFu, o));
  } else if (a <= last2) {
    Piece(Effe(1), {99, 0, 174, 111}, x, y - 3.0f, sx, sy, 0.0f, Fade(0xEEFFFFFFu, o));
  }
}

bool IsPlayer(int32_t p) { return p == 1 || p == 2; }

// An effect that names no player is dropped before it touches a player record.
void DropForBadPlayer(TBattleObject& o, int32_t p) {
  // The player number would index arrays whose used entries are 1 and 2, so a bad one must end the
  // effect first. The log key holds the kind alone, so different bad numbers for one kind share an
  // entry.
  logging::Once("effect-player:" + std::to_string(o.Kind),
                "effect kind " + std::to_string(o.Kind) + " spawned for player " + std::to_string(p) +
                    " (not 1 or 2); dropped");
  o.Kind = 0;
}

}  // namespace

// Points at the silent object from the start, so effects spawned before a sound system is
// installed still work.
ISystemSounds* SystemSounds = &silentSystemSounds;

void ResetSystemSounds() { SystemSounds = &silentSystemSounds; }

// Clears only the chain flags; the effects in the object table are left as they are. Entry 0
// belongs to no player and is cleared just to keep the loop simple.
void TSharedEffects::Reset() {
  for (int p = 0; p < 3; ++p) {
    ChainFlag15[p] = 0;
    ChainFlag17[p] = 0;
  }
}

// Takes the lowest slot whose Kind is 0 and returns its number, or -1 when the row is full; in
// that case Initialise does not run, so there is no sound and no random draw. Variant and the Fx
// fields are not cleared here: unless Initialise sets them they still hold what the slot's last
// effect left.
int32_t TSharedEffects::SpawnEffect(int32_t kind, int32_t x, int32_t y, int32_t dir) {
  for (int32_t slot = 0; slot < EffectSlots; ++slot) {
    TBattleObject& o = BattleObjects[0][slot];
    if (o.Kind != 0) continue;
    o.Kind = kind;
    o.Age = 0;
    o.X = x;
    o.Y = y;
    o.Direction = dir;
    o.Color = 0;
    o.HitsLeft = 0;
    // Has to come after the fields above are filled, because Initialise reads X, Y and Direction,
    // and for some kinds replaces them.
    Initialise(slot);
    return slot;
  }
  return -1;
}

// Gives a spawned effect its motion. The range test lets callers pass on SpawnEffect's -1
// unchecked when the table was full.
void TSharedEffects::LaunchEffect(int32_t slot, float speed, float angle, float p1, float p2) {
  if (slot < 0 || slot >= EffectSlots) return;
  TBattleObject& o = BattleObjects[0][slot];
  // The angle is in turns and the quarter turn makes 0 point along +y: angle 0 gives velocity (0,
  // speed), and -0.25 gives (speed, 0).
  const double turn = 2.0 * std::numbers::pi * (static_cast<double>(angle) + 0.25);
  o.FxAngle = angle;
  // The position continues in floats, since a velocity such as 2.5 times a cosine would lose its
  // fraction in the integer X and Y.
  o.FxX = static_cast<float>(o.X);
  o.FxY = static_cast<float>(o.Y);
  o.FxVX = static_cast<float>(speed * std::cos(turn));
  o.FxVY = static_cast<float>(speed * std::sin(turn));
  o.FxParam1.SetFloat(p1);
  o.FxFade = 0.3f;
  o.FxParam2.SetFloat(p2);
  // For debris this is the drawing colour itself, not an amount to subtract: it starts faint and
  // UpdateDebris raises its alpha.
  o.Color = 0x22FFFFFFu;
}

// Runs once per spawn, before the first update. For several kinds X or Direction arrives holding
// something other than a position or facing, and is unpacked here.
void TSharedEffects::Initialise(int32_t slot) {
  TBattleObject& o = BattleObjects[0][slot];
  switch (o.Kind) {
    case fxHitSpark:
    case fxHitSparkLarge:
      Sound(swBisi2, 1.0f);
      o.FxAngle = Frac();
      // UpdateHitSparkLarge throws slow debris for 0 and fast debris otherwise. A caller that
      // wants the fast kind must set Variant after SpawnEffect returns, as this line clears it.
      o.Variant = 0;
      break;
    case fxHitBurst:
    case fxHitBurstSpin:
      Sound(swBisi2, 0.95f);
      o.FxAngle = Frac();
      o.FxParam2.SetFloat(Frac());
      break;
    case fxHitBurstAlt:
      Sound(swHitS13, 1.0f);
      o.FxAngle = Frac();
      o.FxParam2.SetFloat(Frac());
      break;
    case fxHitFlare:
      Sound(swHitS07A, 1.1f);
      // The two draws come in the opposite order to the burst kinds above. Swapping them would
      // hand each field the other's random value.
      o.FxParam2.SetFloat(Frac());
      o.FxAngle = Frac();
      break;
    case fxClash:
      Sound(swSousai, 1.0f);
      break;
    case fxGuardSpark: {
      o.FxAngle = Frac();
      // The direction argument carries the player's number here. It is kept in Variant, and
      // Direction then becomes that player's facing, which the update uses for drift and
      // mirroring.
      const int32_t p = o.Direction;
      if (!IsPlayer(p)) {
        DropForBadPlayer(o, p);
        break;
      }
      o.Variant = p;
      o.Direction = PlayerStatus[p].SpriteDir;
      // The first sound needs the player to be in the guard state at the moment of the spawn; the
      // second plays either way.
      if (PlayerStatus[p].BasicState == bsGuard) Sound(swGua, 1.0f);
      Sound(swGua2, 1.0f);
      break;
    }
    case fxPuff:
      o.Y -= 13;
      break;
    case fxShake:
      // The direction argument is the last age at which the screen shakes, while X and Y hold the
      // strength on each axis.
      o.Variant = o.Direction;
      break;
    case fxExFlash:
      Sound(swJi, 1.0f);
      break;
    case fxSparkleChain:
    case fxSparkleChain2:
      // X carries the player's number, not a position, and must keep it for the chain's whole
      // life. The raised flag tells an older chain of the same kind and player to stop.
      if (!IsPlayer(o.X)) {
        DropForBadPlayer(o, o.X);
        break;
      }
      (o.Kind == fxSparkleChain ? ChainFlag15 : ChainFlag17)[o.X] = 1;
      break;
    case fxOverlayFlash:
      // Replaces the 0 set by SpawnEffect: the overlay counts this colour down instead of
      // subtracting from a base.
      o.Color = 0xCCFFFFCCu;
      break;
    case fxReleaseStart:
      Sound(swMecha15, 1.0f);
      break;
    case fxReleasePillar:
    case fxReleaseShard:
      o.FxAngle = 0.0f;
      o.FxX = static_cast<float>(o.X);
      o.FxY = static_cast<float>(o.Y);
      o.FxParam1.SetFloat(1.0f);
      o.FxFade = 0.2f;
      break;
    case fxReleaseAura:
      Sound(swPower36, 1.4f);
      // Variant, which chooses the red or the blue aura, is not set here, so the spawner has to
      // write it after SpawnEffect returns.
      o.FxFade = 1.0f;
      o.FxParam1.SetFloat(0.5f);
      o.FxAngle = Frac();
      break;
    case fxSuperFlash:
      Sound(swSwaza, 1.0f);
      break;
    case fxSuperStreak: {
      // One draw gives both the flight direction and the picture's angle. The -0.25 undoes the
      // quarter turn between an angle and its direction, as in LaunchEffect, so the streak lies
      // along its path.
      const double f = RandomFraction();
      o.FxVX = static_cast<float>(7.0 * std::cos(kSuperTurn * f));
      o.FxVY = static_cast<float>(7.0 * std::sin(kSuperTurn * f));
      o.FxAngle = static_cast<float>(f - 0.25);
      // Starts 18 steps behind the centre, 126 units out at speed 7, so the streak flies inwards
      // and would reach the centre at age 18, when its update removes it.
      o.FxX = static_cast<float>(o.X) - 18.0f * o.FxVX;
      o.FxY = static_cast<float>(o.Y) - 18.0f * o.FxVY;
      o.FxParam1.SetFloat(2.0f);
      o.FxFade = 2.0f;
      break;
    }
    case fxSuperRay: {
      const double f = RandomFraction();
      // A unit vector, used as a direction only: the ray's position is worked out from its length,
      // not moved by a velocity.
      o.FxVX = static_cast<float>(std::cos(kSuperTurn * f));
      o.FxVY = static_cast<float>(std::sin(kSuperTurn * f));
      o.FxAngle = static_cast<float>(f - 0.25);
      o.FxParam1.SetFloat(4.0f);
      const int32_t far = Random(2);
      // Random(2) picks one of two starting lengths: 0 gives 0.3 and 1 gives about 3.63.
      o.FxFade = static_cast<float>(far / 0.3 + 0.3);
      o.FxX = static_cast<float>(o.X) - 41.0f * o.FxVX * o.FxFade;
      o.FxY = static_cast<float>(o.Y) - 41.0f * o.FxVY * o.FxFade;
      break;
    }
    case fxSuperSpark: {
      const double f = RandomFraction();
      // The speed is 3, 4 or 5. Unlike the streak, the spark starts two steps out from the centre
      // and flies away from it.
      const int32_t k = Random(3) + 3;
      o.FxVX = static_cast<float>(k * std::cos(kSuperTurn * f));
      o.FxVY = static_cast<float>(k * std::sin(kSuperTurn * f));
      o.FxAngle = static_cast<float>(f - 0.25);
      o.FxX = static_cast<float>(o.X) + 2.0f * o.FxVX;
      o.FxY = static_cast<float>(o.Y) + 2.0f * o.FxVY;
      o.FxParam1.SetFloat(2.0f);
      break;
    }
    case fxJustDefence:
    case fxFighterCaption:
    case fxReleaseCaption:
      o.Color = 0;
      // Captions ignore the position they were spawned with and use fixed screen places, with a
      // height for each kind.
      o.Y = o.Kind == fxJustDefence ? 60 : o.Kind == fxFighterCaption ? 110 : 90;
      // Direction says which side on arrival and becomes the sideways step per frame.
      // UpdateCaption applies it for ages 1 to 10, so the caption slides from 90 to 60 or from 230
      // to 260.
      if (o.Direction == 1) {
        o.X = 90;
        o.Direction = -3;
      } else {
        o.X = 230;
        o.Direction = 3;
      }
      break;
    default:
      break;
  }
}

// Age goes up before the update, so an effect's first update sees age 1. Slots run in ascending
// order: a child spawned into a later slot is updated in the same frame, one in an earlier slot
// waits for the next. Free slots age too, which does not matter because SpawnEffect resets Age.
void TSharedEffects::UpdateEffects() {
  for (int32_t slot = 0; slot < EffectSlots; ++slot) {
    BattleObjects[0][slot].Age += 1;
    Update(slot);
  }
}

// Most kinds clear Kind on their last age and still draw that frame, since the slot's data stays
// intact until it is reused. Those that return right after clearing it draw nothing on that age.
void TSharedEffects::Update(int32_t slot) {
  TBattleObject& o = BattleObjects[0][slot];
  switch (o.Kind) {
    case fxHitSpark:
      UpdateHitSpark(o);
      break;
    case fxHitSparkLarge:
      UpdateHitSparkLarge(o);
      break;
    case fxHitBurst:
    case fxHitBurstAlt:
    case fxHitBurstSpin:
      UpdateHitBurst(o);
      break;
    case fxHitFlare:
      UpdateHitFlare(o);
      break;
    case fxClash:
      // Seven steps bring the alpha from 0xFF down to 0x1F. An eighth would wrap Color to 0 and
      // show the clash at full strength again, so the end at age 7 and this step belong together.
      o.Color += 0x20000000u;
      if (o.Age == 7) o.Kind = 0;
      Piece(Effe(0), {5, 231, 28, 254}, ScreenX(o.X), ScreenY(o.Y), 10.0f, 10.0f, 0.0f, Fade(0xFFCF8FFFu, o),
            kBlendAdd, 300, 0);
      break;
    case fxGuardSpark:
      UpdateGuardSpark(o);
      break;
    case fxPuff:
      UpdatePuff(o);
      break;
    case fxShake:
      UpdateShake(o);
      break;
    case fxExFlash: {
      o.Color += 0x08000000u;
      if (o.Age == 20) o.Kind = 0;
      const float g = static_cast<float>(o.Age) / 12.0f;
      // The angles are in turns, so the same picture is drawn 45 degrees to either side and forms
      // a cross.
      for (float angle : {0.125f, -0.125f}) {
        Piece(Effe(1), {0, 0, 100, 100}, ScreenX(o.X), ScreenY(o.Y), g, 1.4f * g, angle, Fade(0xFFAFFFAFu, o),
              kBlendAdd, kLayer, 0);
      }
      break;
    }
    case fxRecoveryFlash: {
      o.Color += 0x04000000u;
      if (o.Age >= 7 && o.Age <= 14) o.Y += 2;
      if (o.Age == 15) o.Kind = 0;
      const float d = static_cast<float>(o.Direction);
      const float l = static_cast<float>(o.Age) / 8.0f + 0.6f;
      const Src src{65, 12, 123, 72};
      Piece(Effe(0), src, ScreenX(o.X), ScreenY(o.Y), d * l + 0.3f, l, 0.5f, Fade(0xEE8888FFu, o));
      Piece(Effe(0), src, ScreenX(o.X), ScreenY(o.Y), d * l, l + 0.3f, 0.8f, Fade(0xCC88AABBu, o));
      break;
    }
    case fxDebris:
      UpdateDebris(o);
      break;
    case fxSparkleChain:
    case fxSparkleChain2:
      UpdateSparkleChain(o);
      break;
    case fxSparkle:
      UpdateSparkle(o);
      break;
    case fxSparkle2:
      UpdateSparkle2(o);
      break;
    case fxArmourHit:
      UpdateArmourHit(o);
      break;
    case fxOverlayFlash:
      UpdateOverlayFlash(o);
      break;
    case fxReleaseStart:
      UpdateReleaseStart(o);
      break;
    case fxReleasePillar:
      UpdateReleasePillar(o);
      break;
    case fxReleaseShard:
      UpdateReleaseShard(o);
      break;
    case fxReleaseAura:
      UpdateReleaseAura(o);
      break;
    case fxSuperFlash:
      UpdateSuperFlash(o);
      break;
    case fxSuperStreak:
      UpdateSuperStreak(o);
      break;
    case fxSuperRay:
      UpdateSuperRay(o);
      break;
    case fxSuperCross: {
      o.Color += 0x08000000u;
      if (o.Age == 21) o.Kind = 0;
      const float h = static_cast<float>(o.Age) / 9.0f;
      for (float angle : {0.125f, -0.125f}) {
        Piece(Effe(1), {0, 0, 100, 100}, ScreenX(o.X), ScreenY(o.Y), h, 1.8f * h, angle, Fade(0xFFAFFFAFu, o));
      }
      break;
    }
    case fxSuperSpark:
      UpdateSuperSpark(o);
      break;
    case fxJustDefence:
    case fxFighterCaption:
    case fxReleaseCaption:
      UpdateCaption(o);
      break;
    default:
      break;
  }
}

// --- hit sparks -------------------------------------------------------------------

void TSharedEffects::SpawnDebris(const TBattleObject& o, float speed, float p1, float p2) {
  const int32_t d = o.Direction;
  const int32_t slot = SpawnEffect(fxDebris, o.X, o.Y, d);
  // The 0 to 20 spread becomes at most half a turn on the side the hit travels. For direction 1, 0
  // flies along +y, 10 straight along +x and 20 along -y. The draw is made even when no slot was
  // free.
  const int32_t spread = Random(21);
  LaunchEffect(slot, speed, static_cast<float>(-d * spread) / 40.0f, p1, p2);
}

void TSharedEffects::UpdateHitSpark(TBattleObject& o) {
  o.Color += 0x07000000u;
  const int32_t a = o.Age;
  if (a == 18) o.Kind = 0;
  const float d = static_cast<float>(o.Direction);
  const float fa = static_cast<float>(a);
  const float q = (fa + 4.0f) / 8.0f;
  const float y = ScreenY(o.Y);
  // The drift is computed from the age and X stays put, so the flash moves two units a frame while
  // the burst below it, and the debris spawned from X, keep their own pace.
  Piece(Effe(0), {65, 12, 123, 72}, ScreenX(o.X + 2 * o.Direction * a), y, (q + 0.5f) * d, q + 0.5f, o.FxAngle,
        Fade(0xFFFFFFFFu, o));
  const float r = q / 3.0f;
  const float x = ScreenX(o.X + o.Direction * a);
  const float sx = (r + 0.8f) * d;
  const float sy = r + 0.6f;
  SparkBurst(o, x, y, sx, sy, 4, 8, 11);
}

void TSharedEffects::UpdateHitSparkLarge(TBattleObject& o) {
  o.Color += 0x07000000u;
  const int32_t a = o.Age;
  if (a == 22) o.Kind = 0;
  const float d = static_cast<float>(o.Direction);
  const float s = static_cast<float>(a) / 6.0f;
  const float y = ScreenY(o.Y);
  const float farX = ScreenX(o.X + 2 * o.Direction * a);
  const Src spark{65, 12, 140, 86};
  Piece(Effe(0), spark, farX, y, (s + 0.5f) * d, s + 0.5f, o.FxAngle, Fade(0xEEFFFFFFu, o));
  if (a < 16) Piece(Effe(0), spark, farX, y, (s + 0.63f) * d, s + 0.63f, 0.6f, Fade(0xCCFFBBBBu, o));
  const float r = s / 3.0f;
  const float x = ScreenX(o.X + o.Direction * a);
  const float sx = (r + 1.0f) * d;
  const float sy = r + 0.7f;
  SparkBurst(o, x, y, sx, sy, 5, 11, 14);
  // One piece of debris a frame for ages 1 to 5, so five in all, each with its own random
  // direction.
  if (a <= 5) {
    if (o.Variant == 0) {
      SpawnDebris(o, 2.5f, 0.3f, 0.02f);
    } else {
      SpawnDebris(o, 6.0f, 0.5f, 0.1f);
    }
  }
}

void TSharedEffects::UpdateHitBurst(TBattleObject& o) {
  o.Color += 0x08000000u;
  const int32_t a = o.Age;
  // Read before Kind is cleared at age 19; that last frame is still drawn and would otherwise take
  // the wrong angle.
  const bool spin = o.Kind == fxHitBurstSpin;
  if (a == 19) o.Kind = 0;
  const float d = static_cast<float>(o.Direction);
  const float fa = static_cast<float>(a);
  const float l = fa / 22.0f;
  const float x = ScreenX(o.X + 2 * o.Direction * a);
  const float y = ScreenY(o.Y);
  Piece(Effe(0), {77, 111, 224, 255}, x, y, (l + 0.3f) * d, l + 0.8f, spin ? o.FxParam2.AsFloat() : o.FxAngle,
        Fade(0xAAFFFFFFu, o));
  if (a < 11) {
    if (spin) {
      Piece(Effe(0), {226, 112, 248, 253}, x, y, (1.2f - l) * d, fa / 8.0f + 1.3f, o.FxAngle, Fade(0xCCFFFFFFu, o));
    } else {
      Piece(Effe(0), {0, 92, 77, 225}, x, y, (fa / 8.0f + 0.6f) * d, fa / 8.0f + 0.65f, 0.0f, Fade(0xCCFFFFFFu, o));
    }
  }
  if (a <= 5) SpawnDebris(o, 4.0f, 0.4f, 0.06f);
}

void TSharedEffects::UpdateHitFlare(TBattleObject& o) {
  o.Color += 0x07000000u;
  const int32_t a = o.Age;
  if (a == 22) o.Kind = 0;
  const float d = static_cast<float>(o.Direction);
  const float fa = static_cast<float>(a);
  const float s = fa / 6.0f;
  const float y = ScreenY(o.Y);
  const float farX = ScreenX(o.X + 2 * o.Direction * a);
  const Src spark{65, 12, 140, 86};
  Piece(Effe(0), spark, farX, y, (s + 0.5f) * d, s + 0.5f, o.FxParam2.AsFloat(), Fade(0xEEFFFFFFu, o));
  if (a < 16) {
    Piece(Effe(0), spark, farX, y, (s + 0.63f) * d, s + 0.63f, 0.6f, Fade(0xCCFFBBBBu, o));
    Piece(Effe(0), {226, 112, 248, 253}, ScreenX(o.X), y, (1.0f - fa / 25.0f) * d, s + 0.5f, o.FxAngle,
          Fade(0xEEFFFFFFu, o));
  }
  if (a <= 5) SpawnDebris(o, 2.5f, 0.3f, 0.02f);
}

void TSharedEffects::UpdateGuardSpark(TBattleObject& o) {
  o.Color += 0x09000000u;
  // This moves X itself and the drawing adds two more units per frame of age, so the spark travels
  // three units a frame: 15 from its start at age 5.
  o.X += o.Direction;
  const int32_t a = o.Age;
  if (a == 15) o.Kind = 0;
  const float d = static_cast<float>(o.Direction);
  const float fa = static_cast<float>(a);
  const float m = fa / 9.0f + 0.5f;
  const float e = fa / 27.0f;
  const float x = ScreenX(o.X + 2 * o.Direction * a);
  const float y = ScreenY(o.Y);
  Piece(Effe(0), {65, 12, 123, 72}, x, y, m * d, m, 0.0f, Fade(0xFFBFCFFFu, o));
  // One ring shrinks while the other grows. The shrinking one is down to a width of about 0.05 at
  // age 8, and from age 10 its scale would fall below zero.
  if (a <= 8) {
    const Src ring{77, 110, 224, 251};
    Piece(Effe(0), ring, x, y, (0.35f - e) * d, 0.71f - e, o.FxAngle, Fade(0x909FAFFFu, o));
    Piece(Effe(0), ring, x, y, (e + 0.25f) * d, e + 0.53f, o.FxAngle + 0.5f, Fade(0x999FAFFFu, o));
    Piece(Effe(0), {0, 0, 60, 88}, x, y, m * d, m, 0.0f, Fade(0xCCBFCFFFu, o));
  }
}

// --- puffs, shake, debris -----------------------------------------------------------

void TSharedEffects::UpdatePuff(TBattleObject& o) {
  o.Color += 0x0A000000u;
  // The puff drifts against its direction and rises one unit on odd fight frames only, which
  // averages half a unit a frame.
  o.X -= o.Direction;
  o.Y -= FightFrame % 2;
  const int32_t a = o.Age;
  if (a == 15) {
    o.Kind = 0;
    return;
  }
  const float d = static_cast<float>(o.Direction);
  const float g = static_cast<float>(a) / 9.0f + 0.5f;
  const Src src = a <= 5 ? Src{200, 71, 255, 105} : Src{39, 230, 80, 255};
  Piece(Effe(0), src, ScreenX(o.X), ScreenY(o.Y), -g * d, g, 0.0f, Fade(0xFFFFFFFFu, o));
}

void TSharedEffects::UpdateShake(TBattleObject& o) {
  const int32_t a = o.Age;
  // Puts the screen back to rest once the duration is over; without it the last offset would stay.
  // For a duration of 8, ages 1 to 8 shake and age 9 resets.
  if (a > o.Variant) {
    o.Kind = 0;
    ShakeX = 0;
    ShakeY = 0;
    return;
  }
  // Bit 1 of the age flips the sign every two frames. The offset is assigned, not added, so with
  // two shakes alive the one in the later slot wins.
  if ((a & 2) != 0) {
    ShakeX = o.X;
    ShakeY = o.Y;
  } else {
    ShakeX = -o.X;
    ShakeY = -o.Y;
  }
  // Every fourth frame takes 2 off the strength, at ages 3, 7, 11 and so on: 6 becomes 4, then 2,
  // then 0.
  if (a % 4 == 3) {
    if (o.X > 0) o.X -= 2;
    if (o.Y > 0) o.Y -= 2;
  }
}

void TSharedEffects::UpdateDebris(TBattleObject& o) {
  const int32_t a = o.Age;
  const float p2 = o.FxParam2.AsFloat();
  // Stretches for 13 frames, then shrinks at twice the rate for seven while flying 3.4 times as
  // fast. The length goes from 0.3 to 0.3 + 13 * p2 and ends at 0.3 - p2, so p2 has to stay below
  // 0.3 for the length to remain positive.
  if (a <= 13) {
    o.FxFade += p2;
    o.FxX += o.FxVX;
    o.FxY += o.FxVY;
  } else {
    o.FxFade -= 2.0f * p2;
    o.FxX += 3.4f * o.FxVX;
    o.FxY += 3.4f * o.FxVY;
  }
  // Six steps raise the alpha from 0x22 to 0xEE. One more would overflow the byte.
  if (a < 7) o.Color += 0x22000000u;
  if (a == 20) o.Kind = 0;
  Piece(Effe(0), {144, 0, 156, 108}, ScreenX(o.FxX), ScreenY(o.FxY),
        static_cast<float>(o.Direction) * o.FxParam1.AsFloat(), o.FxFade, o.FxAngle, o.Color);
}

// --- sparkles -----------------------------------------------------------------------

void TSharedEffects::UpdateSparkleChain(TBattleObject& o) {
  // Kind may be cleared further down while the burst table is still to be chosen, so the choice is
  // taken first.
  const bool first = o.Kind == fxSparkleChain;
  const int32_t p = o.X;
  if (!IsPlayer(p)) {
    DropForBadPlayer(o, p);
    return;
  }
  uint8_t* flags = first ? ChainFlag15 : ChainFlag17;
  const int32_t a = o.Age;
  const int32_t end = first ? 23 : 42;
  // At age 1 the raised flag is the chain's own, set by Initialise, so the test starts at age 2.
  // This exit leaves the flag raised for the newer chain to lower.
  if (a >= 2 && a < end && flags[p] != 0) {
    o.Kind = 0;  // a newer chain for the same player took over
    return;
  }
  if (a == end) o.Kind = 0;
  // Lowering the flag on each update is what gives a raised one its meaning later: another chain
  // was spawned since.
  flags[p] = 0;
  const TPlayerStatus& s = PlayerStatus[p];
  // The chain draws nothing itself. It follows the player's middle every frame, so each sparkle
  // appears where the player is then, not where the chain began.
  o.Y = s.Y - s.HalfHeight;

  struct Burst {
    int32_t Age, Dx, Dy;
  };
  // Entries are matched by age, so their order in the table is free, but an age beyond the chain's
  // end would never spawn. Dx is mirrored by the chain's direction.
  static constexpr Burst kFirst[] = {{6, 0, 0}, {10, 10, 10}, {14, -10, -5}, {18, 6, -20}, {21, -13, -24}};
  static constexpr Burst kSecond[] = {{5, -10, 5},  {20, -10, 5}, {10, 0, 30},
                                      {15, 10, 18}, {25, 6, -12}, {30, 5, -28}};
  const int32_t kind = first ? fxSparkle : fxSparkle2;
  auto spawnAt = [&](const Burst& b) {
    if (b.Age == a) SpawnEffect(kind, s.X + b.Dx * o.Direction, o.Y + b.Dy, o.Direction);
  };
  if (first) {
    for (const Burst& b : kFirst) spawnAt(b);
  } else {
    for (const Burst& b : kSecond) spawnAt(b);
  }
}

void TSharedEffects::UpdateSparkle(TBattleObject& o) {
  o.Color += 0x06010000u;
  const int32_t a = o.Age;
  if (a < 29) o.Y -= 1;
  if (a == 29) o.Kind = 0;
  // The starting value serves ages 25 to 29. The second and third pictures are each shown twice,
  // at 5 to 8 and 13 to 16, and at 9 to 12 and 17 to 20.
  Src src{140, 112, 176, 164};
  if (a <= 4) {
    src = {0, 112, 36, 161};
  } else if (a <= 8 || (a >= 13 && a <= 16)) {
    src = {39, 112, 75, 161};
  } else if (a <= 12 || (a >= 17 && a <= 20)) {
    src = {74, 112, 110, 165};
  } else if (a <= 24) {
    src = {110, 112, 146, 164};
  }
  const float d = static_cast<float>(o.Direction);
  Piece(Effe(1), src, ScreenX(o.X), ScreenY(o.Y), 1.2f * d, 1.2f, 0.0f, Fade(0xFFFFFFFFu, o), kBlendAdd, 109);
}

void TSharedEffects::UpdateSparkle2(TBattleObject& o) {
  o.Color += 0x03000000u;
  const int32_t a = o.Age;
  if (a == 29) o.Kind = 0;
  Src src{5, 202, 58, 254};
  if (a <= 4) {
    src = {179, 130, 210, 161};
  } else if (a <= 8) {
    src = {211, 127, 253, 170};
  } else if (a <= 12 || (a >= 17 && a <= 20)) {
    src = {0, 162, 39, 203};
  } else if (a <= 24) {
    src = {37, 164, 74, 201};
  }
  Piece(Effe(1), src, ScreenX(o.X), ScreenY(o.Y), static_cast<float>(o.Direction), 1.0f, 0.0f,
        Fade(0xFFFFFFFFu, o));
}

// --- tints ----------------------------------------------------------------------------

void TSharedEffects::UpdateArmourHit(TBattleObject& o) {
  // Direction is the player's number. The effect draws no piece of its own; it works by writing
  // the player's body colour.
  const int32_t p = o.Direction;
  if (!IsPlayer(p)) {
    DropForBadPlayer(o, p);
    return;
  }
  TPlayerStatus& s = PlayerStatus[p];
  const int32_t a = o.Age;
  if (a <= 10) {
    s.BodyColor = 0xFFFF0000u;
  } else if (a <= 20) {
    // Ten steps of 0x12 in green and blue lift the red to 0xFFFFB4B4, without a carry between the
    // two bytes.
    o.Color += 0x1212u;
    s.BodyColor = o.Color + 0xFFFF0000u;
  } else {
    // Gives the body its plain white tint back. Ending the effect without this would leave the
    // player coloured.
    s.BodyColor = 0xFFFFFFFFu;
    o.Kind = 0;
  }
}

void TSharedEffects::UpdateOverlayFlash(TBattleObject& o) {
  const int32_t p = o.Direction;
  if (!IsPlayer(p)) {
    DropForBadPlayer(o, p);
    return;
  }
  TPlayerStatus& s = PlayerStatus[p];
  // Counts the alpha straight down from 0xCC, reaching 0x60 at age 12, when the overlay is
  // switched off.
  o.Color -= 0x09000000u;
  s.OverlayOn = 1;
  s.OverlayColor = o.Color;
  if (o.Age == 12) {
    s.OverlayOn = 0;
    o.Kind = 0;
  }
}

// --- release mode ---------------------------------------------------------------------

void TSharedEffects::UpdateReleaseStart(TBattleObject& o) {
  const int32_t a = o.Age;
  if (a == 38) o.Kind = 0;
  // Odd ages up to 31 give 16 pairs of pillars, mirrored about the centre and moving opposite
  // ways. With spread 5 and side 1, c is 5, so they start at X + 5 and X - 5.
  if (a % 2 != 0 && a <= 31) {
    const int32_t side = Random(2);
    const int32_t b = 2 * side - 1;
    const int32_t spread = Random(14);
    const int32_t c = 3 * spread * b - 10;
    SpawnEffect(fxReleasePillar, o.X + c, o.Y, b);
    SpawnEffect(fxReleasePillar, o.X - c, o.Y, -b);
  }
  if (a == 5) SpawnEffect(fxSuperCross, o.X, o.Y + 40, o.Direction);
  if (a % 2 == 0) {
    const int32_t side = Random(2);
    const int32_t b = 2 * side - 1;
    const int32_t c = Random(15);
    SpawnEffect(fxReleaseShard, o.X - 2 * c * o.Direction, o.Y, b);
    SpawnEffect(fxReleaseShard, o.X + 2 * c * o.Direction, o.Y, -b);
  }
}

void TSharedEffects::UpdateReleasePillar(TBattleObject& o) {
  const int32_t a = o.Age;
  const float d = static_cast<float>(o.Direction);
  float p1 = o.FxParam1.AsFloat();
  if (a <= 8) {
    o.FxX += 3.0f * d;
    o.FxAngle += 0.008f * d;
    o.FxFade += 0.2f;
    p1 += 0.07f;
    // The picture is 99 high, so lifting its centre by 50 times the stretch keeps the foot on the
    // ground while the pillar grows from 0.2 to 1.8.
    o.FxY = static_cast<float>(GroundY) - 50.0f * o.FxFade;
  } else {
    o.FxX += 4.0f * d;
    if (a < 16) o.FxX += 3.0f * d;
    o.FxAngle += 0.015f * d;
    o.FxFade -= 0.05f;
    // From age 9 the pillar sinks 7 units a frame on a fixed line, from 286 to 363 at age 20. This
    // does not follow GroundY, so a change of ground height has to be made here too.
    o.FxY = static_cast<float>(7 * a + 223);
    o.Color += 0x0A050300u;
  }
  if (a >= 12) p1 *= 0.8f;
  o.FxParam1.SetFloat(p1);
  if (a == 20) o.Kind = 0;
  Piece(Effe(2), {0, 0, 22, 99}, ScreenX(o.FxX), ScreenY(o.FxY), d * p1, o.FxFade, o.FxAngle,
        Fade(0xDDFFFFFFu, o), kBlendScreen);
}

void TSharedEffects::UpdateReleaseShard(TBattleObject& o) {
  const int32_t a = o.Age;
  const float d = static_cast<float>(o.Direction);
  if (a <= 7) {
    o.FxX -= 2.0f * d;
    o.FxFade += 0.2f;
  } else {
    o.FxX -= 4.0f * d;
    // Ten steps take the height from 1.6 back to 0.3 at age 17, so it stays positive to the end.
    o.FxFade -= 0.13f;
    o.Color += 0x12000000u;
  }
  o.FxY = static_cast<float>(GroundY) - 10.0f * o.FxFade;
  if (a == 17) o.Kind = 0;
  const Src src = (a & 2) != 0 ? Src{25, 0, 62, 25} : Src{30, 27, 57, 48};
  Piece(Effe(2), src, ScreenX(o.FxX), ScreenY(o.FxY), d * o.FxParam1.AsFloat(), o.FxFade, o.FxAngle,
        Fade(0xFFFFFFFFu, o), kBlendScreen);
}

void TSharedEffects::UpdateReleaseAura(TBattleObject& o) {
  const int32_t a = o.Age;
  float p1 = o.FxParam1.AsFloat();
  if (a < 10) {
    o.FxFade += 0.2f;
    p1 += 0.1f;
  } else {
    o.FxFade *= 0.91f;
    p1 += 0.07f;
  }
  o.FxParam1.SetFloat(p1);
  o.FxAngle += 0.01f * static_cast<float>(o.Direction);
  uint32_t base;
  if (o.Variant != 0) {
    if (a >= 4) o.Color += 0x11020404u;
    base = 0xFFFF4F4Fu;  // red: release mode on
  } else {
    if (a >= 3) o.Color += 0x11040402u;
    base = 0xFF4F8FFFu;  // blue: release mode off
  }
  if (a == 16) o.Kind = 0;
  // Two copies a quarter turn apart form a cross that turns with FxAngle.
  for (float angle : {o.FxAngle, o.FxAngle + 0.25f}) {
    Piece(Effe(2), {64, 0, 112, 48}, ScreenX(o.X), ScreenY(o.Y), o.FxFade, p1, angle, base - o.Color);
  }
}

// --- super flash ----------------------------------------------------------------------

void TSharedEffects::UpdateSuperFlash(TBattleObject& o) {
  // Draws nothing itself but feeds 30 frames of children: streaks on odd ages, sparks on even
  // ones, a ray every fourth frame and a cross at 1 and 10. The children draw their random values
  // as they spawn, so the order of these lines fixes the order of the draws.
  const int32_t a = o.Age;
  if (a == 30) o.Kind = 0;
  if (a % 2 != 0) SpawnEffect(fxSuperStreak, o.X, o.Y, o.Direction);
  if (a % 4 == 1) SpawnEffect(fxSuperRay, o.X, o.Y, o.Direction);
  if (a == 1 || a == 10) SpawnEffect(fxSuperCross, o.X, o.Y, o.Direction);
  if (a % 2 == 0) SpawnEffect(fxSuperSpark, o.X, o.Y, o.Direction);
}

void TSharedEffects::UpdateSuperStreak(TBattleObject& o) {
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  const float p1 = o.FxParam1.AsFloat() - 0.04f;
  o.FxParam1.SetFloat(p1);
  o.FxFade -= 0.015f;
  const int32_t a = o.Age;
  if (a >= 18) {
    o.Kind = 0;
    return;
  }
  Src src{222, 182, 232, 246};
  uint32_t colour = 0xBBFFFFFFu;
  if (a <= 4) {
    src = {176, 172, 199, 195};
    colour = 0xFFFFFFFFu;
  } else if (a <= 8) {
    src = {177, 206, 199, 249};
    colour = 0xEEFFFFFFu;
  } else if (a <= 12) {
    src = {203, 188, 219, 242};
    colour = 0xDDFFFFFFu;
  }
  // From age 13 the length follows the age alone, from 5/6 down to 1/6 at age 17, so the streak
  // shrinks away as it nears the centre.
  const float sy = a >= 13 ? static_cast<float>(18 - a) / 6.0f : o.FxFade;
  Piece(Effe(1), src, ScreenX(o.FxX), ScreenY(o.FxY), static_cast<float>(o.Direction) * p1, sy, o.FxAngle, colour,
        kBlendAlpha);
}

void TSharedEffects::UpdateSuperRay(TBattleObject& o) {
  const float p1 = o.FxParam1.AsFloat() * 0.85f;
  o.FxParam1.SetFloat(p1);
  o.FxFade += 0.28f;
  // The centre is recomputed from the length each frame. As 41 is about half the picture's height
  // of 81, the inner end stays at the flash's centre while the ray grows outwards.
  o.FxX = static_cast<float>(o.X) - 41.0f * o.FxVX * o.FxFade;
  o.FxY = static_cast<float>(o.Y) - 41.0f * o.FxVY * o.FxFade;
  o.Color += 0x00110800u;
  if (o.Age >= 12) {
    o.Kind = 0;
    return;
  }
  // Color is added here, not subtracted, so the ray turns from blue towards white: 0xFFDDE0FF at
  // age 11, the last one drawn. A few more steps would carry out of the red and green bytes.
  Piece(Effe(1), {236, 174, 254, 255}, ScreenX(o.FxX), ScreenY(o.FxY), static_cast<float>(o.Direction) * p1,
        o.FxFade, o.FxAngle, 0xFF2288FFu + o.Color, kBlendAlpha, 119);
}

void TSharedEffects::UpdateSuperSpark(TBattleObject& o) {
  const float p1 = o.FxParam1.AsFloat() * 0.9f;
  o.FxParam1.SetFloat(p1);
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  o.Color += 0x08000000u;
  if (o.Age >= 17) {
    o.Kind = 0;
    return;
  }
  Piece(Effe(0), {5, 231, 27, 253}, ScreenX(o.FxX), ScreenY(o.FxY), static_cast<float>(o.Direction) * p1, p1,
        o.FxAngle, Fade(0xFFFFFFFFu, o), kBlendAdd, 121);
}

// --- captions -------------------------------------------------------------------------

void TSharedEffects::UpdateCaption(TBattleObject& o) {
  const bool fighter = o.Kind == fxFighterCaption;
  const int32_t a = o.Age;
  Src src{0, 165, 90, 179};
  if (o.Kind == fxJustDefence) {
    src = {0, 179, 92, 192};
  } else if (fighter) {
    src = {0, 193, 61, 206};
  }
  if (a == (fighter ? 61 : 71)) o.Kind = 0;
  // By the last frame 21 steps have been subtracted, leaving 0xD58181C0: the caption darkens far
  // more than it turns transparent.
  if (a >= (fighter ? 41 : 51)) o.Color += 0x02060603u;
  if (a < 11) o.X += o.Direction;
  // X and Y are screen positions already, so the camera is not subtracted and the caption stays
  // put while the stage scrolls.
  Piece(SysTexture, src, static_cast<float>(o.X), static_cast<float>(o.Y), 1.0f, 1.0f, 0.0f,
        Fade(0xFFFFFFFFu, o), kBlendAlpha, 200, 0);
}
