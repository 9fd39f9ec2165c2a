/*
 * Checks the live sound and drawing adapters against the real sound component and renderer, with
 * no audio device or screen behind them. The sound tests write small waves and an archive to a
 * temporary directory, load them through the adapter and watch the component's channels, which
 * keep time although nothing is heard. The canvas test draws with and without a renderer in the
 * global pointer and inspects the renderer's queue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/fighter_base.h"
#include "battle/live_services.h"
#include "fakes/battle_fakes.h"
#include "fakes/temp_dir.h"
#include "media/alpha32.h"
#include "media/archive_writer.h"
#include "media/texture_list.h"
#include "platform/render_backend.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace {

// 128 is the midpoint of unsigned 8-bit samples, so the wave is silent. With one channel each byte
// is one frame: 4000 frames at 8000 Hz last half a second.
std::vector<uint8_t> Tone(uint32_t rate, uint32_t frames) {
  TWaveFormat format;
  format.Rate = rate;
  format.Bits = 8;
  format.Channels = 1;
  return EncodeWave(format, std::vector<uint8_t>(frames, 128));
}

class ComponentSoundTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    dir.Write("w.wav", Tone(8000, 4000));
    dir.Write("v.nrla", WriteArchive({{"v5.wav", Tone(11025, 5000)}}, true));
  }
  TempDir dir;
  TDDSD component;  // no device opened: silent, but its channel clock runs
  TSoundComponentSound live{component};
};

TEST_F(ComponentSoundTest, LoadsWavesFromFilesAndArchiveEntries) {
  auto wave = live.LoadWave(dir / "w.wav");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->Frequency(), 8000);
  EXPECT_EQ(wave->LengthSamples(), 4000);
  // The entry was stored as v5.wav, so this also checks that the lookup ignores case.
  auto voice = live.LoadWaveFromArchive(dir / "v.nrla", "V5.WAV");
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->Frequency(), 11025);
  EXPECT_EQ(live.LoadWave(dir / "missing.wav"), nullptr);
  EXPECT_EQ(live.LoadWaveFromArchive(dir / "v.nrla", "none.wav"), nullptr);
  EXPECT_EQ(live.LoadWaveFromArchive(dir / "missing.nrla", "v5.wav"), nullptr);
  dir.Write("bad.wav", "not a wave");
  EXPECT_EQ(live.LoadWave(dir / "bad.wav"), nullptr);
}

TEST_F(ComponentSoundTest, PlayOnChannelRestartsAtTheGivenFrequency) {
  auto wave = live.LoadWave(dir / "w.wav");
  live.PlayOnChannel(1, *wave, 12000);
  EXPECT_TRUE(component.IsPlaying(1));
  EXPECT_EQ(component.Frequency(1), 12000u);
  // This wave did not come from the component's loader, so playing it must leave channel 0 idle.
  FakeBattleWave foreign(8000, 100);
  live.PlayOnChannel(0, foreign, 8000);
  EXPECT_FALSE(component.IsPlaying(0));
}

// The fighter's voice timer and the sound component's channel clock agree frame by
// frame while the voice is heard.
TEST_F(ComponentSoundTest, VoiceTimerMatchesTheChannelClock) {
  BattleSound = &live;
  VoicesOn = 1;
  Tcch fighter(1, 0);
  fighter.LoadVoiceList(dir / "v.nrla", {{5, "v5.wav"}});
  ASSERT_EQ(fighter.VoicesLoaded, 1);
  BattleFrame = 7;
  fighter.PlayVoice(5, 1.5f);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(fighter.VoicePlaying(), component.IsPlaying(0)) << i;
    // Both clocks advance together after the comparison; moving only one would shift the two end
    // points apart.
    component.Tick();
    ++BattleFrame;
  }
  // Without this check the loop could pass with both sides still playing and the end never
  // compared.
  EXPECT_FALSE(fighter.VoicePlaying());
}

class NullBackend final : public IRenderBackend {
 public:
  void DrawQuads(std::span<const TRenderQuad>, bool) override {}
  void FrameEnded() override {}
};

class NoTextures final : public ITextureDevice {
 public:
  TTexture* CreateTexture(int32_t, int32_t, const uint32_t*, bool) override { return nullptr; }
  void DestroyTexture(TTexture*) override {}
};

TEST(RendererCanvas, QueuesOnTheRendererWhileItExists) {
  NullBackend backend;
  NoTextures device;
  TTextureList list(device);
  TRendererCanvas canvas(list);
  canvas.Draw(nullptr, 0xFF00FF00, 0, 0, 10, 10, 50, 60, 1, 1, 0, 0, 100, 0);  // no renderer: nothing
  TAlpha32 renderer(&backend);
  Alpha32 = &renderer;
  canvas.Draw(nullptr, 0xFF00FF00, 0, 0, 10, 10, 50, 60, 1, 1, 0, 0, 100, 0);
  canvas.FillRect(0x99CC6644, 0, 1, 2, 3, 4, 131);
  // Two entries, not three: the draw made before the renderer existed was dropped, not kept for
  // later.
  EXPECT_EQ(renderer.QueueCount, 2);
  EXPECT_EQ(renderer.Queue[0].Color, 0xFF00FF00u);
  EXPECT_EQ(renderer.Queue[1].Color, 0x99CC6644u);
  // The global points at a local object, so it is cleared before that object goes out of scope.
  Alpha32 = nullptr;
  EXPECT_EQ(canvas.LoadTextureFromArchive("missing.nrla", "a.bmp", ""), nullptr);
  TTexture stray;
  TTexture* ref = &stray;
  canvas.FreeTexture(ref);
  EXPECT_EQ(ref, nullptr);
}

}  // namespace
