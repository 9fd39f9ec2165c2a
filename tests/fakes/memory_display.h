// A display in memory: the picture is a plain array, surface copies and blended
// pixels land in it, quads of the renderer are recorded (not drawn).
#pragma once

#include <vector>

#include "fakes/fake_texture_device.h"
#include "fakes/recording_renderer.h"
#include "platform/display.h"

class MemoryDisplay : public TDDDD {
 public:
  MemoryDisplay() : picture_(static_cast<size_t>(PictureWidth) * PictureHeight, 0) {}

  void SetMode(const DisplayOptions& options) override { Mode = options; }
  IRenderBackend& RenderBackend() override { return Backend; }
  ITextureDevice& TextureDevice() override { return Textures; }
  void ClearPicture(uint32_t rgb) override;
  void Present() override { ++Presents; }
  void PresentAgain() override { ++PresentsAgain; }
  void Blit(const TSurface& surface, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x,
            int32_t y) override;
  void BlendPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) override;
  std::vector<uint32_t> ReadPicture() override { return picture_; }
  void Finish() override {}
  int32_t LastDrawCalls() const override { return 0; }
  void* NativeWindow() override { return nullptr; }

  uint32_t Pixel(int32_t x, int32_t y) const { return picture_[static_cast<size_t>(y) * PictureWidth + x]; }

  RecordingBackend Backend;
  FakeTextureDevice Textures;
  DisplayOptions Mode;
  int32_t Presents = 0, PresentsAgain = 0;
  int32_t Clears = 0;

 private:
  std::vector<uint32_t> picture_;  // 0x00RRGGBB
};
