// Off-screen surfaces: opaque pictures kept in memory and copied onto the game's
// picture by the display (stage backgrounds, title and story backdrops).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TSurface {
 public:
  TSurface() = default;
  // A black surface; a size below 1 gives an empty surface.
  TSurface(int32_t w, int32_t h);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ == 0; }

  // Colours are 0x00RRGGBB; the top byte is ignored.
  void Fill(uint32_t rgb);
  uint32_t Pixel(int32_t x, int32_t y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int32_t x, int32_t y, uint32_t rgb) { pixels_[Index(x, y)] = rgb & 0xFFFFFF; }
  // Rows top-down, Width() pixels each.
  const uint32_t* Row(int32_t y) const { return pixels_.data() + Index(0, y); }

 private:
  size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * width_ + x; }

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
};

// A copy of Width × Height pixels from (SrcX, SrcY) of a surface to (DstX, DstY).
struct BlitArea {
  int32_t SrcX = 0, SrcY = 0;
  int32_t DstX = 0, DstY = 0;
  int32_t Width = 0, Height = 0;
};

// Clips the copy to a srcW × srcH source and a dstW × dstH target: whatever of the
// rectangle lies outside either is left out, the rest keeps its place. False when
// nothing is left.
bool ClipBlit(BlitArea& a, int32_t srcW, int32_t srcH, int32_t dstW, int32_t dstH);
