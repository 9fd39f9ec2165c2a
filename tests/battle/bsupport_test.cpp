// The support object: system sounds on channels 2 to 6 with their cooldowns, the
// round and match resets, its start-up and its place as the battle's input sources.
#include "battle/bsupport.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_links.h"
#include "fakes/battle_harness.h"
#include "media/random.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace {

// System sounds on a sound component without a device: channels, frequencies and the
// playing state follow the game's frame clock.
class SystemSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LinkBattleServices(nullptr, &dsd);
    for (int i = 0; i < 6; ++i) waves.push_back(Wave(11025 * (i + 1)));
  }
  void TearDown() override {
    waves.clear();
    UnlinkBattleServices();
  }
  // A wave of 1600 sample frames: at 11025 Hz it plays for 10 frames of 16 ms.
  std::unique_ptr<IWave> Wave(uint32_t rate) {
    const TWaveFormat format{rate, 8, 1};
    std::vector<uint8_t> pcm(1600 * (rate / 11025), 128);
    h.dir.Write("w.wav", EncodeWave(format, pcm));
    return BattleSound->LoadWave(h.dir / "w.wav");
  }
  void Frame() {
    dsd.Tick();
    h.support->TickCooldowns();
  }
  BattleHarness h;
  TDDSD dsd;
  std::vector<std::unique_ptr<IWave>> waves;
};

TEST_F(SystemSoundTest, CooldownKeepsAWaveFromRestarting) {
  TBsupport& b = *h.support;
  IWave* w = waves[0].get();
  ASSERT_NE(w, nullptr);
  b.PlaySystemSound(w, 3, 1.0f);
  EXPECT_EQ(BattleSound->ChannelWave(2), w);
  EXPECT_TRUE(dsd.IsPlaying(2));
  EXPECT_EQ(b.Cooldown[2], 3);
  b.PlaySystemSound(w, 3, 1.0f);  // same frame: nothing at all
  EXPECT_EQ(BattleSound->ChannelWave(3), nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  // The fourth frame after the first call: the same wave restarts on the same channel,
  // still playing and at a new pitch.
  b.PlaySystemSound(w, 3, 1.5f);
  EXPECT_EQ(dsd.Frequency(2), 16537u);
  EXPECT_EQ(b.Cooldown[2], 3);
  EXPECT_EQ(BattleSound->ChannelWave(3), nullptr);
  b.PlaySystemSound(nullptr, 3, 1.0f);  // an empty wave is ignored
}

TEST_F(SystemSoundTest, BusyChannelsSendANewWaveToChannelSix) {
  TBsupport& b = *h.support;
  for (int i = 0; i < 4; ++i) b.PlaySystemSound(waves[i].get(), 0, 1.0f);
  for (int c = 2; c <= 5; ++c) EXPECT_EQ(BattleSound->ChannelWave(c), waves[c - 2].get());
  b.PlaySystemSound(waves[4].get(), 0, 1.0f);
  EXPECT_EQ(BattleSound->ChannelWave(6), waves[4].get());
  b.PlaySystemSound(waves[5].get(), 0, 1.0f);  // and cuts off what played there
  EXPECT_EQ(BattleSound->ChannelWave(6), waves[5].get());
  EXPECT_TRUE(dsd.IsPlaying(6));
  // Once channel 2's wave has ended, a new wave takes channel 2.
  for (int i = 0; i < 11; ++i) Frame();
  EXPECT_FALSE(dsd.IsPlaying(2));
  b.PlaySystemSound(waves[5].get(), 0, 1.0f);
  EXPECT_EQ(BattleSound->ChannelWave(2), waves[5].get());

  b.Cooldown[8] = 4;
  b.StopAllSounds();
  for (int c = 0; c <= 7; ++c) {
    EXPECT_FALSE(dsd.IsPlaying(c));
    EXPECT_EQ(b.Cooldown[c], 0);
  }
  EXPECT_EQ(b.Cooldown[8], 4);
}

class ResetTest : public ::testing::Test {
 protected:
  BattleHarness h;
};

TEST_F(ResetTest, RoundAndMatchResets) {
  TBsupport& b = *h.support;
  BattleInfo.SeedCounter = 41;
  BattleInfo.StartCharge = 500;
  ReplayRecording = 1;
  b.ResetRound(true);
  EXPECT_EQ(Selection.Seed, 41);
  EXPECT_EQ(RandSeed, 41u);
  EXPECT_EQ(BattleInfo.SeedCounter, 42);
  EXPECT_EQ(Selection.InputLength, 3000);
  EXPECT_EQ(ReplayInputP1.size(), 3000u);
  EXPECT_EQ(BattlePhase, bpIntro);
  EXPECT_EQ(RoundNumber, 1);
  EXPECT_EQ(PlayerStatus[1].X, 180);
  EXPECT_EQ(PlayerStatus[2].X, 320);
  EXPECT_EQ(PlayerStatus[2].Charge, 500);

  // Charge survives from round to round; the meter, the objects and the clock do not.
  PlayerStatus[2].Charge = 640;
  PlayerStatus[2].Meter = 9000;
  PlayerStatus[1].RoundWins = 1;
  BattleObjects[1][5].Kind = 2;
  BattleObjects[0][40].Age = 7;
  FightFrame = 500;
  MatchStats.MoveUse[3] = 2;
  MatchStats.DamageTaken[1] = 300;
  RoundNumber = 2;
  b.ResetRound(false);
  EXPECT_EQ(PlayerStatus[2].Charge, 640);
  EXPECT_EQ(PlayerStatus[2].Meter, 0);
  EXPECT_EQ(PlayerStatus[1].RoundWins, 1);
  EXPECT_EQ(BattleObjects[1][5].Kind, 0);
  EXPECT_EQ(BattleObjects[0][40].Age, 0);
  EXPECT_EQ(FightFrame, 0);
  EXPECT_EQ(MatchStats.MoveUse[3], 0);
  EXPECT_EQ(MatchStats.DamageTaken[1], 300);
  EXPECT_EQ(RoundNumber, 2);
  EXPECT_EQ(Selection.Seed, 42);

  // A playback keeps the recorded seed, yet the counter still advances.
  ReplayRecording = 0;
  ReplayPlayback = 1;
  Selection.Seed = -5;
  b.ResetRound(false);
  EXPECT_EQ(Selection.Seed, -5);
  EXPECT_EQ(RandSeed, static_cast<uint32_t>(-5));
  EXPECT_EQ(BattleInfo.SeedCounter, 44);
}

TEST_F(ResetTest, SeedCounterWrapsAsSixteenBits) {
  BattleInfo.SeedCounter = 32767;
  h.support->ResetRound(true);
  EXPECT_EQ(Selection.Seed, 32767);
  EXPECT_EQ(BattleInfo.SeedCounter, -32768);
  h.support->ResetRound(false);
  EXPECT_EQ(Selection.Seed, -32768);  // sign-extended
}

TEST_F(ResetTest, StartsWithoutItsDataAndServesAsTheInputSources) {
  // The harness has no waves and no sheet file: each missing piece is logged once.
  EXPECT_EQ(h.support->WaveSto, nullptr);
  int missing = 0;
  for (const auto& line : h.log) missing += line.find("system wave missing") != std::string::npos;
  EXPECT_EQ(missing, 17);  // wbisi.wav serves two waves, one line
  EXPECT_EQ(InputSources, h.support.get());
  EXPECT_EQ(Bsupport, h.support.get());

  h.devices.Press(KeyBindings[2].Keys[2]);  // left
  h.devices.Press(KeyBindings[2].Keys[4]);  // button 1
  h.support->ReadDeviceInput(2);
  h.support->DecodeInput(2);
  EXPECT_EQ(PlayerControl[2].InputBits, 0x14);
  EXPECT_EQ(PlayerControl[2].AxisX, -1);
  EXPECT_EQ(PlayerControl[2].ButtonHold[0], 1);
  h.support->ClearController(2);
  EXPECT_EQ(PlayerControl[2].InputBits, 0);
  EXPECT_EQ(PlayerControl[2].ButtonHold[0], 0);

  h.support.reset();
  EXPECT_EQ(Bsupport, nullptr);
  EXPECT_NE(InputSources, nullptr);
}

}  // namespace
