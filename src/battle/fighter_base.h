// The fighter base: what every fighter class shares.
//
// A fighter object holds only its resources (sheets, waves, voices), a few cached
// values and the name of its move; its battle state lives in the player's records
// (PlayerStatus, PlayerControl and its row of BattleObjects). Fighters override the
// per-frame operation Tick (calling the base first) and the clash notification.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "battle/records.h"
#include "battle/services.h"
#include "media/alpha32.h"

class TStateHasher;

class Tcch;
// The two live fighters by player number (index 0 unused); a fighter registers itself
// when it is made and leaves when it is destroyed. Clashes reach the opponent here.
extern Tcch* Fighters[3];

constexpr int32_t EffectWaveCount = 21;
constexpr int32_t VoiceCount = 101;
constexpr int32_t SheetCount = 15;

class Tcch {
 public:
  Tcch(uint8_t player, uint8_t altColour);
  virtual ~Tcch();
  Tcch(const Tcch&) = delete;
  Tcch& operator=(const Tcch&) = delete;

  // --- the two virtual operations -------------------------------------------------
  // Per-frame step: opponent cache, distances, timers, gauges and this frame's input.
  virtual void Tick();
  // The object in ownSlot of this fighter's row met the opponent's object in otherSlot.
  virtual void OnClash(int32_t ownSlot, int32_t otherSlot);
  // A new round (or the continue's new match) has reset the player records: the
  // fighter clears what it keeps of its own for one round.
  virtual void RoundReset() {}
  // Feeds the fighter's own fields (its state beyond the player's records) into the
  // battle's state hash. A class with fields of its own overrides it, calling its
  // base first.
  virtual void HashOwnFields(TStateHasher& h) const;
  // The side this fighter faces when an attack asks whether it guards (holding away
  // from it guards): where its sprite faces. A class whose sprite turns its back
  // while it still faces the opponent (walking off) answers with its facing.
  virtual int32_t GuardFacing() const;

  // --- resources ------------------------------------------------------------------
  // Loads sheet slot `slot` from an archive entry; a missing picture leaves the slot
  // empty (drawn as an untextured quad) and logs the file once.
  // `premultiplied`: the colour-premultiplied form, for the screen and additive blends.
  void LoadSheet(int32_t slot, const std::string& archive, const std::string& entry,
                 const std::string& paletteEntry, bool premultiplied = false);
  // Loads sheet slot `slot` from a loose picture file, as LoadSheet does from an archive.
  void LoadLooseSheet(int32_t slot, const std::string& file, const std::string& paletteEntry);
  // Loads effect wave `slot` from a file; a missing wave stays silent and is logged.
  void LoadEffectWave(int32_t slot, const std::string& file);
  // Registers the voices of `list` (voice number, archive entry) from the voice
  // archive whenever the archive exists, voices on or off; sets VoicesLoaded. A
  // missing archive leaves every voice silent and is logged once.
  void LoadVoiceList(const std::string& archive,
                     std::initializer_list<std::pair<int32_t, const char*>> list);
  void LoadVoiceList(const std::string& archive, std::span<const std::pair<int32_t, const char*>> list);

  // --- voices ---------------------------------------------------------------------
  void PlayVoice(int32_t n, float rate);
  // Plays a uniformly chosen entry at rate 1.0; the random draw happens always.
  void PlayRandomVoice(std::initializer_list<int32_t> list);
  void PlayRandomVoice(std::span<const int32_t> list);
  // The voice asked for last is still running. Decided by the game's own timer (the
  // voice's length at its playing frequency, in battle frames), never by the device,
  // so it reads the same with voices heard or not.
  bool VoicePlaying() const;

  // --- sprite cells, motion, states and moves ------------------------------------
  void SetSpriteCell(const TRect& cell);
  void SetSpriteCellShifted(const TRect& cell, int32_t dx);
  void ApplyGravity();
  void SetBasicState(int32_t state);
  void StartMove(int32_t move);
  void ForceState(int32_t state, int32_t player);
  void StandInput();
  void CrouchInput();
  void WalkBackInput();
  void WalkForwardInput();
  void ApplyVelocityX();
  void SetVelocityX(int32_t v, int32_t mask);

  // --- gauges, flashes, release modes --------------------------------------------
  void UpdateGauges(bool readInput);
  void AddCharge(int32_t amount, int32_t player = 0);
  void RecoverDamage(int32_t amount, int32_t player = 0);
  void SpendMeter(int32_t cost);
  void ScaleDamage(int32_t player, int32_t percent);
  void CountMoveUse(int32_t n);
  void StartExFlash();
  void StartSuperFlash();
  void StartSuperRelease();
  void FreezeForSuper(int32_t flashFrames);
  void EndFlash();
  void ToggleReleaseMode();
  void DrawOverlay();
  void RecordReplayInput(int32_t p);

  // --- commands ------------------------------------------------------------------
  void UpdateMotions();
  void DetectMotion1();
  void DetectMotion2();
  void DetectMotion3();
  void DetectMotion4();
  void DetectMotion5();
  void DetectMotion6();
  void InterpretCommand();
  // Tries variant v (0, 1, 2) of special slot k (1..4).
  bool TrySpecialSlot(int32_t k, int32_t v);
  bool CheckDashAndRecovery();

  // --- hits ----------------------------------------------------------------------
  bool HitsOpponentBody(const TRect& r);
  bool CheckObjectClash(int32_t a);
  bool HoldObject(int32_t a);
  uint8_t TakeHit(int32_t target, int32_t newState, int32_t d, int32_t s, int32_t px, int32_t hy,
                  int32_t pd, int32_t hf, uint8_t gm, uint8_t w);
  void TakeGuardedHit(int32_t target, int32_t d, int32_t s, int32_t px, int32_t pd, uint8_t w,
                      bool justDefence);

  // --- fields --------------------------------------------------------------------
  uint8_t Player = 0;
  uint8_t Opponent = 0;
  uint8_t VoiceChannel = 0;
  int32_t OppX = 0;        // also called OpponentX
  int32_t OppBodyTop = 0;  // also called OpponentBodyY
  uint8_t VoicesLoaded = 0;
  std::unique_ptr<IWave> EffectWaves[EffectWaveCount];
  std::unique_ptr<IWave> Voices[VoiceCount];
  TTexture* Sheets[SheetCount] = {};  // also called Textures
  TRect DefaultCell{};
  TRect AirborneCell{};
  int32_t GravityDefault = 0;  // also called BaseGravityDivisor
  int32_t AirStateStart = 0;   // also called AirStartFrame, AirborneStartFrame
  std::string MoveName;

 protected:
  TPlayerStatus& Self() const { return PlayerStatus[Player]; }
  TPlayerStatus& Opp() const { return PlayerStatus[Opponent]; }
  TPlayerControl& Ctl() const { return PlayerControl[Player]; }
  // The sheet of a slot number, nullptr for an empty slot or a number outside 0..14.
  TTexture* Sheet(int32_t slot) const;

 private:
  // Battle frames during which the last voice asked for runs: [start, end).
  int32_t voiceStartFrame_ = 0;
  int32_t voiceEndFrame_ = 0;
};
