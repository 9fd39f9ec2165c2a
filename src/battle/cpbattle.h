// The computer opponent `Tcpbattle` and the training dummy.
//
// Once per frame the computer writes the input byte of each player it drives, exactly
// as a keyboard would: the fighter's ordinary input chain (decoding, motion
// detectors, command interpreter) turns it into actions. It never moves a fighter
// itself. One instance (CpuOpponent) lives with each battle manager.
//
// The computer draws from a generator of its own (CpuRandom), seeded from the
// round's seed at every round reset (SeedCpuRandom). The battle's shared generator
// is left alone, so a match against the computer records and plays back, and plays
// over the network, draw for draw: the computer only runs where the inputs are made.
#pragma once

#include <cstdint>

#include "media/random.h"

// The computer's generator.
extern TRandomGenerator CpuRandom;
// Seeds the computer's generator from the round's seed (Selection.Seed). The round
// reset calls it, after it has seeded the shared generator.
void SeedCpuRandom();

// Plans (`AiState`).
constexpr int32_t aiThink = 0;
constexpr int32_t aiDashForward = 1;
constexpr int32_t aiDashBack = 2;
constexpr int32_t aiFollowUp = 12;

// Frames a changed training option shows its notice.
constexpr int32_t TrainingNoticeFrames = 70;

class Tcpbattle {
 public:
  // The training options start cleared, auto recovery on, down gauge 600, HP 6000.
  Tcpbattle();

  // One frame of the computer for player p (controller types 1..5).
  void ThinkCpu(int32_t p);
  // One frame of the training dummy for player p.
  void TrainingDummyInput(int32_t p);
  // Queues action c for p unless a motion action (code above 20) is still queued.
  void RequestAction(int32_t p, int32_t c);

  // The frame being built: who, level, the frame's number R, press value, and the
  // direction and button states that become the input byte.
  struct TThinkFrame {
    int32_t P = 1;
    int32_t L = 1;
    int32_t R = 0;
    uint8_t Pv = 0;
    uint8_t Up = 0, Right = 0, Left = 0, Down = 0;
    uint8_t A = 0, B = 0, C = 0, D = 0;
    uint8_t Bits() const;
  };
  TThinkFrame Frame;

  // The routines of one frame, on Frame (public for the tests).
  void TryGuard();
  void NeutralThink();
  void AirThink();
  void DashThink();
  void HitThink();
  void ComboThink();
  void PressureThink();
  void FollowUpThink();
  void RunQueuedAction();
  void LevelNoise();
  void RunMotionExecutors();

  int32_t FrameCount[3] = {};     // players 1 and 2
  int32_t MotionStep[4] = {};     // motions 1..3, shared by both players
  uint8_t MotionRequest[4] = {};  // motions 1..3

 private:
  void PressForward();
  void PressBack();
  void ReleaseSides();
  void ToggleUp();
  // Plans 1 and 2: the dash's double tap by the detector's window.
  void DashPlan(int32_t window, bool forward);
  void PressButton(int32_t b);  // 0..3: A..D, with the press value
  bool MotionComplete(int32_t k) const;
  bool AnyMotionComplete() const;
  // The air chain of the combo and pressure routines: A, B, C by reach and rank.
  bool AirChain();
  void AirChainTail();
  // The general block of the neutral routine.
  void NeutralGeneral();
};
