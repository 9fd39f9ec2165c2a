// The air pieces of the classes that jump twice, glide and vanish (both versions of
// character 8): a jump that can be taken once more in the air, a low glide that holds
// its height, a back dash that fades the body out, lets the player steer it unseen and
// fades it in again, and the bob of the forward walk. Each is a routine of TFighter run
// with a class's cells and values (its state routine calls it with its own table).
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <span>

#include "fighters/common/rows.h"
#include "media/utils.h"

// A cell of the jump's flight, shown while VelocityY >= MinVelocityY (the first row that
// holds, rows from the fastest fall down), with SheetIndex := Sheet unless −1.
struct TFlightCell {
  int32_t MinVelocityY = INT_MIN;
  TRect Cell{};
  int32_t Sheet = -1;
};

// The jump with a second jump in the air (the airborne state). Frames before TakeOffFrame
// crouch for the take-off (TakeOffCell, plain, ActionRank TakeOffRank); TakeOffFrame
// leaves the ground (JumpVelocity, AirTime, GravityDivisor; VelocityX := AxisX × SpeedX,
// × ForwardSpeedX when jumping toward the facing, less AxisX while the stage slides when
// SlideSlowsTakeOff); the flight holds StateFrame at 30, clears Invulnerable and
// ActionRank on ClearFrame and shows the FlightCells by vertical speed; the touch-down
// (the first grounded frame of the flight) goes to frame 46 with TouchDownCell, sheet
// TouchDownSheet, VelocityX 0 and the landing sound; frame 49 shows RecoveryCell and
// frame 52 stands. Every frame but the last, up released and pressed again in the air
// starts the jump over once (the class's tracker: 0 up held since the jump, 1 released,
// 3 used).
struct TDoubleJump {
  TRect TakeOffCell{};
  int32_t TakeOffRank = 8;
  int32_t TakeOffFrame = 4;
  int32_t JumpVelocity = -7;
  int32_t AirTime = -2;
  int32_t GravityDivisor = 48;
  int32_t SpeedX = 3;
  int32_t ForwardSpeedX = 4;
  bool SlideSlowsTakeOff = true;
  int32_t ClearFrame = 8;
  std::span<const TFlightCell> FlightCells{};
  TRect TouchDownCell{};
  int32_t TouchDownShift = -4;
  int32_t TouchDownSheet = 1;
  float TouchDownPitch = 1.2f;
  TRect RecoveryCell{};
  int32_t RecoveryShift = 1;
};

// The low glide (the forward dash). Frame 1: StartCell (plain), ActionRank 9 and, when
// set, BodyColor := StartColour. GlideFrame: the glide's speed (SlideSpeed while the
// stage slides and the fighter is on the ground, when SlideSpeed is not 0), GlideCell
// (plain), ActionRank 1, GlideColour and Invulnerable when set. From GlideFrame + 1 to
// GlideEnd it glides without falling (AirTime −1, JumpVelocity 0); from HoldFrom on,
// forward released jumps to GlideEnd. GlideEnd + 1: SlowCell on SlowSheet at speed 3
// (StartColour again and Invulnerable cleared, when set); GlideEnd + 5: StepCell on
// StepSheet at speed 1; GlideEnd + 10 stands. The slowing frames move the body, the
// standing frame too when MovesOnStandFrame. On every StateFrame with (StateFrame and 7)
// = 7 an after-image AfterImageBack pixels behind, at the body's angle.
struct TGlideDash {
  TRect StartCell{};
  std::optional<uint32_t> StartColour{};
  int32_t GlideFrame = 5;
  TRect GlideCell{};
  int32_t Speed = 5;
  int32_t SlideSpeed = 3;
  std::optional<uint32_t> GlideColour{};
  bool GlideInvulnerable = false;
  int32_t HoldFrom = 13;
  int32_t GlideEnd = 40;
  TRect SlowCell{};
  int32_t SlowSheet = 1;
  TRect StepCell{};
  std::optional<int32_t> StepShift{};
  int32_t StepSheet = 0;
  bool MovesOnStandFrame = true;
  int32_t AfterImageBack = 20;
};

// The vanishing back dash. Frame 1: ActionRank 9 (VelocityX 0 when StopsOnStart); the
// Cells and Colours on their frames. FadeFrame: Invulnerable and Airborne. From
// FadeFrame to FloatTo it floats at its height (AirTime −1, JumpVelocity 0); from
// SteerFrom to SteerTo (unseen) it moves SteerSpeed × AxisX a frame, the direction held;
// SettleFrame: AirTime 0, JumpVelocity 0, Invulnerable again; StandFrame stands.
struct TVanishingDash {
  std::span<const TKeyCell> Cells{};
  std::span<const TColourKey> Colours{};
  bool StopsOnStart = false;
  int32_t FadeFrame = 5;
  int32_t FloatTo = 50;
  int32_t SteerFrom = 24;
  int32_t SteerTo = 39;
  int32_t SteerSpeed = 6;
  int32_t SettleFrame = 52;
  int32_t StandFrame = 56;
};
