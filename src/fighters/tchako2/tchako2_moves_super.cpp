// Tchako2's super, the astral flare: she rises while the charge-up runs (the lower her
// HP, the shorter), the flash comes on frame 70, the opponent freezes while the flare
// falls over the whole stage, and she drifts down. HitStunFrames marks a super started
// in the air.
#include "fighters/tchako2/tchako2.h"

#include "media/random.h"
#include "state/game_state.h"

using namespace chako2;

namespace {

// A step of the charge-up: its cell and lean, the sheet where it changes, the flash
// colour (0: none) and, while her HP is below `Below`, the frame it jumps to.
struct TChargeStep {
  int32_t Frame;
  TRect Cell;
  int32_t Shift;
  int32_t Sheet;
  uint32_t FlashColour;
  int32_t Below;
  int32_t JumpTo;
};
constexpr int32_t kAlways = INT32_MAX;
constexpr TChargeStep kChargeSteps[] = {
    {6, ChakoCell("super 1"), -4, 7, 0x11000000, 5000, 11},  {12, ChakoCell("super 2"), -4, -1, 0, 4500, 17},
    {18, ChakoCell("super 3"), -11, -1, 0x22000000, 4000, 23}, {24, ChakoCell("super 4"), -12, -1, 0, 2500, 29},
    {30, ChakoCell("super 3"), -11, -1, 0x33000000, 3000, 36}, {37, ChakoCell("super 4"), -12, -1, 0, 1500, 42},
    {43, ChakoCell("super 2"), -4, -1, 0x44000000, 1000, 62},  {50, ChakoCell("super 1"), -4, -1, 0, kAlways, 58},
    {64, ChakoCell("super 2"), -4, -1, 0x55000000, 500, 69}};

// Her cells after the flash (the fall's from frame 307 are the fog's hop back).
constexpr TKeyCell kFlareKeys[] = {
    {70, ChakoCell("super 3"), -1, -11},  {120, ChakoCell("super 4"), -1, -12}, {130, ChakoCell("super 2"), -1, -4},
    {140, ChakoCell("super 1"), -1, -4},  {150, ChakoCell("super 2"), -1, -4},  {160, ChakoCell("super 3"), -1, -11},
    {170, ChakoCell("super 4"), -1, -12}, {180, ChakoCell("super 2"), -1, -4},  {190, ChakoCell("super 1"), -1, -4},
    {307, Chako2Cell("fog 6"), 1, 3},     {316, Chako2Cell("fog 7")},           {325, Chako2Cell("fog 8")},
    {340, Chako2Cell("fog landing"), -1, 2}};

}  // namespace

void Tchako2::MoveAstralFlare() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& opp = Opp();
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    OpenMove({.Sheet = 1, .Cell = ChakoCell("super hop"), .Rank = 99, .Recovery = s.HP < 3000 ? 18 : 35});
    s.HitStunFrames = 0;
    if (s.Airborne != 0) {
      s.HitStunFrames = 1;
      s.AirTime = 0;
      s.JumpVelocity = 0;
      s.GravityDivisor = 160;
    }
  }
  if (f < 70) {
    for (const TChargeStep& k : kChargeSteps) {
      if (k.Frame != f) continue;
      ApplyKey({k.Frame, k.Cell, k.Sheet, k.Shift});
      if (k.FlashColour != 0) Flash(15, k.FlashColour);
      if (k.Below == kAlways || s.HP < k.Below) s.MoveFrame = k.JumpTo;
    }
    if (s.HitStunFrames == 0) {  // started on the ground: she rises
      s.Y -= 1;
      s.Airborne = 1;
      s.AirTime = 0;
      s.JumpVelocity = 0;
    }
    const int32_t m = s.MoveFrame;
    if ((m & 1) != 0) {
      const int32_t dx = 4 * Random(m + 1);
      SpawnObject(okSparkle, s.X - 2 * m + dx, s.Y - 55, 0, 1.2f);
    }
    if (m % 5 == 0) SpawnObject(okAfterImage, s.X + s.DrawShiftX, s.Y - s.HalfHeight);
    return;
  }
  KeyCells(f, kFlareKeys);
  switch (f) {
    case 70:
      AddCharge(20);
      MoveName = Chako2NameSuper;
      s.Charge = s.Charge / 2;
      StartSuperFlash();
      s.Airborne = 0;
      SpawnObject(okCutIn, 0, 0);
      break;
    case 110:
      EndFlash();
      opp.Frozen = 1;
      opp.ObjectsFrozen = 1;
      s.Airborne = 0;
      s.Invulnerable = 1;
      SystemSound("Explos.wav", 3, 0.8f);
      break;
    case 120:
      SpawnObject(okAstralFlare, 250, 200, 0, 0.5f);
      break;
    case 130:
      opp.Frozen = 0;
      opp.ObjectsFrozen = 0;
      break;
    case 190:
      s.Airborne = 1;
      s.JumpVelocity = 0;
      s.AirTime = -2;
      s.GravityDivisor = 240;
      break;
    case 307:
      s.VelocityX = -2 * s.SpriteDir;
      s.Airborne = 1;
      s.GravityDivisor = 64;
      s.JumpVelocity = -4;
      s.AirTime = -2;
      break;
    case 340:
      s.VelocityX = 0;
      break;
    case 361:  // the sparkle of an odd frame below still comes
      s.Move = 0;
      BattleInfo.FlashTimer = 0;
      EnterState(bsStand);
      break;
    default:
      break;
  }
  if (f >= 301 && f <= 360) s.X += s.VelocityX;
  if ((f < 140 || f > 320) && (f & 1) != 0) {
    const int32_t dy = 3 * Random(61);
    const int32_t dx = 5 * Random(61);
    SpawnObject(okSparkle, s.X - 150 + dx, s.Y - dy, 0, 1.4f);
  }
}
