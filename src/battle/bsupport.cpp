/*
 * Holds the battle's shared support: system picture and sounds, round resets, and the input source
 * for both players. The constructor loads through BattleCanvas and BattleSound, which must exist
 * by then, and installs the object in the globals Bsupport and InputSources; the destructor puts
 * the earlier input source back. The input methods leave their result in PlayerControl's
 * InputBits. Sounds share a few channels, with a cooldown per channel that TickCooldowns counts
 * down.
 */
#include "battle/bsupport.h"

#include <string>

#include "battle/cpbattle.h"
#include "battle/fighter_base.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "media/random.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/game_state.h"

namespace {

constexpr int32_t kFirstSystemChannel = 2;
constexpr int32_t kLastFreeSystemChannel = 5;
constexpr int32_t kOverflowChannel = 6;

}  // namespace

TBsupport::TBsupport() {
  SysTexture = BattleCanvas->LoadTexture(DataDir + "sys.bmp", "");
  if (SysTexture == nullptr) logging::Once("sys.bmp", "system sheet missing or damaged: " + DataDir + "sys.bmp");
  // Matched by position with kSystemWaveFiles, so a new file name needs its pointer at the same
  // index; a missing one would be a null pointer written through below.
  std::unique_ptr<IWave>* const waves[kSystemWaveFiles.size()] = {
      &WaveSto,     &WaveGua,  &WaveBisi,    &WaveSousai, &WaveJi,      &WavePiron,
      &WaveSha00,   &WaveDeny, &WavePi64,    &WaveSwaza,  &WaveMecha15, &WaveBisi2,
      &WaveHitS07A, &WaveGua2, &WavePower36, &WaveHitS13, &WaveKaze1,   &WaveSrash,
  };
  for (size_t i = 0; i < kSystemWaveFiles.size(); ++i) {
    const std::string path = DataDir + kSystemWaveFiles[i];
    *waves[i] = BattleSound->LoadWave(path);
    // One that is there but damaged (the game starts only where they are) stays silent.
    if (!*waves[i]) logging::Once("system wave:" + path, "system wave missing or damaged: " + path);
  }
  Bsupport = this;
  previousInput_ = InputSources;
  InputSources = this;
}

TBsupport::~TBsupport() {
  // Both globals are touched only if they still point here, so an object installed later is not
  // knocked out.
  if (InputSources == this) InputSources = previousInput_;
  if (SysTexture != nullptr) BattleCanvas->FreeTexture(SysTexture);
  if (Bsupport == this) Bsupport = nullptr;
}

// --- system sounds -----------------------------------------------------------------

void TBsupport::PlaySystemSound(const IWave* wave, int32_t cooldown, float pitch) {
  if (wave == nullptr) return;
  int32_t channel = -1;
  // A channel that last held this wave is preferred, as its cooldown decides whether the wave may
  // start again.
  for (int32_t c = kFirstSystemChannel; c <= kLastFreeSystemChannel; ++c) {
    if (BattleSound->ChannelWave(c) != wave) continue;
    // The wave is still cooling down where it last played: not started again anywhere.
    if (Cooldown[c] > 0) return;
    channel = c;
    break;
  }
  // Otherwise the first idle channel is taken; with 2 to 5 all busy the sound goes to channel 6,
  // whatever that is doing.
  for (int32_t c = kFirstSystemChannel; channel < 0 && c <= kLastFreeSystemChannel; ++c) {
    if (!BattleSound->ChannelPlaying(c)) channel = c;
  }
  if (channel < 0) channel = kOverflowChannel;
  // Pitch scales the playback rate: a 22050 Hz wave at 0.5 plays at 11025 Hz.
  const int32_t frequency = static_cast<int32_t>(static_cast<float>(wave->Frequency()) * pitch);
  BattleSound->PlayOnChannel(channel, const_cast<IWave&>(*wave), frequency);
  Cooldown[channel] = cooldown;
}

// Clearing the cooldowns as well lets any wave start again at once.
void TBsupport::StopAllSounds() {
  for (int32_t c = 0; c <= 7; ++c) {
    Cooldown[c] = 0;
    BattleSound->StopChannel(c);
  }
}

// Cooldowns are measured in calls of this method and stop at 0.
void TBsupport::TickCooldowns() {
  for (auto& c : Cooldown)
    if (c > 0) --c;
}

// --- resets --------------------------------------------------------------------------

void TBsupport::ResetRound(bool newMatch) {
  // Set before the players are reset, because ResetPlayer passes the camera position on.
  CameraX = 90;
  CameraY = 160;
  ShakeX = ShakeY = 0;
  FrameCounter = 0;
  KoState = koNone;
  SuperFlashActive = 0;
  FightFrame = 0;
  BattleFrame = 0;
  FightClockOn = 0;

  BattleInfo.FlashTimer = 0;
  BattleInfo.FlashColor = 0x66000000u;
  BattleInfo.GuardHitTimer = 0;
  BattleInfo.HitStop = 0;
  BattleInfo.SlideCount = 0;
  BattleInfo.CameraFreeze = 0;

  ResetReplayRecording(newMatch);

  // A replay keeps the seed already in Selection, so the round draws the same random numbers
  // again. Otherwise the counter supplies it, and its step below gives the next round a different
  // one; 32767 wraps to -32768.
  if (ReplayPlayback == 0) Selection.Seed = BattleInfo.SeedCounter;
  RandSeed = static_cast<uint32_t>(Selection.Seed);
  SeedCpuRandom();  // the computer opponent's own generator, from the same seed
  BattleInfo.SeedCounter = static_cast<int16_t>(static_cast<uint16_t>(BattleInfo.SeedCounter) + 1u);

  if (newMatch) {
    BattlePhase = bpIntro;
    TrainingOptions.Mode = 0;
    RoundNumber = 1;
    MatchStats.DamageTaken[1] = MatchStats.DamageTaken[2] = 0;
    for (auto& f : MatchStats.RoundFrames) f = 0;
  }
  // Cleared every round, unlike the match totals above.
  for (auto& n : MatchStats.MoveUse) n = 0;

  ResetPlayer(1, newMatch);
  ResetPlayer(2, newMatch);
  ClearEffectTables();
  // Comes last, so each fighter resets on top of a fresh player record and empty effect tables. A
  // slot without a fighter is skipped.
  for (int p = 1; p <= 2; ++p)
    if (Fighters[p] != nullptr) Fighters[p]->RoundReset();
}

void TBsupport::ResetPlayer(int32_t p, bool newMatch) {
  ResetPlayerRecord(p, newMatch, BattleInfo.StartCharge, CameraX, CameraY);
}

// Only Kind and Age are zeroed; the other fields keep their old values.
void TBsupport::ClearEffectTables() {
  for (auto& row : BattleObjects) {
    for (auto& o : row) {
      o.Kind = 0;
      o.Age = 0;
    }
  }
}

void TBsupport::ClearController(int32_t p) { ClearControllerRecord(p); }

// --- input sources -------------------------------------------------------------------

void TBsupport::ReadDeviceInput(int32_t p) { PlayerControl[p].InputBits = ReadDeviceInputByte(p); }

void TBsupport::ReadNetInput(int32_t p) {
  // An empty queue keeps last frame's bits: the player repeats its input.
  if (auto bits = ReadNetInputByte(p)) PlayerControl[p].InputBits = *bits;
}

void TBsupport::ReadReplayInput(int32_t p) { PlayerControl[p].InputBits = ReadReplayInputByte(p); }

// Without a computer opponent the bits are zeroed, so that last frame's input is not repeated.
void TBsupport::ThinkCpu(int32_t p) {
  if (CpuOpponent != nullptr) {
    CpuOpponent->ThinkCpu(p);
  } else {
    PlayerControl[p].InputBits = 0;
  }
}

void TBsupport::TrainingDummyInput(int32_t p) {
  if (CpuOpponent != nullptr) {
    CpuOpponent->TrainingDummyInput(p);
  } else {
    PlayerControl[p].InputBits = 0;
  }
}

// The leading :: picks the free function; without it the method would call itself forever.
void TBsupport::DecodeInput(int32_t p) { ::DecodeInput(p); }
