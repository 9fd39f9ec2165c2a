// The battle's state hash covers the whole battle state: a change of one to any of its
// fields in a running match changes the hash, and taking it back restores the hash.
// The records it reads whole count with every byte of their fields and none of their
// padding, but for the computer opponent's thinking and the raw key byte, which a
// replay does not hold.
#include "battle/state_hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>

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
      {"PlayerStatus.HitBoxHits", ByOne(PlayerStatus[1].HitBoxHits)},
      {"PlayerControl.AxisXHold", ByOne(PlayerControl[1].AxisXHold)},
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

// A field of a record the hash leaves out: its bytes.
struct LeftOut {
  size_t Offset, Size;
};

template <class T>
void ExpectEveryFieldByteAndNoPaddingByteCounts(T& record, const std::string& what,
                                                std::initializer_list<LeftOut> leftOut = {}) {
  SCOPED_TRACE(what);
  std::memset(static_cast<void*>(&record), 0xA5, sizeof record);
  const uint64_t scribbled = BattleStateHash();
  // The same fields with the padding cleared.
  __builtin_clear_padding(&record);
  EXPECT_EQ(BattleStateHash(), scribbled);
  auto* bytes = reinterpret_cast<unsigned char*>(&record);
  int32_t fieldBytes = 0;
  for (size_t i = 0; i < sizeof record; ++i) {
    if (bytes[i] == 0) continue;  // padding (cleared above)
    const bool out = std::any_of(leftOut.begin(), leftOut.end(),
                                 [i](const LeftOut& f) { return i >= f.Offset && i < f.Offset + f.Size; });
    if (!out) ++fieldBytes;
    bytes[i] ^= 0x10;
    if (out) {
      ASSERT_EQ(BattleStateHash(), scribbled) << "byte " << i << " is left out";
    } else {
      ASSERT_NE(BattleStateHash(), scribbled) << "byte " << i << " of " << sizeof record;
    }
    bytes[i] ^= 0x10;
  }
  EXPECT_GT(fieldBytes, 0);
  EXPECT_EQ(BattleStateHash(), scribbled);
  ResetBattleRecords();
}

TEST(BattleStateHash, ReadsEveryFieldByteOfItsRecordsAndNoPadding) {
  ResetBattleRecords();
  for (int p = 1; p <= 2; ++p) {
    // The computer's own notes, read by nothing but its thinking.
    ExpectEveryFieldByteAndNoPaddingByteCounts(PlayerStatus[p], "status " + std::to_string(p),
                                               {{offsetof(TPlayerStatus, AiState), sizeof(int32_t)},
                                                {offsetof(TPlayerStatus, AiAction), sizeof(int32_t)},
                                                {offsetof(TPlayerStatus, AiDownHold), sizeof(int32_t)},
                                                {offsetof(TPlayerStatus, AiHold), sizeof(int32_t)}});
    // The key byte as the input source gave it; the battle reads only its decoding.
    ExpectEveryFieldByteAndNoPaddingByteCounts(PlayerControl[p], "control " + std::to_string(p),
                                               {{offsetof(TPlayerControl, InputBits), sizeof(uint8_t)}});
  }
  for (int row = 0; row <= 2; ++row)
    for (int slot : {0, ObjectSlots - 1})
      ExpectEveryFieldByteAndNoPaddingByteCounts(BattleObjects[row][slot],
                                                 "object " + std::to_string(row) + "/" + std::to_string(slot));
}

}  // namespace
