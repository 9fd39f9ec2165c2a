// Tchain2's basic states: its intro, its win pose and the airborne landing.
#include "fighters/tchain2/tchain2.h"

#include "media/random.h"
#include "state/game_state.h"

// Tchain's intro; the short one shows Tchain2's own cells of sheet 0.
void Tchain2::StateIntro() {
  Tchain::StateIntro();
  if (Selection.Players[Opponent].CharId == 1 || Self().BasicState != bsIntro) return;
  KeyCells(Self().StateFrame, {{1, C2(c2Intro1), 0},
                               {63, C2(c2Intro2)},
                               {70, C2(c2Intro3)},
                               {85, C2(c2Intro4)},
                               {89, C2(c2Intro5)},
                               {94, C2(c2Intro6)}});
}

void Tchain2::Cell(TChain2Cell role, bool withSheet) {
  if (withSheet) Self().SheetIndex = C2Sheet(role);
  SetSpriteCell(C2(role));
}

void Tchain2::CellShifted(TChain2Cell role, int32_t dx) {
  Self().SheetIndex = C2Sheet(role);
  SetSpriteCellShifted(C2(role), dx);
}

// The one win pose: four cells of sheet 0, then sheet 2; one time in three it stops on
// frame 72, otherwise five more cells to frame 200.
void Tchain2::StateWinPose() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  switch (f) {
    case 1:
      Cell(c2Win1);
      break;
    case 15:
      Cell(c2Win2);
      break;
    case 22:
      Cell(c2Win3);
      break;
    case 36:
      Cell(c2Win4);
      break;
    case 39:
      Cell(c2WinB1);
      break;
    case 45:
      Cell(c2WinB2);
      break;
    case 72:
      if (Random(3) == 0) s.StateFrame = 201;
      break;
    case 74:
      Cell(c2WinB3);
      break;
    case 80:
      Cell(c2WinB4);
      break;
    case 95:
      Cell(c2WinB5);
      PlayVoice(64, 1.0f);
      break;
    case 104:
      Cell(c2WinB6);
      break;
    case 114:
      Cell(c2WinB7);
      break;
    default:
      break;
  }
}
