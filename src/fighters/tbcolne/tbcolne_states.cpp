// TBcolne's basic states. The stand, the walks and the crouch are her own; the jump
// with its second jump, the glide and the vanishing back dash are the framework's air
// pieces with her values (the flight and vanishing cells her first version's); the
// landing, the guard and damage cells, the intro and the win pose are her first
// version's.
#include "fighters/common/air_states.h"
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tbcolne/tbcolne_data.h"
#include "state/game_state.h"

namespace {

// The idle, 56 frames a cycle.
constexpr TCycleKey kStandCycle[] = {{1, BColneCell("b stand 1")},
                                     {14, BColneCell("b stand 2")},
                                     {24, BColneCell("b stand 3")},
                                     {34, BColneCell("b stand 4")},
                                     {44, BColneCell("b stand 5")}};
// The walk back, 59 frames a cycle (the walk forward is her first version's).
constexpr TCycleKey kWalkBackCycle[] = {
    {1, BColneCell("b walk back 1"), -1, 0},  {11, BColneCell("b walk back 2"), -1, 0},
    {21, BColneCell("b walk back 3"), -1, 0}, {31, BColneCell("b walk back 4"), -1, 0},
    {41, BColneCell("b walk back 5"), -1, 0}, {51, BColneCell("b walk back 6"), -1, 0}};

// The jump: a lower take-off than her first version's, no slowing while the stage
// slides.
constexpr TDoubleJump kJump = [] {
  TDoubleJump j = TcolneJump;
  j.JumpVelocity = -6;
  j.GravityDivisor = 50;
  j.SlideSlowsTakeOff = false;
  return j;
}();

// The forward dash: a fast glide, invulnerable from frame 5 to 60, that holds its
// height and stops early once forward is let go after frame 12.
constexpr TGlideDash kGlide = [] {
  TGlideDash g;
  g.StartCell = ColneCell("glide start");
  g.StartColour = 0xDDEEBBEE;
  g.GlideCell = ColneCell("glide");
  g.Speed = 6;
  g.SlideSpeed = 0;
  g.GlideColour = 0xAACC88CC;
  g.GlideInvulnerable = true;
  g.GlideEnd = 60;
  g.SlowCell = ColneCell("glide slow");
  g.StepCell = BColneCell("glide step");
  g.MovesOnStandFrame = false;
  return g;
}();

// The vanishing back dash: her first version's cells, without stopping on its start.
constexpr TVanishingDash kVanish = [] {
  TVanishingDash v = TcolneVanish;
  v.StopsOnStart = false;
  return v;
}();

}  // namespace

// Her first version's states (the landing, the guard and damage states with her cells)
// with her own in their place.
std::span<const TStateRow> TBcolne::BColneStates() {
  static constexpr TStateRow kOwn[] = {
      {bsStand, Routine<&TBcolne::StateStand>()},
      {bsWalkForward, Routine<&TBcolne::StateWalkForward>()},
      {bsWalkBack, Routine<&TBcolne::StateWalkBack>()},
      {bsCrouch, Routine<&TBcolne::StateCrouch>()},
      {bsAirborne, Routine<&TBcolne::StateAirborne>()},
      {bsDashForward, Routine<&TBcolne::StateDashForward>()},
      {bsBackDash, Routine<&TBcolne::StateBackDash>()},
  };
  static const std::vector<TStateRow> rows = JoinRows<TStateRow>(StateTable(), kOwn);
  return rows;
}

void TBcolne::StateAirborne() { StateDoubleJump(kJump, AirJumpState); }
void TBcolne::StateDashForward() { StateGlideDash(kGlide); }
void TBcolne::StateBackDash() { StateVanishingDash(kVanish); }

// She stands still even while the stage slides.
void TBcolne::StateStand() {
  AirJumpState = 0;
  PlayCycle(kStandCycle, 56);
  StandInput();
  Self().VelocityX = 0;
}

void TBcolne::StateWalkForward() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  PlayCycle(TcolneWalkCycle, 31);
  s.X += s.SpriteDir * 3;
  s.SpriteDir = s.Facing;
  WalkBob(TBcolneWalkBob);
  if (c.AxisX * s.SpriteDir <= 0 || c.KeyDown == 1) {
    EnterState(bsStand);
  }
  if (c.KeyUp == 1) EnterState(bsAirborne);
}

void TBcolne::StateWalkBack() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  PlayCycle(kWalkBackCycle, 59);
  s.X -= s.SpriteDir * 2;
  s.SpriteDir = s.Facing;
  if (c.AxisX * s.SpriteDir >= 0 || c.KeyDown == 1) {
    EnterState(bsStand);
  }
  if (c.KeyUp == 1) EnterState(bsAirborne);
}

void TBcolne::StateCrouch() {
  CrouchCells();
  if (Ctl().KeyDown == 0) EnterState(bsStand);
}

// Neither version of her has voices. Her states ask for the launched state's voice, as
// her first version's do, and for the air recovery's; each request still draws its
// number. The hit stun and the just defence ask for none.
void TBcolne::StateVoice(TStateVoice list) {
  if (list == TStateVoice::AirRecovery) {
    TFighter::StateVoice(list);
    return;
  }
  Tcolne::StateVoice(list);
}
