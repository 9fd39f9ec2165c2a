// The stages and the weather of the battle driver on the fixture data folder, through
// the program's renderer (recording its quads) and an in-memory display: what each
// stage loads at each detail level, the low detail picture, the draw calls for a
// fixed camera and shake, the random draws of the animations, and the weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/bgd.h"
#include "battle/live_services.h"
#include "battle/records.h"
#include "fakes/battle_fakes.h"
#include "fakes/game_sandbox.h"
#include "fakes/laid_fixture.h"
#include "fakes/memory_display.h"
#include "fakes/temp_dir.h"
#include "media/alpha32.h"
#include "media/archive.h"
#include "media/random.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

// The fixture data folder, built once for these tests.
const std::string& FixtureFolder() {
  static TempDir dir;
  static const bool built = [] {
    std::string error;
    const bool ok = LayFixture(dir.path(), &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }();
  (void)built;
  return dir.path();
}

Bitmap StagePicture(const std::string& archive, const std::string& entry) {
  if (archive.empty()) {
    auto bytes = files::ReadFile(BgDir + entry, kTestFileLimit);
    EXPECT_TRUE(bytes) << entry;
    auto bmp = DecodeBmp(*bytes);
    EXPECT_TRUE(bmp) << entry;
    return bmp ? *bmp : Bitmap{};
  }
  Bitmap b = LoadBitmapFromArchive(BgDir + archive, entry);
  b.ConvertTo24();
  return b;
}

uint32_t Rgb(const Bitmap& b, int32_t x, int32_t y) { return b.PixelARGB(x, y) & 0xFFFFFFu; }

// d + floor((s − d) × m / 256) on each channel.
uint32_t Mixed(uint32_t d, uint32_t s, uint32_t m) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t dv = static_cast<int32_t>(d >> shift & 0xFF);
    const int32_t sv = static_cast<int32_t>(s >> shift & 0xFF);
    const int32_t mv = static_cast<int32_t>(m >> shift & 0xFF);
    const int32_t v = dv + static_cast<int32_t>(std::floor((sv - dv) * mv / 256.0));
    out |= static_cast<uint32_t>(v) << shift;
  }
  return out;
}

struct BlitCall {
  int32_t SrcX, SrcY, W, H, X, Y;
  friend bool operator==(const BlitCall&, const BlitCall&) = default;
};

// The program's canvas, noting the stage archives' textures asked for and the copies.
class StageCanvas final : public IBattleCanvas {
 public:
  explicit StageCanvas(TTextureList& textures) : inner_(textures) {}
  void Draw(TTexture* tex, uint32_t c, float l, float t, float r, float b, float cx, float cy, float sx, float sy,
            float a, int32_t blend, int32_t layer, uint8_t bilinear) override {
    inner_.Draw(tex, c, l, t, r, b, cx, cy, sx, sy, a, blend, layer, bilinear);
  }
  void FillRect(uint32_t c, int32_t blend, float x1, float y1, float x2, float y2, int32_t layer) override {
    inner_.FillRect(c, blend, x1, y1, x2, y2, layer);
  }
  void DrawAt(TTexture* tex, uint32_t c, float l, float t, float r, float b, float x, float y, float dir,
              int32_t blend, int32_t layer) override {
    inner_.DrawAt(tex, c, l, t, r, b, x, y, dir, blend, layer);
  }
  void DrawSkew(TTexture* tex, uint32_t c, float l, float t, float r, float b, float cx, float cy, float skew,
                float sx, float sy, float a, int32_t blend, int32_t layer, uint8_t bilinear) override {
    inner_.DrawSkew(tex, c, l, t, r, b, cx, cy, skew, sx, sy, a, blend, layer, bilinear);
  }
  void DrawQuad(TTexture* tex, uint32_t c, const float (&u)[4], const float (&v)[4], const float (&x)[4],
                const float (&y)[4], int32_t blend, int32_t layer, uint8_t bilinear) override {
    inner_.DrawQuad(tex, c, u, v, x, y, blend, layer, bilinear);
  }
  void Blit(const TSurface& s, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y) override {
    Blits.push_back({srcX, srcY, w, h, x, y});
    inner_.Blit(s, srcX, srcY, w, h, x, y);
  }
  TTexture* LoadTextureFromArchive(const std::string& archive, const std::string& entry,
                                   const std::string& palette) override {
    Loaded.push_back(archive.substr(archive.rfind('/') + 1) + ":" + entry);
    return inner_.LoadTextureFromArchive(archive, entry, palette);
  }
  TTexture* LoadTexture(const std::string& file, const std::string& palette) override {
    return inner_.LoadTexture(file, palette);
  }
  void FreeTexture(TTexture*& tex) override { inner_.FreeTexture(tex); }

  std::vector<std::string> Loaded;
  std::vector<BlitCall> Blits;

 private:
  TRendererCanvas inner_;
};

// One quad as the stage asked for it: texel rectangle, top-left corner, colour.
struct Piece {
  const TTexture* Tex;
  float L, T, R, B, X, Y;
  uint32_t Colour;
};

class Stages : public ::testing::Test {
 protected:
  void SetUp() override {
    files::SetExeDir(FixtureFolder());
    ResetBattleRecords();
    Alpha32 = &alpha;
    DDDD = &display;
    BattleCanvas = &canvas;
    BattleSound = &sound;
    sound.Waves[DataDir + "SplashA1_22.wav"] = {22050, 2205};
    BattleInfo.SeedCounter = 3;
    RandSeed = 12345;
  }
  void TearDown() override {
    driver.reset();
    ResetBattleServices();
    Alpha32 = nullptr;
    DDDD = nullptr;
    SetStageDetailSource(nullptr);
  }

  void Make(int32_t kind, uint8_t detail) {
    driver.reset();
    canvas.Loaded.clear();
    Settings.DetailLevel = detail;
    BattleInfo.StageKind = static_cast<uint8_t>(kind);
    driver = std::make_unique<TBGd>();
  }

  // One stage frame for the camera and shake; the quads in drawing order.
  std::vector<Piece> Frame(int32_t cx, int32_t cy, int32_t sx, int32_t sy) {
    CameraX = cx, CameraY = cy, ShakeX = sx, ShakeY = sy;
    canvas.Blits.clear();
    alpha.Clear();
    BattleFrame += 1;
    driver->DrawStage();
    const size_t framesBefore = display.Backend.Frames.size();
    alpha.Flush();
    std::vector<Piece> out;
    if (display.Backend.Frames.size() == framesBefore) return out;  // nothing was queued
    for (const TRenderQuad& q : display.Backend.LastQuads()) {
      const float w = q.Texture ? static_cast<float>(q.Texture->Width) : 1.0f;
      const float h = q.Texture ? static_cast<float>(q.Texture->Height) : 1.0f;
      out.push_back({q.Texture, q.U[0] * w, q.V[0] * h, q.U[2] * w, q.V[2] * h, q.X[0] - alpha.ScreenOffset,
                     q.Y[0] - alpha.ScreenOffset, q.Color});
    }
    return out;
  }

  GameSandbox sandbox;
  MemoryDisplay display;
  TAlpha32 alpha{&display.Backend, &display.Textures};
  StageCanvas canvas{alpha.TextureList};
  FakeBattleSound sound;
  std::unique_ptr<TBGd> driver;
};

void ExpectPiece(const Piece& p, const TTexture* tex, float l, float t, float r, float b, float x, float y) {
  EXPECT_EQ(p.Tex, tex);
  EXPECT_NEAR(p.L, l, 0.01);
  EXPECT_NEAR(p.T, t, 0.01);
  EXPECT_NEAR(p.R, r, 0.01);
  EXPECT_NEAR(p.B, b, 0.01);
  EXPECT_NEAR(p.X, x, 0.01);
  EXPECT_NEAR(p.Y, y, 0.01);
}

// --- what each stage loads ----------------------------------------------------------

struct LoadCase {
  int32_t Kind;
  uint8_t Detail;
  std::vector<std::string> Textures;
  int32_t W, H;             // S0
  std::string Archive;      // S0's picture: archive ("" for a file) and entry; "" for none
  std::string Entry;
  int32_t Weather;          // with the seed counter 3
  bool Wave;                // stage 4's splash sound
};

TEST_F(Stages, FilesEachStageAsksForAtEachDetailLevel) {
  const std::vector<LoadCase> cases = {
      {0, 3, {}, 500, 400, "", "kousha.bmp", wkFlakes, false},
      {0, 2, {}, 500, 400, "", "kousha.bmp", wkNone, false},
      {0, 1, {}, 500, 400, "", "kousha.bmp", wkNone, false},
      {1, 3, {"01.nrla:bg01b.bmp"}, 380, 225, "01.nrla", "bg01a.bmp", wkRain, false},
      {1, 1, {}, 500, 400, "01.nrla", "bg01.bmp", wkNone, false},
      {2, 2, {"02.nrla:bg02b.bmp", "02.nrla:bg02c.bmp"}, 430, 300, "02.nrla", "bg02a.bmp", wkNone, false},
      {2, 1, {}, 500, 400, "", "", wkNone, false},
      {3, 3, {"03.nrla:bg03b1.bmp", "03.nrla:bg03b2.bmp", "03.nrla:bg03b3.bmp"}, 500, 400, "03.nrla", "bg03a.bmp",
       wkFlakes, false},
      {4, 3,
       {"04.nrla:bg04a.bmp", "04.nrla:bg04b.bmp", "04.nrla:bg04c.bmp", "04.nrla:bg04d.bmp", "04.nrla:bg04e.bmp"},
       400, 280, "04.nrla", "bg04z.bmp", wkFlakes, true},
      {4, 1, {"04.nrla:bg04d.bmp"}, 500, 400, "", "", wkNone, true},
      {5, 3, {"05.nrla:bg05b.bmp"}, 380, 320, "05.nrla", "bg05a.bmp", wkNone, false},
      {5, 1, {}, 500, 400, "05.nrla", "bg05.bmp", wkNone, false},
      {6, 3, {"06.nrla:bg06a.bmp", "06.nrla:bg06b.bmp"}, 10, 10, "", "", wkFlakes, false},
      {6, 1, {}, 500, 400, "06.nrla", "bg06.bmp", wkNone, false},
      {7, 3, {}, 500, 400, "", "bg07.bmp", wkRain, false},
      {7, 1, {}, 500, 400, "", "bg07.bmp", wkNone, false},
      {8, 2, {"08.nrla:bg08a.bmp", "08.nrla:bg08b.bmp"}, 10, 10, "", "", wkNone, false},
      {8, 1, {}, 500, 400, "08.nrla", "bg08.bmp", wkNone, false},
      {9, 3, {}, 500, 400, "", "kousha.bmp", wkFlakes, false},
      {12, 3, {}, 500, 400, "", "", wkNone, false},  // an unknown kind: black and nothing drawn
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.Kind) + " detail " + std::to_string(c.Detail));
    Make(c.Kind, c.Detail);
    EXPECT_EQ(canvas.Loaded, c.Textures);
    const TSurface& s0 = StageSurfaces[0];
    ASSERT_EQ(s0.Width(), c.W);
    ASSERT_EQ(s0.Height(), c.H);
    EXPECT_TRUE(StageSurfaces[1].Empty());
    if (!c.Entry.empty()) {
      const Bitmap want = StagePicture(c.Archive, c.Entry);
      for (auto [x, y] : {std::pair{3, 5}, std::pair{c.W - 1, c.H - 1}, std::pair{170, 120}})
        EXPECT_EQ(s0.Pixel(x, y), Rgb(want, x, y)) << x << "," << y;
    } else if (c.Detail > 1 || c.Kind > 9) {
      EXPECT_EQ(s0.Pixel(c.W - 1, c.H - 1), 0u);
    }
    EXPECT_EQ(driver->WeatherKind, c.Weather);
    EXPECT_EQ(driver->StageWave != nullptr, c.Wave);
    EXPECT_EQ(BattleInfo.StageTop, c.Kind == 3 && c.Detail > 1 ? -40 : 0);
    size_t textures = 0;
    for (TTexture* t : StageTextures) textures += t != nullptr;
    EXPECT_EQ(textures, c.Textures.size());
    if (c.Kind > 9) {
      EXPECT_TRUE(Frame(10, 10, 0, 0).empty());
      EXPECT_TRUE(canvas.Blits.empty());
    }
  }
  driver.reset();
  for (TTexture* t : StageTextures) EXPECT_EQ(t, nullptr);
  EXPECT_TRUE(StageSurfaces[0].Empty());
  EXPECT_EQ(alpha.TextureList.Count(), 0u);
  for (const std::string& line : sandbox.log) {
    EXPECT_EQ(line.find("stage picture"), std::string::npos) << line;
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
  }
}

TEST_F(Stages, WeatherFollowsTheSeedCounter) {
  struct Case {
    int32_t Kind;
    int16_t Counter;
    int32_t Weather;
  };
  for (const Case& c : {Case{0, 4, wkRain}, Case{0, 5, wkFlakes}, Case{1, 4, wkNone}, Case{3, 4, wkNone},
                        Case{4, 6, wkFlakes}, Case{6, 8, wkRain}, Case{7, 8, wkRain}, Case{9, 7, wkFlakes}}) {
    BattleInfo.SeedCounter = c.Counter;
    Make(c.Kind, 3);
    EXPECT_EQ(driver->WeatherKind, c.Weather) << c.Kind << " " << c.Counter;
  }
  // A playback chooses by round 1's seed, the counter that chose while recording.
  ReplayPlayback = 1;
  BattleInfo.SeedCounter = 4;
  Selection.Seed = 0x70000005;
  Make(1, 3);
  EXPECT_EQ(driver->WeatherKind, wkRain);
}

TEST_F(Stages, LowDetailComposesTheLayeredPictures) {
  // Stage 2: the base is widened by a copy of its right edge, then mixed with the sheets.
  Make(2, 1);
  {
    const Bitmap base = StagePicture("02.nrla", "bg02a.bmp");
    const Bitmap sheet = StagePicture("02.nrla", "bg02b.bmp");
    const Bitmap mask = StagePicture("02.nrla", "bg02b_a.bmp");
    // (450, 20) comes from (380, 20) of the base, mixed with (461, 30) of bg02b.
    EXPECT_EQ(StageSurfaces[0].Pixel(450, 20), Mixed(Rgb(base, 380, 20), Rgb(sheet, 461, 30), Rgb(mask, 461, 30)));
    // Where no piece reaches, the base stays.
    EXPECT_EQ(StageSurfaces[0].Pixel(10, 10), Rgb(base, 10, 10));
  }
  // Stage 3: the near rows over the street.
  Make(3, 1);
  {
    const Bitmap base = StagePicture("03.nrla", "bg03a.bmp");
    const Bitmap row = StagePicture("03.nrla", "bg03b2.bmp");
    const Bitmap mask = StagePicture("03.nrla", "bg03b2_a.bmp");
    EXPECT_EQ(StageSurfaces[0].Pixel(300, 270), Mixed(Rgb(base, 300, 270), Rgb(row, 45, 126), Rgb(mask, 45, 126)));
    EXPECT_EQ(StageSurfaces[0].Pixel(300, 50), Rgb(base, 300, 50));
  }
  // Stage 4: the right edge is the base's last hundred columns mirrored.
  Make(4, 1);
  {
    const Bitmap base = StagePicture("04.nrla", "bg04z.bmp");
    for (int32_t i : {0, 50, 99}) EXPECT_EQ(StageSurfaces[0].Pixel(400 + i, 50), Rgb(base, 399 - i, 50)) << i;
  }
}

// --- draw calls ---------------------------------------------------------------------

TEST_F(Stages, Stage1DrawsItsRowsForTheCameraAndShake) {
  Make(1, 2);
  TTexture* T0 = StageTextures[0];
  const std::vector<Piece> q = Frame(100, 30, 3, -2);
  // The far picture: Bounds(33, 0, 320, 225) at (3, -7), cut to the picture.
  ASSERT_EQ(canvas.Blits.size(), 1u);
  EXPECT_EQ(canvas.Blits[0], (BlitCall{33, 7, 317, 218, 3, 0}));
  // Layers 13..17 (the strips), then the four columns on 19; the near row (18) is
  // below the view at this camera.
  ASSERT_EQ(q.size(), 9u);
  ExpectPiece(q[0], T0, 26, 295, 346, 390, 3, 135);  // u = 100·8/34 + 3
  ExpectPiece(q[1], T0, 16, 387, 336, 401, 3, 228);  // (350 − 30)·36/50 − 2
  ExpectPiece(q[2], T0, 13, 400, 333, 414, 3, 246);
  ExpectPiece(q[3], T0, 10, 413, 330, 426, 3, 263);
  ExpectPiece(q[4], T0, 7, 425, 327, 437, 3, 280);
  ExpectPiece(q[5], T0, 2, 0, 30, 239, -84, 57);
  ExpectPiece(q[6], T0, 30, 0, 60, 239, 360, 57);
  ExpectPiece(q[7], T0, 62, 0, 84, 209, -6, 88);
  ExpectPiece(q[8], T0, 85, 0, 106, 209, 289, 88);

  // Low enough, the near row shows; a shake to the left is cut at the texture's edge.
  const std::vector<Piece> low = Frame(0, 100, -4, 0);
  ASSERT_EQ(low.size(), 10u);
  ExpectPiece(low[4], T0, 0, 425, 316, 437, 0, 216);  // u = −4: cut, and moved right by 4
  ExpectPiece(low[5], T0, 0, 437, 320, 512, -4, 225);
  for (const Piece& p : low) {
    EXPECT_GE(std::min(p.L, p.R), 0.0f);
    EXPECT_LE(std::max(p.R, p.L), static_cast<float>(T0->Width));
  }
}

TEST_F(Stages, Stage3UnderTheCameraLimit) {
  Make(3, 3);
  TTexture* T2 = StageTextures[2];
  const std::vector<Piece> q = Frame(40, -40, 0, 2);
  ASSERT_EQ(canvas.Blits.size(), 1u);
  EXPECT_EQ(canvas.Blits[0], (BlitCall{66, 60, 320, 238, 0, 2}));  // bx = 40·8/10 + 34, by = −40·5/10 + 80
  // Layer 9: three lights and the blinking point; 10: the unlit sign; 11: the lit one.
  ASSERT_EQ(q.size(), 6u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(q[i].Tex, T2);
  EXPECT_EQ(q[3].Tex, nullptr);
  EXPECT_EQ(q[3].Colour, 0x9EBBBB88u);  // alpha 2 × (80 − 1)
  ExpectPiece(q[4], T2, 40, 75, 109, 253, 0, 125);
  EXPECT_EQ(q[4].Colour, 0xFFFFFFFFu);
  ExpectPiece(q[5], T2, 160, 75, 229, 253, 0, 125);
  EXPECT_EQ(q[5].Colour, 0x05FFFFFFu);

  // At the lowest level the flat picture is copied; the rows above the stage's top
  // are left out, never read.
  Make(3, 1);
  EXPECT_EQ(BattleInfo.StageTop, 0);
  Frame(40, -40, 0, 2);
  ASSERT_EQ(canvas.Blits.size(), 1u);
  EXPECT_EQ(canvas.Blits[0], (BlitCall{40, 0, 320, 198, 0, 42}));
}

TEST_F(Stages, NothingIsReadOutsideAPicture) {
  // Every stage at every level, for cameras and shakes to the edges (a camera above
  // the stage's top too): each copy stays inside S0 and the picture, each quad's
  // texels inside its texture.
  for (int32_t kind = 0; kind < 10; ++kind) {
    for (uint8_t detail : {uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
      SCOPED_TRACE("stage " + std::to_string(kind) + " detail " + std::to_string(detail));
      Make(kind, detail);
      PlayerStatus[1].X = 250, PlayerStatus[1].Y = 370;
      PlayerStatus[2].X = 300, PlayerStatus[2].Y = 370;
      for (int32_t cx : {0, 90, 180})
        for (int32_t cy : {-40, 0, 80, 160})
          for (int32_t shake : {-8, 8}) {
            for (const Piece& p : Frame(cx, cy, shake, -shake)) {
              if (p.Tex == nullptr) continue;
              EXPECT_GE(std::min(p.L, p.R), -0.01f);
              EXPECT_GE(std::min(p.T, p.B), -0.01f);
              EXPECT_LE(std::max(p.L, p.R), static_cast<float>(p.Tex->Width) + 0.01f);
              EXPECT_LE(std::max(p.T, p.B), static_cast<float>(p.Tex->Height) + 0.01f);
            }
            for (const BlitCall& b : canvas.Blits) {
              EXPECT_TRUE(b.SrcX >= 0 && b.SrcY >= 0 && b.SrcX + b.W <= StageSurfaces[0].Width() &&
                          b.SrcY + b.H <= StageSurfaces[0].Height());
              EXPECT_TRUE(b.X >= 0 && b.Y >= 0 && b.X + b.W <= 320 && b.Y + b.H <= 240);
            }
          }
    }
  }
}

TEST_F(Stages, Stage4SplashesOncePerFall) {
  for (uint8_t detail : {uint8_t{3}, uint8_t{1}}) {
    SCOPED_TRACE(detail);
    Make(4, detail);
    TTexture* T3 = StageTextures[3];
    auto splashes = [&](int32_t cx) {
      std::vector<Piece> found;
      for (const Piece& p : Frame(cx, 130, 0, 0))
        if (p.Tex == T3 && p.T >= 46 && p.L >= 110) found.push_back(p);
      return found;
    };
    PlayerStatus[1].X = 300, PlayerStatus[1].Y = 360;
    PlayerStatus[2].X = 400, PlayerStatus[2].Y = 360;
    EXPECT_TRUE(splashes(100).empty());
    PlayerStatus[1].Y = 370;  // player 1 comes down in the water, player 2 beside it
    PlayerStatus[2].Y = 370;
    std::vector<Piece> s = splashes(100);
    ASSERT_EQ(s.size(), 1u);
    ExpectPiece(s[0], T3, 188, 75, 255, 108, 300 - 100 - 33.5f, 130 * -1 + 361 - 16.5f);
    for (int f = 2; f <= 25; ++f) EXPECT_EQ(splashes(100).size(), 1u) << f;
    EXPECT_TRUE(splashes(100).empty());  // over after 25 frames, and no new one while it stays down
  }
}

TEST_F(Stages, Stage6GroundPieceMovesInSteps) {
  Make(6, 2);
  TTexture* T0 = StageTextures[0];
  PlayerStatus[1].Y = 370;
  PlayerStatus[2].Y = 300;
  for (auto [x, centre] : {std::pair{130, 24}, std::pair{135, 24}, std::pair{136, 36}}) {
    PlayerStatus[1].X = x;
    int pieces = 0;
    for (const Piece& p : Frame(100, 100, 5, 0)) {
      if (p.Tex != T0 || std::fabs(p.T - 406) > 0.01f) continue;
      ++pieces;
      EXPECT_NEAR(p.X, centre - 25.5f, 0.01) << x;
    }
    EXPECT_EQ(pieces, 1);
  }
}

// --- random draws -------------------------------------------------------------------

TEST_F(Stages, AnimationsDrawRandomNumbersByTheStageLevel) {
  struct Case {
    int32_t Kind;
    bool DrawsAt2, DrawsAt3;
  };
  Selection.Seed = BattleInfo.SeedCounter;  // round 1's seed, as a recording keeps it
  auto run = [&]() {
    RandSeed = 99;
    BattleFrame = 0;
    for (int f = 0; f < 200; ++f) {
      Frame(60, 40, 0, 0);
      driver->DrawWeather();
    }
    return RandSeed;
  };
  for (const Case& c : {Case{3, false, true}, Case{5, true, true}, Case{8, true, true}, Case{7, false, true},
                        Case{1, false, true}, Case{2, false, false}}) {
    SCOPED_TRACE(c.Kind);
    ReplayPlayback = 0;
    Make(c.Kind, 1);
    EXPECT_EQ(run(), 99u);
    Make(c.Kind, 2);
    const uint32_t at2 = run();
    EXPECT_EQ(at2 != 99u, c.DrawsAt2);
    Make(c.Kind, 3);
    const uint32_t at3 = run();
    EXPECT_EQ(at3 != 99u, c.DrawsAt3);
    if (c.DrawsAt2 && c.DrawsAt3) {
      EXPECT_NE(at2, at3);  // level 3 draws more
    }
    // A playback of a match recorded at level 3 on a machine set to 1 draws the same
    // numbers as the recording did, and shows the flat picture.
    ReplayPlayback = 1;
    Selection.Reserved2 = 3;
    Make(c.Kind, 1);
    EXPECT_EQ(driver->StageDetail, 3);
    EXPECT_EQ(driver->PictureDetail, 1);
    EXPECT_EQ(run(), at3);
    EXPECT_FALSE(canvas.Blits.empty());
    // An old recording without the level plays at the machine's level.
    Selection.Reserved2 = 0;
    Make(c.Kind, 1);
    EXPECT_EQ(driver->StageDetail, 1);
  }
}

TEST_F(Stages, RecordingKeepsTheLevelAndNetworkSourceWins) {
  Make(0, 2);
  EXPECT_EQ(Selection.Reserved2, 2);
  SetStageDetailSource([]() -> uint8_t { return 3; });  // the host's level on a joiner
  Make(0, 1);
  EXPECT_EQ(driver->StageDetail, 3);
  EXPECT_EQ(driver->PictureDetail, 3);
  EXPECT_EQ(Selection.Reserved2, 3);
}

// --- the weather --------------------------------------------------------------------

TEST_F(Stages, WeatherSetUp) {
  // At the middle level a stage that asks for weather still draws its one number.
  RandSeed = 3;  // the seed counter: round 1's seed
  Random(4);
  const uint32_t afterOne = RandSeed;
  RandSeed = 7;
  Make(7, 2);
  EXPECT_EQ(driver->WeatherKind, wkNone);
  EXPECT_EQ(RandSeed, afterOne);
  RandSeed = 7;
  Make(7, 1);  // no set-up at all
  EXPECT_EQ(RandSeed, 7u);

  Make(7, 3);
  ASSERT_EQ(driver->WeatherKind, wkRain);
  for (const TWeatherParticle& p : driver->WeatherParticles) {
    EXPECT_EQ(p.State, 1);
    EXPECT_EQ(static_cast<int32_t>(p.PX) % 8, 0);
    EXPECT_EQ(static_cast<int32_t>(p.PY) % 10, 0);
    EXPECT_GE(p.VY, 12.0f);
    EXPECT_LE(p.VY, 16.0f);
    EXPECT_FLOAT_EQ(p.VX, -p.VY / 4);
    EXPECT_EQ((390 - p.GroundY) % 7, 0);
    EXPECT_GE(p.GroundY, 320);
    EXPECT_EQ(p.Colour, 0x88FFFFFFu);
  }

  Make(9, 3);
  ASSERT_EQ(driver->WeatherKind, wkFlakes);
  const auto& w = driver->WeatherParticles;
  EXPECT_EQ(w[0].State, 3);
  EXPECT_EQ(w[10].State, 3);
  EXPECT_EQ(w[11].State, 2);
  EXPECT_EQ(w[31].State, 1);
  EXPECT_EQ(w[46].State, 0);
  for (const TWeatherParticle& p : w) {
    EXPECT_FLOAT_EQ(p.VY, p.VX / 2.3f + 1.4f);
    EXPECT_LT(p.VX, 2.0f - (2.0f + p.State) / 2.1f + 0.01f);
    EXPECT_EQ(p.Colour, 0xEEFFFFFFu);
  }
}

TEST_F(Stages, RainFallsSplashesAndWraps) {
  Make(7, 3);
  auto& w = driver->WeatherParticles;
  CameraX = 50, CameraY = 20;
  driver->LastCameraX = 50;
  TWeatherParticle& p = w[0];
  p = {1, 100, 385, -3, 12, 0, 0x88FFFFFFu, 390};
  driver->DrawWeather();
  EXPECT_FLOAT_EQ(p.PX, 97);
  EXPECT_FLOAT_EQ(p.PY, 397);
  driver->DrawWeather();  // below its ground: the splash starts and the drop stops
  EXPECT_EQ(p.State, 2);
  EXPECT_FLOAT_EQ(p.PY, 397);
  for (int f = 0; f < 5; ++f) driver->DrawWeather();
  EXPECT_EQ(p.State, 3);
  while (p.State == 3) driver->DrawWeather();
  EXPECT_EQ(p.State, 1);
  EXPECT_GE(p.PY, 12.0f);  // from the top again, from the same x
  EXPECT_FLOAT_EQ(p.PX, 97 + p.VX);

  // The camera moving right carries the drops left; off one side, in at the other.
  p = {1, -15, 100, 0, 1, 0, 0x88FFFFFFu, 390};
  CameraX = 60;
  driver->DrawWeather();
  EXPECT_FLOAT_EQ(p.PX, 340);
  EXPECT_EQ(driver->LastCameraX, 60);

  // Drawn on layer 90 with the screen blend, at the stage y less the camera.
  alpha.Clear();
  driver->DrawWeather();
  ASSERT_EQ(alpha.QueueCount, WeatherParticleCount);
  EXPECT_EQ(alpha.Queue[0].SortKey >> 32, 90);
  EXPECT_EQ(alpha.Queue[0].BlendMode, BlendScreen);
  EXPECT_EQ(alpha.Queue[0].Texture, EffectTextures[0]);

  // During hit-stop the drops move on even frames only.
  BattleInfo.HitStop = 3;
  p = {1, 100, 100, -3, 12, 0, 0x88FFFFFFu, 390};
  BattleFrame = 5;
  driver->DrawWeather();
  EXPECT_FLOAT_EQ(p.PY, 100);
  BattleFrame = 6;
  driver->DrawWeather();
  EXPECT_FLOAT_EQ(p.PY, 112);
}

TEST_F(Stages, FlakesMeltOnTheirGroundLine) {
  Make(9, 3);
  TWeatherParticle& p = driver->WeatherParticles[0];  // depth 3: ground line 235
  p.PX = 100, p.PY = 234, p.VX = 0, p.VY = 2, p.Timer = 0, p.Colour = 0xEEFFFFFFu;
  driver->DrawWeather();
  EXPECT_EQ(p.Timer, 1);
  EXPECT_EQ(p.Colour, 0xD6FFFFFFu);
  for (int f = 0; f < 8; ++f) driver->DrawWeather();
  EXPECT_EQ(p.Timer, 0);
  EXPECT_FLOAT_EQ(p.PY, -20);
  EXPECT_EQ(p.Colour, 0xEEFFFFFFu);
  driver->DrawWeather();  // above −20 counts as off the top only below it
  EXPECT_FLOAT_EQ(p.PY, -18);
  p.PY = -21, p.VY = 0;
  driver->DrawWeather();
  EXPECT_FLOAT_EQ(p.PY, 230);

  // Depth decides the layer: the far flakes behind the near stage rows, the near in front.
  driver->WeatherParticles[60] = {0, 100, 0, 0, 0, 0, 0xEEFFFFFFu, 0};
  alpha.Clear();
  driver->DrawWeather();
  EXPECT_EQ(alpha.Queue[0].SortKey >> 32, 150);
  EXPECT_EQ(alpha.Queue[60].SortKey >> 32, 9);
  EXPECT_EQ(alpha.Queue[60].Color, 0xDDFFFFFFu);

  // Nothing of the weather is drawn where the picture level is below 3.
  ReplayPlayback = 1;
  Selection.Reserved2 = 3;
  Make(9, 2);
  EXPECT_EQ(driver->WeatherKind, wkFlakes);
  alpha.Clear();
  driver->DrawWeather();
  EXPECT_EQ(alpha.QueueCount, 0);
}

}  // namespace
