/*
 * Draws straight into picture_, an array of PictureWidth by PictureHeight pixels stored row after
 * row, so a test can read back what landed. Copies and blends are first cut to the picture by
 * ClipBlit, and the loops then run over the cut area alone.
 */
#include "fakes/memory_display.h"

#include <algorithm>

void MemoryDisplay::ClearPicture(uint32_t rgb) {
  std::fill(picture_.begin(), picture_.end(), rgb & 0xFFFFFF);
  ++Clears;
}

void MemoryDisplay::Blit(const TSurface& surface, int32_t srcX, int32_t srcY, int32_t w, int32_t h,
                       int32_t x, int32_t y) {
  BlitArea a{srcX, srcY, x, y, w, h};
  if (surface.Empty() || !ClipBlit(a, surface.Width(), surface.Height(), PictureWidth, PictureHeight))
    return;
  for (int32_t j = 0; j < a.Height; ++j)
    for (int32_t i = 0; i < a.Width; ++i)
      picture_[static_cast<size_t>(a.DstY + j) * PictureWidth + a.DstX + i] =
          surface.Pixel(a.SrcX + i, a.SrcY + j);
}

void MemoryDisplay::BlendPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) {
  BlitArea a{0, 0, x, y, w, h};
  if (!argb || w <= 0 || h <= 0 || !ClipBlit(a, w, h, PictureWidth, PictureHeight)) return;
  for (int32_t j = 0; j < a.Height; ++j)
    for (int32_t i = 0; i < a.Width; ++i) {
      // Rows of argb lie w pixels apart even where clipping made a.Width smaller.
      const uint32_t s = argb[static_cast<size_t>(a.SrcY + j) * w + a.SrcX + i];
      uint32_t& d = picture_[static_cast<size_t>(a.DstY + j) * PictureWidth + a.DstX + i];
      const uint32_t alpha = s >> 24;
      uint32_t out = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        // Adding 127 rounds to nearest: 200 over 100 at alpha 128 gives (25600 + 12700 + 127) /
        // 255 = 150.
        out |= ((sc * alpha + dc * (255 - alpha) + 127) / 255) << shift;
      }
      d = out;
    }
}
