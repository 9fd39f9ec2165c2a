#include "shell/picture_links.h"

#include <gtest/gtest.h>

#include <vector>

#include "media/alpha32.h"
#include "media/render_backend.h"
#include "media/texture.h"
#include "shell/game_state.h"

namespace {

class Backend : public IRenderBackend {
 public:
  std::vector<TRenderQuad> Quads;
  void DrawQuads(std::span<const TRenderQuad> q, bool) override { Quads.assign(q.begin(), q.end()); }
  void FrameEnded() override {}
};

class Textures : public ITextureDevice {
 public:
  TTexture tex;
  std::vector<uint32_t> texels;
  int made = 0, destroyed = 0;
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool) override {
    ++made;
    tex.Width = w, tex.Height = h;
    texels.assign(argb, argb + w * h);
    return &tex;
  }
  void DestroyTexture(TTexture*) override { ++destroyed; }
};

TEST(PictureLinks, TextBlockBecomesOneAlphaBlendedQuad) {
  Backend backend;
  Textures textures;
  TBackendOverlay overlay(&backend, &textures);
  std::vector<uint32_t> block = {0xFF000000u, 0x80FFFFFFu, 0x00000000u, 0xFFFFFFFFu, 0, 0};
  overlay.Blend(45, 24, 3, 2, block.data());
  EXPECT_EQ(textures.texels, block);
  ASSERT_EQ(backend.Quads.size(), 1u);
  const TRenderQuad& q = backend.Quads[0];
  EXPECT_EQ(q.Texture, &textures.tex);
  EXPECT_EQ(q.X[0], 45.f);
  EXPECT_EQ(q.X[1], 48.f);
  EXPECT_EQ(q.Y[2], 26.f);
  EXPECT_EQ(q.U[2], 1.f);
  EXPECT_EQ(q.V[0], 0.f);
  EXPECT_EQ(q.SrcBlend, bfSrcAlpha);
  EXPECT_EQ(q.DestBlend, bfInvSrcAlpha);
  EXPECT_EQ(q.Bilinear, 0);
  EXPECT_EQ(textures.destroyed, 1);
}

TEST(PictureLinks, RendererIsTheGlobalWhileItLives) {
  Backend backend;
  {
    TAlpha32Renderer renderer(&backend);
    ASSERT_NE(Alpha32, nullptr);
    Alpha32->FillRect(0xFFFFFFFFu, 0, 0, 0, 10, 10, 1);
    renderer.Flush();
    EXPECT_EQ(backend.Quads.size(), 1u);
  }
  EXPECT_EQ(Alpha32, nullptr);
}

}  // namespace
