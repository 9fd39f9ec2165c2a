// The text canvas of the main window: texts are drawn with the text renderer onto a
// transparent 320×240 layer; closing the canvas lays the touched part of the layer
// over the picture in one piece.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "shell/window_services.h"

namespace text {
class TextRenderer;
}

// Lays a block of 0xAARRGGBB pixels (straight alpha, rows top-down) over the picture
// at (x, y), mixing by alpha.
class IPictureOverlay {
 public:
  virtual ~IPictureOverlay() = default;
  virtual void Blend(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) = 0;
};

class TTextCanvas : public ITextCanvas {
 public:
  static constexpr int32_t Width = 320;
  static constexpr int32_t Height = 240;

  // Neither is owned. Without a text renderer the canvas cannot open.
  TTextCanvas(text::TextRenderer* font, IPictureOverlay* picture);

  // False when there is no font to draw with.
  bool Open();
  void TextOut(int32_t x, int32_t y, int32_t size, bool bold, uint32_t color,
               std::string_view utf8) override;
  // Lays what was drawn since Open over the picture.
  void Close();

 private:
  text::TextRenderer* font_;
  IPictureOverlay* picture_;
  std::vector<uint32_t> layer_;
  std::vector<uint32_t> block_;
  bool open_ = false;
  bool drawn_ = false;  // a text was drawn since Open
};
