// A battle on the fixture data folder through the program's own renderer, texture
// list and sound channels: the support object finds its sheet and every system wave,
// the stand-in fighters their sheets (player 2 in its alternate colours), and a
// battle frame reaches the renderer.
#include "battle/battle_links.h"

#include <gtest/gtest.h>

#include "battle/battle_manager.h"
#include "battle/bsupport.h"
#include "battle/fighter_base.h"
#include "fakes/game_sandbox.h"
#include "fakes/laid_fixture.h"
#include "fakes/recording_renderer.h"
#include "media/alpha32.h"
#include "media/texture_list.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace {

// Textures in memory (the test fakes' two texture devices share one name, so this
// test keeps its own).
class MemoryTextures final : public ITextureDevice {
 public:
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t*, bool premultiplied) override {
    live_.push_back(std::make_unique<TTexture>(TTexture{w, h, premultiplied, static_cast<uint32_t>(live_.size() + 1)}));
    return live_.back().get();
  }
  void DestroyTexture(TTexture*) override {}

 private:
  std::vector<std::unique_ptr<TTexture>> live_;
};

TEST(BattleLinks, BattleOnTheFixtureData) {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  RecordingBackend backend;
  MemoryTextures device;
  TAlpha32 renderer(&backend);
  TTextureList textures(device);
  TDDSD sound;
  Alpha32 = &renderer;
  LinkBattleServices(&textures, &sound);
  {
    TBsupport support;
    EXPECT_NE(SysTexture, nullptr);
    for (const auto* w : {&support.WaveSto, &support.WaveBisi, &support.WaveBisi2, &support.WaveSrash})
      EXPECT_NE(*w, nullptr);
    EXPECT_NE(support.WaveBisi.get(), support.WaveBisi2.get());
    EXPECT_TRUE(sandbox.log.empty()) << sandbox.log.front();

    Selection.Players[1].CharId = 4;
    Selection.Players[2].CharId = 4;
    TBmana battle;
    ASSERT_NE(battle.Fighter1->Sheets[0], nullptr);
    ASSERT_NE(battle.Fighter2->Sheets[0], nullptr);
    EXPECT_NE(battle.Fighter1->Sheets[0], battle.Fighter2->Sheets[0]);  // the alternate colours

    support.PlaySystemSound(support.WaveGua.get(), 3, 1.0f);
    EXPECT_TRUE(sound.IsPlaying(2));
    battle.Step();
    renderer.Flush();
    ASSERT_EQ(backend.Frames.size(), 1u);
    int textured = 0;
    for (const TRenderQuad& q : backend.LastQuads()) textured += q.Texture == SysTexture;
    EXPECT_GT(textured, 10);  // the HUD
  }
  EXPECT_EQ(SysTexture, nullptr);
  UnlinkBattleServices();
  Alpha32 = nullptr;
  EXPECT_EQ(textures.Count(), 0u);
}

}  // namespace
