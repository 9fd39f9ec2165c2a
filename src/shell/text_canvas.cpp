/*
 * Collects a frame's texts on a transparent layer and blends them onto the picture in one go.
 * Calls run Open, any number of TextOut, then Close, which leaves the layer clear for the next
 * frame.
 */
#include "shell/text_canvas.h"

#include <algorithm>

#include "platform/text_render.h"

TTextCanvas::TTextCanvas(text::TextRenderer* font, IPictureOverlay* picture)
    : font_(font), picture_(picture), layer_(static_cast<size_t>(Width) * Height, 0) {}

bool TTextCanvas::Open() {
  open_ = font_ != nullptr;
  return open_;
}

void TTextCanvas::TextOut(int32_t x, int32_t y, int32_t size, bool bold, uint32_t color,
                          std::string_view utf8) {
  if (!open_) return;
  drawn_ = true;
  font_->Draw(layer_.data(), Width, Height, Width, x, y, size, bold, color, utf8);
}

void TTextCanvas::Close() {
  if (!open_) return;
  open_ = false;
  // Most frames draw no text: the layer is still clear and there is nothing to lay.
  if (!drawn_) return;
  drawn_ = false;
  // The touched rows and columns.
  int32_t left = Width, top = Height, right = -1, bottom = -1;
  for (int32_t y = 0; y < Height; ++y) {
    const uint32_t* row = layer_.data() + static_cast<size_t>(y) * Width;
    for (int32_t x = 0; x < Width; ++x) {
      // Zero alpha means untouched. Touched columns 10 to 14 give left 10, right 14 and a width of
      // 5.
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Text was drawn but left no visible pixel, for instance wholly outside the layer.
  if (right < 0) return;
  int32_t w = right - left + 1, h = bottom - top + 1;
  block_.resize(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y) {
    uint32_t* src = layer_.data() + static_cast<size_t>(top + y) * Width + left;
    std::copy(src, src + w, block_.data() + static_cast<size_t>(y) * w);
    // Clearing this rectangle suffices, as everything outside it has zero alpha.
    std::fill(src, src + w, 0u);
  }
  picture_->Blend(left, top, w, h, block_.data());
}
