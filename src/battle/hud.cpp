// The battle HUD, drawn by the battle manager after the fighters, effects, round flow
// and weather: hit-point bars, stun gauges, power meters, charge, release gauges and
// mode icons, round-win marks and the combo counters. Every piece comes from the
// system sheet. What is drawn is kept inside the bars (widths) and to real digits,
// whatever the values; the values themselves are left alone.
#include <algorithm>

#include "battle/battle_manager.h"
#include "battle/records.h"
#include "battle/services.h"
#include "state/game_state.h"

namespace {

constexpr int32_t kBlendAlpha = 0;
constexpr int32_t kBlendScreen = 6;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct Src {
  float L, T, R, B;
};

void Piece(const Src& src, float cx, float cy, uint32_t colour, int32_t layer, float scaleX = 1.0f,
           float scaleY = 1.0f, int32_t blend = kBlendAlpha) {
  BattleCanvas->Draw(SysTexture, colour, src.L, src.T, src.R, src.B, cx, cy, scaleX, scaleY, 0.0f, blend, layer, 0);
}

// A width of `value` out of `full` on a bar of `pixels`, kept to 0..pixels.
float BarWidth(int32_t value, int32_t full, float pixels) {
  const int32_t v = std::clamp(value, 0, full);
  return static_cast<float>(v) * pixels / static_cast<float>(full);
}

int32_t Digit(int32_t n) { return std::clamp(n % 10, 0, 9); }

Src DigitSrc(float left0, float top, float bottom, float step, float width, int32_t d) {
  const float l = left0 + step * static_cast<float>(d);
  return Src{l, top, l + width, bottom};
}

// Player p's pieces: player 1 from the left edge, player 2 mirrored from the right.
class Side {
 public:
  explicit Side(int32_t p) : p_(p) {}
  // The centre x of a piece: player 1's position, or player 2's.
  float X(float x1, float x2) const { return p_ == 1 ? x1 : x2; }
  // A bar growing inward from the screen edge `edge1` (player 1) or 320 − edge1.
  float BarX(float edge1, float offset) const { return p_ == 1 ? edge1 + offset : 320.0f - edge1 - offset; }
  float Mirror() const { return p_ == 1 ? 1.0f : -1.0f; }

 private:
  int32_t p_;
};

void DrawPlayerGauges(int32_t p) {
  const TPlayerStatus& s = PlayerStatus[p];
  const Side side(p);

  Piece({0, 0, 147, 36}, side.X(76, 244), 21, kWhite, 200, side.Mirror());

  // Hit points, with the recoverable part tucked 6 pixels under the end of the green.
  const float w = static_cast<float>(std::min(s.HP, 6000)) * 142.0f / 6000.0f;
  if (s.HP > 0) Piece({145 - w, 38, 145, 48}, side.BarX(6, w / 2), 11, 0xFF80CC99u, 202, side.Mirror());
  if (s.RedDamage > 0) {
    const float r = BarWidth(s.RedDamage, 6000, 142.0f);
    float rr, ww;
    if (w > 6) {
      rr = r + 6;
      ww = w - 6;
    } else {
      rr = r + w;
      ww = 0;
    }
    rr = std::clamp(rr, 0.0f, 142.0f - ww);
    Piece({145 - rr, 38, 145, 48}, side.BarX(6, ww + rr / 2), 11, 0x88CC0000u, 201, side.Mirror());
  }

  // Stun: the upper half over the base bar.
  if (s.StunGauge > 300) {
    const float s2 = BarWidth(s.StunGauge - 300, 300, 57.0f);
    Piece({2, 53, 2 + s2, 59}, side.BarX(6, s2 / 2), 35, s.Juggled != 0 ? 0xFFEED870u : 0xFF88BBEEu, 202,
          side.Mirror());
  }
  if (s.StunGauge > 0) {
    const float s1 = std::min(static_cast<float>(std::min(s.StunGauge, 600)) * 57.0f / 300.0f, 58.0f);
    Piece({2, 53, 2 + s1, 59}, side.BarX(6, s1 / 2), 35, 0xEECC6633u, 201, side.Mirror());
  }

  // Power meter: red and growing the same way while negative.
  Piece({2, 62, 104, 75}, side.X(62, 258), 228, kWhite, 200, side.Mirror());
  const float m = BarWidth(s.Meter < 0 ? -std::max(s.Meter, -80000) : s.Meter, 80000, 86.0f);
  Piece({2, 78, 2 + m, 81}, side.BarX(26, m / 2), 232, s.Meter < 0 ? 0xFFDD0000u : kWhite, 201, side.Mirror());

  // Charge / 10 in up to three digits, then the charge mark.
  const int32_t shown = s.Charge / 10;
  const Src one = DigitSrc(75, 49, 61, 9, 10, 1);
  if (s.Charge >= 1000) Piece(one, side.X(90, 204), 224, kWhite, 201);
  if (s.Charge >= 10) Piece(DigitSrc(75, 49, 61, 9, 10, Digit(shown / 10)), side.X(98, 212), 224, kWhite, 201);
  Piece(DigitSrc(75, 49, 61, 9, 10, Digit(shown)), side.X(106, 220), 224, kWhite, 201);
  Piece({165, 50, 176, 61}, side.X(114, 228), 225, kWhite, 201);

  // Release gauge, or the mark that a super release may start.
  if (s.ReleaseMode == 2) {
    const float g = BarWidth(s.ReleaseGauge, 6000, 55.0f);
    if (g > 0) Piece({2, 82, 2 + g, 86}, side.BarX(26, g / 2), 225, kWhite, 201, side.Mirror());
  } else if (s.Charge >= 600 && s.ChargeDecayTarget == 0) {
    Piece({106, 64, 138, 74}, side.X(48, 272), 225, kWhite, 201);
  }

  // Mode icon; mode 2 pulses a glow every 32 frames.
  switch (s.ReleaseMode) {
    case 2: {
      Piece({46, 131, 71, 151}, side.X(16, 304), 225, kWhite, 201);
      const int32_t t = ((BattleFrame % 32) + 32) % 32;
      const float k = t < 23 ? static_cast<float>(t) / 25.0f + 0.9f : 0.0f;
      Piece({71, 131, 95, 151}, side.X(16, 304), 225, 0xEEFFFFFFu - static_cast<uint32_t>(t) * 0x07020602u, 201, k,
            k, kBlendScreen);
      break;
    }
    case 1:
      Piece({0, 131, 23, 151}, side.X(15, 305), 225, kWhite, 201);
      break;
    case 0:
      Piece({22, 131, 47, 153}, side.X(14, 306), 226, kWhite, 201);
      break;
    default:
      break;
  }

  for (int32_t k = 1; k <= s.RoundWins; ++k)
    Piece({63, 50, 73, 59}, side.X(84.0f + 15.0f * k, 236.0f - 15.0f * k), 28, kWhite, 202, side.Mirror());
}

void DrawPlayerCombo(int32_t p, float h, float d0, int32_t sigma) {
  TPlayerStatus& s = PlayerStatus[p];
  if (s.ComboHits <= 0 || s.ComboHits == s.ShownComboHits) {
    s.ComboShowFrames = static_cast<int16_t>(s.ComboShowFrames + 1);
  } else {
    s.ShownComboHits = s.ComboHits;
    s.ShownComboDamage = s.ComboDamage;
    s.ComboShowFrames = 0;
  }
  const int32_t f = s.ComboShowFrames;
  float q = 1.0f;
  uint32_t colour = kWhite;
  if (f <= 5) {
    q = 2.4f - static_cast<float>(f) / 5.0f;
    colour = 0x99DDCCBBu + static_cast<uint32_t>(f) * 0x11020304u;
  }

  const int32_t hits = s.ShownComboHits;
  if (hits > 0) {
    BattleCanvas->FillRect(0xEEEE8880u, kBlendAlpha, h, 72, h + 84, 73, 201);
    auto digit = [&](int32_t n, float x) { Piece(DigitSrc(0, 206, 228, 14, 14, n), x, 60, colour, 201, q, q); };
    if (hits >= 100 && hits <= 999) digit(Digit(hits / 100), h);
    if (hits >= 10) digit(Digit(hits / 10), h + 11);
    digit(Digit(hits), h + 22);
    Piece({140, 207, 194, 229}, h + 33 + 22 * q, 60, colour, 201, q, q);
  }

  const int32_t damage = s.ShownComboDamage;
  if (damage > 0 && f > 7) {
    float x0 = d0;
    uint32_t c = kWhite;
    if (f < 10) {
      x0 = d0 + static_cast<float>((10 - f) * sigma * 2);
      c = f == 8 ? 0xAAFFFFFFu : 0xCCFFFFFFu;
    }
    BattleCanvas->FillRect(0xEE8088EEu, kBlendAlpha, d0, 102, d0 + 104, 103, 201);
    auto digit = [&](int32_t n, float x) { Piece(DigitSrc(0, 229, 255, 14, 14, n), x, 90, c, 201); };
    if (damage >= 1000 && damage <= 9999) digit(Digit(damage / 1000), x0);
    if (damage >= 100) digit(Digit(damage / 100), x0 + 11);
    if (damage >= 10) digit(Digit(damage / 10), x0 + 22);
    digit(Digit(damage), x0 + 33);
    Piece({140, 229, 222, 255}, x0 + 79, 90, c, 201);
  }

  if (f > 120) {
    if (s.ComboHits <= 0) {
      s.ShownComboHits = 0;
      s.ShownComboDamage = 0;
      s.ComboShowFrames = 0;
    } else {
      s.ComboShowFrames = 100;
    }
  }
}

}  // namespace

void TBmana::DrawGauges() {
  DrawPlayerGauges(1);
  DrawPlayerGauges(2);
  DrawComboCounters();
}

void TBmana::DrawComboCounters() {
  DrawPlayerCombo(1, 18, 14, 1);
  DrawPlayerCombo(2, 210, 196, -1);
}
