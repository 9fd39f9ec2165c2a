// Tserto's basic states: its stand and walk cycles, its two dashes, the cells its
// common states show, the intro and the win pose, and its voices.
#include "battle/services.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tserto/tserto_data.h"
#include "state/game_state.h"

using namespace serto_rows;

std::span<const TStateRow> Tserto::StateTable() {
  static constexpr TStateRow kRows[] = {
      {bsStand, Routine<&Tserto::StateStandCycle>()},
      {bsWalkForward, Routine<&Tserto::StateWalkForwardCycle>()},
      {bsWalkBack, Routine<&Tserto::StateWalkBackCycle>()},
      {bsDashForward, Routine<&Tserto::StateDash>()},
      {bsBackDash, Routine<&Tserto::StateBackDashHop>()},
  };
  return kRows;
}

// The common states show its cells.
void Tserto::AfterCommonState(int32_t state, bool ran) {
  if (ran) AdjustStateCell(state);
}

void Tserto::StateStandCycle() {
  PlayCycle(StandKeys, StandLength);
  StandInput();
  if (BattleInfo.SlideCount > 0) {
    ApplyVelocityX();
  } else {
    Self().VelocityX = 0;
  }
}

// One pixel more every other battle frame, forward or back.
void Tserto::StateWalkCycle(bool forward) {
  TPlayerStatus& s = Self();
  PlayCycle(forward ? std::span<const TCycleKey>(WalkKeys) : std::span<const TCycleKey>(WalkBackKeys), WalkLength);
  const int32_t halfStep = (FightFrame & 1) * s.SpriteDir;
  if (forward) {
    SetVelocityX(s.SpriteDir, 3);
    s.X += s.VelocityX + halfStep;
    WalkForwardInput();
  } else {
    SetVelocityX(-s.SpriteDir, 7);
    s.X += s.VelocityX - halfStep;
    WalkBackInput();
  }
}

// The forward dash: a crouched start, a fast run from frame 6 that slows on 14 and
// 17, standing after frame 23. A slide keeps its own speed.
void Tserto::StateDash() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  const bool sliding = BattleInfo.SlideCount > 0;
  if (f == 1) {
    s.SpriteDir = s.Facing;
    s.SheetIndex = 0;
    SetSpriteCell(SertoCell("landing"));
    SetVelocityX(0, 7);
    Ctl().ActionRank = 6;
  } else if (f == 6) {
    SetSpriteCell(SertoCell("dash"));
    Ctl().ActionRank = 1;
    if (!sliding) s.VelocityX = 7 * s.SpriteDir;
  } else if (f == 14) {
    if (!sliding) s.VelocityX = 4 * s.SpriteDir;
  } else if (f == 17) {
    SetSpriteCell(SertoCell("prejump"));
    if (!sliding) s.VelocityX = 2 * s.SpriteDir;
  }
  s.X += s.VelocityX;
  if (f >= 6) {
    if ((f & 1) == 1 && s.Y > 360) BattleEffects->SpawnEffect(8, s.X, s.Y, s.Facing);
    if (sliding) SetVelocityX(7 * s.SpriteDir, 1);
  }
  if ((f & 3) == 3) SpawnObject(okAfterImage, s.X - 20 * s.SpriteDir, s.Y - s.HalfHeight, 0, 0);
  if (f > 23) EnterState(bsStand);
}

// The back dash: six frames on the spot (invulnerable from the first in release
// mode), then a run back over frames 7-21, standing after frame 21.
void Tserto::StateBackDashHop() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    s.SpriteDir = s.Facing;
    s.SheetIndex = 0;
    SetSpriteCell(SertoCell("prejump"));
    Ctl().ActionRank = 9;
    if (s.ReleaseMode > 0) s.Invulnerable = 1;
  } else if (f >= 7 && f <= 21) {
    SetSpriteCell(SertoCell("back dash"));
    SetVelocityX(-6 * s.SpriteDir, 1);
    s.X += s.VelocityX;
    if (f % 3 == 1 && s.Y > 360) BattleEffects->SpawnEffect(8, s.X, s.Y, -s.Facing);
  }
  if ((f & 3) == 3) SpawnObject(okAfterImage, s.X + 20 * s.SpriteDir, s.Y - s.HalfHeight, 0, 0);
  if (f > 21) EnterState(bsStand);
}

// Where the common airborne state shares one role between two of Tserto's cells: the
// flight cells by vertical speed and the landing's second cell.
void Tserto::AdjustStateCell(int32_t state) {
  TPlayerStatus& s = Self();
  if (state != bsAirborne || s.BasicState != state) return;
  if (s.StateFrame > Frame().States.JumpFrame && s.StateFrame < 46) {
    s.SheetIndex = 0;
    s.SpriteAngle = 0.0f;
    if (s.VelocityY <= -7) {
      SetSpriteCell(SertoCell("rise fast"));
    } else if (s.VelocityY < 0) {
      SetSpriteCell(s.VelocityX * s.SpriteDir >= 0 ? SertoCell("rise forward") : SertoCell("rise back"));
    } else if (s.VelocityY <= 2) {
      SetSpriteCell(SertoCell("apex"));
    } else {
      SetSpriteCell(SertoCell("fall"));
    }
  } else if (s.StateFrame == 49) {
    SetSpriteCell(SertoCell("landing 2"));
  }
}

void Tserto::StateIntro() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  KeyCells(f, IntroKeys);
  if (f == 27) PlayRandomVoice({39, 40, 45});
  if (f == 58) SpawnObject(serto::okDust, s.X + 52 * s.SpriteDir, 370, -s.Facing, 1.0f);
  if (f == 105) s.DrawShiftY = -1;
  if (f == 110) SetBasicState(bsStand);
}

void Tserto::StateWinPose() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f < 24) SetSpriteCell(DefaultCell);
  KeyCells(f, WinKeys);
  if (f == 58) SpawnObject(serto::okDust, s.X + 52 * s.SpriteDir, 370, -s.Facing, 1.0f);
  if (f == 83) PlayRandomVoice({46, 47});
}

void Tserto::StateVoice(TStateVoice list) {
  switch (list) {
    case TStateVoice::HitWhileBusy:
      PlayRandomVoice({12, 13, 16});
      break;
    case TStateVoice::Hit:
      PlayRandomVoice({12, 13, 16, -1, -1});
      break;
    case TStateVoice::LaunchKo:
      PlayRandomVoice({22, 23, -1});
      break;
    case TStateVoice::Launch:
      PlayRandomVoice({13, 14, 15, -1, -1, -1});
      break;
    case TStateVoice::JustDefence:
      PlayRandomVoice({7, -1, -1, -1});
      break;
    case TStateVoice::AirRecovery:
      PlayRandomVoice({17, 18, 11, -1});
      break;
    case TStateVoice::Knockdown:
      break;
  }
}
