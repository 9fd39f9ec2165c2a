// The battle driver's part of the shared effects: row 0 is served by its effects
// object, which answers the fighters' spawns while the driver exists, plays through
// the support object's system sounds and draws from the three effect sheets.
#include <string>

#include "battle/bgd.h"
#include "battle/bsupport.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

class SupportSounds final : public ISystemSounds {
 public:
  const IWave* SystemWave(int32_t id) override {
    if (Bsupport == nullptr || id < 0 || id >= SystemWaveCount) return nullptr;
    const std::unique_ptr<IWave>* waves[SystemWaveCount] = {
        &Bsupport->WaveSto,     &Bsupport->WaveGua,     &Bsupport->WaveBisi,   &Bsupport->WaveSousai,
        &Bsupport->WaveJi,      &Bsupport->WavePiron,   &Bsupport->WaveSha00,  &Bsupport->WaveDeny,
        &Bsupport->WavePi64,    &Bsupport->WaveSwaza,   &Bsupport->WaveMecha15, &Bsupport->WaveBisi2,
        &Bsupport->WaveHitS07A, &Bsupport->WaveGua2,    &Bsupport->WavePower36, &Bsupport->WaveHitS13,
        &Bsupport->WaveKaze1,   &Bsupport->WaveSrash};
    return waves[id]->get();
  }
  void PlaySystemSound(const IWave* wave, int32_t cooldown, float pitch) override {
    if (Bsupport != nullptr) Bsupport->PlaySystemSound(wave, cooldown, pitch);
  }
};
SupportSounds supportSounds;

}  // namespace

void TBGd::LinkEffects() {
  previousEffects_ = BattleEffects;
  BattleEffects = &Effects;
  SystemSounds = &supportSounds;
  Effects.Reset();
  for (int i = 0; i < 3; ++i) {
    const std::string name = "effe" + std::to_string(i) + ".bmp";
    // A missing sheet leaves its pieces untextured quads of their colour.
    EffectTextures[i] = BattleCanvas->LoadTexture(DataDir + name, "");
  }
}

void TBGd::UnlinkEffects() {
  if (BattleEffects == &Effects) BattleEffects = previousEffects_;
  ResetSystemSounds();
  for (TTexture*& t : EffectTextures) {
    if (t != nullptr) BattleCanvas->FreeTexture(t);
  }
}

void TBGd::UpdateEffects() { Effects.UpdateEffects(); }
