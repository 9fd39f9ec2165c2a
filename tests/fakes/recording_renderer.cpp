/*
 * Keeps each texture it creates together with a copy of its pixels until it is destroyed, so a
 * test can look the pixels up by pointer.
 */
#include "fakes/recording_renderer.h"

#include <algorithm>

TTexture* FakeTextureDevice::CreateTexture(int32_t w, int32_t h, const uint32_t* argb,
                                           bool premultiplied) {
  if (FailCreate || w <= 0 || h <= 0) return nullptr;
  Item item;
  item.Texture = std::make_unique<TTexture>();
  item.Texture->Width = w;
  item.Texture->Height = h;
  item.Texture->Premultiplied = premultiplied;
  item.Texture->Handle = nextHandle_++;
  item.Pixels.assign(argb, argb + static_cast<size_t>(w) * h);
  live_.push_back(std::move(item));
  // Each texture has its own allocation, so this pointer stays good when live_ moves its items.
  return live_.back().Texture.get();
}

void FakeTextureDevice::DestroyTexture(TTexture* tex) {
  auto it = std::find_if(live_.begin(), live_.end(),
                         [tex](const Item& i) { return i.Texture.get() == tex; });
  // An unknown or already destroyed pointer changes nothing and is not counted.
  if (it == live_.end()) return;
  live_.erase(it);
  ++Destroyed;
}

const std::vector<uint32_t>* FakeTextureDevice::PixelsOf(const TTexture* tex) const {
  for (const Item& i : live_)
    if (i.Texture.get() == tex) return &i.Pixels;
  return nullptr;
}
