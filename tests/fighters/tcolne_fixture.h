// A fixture for Tcolne's tests: a fighter that opens her protected routines and
// records the hits its objects deal, the sounds she asks for, and runners that play
// her states, moves and objects frame by frame as her Tick would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/effects.h"
#include "fakes/battle_fakes.h"
#include "fighters/tcolne/tcolne.h"
#include "fighters/tcolne/tcolne_data.h"
#include "media/random.h"
#include "platform/files.h"
#include "state/game_state.h"

// A fighter of either version of the character (Tcolne or TBcolne) that opens her
// protected routines and records the hits its objects deal.
template <class TBase>
class ColneProbeOf : public TBase {
 public:
  using TBase::TBase;
  using TFighter::GuardVictim;
  using TFighter::ResetRoundFields;
  using TBase::ReleaseStep;
  using TBase::RunState;
  using TBase::SpawnSummon;
  uint8_t DealHit(const THitSpec& hit) override {
    Hits.push_back(hit);
    HitFrames.push_back(Step);
    if (!RecordOnly) return TBase::DealHit(hit);
    return HitResult;
  }
  std::vector<THitSpec> Hits;
  std::vector<int32_t> HitFrames;  // the Step of each hit
  int32_t Step = 0;
  uint8_t HitResult = hrHit;
  bool RecordOnly = true;  // false: the hits reach the opponent through TakeHit
};
using ProbeColne = ColneProbeOf<Tcolne>;

// The system sounds asked for: which wave (a system wave by its id, or the fighter's
// effect wave), its cooldown and pitch.
class ColneSounds final : public ISystemSounds {
 public:
  const IWave* SystemWave(int32_t id) override { return reinterpret_cast<const IWave*>(static_cast<intptr_t>(id + 1)); }
  void PlaySystemSound(const IWave* wave, int32_t cooldown, float pitch) override {
    Played.push_back({wave, cooldown, pitch});
  }
  struct Play {
    const IWave* Wave;
    int32_t Cooldown;
    float Pitch;
  };
  std::vector<Play> Played;
};

// A spawn seen after a step: the object as its initialiser left it.
struct ColneSpawn {
  int32_t Step, MoveFrame, StateFrame, Slot;
  TBattleObject Object;
};

// The test fixture of either version: `kWaves` her effect waves.
template <class TProbe, const auto& kWaves>
class ColneFixture : public FighterPairTest<TProbe> {
 protected:
  using Base = FighterPairTest<TProbe>;
  using Base::canvas;
  using Base::effects;
  using Base::f1;
  using Base::f2;
  using Base::sound;

  void SetUp() override {
    Base::SetUp();
    // Her effect waves exist, so that her own sounds are told apart.
    for (const auto& [slot, name] : kWaves) sound.Waves[DataDir + WaveFile(name)] = {22050, 100};
    f1.reset();
    f1 = std::make_unique<TProbe>(1, 0);
    SystemSounds = &sounds;
    Place();
  }
  void TearDown() override {
    ResetSystemSounds();
    Base::TearDown();
  }
  // Fresh records and rows and a new Tcolne, the fighters 140 apart facing each other.
  void Fresh() {
    ResetBattleRecords();
    ResetPlayerRecord(1, true, 500, CameraX, CameraY);
    ResetPlayerRecord(2, true, 500, CameraX, CameraY);
    // A new fighter writes her constants again.
    f1.reset();
    f1 = std::make_unique<TProbe>(1, 0);
    Spawns.clear();
    effects.Spawned.clear();
    sounds.Played.clear();
    canvas.Draws.clear();
    canvas.Fills.clear();
    Place();
  }
  void Place() {
    s.X = 180;
    o.X = 320;
    s.Facing = s.SpriteDir = 1;
    o.Facing = o.SpriteDir = -1;
    s.HalfHeight = 45;
    o.HalfHeight = 45;
    f1->OppX = o.X;
    f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  }
  // Puts the opponent's body at (x, its feet at y).
  void OpponentAt(int32_t x, int32_t y = GroundY) {
    o.X = x;
    o.Y = y;
    f1->OppX = o.X;
    f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  }
  // Puts her in the air, hovering until a move changes her motion.
  void Hover(int32_t y = 250) {
    s.Y = y;
    s.Airborne = 1;
    s.AirTime = -10000;
    s.JumpVelocity = 0;
    s.GravityDivisor = 48;
  }
  // One frame of her state and move steps as her Tick runs them (gravity, state, move,
  // the release step), without her objects; records what the step spawned.
  void Step(bool objects = false) {
    BattleFrame += 1;
    FightFrame += 1;
    f1->Step += 1;
    int32_t kinds[ObjectSlots];
    for (int i = 0; i < ObjectSlots; ++i) kinds[i] = BattleObjects[1][i].Kind;
    f1->ApplyGravity();
    f1->UpdateState();
    f1->UpdateMove();
    f1->ReleaseStep();
    for (int i = 0; i < ObjectSlots; ++i) {
      if (kinds[i] == 0 && BattleObjects[1][i].Kind != 0) {
        Spawns.push_back({f1->Step, s.MoveFrame, s.StateFrame, i, BattleObjects[1][i]});
      }
    }
    if (objects) f1->UpdateObjects();
  }
  // Steps on until `done` steps have been taken in all (for a table of cases checked in
  // order of their steps).
  void StepUntil(int32_t& done, int32_t target) {
    for (; done < target; ++done) Step();
  }
  // Starts `move` and steps it until it ends (Move leaves it) or `limit` steps; the
  // step it ended on, or −1.
  int32_t RunMove(int32_t move, int32_t limit = 700) {
    f1->StartMove(move);
    return Continue(move, limit);
  }
  int32_t Continue(int32_t move, int32_t limit = 700) {
    for (int32_t n = 1; n <= limit; ++n) {
      Step();
      if (s.Move != move) return n;
    }
    return -1;
  }
  // Enters a basic state and steps it `frames` times, recording the state after each.
  std::vector<int32_t> RunState(int32_t state, int32_t frames) {
    f1->SetBasicState(state);
    std::vector<int32_t> states;
    for (int i = 0; i < frames; ++i) {
      Step();
      states.push_back(s.BasicState);
    }
    return states;
  }
  // Keeps the opponent's body on the object in `slot` while it lives, for `frames`
  // update frames; the frames on which it hit.
  std::vector<int32_t> Follow(int32_t slot, int frames) {
    TBattleObject& ob = BattleObjects[1][slot];
    const int32_t kind = ob.Kind;
    for (int i = 0; i < frames; ++i) {
      if (ob.Kind == kind) {
        o.X = ob.X;
        f1->OppX = ob.X;
        f1->OppBodyTop = ob.Y - 20;
      }
      f1->Step += 1;
      f1->UpdateObjects();
    }
    return f1->HitFrames;
  }
  // Update frames until the object in `slot` is freed (at most `limit`).
  int32_t LifeOf(int32_t slot, int limit = 400) {
    const int32_t kind = BattleObjects[1][slot].Kind;
    for (int i = 1; i <= limit; ++i) {
      f1->UpdateObjects();
      if (BattleObjects[1][slot].Kind != kind) return i;
    }
    return -1;
  }
  // Her object in `slot`.
  static TBattleObject& Object1(int32_t slot) { return BattleObjects[1][slot]; }
  // The spawns of one kind.
  std::vector<ColneSpawn> Of(int32_t kind) const {
    std::vector<ColneSpawn> out;
    for (const ColneSpawn& sp : Spawns) {
      if (sp.Object.Kind == kind) out.push_back(sp);
    }
    return out;
  }
  // The pitches of her own wave `slot` played so far.
  std::vector<float> WavePitches(int32_t slot) const {
    std::vector<float> out;
    for (const ColneSounds::Play& p : sounds.Played) {
      if (p.Wave == f1->EffectWaves[slot].get()) out.push_back(p.Pitch);
    }
    return out;
  }
  std::vector<float> SystemPitches(int32_t id) {
    std::vector<float> out;
    for (const ColneSounds::Play& p : sounds.Played) {
      if (p.Wave == sounds.SystemWave(id)) out.push_back(p.Pitch);
    }
    return out;
  }

  // Neither version has voices: of the shared states' voice requests only the launched
  // state's is made, one draw of the generator at its frame 6 (from the knock-out list
  // when HP < 0); the hit stun, the just defence, the knock-down and the air recovery
  // draw nothing. Nothing is heard.
  // `recoveryDraws`: the air recovery's request draws too (the second version's states
  // ask for it, as every fighter's of her kind do).
  void ExpectOnlyTheLaunchDrawsAVoice(int32_t recoveryDraws = 0) {
    struct Case {
      int32_t State, FrameBefore, HitPause, HP, Draws;
    };
    const Case cases[] = {{bsLaunched, 5, 0, 3000, 1}, {bsLaunched, 5, 0, -1, 1},  {bsHitStun, 0, 3, 3000, 0},
                          {bsJustDefence, 0, 3, 3000, 0}, {bsDown, 0, 0, 3000, 0}, {bsAirRecovery, 1, 0, 3000, recoveryDraws}};
    VoicesOn = 1;
    for (const Case& k : cases) {
      SCOPED_TRACE(k.State * 10 + k.Draws);
      Fresh();
      f1->SetBasicState(k.State);
      s.StateFrame = k.FrameBefore;
      s.HitPause = k.HitPause;
      s.HP = k.HP;
      s.Airborne = k.State == bsLaunched ? 1 : 0;
      s.ReactionFrame = 0;
      s.HitStunFrames = 20;
      uint32_t expected = RandSeed;
      for (int32_t n = 0; n < k.Draws; ++n) expected = expected * 134775813u + 1u;
      Step();
      EXPECT_EQ(RandSeed, expected);
    }
    EXPECT_TRUE(sound.Plays.empty());
  }

  // The just defence's guard cancel: the guard pose (cell and stance) comes first, then
  // the counter, whose start clears the stance; move 105 never sets one, so she guards
  // nothing on any of its frames. The meter is paid even when it holds none.
  void ExpectTheGuardCancelLeavesNoGuardStance() {
    for (const int32_t crouched : {0, 1}) {
      SCOPED_TRACE(crouched);
      Fresh();
      f1->SetBasicState(bsJustDefence);
      s.HitStunFrames = crouched;
      s.Meter = 0;
      c.ButtonHold[3] = 1;
      Step();
      c.ButtonHold[3] = 0;
      ASSERT_EQ(s.Move, mvGuardCancel);
      EXPECT_EQ(s.Meter, -40000);
      std::vector<int32_t> guarding;  // the move frames with a guard stance
      for (int32_t n = 0; n < 200 && s.Move == mvGuardCancel; ++n) {
        if (s.GuardStance != 0) guarding.push_back(s.MoveFrame);
        Step();
      }
      EXPECT_EQ(guarding, std::vector<int32_t>{});
      EXPECT_EQ(s.Move, 0);
    }
  }

  // A wave's file in the data folder ("dat\\" names one there too).
  static std::string WaveFile(const std::string& name) {
    return name.rfind("dat\\", 0) == 0 ? name.substr(4) : name;
  }

  std::vector<ColneSpawn> Spawns;
  ColneSounds sounds;
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
};
using ColneTest = ColneFixture<ProbeColne, TcolneEffectWaves>;
