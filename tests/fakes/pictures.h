// Small pictures for tests of the picture and texture code.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

// A picture of one colour (0xAARRGGBB; alpha kept only at 32 bits).
inline Bitmap SolidPicture(int32_t w, int32_t h, uint32_t colour, int32_t bpp = 24) {
  Bitmap b(w, h, bpp);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.SetPixelRGB(x, y, colour);
  return b;
}

// A 2×2 palettised picture with indices 0, 1 / 2, 3 and the palette firstColour + i.
inline Bitmap PalettisedPicture(uint32_t firstColour) {
  Bitmap b(2, 2, 8);
  for (int i = 0; i < 256; ++i) b.Palette[i] = firstColour + static_cast<uint32_t>(i);
  b.Row(0)[0] = 0;
  b.Row(0)[1] = 1;
  b.Row(1)[0] = 2;
  b.Row(1)[1] = 3;
  return b;
}

// A JPEG file whose frame header claims w × h; the rest is as it was.
inline std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, uint16_t w, uint16_t h) {
  for (size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<uint8_t>(h >> 8);
      jpeg[i + 6] = static_cast<uint8_t>(h);
      jpeg[i + 7] = static_cast<uint8_t>(w >> 8);
      jpeg[i + 8] = static_cast<uint8_t>(w);
      break;
    }
  return jpeg;
}
