// The sprite renderer's Flush on the OpenGL display: a frame of mixed quads (several
// textures, blend modes, layers, filters, turned and plain) sorted and drawn, until
// the picture is finished. Runs on SDL's offscreen driver unless another is chosen.
// The second argument shrinks every quad to 4 × 4 pixels: the cost is then the draws'
// own, not the pixels'. draw_calls counts the display's draws of the last frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "media/alpha32.h"
#include "platform/display.h"
#include "machine_header.h"

namespace {

struct Scene {
  std::unique_ptr<TDDDD> display;
  std::unique_ptr<TAlpha32> alpha;
  TTexture* textures[4] = {};
  std::string error;

  Scene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    display = CreateDisplay({}, &error);
    if (!display) return;
    alpha = std::make_unique<TAlpha32>(&display->RenderBackend(), &display->TextureDevice());
    const int sizes[4][2] = {{256, 256}, {512, 256}, {128, 128}, {64, 64}};
    for (int t = 0; t < 4; ++t) {
      const int w = sizes[t][0], h = sizes[t][1];
      std::vector<uint32_t> px(static_cast<size_t>(w) * h);
      for (int i = 0; i < w * h; ++i) px[i] = (i % 3 ? 0xFF000000u : 0x40000000u) | uint32_t(i * 2654435761u) >> 8;
      textures[t] = display->TextureDevice().CreateTexture(w, h, px.data(), false);
    }
  }

  // A frame's worth of quads the way a battle queues them: runs of one sheet and one
  // blend mode, spread over layers.
  void Queue(int count, bool small) {
    const float k = small ? 0.125f : 1.0f;
    for (int i = 0; i < count; ++i) {
      const int run = i / 8;
      const float x = float((i * 37) % 300), y = float((i * 53) % 220);
      const int32_t layer = (i * 20) / count;  // layers rise through the frame
      const int32_t blend = (i / 32) % 8;
      const uint32_t color = 0xFF000000u | uint32_t(i * 40503u);
      switch (run % 4) {
        case 0:
          alpha->DrawAt(textures[run % 4], color, 0, 0, 32 * k, 48 * k, x, y, (i & 1) ? 1.0f : -1.0f, blend, layer);
          break;
        case 1:
          alpha->Draw(textures[run % 4], color, 16, 16, 16 + 64 * k, 16 + 48 * k, x, y, 1.5f, 1.5f, i * 0.01f, blend,
                      layer, 1);
          break;
        case 2:
          alpha->DrawSkew(textures[run % 4], color, 0, 0, 40 * k, 40 * k, x, y, 4 * k, 1, 1, 0, blend, layer, 0);
          break;
        default:
          alpha->FillRect(color & 0x80FFFFFF, blend, x, y, x + 20 * k, y + 12 * k, layer);
          break;
      }
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_Flush(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.display) {
    state.SkipWithError(("no display: " + scene.error).c_str());
    return;
  }
  const int count = static_cast<int>(state.range(0));
  const bool small = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Queue(count, small);
    state.ResumeTiming();
    scene.alpha->Flush();
    scene.display->Finish();
  }
  state.counters["quads"] = count;
  state.counters["draw_calls"] = scene.display->LastDrawCalls();
}
BENCHMARK(BM_Flush)
    ->ArgNames({"quads", "small"})
    ->Args({2000, 0})
    ->Args({8193, 0})
    ->Args({8193, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

KIRAMETH_BENCHMARK_MAIN();
