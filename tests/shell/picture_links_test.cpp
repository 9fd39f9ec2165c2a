/*
 * A TAlpha32Renderer is reachable through the global Alpha32 from its construction until its
 * destruction resets that to null; a rectangle filled through the global reaches the backend by
 * the Flush.
 */
#include "shell/picture_links.h"

#include <gtest/gtest.h>

#include <vector>

#include "media/alpha32.h"
#include "platform/render_backend.h"
#include "platform/texture.h"
#include "state/game_state.h"

namespace {

class Backend : public IRenderBackend {
 public:
  std::vector<TRenderQuad> Quads;
  // Each call replaces the last batch, so Quads.size() is not a running total.
  void DrawQuads(std::span<const TRenderQuad> q, bool) override { Quads.assign(q.begin(), q.end()); }
  void FrameEnded() override {}
};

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
