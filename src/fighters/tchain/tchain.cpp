#include "fighters/tchain/tchain.h"

#include "fighters/tchain/tchain_data.h"

#include "fighters/common/own_fields.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

TFighterFrame ChainFrame() { return FrameFromRow(*FrameRowOf("Tchain")); }

}  // namespace

Tchain::Tchain(uint8_t player, uint8_t altColour) : Tchain(player, altColour, ChainFrame(), TchainSheetEntries) {}

Tchain::Tchain(uint8_t player, uint8_t altColour, const TFighterFrame& frame, std::span<const TSheetEntry> sheets)
    : TFighter(player, altColour, frame) {
  LoadFiles(TFighterFiles{TchainArchive, TchainPaletteEntry, sheets, TchainEffectWaves, TchainVoiceArchive,
                          TchainVoices},
            altColour);

  TPlayerStatus& s = Self();
  constexpr int32_t normalReach[10] = {0, 54, 62, 75, 59, 67, 76, 61, 65, 65};
  for (int m = 1; m <= 9; ++m) s.NormalReach[m] = normalReach[m];
  constexpr int32_t specialReach[4][4] = {{}, {0, 75, 78, 75}, {0, 999, 999, 999}, {0, 90, 90, 90}};
  for (int g = 1; g <= 3; ++g) {
    for (int v = 1; v <= 3; ++v) s.SpecialReach[g][v] = specialReach[g][v];
  }
  constexpr int32_t aiChoices[7] = {0, 25, 63, 26, 28, 0, 25};
  for (int i = 1; i <= 6; ++i) s.AiMoveChoices[i] = aiChoices[i];
  for (int k = 1; k <= 4; ++k) {
    s.GroundSpecial[k] = 21 + 3 * (k - 1);
    s.AirSpecial[k] = 21 + 3 * (k - 1);
  }
  s.SpecialHasEx[2] = 0;
  s.SpecialHasEx[4] = 0;
  s.MotionMove[2] = 62;
  s.MotionMove[3] = 63;
  constexpr int32_t costs[5][3] = {{}, {20000, 25000, 38000}, {25000, 32000, 40000}, {18000, 20000, 35000},
                                   {28000, 28000, 36000}};
  for (int k = 1; k <= 4; ++k) {
    for (int v = 1; v <= 3; ++v) s.SpecialCost[v][k] = costs[k][v - 1];
  }
  s.SuperCost[1] = 50000;

  OwnFields<TChainFields>(*this);
  ApplyRowSettings(*FrameRowOf("Tchain"));
  StateCells = TchainStateCells();


  ThrowMove.Present = true;
  ThrowMove.Keys = {{2, ChainCell("throw 1"), 2},   {12, ChainCell("throw 2")},  {18, ChainCell("throw miss")},
                    {114, ChainCell("throw 2")},    {126, ChainCell("throw 3")}, {132, ChainCell("throw 4")},
                    {151, ChainCell("throw 3")}};

  ReleaseMoves.ToggleEndFrame = 16;
  ReleaseMoves.SuperVoiceFrame = 5;
  ReleaseMoves.SuperVoice = 55;
  ReleaseMoves.SuperEndFrame = 49;
  SetMoveData();
  SetKinds(ChainKinds());
}

void Tchain::AfterMotions() { DetectMotion4(); }

// Air C with down held is the air spin attack.
int32_t Tchain::AdjustRequestedMove(int32_t move) { return move == 9 && Ctl().AxisY == 1 ? 11 : move; }

void Tchain::DrawHudExtras() {
  const int32_t count = Self().StockCount;
  for (int32_t i = 1; i <= count; ++i) {
    DrawCell(3, 0xFFFFFFFF, ChainCell("stock icon"), StockIconX[Player] + 14 * i * HudSide[Player], 219, 1.0f,
             1.0f, 0.0f, BlendAdd, 202);
  }
}

