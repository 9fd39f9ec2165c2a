// Whether a text stands written in a picture: the text is drawn into a mask (its dots
// any colour but black) in the font the picture would use, and looked for.
#pragma once

#include <cstdint>

#include "media/utils.h"
#include "platform/bitmap.h"

// True when the mask's dots stand whole somewhere inside `r` (right and bottom
// exclusive) of `b`: one colour on every dot, and on none of the mask's other pixels.
inline bool HoldsMask(const Bitmap& b, const TRect& r, const Bitmap& mask) {
  auto rgb = [](const Bitmap& p, int32_t x, int32_t y) { return p.PixelARGB(x, y) & 0xFFFFFFu; };
  int32_t dotX = -1, dotY = 0;  // the mask's first dot
  for (int32_t y = 0; y < mask.Height && dotX < 0; ++y)
    for (int32_t x = 0; x < mask.Width && dotX < 0; ++x)
      if (rgb(mask, x, y) != 0) dotX = x, dotY = y;
  if (dotX < 0) return false;
  for (int32_t oy = r.Top; oy + mask.Height <= r.Bottom; ++oy)
    for (int32_t ox = r.Left; ox + mask.Width <= r.Right; ++ox) {
      const uint32_t ink = rgb(b, ox + dotX, oy + dotY);
      bool whole = true;
      for (int32_t y = 0; y < mask.Height && whole; ++y)
        for (int32_t x = 0; x < mask.Width && whole; ++x)
          whole = (rgb(b, ox + x, oy + y) == ink) == (rgb(mask, x, y) != 0);
      if (whole) return true;
    }
  return false;
}
