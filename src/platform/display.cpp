#include "platform/display.h"

TDDDD* DDDD = nullptr;

ViewportRect PresentViewport(int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return {};
  // Width over height against 4:3, in integers.
  if (static_cast<int64_t>(w) * 3 > static_cast<int64_t>(h) * 4) {
    int32_t vw = static_cast<int32_t>(static_cast<int64_t>(h) * 4 / 3);
    return {(w - vw) / 2, 0, vw, h};
  }
  int32_t vh = static_cast<int32_t>(static_cast<int64_t>(w) * 3 / 4);
  return {0, (h - vh) / 2, w, vh};
}
