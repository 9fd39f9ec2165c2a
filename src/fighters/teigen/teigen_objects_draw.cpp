// How Teigen's visible objects are drawn, by their age: the hand flash, the shots and
// their explosions, the sparks, the flames, the dash trail, the EX blast and the
// floating lights. Each kind's update says where in it the drawing comes.
#include <climits>

#include "fighters/teigen/teigen.h"
#include "state/game_state.h"

using namespace eigen;

namespace {

// The floating light's cell by its age: ages up to `To` show `Cell`.
struct TLightBand {
  int32_t To;
  TRect Cell;
};
constexpr TLightBand kLightBands[] = {
    {5, EigenCell("light 1")},    {10, EigenCell("light 2")},   {14, EigenCell("light 3")},
    {19, EigenCell("light 4")},   {24, EigenCell("light 5")},   {29, EigenCell("light 6")},
    {34, EigenCell("light 5")},   {39, EigenCell("light 4")},   {44, EigenCell("light 5")},
    {49, EigenCell("light 7")},   {54, EigenCell("light 8")},   {59, EigenCell("light 9")},
    {69, EigenCell("light 10")},  {74, EigenCell("light 11")},  {79, EigenCell("light 12")},
    {87, EigenCell("light 13")},  {95, EigenCell("light 14")},  {103, EigenCell("light 13")},
    {INT32_MAX, EigenCell("light 15")},
};

// Three pictures taking turns over a cycle of nine frames: frames 0-2, 3-5 and 6-8.
enum class TThird { First, Second, Third };
TThird ThirdOf(int32_t age) {
  const int32_t m = age % 9;
  if (m >= 6) return TThird::Third;
  return m < 3 ? TThird::First : TThird::Second;
}

}  // namespace

void Teigen::DrawAt(const TBattleObject&, int32_t sheet, uint32_t colour, const TRect& cell, int32_t x, int32_t y,
                    float sx, float sy, float angle, int32_t blend, int32_t layer) {
  DrawCell(sheet, colour, cell, x - CameraX, y - CameraY, sx, sy, angle, blend, layer);
}

// Kind 9: the flash in the hand, and a glow that shrinks and fades in as it turns.
void Teigen::DrawHandFlash(TBattleObject& o) {
  const float d = F32(o.Direction);
  const int32_t m = o.Age % 8;
  if (m >= 0) {
    const TRect cell = m >= 6 || m == 2 || m == 3 ? EigenCell("flash 1")
                       : m >= 4                   ? EigenCell("flash 2")
                                                  : EigenCell("flash 3");
    DrawAt(o, 3, 0xFFFFFFFF, cell, o.X, o.Y, d, 1.0f, 0.0f, BlendAdd, 104);
  }
  Scale(o).SetFloat(F32(18 - o.Age) / 7.0f);
  const float sc = Scale(o).AsFloat();
  DrawAt(o, 3, o.Color + 0x3FFFFFFFu, EigenCell("flash glow"), o.X, o.Y, sc * d, sc,
         F32(o.Direction * o.Age) / 10.0f, BlendAdd, 105);
}

// Kinds 10 and 19: the shot flickers between two pictures.
void Teigen::DrawShot(const TBattleObject& o) {
  const float d = F32(o.Direction);
  const int32_t m = o.Age % 8;
  if (m >= 6) {
    DrawAt(o, 3, o.Color, EigenCell("shot 1"), o.X, o.Y, 1.3f * d, 1.3f, 0.0f, BlendAdd, 104);
  } else if (m >= 4) {
    DrawAt(o, 3, o.Color, EigenCell("shot 2"), o.X, o.Y, 0.7f * d, -0.7f, 0.0f, BlendAdd, 104);
  } else if (m >= 2) {
    DrawAt(o, 3, o.Color, EigenCell("shot 2"), o.X, o.Y, d, 1.0f, 0.0f, BlendAdd, 104);
  } else if (m >= 0) {
    DrawAt(o, 3, o.Color, EigenCell("shot 1"), o.X, o.Y, d, 1.0f, 0.0f, BlendAdd, 104);
  }
}

// Kind 11: the burst turns over in three steps, over its glow.
void Teigen::DrawExplosion(const TBattleObject& o) {
  const float d = F32(o.Direction);
  switch (ThirdOf(o.Age)) {
    case TThird::Third:
      DrawAt(o, 3, o.Color, EigenCell("burst 1"), o.X, o.Y, -0.9f * d, -0.9f, 0.0f, BlendAdd, 104);
      break;
    case TThird::First:
      DrawAt(o, 3, o.Color - 0x00444444u, EigenCell("burst 2"), o.X, o.Y, -d, -1.0f, 0.0f, BlendAdd, 104);
      break;
    case TThird::Second:
      DrawAt(o, 3, o.Color, EigenCell("burst 2"), o.X, o.Y, d, 1.0f, 0.0f, BlendAdd, 104);
      break;
  }
  DrawAt(o, 3, o.Color - 0x00111111u, EigenCell("burst glow"), o.X, o.Y, d, 1.0f, 0.0f, BlendScreen, 103);
  if (o.Age % 7 > 4) {
    DrawAt(o, 3, o.Color - 0x00BBBBBBu, EigenCell("burst glow"), o.X, o.Y, 1.2f * d, 1.2f, 0.0f, BlendAdd, 103);
  }
}

// Kind 12: the spark shrinks and fades as it ages.
void Teigen::DrawSpark(TBattleObject& o) {
  o.Color = static_cast<uint32_t>(16 - o.Age) * 0x0E000000u + BaseColor(o).Bits;
  Scale(o).SetFloat(F32(10 - o.Age) / 8.0f);
  const float sc = Scale(o).AsFloat();
  DrawAt(o, 3, o.Color, EigenCell("spark"), o.X, o.Y, sc * F32(o.Direction), sc, 0.0f, BlendScreen, 102);
}

// Kinds 13 and 15: a flame and a larger second image behind it, then its last
// flicker; the diving kick's flames are drawn turned over. The second image sits by
// the kick's flame counter k.
void Teigen::DrawFlame(const TBattleObject& o) {
  const bool diving = o.Kind == okDivingFlame;
  const int32_t d = o.Direction;
  const float fd = F32(d);
  const float flip = diving ? -1.0f : 1.0f;
  const int32_t k = Self().HitStunFrames;
  if (o.Age >= 13) {
    DrawAt(o, 3, 0xFFFFFFFF, EigenCell("flame end"), o.X, o.Y, flip * fd, 1.0f, o.FxAngle + flip * 0.25f * fd, BlendAdd,
           104);
    return;
  }
  const bool early = o.Age < 7;
  const TRect cell = early ? EigenCell("flame 1") : EigenCell("flame 2");
  const float angle = early ? o.FxAngle : o.FxAngle - flip * 0.01f * fd;
  const int32_t backX = early ? o.X - 3 * d : o.X + 3 * d;
  const int32_t x2 = diving ? backX + k - 3 : backX;
  const int32_t y2 = diving ? o.Y : o.Y + 2 * (3 - k);
  DrawAt(o, 3, 0xCCFFFFFFu - o.Color, cell, o.X, o.Y, flip * fd, 1.0f, angle, BlendAdd, 104);
  DrawAt(o, 3, 0xAAFFFFFFu - o.Color, cell, x2, y2, flip * 1.2f * fd, early ? 1.2f : 1.1f, angle, BlendAlpha, 103);
}

// Kind 17: the trail of the shoulder dash fades by 6 a frame.
void Teigen::DrawDashTrail(const TBattleObject& o) {
  const TRect cell = o.Age < 7 ? EigenCell("dash trail 1") : EigenCell("dash trail 2");
  DrawAt(o, 2, 0xEFFFBBCCu - o.Color, cell, o.X, o.Y, F32(o.Direction), 1.0f, 0.0f, BlendAlpha, 99);
}

// Kind 18: the blast grows out of a point behind it, spinning, then burns with a
// turning core and a pulsing ring.
void Teigen::DrawExBlast(TBattleObject& o) {
  const int32_t d = o.Direction;
  const float fd = F32(d);
  const float spin = F32(d * o.Age) / 10.0f;
  if (o.Age < 10) {
    Scale(o).SetFloat(F32(o.Age + 3) / 12.0f);
    const float sc = Scale(o).AsFloat();
    DrawAt(o, 4, 0xEEFFFFFF, EigenCell("blast ring"), o.X - (45 - 5 * o.Age) * d, o.Y, sc * fd, sc, spin,
           BlendScreen, 103);
    return;
  }
  switch (ThirdOf(o.Age)) {
    case TThird::Third:
      DrawAt(o, 4, o.Color, EigenCell("blast core"), o.X, o.Y, -0.9f * fd, -0.9f, 0.5f, BlendAdd, 104);
      break;
    case TThird::First:
      DrawAt(o, 4, o.Color - 0x00444444u, EigenCell("blast core"), o.X, o.Y, fd, 1.0f, 0.0f, BlendAdd, 104);
      break;
    case TThird::Second:
      DrawAt(o, 4, o.Color, EigenCell("blast core"), o.X, o.Y, fd, 1.0f, 0.2f, BlendAdd, 104);
      break;
  }
  DrawAt(o, 4, o.Color - 0x00444444u, EigenCell("blast ring"), o.X, o.Y, fd, 1.0f, spin, BlendScreen, 103);
  BaseColor(o).Bits = static_cast<uint32_t>(o.Age % 3 + 1) * 0x11000000u;
  Scale(o).SetFloat(F32(o.Age % 3) / 10.0f + 1.1f);
  const float sc = Scale(o).AsFloat();
  DrawAt(o, 4, BaseColor(o).Bits + 0x00FFFFFFu, EigenCell("blast ring"), o.X, o.Y, sc * fd, sc, fd, BlendAdd, 103);
}

// Kind 30: the super's burst turns over in three steps, with a flickering glow.
void Teigen::DrawSuperExplosion(TBattleObject& o) {
  const float fd = F32(o.Direction);
  const float sc = Scale(o).AsFloat();
  switch (ThirdOf(o.Age)) {
    case TThird::Third:
      DrawAt(o, 3, o.Color, EigenCell("super burst"), o.X, o.Y, sc * fd, sc, 0.0f, BlendAdd, 103);
      break;
    case TThird::First:
      DrawAt(o, 3, o.Color, EigenCell("super burst"), o.X, o.Y, sc * fd, -sc, 0.0f, BlendAdd, 103);
      break;
    case TThird::Second:
      DrawAt(o, 3, o.Color - 0x22115500u, EigenCell("super burst"), o.X, o.Y, -sc * fd, -sc, 0.0f, BlendAdd, 103);
      break;
  }
  if ((o.Age & 4) != 0) {
    DrawAt(o, 3, 0xEEFFFFBB, EigenCell("burst 1"), o.X, o.Y, fd, 1.0f, 0.0f, BlendScreen, 103);
  } else {
    DrawAt(o, 3, 0xDDFFFF99, EigenCell("burst 1"), o.X, o.Y, 0.7f * fd, -0.7f, 0.0f, BlendScreen, 103);
  }
  if (o.Age < 7) {
    const float s = F32(12 - o.Age) / 6.0f;
    DrawAt(o, 3, 0xBBFFFFFF, EigenCell("burst glow"), o.X, o.Y, s * fd, s, 0.0f, BlendScreen, 104);
  }
}

// Kind 31: the light grows and changes with its age; from age 111 it goes back to 79,
// so ages 79 to 110 repeat for as long as it lives.
void Teigen::DrawLight(TBattleObject& o) {
  if (o.Age == 111) o.Age = 79;
  TRect cell = kLightBands[0].Cell;
  for (const TLightBand& b : kLightBands) {
    cell = b.Cell;
    if (o.Age <= b.To) break;
  }
  o.Width = cell.Right - cell.Left;
  o.Height = cell.Bottom - cell.Top;
  o.AnchorY = o.Height / 2;
  DrawAt(o, 0, o.Color, cell, o.X, o.Y - o.Height / 2, F32(o.Direction), 1.0f, 0.0f, BlendAlpha, 102);
}
