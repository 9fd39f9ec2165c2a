// Small drawing and input helpers shared by the title object's screens.
#pragma once

#include <cstdint>

#include "battle/records.h"
#include "media/alpha32.h"

namespace topd {

// Queues a sprite of a picture on the game's renderer. Nothing is drawn for a
// picture that could not be loaded (or while there is no renderer).
inline void Draw(TTexture* tex, uint32_t color, float l, float t, float r, float b, float cx, float cy, float sx,
                 float sy, float angle, int32_t blend, int32_t layer) {
  if (Alpha32 && tex) Alpha32->Draw(tex, color, l, t, r, b, cx, cy, sx, sy, angle, blend, layer, 0);
}

// An untextured quad of the rectangle's size in the colour.
inline void DrawPlain(uint32_t color, float w, float h, float cx, float cy, float angle, int32_t layer) {
  if (Alpha32) Alpha32->Draw(nullptr, color, 0, 0, w, h, cx, cy, 1, 1, angle, BlendAlpha, layer, 0);
}

inline void Fill(uint32_t color, int32_t blend, float x1, float y1, float x2, float y2, int32_t layer) {
  if (Alpha32) Alpha32->FillRect(color, blend, x1, y1, x2, y2, layer);
}

// A black full-screen rectangle with this alpha.
inline void BlackScreen(int32_t alpha, int32_t layer) {
  Fill(static_cast<uint32_t>(alpha & 0xFF) << 24, BlendAlpha, 0, 0, 320, 240, layer);
}

// Empties the sprite queue (before pictures are released).
inline void ClearQueue() {
  if (Alpha32) Alpha32->Clear();
}

// The button (0 A .. 3 D) went down on this frame.
inline bool Pressed(int player, int button) { return PlayerControl[player].ButtonHold[button] == 1; }

}  // namespace topd
