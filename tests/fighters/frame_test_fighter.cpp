/*
 * Implements a fighter whose only job is to leave traces that tests can read back. The constructor
 * loads two sheets and installs three kinds; the framework then calls their init and update
 * routines by slot, and those log slot and age. The overridden state and move dispatchers log each
 * call before passing it on, except for move 1, which ends on its third frame.
 */
#include "fighters/frame_test_fighter.h"

TFrameTestFighter::TFrameTestFighter(uint8_t player, uint8_t altColour, const TFighterFrame& frame)
    : TFighter(player, altColour, frame) {
  LoadSheet(0, "frame.nrla", "body.bmp", "");
  LoadSheet(12, "frame.nrla", "face.bmp", "");
  using F = TFrameTestFighter;
  static constexpr TKindRow kRows[] = {
      {tkStay, Init<&F::InitPlain>(), Update<&F::UpdateStay>(), nullptr},
      {tkSpawner, Init<&F::InitPlain>(), Update<&F::UpdateSpawner>(), nullptr},
      {tkBox, Init<&F::InitBox>(), Update<&F::UpdateBox>(), &ClashOwnerPause},
  };
  SetKinds(kRows);
}

void TFrameTestFighter::InitPlain(int32_t, const TSpawnArgs&) {}

void TFrameTestFighter::InitBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 40, 40, 20, 20);
  o.Damage = a.P4;
  o.Stun = 60;
}

void TFrameTestFighter::UpdateStay(int32_t slot) { Updates.emplace_back(slot, Object(slot).Age); }

void TFrameTestFighter::UpdateSpawner(int32_t slot) {
  Updates.emplace_back(slot, Object(slot).Age);
  if (Object(slot).Age == 1) SpawnObject(tkStay, 0, 0);
}

void TFrameTestFighter::UpdateBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  Updates.emplace_back(slot, o.Age);
  if (HoldObject(slot)) return;
  // At age 5 the slot is marked free, yet HitSequence below is still called in that pass.
  if (o.Age > 4) o.Kind = 0;
  THitSpec hit;
  hit.Damage = o.Damage;
  hit.Stun = o.Stun;
  hit.PushX = 4 * o.Direction;
  hit.HitY = o.Y;
  hit.GuardMask = o.GuardMask;
  if (const auto r = HitSequence(slot, hit)) HitResults.push_back(*r);
}

bool TFrameTestFighter::RunState(int32_t state) {
  if (RecordStates) StatesRun.emplace_back(state, Self().StateFrame);
  // Returning true tells the dispatcher that the state was handled.
  return RunCommonStates ? TFighter::RunState(state) : true;
}

bool TFrameTestFighter::RunMove(int32_t move) {
  MovesRun.push_back(move);
  if (move == 1) {
    if (MoveHeld()) return true;
    if (Self().MoveFrame >= 3) EndMove();
    return true;
  }
  return TFighter::RunMove(move);
}
