// A battle of the test fighters on three stages of the fixture data, drawn by the
// program's renderer in a real OpenGL context (the offscreen driver): the picture
// shows the far background copied from the stage surface, the stage's layers, and
// the fighters in front of them. Each picture is saved as a bitmap in the build
// folder (stage_pictures/) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_links.h"
#include "battle/battle_manager.h"
#include "battle/bgd.h"
#include "battle/bsupport.h"
#include "battle/fighter_factory.h"
#include "fakes/driver_startup.h"
#include "fakes/game_sandbox.h"
#include "fakes/laid_fixture.h"
#include "fakes/test_fighter.h"
#include "media/alpha32.h"
#include "media/display_files.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/text_render.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

bool Near(uint32_t a, uint32_t b, int32_t tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t d = static_cast<int32_t>(a >> shift & 0xFF) - static_cast<int32_t>(b >> shift & 0xFF);
    if (std::abs(d) > tolerance) return false;
  }
  return true;
}

// Where the far background's copy puts S0's pixel for screen (x, y) on stages 1, 4
// and 5, with no shake; false where the copy does not reach.
bool FarPixel(int32_t stage, int32_t x, int32_t y, int32_t& sx, int32_t& sy) {
  const int32_t CX = CameraX, CY = CameraY;
  switch (stage) {
    case 1:
      sx = x + CX * 6 / 18, sy = y + CY * 3 / 16;
      return sy < 225;
    case 4:
      sx = x + CX * 4 / 9, sy = y + CY / 3;
      return y < 240 - CY;
    case 5:
      sx = x + CX * 6 / 18, sy = y + CY * 8 / 16;
      return true;
    default:
      return false;
  }
}

// WCAG's relative luminance of a colour 0xRRGGBB, and the contrast ratio of two.
double Luminance(uint32_t rgb) {
  static const std::array<double, 256> linear = [] {
    std::array<double, 256> l{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      l[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return l;
  }();
  return 0.2126 * linear[rgb >> 16 & 0xFF] + 0.7152 * linear[rgb >> 8 & 0xFF] + 0.0722 * linear[rgb & 0xFF];
}
double Contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

// The least contrast a text has with what lies under it for a player to read it, but
// for a lone pixel or two: a point of light under a letter's stroke (stage 3's
// blinking point, drawn in the game's own colour) leaves the letter to be read.
constexpr double kReadable = 4.5;
constexpr size_t kLonePixels = 2;

// A text on the screen: the luminance of its letters at each of their pixels (the
// least and the most where two pieces meet).
using TInk = std::map<std::pair<int32_t, int32_t>, std::pair<double, double>>;
void AddInk(TInk& ink, int32_t x, int32_t y, uint32_t rgb) {
  const double l = Luminance(rgb);
  auto [at, added] = ink.try_emplace({x, y}, l, l);
  at->second = {std::min(at->second.first, l), std::max(at->second.second, l)};
}

// The least contrast of a text with the stage under it (leaving out kLonePixels), and
// where it was.
struct TWorst {
  double Ratio = 1e9;
  int32_t X = 0, Y = 0, CameraX = 0, CameraY = 0;
};

// The least contrast of a text with the picture under it, past kLonePixels, with the
// camera it was drawn at.
TWorst LeastContrast(const TInk& ink, const std::vector<uint32_t>& picture) {
  // The least contrasts, the lowest first.
  std::vector<TWorst> low;
  for (const auto& [at, lit] : ink) {
    const auto [x, y] = at;
    const double ground = Luminance(picture[static_cast<size_t>(y) * PictureWidth + x] & 0xFFFFFFu);
    const double ratio = std::min(Contrast(lit.first, ground), Contrast(lit.second, ground));
    if (low.size() <= kLonePixels || ratio < low.back().Ratio) {
      low.push_back({ratio, x, y, CameraX, CameraY});
      std::sort(low.begin(), low.end(), [](const TWorst& a, const TWorst& b) { return a.Ratio < b.Ratio; });
      if (low.size() > kLonePixels + 1) low.pop_back();
    }
  }
  return low.size() > kLonePixels ? low.back() : TWorst{};
}

// A battle's drawing on the fixture data: the test fighters, the program's renderer on
// the OpenGL display (the offscreen driver), the battle services linked to them.
class StagePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(LayFixture(sandbox_.dir.path(), &error)) << error;
    {
      DriverStartUp quiet;
      display_ = CreateDisplay(DisplayOptions{}, &error);
    }
    ASSERT_TRUE(display_) << error;
    alpha_ = std::make_unique<TAlpha32>(&display_->RenderBackend(), &display_->TextureDevice());
    Alpha32 = alpha_.get();
    DDDD = display_.get();
    LinkBattleServices(&alpha_->TextureList, nullptr);
    SetFighterMaker([](std::string_view, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
      return std::make_unique<TTestFighter>(player, alt);
    });
    support_ = std::make_unique<TBsupport>();
  }
  void TearDown() override {
    support_.reset();
    SetFighterMaker({});
    UnlinkBattleServices();
    Alpha32 = nullptr;
    DDDD = nullptr;
    alpha_.reset();
    display_.reset();
  }
  // The match set-up of a battle of the two test fighters on `stage`.
  static void SetUpMatch(uint8_t stage, uint8_t detail) {
    Settings.DetailLevel = detail;
    BattleInfo.StageKind = stage;
    BattleInfo.SeedCounter = 3;  // rain on stage 1, flakes on stage 4
    MenuChoice.MainMenu = 1;
    MenuChoice.VersusMenu = 1;
    Selection.Players[1].CharId = 0;
    Selection.Players[2].CharId = 1;
    RoundsToWinMatch = 2;
  }

  // Every stage kind at every detail level, drawn alone as each battle frame first draws
  // it, while the stage's animations run and the camera goes over its whole range (with
  // no shake): for each, the least contrast of each text's ink with the stage under it.
  // Each frame starts white, so that a pixel the stage leaves unpainted (where a real
  // frame would show what an earlier one left) counts as white; but stage 8, which draws
  // its far picture faintly over the frame before, is drawn frame after frame from
  // white, and read once the white has faded.
  std::vector<std::pair<std::string, TWorst>> LeastContrastOnEveryStage(
      const std::vector<std::pair<std::string, TInk>>& texts) {
    constexpr int32_t kFrames = 96, kFaded = 120;
    std::vector<std::pair<std::string, TWorst>> least;
    for (uint8_t detail = 1; detail <= 3; ++detail)
      for (uint8_t stage = 0; stage < kStageKinds; ++stage) {
        SetUpMatch(stage, detail);
        TBmana battle;
        const bool keepsFrames = stage == 8 && detail > 1;
        const int32_t from = keepsFrames ? kFaded : 0;
        std::vector<TWorst> worst(texts.size());
        display_->ClearPicture(0xFFFFFF);
        for (int32_t f = 0; f < from + kFrames; ++f) {
          BattleFrame = f;
          CameraX = f * 37 % 181;
          CameraY = BattleInfo.StageTop + f * 53 % (161 - BattleInfo.StageTop);
          ShakeX = ShakeY = 0;
          if (!keepsFrames) display_->ClearPicture(0xFFFFFF);
          BattleDriver->DrawStage();
          alpha_->Flush();
          if (f < from) continue;
          display_->Finish();
          const std::vector<uint32_t> picture = display_->ReadPicture();
          for (size_t t = 0; t < texts.size(); ++t) {
            const TWorst frame = LeastContrast(texts[t].second, picture);
            if (frame.Ratio < worst[t].Ratio) worst[t] = frame;
          }
        }
        for (size_t t = 0; t < texts.size(); ++t)
          least.emplace_back(
              texts[t].first + " on stage " + std::to_string(stage) + " detail " + std::to_string(detail), worst[t]);
      }
    return least;
  }

  GameSandbox sandbox_;
  std::unique_ptr<TDDDD> display_;
  std::unique_ptr<TAlpha32> alpha_;
  std::unique_ptr<TBsupport> support_;
};

TEST_F(StagePictures, BattleOnThreeStagesThroughTheRealRenderer) {
  TDDDD* display = display_.get();
  TAlpha32& alpha = *alpha_;
  const std::string out = std::string(KIRAMETH_BUILD_DIR) + "/stage_pictures/";
  ASSERT_TRUE(files::CreateFolders(out));
  for (uint8_t stage : {uint8_t{1}, uint8_t{4}, uint8_t{5}}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    SetUpMatch(stage, 3);
    TBmana battle;
    BattleRunning = 1;
    display->ClearPicture(0xFF00FF);
    for (int f = 0; f < 160; ++f) {
      battle.Step();
      alpha.Flush();
    }
    display->Finish();
    ASSERT_TRUE(SavePicture(*display, out + "stage" + std::to_string(stage) + ".bmp"));

    const std::vector<uint32_t> picture = display->ReadPicture();
    int32_t far = 0, fighter = 0, unpainted = 0;
    for (int32_t y = 0; y < PictureHeight; ++y) {
      for (int32_t x = 0; x < PictureWidth; ++x) {
        const uint32_t c = picture[static_cast<size_t>(y) * PictureWidth + x] & 0xFFFFFFu;
        int32_t sx = 0, sy = 0;
        const TSurface& s0 = StageSurfaces[0];
        if (FarPixel(stage, x, y, sx, sy) && sx < s0.Width() && sy < s0.Height() && c == s0.Pixel(sx, sy)) ++far;
        if (Near(c, 0x3070D0, 3)) ++fighter;
        if (c == 0xFF00FF) ++unpainted;
      }
    }
    // The far background shows between the layers; the fighters stand in front.
    EXPECT_GT(far, PictureWidth * PictureHeight / 20);
    EXPECT_GT(fighter, 200);
    EXPECT_EQ(unpainted, 0);
  }
}

void ExpectReadable(const std::vector<std::pair<std::string, TWorst>>& least) {
  for (const auto& [where, worst] : least)
    EXPECT_GE(worst.Ratio, kReadable) << where << ": at " << worst.X << "," << worst.Y << " with the camera at "
                                      << worst.CameraX << "," << worst.CameraY;
}

// The training dummy's banner, white at (79,35) in size 9 (its shadow a pixel down and
// right), over the stage: "training "setting" F2 Key to change" and the other modes'.
void AddTrainingBanner(TInk& ink) {
  auto font = text::TextRenderer::Create();
  ASSERT_NE(font, nullptr);
  std::vector<uint32_t> banner(PictureWidth * PictureHeight, 0);
  for (const char* mode : {"setting", "manual", "auto"})
    font->Draw(banner.data(), PictureWidth, PictureHeight, PictureWidth, 79, 35, 9, false, 0x00FFFFFF,
               std::string("training \"") + mode + "\" F2 Key to change");
  font->Draw(banner.data(), PictureWidth, PictureHeight, PictureWidth, 79, 35, 9, false, 0x00FFFFFF, "training replay");
  for (int32_t y = 0; y < PictureHeight; ++y)
    for (int32_t x = 0; x < PictureWidth; ++x)
      if ((banner[static_cast<size_t>(y) * PictureWidth + x] >> 24) >= 0x80) AddInk(ink, x, y, 0xFFFFFF);
  ASSERT_GT(ink.size(), 100u);
}

// The combo counters of "sys.bmp" that stay up over the battle, for both players: the
// hits (digits of 14n,206–14n+14,228 at h, h + 11 and h + 22, y 60; the word
// 140,207–194,229 at h + 55) and the damage (digits of 14n,229–14n+14,255 at d,
// d + 11, d + 22 and d + 33, y 90; the word 140,229–222,255 at d + 79), with h 18 and
// 210, d 14 and 196. Their letters (not their dark shadow) over the stage.
void AddComboCounters(TInk& ink) {
  const auto bytes = files::ReadFile(ExeDir + "dat/sys.bmp", kTestFileLimit);
  ASSERT_TRUE(bytes);
  const std::optional<Bitmap> sys = DecodeBmp(*bytes);
  ASSERT_TRUE(sys);
  // The piece l,t–r,b centred at cx,cy.
  auto piece = [&](int32_t l, int32_t t, int32_t r, int32_t b, int32_t cx, int32_t cy) {
    for (int32_t y = t; y < b; ++y)
      for (int32_t x = l; x < r; ++x) {
        const uint32_t rgb = sys->PixelARGB(x, y) & 0xFFFFFFu;
        if (Luminance(rgb) > 0.2) AddInk(ink, cx - (r - l) / 2 + x - l, cy - (b - t) / 2 + y - t, rgb);
      }
  };
  for (const int32_t h : {18, 210})
    for (int32_t n = 0; n < 10; ++n) {
      for (int32_t k = 0; k < 3; ++k) piece(14 * n, 206, 14 * n + 14, 228, h + 11 * k, 60);
      piece(140, 207, 194, 229, h + 55, 60);
    }
  for (const int32_t d : {14, 196})
    for (int32_t n = 0; n < 10; ++n) {
      for (int32_t k = 0; k < 4; ++k) piece(14 * n, 229, 14 * n + 14, 255, d + 11 * k, 90);
      piece(140, 229, 222, 255, d + 79, 90);
    }
  ASSERT_GT(ink.size(), 1000u);
}

// The texts the game writes over the stage, wherever the camera stands, read on every
// stage; the stages are drawn once for them all.
TEST_F(StagePictures, TheTrainingBannerAndTheComboCountersReadOnEveryStage) {
  std::vector<std::pair<std::string, TInk>> texts{{"the training banner", {}}, {"the combo counters", {}}};
  ASSERT_NO_FATAL_FAILURE(AddTrainingBanner(texts[0].second));
  ASSERT_NO_FATAL_FAILURE(AddComboCounters(texts[1].second));
  ExpectReadable(LeastContrastOnEveryStage(texts));
}

}  // namespace
