// The weather: rain or falling flakes, 61 particles set up once per match and moved
// and drawn every battle frame. Only the highest stage level has weather.
#include "battle/bgd.h"
#include "media/alpha32.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

struct Cell {
  float L, T, R, B;
};

void Drop(const Cell& c, float x, float y, uint32_t colour, int32_t layer, bool shown) {
  if (!shown) return;
  BattleCanvas->Draw(EffectTextures[0], colour, c.L, c.T, c.R, c.B, x, y, 1.0f, 1.0f, 0.0f, BlendScreen, layer, 0);
}

// During hit-stop the weather moves on even battle frames only.
bool HeldThisFrame() { return BattleInfo.HitStop > 0 && BattleFrame % 2 != 0; }

// Leaving one side by more than 20 puts a particle on the opposite limit. Exactly 340 or -20
// passes both tests, so it does not bounce back next frame.
void WrapX(float& x) {
  if (x < -20.0f) {
    x = 340.0f;
  } else if (x > 340.0f) {
    x = -20.0f;
  }
}

}  // namespace

// Below stage detail 3 the kind is forced to wkNone before it is stored, so DrawWeather then does
// nothing. LastCameraX starts at the current camera so that the first rain frame has no sideways
// jump.
void TBGd::InitWeather(int32_t kind) {
  if (StageDetail < 3) kind = wkNone;
  WeatherKind = kind;
  const int32_t a = Random(4);
  LastCameraX = CameraX;
  if (kind == wkRain) {
    for (TWeatherParticle& p : WeatherParticles) {
      p.State = 1;
      p.Timer = 0;
      p.PX = static_cast<float>(8 * Random(40));
      p.PY = static_cast<float>(10 * Random(40));
      const int32_t vy = Random(5);
      p.VY = static_cast<float>(vy + 12);
      // The slant follows the fall speed: a draw of 4 gives VY 16 and VX -4.
      p.VX = -p.VY / 4.0f;
      const int32_t ground = Random(11);
      p.GroundY = 390 - 7 * ground;
      p.Colour = 0x88FFFFFFu;
    }
  } else if (kind == wkFlakes) {
    // The depths are dealt out first because the speeds below depend on State: 11 flakes get 3, 20
    // get 2, 15 get 1 and 15 get 0.
    for (int32_t i = 0; i < WeatherParticleCount; ++i) {
      WeatherParticles[i].State = i <= 10 ? 3 : i <= 30 ? 2 : i <= 45 ? 1 : 0;
    }
    for (TWeatherParticle& p : WeatherParticles) {
      p.Timer = 0;
      p.PX = static_cast<float>(8 * Random(40));
      p.PY = static_cast<float>(7 * Random(30));
      const auto f = static_cast<float>(RandomFraction());
      // The single draw a is shared, so all flakes drift alike, shifted by depth. With a, State
      // and f all 0, VX is about 1.05 and VY about 1.86; with 3, 3 and 1 they are about -2.76 and
      // 0.2, still falling.
      p.VX = 2.0f - (2.0f * f + static_cast<float>(a + 2 + p.State)) / 2.1f;
      p.VY = p.VX / 2.3f + 1.4f;
      p.Colour = 0xEEFFFFFFu;
    }
  }
}

void TBGd::DrawWeather() {
  switch (WeatherKind) {
    case wkRain:
      DrawRain();
      break;
    case wkFlakes:
      DrawFlakes();
      break;
    default:
      break;
  }
}

// State 1 falls, 2 and 3 are the splash. PY is a stage height, so CameraY is taken off when
// drawing, while PX is a screen position shifted by the camera's movement. Low picture detail
// hides the drops but they still move.
void TBGd::DrawRain() {
  constexpr Cell kCells[4] = {{0, 0, 0, 0}, {158, 60, 173, 103}, {159, 27, 173, 55}, {159, 12, 178, 20}};
  const bool shown = PictureDetail >= 3;
  const auto cameraMove = static_cast<float>(LastCameraX - CameraX);
  for (TWeatherParticle& p : WeatherParticles) {
    if (p.State >= 1 && p.State <= 3)
      Drop(kCells[p.State], p.PX, p.PY - static_cast<float>(CameraY), p.Colour, 90, shown);
    if (HeldThisFrame()) continue;
    switch (p.State) {
      case 1:
        if (p.PY > static_cast<float>(p.GroundY)) {
          p.State = 2;
          p.Timer = 0;
          p.VX = 0;
          p.VY = 0;
        }
        break;
      case 2:
        // Timer climbs to 5 here and state 3 counts it back to 0, after which the drop restarts at
        // the top with a new speed.
        p.Timer += 1;
        if (p.Timer > 4) p.State = 3;
        break;
      case 3:
        p.Timer -= 1;
        if (p.Timer < 1) {
          p.PY = 0;
          const int32_t vy = Random(5);
          p.VY = static_cast<float>(vy + 12);
          p.VX = -p.VY / 4.0f;
          p.State = 1;
        }
        break;
      default:
        break;
    }
    p.PX += p.VX + cameraMove;
    p.PY += p.VY;
    WrapX(p.PX);
  }
  // Updated only after the loop, so that every drop gets the same camera shift.
  LastCameraX = CameraX;
}

void TBGd::DrawFlakes() {
  struct Depth {
    Cell Piece;
    uint32_t Fade;
    int32_t Layer;
  };
  // Far flakes behind the near stage layers, near ones in front of the fighters.
  constexpr Depth kDepths[4] = {{{185, 52, 189, 56}, 0x11000000u, 9},
                                {{183, 58, 191, 66}, 0u, 90},
                                {{181, 68, 193, 81}, 0u, 140},
                                {{178, 84, 196, 102}, 0x44000000u, 150}};
  const bool shown = PictureDetail >= 3;
  for (TWeatherParticle& p : WeatherParticles) {
    const Depth& d = kDepths[p.State & 3];
    Drop(d.Piece, p.PX, p.PY, p.Colour - d.Fade, d.Layer, shown);
    if (HeldThisFrame()) continue;
    p.PX += p.VX;
    p.PY += p.VY;
    // The ground line lies lower for nearer flakes: 160 for State 0, 235 for State 3.
    if (p.PY < -20.0f) {
      p.PY = 230.0f;
    } else if (p.PY > static_cast<float>(25 * p.State + 160)) {
      p.Timer += 1;  // on its ground line: it melts
    }
    WrapX(p.PX);
    // A landed flake keeps sinking, so Timer grows on each moved frame; at 9 it restarts at the
    // top in full colour, keeping its PX and speeds.
    if (p.Timer > 0) {
      p.Colour -= 0x18000000u;
      if (p.Timer > 8) {
        p.Timer = 0;
        p.Colour = 0xEEFFFFFFu;
        p.PY = -20.0f;
      }
    }
  }
}
