// TBcolne's special moves and their summons: "スプリングキャット" (flame pillars and
// the hopping spring cat) and the guard-cancel counter "ダークカスケット" (light
// pillars in front of and behind her). Her specials never look at whether she is in
// the air: one started there plays out while gravity moves her.
#include <algorithm>

#include "battle/effects.h"
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tbcolne/tbcolne_data.h"
#include "media/alpha32.h"
#include "state/game_state.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

constexpr TKeyCell kSpringCat[] = {{1, ColneCell("cast"), 2, -3},    {4, ColneCell("rage 2"), -1, 0},
                                   {20, ColneCell("rage 3"), -1, 0}, {24, ColneCell("rage 4"), -1, 0},
                                   {28, ColneCell("rage 5"), -1, 0}, {42, ColneCell("rage 6"), 0},
                                   {45, ColneCell("rage 7"), -1, 1}};

// The dark casket's cells and pillars (x from her, times her facing) by frame.
struct TPillarKey {
  int32_t Frame;
  int32_t Dx[2];
  int32_t Count;
};
constexpr TKeyCell kCasketCells[] = {{1, ColneCell("pose"), 2, 0},      {22, ColneCell("call 2"), -1, 0},
                                     {30, ColneCell("call 6"), -1, -4}, {35, ColneCell("call 5"), -1, -2},
                                     {40, ColneCell("call 4"), -1, -2}, {45, ColneCell("call 3"), -1, -2},
                                     {50, ColneCell("call 5"), -1, -2}, {55, ColneCell("call 6"), -1, -4},
                                     {60, ColneCell("call 2"), -1, 0}};
constexpr TPillarKey kCasketPillars[] = {{22, {53}, 1},       {30, {-30}, 1}, {35, {74}, 1},  {40, {-58}, 1},
                                         {45, {24, 88}, 2},   {50, {-55}, 1}, {55, {108}, 1}, {60, {-2, 79}, 2},
                                         {65, {-68}, 1},      {70, {129, 39}, 2}};

// The fire-spirit summon's cells (the super opens and closes with the same).
constexpr TKeyCell kFireSpirit[] = {{1, BColneCell("spirit 1"), 2, 2},  {5, BColneCell("spirit 2"), -1, 2},
                                    {18, BColneCell("spirit 3"), -1, 0}, {22, BColneCell("spirit 4"), -1, 5},
                                    {46, BColneCell("spirit 5"), -1, 5}, {51, BColneCell("spirit 6"), -1, 5},
                                    {71, ColneCell("appear end"), 0, 5}};
constexpr TRankKey kFireSpiritRanks[] = {{1, 15}, {46, 9}};

// The phantom's cells.
constexpr TKeyCell kPhantom[] = {{1, ColneCell("cast"), 2, -4},      {5, ColneCell("summon 2"), -1, -2},
                                 {8, ColneCell("summon 3"), -1, 5},  {14, ColneCell("summon 4"), -1, 10},
                                 {19, ColneCell("summon 5"), -1, 8}, {24, ColneCell("summon 6"), -1, 5},
                                 {40, ColneCell("summon 2"), -1, 0}, {45, ColneCell("cast"), -1, -1},
                                 {49, ColneCell("pose"), -1, -5}};
constexpr TRankKey kPhantomRanks[] = {{1, 15}};

}  // namespace

// Two tall pillars, the cat, two more pillars; the EX cat may turn back once at a
// stage edge.
void TBcolne::MoveSpringCat() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  const bool ex = s.Move == 23;
  MoveKeys(kSpringCat);
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 30, .Name = BColneNameSpringCat, .Charge = 40, .ExMove = 23};
      OpenMove(kOpening);
      s.VelocityX = 0;
      break;
    }
    case 2:
      if (ex) ThawFlashObjects();
      s.Invulnerable = 0;
      break;
    case 28:
      SpawnObject(bkPillar, s.X + 35 * d, s.Y - 20, 1);
      SpawnObject(bkPillar, s.X - 20 * d, s.Y - 20, 1);
      BattleEffects->SpawnEffect(9, 0, 8, 10);
      EffectSound(bwBoom, 3, 0.9f);
      break;
    case 30:
      SpawnObject(bkSpringCat, s.X + 10 * d, s.Y - 2, ex ? 1 : 0);
      break;
    case 32:
      SpawnObject(bkPillar, s.X + 65 * d, s.Y - 20, 0);
      SpawnObject(bkPillar, s.X - 50 * d, s.Y - 20, 0);
      break;
    case 51:
      EndMove();
      break;
    default:
      break;
  }
  if (f >= 28 && f <= 30) FillScreen(0x33FFAA88, BlendAdd, 200);
}

// Invulnerable throughout; thirteen light pillars rise alternately in front of and
// behind her, all at her height less 100.
void TBcolne::MoveDarkCasket() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Rank = 99, .Invulnerable = 1, .Name = BColneNameDarkCasket};
    OpenMove(kOpening);
  }
  KeyCells(f, kCasketCells);
  for (const TPillarKey& p : kCasketPillars) {
    if (p.Frame != f) continue;
    for (int32_t i = 0; i < p.Count; ++i) SpawnObject(bkLightPillar, s.X + p.Dx[i] * s.Facing, s.Y - 100);
  }
  if (f == 92) EndMove();
}

// --- the summons -----------------------------------------------------------------------------

void TBcolne::InitSpringCat(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 28, 44, 14, 22);
  OffsetY(o).SetInt(-8);
  o.FxAngle = 0.0f;
  Work2(o).SetInt(a.P4);
  o.HitsLeft = a.P4 + 2;
}

// It hops along at 2 a frame; each touch-down shakes the screen, throws debris and
// holds it 2 frames. It hits every 12 frames while it lives: only clashes use up its
// hits. It leaves at a stage edge (the EX cat turns back there once) or at age 601.
void TBcolne::UpdateSpringCat(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeFrom(o, 601);
  if (o.X < -30 || o.X > 530) {
    if (Work2(o).AsInt() != 1) {
      o.Kind = 0;
      return;
    }
    const int32_t old = o.Direction;
    o.Direction = -old;
    o.X -= 3 * old;
    Work2(o).SetInt(0);
    EffectSound(bwThud, 3, 1.0f);
  }
  const int32_t d = o.Direction;
  DrawAt(6, kWhite - o.Color, BColneCell("creature"), F32(o.X + 2 * d), F32(o.Y), F32(d), 1.0f, o.FxAngle,
         BlendAlpha, 102, 1);
  if (HoldObject(slot)) return;
  o.X += 2 * d;
  o.Y += OffsetY(o).AsInt();
  o.FxAngle += 0.02f * F32(d);
  if (o.Y + 25 > 370) {
    BattleEffects->SpawnEffect(9, 0, 12, 9);
    EffectSound(bwThud, 3, 1.0f);
    LandingDebris(o.X, {0, 1, 0, 1}, {0.0f, 0.5f, 0.5f, 0.0f});
    OffsetY(o).SetInt(-8);
    o.HoldFrames = 2;
  } else if ((o.Age & 3) == 3 && OffsetY(o).AsInt() < 8) {
    OffsetY(o).SetInt(OffsetY(o).AsInt() + 1);
  }
  if (Work(o).AsInt() >= 1) {
    Work(o).SetInt(Work(o).AsInt() - 1);
    return;
  }
  THitSpec hit = HitOf(bsHitStun, 95, 34, 3 * d, o.Y, 4, 22, 0, 0, 3);
  hit.HitsCost = 0;
  hit.TargetPause = 6;
  if (HitSequence(slot, hit)) Work(o).SetInt(11);
}

void TBcolne::InitLightPillar(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 32, 280, 16, 140);
  Scale(o).SetFloat(1.0f);
  EffectSound(bwSlashB, 3, 0.6f);
}

// A column of light over the whole screen's height that narrows and fades; it can hit
// until age 17.
void TBcolne::UpdateLightPillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 37);  // still drawn this frame
  if (o.Age == 18) o.HitsLeft = 0;
  const float scale = Scale(o).AsFloat();
  BattleCanvas->Draw(nullptr, 0xFFFFEE88 - o.Color, 0.0f, 0.0f, 32.0f, 128.0f, F32(o.X - CameraX), 120.0f, scale,
                     2.0f, o.FxAngle, BlendDarken, 104, 1);
  if (o.Age < 5) FillScreen(0x22FF8850, BlendAdd, 200);
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(scale * 0.91f);
  o.Color += 0x06000502;
  THitSpec hit = HitOf(bsHitStun, 145, 83, 3 * o.Direction, o.Y, 4, 25, 0, 0, 3);
  hit.SparkX = o.X;  // the sparks stand at the pillar itself
  hit.TargetPause = 4;
  HitSequence(slot, hit);
}

// A flame strike and a beam, then a fire spirit: rising from 30 above her feet (24),
// level at 110 (25); the EX move sends the looping spirit and three strikes instead.
// The move keeps the spirit's height in HitStunFrames.
void TBcolne::MoveFireSpiritSummon() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  const int32_t move = s.Move;
  MoveKeys(kFireSpirit, kFireSpiritRanks);
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Name = BColneNameFireSpirit, .Charge = 40, .ExMove = 26,
                                             .ExName = BColneNameFireSpiritEx};
      OpenMove(kOpening);
      break;
    }
    case 2:
      if (move == 26) ThawFlashObjects();
      break;
    case 18:
      s.HitStunFrames = 30;
      EffectSound(bwFlame, 3, 1.0f);
      if (move == 24) {
        SpawnObject(bkFlameStrike, s.X + 12 * d, s.Y - 28, 0, 1.0f);
        Beam(s.X + 100 * d, s.Y - 100, -0.12f * F32(d));
      } else if (move == 25) {
        SpawnObject(bkFlameStrike, s.X - 10 * d, s.Y - 110, 1, 1.0f);
        Beam(s.X + 100 * d, s.Y - 110, 0.0f);
        s.HitStunFrames = 110;
      } else {
        SpawnObject(bkFlameStrike, s.X + 10 * d, s.Y - 27, 0, 1.0f);
        Beam(s.X + 100 * d, s.Y - 100, -0.13f * F32(d));
      }
      break;
    case 22:
      if (move != 26) {
        SpawnObject(bkSpirit, s.X + 15 * d, s.Y - s.HitStunFrames, move - 24);
      } else {
        SpiritFinale(s.X + 15 * d, 22, 27);
      }
      break;
    case 27:
      if (move == 26) SpiritFinale(0, 22, 27);
      break;
    case 77:
      EndMove();
      break;
    default:
      break;
  }
}

void TBcolne::Beam(int32_t x, int32_t y, float angle) { SpawnObject(bkBeam, x, y, 0, angle); }

void TBcolne::SpiritFinale(int32_t spiritX, int32_t finaleFrame, int32_t backFrame) {
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  if (s.MoveFrame == finaleFrame) {
    Beam(s.X + 200 * d, s.Y - 120, 0.265f * F32(d));
    SpawnObject(bkFlameStrike, s.X + 210 * d, s.Y - 200, 2, 1.0f);
    SpawnObject(bkLoopSpirit, spiritX, s.Y - 30, 0);
  } else if (s.MoveFrame == backFrame) {
    Beam(s.X + 110 * d, s.Y - 120, 0.12f * F32(d));
    // It flies up and back toward her (with the row full nothing was spawned and the
    // turn is lost).
    const int32_t slot = SpawnObject(bkFlameStrike, s.X + 220 * d, s.Y + 2, 0, 1.0f);
    Object(slot).Direction = -d;
  }
}

// The phantom rises in front of her and fires its own attack; the EX phantom's move
// stays invulnerable to its end.
void TBcolne::MovePhantom() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  const int32_t move = s.Move;
  MoveKeys(kPhantom, kPhantomRanks);
  switch (f) {
    case 1:
      OpenMove({.Name = BColneNamePhantom[std::clamp(move - 27, 0, 2)], .Charge = 40, .ExMove = 29});
      break;
    case 2:
      if (move == 29) ThawFlashObjects();
      break;
    case 8:
      EffectSound(bwSummon, 3, 1.0f);
      break;
    case 14:
      SpawnObject(bkPhantom, s.X + 26 * d, s.Y - 37, move, 1.0f);
      for (int i = 0; i < 3; ++i) SpawnObject(bkParticle, s.X + 26 * d, s.Y - 37, 0, 1.0f);
      if (move == 28) EffectSound(bwThud, 3, 1.0f);
      break;
    case 19:
      for (int i = 0; i < 3; ++i) SpawnObject(bkParticle, s.X + 26 * d, s.Y - 37, 0, 1.0f);
      break;
    default:
      break;
  }
  SummonRecoil();
}
