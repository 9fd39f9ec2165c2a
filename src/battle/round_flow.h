// The round flow of the battle driver (its member `Round`): once per battle frame it
// walks the match through its phases: the round intro (announcer, round and fight
// pictures, the fight clock, unlocking the inputs), the fight (the screen flash), the
// round end after a knock-out (KO pictures, hit-stop, round wins, per-round replay
// file, next round or match end) and, at match end, the result or continue screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/services.h"

struct TTexture;

// Frames the round end keeps waiting for a knocked-out fighter to settle before it
// goes on regardless (a fighter that never settles would hang the round).
constexpr int32_t SettleWaitLimit = 1200;

// What the round flow asks of the battle driver and the support object.
class IRoundFlowHost {
 public:
  virtual ~IRoundFlowHost() = default;
  // The support object's round reset.
  virtual void ResetRound(bool newMatch) = 0;
  // One frame of the result screen and of the continue screen.
  virtual void MatchResult() = 0;
  virtual void ContinueScreen() = 0;
};

class TRoundFlow {
 public:
  // Chooses the voice set from the two fighters of Selection and loads the fight call,
  // the first round call and the two round pictures from the data folder.
  explicit TRoundFlow(IRoundFlowHost& host);
  ~TRoundFlow();
  TRoundFlow(const TRoundFlow&) = delete;
  TRoundFlow& operator=(const TRoundFlow&) = delete;

  // One battle frame of the round flow.
  void RoundFlow();
  void RoundIntro();
  void RoundEnd();
  void UpdateWinRecords();
  // Plays an announcer call on the system channels while voices are on.
  void PlayStageSound(const IWave* wave);

  int32_t PhaseFrame = 0;
  int32_t VoiceSet = 1;
  std::string VoicePrefix = "1";
  std::unique_ptr<IWave> RoundVoice;
  std::unique_ptr<IWave> FightVoice;
  TTexture* RoundsPicture = nullptr;
  TTexture* Rounds2Picture = nullptr;
  TTexture* ResultPicture = nullptr;
  uint8_t NewComboRecord = 0;
  // Frames the round end has waited at its frame 150 for the loser to settle.
  int32_t SettleWait = 0;

 private:
  void StartFightClock();
  void DecideRound();
  void PrepareNextRound();
  void LoadRoundVoice(const std::string& name);
  IRoundFlowHost& host_;
};

// Fills the screen with the flash colour while the flash timer runs (layer 20:
// above the far stage layers, below the fighters).
void DrawScreenFlash();
