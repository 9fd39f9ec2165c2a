// The objects of Ttakaya's super: the grab box, the screen-wide panels, the bursts,
// the flares and the closing picture over the knock-out pose. The cut-in is the
// framework's sweeping face.
#include "battle/effects.h"
#include "fighters/ttakaya/ttakaya.h"
#include "state/game_state.h"

using namespace takaya;

namespace {

float Dir(const TBattleObject& o) { return F32(o.Direction); }

}  // namespace

void Ttakaya::InitGrabBox(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 5 * o.Direction;
  o.Y = s.Y - 30;
  SetHitBox(o, 30, 40, 15, 20);
  o.HitsLeft = 3;
}

// The grab box in front of the lunge: a hit that lands while the super still runs
// catches the opponent and starts the cinematic; any contact ends the box.
void Ttakaya::UpdateGrabBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  TPlayerStatus& opp = Opp();
  if (FrozenTest(o)) return;
  FreeAfter(o, 26);
  o.X = s.X + 5 * o.Direction;
  o.Y = s.Y - 30;
  const std::optional<uint8_t> r = HitStep(slot, HitGrab);
  if (!r) return;
  o.Kind = 0;
  opp.HitPause = 8;
  if (*r == hrGuarded) {
    s.HitPause = 13;
    s.SpecialTimer = 99;
    return;
  }
  s.HitPause = 7;
  if (s.Move != mvSuper) return;
  s.MoveFrame = 200;
  HoldOpponentThrown();
  opp.Y = s.Y;
  opp.Airborne = 0;
  opp.Juggled = 0;
}

void Ttakaya::InitCinematic(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Fade(o) = 0;
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(1.0f);
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
  o.X = a.X;
  o.Y = a.Y;
}

// The panels hold at their age 300 for good when the opponent was knocked out as
// their age first passes 200; otherwise they close from age 401 to 450.
void Ttakaya::UpdatePanels(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age >= 201 && o.Age <= 300) {
    o.Age = KoState == koDown ? 300 : 400;
  } else if (o.Age >= 301 && o.Age <= 400) {
    o.Age = 300;
  }
  FreeAfter(o, 450);
  BattleInfo.StageState = 2;
  const int32_t a = o.Age;
  const uint32_t white = 0xFFFFFFFF;
  if (a <= 430) {
    uint32_t colour = white;
    if (a >= 411) {
      BaseColor(o).Bits = static_cast<uint32_t>(a - 410) * 0x0B000000u;
      colour = white - BaseColor(o).Bits;
    }
    DrawOnScreen(TakayaPiece("panel floor"), colour, 160, 358 - CameraY + ShakeY, 1.0f, 1.0f, 0.0f, BlendAlpha, 99);
  }
  if (a >= 31) {
    DrawOnScreen(TakayaPiece("panel bottom"), white, 160, a <= 60 ? 282 - a : 222, 1.0f, 1.0f, 0.0f, BlendAlpha, 97);
  }
  // The side bars, left and mirrored on the right, grow in and shrink away.
  auto bars = [&](const TCellRole& piece, int32_t xl, int32_t xr, int32_t y) {
    DrawOnScreen(piece, white, xl, y, 1.0f, 1.0f, 0.0f, BlendAlpha, 130);
    DrawOnScreen(piece, white, xr, y, -1.0f, 1.0f, 0.0f, BlendAlpha, 130);
  };
  if ((a >= 46 && a <= 53) || (a >= 411 && a <= 420)) bars(TakayaPiece("panel bar small"), 22, 298, 47);
  if ((a >= 54 && a <= 61) || (a >= 401 && a <= 410)) bars(TakayaPiece("panel bar middle"), 26, 294, 84);
  if (a >= 62 && a <= 400) bars(TakayaPiece("panel bar full"), 30, 289, 120);
  if (a >= 61 && a <= 420) {
    const int32_t y1 = a <= 70 ? 2 * a - 136 : a <= 410 ? 4 : 824 - 2 * a;
    DrawOnScreen(TakayaPiece("panel upper"), white, 160, ShakeY + y1, 1.0f, 1.0f, 0.0f, BlendAlpha, 101);
  }
  if (a >= 91 && a <= 430) {
    const int32_t y2 = a <= 105 ? 431 - 2 * a : a <= 420 ? 221 : 2 * a - 609;
    DrawOnScreen(TakayaPiece("panel title"), white, 160, ShakeY + y2, Dir(o), 1.0f, 0.0f, BlendAlpha, 131);
  }
  if (a >= 146 && a <= 448) {
    const int32_t y3 = a <= 155 ? 5 * a - 738 : a <= 430 ? 37 : 1327 - 3 * a;
    DrawOnScreen(TakayaPiece("panel top"), white, 160, ShakeY + y3, 1.0f, 1.0f, 0.0f, BlendAlpha, 106);
  }
  if (Self().ObjectsFrozen != 0) o.Age -= 1;
}

// A burst: pictures growing by age, the last ones flickering mirrored and fading as
// it rises.
void Ttakaya::UpdateBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 58);  // drawn once more
  const int32_t a = o.Age;
  const float d = Dir(o);
  struct Step {
    int32_t Upto;
    TCellRole Piece;
  };
  static constexpr Step kSteps[] = {
      {3, TakayaPiece("burst 1")},  {6, TakayaPiece("burst 2")},  {9, TakayaPiece("burst 3")},
      {13, TakayaPiece("burst 4")}, {17, TakayaPiece("burst 5")}, {21, TakayaPiece("burst 6")},
      {26, TakayaPiece("burst 7")}, {32, TakayaPiece("burst 8")}, {INT32_MAX, TakayaPiece("burst 9")},
  };
  size_t i = 0;
  while (a > kSteps[i].Upto) ++i;
  float sx = d;
  uint32_t colour = 0xFFFFFFFF;
  if (a >= 22 && a <= 26) {
    Scale(o).SetFloat(F32(a - 22) / 160.0f + 1.0f);
    sx = d * Scale(o).AsFloat();
  } else if (a >= 27 && a <= 32) {
    Scale(o).SetFloat(F32(a - 27) / 160.0f + 1.0f);
    sx = d * Scale(o).AsFloat();
  } else if (a >= 33) {
    Scale(o).SetFloat(F32(a - 33) / 150.0f + 1.0f);
    sx = (a % 10 < 5 ? -d : d) * Scale(o).AsFloat();
    colour = 0xFFFFFFFF - Fade(o);
  }
  DrawAt(kSteps[i].Piece, colour, o.X, o.Y, sx, 1.0f, 0.0f, BlendAdd, 110);
  if (Self().ObjectsFrozen != 0) {
    o.Age -= 1;
    return;
  }
  o.Y -= a % 2;  // it rises a pixel every other frame
  if (a > 32) Fade(o) += 0x09000000;
}

// A flare: a streak that stretches up and flies off to its side, fading.
void Ttakaya::UpdateFlare(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 40);
  const float d = Dir(o);
  DrawAt(TakayaPiece("flare"), 0xC0FFDD88 - Fade(o), o.X, o.Y, d * Scale(o).AsFloat(), ScaleY(o).AsFloat(), 0.0f,
         BlendScreen, 120);
  if (Self().ObjectsFrozen != 0) {
    o.Age -= 1;
    return;
  }
  const int32_t a = o.Age;
  if (a < 11) {
    Scale(o).SetFloat(F32(a) / 18.0f + 0.7f);
    ScaleY(o).SetFloat(F32(a) / 8.0f);
    o.X += 2 * o.Direction;
    o.Y -= 8;
  } else {
    Scale(o).SetFloat(Scale(o).AsFloat() * 0.9f);
    ScaleY(o).SetFloat(ScaleY(o).AsFloat() + 0.07f);
    if (a <= 14) {
      o.X -= 2 * o.Direction;
    } else if (a <= 24 || a % 2 != 0) {
      o.X -= o.Direction;
    }
    o.Y -= 6;
  }
  if (a > 13) Fade(o) += 0x06040402;  // alpha and colour fade together
}

// The closing picture: two mirrored halves pulsing out of step, with the screen
// dimmed, for as long as the pose lasts.
void Ttakaya::UpdateClosing(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  FreeAfter(o, 9999);
  Flash(2, 0x66000000);
  const int32_t a = o.Age;
  if (a >= 51) {
    if (a <= 65) {
      Fade(o) = static_cast<uint32_t>(66 - a) * 0x0B000000u;  // fading in
      BaseColor(o).Bits = Fade(o);
      o.FxAngle = F32(5280 - 80 * a);  // whole turns: no visible rotation
    } else {
      const int32_t m = a % 40;
      Fade(o) = static_cast<uint32_t>(m < 20 ? 20 - m : m - 20) << 26;
      const int32_t n = a % 34;
      BaseColor(o).Bits = n < 17 ? 0x66000000u - static_cast<uint32_t>(n) * 0x06000000u
                                 : static_cast<uint32_t>(n) * 0x06000000u - 0x66000000u;
      o.FxAngle = 0.0f;
    }
    const TCellRole& piece = TakayaPiece("closing");
    DrawOnScreen(piece, 0xBBFF8888 - Fade(o), 160, 109, 1.0f, 1.0f, o.FxAngle, BlendScreen, 120);
    DrawOnScreen(piece, 0xBB8888FF - BaseColor(o).Bits, 160, 109, -1.0f, 1.0f, -o.FxAngle, BlendScreen, 120);
  }
  if (a > 35 && a < 65) {
    s.DrawShiftY += 1;
    s.Y -= 1;
  }
  if (s.ObjectsFrozen != 0) o.Age -= 1;
}
