// The fighter base's services on the game's own components: drawing through the
// renderer (Alpha32) with textures from a texture list, and waves and channels of
// the sound component. Whoever starts a battle installs them:
//   TRendererCanvas canvas(textureList);  BattleCanvas = &canvas;
//   TSoundComponentSound sound(*DDSD);     BattleSound = &sound;
#pragma once

#include "battle/services.h"

class TTextureList;
class TDDSD;
class TDDSDWaveData;

class TRendererCanvas final : public IBattleCanvas {
 public:
  explicit TRendererCanvas(TTextureList& textures) : textures_(textures) {}
  // Queued on Alpha32 while it exists.
  void Draw(TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB, float cx, float cy,
            float scaleX, float scaleY, float angle, int32_t blend, int32_t layer, uint8_t bilinear) override;
  void FillRect(uint32_t colour, int32_t blend, float x1, float y1, float x2, float y2, int32_t layer) override;
  void DrawAt(TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB, float x, float y,
              float dir, int32_t blend, int32_t layer) override;
  void DrawSkew(TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB, float cx, float cy,
                float skew, float scaleX, float scaleY, float angle, int32_t blend, int32_t layer,
                uint8_t bilinear) override;
  void DrawQuad(TTexture* tex, uint32_t colour, const float (&u)[4], const float (&v)[4], const float (&x)[4],
                const float (&y)[4], int32_t blend, int32_t layer, uint8_t bilinear) override;
  // On the display of the main window (DDDD) while it exists.
  void Blit(const TSurface& surface, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x,
            int32_t y) override;
  TTexture* LoadTextureFromArchive(const std::string& archive, const std::string& entry,
                                   const std::string& paletteEntry) override;
  TTexture* LoadPremultipliedFromArchive(const std::string& archive, const std::string& entry,
                                         const std::string& paletteEntry) override;
  TTexture* LoadTexture(const std::string& file, const std::string& paletteFile) override;
  void FreeTexture(TTexture*& tex) override;

 private:
  TTextureList& textures_;
};

class TSoundComponentSound final : public IBattleSound {
 public:
  explicit TSoundComponentSound(TDDSD& sound) : sound_(sound) {}
  // nullptr for a missing or damaged wave or archive entry (never throws).
  std::unique_ptr<IWave> LoadWave(const std::string& file) override;
  std::unique_ptr<IWave> LoadWaveFromArchive(const std::string& archive, const std::string& entry) override;
  // Waves not made by this object are ignored.
  void PlayOnChannel(int32_t channel, IWave& wave, int32_t frequency) override;
  // The wave PlayOnChannel last gave a channel, while the channel still holds it.
  const IWave* ChannelWave(int32_t channel) const override;
  bool ChannelPlaying(int32_t channel) const override;
  void StopChannel(int32_t channel) override;

 private:
  TDDSD& sound_;
  struct Held {
    const IWave* Wave = nullptr;
    const TDDSDWaveData* Data = nullptr;
  };
  Held held_[8];
};
