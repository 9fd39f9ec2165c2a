// What the sprite renderer hands to the display once per drawn frame: the frame's
// quads in drawing order, each with its blend factors, colour operation, filter and
// texture already resolved. The display draws them; tests record them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/texture.h"

// Blend factors of the picture's blending: result = source × SrcBlend + picture × DestBlend.
constexpr uint8_t bfZero = 0;
constexpr uint8_t bfOne = 1;
constexpr uint8_t bfSrcColor = 2;
constexpr uint8_t bfInvSrcColor = 3;
constexpr uint8_t bfSrcAlpha = 4;
constexpr uint8_t bfInvSrcAlpha = 5;
constexpr uint8_t bfDestColor = 6;
constexpr uint8_t bfInvDestColor = 7;

// How the texel colour and the vertex colour are combined.
constexpr uint8_t coModulate = 0;  // texel × vertex colour
constexpr uint8_t coAdd = 1;       // min(texel + vertex colour, 1)

struct TRenderQuad {
  // nullptr: untextured; the quad samples opaque white.
  TTexture* Texture = nullptr;
  // Corners in drawing order top-left, top-right, bottom-right, bottom-left (a fan of
  // two triangles). X, Y in pixels of the picture, (0, 0) its top-left corner and
  // pixel (i, j) the square [i, i + 1) × [j, j + 1). U, V in texture units (1.0 is the
  // texture's width or height); addressing wraps.
  float X[4] = {};
  float Y[4] = {};
  float U[4] = {};
  float V[4] = {};
  uint32_t Color = 0xFFFFFFFF;  // vertex colour, 0xAARRGGBB
  uint8_t SrcBlend = bfOne;
  uint8_t DestBlend = bfOne;
  uint8_t ColorOp = coModulate;
  uint8_t Bilinear = 0;  // 1 linear filtering, else point sampling
};

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  // Draws the quads onto the picture in the given order. `alphaTextures`: the alpha
  // is texel alpha × vertex alpha (true) or the vertex alpha alone, with black texels
  // keyed out (false).
  virtual void DrawQuads(std::span<const TRenderQuad> quads, bool alphaTextures) = 0;
  // The frame's quads are drawn or dropped: textures released during the frame may go now.
  virtual void FrameEnded() = 0;
};
