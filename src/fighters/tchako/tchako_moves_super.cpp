// Tchako's super: a tornado lifts the opponent, ice pillars fall on it while it hangs
// in the air, and a thunderbolt finishes it. Its objects set SuperStage; HitStunFrames
// counts the passes of the tornado loop.
#include "fighters/tchako/tchako.h"

#include "state/game_state.h"

using namespace chako;

namespace {

// The cells of the super by frame (with the sheet where it changes and the lean).
constexpr TKeyCell kSuperKeys[] = {
    {1, ChakoCell("super hop"), 1},
    {6, ChakoCell("super 1"), 7, -4},
    {22, ChakoCell("super 2"), -1, -4},
    {28, ChakoCell("super 3"), -1, -11},
    {34, ChakoCell("super 4"), -1, -12},
    {38, ChakoCell("super 3"), -1, -11},
    {42, ChakoCell("super 4"), -1, -12},
    {48, ChakoCell("super 2"), -1, -4},
    {54, ChakoCell("super 1"), -1, -4},
    {62, ChakoCell("super 2"), -1, -4},
    {67, ChakoCell("super 3"), -1, -11},
    {72, ChakoCell("super 4"), -1, -12},
    {77, ChakoCell("super 5"), -1, -9},
    {83, ChakoCell("super 6"), -1, -12},
    {89, ChakoCell("super 7"), -1, -4},
    {96, ChakoCell("super 8"), -1, -4},
    {101, ChakoCell("super 3"), -1, -11},
    {106, ChakoCell("super 4"), -1, -12},
    {201, ChakoCell("super pillars 1"), 1, 0},
    {203, ChakoCell("super pillars 2"), -1, 0},
    {205, ChakoCell("super pillars 3"), -1, 0},
    {215, ChakoCell("super pillars 4"), 2, 0},
    {220, ChakoCell("super pillars 5"), -1, 0},
    {301, ChakoCell("super finish"), 1, 0},
    {306, ChakoCell("super land 1"), 2, 0},
    {310, ChakoCell("super bolt 1"), 7, 0},
    {328, ChakoCell("super bolt 2"), -1, 4},
    {340, ChakoCell("super bolt 3"), -1, 3},
    {380, ChakoCell("super land 1"), 2, 0},
    {386, ChakoCell("super land 2")},
    {392, ChakoCell("super end"), 0},
};

}  // namespace

// A pillar falls on the opponent.
void Tchako::DropPillar() {
  SpawnObject(okSuperPillar, Opp().X, 325, 1, 0);
  SystemSound("wbom09.wav", 3, 1.4f);
}

void Tchako::SuperTryDisaster() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& opp = Opp();
  const int32_t f = s.MoveFrame;
  KeyCells(f, kSuperKeys);
  switch (f) {
    // Phase 1: the wind-up and the flash.
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Recovery = 20};
      OpenMove(kOpening);
      Own.SuperStage = 0;
      s.Airborne = 1;
      s.AirTime = -4;
      s.JumpVelocity = -4;
      break;
    }
    case 20:
      AddCharge(20);
      MoveName = ChakoNameSuper;
      s.Charge = s.Charge / 2;
      StartSuperFlash();
      SpawnObject(okCutIn, 0, 0);
      break;
    case 60:
      EndFlash();
      s.JumpVelocity = 0;
      s.AirTime = -2;
      s.GravityDivisor = 200;
      s.Invulnerable = 1;
      Flash(120, 0x55000000);
      PlayVoice(60, 1.0f);
      break;
    case 67:
      SpawnObject(okTornado, s.X + 8 * s.SpriteDir, GroundY);
      SystemSound("WindF@11.wav", 3, 1.0f);
      break;
    // Phase 2: the tornado loop.
    case 72:
      s.HitStunFrames = 0;
      break;
    case 106:
      if (s.HitStunFrames > 1 && Own.SuperStage == 0) {
        s.MoveFrame = 394;
      } else if (s.HitStunFrames < 6) {
        s.HitStunFrames += 1;
        s.MoveFrame = 72;
        s.Invulnerable = 0;
      } else {
        s.MoveFrame = 394;
      }
      break;
    // Phase 3: pillars on the hanging opponent.
    case 201:
      Flash(100, 0x332222DD);
      break;
    case 215:
      DropPillar();
      break;
    case 220:
      PlayVoice(61, 1.0f);
      break;
    case 227:
      if (opp.Juggled != 0) {
        const int32_t screenX = opp.X - CameraX;
        if (screenX >= 290 || screenX <= 30 || opp.VelocityX * s.Facing < 0) {
          s.MoveFrame = 300;
        } else {
          DropPillar();
        }
      } else {
        s.MoveFrame = 390;
      }
      break;
    case 233:
      s.MoveFrame = 220;
      break;
    // Phase 4: the finish and the recovery.
    case 301:
      TakeHit(Opponent, HitSuperFinish.NewState, HitSuperFinish.Damage, HitSuperFinish.Stun, -6 * s.SpriteDir, s.Y - 40,
              HitSuperFinish.PushDecay, HitSuperFinish.StunFrames, HitSuperFinish.GuardMask,
              HitSuperFinish.WallPushBack);
      BattleEffects->SpawnEffect(3, opp.X - 9 * s.Facing, opp.Y - 30, s.Facing);
      opp.JumpVelocity = -4;
      opp.HitPause = 5;
      break;
    case 306:
      Flash(80, 0xBB000000);
      break;
    case 332:
      SpawnObject(okSuperBolt, opp.X, 250, 1, 0);
      break;
    case 401:
      s.Move = 0;
      BattleInfo.FlashTimer = 0;
      EnterState(bsStand);
      break;
    default:
      break;
  }
  // Caught by the tornado and falling high enough: on to the pillars.
  if (f >= 71 && f <= 200 && opp.Juggled != 0 && opp.VelocityY > 3 && opp.Y > 156 && Own.SuperStage == 1) {
    s.MoveFrame = 200;
  }
  if (Own.SuperStage > 0) opp.StunGauge -= 2;
}
