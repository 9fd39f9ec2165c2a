// Tchain2's move dispatcher and his own normals: crouching C (the low slide), the
// sliding kick and the command pose; his other normals are rows (tchain2_data.h) run
// with Tchain's hook; the release moves are the framework's with Tchain2's keys.
#include "fighters/tchain2/tchain2.h"

#include "state/game_state.h"

namespace {

constexpr int32_t mvCrouchC = 6;
constexpr int32_t mvAirA = 7;
constexpr int32_t mvAirB = 8;
constexpr int32_t mvAirC = 9;
constexpr int32_t mvSlideKick = 12;
constexpr int32_t mvCommandPose = 101;

}  // namespace

// Tchain's moves with Tchain2's own in their place.
std::span<const TMoveRow> Tchain2::Chain2Moves() {
  static constexpr TMoveRow kOwn[] = {
      MoveRow(mvCrouchC, Routine<&Tchain2::MoveCrouchC>()),
      MoveRow(mvSlideKick, Routine<&Tchain2::MoveSlideKick>()),
      NormalMoveRow(1, Chain2StandA),
      NormalMoveRow(4, Chain2CrouchA),
      NormalMoveRow(5, Chain2CrouchB),
      NormalMoveRow(mvAirA, Chain2AirA),
      NormalMoveRow(mvAirB, Chain2AirB),
      NormalMoveRow(mvAirC, Chain2AirC),
      MoveRow(mvCommandPose, Routine<&Tchain2::MoveCommandPose>()),
      MoveRows(24, 26, Routine<&Tchain2::MoveEnshoHa>()),
      MoveRows(27, 29, Routine<&Tchain2::MoveSanrenge>()),
      MoveRow(mvSuper, Routine<&Tchain2::SuperKinshuSuzaku>()),
      MoveRows(30, 32, Routine<&Tchain2::MoveHold>()),  // no fourth special group: it holds the fighter
      NoRoutine(61, 63),  // no motion moves: the move ends
  };
  static const std::vector<TMoveRow> rows = JoinRows<TMoveRow>(ChainMoves(), kOwn);
  return rows;
}


void Tchain2::ShiftF(int32_t n) { Self().DrawShiftX = n * Self().Facing; }


// Move 6: a low slide with a travelling box; forward held on frame 1 makes it the
// sliding kick.
void Tchain2::MoveCrouchC() {
  if (MoveHeld(11)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1:
      Cell(c2SlideStart);
      s.DrawShiftX = 0;
      AddCharge(5);
      c.ActionRank = 21;
      s.Crouching = 1;
      if (c.AxisX * s.SpriteDir == 1) {
        Cell(c2SlideKickStart);
        LeanForward(3);
        s.Move = mvSlideKick;
      }
      s.RecoveryTimer = 10;
      return;
    case 4:
      Cell(c2Slide1);
      s.Invulnerable = 1;
      return;
    case 8:
      Cell(c2Slide2);
      LeanForward(2);
      return;
    case 9:
    case 10:
    case 12:
    case 13:
      StepForward(3);
      return;
    case 11:
      Cell(c2Slide3);
      LeanForward(6);
      s.Invulnerable = 0;
      SpawnObject(t2LowSlideBox, s.X + 10 * s.SpriteDir, s.Y - 70);
      PlayRandomVoice({2, -1});
      return;
    case 14:
      Cell(c2Slide4);
      LeanForward(4);
      return;
    default:
      break;
  }
  if (f >= 18 && f <= 28) {
    if (!HighJumpOut(false)) c.ActionRank = 9;
  } else if (f >= 29) {
    ReturnToCrouch();
  }
}

// Move 12: the sliding kick, from move 6's first frame.
void Tchain2::MoveSlideKick() {
  if (MoveHeld(11)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  if (f == 7) {
    Cell(c2SlideKick);
    LeanForward(19);
    PlayRandomVoice({2, 3, -1});
  }
  if (f >= 10 && f <= 17) {
    StepForward(4);
    if (f == 10) SpawnObject(t2SlideKickBox, s.X + 31 * s.SpriteDir, s.Y - 10);
  }
  if (f == 19) Ctl().ActionRank = 9;
  if (f == 30) {
    Cell(c2SlideRecovery);
    LeanForward(3);
  }
  if (f >= 20 && f <= 37 && HighJumpOut(false)) return;
  if (f >= 38) ReturnToCrouch();
}

// Move 101: a pose that nothing requests.
void Tchain2::MoveCommandPose() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    AddCharge(2);
    Ctl().ActionRank = 15;
  }
  constexpr int32_t keys[9] = {1, 6, 12, 24, 34, 42, 49, 55, 61};
  for (int i = 0; i < 9; ++i) {
    if (f == keys[i]) Cell(static_cast<TChain2Cell>(c2Pose1 + i));
  }
  if (f >= 74) EndMove(bsStand);
}
