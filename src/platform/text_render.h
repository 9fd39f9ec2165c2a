// Text on the game's picture: FreeType with a Japanese font that fontconfig finds,
// sizes in points at 96 dpi, bold or normal, Windows colours 0x00BBGGRR, and a
// transparent background.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace text {

class TextRenderer {
 public:
  // Finds a font that shows Japanese (kana, kanji and half-width katakana) and opens
  // it. Null when there is none, with the reason in `error` when given.
  static std::unique_ptr<TextRenderer> Create(std::string* error = nullptr);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Draws UTF-8 text on a picture of w × h pixels 0xAARRGGBB (rows top-down, `stride`
  // pixels apart) with the top-left of its character cells at (x, y). Each covered
  // pixel is mixed with the colour by the glyph's coverage; the rest stays as it was.
  // Pixels outside the picture are clipped.
  void Draw(uint32_t* argb, int32_t w, int32_t h, int32_t stride, int32_t x, int32_t y,
            int32_t sizePoints, bool bold, uint32_t windowsColor, std::string_view utf8);

  // True when the font has a glyph for every character of the text.
  bool HasGlyphs(std::string_view utf8) const;
  // The font file in use.
  const std::string& FontFile() const;

 private:
  struct Impl;
  explicit TextRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace text
