// Tcolne's basic states. The stand, the walks, the crouch and the landing are her own;
// the jump with its second jump, the glide and the vanishing back dash are the
// framework's air pieces with her values; guard, just defence, hit stun, thrown,
// launched, down and the air recovery are the framework's states with her cells, and the
// round-over state is the framework's (it clears her per-round fields).
#include "fighters/common/air_states.h"
#include "fighters/tcolne/tcolne.h"
#include "fighters/tcolne/tcolne_data.h"
#include "state/game_state.h"

namespace {

// The idle, 69 frames a cycle.
constexpr TCycleKey kStandCycle[] = {
    {1, ColneCell("stand 1"), -1, -4},  {11, ColneCell("stand 2"), -1, -4}, {19, ColneCell("stand 3"), -1, -4},
    {27, ColneCell("stand 4"), -1, -4}, {35, ColneCell("stand 5"), -1, -4}, {43, ColneCell("stand 6"), -1, -4},
    {52, ColneCell("stand 7"), -1, -4}, {61, ColneCell("stand 8"), -1, -4}};
// The walk back, 59 frames a cycle.
constexpr TCycleKey kWalkBackCycle[] = {{1, ColneCell("walk back 1"), -1, 0},  {11, ColneCell("walk back 2"), -1, 0},
                                        {21, ColneCell("walk back 3"), -1, 0}, {31, ColneCell("walk back 4"), -1, 0},
                                        {41, ColneCell("walk back 5"), -1, 0}, {51, ColneCell("walk back 6"), -1, 0}};

// The low glide: it holds its height for up to 40 frames.
constexpr TGlideDash kGlide = [] {
  TGlideDash g;
  g.StartCell = ColneCell("glide start");
  g.GlideCell = ColneCell("glide");
  g.Speed = 5;
  g.SlideSpeed = 3;
  g.GlideEnd = 40;
  g.SlowCell = ColneCell("glide slow");
  g.StepCell = ColneCell("walk back 1");
  g.StepShift = 0;
  g.MovesOnStandFrame = true;
  return g;
}();

constexpr TKeyCell kIntro[] = {
    {1, ColneCell("intro 1"), 2, 0},   {47, ColneCell("intro 2"), -1, -1}, {53, ColneCell("intro 3"), -1, -1},
    {59, ColneCell("pose"), -1, -1},   {65, ColneCell("intro 5"), -1, -1}, {77, ColneCell("intro 6"), 0, -5},
    {85, ColneCell("intro 7"), -1, 0}};
constexpr TKeyCell kWinPose[] = {
    {40, ColneCell("win 1"), -1, -5},  {46, ColneCell("pose"), 2, -5},    {52, ColneCell("win 3"), -1, -4},
    {60, ColneCell("intro 3"), -1, -4}, {66, ColneCell("intro 2"), -1, -5}, {70, ColneCell("win 6"), -1, -3},
    {75, ColneCell("win 7"), -1, 0},    {80, ColneCell("win 6"), -1, -3}};

}  // namespace

std::span<const TStateRow> Tcolne::StateTable() {
  static constexpr TStateRow kRows[] = {
      {bsStand, Routine<&Tcolne::StateStand>()},
      {bsWalkForward, Routine<&Tcolne::StateWalkForward>()},
      {bsWalkBack, Routine<&Tcolne::StateWalkBack>()},
      {bsCrouch, Routine<&Tcolne::StateCrouch>()},
      {bsAirborne, Routine<&Tcolne::StateJump>()},
      {bsDashForward, Routine<&Tcolne::StateGlide>()},
      {bsBackDash, Routine<&Tcolne::StateVanish>()},
      {bsLanding, Routine<&Tcolne::StateLanding>()},
      {bsLaunched, Routine<&Tcolne::StateLaunchedCells>()},
      {bsDown, Routine<&Tcolne::StateDownCells>()},
  };
  return kRows;
}

void Tcolne::StateJump() { StateDoubleJump(TcolneJump, AirJumpState); }
void Tcolne::StateGlide() { StateGlideDash(kGlide); }
void Tcolne::StateVanish() { StateVanishingDash(TcolneVanish); }

void Tcolne::StateStand() {
  TPlayerStatus& s = Self();
  AirJumpState = 0;
  PlayCycle(kStandCycle, 69);
  StandInput();
  if (BattleInfo.SlideCount > 0) {
    ApplyVelocityX();
  } else {
    s.VelocityX = 0;
  }
}

void Tcolne::StateWalkForward() {
  TPlayerStatus& s = Self();
  PlayCycle(TcolneWalkCycle, 31);
  s.VelocityX = 3 * s.SpriteDir;
  s.X += 3 * s.SpriteDir;
  s.SpriteDir = s.Facing;
  WalkBob(TcolneWalkBob);
  WalkForwardInput();
}

void Tcolne::StateWalkBack() {
  TPlayerStatus& s = Self();
  PlayCycle(kWalkBackCycle, 59);
  SetVelocityX(-2 * s.SpriteDir, 7);
  s.X += s.VelocityX;
  WalkBackInput();
}

void Tcolne::StateCrouch() {
  CrouchCells();
  CrouchInput();
}

void Tcolne::CrouchCells() {
  TPlayerStatus& s = Self();
  s.Crouching = 1;
  if (s.StateFrame <= 4) {
    SetSpriteCellShifted(ColneCell("crouch down 1"), 5);
  } else if (s.StateFrame <= 8) {
    SetSpriteCellShifted(ColneCell("crouch down 2"), 5);
  } else {
    SetSpriteCellShifted(ColneCell("crouch"), 0);
  }
}

// The landing after a move keeps its speed, one unit less on every odd frame.
void Tcolne::StateLanding() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    SetSpriteCellShifted(ColneCell("touch-down"), -4);
    s.SheetIndex = 1;
    s.SpriteAngle = 0.0f;
    AirJumpState = 0;
    SystemSound("wsto.wav", 3, 1.0f);
    Ctl().ActionRank = 1;
  } else if (f == 5) {
    SetSpriteCellShifted(ColneCell("land recover"), 1);
  } else if (f == 8) {
    EnterState(bsStand);
  }
  if (f % 2 != 0) {
    if (s.VelocityX > 0) {
      s.VelocityX -= 1;
    } else if (s.VelocityX < 0) {
      s.VelocityX += 1;
    }
  }
  s.X += s.VelocityX;
}

// The guards alternate two cells every two frames; an air guard shows the standing
// ones, the just defence goes by the crouching guard alone. The pose comes before the
// just defence's cancel test, whose StartMove clears the stance again.
void Tcolne::GuardPose(bool /*justDefence*/, bool inAir) {
  TPlayerStatus& s = Self();
  const bool second = (s.StateFrame & 2) == 2;
  if (s.HitStunFrames == 1 && !inAir) {
    SetSpriteCell(second ? ColneCell("crouch guard a") : ColneCell("crouch guard b"));
    s.GuardStance = 2;
  } else {
    SetSpriteCell(second ? ColneCell("guard a") : ColneCell("guard b"));
    s.GuardStance = 1;
  }
  s.SheetIndex = 0;
}

// The framework's launched and down states, then her get-up cells.
void Tcolne::StateWithHerCells(int32_t state) {
  TPlayerStatus& s = Self();
  RunCommonState(state);
  if (s.BasicState != state) return;
  const int32_t g = s.StateFrame - (state == bsLaunched ? 111 : 101);
  if (g >= 16 && g <= 18) {
    SetSpriteCell(ColneCell("get up 1"));
  } else if (g >= 19 && g <= 22) {
    SetSpriteCell(ColneCell("get up 2"));
  }
}

void Tcolne::StateIntro() {
  KeyCells(Self().StateFrame, kIntro);
  if (Self().StateFrame >= 87) EnterState(bsStand);
}

// Frames 1 to 39 keep the cell she had; the last pose then holds for good.
void Tcolne::StateWinPose() {
  TPlayerStatus& s = Self();
  KeyCells(s.StateFrame, kWinPose);
  if (s.StateFrame >= 210) s.StateFrame = 110;
}

// Neither version of her has voices. Of the shared states' requests only the launched
// state's is made, and it still draws its number; the hit stun, the just defence, the
// knock-down and the air recovery ask for none.
void Tcolne::StateVoice(TStateVoice list) {
  if (list == TStateVoice::LaunchKo) {
    PlayRandomVoice({25, 26, -1});
  } else if (list == TStateVoice::Launch) {
    PlayRandomVoice({20, 21, 22, -1, -1, -1});
  }
}
