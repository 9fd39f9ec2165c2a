/*
 * Supplies the default services a battle runs on until real ones are installed. Callers go through
 * four global pointers, which start out at static objects in this file. Effects, canvas and sound
 * do nothing and report failure by -1 or nullptr, while input passes on to the input-source
 * routines. An owner swaps a pointer to install its service, and ResetBattleServices swaps all
 * four back.
 */
#include "battle/services.h"

#include "battle/input_sources.h"
#include "battle/records.h"

namespace {

class NoEffects final : public IBattleEffects {
 public:
  int32_t SpawnEffect(int32_t, int32_t, int32_t, int32_t) override { return -1; }
  void LaunchEffect(int32_t, float, float, float, float) override {}
};

// The devices, the network queue and the replay through the input-source routines;
// the computer opponent and the training dummy leave the bits as they are until
// their object is installed.
class StandardInput final : public IInputSources {
 public:
  // The leading :: picks the free function; without it the method would call itself.
  void ReadDeviceInput(int32_t p) override { ::ReadDeviceInput(p); }
  void ReadNetInput(int32_t p) override { ::ReadNetInput(p); }
  void ReadReplayInput(int32_t p) override { ::ReadReplayInput(p); }
  void ThinkCpu(int32_t) override {}
  void TrainingDummyInput(int32_t) override {}
  void DecodeInput(int32_t p) override { ::DecodeInput(p); }
};

class NoCanvas final : public IBattleCanvas {
 public:
  void Draw(TTexture*, uint32_t, float, float, float, float, float, float, float, float, float,
            int32_t, int32_t, uint8_t) override {}
  void FillRect(uint32_t, int32_t, float, float, float, float, int32_t) override {}
  TTexture* LoadTextureFromArchive(const std::string&, const std::string&, const std::string&) override {
    return nullptr;
  }
  TTexture* LoadTexture(const std::string&, const std::string&) override { return nullptr; }
  // Nulls the variable even though nothing was loaded, keeping the promise callers rely on.
  void FreeTexture(TTexture*& tex) override { tex = nullptr; }
};

class NoSound final : public IBattleSound {
 public:
  std::unique_ptr<IWave> LoadWave(const std::string&) override { return nullptr; }
  std::unique_ptr<IWave> LoadWaveFromArchive(const std::string&, const std::string&) override { return nullptr; }
  void PlayOnChannel(int32_t, IWave&, int32_t) override {}
};

NoEffects noEffects;
StandardInput standardInput;
NoCanvas noCanvas;
NoSound noSound;

}  // namespace

// These are addresses of static objects, fixed before any constructor runs, so the pointers are
// usable even during start-up.
IBattleEffects* BattleEffects = &noEffects;
IInputSources* InputSources = &standardInput;
IBattleCanvas* BattleCanvas = &noCanvas;
IBattleSound* BattleSound = &noSound;

// Only the pointers change; a replaced service is not deleted and stays with its owner.
void ResetBattleServices() {
  BattleEffects = &noEffects;
  InputSources = &standardInput;
  BattleCanvas = &noCanvas;
  BattleSound = &noSound;
}
