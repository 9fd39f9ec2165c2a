#include "battle/services.h"

namespace {

class NoEffects final : public IBattleEffects {
 public:
  int32_t SpawnEffect(int32_t, int32_t, int32_t, int32_t) override { return -1; }
  void LaunchEffect(int32_t, float, float, float, float) override {}
};

class NoInput final : public IInputSources {
 public:
  void ReadDeviceInput(int32_t) override {}
  void ReadNetInput(int32_t) override {}
  void ReadReplayInput(int32_t) override {}
  void ThinkCpu(int32_t) override {}
  void TrainingDummyInput(int32_t) override {}
  void DecodeInput(int32_t) override {}
};

class NoCanvas final : public IBattleCanvas {
 public:
  void Draw(const TTexture*, uint32_t, float, float, float, float, float, float, float, float, float,
            int32_t, int32_t, uint8_t) override {}
  void FillRect(uint32_t, int32_t, float, float, float, float, int32_t) override {}
  TTexture* LoadTextureFromArchive(const std::string&, const std::string&, const std::string&) override {
    return nullptr;
  }
  TTexture* LoadTexture(const std::string&, const std::string&) override { return nullptr; }
  void FreeTexture(TTexture*& tex) override { tex = nullptr; }
};

class NoSound final : public IBattleSound {
 public:
  std::unique_ptr<IWave> LoadWave(const std::string&) override { return nullptr; }
  std::unique_ptr<IWave> LoadWaveFromArchive(const std::string&, const std::string&) override { return nullptr; }
  void PlayOnChannel(int32_t, IWave&, int32_t) override {}
};

NoEffects noEffects;
NoInput noInput;
NoCanvas noCanvas;
NoSound noSound;

}  // namespace

IBattleEffects* BattleEffects = &noEffects;
IInputSources* InputSources = &noInput;
IBattleCanvas* BattleCanvas = &noCanvas;
IBattleSound* BattleSound = &noSound;

void ResetBattleServices() {
  BattleEffects = &noEffects;
  InputSources = &noInput;
  BattleCanvas = &noCanvas;
  BattleSound = &noSound;
}
