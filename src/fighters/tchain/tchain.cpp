/*
 * Builds the fighter and supplies a few of the framework's hooks. Both constructors meet in the
 * protected one, which loads the files, applies the constants and row settings, fills the throw
 * and release data, and last installs the kind and move tables. The hooks then work on the live
 * status: one remaps a requested move, one draws the stock row.
 */
#include "fighters/tchain/tchain.h"

#include "fighters/tchain/tchain_data.h"

#include "fighters/common/own_fields.h"
#include "platform/files.h"
#include "state/game_state.h"

Tchain::Tchain(uint8_t player, uint8_t altColour)
    : Tchain(player, altColour, FrameFromRow(*FrameRowOf("Tchain"), TchainCellTable), TchainSheetEntries) {}

Tchain::Tchain(uint8_t player, uint8_t altColour, const TFighterFrame& frame, std::span<const TSheetEntry> sheets)
    : TFighter(player, altColour, frame) {
  LoadFiles(TFighterFiles{TchainArchive, TchainPaletteEntry, sheets, TchainEffectWaves, TchainVoiceArchive,
                          TchainVoices},
            altColour);

  ApplyConstants(TchainConstants);

  OwnFields<TChainFields>(*this);
  // The row name is fixed, so a later version built through this constructor starts from these
  // settings too.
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
  SetMoves(ChainMoves());
}

void Tchain::AfterMotions() { DetectMotion4(); }

// Air C with down held is the air spin attack.
int32_t Tchain::AdjustRequestedMove(int32_t move) { return move == 9 && Ctl().AxisY == 1 ? 11 : move; }

// Icon i stands 14 * i from StockIconX, signed by HudSide; a count of 0 draws nothing.
void Tchain::DrawHudExtras() {
  const int32_t count = Self().StockCount;
  for (int32_t i = 1; i <= count; ++i) {
    DrawCell(3, 0xFFFFFFFF, ChainCell("stock icon"), StockIconX[Player] + 14 * i * HudSide[Player], 219, 1.0f,
             1.0f, 0.0f, BlendAdd, 202);
  }
}

