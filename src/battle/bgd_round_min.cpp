// MINIMAL round and match flow: the phase machine with the intro's and the round
// end's timing and every decision, but no round pictures, KO pictures or announcer
// calls yet. The full round flow replaces this file.
#include <cstdio>

#include "battle/bgd.h"
#include "battle/bsupport.h"
#include "battle/fighter_base.h"
#include "battle/replay_file.h"
#include "shell/game_state.h"

namespace {

// Steps a match through its phases: RoundFlow hands each call to the handler of the current
// BattlePhase, and the handlers count PhaseFrame and act when it reaches set values. RoundIntro
// opens the fight, and RoundEnd waits for the loser to settle, books the win and goes on to
// another round, the result screen or the continue screen. A handler that changes phase also sets
// PhaseFrame to 0, which the next handler relies on to start at its frame 1.
constexpr int32_t kIntroClockStart = 159;
constexpr int32_t kIntroUnlock = 165;
constexpr int32_t kIntroEnd = 181;
constexpr int32_t kKoWait = 150;
constexpr int32_t kNextRoundStart = 201;
constexpr int32_t kNextRoundPrepare = 261;
constexpr int32_t kNextRoundEnd = 292;
// Two tables of 16-bit values in SaveData, one entry per character: 16 entries from byte 48 end
// just where the second begins, at 80.
constexpr size_t kBestHitsAt = 48;
constexpr size_t kBestDamageAt = 80;
constexpr int32_t kProgressCharacters = 16;

void LockInputs() { PlayerControl[1].InputLocked = PlayerControl[2].InputLocked = 1; }

int16_t ReadI16(size_t at) {
  // The low byte is stored first, and the cast back to a signed type restores negative values.
  return static_cast<int16_t>(static_cast<uint16_t>(SaveData[at] | (SaveData[at + 1] << 8)));
}

void WriteI16(size_t at, int16_t v) {
  SaveData[at] = static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF);
  SaveData[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

// The round's starting values: played back from the selection, else kept in it.
void ExchangeStartValues() {
  for (int p = 1; p <= 2; ++p) {
    TPlayerStatus& s = PlayerStatus[p];
    TPlayerSetup& setup = Selection.Players[p];
    // A playback overwrites the live values with the stored ones, and otherwise the live ones are
    // stored, so both start the round alike.
    if (ReplayPlayback != 0) {
      s.HP = setup.StartHp;
      s.Meter = setup.StartPower;
      s.Charge = setup.StartCharge;
    } else {
      setup.StartHp = static_cast<int16_t>(s.HP);
      setup.StartCharge = static_cast<int16_t>(s.Charge);
      setup.StartPower = s.Meter;
    }
  }
}

}  // namespace

void TBGd::RoundFlow() {
  if (BattleInfo.GuardHitTimer > 0) {
    BattleInfo.GuardHitTimer -= 1;
    if (BattleInfo.GuardHitTimer == 0) {
      // Both players and their objects are released only in the call where the timer reaches 0.
      for (int p = 1; p <= 2; ++p) PlayerStatus[p].ObjectsFrozen = PlayerStatus[p].Frozen = 0;
    }
  }
  switch (BattlePhase) {
    case bpIntro: RoundIntro(); break;
    case bpFight: DrawScreenFlash(); break;
    case bpRoundEnd: RoundEnd(); break;
    case bpResult: MatchResult(); break;
    case bpContinue: ContinueScreen(); break;
    default: break;
  }
}

void TBGd::DrawScreenFlash() {
  if (BattleInfo.FlashTimer <= 0) return;
  // Counts down by drawing, so it must be called once a frame.
  BattleInfo.FlashTimer -= 1;
  BattleCanvas->FillRect(BattleInfo.FlashColor, 0, 0.0f, 0.0f, 320.0f, 240.0f, 20);
}

void TBGd::PlayStageSound(const IWave* wave) {
  if (VoicesOn != 0 && Bsupport != nullptr) Bsupport->PlaySystemSound(wave, 3, 1.0f);
}

void TBGd::RoundIntro() {
  PhaseFrame += 1;
  const int32_t f = PhaseFrame;
  // Repeated for the first 30 frames, so a lock cleared in between is set again.
  if (f <= 30) LockInputs();
  if (f == kIntroClockStart) {
    FightClockOn = 1;
    ExchangeStartValues();
  }
  if (f == kIntroUnlock) {
    for (int p = 1; p <= 2; ++p) {
      PlayerControl[p].InputLocked = 0;
      PlayerControl[p].ActionRank = 0;
    }
  }
  if (f == kIntroEnd) {
    PhaseFrame = 0;
    BattlePhase = bpFight;
  }
}

void TBGd::RoundEnd() {
  const int32_t w = Winner == 2 ? 2 : 1;
  PlayerStatus[w].Invulnerable = 1;
  PhaseFrame += 1;
  const int32_t f = PhaseFrame;
  if (f == 1) {
    for (int p = 1; p <= 2; ++p) {
      PlayerStatus[p].HitPause = 9;
      PlayerStatus[p].ObjectsFrozen = 1;
    }
    FightClockOn = 0;
    BattleInfo.HitStop = 80;
  } else if (f == 18) {
    for (int p = 1; p <= 2; ++p) {
      PlayerStatus[p].ObjectsFrozen = 0;
      PlayerStatus[p].ReleaseGauge = 0;
    }
  } else if (f == kKoWait + 1) {
    LockInputs();
    if (KoState != koSettled) {
      // Stepping back to 150 makes the next call arrive at 151 again, so the test repeats every
      // frame until KoState is koSettled.
      PhaseFrame = kKoWait;  // the loser has not come to rest yet
    } else {
      // The round is decided.
      PlayerStatus[w].RoundWins = static_cast<int8_t>(PlayerStatus[w].RoundWins + 1);
      if (RoundNumber >= 0 && RoundNumber < 10) MatchStats.RoundFrames[RoundNumber] = FightFrame;
      // Counts what each player's HP lacks of 6000 at the end of the round.
      for (int p = 1; p <= 2; ++p) MatchStats.DamageTaken[p] += 6000 - PlayerStatus[p].HP;
      if (ReplayPlayback != 0) {
        // A playback goes by the files, not by the round wins: it continues as long as the slot
        // holds a following round.
        if (ReplaySlotHasRound(ReplaySlot, RoundNumber + 1)) {
          PhaseFrame = kNextRoundStart;
        } else {
          PhaseFrame = 0;
          BattlePhase = bpResult;
          PlayerStatus[1].ComboHits = PlayerStatus[2].ComboHits = 0;
          UpdateWinRecords();
        }
      } else if (PlayerStatus[w].RoundWins >= RoundsToWinMatch) {
        PhaseFrame = 0;
        PlayerControl[1].ControllerType = ctHuman;
        if (ContinueMode > 0 && Winner == 2) {
          // With more than four continues used, mode 2 makes the continue screen offer no choice.
          if (MatchStats.Continues > 4) ContinueMode = 2;
          BattlePhase = bpContinue;
        } else {
          BattlePhase = bpResult;
        }
        PlayerStatus[1].ComboHits = PlayerStatus[2].ComboHits = 0;
        PlayerStatus[w].Move = 0;
        if (Fighters[w] != nullptr) Fighters[w]->SetBasicState(bsWinPose);
        UpdateWinRecords();
      } else {
        PhaseFrame = kNextRoundStart;
      }
    }
  } else if (f == kNextRoundPrepare) {
    if (ReplayRecording != 0) {
      // The finished round must be saved before the reset below and under the old RoundNumber. A
      // playback likewise reads its next round before the reset.
      SaveTempReplayRound(RoundNumber);
    } else if (ReplayPlayback != 0) {
      ReadReplayFile(ReplaySlotPath(ReplaySlot, RoundNumber + 1));
    }
    if (Bsupport != nullptr) Bsupport->ResetRound(false);
    RoundNumber += 1;
    PlayerStatus[1].BasicState = PlayerStatus[2].BasicState = bsRoundOver;
  } else if (f == kNextRoundEnd) {
    PhaseFrame = 0;
    BattlePhase = bpIntro;
  }
  DrawScreenFlash();
}

void TBGd::UpdateWinRecords() {
  const int32_t w = Winner == 2 ? 2 : 1;
  MatchStats.Matches += 1;
  MatchStats.Wins[w] += 1;
  MatchStats.Streak[w] += 1;
  MatchStats.Streak[3 - w] = 0;
  MatchStats.TotalFrames = 0;
  for (int r = 0; r <= 7; ++r) MatchStats.TotalFrames += MatchStats.RoundFrames[r];

  const int32_t c = Selection.Players[w].CharId;
  // Characters outside the tables count in the statistics above but have no stored record.
  if (c < 0 || c >= kProgressCharacters) return;
  const size_t hitsAt = kBestHitsAt + 2 * static_cast<size_t>(c);
  const size_t damageAt = kBestDamageAt + 2 * static_cast<size_t>(c);
  const TPlayerStatus& s = PlayerStatus[w];
  // Beating either value replaces both, so the stored pair comes from one match.
  if (s.MaxComboHits > ReadI16(hitsAt) || s.MaxComboDamage > ReadI16(damageAt)) {
    NewComboRecord = 1;
    WriteI16(hitsAt, s.MaxComboHits);
    WriteI16(damageAt, s.MaxComboDamage);
  }
}
