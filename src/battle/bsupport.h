// The battle's support object `TBsupport` (one instance, `Bsupport`, for the whole
// run): the system sheet and the eighteen system sounds with their per-channel
// cooldowns, the resets of the battle globals and player records at each round and
// match, and the players' input sources with the decoding into the control records.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "battle/services.h"

// The files of the system sounds in the data folder, in the order they are loaded
// (WaveSto to WaveSrash; "wbisi.wav" serves WaveBisi and WaveBisi2). The game starts
// from them: a data folder without them holds nothing it can start on.
inline constexpr std::array<const char*, 18> kSystemWaveFiles = {
    "wsto.wav",      "wgua.wav",  "wbisi.wav",   "wsousai.wav", "wji-.wav",   "wpiron.wav",
    "sha00.wav",     "wdeny.wav", "pi64.wav",    "swaza.wav",   "mecha15.wav", "wbisi.wav",
    "hit_s07_a.wav", "wgua2.wav", "power36.wav", "hit_s13.wav", "wkaze1.wav", "wsrash.wav",
};

class TBsupport final : public IInputSources {
 public:
  // Loads "sys.bmp" into SysTexture and the system waves from the data folder through
  // the installed canvas and sound services (a missing one is logged and stays
  // empty), sets Bsupport and installs itself as the battle's input sources.
  TBsupport();
  // Frees the waves and the sheet; puts the silent input sources back.
  ~TBsupport() override;
  TBsupport(const TBsupport&) = delete;
  TBsupport& operator=(const TBsupport&) = delete;

  // Plays a system wave on one of channels 2 to 6 at its own frequency × pitch; a
  // channel holding the same wave whose cooldown still runs makes the call do
  // nothing. An empty wave is ignored.
  void PlaySystemSound(const IWave* wave, int32_t cooldown, float pitch);
  // Stops channels 0 to 7 and clears their cooldowns.
  void StopAllSounds();
  // One battle frame passed: each cooldown above 0 falls by 1.
  void TickCooldowns();

  // The battle globals, the replay recording, the random seed, both player records
  // and all objects at the start of a round (`newMatch`: of a match).
  void ResetRound(bool newMatch);
  void ResetPlayer(int32_t p, bool newMatch);
  // Every object of all three rows: Kind and Age 0.
  void ClearEffectTables();
  // Player p's keys, axes, buttons and input bits.
  void ClearController(int32_t p);

  // --- input sources (chosen per player and frame by the fighters' gauge step) ---
  void ReadDeviceInput(int32_t p) override;
  void ReadNetInput(int32_t p) override;
  void ReadReplayInput(int32_t p) override;
  // The computer opponent and the training dummy (CpuOpponent); neutral input while
  // there is none.
  void ThinkCpu(int32_t p) override;
  void TrainingDummyInput(int32_t p) override;
  void DecodeInput(int32_t p) override;

  static constexpr int32_t kCooldownChannels = 9;
  int32_t Cooldown[kCooldownChannels] = {};

  std::unique_ptr<IWave> WaveSto, WaveGua, WaveBisi, WaveSousai, WaveJi, WavePiron, WaveSha00, WaveDeny,
      WavePi64, WaveSwaza, WaveMecha15, WaveBisi2, WaveHitS07A, WaveGua2, WavePower36, WaveHitS13,
      WaveKaze1, WaveSrash;

 private:
  IInputSources* previousInput_ = nullptr;
};
