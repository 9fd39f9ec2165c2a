// The battle's services linked to the program's own renderer, texture list and sound
// component (in place of the silent stand-ins the battle starts with).
#pragma once

#include <array>
#include <memory>

#include "battle/services.h"

class TAlpha32;
class TTextureList;
class TDDSD;
class TDDSDWaveData;

// Sprites go to the renderer's queue; textures come from the shared texture list.
class TRendererCanvas final : public IBattleCanvas {
 public:
  TRendererCanvas(TAlpha32& renderer, TTextureList& textures) : renderer_(renderer), textures_(textures) {}
  void Draw(const TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB, float cx,
            float cy, float scaleX, float scaleY, float angle, int32_t blend, int32_t layer,
            uint8_t bilinear) override;
  void FillRect(uint32_t colour, int32_t blend, float x1, float y1, float x2, float y2, int32_t layer) override;
  TTexture* LoadTextureFromArchive(const std::string& archive, const std::string& entry,
                                   const std::string& paletteEntry) override;
  TTexture* LoadTexture(const std::string& file, const std::string& paletteFile) override;
  void FreeTexture(TTexture*& tex) override;

 private:
  TAlpha32& renderer_;
  TTextureList& textures_;
};

// Waves of the sound component on its numbered channels. A wave that cannot be made
// is reported as missing (nullptr).
class TSoundChannels final : public IBattleSound {
 public:
  explicit TSoundChannels(TDDSD& sound) : sound_(sound) {}
  std::unique_ptr<IWave> LoadWave(const std::string& file) override;
  std::unique_ptr<IWave> LoadWaveFromArchive(const std::string& archive, const std::string& entry) override;
  void PlayOnChannel(int32_t channel, IWave& wave, int32_t frequency) override;
  const IWave* ChannelWave(int32_t channel) const override;
  bool ChannelPlaying(int32_t channel) const override;
  void StopChannel(int32_t channel) override;

 private:
  TDDSD& sound_;
  struct Held {
    const IWave* Wave = nullptr;
    const TDDSDWaveData* Data = nullptr;
  };
  std::array<Held, 8> held_{};
};

// Installs links to the renderer with its texture list and to the sound component as
// BattleCanvas and BattleSound; a null argument leaves that service as it is.
// Unlink puts the stand-ins back for both.
void LinkBattleServices(TAlpha32* renderer, TTextureList* textures, TDDSD* sound);
void UnlinkBattleServices();
