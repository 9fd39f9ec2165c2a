// Tchain's class: the files it asks for, its constants, its stock icons and input step.
#include <tuple>

#include "fakes/battle_fakes.h"
#include "fighters/tchain/tchain.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

// Records which sheets a fighter asks for, with their palette entries.
class SheetRequests final : public IBattleCanvas {
 public:
  explicit SheetRequests(RecordingCanvas& inner) : inner_(inner) {}
  void Draw(TTexture* tex, uint32_t colour, float l, float t, float r, float b, float cx, float cy, float sx, float sy,
            float angle, int32_t blend, int32_t layer, uint8_t bilinear) override {
    inner_.Draw(tex, colour, l, t, r, b, cx, cy, sx, sy, angle, blend, layer, bilinear);
  }
  void FillRect(uint32_t colour, int32_t blend, float x1, float y1, float x2, float y2, int32_t layer) override {
    inner_.FillRect(colour, blend, x1, y1, x2, y2, layer);
  }
  TTexture* LoadTextureFromArchive(const std::string& archive, const std::string& entry,
                                   const std::string& palette) override {
    // The triple is stored before the call is passed on, so the list keeps the order in which the
    // fighter asked. LoadTexture forwards without recording, so sheets loaded by plain file name
    // would not show up in Requests.
    Requests.emplace_back(archive, entry, palette);
    return inner_.LoadTextureFromArchive(archive, entry, palette);
  }
  TTexture* LoadTexture(const std::string& file, const std::string& palette) override {
    return inner_.LoadTexture(file, palette);
  }
  void FreeTexture(TTexture*& tex) override { inner_.FreeTexture(tex); }
  std::vector<std::tuple<std::string, std::string, std::string>> Requests;

 private:
  RecordingCanvas& inner_;
};

class TchainTest : public BattleTest {};

TEST_F(TchainTest, AsksForItsSheetsWithTheColourSwapOnTheBodySheetsOnly) {
  for (const uint8_t alt : {0, 1}) {
    SheetRequests sheets(canvas);
    // The fighter's sheet requests go through the global BattleCanvas, so the wrapper has to be in
    // place before Tchain is constructed. The inner scope destroys the fighter while the wrapper
    // is still installed, and the pointer is put back before the wrapper itself goes out of scope;
    // otherwise the global would dangle.
    BattleCanvas = &sheets;
    {
      Tchain f(2, alt);
      const std::string swap = alt != 0 ? "bm01~.bmp" : "";
      const std::string archive = DataDir + "01.nrla";
      using R = std::tuple<std::string, std::string, std::string>;
      // The vectors are compared whole, so an extra, missing or reordered request fails. With alt
      // 1 the first three entries carry the swap name, while the last three pass an empty palette
      // for both values of alt.
      EXPECT_EQ(sheets.Requests, (std::vector<R>{R{archive, "bm010.bmp", swap}, R{archive, "bm011.bmp", swap},
                                                 R{archive, "bm012.bmp", swap}, R{archive, "bm015.bmp", ""},
                                                 R{archive, "bm016.bmp", ""}, R{archive, "01face1.bmp", ""}}));
      EXPECT_NE(f.Sheets[12], nullptr);
      EXPECT_EQ(f.Sheets[5], nullptr);
    }
    BattleCanvas = &canvas;
  }
}

TEST_F(TchainTest, LoadsItsFourEffectWaves) {
  for (const char* w : {"wpan.wav", "wsydon.wav", "wflm.wav", "wshuoo.wav"}) sound.Waves[DataDir + w] = {22050, 100};
  Tchain f(1, 0);
  for (int slot = 0; slot < EffectWaveCount; ++slot) {
    // Each slot is checked both ways: slots 2 to 5 must hold a wave and the others must stay null,
    // so a wave loaded into the wrong slot fails twice.
    EXPECT_EQ(f.EffectWaves[slot] != nullptr, slot >= 2 && slot <= 5) << slot;
  }
}

TEST_F(TchainTest, WritesItsConstants) {
  Tchain f(1, 0);
  const TPlayerStatus& s = PlayerStatus[1];
  EXPECT_EQ(s.NormalReach[1], 54);
  EXPECT_EQ(s.NormalReach[9], 65);
  EXPECT_EQ(s.SpecialReach[1][2], 78);
  EXPECT_EQ(s.SpecialReach[2][3], 999);
  EXPECT_EQ(s.SpecialReach[3][1], 90);
  EXPECT_EQ(s.AiMoveChoices[2], 63);
  EXPECT_EQ(s.AiMoveChoices[5], 0);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(s.GroundSpecial[k], 18 + 3 * k);
    EXPECT_EQ(s.AirSpecial[k], 18 + 3 * k);
  }
  EXPECT_EQ(s.GroundSpecial[5], 0);
  EXPECT_EQ(s.SpecialHasEx[1], 1);
  EXPECT_EQ(s.SpecialHasEx[2], 0);
  EXPECT_EQ(s.SpecialHasEx[4], 0);
  EXPECT_EQ(s.MotionMove[2], 62);
  EXPECT_EQ(s.MotionMove[3], 63);
  EXPECT_EQ(s.SpecialCost[1][1], 20000);
  EXPECT_EQ(s.SpecialCost[3][2], 40000);
  EXPECT_EQ(s.SpecialCost[2][3], 20000);
  EXPECT_EQ(s.SpecialCost[3][4], 36000);
  EXPECT_EQ(s.SpecialCost[1][5], 99999);
  EXPECT_EQ(s.SuperCost[1], 50000);
  EXPECT_EQ(f.AirborneCell, (TRect{101, 201, 151, 301}));
  EXPECT_EQ(f.DefaultCell, (TRect{0, 10, 50, 100}));
  EXPECT_EQ(s.DownShiftY, 8);
  EXPECT_EQ(f.ObjectShiftX, 0);
}

TEST_F(TchainTest, StockIconsRunOutwardFromTheFace) {
  for (const int32_t p : {1, 2}) {
    Tchain f(static_cast<uint8_t>(p), 0);
    PlayerStatus[p].StockCount = 3;
    // Draws left from earlier are dropped, so the list holds just what this one Tick draws.
    canvas.Draws.clear();
    f.Tick();
    std::vector<float> xs;
    for (const auto& d : canvas.Draws) {
      if (d.Layer != 202) continue;
      xs.push_back(d.Cx);
      EXPECT_EQ(d.Cy, 219.0f);
      EXPECT_EQ(d.Blend, BlendAdd);
    }
    // Player 1's icons step 14 to the right from 52. Player 2's are the same places mirrored in a
    // width of 320: 320 - 52 = 268, 320 - 66 = 254, 320 - 80 = 240. The vector also fixes the draw
    // order and the count of three.
    EXPECT_EQ(xs, p == 1 ? (std::vector<float>{52, 66, 80}) : (std::vector<float>{268, 254, 240}));
  }
}

TEST_F(TchainTest, AirCWithDownHeldStartsTheAirSpinInstead) {
  Tchain f(1, 0);
  Tchain g(2, 0);
  TPlayerStatus& s = PlayerStatus[1];
  for (const bool down : {false, true}) {
    // The state is written again for both rounds, because the Tick of the first round may have
    // changed it. Both rounds must start from the same free airborne state, so that the down key
    // is the one difference between request 9 and request 11.
    s.Move = 0;
    s.BasicState = bsAirborne;
    s.StateFrame = 20;
    s.Airborne = 1;
    s.Y = 300;
    PlayerControl[1].ActionRank = 0;
    PlayerControl[1].BufferWindow = 5;
    input.Push(1, static_cast<uint8_t>(inC | (down ? inDown : 0)), 1);
    BattleFrame += 1;
    f.Tick();
    EXPECT_EQ(s.RequestedMove, down ? 11 : 9) << down;
  }
}

}  // namespace
