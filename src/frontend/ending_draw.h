// Small drawing helpers shared by the two endings.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "frontend/shell_hooks.h"
#include "media/alpha32.h"
#include "platform/files.h"

class TedD1;

namespace ending {

inline constexpr uint32_t kOpaque = 0xFFFFFFFFu;

// White with this alpha (0..255).
inline uint32_t White(int32_t alpha) { return (static_cast<uint32_t>(alpha & 0xFF) << 24) | 0x00FFFFFFu; }

// Queues the source rectangle unscaled, centred on (cx, cy), point sampled. Nothing is
// drawn for a picture that could not be loaded (or while there is no renderer).
inline void Draw(TTexture* tex, uint32_t colour, float l, float t, float r, float b, float cx, float cy,
                 int32_t blend, int32_t layer) {
  if (Alpha32 && tex) Alpha32->Draw(tex, colour, l, t, r, b, cx, cy, 1, 1, 0, blend, layer, 0);
}

// A rectangle of one colour, alpha blended.
inline void Fill(uint32_t colour, float x1, float y1, float x2, float y2, int32_t layer) {
  if (Alpha32) Alpha32->FillRect(colour, BlendAlpha, x1, y1, x2, y2, layer);
}

// The opaque black screen behind everything.
inline void BlackScreen() { Fill(0xFF000000u, 0, 0, 320, 240, 1); }

struct TScreenRect {
  float X1, Y1, X2, Y2;
};

// The source window centred on (cx, cy) with half size (hw, hh) stretched over a
// screen rectangle, alpha blended and bilinear.
inline void DrawWindow(TTexture* tex, uint32_t colour, double cx, double cy, double hw, double hh,
                       const TScreenRect& to, int32_t layer) {
  if (!Alpha32 || !tex) return;
  const float l = static_cast<float>(cx - hw), r = static_cast<float>(cx + hw);
  const float t = static_cast<float>(cy - hh), b = static_cast<float>(cy + hh);
  Alpha32->DrawQuad(tex, colour, l, t, r, t, l, b, r, b, to.X1, to.Y1, to.X2, to.Y1, to.X1, to.Y2, to.X2, to.Y2,
                    BlendAlpha, layer, 1);
}

// Empties the sprite queue (before pictures are released).
inline void ClearQueue() {
  if (Alpha32) Alpha32->Clear();
}

// Starts a tune of the data folder on the game's music player.
inline void PlayTune(const char* name) {
  if (MenuMusicPlay) MenuMusicPlay(DataDir + name);
}

// An entry of the endings' picture archive "gmend.rla".
struct TPicture {
  const char* Name;
  bool Keyed;  // its key colour becomes transparent
};
// Loads the pictures as the ending's textures 0, 1, ...
void LoadPictures(TedD1& e, std::span<const TPicture> pictures);

}  // namespace ending
