// TBcolne's summons that act on their own once her move has sent them: the fire
// spirits (invisible emitters that drop delayed explosions), the flame strikes and
// light beams, the super's flame dives and their explosions, the phantom and its
// three attacks, and the meteor rain of super release.
//
// The order of every update is her objects' order: drawing, the pause test, the
// timeline and motion, then the hit. An object freed in its timeline still runs the
// rest of its update on that frame, its hit test included.
#include "battle/effects.h"
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tbcolne/tbcolne_data.h"
#include "media/alpha32.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

uint32_t Faded(const TBattleObject& o) { return kWhite - o.Color; }

// The stage on which the explosions darken the screen only a little.
constexpr uint8_t kPaleFlashStage = 8;

}  // namespace

// --- initialisation ------------------------------------------------------------------------

void TBcolne::InitFlameStrike(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  SetHitBox(o, 48, 40, 24, 20);
  Work2(o).SetInt(a.P4);
}

void TBcolne::InitBeam(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  Scale(o).SetFloat(1.0f);
  o.FxAngle = a.P5.AsFloat();
}

// Kinds 14 and 48: the start scale from the spawn, the colour by b mod 6.
void TBcolne::InitBlast(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  SetHitBox(o, 60, 60, 30, 30);
  const int32_t index = Mod(a.P4, 6);
  Work(o).SetInt(index);
  const TBlastColour colour = CheckedAt(std::span<const TBlastColour>(BlastColours), index);
  Tint(o).Bits = colour.Tint;
  FadeStep(o).Bits = colour.FadeStep;
}

// The dive sets no box of its own: its hit test uses the box its slot last held.
void TBcolne::InitDive(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  OffsetX(Object(slot)).SetInt(a.P4);
}

void TBcolne::InitPhantom(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  OffsetX(Object(slot)).SetInt(a.P4);
}

void TBcolne::InitDrill(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  SetHitBox(Object(slot), 52, 52, 26, 26);
}

void TBcolne::InitClawStrike(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  SetHitBox(o, 56, 46, 28, 23);
  OffsetX(o).SetInt(48);
}

// Kinds 33 to 38: b is the shot's vertical step.
void TBcolne::InitShot(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 28, 28, 14, 14);
  OffsetY(o).SetInt(a.P4);
}

// --- the fire spirits and the super's objects ------------------------------------------------

// Fast and invisible: up and forward (mode 0), straight forward (1) or straight down
// (2); it can hit once from its second frame and goes after 10.
void TBcolne::UpdateFlameStrike(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 10);
  if (o.Age == 2) o.HitsLeft = 1;
  const int32_t mode = Work2(o).AsInt();
  if (mode == 2) {
    o.Y += 19;
  } else {
    o.X += 20 * o.Direction;
    if (mode == 0) o.Y -= 20;
  }
  ColneHit(slot, BColneFlameStrikeHit);
}

// A band of light that narrows and fades; it lights the screen for its first 5 frames.
void TBcolne::UpdateBeam(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 40);  // still drawn this frame
  const float scale = Scale(o).AsFloat();
  BattleCanvas->Draw(nullptr, 0xFFFFFF50 - o.Color, 0.0f, 0.0f, 128.0f, 16.0f, F32(o.X - CameraX),
                     F32(o.Y - CameraY), 3.5f, scale, o.FxAngle, BlendAdd, 104, 1);
  if (o.Age < 6) FillScreen(0x22FF8850, BlendAdd, 200);
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(scale * 0.91f);
  o.Color += 0x06000602;
}

void TBcolne::DropBlast(TBattleObject& o) {
  if ((o.Age & 3) != 3) return;
  BlastColorIndex = BlastColorIndex >= 5 ? 0 : BlastColorIndex + 1;
  const int32_t i = Work(o).AsInt();
  const int32_t t = CheckedAt(std::span<const int32_t>(BlastOffsetTable), i);
  const float scale = CheckedAt(std::span<const float>(BlastScaleTable), i);
  SpawnObject(bkBlast, o.X + t * o.Direction, o.Y + t, BlastColorIndex, scale);
  Work(o).SetInt(i >= 12 ? 0 : i + 1);
}

// Rising diagonally (mode 0) or flying level; an explosion every 4 frames.
void TBcolne::UpdateSpirit(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 23);
  DropBlast(o);
  if (Work2(o).AsInt() == 0) {
    o.X += 8 * o.Direction;
    o.Y -= 7;
  } else {
    o.X += 13 * o.Direction;
  }
}

// Up and forward, a dive back down, then turned round and up again.
void TBcolne::UpdateLoopSpirit(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 46);
  DropBlast(o);
  if (o.Age <= 19) {
    o.X += 12 * o.Direction;
    o.Y -= 11;
  } else if (o.Age <= 30) {
    o.X -= 2 * o.Direction;
    o.Y += 22;
    if (o.Age == 30) o.Direction = -o.Direction;
  } else {
    o.X += 11 * o.Direction;
    o.Y -= 12;
  }
}

// Her explosions share one lock: none hits while it runs, and a hit sets it.
void TBcolne::BlastHit(int32_t slot, const TColneHit& hit, int32_t lock) {
  ColneHit(slot, Gated(ColneHitDesc(hit, Object(slot)), {&BlastLockFrames, lock}), hit.Hold);
}

void TBcolne::BlastSpark(const TBattleObject& o, float scale) {
  const int32_t dy = Random(80) - 40;
  const int32_t dx = Random(80) - 40;
  SpawnObject(bkSpark, o.X + dx, o.Y + dy, 0, scale);
}

// Waits 20 frames unseen, then booms, flashes the screen and grows; it may hit twice
// from age 23 to 49 while no explosion of hers has hit within the lock, and fades out
// drifting forward until age 75.
void TBcolne::UpdateBlast(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  if (o.Age > 20) {
    DrawAt(6, Tint(o).Bits - o.Color, BColneCell("blast"), F32(o.X), F32(o.Y), scale, scale, 0.0f, BlendAdd, 104, 1);
  }
  if (HoldObject(slot)) return;
  if (o.Age < 21) return;
  if (o.Age <= 22) Scale(o).SetFloat(scale + 0.2f);
  if (o.Age >= 23 && o.Age <= 25) Scale(o).SetFloat(scale * 1.22f);
  if (o.Age > 50) {
    o.Color += FadeStep(o).Bits + 0x66000000;
    o.X += o.Direction;
  }
  if (o.Age == 21) {
    EffectSound(bwBoom, 3, 0.9f);
    BattleInfo.FlashTimer = 30;
    BattleInfo.FlashColor = BattleInfo.StageKind == kPaleFlashStage ? 0x11000000 : 0x55000000;
  }
  if (o.Age == 23) {
    o.HitsLeft = 2;
    BlastSpark(o, 2.0f);
  }
  if (o.Age == 50) {
    o.HitsLeft = 0;
    BlastSpark(o, 1.8f);
  }
  FreeFrom(o, 76);
  BlastHit(slot, BColneBlastHit, kBlastLock);
}

// Two passes along the same line: the first strikes (ages 2 to 14), the second leaves
// an explosion every 5 frames.
void TBcolne::UpdateDive(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  const int32_t step = OffsetX(o).AsInt();
  if (o.Age == 2) o.HitsLeft = 1;
  if (o.Age >= 1 && o.Age <= 14) {
    o.X += 20 * o.Direction;
    o.Y += step;
  } else if (o.Age == 15) {
    o.HitsLeft = 0;
    o.X -= 280 * o.Direction;
    o.Y -= 14 * step;
  } else if (o.Age >= 21 && o.Age <= 33) {
    o.X += 22 * o.Direction;
    o.Y += step;
    if (o.Age % 5 == 3) {
      SpawnObject(bkFlare, o.X, o.Y, FlareColorIndex, 0.1f);
      FlareColorIndex += 1;
    }
  }
  FreeFrom(o, 34);
  ColneHit(slot, BColneDiveHit);
}

// The super's explosion: it booms at once, can hit twice from age 3 to 19 under the
// shared lock, and fades out drifting forward.
void TBcolne::UpdateFlare(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawAt(6, Tint(o).Bits - o.Color, BColneCell("blast"), F32(o.X), F32(o.Y), scale, scale, 0.0f, BlendAdd, 104, 1);
  if (HoldObject(slot)) return;
  if (o.Age < 3) Scale(o).SetFloat(scale + 0.24f);
  if (o.Age >= 3 && o.Age <= 5) Scale(o).SetFloat(scale * 1.22f);
  if (o.Age > 16) {
    o.Color += 2 * FadeStep(o).Bits + 0x77000000;
    o.X += o.Direction;
  }
  if (o.Age == 1) {
    EffectSound(bwBoom, 3, 0.9f);
    BattleInfo.FlashTimer = 10;
    BattleInfo.FlashColor = 0x11000000;
  }
  if (o.Age == 3) o.HitsLeft = 2;
  if (o.Age == 20) o.HitsLeft = 0;
  FreeFrom(o, 36);
  BlastHit(slot, BColneFlareHit, kFlareLock);
}

// --- the phantom and its attacks ------------------------------------------------------------

// It fires at age 5 by the move that called it; the fourth phantom keeps firing a shot
// every 4 frames up to age 47 and the big shot at 35.
void TBcolne::UpdatePhantom(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 90);  // still drawn this frame
  Work(o).SetInt(o.Age & 15);
  const int32_t w = Work(o).AsInt();
  const TRect cell = w >= 12  ? BColneCell("phantom 1")
                     : w >= 8 ? BColneCell("phantom 2")
                     : w >= 4 ? BColneCell("phantom 3")
                              : BColneCell("phantom 4");
  DrawAt(6, Faded(o), cell, F32(o.X), F32(o.Y), 1.0f, 1.0f, 0.0f, BlendAlpha, 104);
  const float s = 1.8f - F32(o.Age) / 70.0f;
  ScaleY(o).SetFloat(s);
  DrawAt(6, 0x88FFFFFF, BColneCell("phantom 1"), F32(o.X), F32(o.Y), s, s, 0.0f, BlendAlpha, 105);
  if (HoldObject(slot)) return;
  if (o.Age >= 1 && o.Age <= 4) FillScreen(0x11FF88FF, BlendAdd, 200);
  const int32_t d = o.Direction;
  const int32_t move = OffsetX(o).AsInt();
  if (o.Age == 5) {
    if (move == 27) SpawnObject(bkDrill, o.X - 4 * d, o.Y, 0, 1.0f);
    if (move == 28) SpawnObject(bkClawStrike, o.X + 40 * d, o.Y + 2, 0, 1.0f);
    if (move == 29) SpawnObject(bkShot, o.X + 10 * d, o.Y + 2, -2, 0.0f);
  }
  if (move == 29 && o.Age >= 6 && o.Age <= 47 && (o.Age & 3) == 3) {
    EffectSound(bwSlash, 3, 1.3f);
    const int32_t n = Work2(o).AsInt() >= 12 ? 0 : Work2(o).AsInt() + 1;
    Work2(o).SetInt(n);
    const int32_t kind = CheckedAt(std::span<const int32_t>(PhantomShotTable), n, bkShot);
    SpawnObject(kind, o.X, o.Y + 4 * Work(o).AsInt() - 30, -(o.Age % 5), 1.0f);
    if (o.Age == 35) SpawnObject(bkBigShot, o.X, o.Y, 0, 1.0f);
  }
  if (o.Age > 60) o.Color += 0x08000000;
}

// Five hits at most, each followed by a 4-frame stop and a step back.
void TBcolne::UpdateDrill(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 60);  // still drawn this frame
  const int32_t d = o.Direction;
  const float fd = F32(d);
  const float x = F32(o.X + 9 * d);
  const float y = F32(o.Y);
  DrawAt(5, kWhite, BColneCell("drill"), x, y, fd, 1.0f, 0.0f, BlendAlpha, 103);
  const TRect spiral = BColneCell("drill spiral");
  DrawAt(5, kWhite, spiral, x, y, fd, 1.0f, o.FxAngle * fd, BlendAlpha, 103, 1);
  DrawAt(5, 0xFF88DDDD, spiral, x, y, fd, 1.0f, (o.FxAngle + 0.7f) * fd, BlendAlpha, 103, 1);
  DrawAt(5, 0xFF55BBBB, spiral, x, y, fd, 1.0f, (o.FxAngle + 0.36f) * fd, BlendAlpha, 103, 1);
  if (HoldObject(slot)) return;
  if (Work(o).AsInt() == 0) o.X += 10 * d;
  o.FxAngle += 0.06f;
  if (o.Age == 2) o.HitsLeft = 5;
  if (Work(o).AsInt() >= 1) {
    Work(o).SetInt(Work(o).AsInt() - 1);
    return;
  }
  if (ColneHit(slot, BColneDrillHit)) {
    Work(o).SetInt(4);
    o.X -= 10 * d;
  }
}

// The claw unrolls, grabs (ages 4 to 12: its four hits go at once) and pulls the
// opponent in, then strikes again and launches (ages 18 to 23).
void TBcolne::UpdateClawStrike(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 52);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  if (o.Age < 17) {
    TRect cell = BColneCell("claw unroll");
    cell.Left = OffsetX(o).AsInt();
    DrawAt(7, kWhite, cell, F32(o.X) - F32(OffsetX(o).AsInt()) / 2.0f * fd, F32(o.Y), 1.3f * fd, 1.3f, 0.0f,
           BlendAlpha, 103, 1);
  } else {
    DrawAt(7, Faded(o), BColneCell("claw"), F32(o.X - 5 * d), F32(o.Y), 1.3f * fd, 1.3f, 0.0f, BlendAlpha, 103);
    if (o.Age < 20) {
      DrawAt(7, kWhite, BColneCell("claw tip 1"), F32(o.X + 14 * d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 104, 1);
    } else if (o.Age <= 23) {
      DrawAt(7, kWhite, BColneCell("claw tip 2"), F32(o.X + 19 * d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 104, 1);
    }
  }
  if (HoldObject(slot)) return;
  if (o.Age <= 4) OffsetX(o).SetInt(56 - 14 * o.Age);
  if (o.Age == 4) {
    o.HitsLeft = 4;
    o.Stun = 10;
    Scale(o).SetFloat(1.0f);
    ScaleY(o).SetFloat(1.0f);
  }
  if (o.Age == 13) o.HitsLeft = 0;
  if (o.Age == 16) o.X += 20 * d;
  if (o.Age == 18) {
    o.HitsLeft = 1;
    Work(o).SetInt(3);
    o.Stun = 210;
    SystemSound("wkaze1.wav", 3, 0.8f);
  }
  if (o.Age == 24) o.HitsLeft = 0;
  if (o.Age > 40) o.Color += 0x11000000;
  THitSpec hit = HitOf(11 + Work(o).AsInt(), 226, o.Stun, 8 * d, o.Y, 4, 28, 0, 1, 3);
  hit.HitsCost = 4;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  TPlayerStatus& opp = Opp();
  if (*r == hrLaunched && o.Age > 17) {
    opp.HitPause = 14;
    opp.VelocityX = 9 * d;
  } else {
    opp.HitPause = *r == hrLaunched ? 17 : 5;
    // Pulled toward the claw: harder when the opponent is close or behind it.
    const int32_t ahead = (opp.X - o.X) * d;
    if (ahead > 20) {
      opp.VelocityX = 3 * d;
    } else if (ahead >= -7) {
      opp.VelocityX = 6 * d;
    }
  }
  o.HoldFrames = 2;
}

// The accelerating shot.
void TBcolne::UpdateShot(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 45);
  const int32_t d = o.Direction;
  Work(o).SetInt(o.Age & 7);
  const int32_t w = Work(o).AsInt();
  const TRect cell = w >= 6 ? BColneCell("shot 1") : w >= 3 ? BColneCell("shot 2") : BColneCell("shot 3");
  DrawAt(5, kWhite, cell, F32(o.X + 5 * d), F32(o.Y), F32(d), 1.0f, 0.0f, BlendAlpha, 103);
  if (HoldObject(slot)) return;
  o.X += (o.Age > 17 ? 9 : o.Age / 2) * d;
  o.Y += OffsetY(o).AsInt() + 2;
  if (o.Age % 3 == 0) SpawnObject(bkTrailSpark, o.X - 14 * d, o.Y, 0, 2.0f);
  ColneHit(slot, BColneShotHit);
}

// Down to the ground (y 356), then along it.
void TBcolne::UpdateSlider(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 50);
  const int32_t d = o.Direction;
  Work(o).SetInt(o.Age % 11);
  const int32_t w = Work(o).AsInt();
  if (w >= 8) {
    DrawAt(5, kWhite, BColneCell("slider 1"), F32(o.X + 5 * d), F32(o.Y), F32(d), 1.0f, 0.0f, BlendAlpha, 103);
  } else if (w < 4) {
    DrawAt(5, kWhite, BColneCell("slider 2"), F32(o.X + 5 * d), F32(o.Y - 2), F32(d), 1.0f, 0.0f, BlendAlpha, 103);
  } else {
    DrawAt(5, kWhite, BColneCell("slider 3"), F32(o.X + 5 * d), F32(o.Y), F32(d), 1.0f, 0.0f, BlendAlpha, 103);
  }
  if (HoldObject(slot)) return;
  if (o.Y >= 356) {
    o.X += 6 * d;
  } else {
    o.X += 4 * d;
    o.Y += 3;
  }
  ColneHit(slot, BColneSliderHit);
}

void TBcolne::UpdateRisingShot(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 50);
  const int32_t d = o.Direction;
  Work(o).SetInt(o.Age % 8);
  const TRect cell = Work(o).AsInt() < 4 ? BColneCell("riser 1") : BColneCell("riser 2");
  DrawAt(5, kWhite, cell, F32(o.X + 5 * d), F32(o.Y), F32(d), 1.0f, 0.0f, BlendAlpha, 103);
  if (HoldObject(slot)) return;
  const int32_t px = o.X;
  const int32_t py = o.Y;
  const int32_t half = OffsetY(o).AsInt() / 2;
  o.X += 7 * d;
  o.Y += half - 5;
  if (o.Age % 3 == 1) SpawnObject(bkTrailSpark, px - 3 * d, py + half + 4, 0, 2.0f);
  ColneHit(slot, BColneRisingShotHit);
}

// Kinds 36 (a spinning disc) and 37 (a bolt).
void TBcolne::UpdateStraightShot(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  if (o.Kind == bkDisc) {
    DrawAt(6, kWhite, BColneCell("disc"), F32(o.X + 5 * d), F32(o.Y), F32(d), 1.0f, o.FxAngle, BlendAlpha, 103, 1);
    o.FxAngle -= 0.1f * F32(d);
  } else {
    DrawAt(6, kWhite, BColneCell("bolt"), F32(o.X + 5 * d), F32(o.Y), F32(d), 1.0f, 0.0f, BlendAlpha, 103);
  }
  FreeAfter(o, 40);
  if (HoldObject(slot)) return;
  const int32_t px = o.X;
  const int32_t py = o.Y;
  const int32_t step = OffsetY(o).AsInt();
  o.X += 8 * d;
  o.Y += step;
  if ((o.Age & 3) == 3) SpawnObject(bkTrailSpark, px, py + 2 * step, 0, 2.0f);
  ColneHit(slot, BColneStraightShotHit);
}

void TBcolne::UpdateBigShot(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 100);  // still drawn this frame
  const int32_t d = o.Direction;
  Work(o).SetInt(o.Age % 6);
  const TRect cell = Work(o).AsInt() < 3 ? BColneCell("big shot 1") : BColneCell("big shot 2");
  DrawAt(6, kWhite, cell, F32(o.X + 5 * d), F32(o.Y), F32(d), 1.0f, 0.0f, BlendAlpha, 103);
  if (HoldObject(slot)) return;
  o.X += (o.Age > 19 ? 5 : o.Age / 4) * d;
  if ((o.Age & 3) == 3) SpawnObject(bkBigShotImage, o.X, o.Y);
  ColneHit(slot, BColneBigShotHit);
}

// --- the meteor rain --------------------------------------------------------------------------

// A meteor every 32 frames or so while super release lasts, at offsets from her that
// wander by 133 and wrap by 340 (no meteor on a wrap). It goes the frame super release
// ends, and that frame may still drop one.
void TBcolne::UpdateMeteorRain(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  const TPlayerStatus& s = Self();
  if (s.ReleaseMode < 2) o.Kind = 0;
  if ((o.Age & 31) != 31) return;
  Work(o).SetInt(Work(o).AsInt() + 133);
  if (Work(o).AsInt() < 131) {
    SpawnObject(bkMeteor, s.X + Work(o).AsInt() * o.Direction, 0, 0, 0.0f);
  } else {
    Work(o).SetInt(Work(o).AsInt() - 340);
  }
}

void TBcolne::UpdateMeteor(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 100);  // still drawn this frame
  const int32_t d = o.Direction;
  const float fd = F32(d);
  if ((o.Age & 4) != 0) {
    DrawAt(7, kWhite, BColneCell("meteor 1"), F32(o.X + 2 * d), F32(o.Y), fd, 1.0f, -0.055f * fd, BlendAlpha, 103, 1);
  } else {
    DrawAt(7, kWhite, BColneCell("meteor 2"), F32(o.X + 2 * d), F32(o.Y), 0.8f * fd, 1.2f, -0.055f * fd, BlendAlpha,
           103, 1);
  }
  if (HoldObject(slot)) return;
  const int32_t py = o.Y;
  o.X += 5 * d;
  o.Y += 13;
  if (py + 38 > 370) {
    BattleEffects->SpawnEffect(9, 0, 12, 9);
    EffectSound(bwMeteor, 3, 1.0f);
    SpawnObject(bkDebris, o.X - 9, 370, 0, 0.0f);
    SpawnObject(bkDebris, o.X, 370, 1, 0.5f);
    SpawnObject(bkExplosionPicture, o.X, 350, 0, 1.0f);
    SpawnObject(bkDebris, o.X + 14, 370, 1, 0.0f);
    o.Kind = 0;  // gone at its impact, which still strikes
  }
  ColneHit(slot, BColneMeteorHit);
}
