// Tsarah's move dispatch, her normals' own frames (stand A's chain, the boxes that
// change, crouch C's jump cancel, air B's rank steps) and the moves around her air
// hang.
#include "fighters/tsarah/tsarah.h"
#include "state/game_state.h"

namespace {

constexpr int32_t kDiveVoices[] = {17, 44, -1};
constexpr int32_t kCounterVoices[] = {5, -1};
constexpr TDiveMove kDive{"ｷﾞﾝｾﾝｶ", kDiveVoices, 19, true};
constexpr TCounterMove kCounter{"戻り散月", kCounterVoices};

}  // namespace

std::span<const TMoveRow> Tsarah::MoveTable() {
  static constexpr TMoveRow kRows[] = {
      MoveRow(1, Routine<&Tsarah::Move1>()),
      NormalMoveRow(2, TsarahNormals[1]),
      NormalMoveRow(3, TsarahNormals[2]),
      NormalMoveRow(4, TsarahNormals[3]),
      NormalMoveRow(5, TsarahNormals[4]),
      MoveRow(6, Routine<&Tsarah::MoveCrouchC>()),
      NormalMoveRow(7, TsarahNormals[6]),
      NormalMoveRow(8, TsarahNormals[7]),
      NormalMoveRow(9, TsarahNormals[8]),
      MoveRows(21, 23, Routine<&Tsarah::MoveHarujion>()),
      MoveRows(24, 26, Routine<&Tsarah::MoveGekkaHijin>()),
      MoveRows(27, 29, Routine<&Tsarah::MoveHirensou>()),
      MoveRow(36, Routine<&Tsarah::Move36>()),
      MoveRow(37, Routine<&Tsarah::Move37>()),
      MoveRow(39, Routine<&Tsarah::Move39>()),
      MoveRows(30, 32, Routine<&Tsarah::MoveGinsenka>()),
      MoveRow(62, Routine<&Tsarah::MoveAirJump>()),
      MoveRow(63, Routine<&Tsarah::MoveWallLeap>()),
      MoveRow(66, Routine<&Tsarah::SuperReincarnation>()),
      MoveRow(105, Routine<&Tsarah::MoveModoriSangetsu>()),
  };
  return kRows;
}

// The standing A's own steps, then its row: unchained it ends after frame 16, chained
// (on from frame 30) after frame 47.
void Tsarah::Move1() {
  MoveStandA();
  RunNormal(Self().MoveFrame > TsarahSingleEnd ? TsarahNormals[0] : TsarahStandASingle);
}

// Crouch C's row; on the frame past its end the jump cancel is tested first (while the
// connection holds), and only without it does she return to the crouch.
void Tsarah::MoveCrouchC() {
  const TNormalMove& m = TsarahNormals[5];
  const TPlayerStatus& s = Self();
  if (s.HitPause <= 0 && s.MoveFrame > m.EndFrame) {
    NormalFrame(m.Move, s.MoveFrame, NoSlot);
    if (s.Move != m.Move) return;
  }
  RunNormal(m);
}

void Tsarah::MoveGinsenka() { MoveDive(kDive); }
void Tsarah::MoveModoriSangetsu() { MoveCounterDash(kCounter); }

// Stand A's chain request, before the hit-pause gate: A just pressed on frames 6-14.
void Tsarah::MoveStandA() { SecondSlashRequest(TsarahSecondSlash); }

void Tsarah::NormalFrame(int32_t move, int32_t frame, int32_t box) {
  SlashNormalFrame(move, frame, box, TsarahSecondSlash, CancelEmitterLife);
}
