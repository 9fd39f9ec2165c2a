// The objects of Tkanna's two supers: the series boxes, bursts and after-images of
// move 66 with its finishing pillar, the slow motion and the face cut-in; the
// cinematic and multi-hit of move 68.
//
// Words of the kinds: the copied cell of the after-images (39, 49) in Variant, Work3,
// Work4, Work5 and its sheet in Work6, their base colour in Work12, their scale in
// FxParam1; the finishing box mark in Variant (38); scales in FxParam1 and FxFade;
// the burst's two angles in FxAngle and FxParam2; the rubble's exact height in FxY.
#include <cmath>

#include "fighters/tkanna/tkanna.h"
#include "fighters/tkanna/tkanna_data.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {


// Copies the cell by value, so an after-image keeps the picture of the moment it was spawned while
// the owner's animation runs on. EchoCell reads the words back in the same order; change both
// together.
void StoreEchoCell(TBattleObject& o, int32_t sheet, const TRect& cell) {
  o.Variant = cell.Left;
  o.Work3.SetInt(cell.Top);
  o.Work4.SetInt(cell.Right);
  o.Work5.SetInt(cell.Bottom);
  o.Work6.SetInt(sheet);
}

TRect EchoCell(const TBattleObject& o) { return TRect{o.Variant, o.Work3.AsInt(), o.Work4.AsInt(), o.Work5.AsInt()}; }

}  // namespace

// The cut-in (52), whose initialiser the effect pieces 44, 45 and 46 start with: its
// scale from p5 in both scale words.
void Tkanna::InitCutIn(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.Color = 0;
  o.X = a.X;
  o.Y = a.Y;
  // Copied as a whole word, so the float bits arrive unchanged; FxFade is a plain float and needs
  // the conversion.
  o.FxParam1 = a.P5;
  o.FxFade = a.P5.AsFloat();
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

void Tkanna::InitBodyEcho(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  // Adds the owner's drawing shift so the image starts exactly where the body is drawn, not at its
  // logical place.
  o.X = a.X + s.DrawShiftX;
  o.Y = a.Y + s.DrawShiftY;
  StoreEchoCell(o, s.SheetIndex, s.SpriteCell);
  o.FxAngle = s.SpriteAngle;
  o.Work12.Bits = 0xBBEEAAEE;
  o.FxParam1.SetFloat(1.0f);
  o.HitsLeft = 0;
}

void Tkanna::InitBurst(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.HitsLeft = 0;
  SystemSound("hit_s07_a.wav", 3, 1.1f);
  // Two separate draws in a fixed order: the first turns the ring, the second the streak.
  const double spin = RandomFraction();
  o.FxParam2.SetFloat(static_cast<float>(spin));
  const double angle = RandomFraction();
  o.FxAngle = static_cast<float>(angle);
}

void Tkanna::InitFinisher(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 60, 100, 30, 50);
  // The pillar cannot hit at first; UpdateFinisher grants its single hit at age 13.
  o.HitsLeft = 0;
}

void Tkanna::InitSmoke(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.Color = 0;
  o.X = a.X;
  o.Y = a.Y;
  o.Direction = a.P4;
  o.FxParam1.SetFloat(1.1f);
  o.FxFade = 0.4f;
  o.HitsLeft = 0;
}

void Tkanna::InitFinisherRubble(int32_t slot, const TSpawnArgs& a) {
  // Must run first: it fills the shared fields, and the lines after it replace some of them. The
  // same holds for the spin spark and the slow motion.
  InitCutIn(slot, a);
  TBattleObject& o = Object(slot);
  o.Direction = a.P4;
  // The height is also kept as a float, because UpdateFinisherRubble moves by thirds of a pixel
  // that Y would lose.
  o.FxY = F32(a.Y);
}

void Tkanna::InitSpinSpark(int32_t slot, const TSpawnArgs& a) {
  InitCutIn(slot, a);
  TBattleObject& o = Object(slot);
  o.Color = 0xFF000000;
  o.FxParam1.SetFloat(2.5f);
}

void Tkanna::InitSlowMotion(int32_t slot, const TSpawnArgs& a) {
  InitCutIn(slot, a);
  TBattleObject& o = Object(slot);
  o.FxParam1.SetFloat(0.2f);
}

void Tkanna::InitCinematic(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 320, 400, 150, 200);
  o.HitsLeft = 0;
}

void Tkanna::InitOverlayEcho(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  // These are not stage coordinates. UpdateEcho adds them to the owner's screen position each
  // frame, so this image stays with the body, while the body echo is left behind.
  o.X = OverlayOffsetX;  // offsets from the body centre
  o.Y = OverlayOffsetY;
  o.FxParam1.SetFloat(1.0f);
  o.HitsLeft = 0;
  if (OverlaySheet > 10) {  // the glint (99): a cell of it from sheet 4
    StoreEchoCell(o, 4, KannaCell(kc::OverlayEchoGlint));
  } else {
    StoreEchoCell(o, OverlaySheet, OverlayRect);
  }
  o.Color = 0;
  o.Work12.Bits = 0xEEEEEEEE;
}

void Tkanna::UpdateSeriesBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 2);
  // Variant is added to the state number, so the reactions it may choose must directly follow
  // bsHitStun in the enumeration.
  THitSpec hit = HitOf(bsHitStun + o.Variant, 89, 2, o.Direction, o.Y, 4, 29, 0, 1, 0);
  hit.HitSpark = false;  // a hit shows the burst object instead
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  TPlayerStatus& opp = Opp();
  if (*r != hrGuarded) SpawnObject(kkBurst, opp.X - 5 * o.Direction, o.Y, 0, 0);
  o.Kind = 0;  // one contact per box
  // Runs on guard too, since only the burst above depends on the result. Variant 3 lifts the
  // opponent and empties the stun gauge; other values clear Juggled instead.
  if (o.Variant == 3) {
    opp.JumpVelocity = -7;
    opp.StunGauge = 0;
  } else {
    opp.Juggled = 0;
  }
  opp.HitPause = 3;
}

// Does not test for a freeze, so the burst plays on while the fighters are paused. The fade takes
// 7 alpha per frame, 175 over the 25 frames, which is less than each layer that lasts that long
// starts with.
void Tkanna::UpdateBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  o.Color += 0x07000000;
  FreeAfter(o, 25);
  const float a = F32(o.Age) / 5.0f;
  const float b = F32(o.Age) / 24.0f;
  const float dir = F32(o.Direction);
  // The burst uses an effect texture and not one of the numbered sheets, so it bypasses DrawAt and
  // subtracts the camera itself.
  TTexture* tex = EffectTextures[0];
  auto draw = [&](kc cell, uint32_t base, int32_t x, float sx, float sy, float angle) {
    const TRect& r = KannaCell(cell);
    BattleCanvas->Draw(tex, base - o.Color, F32(r.Left), F32(r.Top), F32(r.Right), F32(r.Bottom), F32(x - CameraX),
                       F32(o.Y - CameraY), sx, sy, angle, BlendAdd, 120, 0);
  };
  draw(kc::BurstRing, 0xFFFFFFFF, o.X + 2 * o.Age * o.Direction, (0.5f + a) * dir, 0.5f + a, o.FxParam2.AsFloat());
  if (o.Age < 18) {
    draw(kc::BurstRing, 0xCCFFBBBB, o.X + 2 * o.Age * o.Direction, (0.73f + a) * dir, 0.73f + a, 0.6f);
  }
  // The streak grows taller as it narrows; at age 25 its width is still about 0.06, so it does not
  // turn over.
  draw(kc::BurstStreak, 0xEEFFFFFF, o.X, (1.1f - b) * dir, 0.6f + a, o.FxAngle);
  if (o.Age < 8) {
    const int32_t debris = BattleEffects->SpawnEffect(12, o.X, o.Y, o.Direction);
    // 0 to 30 divided by 30 gives a sideways speed between 0 and 1, directed against the burst's
    // facing.
    const int32_t r = Random(31);
    BattleEffects->LaunchEffect(debris, 3.0f, -dir * F32(r) / 30.0f, 0.35f, 0.02f);
  }
}

// Both echoes return on a freeze before drawing, so they are not drawn on frozen frames. The body
// echo lives in stage coordinates and drifts backward; the overlay echo lives in offsets from the
// owner.
void Tkanna::UpdateEcho(int32_t slot, bool overlay) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  const float dir = F32(o.Direction);
  if (!overlay) {
    FreeAfter(o, 9);
    // The first step is larger: 6 pixels here and the regular 4 below make 10, which separates the
    // image from the body at once.
    if (o.Age == 1) {
      o.Work12.Bits = 0xFFFFCCFF;
      o.X -= 6 * o.Direction;
    }
    o.Color += 0x16000000;
    o.FxParam1.SetFloat(o.FxParam1.AsFloat() * 1.01f);
    o.X -= 4 * o.Direction;
    o.Y -= 1;
    const float scale = o.FxParam1.AsFloat();
    DrawAt(o.Work6.AsInt(), o.Work12.Bits - o.Color, EchoCell(o), o.X, o.Y, dir * scale, scale, 0.0f, BlendAlpha, 99);
    return;
  }
  FreeAfter(o, 4);
  o.Color += 0x23000000;
  o.FxParam1.SetFloat(o.FxParam1.AsFloat() * 1.08f);
  // Mirrored only when drawn, where X is multiplied by Direction, so plus 4 is forward for both
  // facings.
  o.X += 4;
  const float scale = o.FxParam1.AsFloat();
  const TPlayerStatus& s = Self();
  // ScreenX and ScreenY are already screen coordinates, hence DrawCell and no camera.
  DrawCell(o.Work6.AsInt(), o.Work12.Bits - o.Color, EchoCell(o), s.ScreenX + s.DrawShiftX + o.X * o.Direction,
           s.ScreenY + s.DrawShiftY - s.HalfHeight + o.Y, dir * scale, scale, o.FxAngle, BlendScreen, 101);
}

void Tkanna::UpdateFinisher(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 26);
  if (o.Age == 1 || o.Age == 7 || o.Age == 15) {
    SpawnObject(kkSmoke, o.X + 23 * o.Direction, o.Y + 20, o.Direction, 0);
    SpawnObject(kkSmoke, o.X - 23 * o.Direction, o.Y + 20, -o.Direction, 0);
  }
  // Each pair shares its random numbers, so the pieces fly out symmetrically: up to 58 pixels to
  // either side, at heights from 360 up to 213.
  if (o.Age % 2 != 0) {
    const int32_t r1 = 2 * Random(30);
    const int32_t r2 = 3 * Random(50);
    SpawnObject(kkFinisherRubble, o.X + r1, 360 - r2, 1, 0);
    SpawnObject(kkFinisherRubble, o.X - r1, 360 - r2, -1, 0);
  }
  // The flashes and the first two smoke pairs come before the hit opens at age 13.
  if (o.Age == 13) {
    o.HitsLeft = 1;
  } else if ((o.Age >= 1 && o.Age <= 3) || (o.Age >= 7 && o.Age <= 9)) {
    FillScreen(0x8888AAFF, BlendAdd, 300);  // above the HUD
  }
  THitSpec hit = HitOf(bsLaunched, 1183, 340, 7 * o.Direction, o.Y, 4, 29, 7, 0, 3);
  hit.SparkDir = Opponent;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) {
    Opp().AirTime = -3;
    Opp().JumpVelocity = -6;
  }
  Opp().HitPause = 18;
}

void Tkanna::UpdateSmoke(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 29);
  const float dir = F32(o.Direction);
  DrawAt(6, 0xDDEEFFFF - o.Color, KannaCell(kc::Smoke), o.X, o.Y, dir * o.FxParam1.AsFloat(), o.FxFade, 0.0f,
         BlendAdd, 120);
  if (FrozenTest(o)) return;
  // Up to age 10 the smoke swells, spreads outward and climbs 8 per frame. After that it narrows
  // by a tenth per frame and drifts back; past age 20 both factors apply, leaving 0.72 of the
  // width per frame while it grows taller.
  if (o.Age <= 10) {
    o.FxParam1.SetFloat(F32(o.Age) / 18.0f + 0.75f);
    o.FxFade = F32(o.Age) / 9.0f + 0.3f;
    o.X += 2 * o.Direction;
    o.Y -= 8;
  } else {
    o.FxParam1.SetFloat(o.FxParam1.AsFloat() * 0.9f);
    if (o.Age > 20) {
      o.FxParam1.SetFloat(o.FxParam1.AsFloat() * 0.8f);
      o.FxFade += 0.06f;
    }
    o.X -= (o.Age < 16 ? 4 : o.Age < 26 ? 2 : 1) * o.Direction;
    o.Y -= 6;
  }
  // Both pieces of a pair write the same value on the same age, so they do not disturb each other.
  // The swings get smaller and age 14 puts the shake back to 0.
  switch (o.Age) {
    case 1: ShakeY = 20; break;
    case 4: ShakeY = -18; break;
    case 8: ShakeY = 16; break;
    case 11: ShakeY = -14; break;
    case 14: ShakeY = 0; break;
    default: break;
  }
  if (o.Age > 12) o.Color += 0x0B020200;
}

void Tkanna::UpdateFinisherRubble(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 49);
  constexpr kc cells[3] = {kc::FinRubble0, kc::FinRubble1, kc::FinRubble2};
  DrawAt(6, 0xFFFFFFFF - o.Color, KannaCell(cells[(o.Age % 9) / 3]), o.X, o.Y, F32(o.Direction), 1.0f, 0.0f,
         BlendAdd, 120);
  if (FrozenTest(o)) return;
  o.X += o.Direction;
  // The speed is -8 at age 0, 0 at age 24 and +8 at age 48. Summing in FxY and rounding only for Y
  // keeps the fractions from being lost on each frame.
  o.FxY += F32(o.Age - 24) / 3.0f;  // rises, slows and falls
  o.Y = static_cast<int32_t>(std::nearbyint(o.FxY));
  if (o.Age > 22) o.Color += 0x0B020200;
}

void Tkanna::UpdateSpinSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 14);
  const float scale = o.FxParam1.AsFloat();
  DrawAt(6, 0xFFFFFFFF - o.Color, KannaCell(kc::SpinSpark), o.X, o.Y, F32(o.Direction) * scale, scale, o.FxAngle,
         BlendAdd, 120);
  if (FrozenTest(o)) return;
  o.Color += 0x11000000;  // from 0xFF000000 this wraps: invisible first, then alpha 0xEF
  o.FxParam1.SetFloat(scale * 0.91f);
  o.FxAngle += 0.1f * F32(o.Direction);
}

void Tkanna::UpdateSlowMotion(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 55);
  // Every two frames the divisor changes, so the picture pulses while it grows: age 8 gives 10/10,
  // age 10 gives 12/14.
  const float scale = (o.Age & 2) != 0 ? F32(o.Age + 2) / 14.0f : F32(o.Age + 2) / 10.0f;
  o.FxParam1.SetFloat(scale);
  // Color is added here and not subtracted, so the picture grows more solid, from alpha 0x66
  // upward by 1 per frame.
  DrawAt(6, o.Color + 0x66FFFFFF, KannaCell(kc::SlowMotion), o.X, o.Y, F32(o.Direction) * scale, scale, 0.0f,
         BlendAdd, 120);
  if (FrozenTest(o)) return;
  // The opponent and its objects move on every second frame only.
  const uint8_t frozen = o.Age % 2 != 0 ? 1 : 0;
  Opp().Frozen = frozen;
  Opp().ObjectsFrozen = frozen;
  o.Color += 0x01000000;
}

// Runs on its age: the opening pictures before 35, then a wait while the opponent is thrown, the
// hits from 149, two closing pictures from 150 and the end at 160.
void Tkanna::UpdateCinematic(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  // Places pictures on the screen, mirrored around its centre at 160: an offset of 40 gives 120
  // for one facing and 200 for the other.
  auto picture = [&](kc cell, uint32_t colour, int32_t x, int32_t y, float sx) {
    DrawCell(6, colour, KannaCell(cell), x, y, sx, 2.0f, 0.0f, BlendAdd, 140, 1);
  };
  if (o.Age < 35) {
    FillScreen(0xFF000000, BlendAlpha, 130);  // the black backdrop
    if (o.Age >= 6 && o.Age <= 18) {
      // The flash is white at age 6 and loses 0x13 per channel each frame, 228 of 255 by age 18,
      // so no channel borrows from the next.
      o.Color = static_cast<uint32_t>(o.Age - 6) * 0x13131300u;
      FillScreen(0xFFFFFFFF - o.Color, BlendAdd, 131);
    }
    const float sx = 2.0f * F32(d);
    if (o.Age >= 10 && o.Age <= 13) {
      picture(kc::Cine1, 0xFFFFFFFF, 160 - 40 * d, 180, sx);
    } else if (o.Age >= 14 && o.Age <= 15) {
      picture(kc::Cine2, 0xFFFFFFFF, 160 - 20 * d, 130, sx);
    } else if (o.Age >= 16 && o.Age <= 21) {
      picture(kc::Cine3, 0xFFFFFFFF, 160 - 10 * d, 130, sx);
    } else if (o.Age >= 22 && o.Age <= 26) {
      picture(kc::Cine4, 0xFFFFFFFF, 160 + 2 * d, 126, sx);
    } else if (o.Age >= 27) {
      o.Color = static_cast<uint32_t>(o.Age - 27) * 0x22000000u;
      picture(kc::Cine5, 0xFFFFFFFF - o.Color, 160 + 32 * d, 120, sx);
    }
  } else {
    if (o.Age >= 150 && o.Age <= 155) {
      o.Color = static_cast<uint32_t>(o.Age - 150) * 0x28000000u;
      const float sx = -2.0f * F32(d);
      if (o.Age <= 152) {
        picture(kc::Cine3, 0xFFFFFFFF - o.Color, 160 - 30 * d, 140, sx);
      } else {
        picture(kc::Cine4, 0xFFFFFFFF - o.Color, 160 - 2 * d, 136, sx);
      }
    }
    // Without a throw to wait for, straight to the hits.
    if (o.Age == 36 && Opp().BasicState != bsThrown) o.Age = 148;
  }
  if (HoldObject(slot)) return;
  if (o.Age == 160) {
    o.Kind = 0;
    // Nobody stays seized once the cinematic is over.
    ReleaseVictim();
  }
  if (o.Age == 149) {
    o.HitsLeft = 9;
    SystemSound("wsrash.wav", 3, 1.0f);
  }
  // Counts its hits itself and calls DealHit directly instead of going through HitSequence.
  // HitsLeft drops only when the box touches the opponent, and the hold of 5 frames spaces the
  // nine hits.
  if (o.HitsLeft <= 0 || !HitsOpponentBody(o.Box())) return;
  o.HitsLeft -= 1;
  TPlayerStatus& opp = Opp();
  const uint8_t r = DealHit(HitOf(bsLaunched, 243, 75, -2 * d, o.Y, 4, 29, 0, 0, 23));
  if (r == hrGuarded) {
    BattleEffects->SpawnEffect(6, opp.X - 5 * d, o.Y, Opponent);
  } else {
    BattleEffects->SpawnEffect(23, opp.X, opp.Y - 20, Opponent);
    // Each unguarded hit throws the opponent up again, which keeps them in the air for the next
    // one.
    opp.AirTime = -3;
    opp.JumpVelocity = -5;
    opp.GravityDivisor = 70;
  }
  o.HoldFrames = 5;
  opp.HitPause = 4;
}
