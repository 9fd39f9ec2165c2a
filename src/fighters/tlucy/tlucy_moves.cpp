// Tlucy's move dispatch and her normals' own frames (stand A's second swing, the boxes
// that change, crouch C's jump cancel, air B's rank steps).
#include "fighters/tlucy/tlucy.h"
#include "state/game_state.h"

namespace {

// The dive: every variant alike, no voice; the counter stays invulnerable to its end.
constexpr TDiveMove kDive{"ﾊﾙｼﾞｵﾝ"};
constexpr TCounterMove kCounter{"戻り散月", {}, false};

}  // namespace

bool Tlucy::RunMove(int32_t move) {
  if (move >= 1 && move <= 9) {
    if (move == 1) MoveStandA();
    RunNormal(TlucyNormals[move - 1]);
    return true;
  }
  switch (move) {
    case 21:
    case 22:
    case 23:
      MoveRisingBurst();
      return true;
    case 24:
    case 25:
    case 26:
      MoveLeapStrike();
      return true;
    case 27:
    case 28:
    case 29:
      MoveIceShards();
      return true;
    case 30:
    case 31:
    case 32:
      MoveDive(kDive);
      return true;
    case 62:
      MoveAirJump();  // the mid-air turn
      return true;
    case 63:
      MoveWallLeap();  // the rising dash
      return true;
    case 105:
      MoveCounterDash(kCounter);
      return true;
    case 66:
      SuperReincarnation();
      return true;
    default:
      return TAirHangFighter::RunMove(move);
  }
}

// Stand A's second-swing request, before the hit-pause gate: A just pressed on frames 6-14.
void Tlucy::MoveStandA() { SecondSlashRequest(TlucySecondSlash); }

// Crouch C's jump cancel spawns an emitter that lasts (999 frames).
void Tlucy::NormalFrame(int32_t move, int32_t frame, int32_t box) {
  SlashNormalFrame(move, frame, box, TlucySecondSlash, 999);
  if (move == 2 && frame >= 3 && frame <= 6) StepForward(1);
  if (move == 3 && (frame == 1 || frame == 13)) StepForward(1);
}
