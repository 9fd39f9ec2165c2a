// Textures of the display, as the texture list and the renderer see them.
//
// A texture is made from a 32-bit picture by a texture device: the real one creates
// an OpenGL texture; tests use a fake. The texture list (reference-counted, shared
// by name) owns every texture it hands out.
#pragma once

#include <cstdint>

struct TTexture {
  int32_t Width = 0;
  int32_t Height = 0;
  // True when the colour was premultiplied by alpha and only colour is stored
  // (the colour-only texture formats); false for straight-alpha ARGB textures.
  bool Premultiplied = false;
  // The device's own handle (an OpenGL texture name for the real device).
  uint32_t Handle = 0;
};

class ITextureDevice {
 public:
  virtual ~ITextureDevice() = default;
  // Creates a texture of w × h texels from `argb` (w × h pixels 0xAARRGGBB, rows
  // top-down). `premultiplied`: the colour is already multiplied by alpha and only
  // colour is to be kept. Returns nullptr when the device cannot make it.
  virtual TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool premultiplied) = 0;
  // Destroys a texture. The device may defer the release until the frame that
  // still draws with it has been drawn.
  virtual void DestroyTexture(TTexture* tex) = 0;
};
