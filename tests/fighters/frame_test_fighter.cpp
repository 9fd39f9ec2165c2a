#include "fighters/frame_test_fighter.h"

TFrameTestFighter::TFrameTestFighter(uint8_t player, uint8_t altColour, const TFighterFrame& frame)
    : TFighter(player, altColour, frame) {
  LoadSheet(0, "frame.nrla", "body.bmp", "");
  LoadSheet(12, "frame.nrla", "face.bmp", "");
}

bool TFrameTestFighter::InitObject(int32_t kind, int32_t slot, int32_t x, int32_t y, int32_t p4, TSpawnWord) {
  TBattleObject& o = Object(slot);
  switch (kind) {
    case tkStay:
    case tkSpawner:
      return true;
    case tkBox:
      o.X = x;
      o.Y = y;
      o.Width = 40;
      o.Height = 40;
      o.AnchorX = 20;
      o.AnchorY = 20;
      o.Damage = p4;
      o.Stun = 60;
      return true;
    default:
      return false;
  }
}

bool TFrameTestFighter::UpdateObject(int32_t kind, int32_t slot) {
  TBattleObject& o = Object(slot);
  switch (kind) {
    case tkStay:
      Updates.emplace_back(slot, o.Age);
      return true;
    case tkSpawner:
      Updates.emplace_back(slot, o.Age);
      if (o.Age == 1) SpawnObject(tkStay, 0, 0);
      return true;
    case tkBox:
      Updates.emplace_back(slot, o.Age);
      if (HoldObject(slot)) return true;
      if (o.Age > 4) o.Kind = 0;
      {
        THitSpec hit;
        hit.Damage = o.Damage;
        hit.Stun = o.Stun;
        hit.PushX = 4 * o.Direction;
        hit.HitY = o.Y;
        hit.GuardMask = o.GuardMask;
        if (const auto r = HitSequence(slot, hit)) HitResults.push_back(*r);
      }
      return true;
    default:
      return false;
  }
}

std::optional<TClashReaction> TFrameTestFighter::ClashReactionOf(int32_t kind) {
  if (kind == tkBox) return ClashOwnerPause;
  return std::nullopt;
}

bool TFrameTestFighter::RunState(int32_t state) {
  if (RecordStates) StatesRun.emplace_back(state, Self().StateFrame);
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
