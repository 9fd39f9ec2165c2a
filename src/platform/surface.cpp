/*
 * Holds a block of pixels whose size always matches its width times height, and trims a copy
 * rectangle so that it stays inside both the source and the target.
 */
#include "platform/surface.h"

#include <algorithm>

TSurface::TSurface(int32_t w, int32_t h) {
  if (w < 1 || h < 1) return;
  width_ = w;
  height_ = h;
  pixels_.assign(static_cast<size_t>(w) * h, 0);
}

void TSurface::Fill(uint32_t rgb) { std::fill(pixels_.begin(), pixels_.end(), rgb & 0xFFFFFF); }

bool ClipBlit(BlitArea& a, int32_t srcW, int32_t srcH, int32_t dstW, int32_t dstH) {
  // 64-bit, so that far-off positions cannot overflow.
  int64_t sx = a.SrcX, sy = a.SrcY, dx = a.DstX, dy = a.DstY, w = a.Width, h = a.Height;
  auto clipLow = [&](int64_t& s, int64_t& d, int64_t& size) {
    // The larger overhang moves both starts together, so pixels keep their place: source 0, target
    // -5 and size 20 become 5, 0 and 15.
    int64_t cut = std::max({int64_t{0}, -s, -d});
    s += cut;
    d += cut;
    size -= cut;
  };
  auto clipHigh = [&](int64_t s, int64_t d, int64_t& size, int64_t sLimit, int64_t dLimit) {
    size = std::min({size, sLimit - s, dLimit - d});
  };
  clipLow(sx, dx, w);
  clipLow(sy, dy, h);
  clipHigh(sx, dx, w, srcW, dstW);
  clipHigh(sy, dy, h, srcH, dstH);
  // A size can be negative here when the rectangle lies wholly outside; the caller's area is then
  // left unchanged.
  if (w <= 0 || h <= 0) return false;
  a = {static_cast<int32_t>(sx), static_cast<int32_t>(sy), static_cast<int32_t>(dx),
       static_cast<int32_t>(dy), static_cast<int32_t>(w), static_cast<int32_t>(h)};
  return true;
}
