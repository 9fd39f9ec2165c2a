// TBcolne's super "サイレントフレア" (nine flame dives with their light beams, then a
// looping fire spirit and three flame strikes) and the column of light and meteor
// rain of her super release.
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tbcolne/tbcolne_data.h"
#include "media/alpha32.h"
#include "state/game_state.h"

namespace {

constexpr TKeyCell kSilentFlare[] = {{1, BColneCell("spirit 1"), 2, 2},   {5, BColneCell("spirit 2"), -1, 2},
                                     {48, BColneCell("spirit 3"), -1, 0},  {52, BColneCell("spirit 4"), -1, 5},
                                     {56, BColneCell("spirit 4"), -1, 5},  {85, BColneCell("spirit 4"), -1, 5},
                                     {120, BColneCell("spirit 5"), -1, 5}, {126, BColneCell("spirit 6"), -1, 5},
                                     {132, ColneCell("appear end"), 0, 5}};

// The later beams, by frame: x from her times her direction, y from her feet, angle
// times her direction.
struct TBeamKey {
  int32_t Frame, Dx, Dy;
  float Angle;
};
constexpr TBeamKey kLateBeams[] = {{101, 100, -110, 0.05f},
                                   {107, 90, -170, -0.04f},
                                   {113, 100, -80, -0.13f},
                                   {120, 100, -110, -0.11f}};

// The light column of super release: its colour loses this much a frame from frame 40.
constexpr uint32_t kColumnColour = 0x88FFBBBB;
constexpr uint32_t kColumnFade = 0x11001111;

}  // namespace

void TBcolne::SuperSilentFlare() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  const float fd = F32(d);
  MoveKeys(kSilentFlare);
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Name = BColneNameSilentFlare, .Charge = 50};
      OpenMove(kOpening);
      break;
    }
    case 5:
      s.Charge = s.Charge * 2 / 3;
      StartSuperFlash();
      break;
    case 45:
      EndFlash();
      break;
    case 139:
      EndMove();
      return;
    default:
      break;
  }
  for (const TDiveKey& k : BColneDives) {
    if (k.Frame != f) continue;
    SpawnObject(bkDive, s.X + k.Dx * d, s.Y + k.Dy, k.Step, 1.0f);
    Beam(CameraX + 160, s.Y + k.BeamDy, k.BeamAngle * fd);
  }
  SpiritFinale(Opp().X - 90 * d, 90, 95);
  for (const TBeamKey& k : kLateBeams) {
    if (k.Frame == f) Beam(s.X + k.Dx * d, s.Y + k.Dy, k.Angle * fd);
  }
}

// From frame 10 a column of light stands over her, widening to frame 19 and fading
// from frame 40; on frame 40 the meteor rain starts (it lasts while release mode 2
// does).
void TBcolne::ReleaseColumn(int32_t frame) {
  const TPlayerStatus& s = Self();
  if (frame == 40) SpawnObject(bkMeteorRain, s.X, s.Y, 0, 1.0f);
  if (frame < 10) return;
  const int32_t w = frame <= 19 ? 6 * (frame - 8) : 50;
  const uint32_t colour =
      frame >= 40 ? kColumnColour - static_cast<uint32_t>(frame - 39) * kColumnFade : kColumnColour;
  BattleCanvas->FillRect(colour, BlendAdd, F32(s.X - w - CameraX), 0.0f, F32(s.X + w - CameraX), 370.0f, 99);
}
