/*
 * Owns the canvas and sound adapters behind the battle's global service pointers.
 */
#include "battle/battle_links.h"

#include <memory>

#include "battle/live_services.h"

namespace {

std::unique_ptr<TRendererCanvas> linkedCanvas;
std::unique_ptr<TSoundComponentSound> linkedSound;

}  // namespace

void LinkBattleServices(TTextureList* textures, TDDSD* sound) {
  if (textures != nullptr) {
    linkedCanvas = std::make_unique<TRendererCanvas>(*textures);
    BattleCanvas = linkedCanvas.get();
  }
  if (sound != nullptr) {
    linkedSound = std::make_unique<TSoundComponentSound>(*sound);
    BattleSound = linkedSound.get();
  }
}

void UnlinkBattleServices() {
  // Only canvas and sound are being unlinked, so the input and effects pointers survive the reset;
  // the adapters are freed once the globals have left them.
  IInputSources* input = InputSources;
  IBattleEffects* effects = BattleEffects;
  ResetBattleServices();
  InputSources = input;
  BattleEffects = effects;
  linkedCanvas.reset();
  linkedSound.reset();
}
