/*
 * Runs one match frame by frame on state shared through globals: player status, camera, battle
 * info and the driver. Construction resets the round before making the fighters, then locks input
 * and settles who controls each side. A step ticks both fighters, separates them and moves the
 * camera, then runs effects and round flow before the gauges.
 */
#include "battle/battle_manager.h"

#include <stdexcept>

#include "battle/bgd.h"
#include "battle/bsupport.h"
#include "battle/cpbattle.h"
#include "battle/fighter_base.h"
#include "battle/fighter_factory.h"
#include "battle/replay_file.h"
#include "media/utils.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

// One step of the camera toward its target: 4, 2 or 1 pixels; the 2-pixel band
// reaches 12 pixels below the target but only 8 above it.
int32_t CameraStep(int32_t at, int32_t target) {
  // For target 100, 75 steps by 4, 87 by 2 and 88 by 1, while 108 steps by -1 and 109 by -2. A
  // step is never longer than the distance left, so the camera cannot overshoot.
  if (at < target - 24) return 4;
  if (at < target - 12) return 2;
  if (at < target) return 1;
  if (at > target + 24) return -4;
  if (at > target + 8) return -2;
  if (at > target) return -1;
  return 0;
}

TRect PushBox(int32_t x, int32_t top, int32_t halfHeight) {
  // With x 200, top 100 and half height 40 the box spans 186 to 214 across and 100 to 160 down.
  return TRect{x - 14, top, x - 14 + 28, top + 2 * halfHeight - 20};
}

}  // namespace

void ChooseControllerTypes() {
  if (ReplayPlayback != 0) {
    for (int p = 1; p <= 2; ++p) PlayerControl[p].ControllerType = Selection.Players[p].Controller;
    return;
  }
  TPlayerControl& c1 = PlayerControl[1];
  TPlayerControl& c2 = PlayerControl[2];
  if (MenuChoice.MainMenu == 0) {
    c1.ControllerType = Selection.Players[1].Controller;
    c2.ControllerType = Selection.Players[2].Controller;
  } else {
    const int32_t cpu = CpuLevelInRange();
    switch (MenuChoice.VersusMenu) {
      case 0:
        c1.ControllerType = ctHuman;
        c2.ControllerType = MenuChoice.BattleMenu == 1 ? ctDummy : cpu;
        break;
      case 1:
        c1.ControllerType = c2.ControllerType = ctHuman;
        break;
      case 2:
        c1.ControllerType = c2.ControllerType = cpu;
        break;
      default:
        break;
    }
  }
  // A versus choice outside 0 to 2 sets nothing above, so the types already in force are copied.
  for (int p = 1; p <= 2; ++p) Selection.Players[p].Controller = static_cast<int16_t>(PlayerControl[p].ControllerType);
}

TBmana::TBmana() {
  if (Bsupport == nullptr) throw std::runtime_error("the battle support object is missing");
  BattleDriver = new TBGd();
  CpuOpponent = new Tcpbattle();
  try {
    Bsupport->ResetRound(true);
    const TPlayerSetup& p1 = Selection.Players[1];
    const TPlayerSetup& p2 = Selection.Players[2];
    // Player 2 wears the alternate colours exactly when both chose the same character,
    // whatever their version bytes.
    const uint8_t alt2 = p1.CharId == p2.CharId ? 1 : 0;
    Fighter1 = CreateFighter(p1.CharId, p1.Variant, 1, 0);
    Fighter2 = CreateFighter(p2.CharId, p2.Variant, 2, alt2);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the raw globals are freed and nulled
    // here.
    Fighter1.reset();
    Fighter2.reset();
    delete BattleDriver;
    BattleDriver = nullptr;
    delete CpuOpponent;
    CpuOpponent = nullptr;
    throw;
  }
  PlayerControl[1].InputLocked = PlayerControl[2].InputLocked = 1;
  ChooseControllerTypes();
  BattleManagerAlive = 1;
}

TBmana::~TBmana() {
  // The fighters go first, while the driver and its effects still exist.
  Fighter1.reset();
  Fighter2.reset();
  delete BattleDriver;
  BattleDriver = nullptr;
  delete CpuOpponent;
  CpuOpponent = nullptr;
  BattleManagerAlive = 0;
}

void TBmana::SetHP(int32_t player, int32_t hp) {
  if (player == 1 || player == 2) PlayerStatus[player].HP = hp;
}

void TBmana::Step() {
  BattleFrame += 1;
  BattleDriver->DrawStage();
  ShakeX = ShakeY = 0;
  Fighter1->Tick();
  Fighter2->Tick();
  SeparateAndFollow();
  BattleDriver->UpdateEffects();
  BattleDriver->RoundFlow();
  BattleDriver->DrawWeather();
  DrawGauges();
  // Counted down after both ticks, so the countdown never falls between one fighter's tick and the
  // other's.
  if (BattleInfo.HitStop > 0) BattleInfo.HitStop -= 1;
  AdvanceFightClock();
  Bsupport->TickCooldowns();
}

void TBmana::SeparateAndFollow() {
  TPlayerStatus& s1 = PlayerStatus[1];
  TPlayerStatus& s2 = PlayerStatus[2];
  if (s1.NoPush == 0 && s2.NoPush == 0) {
    // Each box from the opponent's position as the other fighter cached it at the
    // start of its tick.
    const TRect box2 = PushBox(Fighter1->OppX, Fighter1->OppBodyTop, s2.HalfHeight);
    const TRect box1 = PushBox(Fighter2->OppX, Fighter2->OppBodyTop, s1.HalfHeight);
    if (RectsOverlap(box1, box2)) {
      // The gap widens by 4 pixels a frame; fighters at the same X have no side to go to and stay
      // put.
      if (s2.X < s1.X) {
        s1.X += 2;
        s2.X -= 2;
      } else if (s2.X > s1.X) {
        s1.X -= 2;
        s2.X += 2;
      }
    }
  }
  // A frozen camera also skips every clamp below, for the fighters as well as the view.
  if (BattleInfo.CameraFreeze > 0) {
    BattleInfo.CameraFreeze -= 1;
    return;
  }
  // Fighters at X 200 and 300 give 90, which puts their midpoint 250 at the middle of a 320-pixel
  // view.
  const int32_t tx = (s1.X + s2.X) / 2 - 160;
  const int32_t ty = (s1.Y + s2.Y) / 3 - 81;
  CameraX += CameraStep(CameraX, tx);
  CameraY += CameraStep(CameraY, ty);
  // This uses the camera before its own limits apply: a camera stepping from 0 to -4 lets a
  // fighter reach X 14, not 18.
  for (TPlayerStatus* s : {&s1, &s2}) {
    if (s->X < CameraX + 18) s->X = CameraX + 18;
    if (s->X > CameraX + 302) s->X = CameraX + 302;
  }
  if (CameraX < 0) CameraX = 0;
  if (CameraX > 180) CameraX = 180;
  if (CameraY < BattleInfo.StageTop) {
    CameraY = BattleInfo.StageTop;
  } else if (CameraY > 160) {
    CameraY = 160;
  }
}
