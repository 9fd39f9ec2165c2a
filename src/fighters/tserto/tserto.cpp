// Tserto's class: its files and constants, its own fields and its release-mode step.
#include "fighters/tserto/tserto.h"

#include <algorithm>

#include "fighters/common/own_fields.h"
#include "fighters/tserto/tserto_data.h"

Tserto::Tserto(uint8_t player, uint8_t altColour)
    : TFighter(player, altColour, FrameFromRow(*FrameRowOf("Tserto"), TsertoCellTable)) {
  LoadFiles(TsertoFiles, altColour);
  SetKinds(Kinds);
  SetStates(StateTable());
  SetMoves(MoveTable());

  ApplyConstants(TsertoConstants);
  ApplyRowSettings(*FrameRowOf("Tserto"));

  TStateCells& c = StateCells;
  c.CrouchDown[0] = SertoCell("crouch down");
  c.CrouchDown[1] = SertoCell("crouch half");
  c.PreJump = SertoCell("prejump");
  c.RiseA = SertoCell("rise forward");
  c.RiseB = SertoCell("rise back");
  c.Fall = SertoCell("fall");
  c.Rise = SertoCell("landing");
  c.StandGuard = SertoCell("stand guard");
  c.CrouchGuard = SertoCell("crouch guard");
  c.AirGuard = SertoCell("air guard");
  c.CrouchJustDefence = SertoCell("crouch just defence");
  c.H1 = SertoCell("high hit 1");
  c.H2 = SertoCell("high hit 2");
  c.B1 = SertoCell("body hit 1");
  c.B2 = SertoCell("body hit 2");
  c.C1 = SertoCell("crouch hit 1");
  c.C2 = SertoCell("crouch hit 2");
  c.HitSlide = SertoCell("hit slide");
  c.Flight = SertoCell("launched");
  c.LaunchBounce = SertoCell("bounce");
  c.Tumble = SertoCell("falling");
  c.ShortBody = SertoCell("thrown short");
  c.ThrownLying = SertoCell("thrown lying");
  c.LyingLaunch = SertoCell("lying");
  c.LyingDown = SertoCell("lying down");
  c.GetUp[0] = SertoCell("get up 1");
  c.GetUp[1] = SertoCell("get up 2");
  c.DownTumble[0] = SertoCell("down tumble 1");
  c.DownTumble[1] = SertoCell("down tumble 2");
  c.ThrownPose[2] = SertoCell("down tumble 1");
  c.ThrownPose[3] = SertoCell("down tumble 2");
  c.ThrownPose[4] = SertoCell("thrown high 1");
  c.ThrownPose[5] = SertoCell("thrown high 2");

  SetThrowData();
  SetReleaseData();

  OwnFields<TSertoFields>(*this);
}

// In release mode every HP the opponent has lost since the mark drains its charge
// (one for every nine HP) and, in mode 2, its meter; the mark then follows the
// opponent's HP, whichever way it moved.
void Tserto::ReleaseAfter() {
  const TPlayerStatus& s = Self();
  if (s.ReleaseMode <= 0) return;
  TPlayerStatus& o = Opp();
  const int32_t lost = HpMark - o.HP;
  if (lost > 0) {
    if (s.ReleaseMode == 2) o.Meter -= lost * 110 + 1600;
    o.Charge = std::max(o.Charge - lost / 9, 0);
  }
  HpMark = o.HP;
}

