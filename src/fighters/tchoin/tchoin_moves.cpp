// Tchoin's normals (moves 1-9, rows of her data) with what the rows do not hold:
// stand C's effect-wave swing and voice, crouch B's second hit box, crouch C's voice and
// jump cancel, and air C's hover with its sparkles.
#include "fighters/tchoin/tchoin.h"
#include "fighters/tchoin/tchoin_data.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace choin;

namespace {

constexpr int32_t kAirCEnd = 47;
// Air C slows her fall to this gravity divisor while it hovers.
constexpr int32_t kHoverGravity = 200;

}  // namespace

void Tchoin::NormalFrame(int32_t move, int32_t f, int32_t) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  switch (move) {
    case 3:
      if (f == 7) {
        EffectSound(cwSwing, 3, 0.8f);
        PlayRandomVoice({5, 5, -1});
      }
      break;
    case 5:
      if (f == 10) {
        SystemSound("wkaze1.wav", 3, 1.0f);
        SpawnObject(okCrouchB, s.X + 31 * s.SpriteDir, s.Y - 29);
      }
      break;
    case 6:
      if (f == 10) PlayRandomVoice({20});
      // Up held after the hit box touched the opponent (hit or guarded) cancels into
      // a jump from its first frame.
      if (f >= 11 && c.KeyUp > 0 && s.MoveHit != 0) {
        EnterState(bsAirborne);
        s.Move = 0;
        Fade(Object(SpawnObject(okAfterImageEmitter, 999, 0))) = 0x88FFFFCC;
        c.ActionRank = 9;
      }
      break;
    case 9:
      if (f == 5) {
        // She stops and sinks slowly; the horizontal speed is kept for frame 20.
        SpawnObject(okAirC, s.X, s.Y);
        s.HitStunFrames = s.VelocityX;
        s.VelocityX = 0;
        s.JumpVelocity = 0;
        s.AirTime = 0;
        s.GravityDivisor = kHoverGravity;
        EffectSound(cwKira, 3, 1.0f);
        PlayRandomVoice({7});
      }
      if (f >= 9 && (f & 3) == 3) {
        const int32_t r1 = Random(29);
        const int32_t r2 = Random(29);
        SpawnObject(okSparkle, s.X - 28 + 2 * r2, s.Y - 4 * r1, 0, 1.0f);
      }
      if (f == 20) s.VelocityX = s.HitStunFrames / 2;
      if (f == kAirCEnd) {
        EndMove();
        RunNormalTail(choin_rows::AirC, f);  // the drift goes on on the frame it ends
      }
      break;
    default:
      break;
  }
}
