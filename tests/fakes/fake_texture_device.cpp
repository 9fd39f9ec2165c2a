/*
 * Creating a texture adds a record to `Created`, and destroying it only marks that record, so its
 * texels can still be read afterwards.
 */
#include "fakes/fake_texture_device.h"

TTexture* FakeTextureDevice::CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool premultiplied) {
  if (FailCreate || w <= 0 || h <= 0) return nullptr;
  Record r;
  r.Texture = std::make_unique<TTexture>();
  r.Texture->Width = w;
  r.Texture->Height = h;
  r.Texture->Premultiplied = premultiplied;
  r.Texture->Handle = static_cast<uint32_t>(Created.size() + 1);
  r.Texels.assign(argb, argb + static_cast<size_t>(w) * h);
  Created.push_back(std::move(r));
  // The texture lives on the heap, so this pointer stays valid when `Created` grows and moves its
  // records.
  return Created.back().Texture.get();
}

void FakeTextureDevice::DestroyTexture(TTexture* tex) {
  for (auto& r : Created)
    if (r.Texture.get() == tex && !r.Destroyed) {
      r.Destroyed = true;
      return;
    }
  // Reached for an unknown pointer, null included, and for a second destroy of the same texture.
  ++BadDestroys;
}

const FakeTextureDevice::Record* FakeTextureDevice::Find(const TTexture* tex) const {
  for (const auto& r : Created)
    if (r.Texture.get() == tex) return &r;
  return nullptr;
}

uint32_t FakeTextureDevice::Texel(const TTexture* tex, int32_t x, int32_t y) const {
  const Record* r = Find(tex);
  // Rows lie one after another: (2, 1) in a texture 4 wide is index 6.
  return r ? r->Texels.at(static_cast<size_t>(y) * tex->Width + x) : 0;
}

int FakeTextureDevice::LiveCount() const {
  int n = 0;
  for (const auto& r : Created) n += !r.Destroyed;
  return n;
}
