// Tsarah's move dispatch, her normals' own frames (stand A's chain, the boxes that
// change, crouch C's jump cancel, air B's rank steps) and the moves around her air
// hang.
#include "fighters/tsarah/tsarah.h"
#include "state/game_state.h"

namespace {

constexpr int32_t kDiveVoices[] = {17, 44, -1};
constexpr int32_t kCounterVoices[] = {5, -1};
constexpr TDiveMove kDive{"ｷﾞﾝｾﾝｶ", kDiveVoices};
constexpr TCounterMove kCounter{"戻り散月", kCounterVoices};

}  // namespace

bool Tsarah::RunMove(int32_t move) {
  if (move >= 1 && move <= 9) {
    if (move == 1) MoveStandA();
    RunNormal(TsarahNormals[move - 1]);
    return true;
  }
  switch (move) {
    case 21:
    case 22:
    case 23:
      MoveHarujion();
      return true;
    case 24:
    case 25:
    case 26:
      MoveGekkaHijin();
      return true;
    case 27:
    case 28:
    case 29:
      MoveHirensou();
      return true;
    case 36:
      Move36();
      return true;
    case 37:
      Move37();
      return true;
    case 39:
      Move39();
      return true;
    case 30:
    case 31:
    case 32:
      MoveDive(kDive);
      return true;
    case 62:
      MoveAirJump();
      return true;
    case 63:
      MoveWallLeap();
      return true;
    case 66:
      SuperReincarnation();
      return true;
    case 105:
      MoveCounterDash(kCounter);
      return true;
    default:
      return TAirHangFighter::RunMove(move);
  }
}

// Stand A's chain request, before the hit-pause gate: A just pressed on frames 6-14.
void Tsarah::MoveStandA() { SecondSlashRequest(TsarahSecondSlash); }

void Tsarah::NormalFrame(int32_t move, int32_t frame, int32_t box) {
  SlashNormalFrame(move, frame, box, TsarahSecondSlash, 30);
}
