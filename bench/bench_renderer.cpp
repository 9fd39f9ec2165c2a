// The display's sprite pass against SDL2's own renderer on the same quads, side by side
// in one process on one OpenGL driver (SDL's offscreen video driver: Mesa's software
// renderer unless another is chosen).
//
// BM_RendererSideBySide: a battle-like frame, 2,000 textured quads of 16 to 96 pixels
// from 8 textures of 256 × 256, in 8 runs that take turns between alpha and additive
// blending (10 texture changes in each run), drawn into a 320 × 240 picture that is
// shown in a window of 640 × 480; each frame is presented and finished. The two
// renderers take turns frame by frame, so a load that comes and goes meets both.
//   display_ms      median wall time of a frame of the display (DrawQuads, Present, glFinish)
//   sdl_ms          the same for SDL_RenderGeometry into a 320 × 240 target texture, copied
//                   to the window by SDL_RenderCopy, SDL_RenderPresent, glFinish
//   sdl_over_display  sdl_ms / display_ms: above 1 the display is the faster
// The SDL renderer (its name is printed) batches its draws (SDL_HINT_RENDER_BATCHING).
// Both share the driver's raster threads: the program's own choice (video.h) unless
// LP_NUM_THREADS is set when the benchmark starts.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/display.h"
#include "machine_header.h"

namespace {

constexpr int kTextures = 8, kTextureSide = 256;
constexpr int kQuads = 2000, kRuns = 8, kTextureChangesPerRun = 10;

struct Workload {
  std::vector<std::vector<uint32_t>> Texels;  // 0xAARRGGBB
  std::vector<TRenderQuad> Quads;             // Texture holds the texture's index + 1
  std::vector<int> TextureOf;
};

// Round sprites with soft edges and a few black texels, in eight colours.
Workload MakeWorkload() {
  Workload w;
  std::mt19937 rng(49);
  for (int t = 0; t < kTextures; ++t) {
    std::vector<uint32_t> texels(kTextureSide * kTextureSide);
    for (int y = 0; y < kTextureSide; ++y)
      for (int x = 0; x < kTextureSide; ++x) {
        const int dx = (x % 64) - 32, dy = (y % 64) - 32, d2 = dx * dx + dy * dy;
        const uint32_t a = d2 < 28 * 28 ? 255u : d2 < 32 * 32 ? 128u : 0u;
        const uint32_t r = (x * 7 + t * 40) & 0xFF, g = (y * 5 + t * 70) & 0xFF, b = ((x ^ y) + t * 30) & 0xFF;
        texels[y * kTextureSide + x] = (x + y) % 17 == 0 ? a << 24 : a << 24 | r << 16 | g << 8 | b;
      }
    w.Texels.push_back(std::move(texels));
  }
  std::uniform_int_distribution<int> size(16, 96), colour(128, 255);
  for (int i = 0; i < kQuads; ++i) {
    const int run = i * kRuns / kQuads;
    const int texture = (i * kRuns * kTextureChangesPerRun / kQuads) % kTextures;
    const int qw = size(rng), qh = size(rng);
    const float x = static_cast<float>(std::uniform_int_distribution<int>(-qw / 2, 320 - qw / 2)(rng));
    const float y = static_cast<float>(std::uniform_int_distribution<int>(-qh / 2, 240 - qh / 2)(rng));
    const float u = static_cast<float>(std::uniform_int_distribution<int>(0, kTextureSide - qw)(rng));
    const float v = static_cast<float>(std::uniform_int_distribution<int>(0, kTextureSide - qh)(rng));
    TRenderQuad q;
    const float xs[4] = {x, x + qw, x + qw, x}, ys[4] = {y, y, y + qh, y + qh};
    const float us[4] = {u, u + qw, u + qw, u}, vs[4] = {v, v, v + qh, v + qh};
    for (int c = 0; c < 4; ++c) {
      q.X[c] = xs[c], q.Y[c] = ys[c];
      q.U[c] = us[c] / kTextureSide, q.V[c] = vs[c] / kTextureSide;
    }
    q.Color = static_cast<uint32_t>(colour(rng)) << 24 | static_cast<uint32_t>(colour(rng)) << 16 |
              static_cast<uint32_t>(colour(rng)) << 8 | static_cast<uint32_t>(colour(rng));
    q.SrcBlend = bfSrcAlpha;
    q.DestBlend = run % 2 == 0 ? bfInvSrcAlpha : bfOne;
    w.Quads.push_back(q);
    w.TextureOf.push_back(texture);
  }
  return w;
}

class SdlSide {
 public:
  bool Open(const Workload& w, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    window_ = SDL_CreateWindow("SDL", 0, 0, 640, 480, SDL_WINDOW_OPENGL);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
      error = std::string("SDL renderer: ") + SDL_GetError();
      return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    name_ = info.name;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 320, 240);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    for (const auto& texels : w.Texels) {
      SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         kTextureSide, kTextureSide);
      SDL_UpdateTexture(t, nullptr, texels.data(), kTextureSide * 4);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
      textures_.push_back(t);
    }
    // Runs of one texture and blend, as SDL_RenderGeometry takes them.
    for (size_t i = 0; i < w.Quads.size(); ++i) {
      const TRenderQuad& q = w.Quads[i];
      if (i == 0 || w.TextureOf[i] != w.TextureOf[i - 1] || q.DestBlend != w.Quads[i - 1].DestBlend)
        runs_.push_back({w.TextureOf[i], q.DestBlend == bfOne, {}, {}});
      Run& r = runs_.back();
      const int base = static_cast<int>(r.Vertices.size());
      for (int c = 0; c < 4; ++c) {
        SDL_Vertex v{};
        v.position = {q.X[c], q.Y[c]};
        v.color = {static_cast<Uint8>(q.Color >> 16), static_cast<Uint8>(q.Color >> 8),
                   static_cast<Uint8>(q.Color), static_cast<Uint8>(q.Color >> 24)};
        v.tex_coord = {q.U[c], q.V[c]};
        r.Vertices.push_back(v);
      }
      for (int k : {0, 1, 2, 0, 2, 3}) r.Indices.push_back(base + k);
    }
    return true;
  }
  ~SdlSide() {
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  void Frame() {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Run& r : runs_) {
      SDL_Texture* t = textures_[static_cast<size_t>(r.Texture)];
      SDL_SetTextureBlendMode(t, r.Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer_, t, r.Vertices.data(), static_cast<int>(r.Vertices.size()), r.Indices.data(),
                         static_cast<int>(r.Indices.size()));
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    glFinish();
  }
  const std::string& Name() const { return name_; }

 private:
  struct Run {
    int Texture;
    bool Add;
    std::vector<SDL_Vertex> Vertices;
    std::vector<int> Indices;
  };
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  std::vector<SDL_Texture*> textures_;
  std::vector<Run> runs_;
  std::string name_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_RendererSideBySide(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  std::unique_ptr<TDDDD> display = CreateDisplay({2, false}, &error);
  if (!display) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  auto* displayWindow = static_cast<SDL_Window*>(display->NativeWindow());
  SDL_GLContext displayContext = SDL_GL_GetCurrentContext();
  Workload w = MakeWorkload();
  std::vector<TTexture*> textures;
  for (const auto& texels : w.Texels)
    textures.push_back(display->TextureDevice().CreateTexture(kTextureSide, kTextureSide, texels.data(), false));
  for (size_t i = 0; i < w.Quads.size(); ++i) w.Quads[i].Texture = textures[static_cast<size_t>(w.TextureOf[i])];

  auto sdl = std::make_unique<SdlSide>();
  if (!sdl->Open(w, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto displayFrame = [&] {
    SDL_GL_MakeCurrent(displayWindow, displayContext);
    display->ClearPicture(0);
    display->RenderBackend().DrawQuads(w.Quads, true);
    display->RenderBackend().FrameEnded();
    display->Present();
    display->Finish();
  };
  using Clock = std::chrono::steady_clock;
  auto timed = [](auto&& frame) {
    const auto start = Clock::now();
    frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  for (int i = 0; i < 10; ++i) {  // shaders compiled, caches warm
    timed(displayFrame);
    timed([&] { sdl->Frame(); });
  }
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    const double a = timed(displayFrame);
    const double b = timed([&] { sdl->Frame(); });
    ours.push_back(a);
    theirs.push_back(b);
    state.SetIterationTime((a + b) / 1000.0);
  }
  const double d = Median(ours), s = Median(theirs);
  state.counters["display_ms"] = d;
  state.counters["sdl_ms"] = s;
  state.counters["sdl_over_display"] = d > 0 ? s / d : 0;
  state.SetLabel("SDL renderer " + sdl->Name());
  sdl.reset();
  SDL_GL_MakeCurrent(displayWindow, displayContext);
  for (TTexture* t : textures) display->TextureDevice().DestroyTexture(t);
  display->RenderBackend().FrameEnded();
}
BENCHMARK(BM_RendererSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

KIRAMETH_BENCHMARK_MAIN();
