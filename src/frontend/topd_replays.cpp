// The replay list: one of the 40 slots at a time with the line describing its match;
// A plays round 1 of the slot back as a battle.
#include <string>

#include "battle/records.h"
#include "battle/replay_file.h"
#include "frontend/topd.h"
#include "frontend/topd_draw.h"
#include "media/alpha32.h"
#include "state/game_state.h"

namespace {

int32_t WrapSlot(int32_t slot) {
  slot %= kReplaySlotCount;
  return slot < 0 ? slot + kReplaySlotCount : slot;
}

}  // namespace

bool DescribeReplay(int32_t slot) {
  ReplaySlotTitle.clear();
  TReplayRound round;
  // A file that fails its checks is shown as an empty slot (the reader logs why).
  if (LoadReplayRound(ReplaySlotPath(WrapSlot(slot), 1), round) != ReplayLoad::Loaded) return false;
  ReplayTitleHeader = round.Setup;
  ReplaySlotTitle = ReplayTitle(round.Setup);
  return true;
}

void TopD::StepReplayList() {
  Clock += 1;
  if (Clock >= 100) Clock = 0;
  ReplaySlot = WrapSlot(ReplaySlot);

  const TPlayerControl& c = PlayerControl[1];
  const bool vertical = c.AxisY != 0 && c.AxisYHold % 20 == 1;
  const bool horizontal = c.AxisX != 0 && c.AxisXHold % 20 == 1;
  if (vertical || horizontal) {
    bool moved = false;
    if (c.KeyDown || c.KeyRight) {
      ReplaySlot += c.KeyDown ? 10 : 1;
      if (ReplaySlot >= kReplaySlotCount) ReplaySlot -= kReplaySlotCount;
      moved = true;
    } else if (c.KeyUp || c.KeyLeft) {
      ReplaySlot -= c.KeyUp ? 10 : 1;
      if (ReplaySlot < 0) ReplaySlot += kReplaySlotCount;
      moved = true;
    }
    if (moved) {
      PlaySound(0, 2, 1.0);
      DescribeReplay(ReplaySlot);
    }
  }

  DrawFrame();
  topd::Draw(PictureA, 0x66FFFFFF, 0, 180, 144, 219, 158, 110, 0.8f, 9.1f, 0, BlendDarken, 75);
  AddOverlayText(2, 105, 104, 12, 0xFFFFFF, 0x000000, "ReplayData:" + std::to_string(ReplaySlot));
  AddOverlayText(2, 53, 144, 12, 0xFFFFFF, 0x000000, ReplaySlotTitle);

  if (c.ButtonHold[0] == 1) {
    ReplayRecording = 0;
    Clock = 0;
    // Only a replay that passes every check is taken; otherwise nothing changes.
    if (LoadReplay(ReplaySlotPath(ReplaySlot, 1))) {
      BattleInfo.StageKind = Selection.Stage;
      ReplayPlayback = 1;
      Scene = scStartBattle;
      PlaySound(0, 0, 1.0);
    } else {
      PlaySound(0, 1, 1.0);
    }
  } else if (c.ButtonHold[1] == 1) {
    State = tsBattleMenu;
    Clock = 0;
  }
}
