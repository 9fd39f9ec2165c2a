// The round flow: intro, fight, round end, the decisions at the end of each round and
// match, the win records and the screen flash.
#include "battle/round_flow.h"

#include <algorithm>

#include "battle/bgd.h"
#include "battle/effects.h"
#include "battle/fighter_base.h"
#include "battle/replay_file.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/game_state.h"

namespace {

// A higher layer lies on top: the KO letters (121) over their band (120), the intro words (120)
// over theirs (110), and the fade (250) over all of these.
constexpr int32_t kLayerPieces = 120;
constexpr int32_t kLayerKo = 121;
constexpr int32_t kLayerBand = 110;
constexpr int32_t kLayerFade = 250;
constexpr int32_t kLayerFlash = 20;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A cut-out of a picture as left, top, right and bottom, so kFightWord is 207 wide and 74 high.
// The kKo ones belong to Rounds2Picture, the others to RoundsPicture.
struct Src {
  float L, T, R, B;
};
constexpr Src kRoundWord{0, 0, 215, 58};
constexpr Src kFightWord{0, 58, 207, 132};
constexpr Src kLaterRoundMark{0, 196, 58, 255};
constexpr Src kStreak{74, 201, 205, 228};
constexpr Src kBand{70, 240, 249, 253};
constexpr Src kKoBand{0, 0, 320, 86};
constexpr Src kKoLetters{0, 86, 170, 147};

// White with the given alpha in the top byte. The mask wraps values past 255 (256 would become 0),
// so the fade formulas of the callers have to stay within 0..255.
uint32_t WithAlpha(int32_t alpha) { return static_cast<uint32_t>(alpha & 0xFF) << 24 | 0x00FFFFFFu; }

void Piece(TTexture* tex, Src s, float cx, float cy, float sx, float sy, float angle, uint32_t colour,
           int32_t layer) {
  BattleCanvas->Draw(tex, colour, s.L, s.T, s.R, s.B, cx, cy, sx, sy, angle, BlendAlpha, layer, 0);
}

void FillScreen(uint32_t colour, int32_t blend, int32_t layer) {
  BattleCanvas->FillRect(colour, blend, 0.0f, 0.0f, 320.0f, 240.0f, layer);
}

// At least one win is needed, so a setting of 0 or less plays as a one-round match.
int32_t RoundsToWin() { return std::max(RoundsToWinMatch, 1); }

bool IsPlayer(int32_t p) { return p == 1 || p == 2; }

// Reads a signed 16-bit value stored low byte first: bytes 0x2C, 0x01 give 300. StoreI16 writes
// the same order, and both need offset + 1 to lie inside SaveData.
int16_t SavedI16(size_t offset) {
  return static_cast<int16_t>(static_cast<uint16_t>(SaveData[offset] | SaveData[offset + 1] << 8));
}

void StoreI16(size_t offset, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  SaveData[offset] = static_cast<uint8_t>(u & 0xFF);
  SaveData[offset + 1] = static_cast<uint8_t>(u >> 8);
}

std::string VoiceArchive() { return DataDir + "syvoice.nrla"; }

}  // namespace

void DrawScreenFlash() {
  if (BattleInfo.FlashTimer <= 0) return;
  // Counting down before drawing makes a timer of N give exactly N flash frames. The intro does
  // not call this, so a timer still running then waits there.
  BattleInfo.FlashTimer -= 1;
  FillScreen(BattleInfo.FlashColor, BlendAlpha, kLayerFlash);
}

// Selection must already hold both fighters, because their announcer weights added together pick
// the voice set: a sum of 7 or more gives set 2. The canvas and sound services must also be
// installed by now, as a failed load is only logged and leaves a null pointer.
TRoundFlow::TRoundFlow(IRoundFlowHost& host) : host_(host) {
  VoiceSet = AnnouncerWeight(Selection.Players[1].CharId) + AnnouncerWeight(Selection.Players[2].CharId) >= 7 ? 2 : 1;
  VoicePrefix = std::to_string(VoiceSet);
  RoundVoice = BattleSound->LoadWaveFromArchive(VoiceArchive(), VoicePrefix + "rnd_one.wav");
  FightVoice = BattleSound->LoadWaveFromArchive(VoiceArchive(), VoicePrefix + "fight.wav");
  if (!FightVoice) logging::Once("announcer-fight", "announcer call missing: " + VoicePrefix + "fight.wav");
  RoundsPicture = BattleCanvas->LoadTexture(DataDir + "Rounds.bmp", "");
  Rounds2Picture = BattleCanvas->LoadTexture(DataDir + "Rounds2.bmp", "");
  if (RoundsPicture == nullptr) logging::Once("rounds-bmp", "round picture missing: Rounds.bmp");
  if (Rounds2Picture == nullptr) logging::Once("rounds2-bmp", "round picture missing: Rounds2.bmp");
}

TRoundFlow::~TRoundFlow() {
  // Works on the addresses of the members because FreeTexture also nulls the variable it is given.
  // ResultPicture stays null if no round end was reached, hence the check.
  for (TTexture** t : {&RoundsPicture, &Rounds2Picture, &ResultPicture}) {
    if (*t != nullptr) BattleCanvas->FreeTexture(*t);
  }
}

void TRoundFlow::PlayStageSound(const IWave* wave) {
  if (VoicesOn == 0) return;
  SystemSounds->PlaySystemSound(wave, 3, 1.0f);
}

void TRoundFlow::RoundFlow() {
  // Runs in every phase, ahead of the phase's own work. The freezes are lifted only on the step
  // from 1 to 0, so a freeze set while the timer rests at 0, such as the one in RoundEnd, is left
  // alone.
  if (BattleInfo.GuardHitTimer > 0) {
    BattleInfo.GuardHitTimer -= 1;
    if (BattleInfo.GuardHitTimer == 0) {
      for (int p = 1; p <= 2; ++p) {
        PlayerStatus[p].ObjectsFrozen = 0;
        PlayerStatus[p].Frozen = 0;
      }
    }
  }
  switch (BattlePhase) {
    case bpIntro:
      RoundIntro();
      break;
    case bpFight:
      DrawScreenFlash();
      break;
    case bpRoundEnd:
      RoundEnd();
      break;
    case bpResult:
      host_.MatchResult();
      break;
    case bpContinue:
      host_.ContinueScreen();
      break;
    default:
      break;
  }
}

// --- the intro ----------------------------------------------------------------------

void TRoundFlow::LoadRoundVoice(const std::string& name) {
  // Releases the old call before loading; a plain assignment would keep both waves in memory
  // during the load.
  RoundVoice.reset();
  RoundVoice = BattleSound->LoadWaveFromArchive(VoiceArchive(), VoicePrefix + name);
  if (!RoundVoice) logging::Once("announcer:" + name, "announcer call missing: " + VoicePrefix + name);
}

void TRoundFlow::RoundIntro() {
  // Counting first makes the opening frame 1, so whoever switches the phase must leave PhaseFrame
  // at 0.
  PhaseFrame += 1;
  const int32_t f = PhaseFrame;
  const float ff = static_cast<float>(f);
  TTexture* pic = RoundsPicture;

  if (f <= 30) {
    // The word shrinks from 2.45 times its size at frame 1 to exactly 1 at frame 30, where the
    // next step takes over at full size. Two larger copies, 1.2 and 1.5 times as big, trail it.
    const float s = (50.0f - ff) / 20.0f;
    const uint32_t colour = WithAlpha(38 + 3 * f);
    Piece(pic, kRoundWord, 140, 110, s, s, 0, colour, kLayerPieces);
    Piece(pic, kRoundWord, 140, 110, s * 1.2f, s * 1.2f, 0, colour, kLayerPieces);
    Piece(pic, kRoundWord, 140, 110, s * 1.2f * 1.25f, s * 1.2f * 1.25f, 0, colour, kLayerPieces);
    PlayerControl[1].InputLocked = 1;
    PlayerControl[2].InputLocked = 1;
    if (f == 20) {
      const char* name = "rnd_final.wav";
      // The last possible round is 2 * wins - 1: with two wins needed, round 3 gets the final call
      // instead of "three". This test comes before the numbers, so a one-round match calls its
      // round 1 final, and rounds above 4 keep the final call too.
      if (RoundNumber != 2 * RoundsToWin() - 1) {
        switch (RoundNumber) {
          case 1:
            name = "rnd_one.wav";
            break;
          case 2:
            name = "rnd_two.wav";
            break;
          case 3:
            name = "rnd_three.wav";
            break;
          case 4:
            name = "rnd_four.wav";
            break;
          default:
            break;
        }
      }
      LoadRoundVoice(name);
      PlayStageSound(RoundVoice.get());
    }
  } else if (f <= 75) {
    Piece(pic, kRoundWord, 140, 110, 1, 1, 0, kWhite, kLayerPieces);
    // The band sinks from y 76 to 120 while its height scale drops from 7 to 1.5 and its alpha
    // climbs from 123 to 255, ending on the values the following steps draw it with.
    Piece(pic, kBand, 160, ff + 45.0f, 2, (87.0f - ff) / 8.0f, 0, WithAlpha(30 + 3 * f), kLayerBand);
    const int32_t n = RoundNumber;
    if (n >= 1 && n < 6) {
      // The digits sit side by side in cells 47 wide, so round 3 is cut from 94 to 141. Rounds
      // outside 1..5 have no digit and show the later-round mark.
      const Src number{47.0f * static_cast<float>(n - 1), 134, 47.0f * static_cast<float>(n), 192};
      Piece(pic, number, 280, 110, 1, 1, 0, kWhite, kLayerPieces);
    } else {
      Piece(pic, kLaterRoundMark, 280, 110, 1, 1, 0, kWhite, kLayerPieces);
    }
  } else if (f <= 90) {
    // t runs from 1/15 to 1, so the word tilts while its height collapses to 0 at frame 90; the
    // fight word then opens from 1/6 to full height by frame 96.
    const float t = (ff - 75.0f) / 15.0f;
    Piece(pic, kRoundWord, 150, 110, 1, 1.0f - t, t, kWhite, kLayerPieces);
    Piece(pic, kBand, 160, 120, 2, 1.5f, 0, kWhite, kLayerBand);
  } else if (f <= 96) {
    Piece(pic, kFightWord, 160, 110, 1, (ff - 90.0f) / 6.0f, 0, kWhite, kLayerPieces);
    Piece(pic, kBand, 160, 120, 2, 1.5f, 0, kWhite, kLayerBand);
  } else if (f <= 140) {
    Piece(pic, kFightWord, 160, 110, 1, 1, 0, kWhite, kLayerPieces);
    Piece(pic, kBand, 160, 120, 2, 1.5f, 0, kWhite, kLayerBand);
    if (f == 120) PlayStageSound(FightVoice.get());
  } else if (f <= 180) {
    if (f <= 160) Piece(pic, kFightWord, 160, 110, (ff - 130.0f) / 10.0f, (160.0f - ff) / 20.0f, 0, kWhite, kLayerPieces);
    const float sx = (ff - 130.0f) / 20.0f;
    // Alpha falls from 250 at frame 141 to 55 at frame 180, while the two streaks move apart by 4
    // pixels a frame and end with their centres just outside the 320-wide screen.
    const uint32_t colour = WithAlpha(255 - 5 * (f - 140));
    Piece(pic, kStreak, static_cast<float>(170 + 4 * (f - 140)), 110, sx, 1, 0, colour, kLayerPieces);
    Piece(pic, kStreak, static_cast<float>(150 - 4 * (f - 140)), 110, sx, 1, 0, colour, kLayerPieces);
    // The clock starts six frames before the inputs unlock, so the starting values are restored or
    // captured before either player can act.
    if (f == 159) StartFightClock();
    if (f == 165) {
      for (int p = 1; p <= 2; ++p) {
        PlayerControl[p].InputLocked = 0;
        PlayerControl[p].ActionRank = 0;
      }
    }
  } else {
    PhaseFrame = 0;
    BattlePhase = bpFight;
  }
}

// Playback copies the starting HP, meter and charge from the selection to the fighters. Otherwise
// the copy goes the other way, so that a replay header written from Selection carries what this
// round really began with.
void TRoundFlow::StartFightClock() {
  FightClockOn = 1;
  for (int p = 1; p <= 2; ++p) {
    TPlayerStatus& s = PlayerStatus[p];
    TPlayerSetup& setup = Selection.Players[p];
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

// --- the round end -------------------------------------------------------------------

void TRoundFlow::RoundEnd() {
  // Repeated on each frame of the phase; the check keeps a Winner other than 1 or 2 from being
  // used as an index.
  if (IsPlayer(Winner)) PlayerStatus[Winner].Invulnerable = 1;
  PhaseFrame += 1;
  const int32_t f = PhaseFrame;
  const float ff = static_cast<float>(f);
  TTexture* ko = Rounds2Picture;

  if (f == 1) {
    FillScreen(0x80FFFFFFu, BlendAdd, kLayerPieces);
    for (int p = 1; p <= 2; ++p) {
      PlayerStatus[p].HitPause = 9;
      PlayerStatus[p].ObjectsFrozen = 1;
    }
    FightClockOn = 0;
    BattleInfo.HitStop = 80;
    SettleWait = 0;
  } else if (f == 2 || f == 3) {
    FillScreen(0x60FFFFFFu, BlendAdd, kLayerPieces);
    // Loaded on first need and kept for later rounds. Frame 3 tries once more if frame 2 got
    // nothing.
    if (ResultPicture == nullptr) {
      ResultPicture = BattleCanvas->LoadTexture(DataDir + "aftersys.bmp", "");
      if (ResultPicture == nullptr) logging::Once("aftersys-bmp", "result picture missing: aftersys.bmp");
    }
  } else if (f == 4) {
    FillScreen(0x40FFFFFFu, BlendAdd, kLayerPieces);
  } else if (f == 18) {
    for (int p = 1; p <= 2; ++p) {
      PlayerStatus[p].ObjectsFrozen = 0;
      PlayerStatus[p].ReleaseGauge = 0;
    }
  } else if (f >= 31 && f <= 50) {
    // The two band copies start 171 pixels either side of the centre and meet there at frame 50,
    // while the letters shrink from 3.4 to 1.5 before snapping to 1 at frame 51.
    const float off = static_cast<float>(9 * (50 - f));
    Piece(ko, kKoBand, 160.0f - off, 90, 1, 1, 0, 0x88FFFFFFu, kLayerPieces);
    Piece(ko, kKoBand, 160.0f + off, 90, 1, 1, 0, 0x88FFFFFFu, kLayerPieces);
    const float s = (65.0f - ff) / 10.0f;
    Piece(ko, kKoLetters, 160, 90, s, s, 0, WithAlpha(0x88 + 2 * (f - 30)), kLayerKo);
    if (f == 50) FillScreen(0x80FFFFFFu, BlendAdd, kLayerPieces);
  } else if (f >= 51 && f <= 150) {
    Piece(ko, kKoLetters, 160, 90, 1, 1, 0, kWhite, kLayerKo);
    Piece(ko, kKoBand, 160, 90, 1, 1, 0, 0xAAFFFFFFu, kLayerPieces);
  } else if (f == 151) {
    PlayerControl[1].InputLocked = 1;
    PlayerControl[2].InputLocked = 1;
    // An unsettled fighter puts PhaseFrame back to 150, so the next call lands on 151 and asks
    // again. With a limit of 1200, the 1201st unsettled visit goes on regardless.
    bool settled = KoState == koSettled;
    if (!settled) {
      SettleWait += 1;
      if (SettleWait > SettleWaitLimit) {
        logging::Line("round end: the knocked-out fighter did not settle within " +
                      std::to_string(SettleWaitLimit) + " frames; the round ends regardless");
        settled = true;
      }
    }
    if (settled) {
      // DecideRound picks the way on by setting PhaseFrame, so nothing after it in this branch may
      // overwrite that.
      SettleWait = 0;
      DecideRound();
    } else {
      PhaseFrame = 150;
    }
  } else if (f >= 231 && f <= 260) {
    // Black deepens from alpha 16 at frame 231 to 248 at frame 260, then full at 261.
    FillScreen(static_cast<uint32_t>(8 * (f - 229)) << 24, BlendAlpha, kLayerFade);
  } else if (f == 261) {
    FillScreen(0xFF000000u, BlendAlpha, kLayerFade);
    // The reset happens under full black, which hides the fighters jumping back to their places.
    PrepareNextRound();
  } else if (f >= 262 && f <= 292) {
    // Alpha runs from 247 down to 7, so the subtraction does not go below zero within this range.
    FillScreen(static_cast<uint32_t>(255 - 8 * (f - 261)) << 24, BlendAlpha, kLayerFade);
    if (f == 292) {
      PhaseFrame = 0;
      BattlePhase = bpIntro;
    }
  }
  DrawScreenFlash();
}

void TRoundFlow::DecideRound() {
  // A Winner that is neither player counts as a win for player 1; UpdateWinRecords uses the same
  // rule, and the two must agree.
  const int32_t w = IsPlayer(Winner) ? Winner : 1;
  PlayerStatus[w].RoundWins = static_cast<int8_t>(PlayerStatus[w].RoundWins + 1);
  if (RoundNumber >= 0 && RoundNumber < 10) MatchStats.RoundFrames[RoundNumber] = FightFrame;
  // Damage is measured down from 6000: a fighter left with 1500 HP adds 4500.
  for (int p = 1; p <= 2; ++p) MatchStats.DamageTaken[p] += 6000 - PlayerStatus[p].HP;
  // A finished combo's count leaves with the round: the HUD clears it on its next frame.
  for (int p = 1; p <= 2; ++p) PlayerStatus[p].ComboShowFrames = 120;

  auto overTo = [this](int32_t phase) {
    PhaseFrame = 0;
    BattlePhase = phase;
    PlayerStatus[1].ComboHits = 0;
    PlayerStatus[2].ComboHits = 0;
  };

  if (ReplayPlayback != 0) {
    // Playback follows the files, not the win count: the match goes on as long as the slot holds a
    // file for the next round.
    if (ReplaySlotHasRound(ReplaySlot, RoundNumber + 1)) {
      PhaseFrame = 201;
    } else {
      overTo(bpResult);
      UpdateWinRecords();
    }
    return;
  }
  if (PlayerStatus[w].RoundWins >= RoundsToWin()) {
    PlayerControl[1].ControllerType = ctHuman;
    // The continue screen follows only a match won by player 2. Past four continues, ContinueMode
    // becomes 2 before that screen starts.
    if (ContinueMode > 0 && w == 2) {
      if (MatchStats.Continues > 4) ContinueMode = 2;
      overTo(bpContinue);
    } else {
      overTo(bpResult);
    }
    PlayerStatus[w].Move = 0;
    if (Fighters[w] != nullptr) Fighters[w]->SetBasicState(bsWinPose);
    UpdateWinRecords();
    return;
  }
  // Skips to the pause before the fade: the next call sees frame 202, and the fade begins at 231.
  PhaseFrame = 201;
}

void TRoundFlow::PrepareNextRound() {
  // Must run before the reset and the increment. After round 1, recording saves under number 1,
  // while playback loads the file of round 2 so that its data is in place before the reset. A
  // match's deciding round does not pass here, as DecideRound has already left the phase.
  if (ReplayRecording != 0) {
    SaveTempReplayRound(RoundNumber);
  } else if (ReplayPlayback != 0) {
    ReadReplayFile(ReplaySlotPath(ReplaySlot, RoundNumber + 1));
  }
  host_.ResetRound(false);
  RoundNumber += 1;
  PlayerStatus[1].BasicState = bsRoundOver;
  PlayerStatus[2].BasicState = bsRoundOver;
}

// --- win records ----------------------------------------------------------------------

void TRoundFlow::UpdateWinRecords() {
  const int32_t w = IsPlayer(Winner) ? Winner : 1;
  MatchStats.Matches += 1;
  MatchStats.Wins[w] += 1;
  MatchStats.Streak[w] += 1;
  // 3 - w is the other player: 1 gives 2 and 2 gives 1.
  MatchStats.Streak[3 - w] = 0;
  int32_t total = 0;
  for (int i = 0; i < 8; ++i) total += MatchStats.RoundFrames[i];
  MatchStats.TotalFrames = total;

  const int32_t c = Selection.Players[w].CharId;
  // The id becomes an offset into the save data, so it is checked first. Ids 0..12 take two bytes
  // each: hits at 48..73, damage at 80..105.
  if (c < 0 || c > 12) return;
  const size_t hitsAt = 48 + 2 * static_cast<size_t>(c);
  const size_t damageAt = 80 + 2 * static_cast<size_t>(c);
  const TPlayerStatus& s = PlayerStatus[w];
  // Beating either saved value stores both, so with 10 hits and 3000 damage saved, a best of 12
  // and 2500 saves 12 and 2500. Equal values change nothing.
  if (s.MaxComboHits > SavedI16(hitsAt) || s.MaxComboDamage > SavedI16(damageAt)) {
    NewComboRecord = 1;
    StoreI16(hitsAt, s.MaxComboHits);
    StoreI16(damageAt, s.MaxComboDamage);
  }
}
