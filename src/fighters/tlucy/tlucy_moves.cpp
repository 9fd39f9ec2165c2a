// Tlucy's move table and her normals' own frames (stand A's second swing, the boxes
// that change, crouch C's jump cancel, air B's rank steps).
#include "fighters/tlucy/tlucy.h"
#include "state/game_state.h"

namespace {

// The dive: every variant alike, no voice, its slide's step also on its last frame; the
// counter stays invulnerable to its end and steps back after each frame's keys.
constexpr TDiveMove kDive{.Name = "ﾊﾙｼﾞｵﾝ"};
constexpr TCounterMove kCounter{.Name = "戻り散月", .SecondDashEndsInvulnerability = false, .StepsBackAfterKeys = true};

}  // namespace

std::span<const TMoveRow> Tlucy::MoveTable() {
  static constexpr TMoveRow kRows[] = {
      MoveRow(1, Routine<&Tlucy::MoveStandANormal>()),
      NormalMoveRow(2, TlucyNormals[1]),
      NormalMoveRow(3, TlucyNormals[2]),
      NormalMoveRow(4, TlucyNormals[3]),
      NormalMoveRow(5, TlucyNormals[4]),
      NormalMoveRow(6, TlucyNormals[5]),
      NormalMoveRow(7, TlucyNormals[6]),
      NormalMoveRow(8, TlucyNormals[7]),
      NormalMoveRow(9, TlucyNormals[8]),
      MoveRows(21, 23, Routine<&Tlucy::MoveRisingBurst>()),
      MoveRows(24, 26, Routine<&Tlucy::MoveLeapStrike>()),
      MoveRows(27, 29, Routine<&Tlucy::MoveIceShards>()),
      MoveRows(30, 32, Routine<&Tlucy::MoveHarujion>()),
      MoveRow(62, Routine<&Tlucy::MoveAirJump>()),   // the mid-air turn
      MoveRow(63, Routine<&Tlucy::MoveWallLeap>()),  // the rising dash
      MoveRow(105, Routine<&Tlucy::MoveModoriSangetsu>()),
      MoveRow(66, Routine<&Tlucy::SuperReincarnation>()),
  };
  return kRows;
}

// The standing A's own steps, then its row.
void Tlucy::MoveStandANormal() {
  MoveStandA();
  RunNormal(TlucyNormals[0]);
}

void Tlucy::MoveHarujion() { MoveDive(kDive); }
void Tlucy::MoveModoriSangetsu() { MoveCounterDash(kCounter); }

// Stand A's second-swing request, before the hit-pause gate: A just pressed on frames 6-14.
void Tlucy::MoveStandA() { SecondSlashRequest(TlucySecondSlash); }

// Crouch C's jump cancel spawns an emitter that lasts (999 frames); it is tested on
// crouch C's last frame too, before the return to the crouch. A normal that its own
// step ended (stand A without its second swing) still takes its tail that frame.
void Tlucy::NormalFrame(int32_t move, int32_t frame, int32_t box) {
  SlashNormalFrame(move, frame, box, TlucySecondSlash, 999);
  if (move == 2 && frame >= 3 && frame <= 6) StepForward(1);
  if (move == 3 && (frame == 1 || frame == 13)) StepForward(1);
  const TNormalMove& row = TlucyNormals[static_cast<size_t>(move - 1)];
  if (move == 6 && frame == row.EndFrame && Self().Move == move) ReturnToCrouch();
  if (Self().Move != move) RunNormalTail(row, frame);
}
