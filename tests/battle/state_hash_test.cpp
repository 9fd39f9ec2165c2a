// The battle's state hash covers the whole battle state: a change of one to any of its
// fields in a running match changes the hash, and taking it back restores the hash.
#include "battle/state_hash.h"

#include <gtest/gtest.h>

#include "battle/bgd.h"
#include "battle/fighter_base.h"
#include "battle/records.h"
#include "fakes/battle_harness.h"
#include "fakes/field_bump.h"
#include "state/game_state.h"

namespace {

TEST(BattleStateHash, EveryBattleFieldChangesTheHash) {
  BattleHarness h;
  h.StartVersus(false);
  h.Run(BrawlScript, 150);
  ASSERT_EQ(BattleRunning, 1);
  TBGd& d = *BattleDriver;
  ExpectEachChangesTheHash({
      {"PlayerStatus.HP", ByOne(PlayerStatus[2].HP)},
      {"PlayerControl.InputBits", ByOne(PlayerControl[1].InputBits)},
      {"player row object", ByOne(BattleObjects[1][3].Age)},
      {"effect row object", ByOne(BattleObjects[0][7].Age)},
      {"effect row last slot", ByOne(BattleObjects[0][EffectSlots - 1].FxAngle)},
      {"BattleInfo.HitStop", ByOne(BattleInfo.HitStop)},
      {"BattleInfo.SlideCount", ByOne(BattleInfo.SlideCount)},
      {"BattleInfo.CameraFreeze", ByOne(BattleInfo.CameraFreeze)},
      {"BattleInfo.FlashTimer", ByOne(BattleInfo.FlashTimer)},
      {"BattleInfo.FlashColor", ByOne(BattleInfo.FlashColor)},
      {"BattleInfo.GuardHitTimer", ByOne(BattleInfo.GuardHitTimer)},
      {"BattleInfo.StageState", ByOne(BattleInfo.StageState)},
      {"CameraX", ByOne(CameraX)},
      {"CameraY", ByOne(CameraY)},
      {"ShakeX", ByOne(ShakeX)},
      {"ShakeY", ByOne(ShakeY)},
      {"SuperFlashActive", ByOne(SuperFlashActive)},
      {"RoundNumber", ByOne(RoundNumber)},
      {"BattleFrame", ByOne(BattleFrame)},
      {"RandSeed", ByOne(RandSeed)},
      {"chain flag 15", ByOne(d.Effects.ChainFlag15[2])},
      {"chain flag 17", ByOne(d.Effects.ChainFlag17[1])},
      {"Round.PhaseFrame", ByOne(d.Round.PhaseFrame)},
      {"Round.SettleWait", ByOne(d.Round.SettleWait)},
      {"Round.NewComboRecord", ByOne(d.Round.NewComboRecord)},
      {"Round.VoiceSet", ByOne(d.Round.VoiceSet)},
      {"stage sign counter", ByOne(d.StageProps.SignCounter)},
      {"stage petal", ByOne(d.StageProps.Petals[10].Angle)},
      {"stage passer", ByOne(d.StageProps.NearPassers[2].Scale)},
      {"PrevPlayerY", ByOne(d.PrevPlayerY[2])},
      {"weather particle", ByOne(d.WeatherParticles[WeatherParticleCount - 1].PY)},
      {"fighter OppX", ByOne(Fighters[1]->OppX)},
      {"fighter OppBodyTop", ByOne(Fighters[2]->OppBodyTop)},
      {"fighter AirStateStart", ByOne(Fighters[2]->AirStateStart)},
      {"fighter MoveName", ByOne(Fighters[1]->MoveName)},
  }, BattleStateHash);
}

}  // namespace
