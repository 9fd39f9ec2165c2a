// Tserto: the fighter class of character 5 (both versions).
//
// Besides the framework's frame, Tserto follows the opponent's HP in release mode:
// every point the opponent loses there also drains its charge (and, in mode 2, its
// meter). Its moves are not built yet: every move ends at once.
#pragma once

#include <cstdint>

#include "fighters/common/fighter.h"
#include "fighters/tserto/tserto_kinds.h"

class Tserto : public TFighter {
 public:
  Tserto(uint8_t player, uint8_t altColour);

  // --- own fields, all 0 at the start ---------------------------------------------
  // The roll switch's grab box caught the opponent; read and cleared by moves 21-23.
  uint8_t GrabConnected = 0;
  // Frames the impact of the big ground blows holds the flames.
  uint8_t ImpactPause = 0;
  // The opponent's HP as last seen in release mode.
  int32_t HpMark = 0;
  // The speed a held opponent is let go with when the holding move is left early.
  int32_t FlingSpeed = 0;

 protected:
  void HashOwnFields(TStateHasher& h) const override;
  void ClearRoundFields() override;
  // The opponent-HP rule after the common release core.
  void ReleaseAfter() override;
  bool RunState(int32_t state) override;
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  bool RunMove(int32_t move) override;

 private:
  void StateStandCycle();
  void StateWalkCycle(bool forward);
  void StateDash();
  void StateBackDashHop();
  // The cells the common states take from a role this class splits in two.
  void AdjustStateCell(int32_t state);
};
