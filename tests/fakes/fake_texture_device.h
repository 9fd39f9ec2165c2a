// A texture device that keeps every texture it is asked for, with its texels, and
// notes which were destroyed. It owns the textures, so nothing leaks.
#pragma once

#include <memory>
#include <vector>

#include "platform/texture.h"

class FakeTextureDevice : public ITextureDevice {
 public:
  struct Record {
    std::unique_ptr<TTexture> Texture;
    std::vector<uint32_t> Texels;
    bool Destroyed = false;
  };

  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool premultiplied) override;
  void DestroyTexture(TTexture* tex) override;

  // The record of a texture made here (nullptr for any other).
  const Record* Find(const TTexture* tex) const;
  // The texel at (x, y) of a texture made here.
  uint32_t Texel(const TTexture* tex, int32_t x, int32_t y) const;
  int LiveCount() const;

  bool FailCreate = false;     // the next creations fail while set
  int BadDestroys = 0;         // destroys of unknown or already destroyed textures
  std::vector<Record> Created;
};
