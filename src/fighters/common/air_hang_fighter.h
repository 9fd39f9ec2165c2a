// The fighters that cling to the stage edge and hang in the air there (their state 51)
// and share the moves around it: the air jump (move 62), the wall leap (63), the dive
// of moves 30-32 that ends in the hang when it reaches the edge, the counter dash out
// of a just defence (105), the life their specials cost, the grab box of their supers
// and the slash effects their specials leave. Each class gives the cells and the kind
// numbers; the routines are the same.
#pragma once

#include <climits>
#include <cstdint>
#include <tuple>
#include <span>
#include <string_view>

#include "fighters/common/fighter.h"

constexpr int32_t bsAirHang = 51;

// The hits of the slash boxes of the air-hang fighters' normals (kinds 1-9, by kind):
// TakeHit's arguments (PushX a multiple of the box's direction, HitY the box's y),
// the hit spark, and the pauses of the owner and of the opponent written after a hit
// or a guard. Kind 1 passes its own Damage and Stun (stand A's second slash deals 89).
// The A boxes (1 and 9) and stand B's (2) count the owner's HitBoxHits down.
inline constexpr THitSpec SlashBoxHits[10] = {
    {},
    CountingBoxHits(WithPauses(HitOf(bsHitStun, 72, 59, 3, 0, 2, 21, 0, 1, 4), 4, 7)),  // 1
    CountingBoxHits(WithPauses(HitOf(bsHitStun, 68, 55, 4, 0, 3, 23, 0, 1, 4), 5, 4)),  // 2
    WithPauses(HitOf(bsHitStun, 210, 103, 8, 0, 3, 34, 0, 1, 3), 8, 11),  // 3
    WithPauses(HitOf(bsHitStun, 87, 45, 3, 0, 2, 22, 2, 1, 1), 9, 11),    // 4
    WithPauses(HitOf(bsHitStun, 114, 65, 4, 0, 2, 22, 2, 1, 2), 9, 11),   // 5
    WithPauses(HitOf(bsHitStun, 189, 99, 3, 0, 3, 25, 2, 1, 3), 9, 12),   // 6
    [] {                                                                   // 7: connects hit or guarded
      THitSpec h = WithPauses(HitOf(bsLaunched, 98, 93, 2, 0, 2, 27, 5, 1, 2), 7, 10);
      h.SetsMoveHit = true;
      return h;
    }(),
    WithPauses(HitOf(bsHitStun, 127, 103, 3, 0, 3, 27, 5, 1, 2), 9, 10),  // 8
    CountingBoxHits(WithPauses(HitOf(bsHitStun, 77, 63, 3, 0, 2, 24, 5, 1, 4), 6, 9)),  // 9
};

// The cells the shared routines show, from the class's cell table.
struct THangCells {
  TRect Hang{};            // the air hang, sheet 1
  TRect AirJump{};         // move 62, sheet 2
  TRect Leap[7]{};         // move 63 on frames 1, 6, 11, 16, 20, 24, 28 (sheet 2)
  TRect LeapLanding{};     // sheet 1
  TRect Counter[4]{};      // move 105: start, step back, dash, dash end (sheet 2)
  TRect CounterTurn{};     // sheet 1
  TRect CounterFall[3]{};  // the fall on frames 36, 52, 56 (sheet 2)
  TRect Dive[2]{};         // moves 30-32: start, body (sheet 2)
  TRect DiveLanding[2]{};  // sheet 1
  // Effect pictures: the trail (sheet 7), the burst's four stages (sheet 7), the ring
  // (sheet 7), the particle (sheet 7), the splash's three stages (sheet 6), the glint
  // (sheet 6).
  TRect Trail{};
  TRect Burst[4]{};
  TRect Ring{};
  TRect Particle{};
  TRect Splash[3]{};
  TRect Glint{};
};

// The class's numbers of the shared kinds.
struct THangKinds {
  int32_t Trail = 11, Burst = 12, Ring = 13, Particle = 14, Splash = 15;
  int32_t Glint = 18;      // the wall leap's glint
  int32_t Kick = 45;       // the counter dash's rising kick box
  int32_t Fan = 44;        // the dive's fan
  int32_t SuperGrab = 46;  // the super's grab box
};

// How the shared effect kinds (the trail, the burst, the ring, the particle, the
// splash and the fading sprites) run for a class, where its own documents give them
// rules of their own; the defaults are Tsarah's.
struct THangEffects {
  // After its drawing an effect stops on a held frame (hit-stop, frozen objects, its
  // HoldFrames) and its age stands. Without the test it ages, moves and fades on every
  // frame.
  bool Hold = true;
  // The trail, the burst, the ring, the splash and the fading sprites are freed past
  // their life before the hold test (that frame still draws), so a held frame does not
  // keep them a frame longer.
  bool FreeBeforeHold = false;
  // The trail is drawn filtered.
  uint8_t TrailFilter = 1;
  // The splash's first picture (ages 1-4) is mirrored against its direction.
  bool SplashMirrorsYoung = true;
  // The layer of the burst's picture on Age 5 to 8 (its additive copy one above).
  int32_t BurstSecondLayer = 103;
};

// What differs between the classes in the dive of moves 30-32.
struct TDiveMove {
  std::string_view Name;
  std::span<const int32_t> Voices{};  // at frame 4 (empty: no voice and no draw)
  int32_t LandingRank = 9;
  bool LandingTurns = false;          // the landing turns Facing towards the opponent
};

// What differs between the classes in the counter dash.
struct TCounterMove {
  std::string_view Name;
  std::span<const int32_t> Voices{};  // at frame 6 (empty: no voice and no draw)
  bool SecondDashEndsInvulnerability = true;
  bool StepsBackAfterKeys = false;    // frames 1-9: the step back after the frame's keys
};

class TAirHangFighter : public TFighter {
 public:
  TAirHangFighter(uint8_t player, uint8_t altColour, const TFighterFrame& frame);

  // The own fields the shared routines keep: air jumps since the fighter last stood
  // or landed, and the super's catch. Both are cleared each round.
  struct THangFields {
    int32_t AirJumpCount = 0;
    int32_t SuperGrabbed = 0;
    static constexpr auto RoundFields() { return std::tuple{&THangFields::AirJumpCount, &THangFields::SuperGrabbed}; }
  };
  THangFields Hang;

  // The life a special costs: 100 HP outside release mode 1 (never below 0), leaving
  // 50 recoverable damage when HP stays above 0.
  void PayLifeCost();

 protected:
  THangCells HangCells;
  THangKinds HangKinds;
  // The super's move frame from which the victim guard lets an opponent caught by the
  // super's grab box go (the default: only when the super ends).
  int32_t SuperGrabRelease = INT32_MAX;
  THangEffects HangEffects;

  // State 51: hangs for 8 frames, then sinks a pixel a frame; forward jumps (up held)
  // or air-dashes, else it drops after frame 19; A, B or C with meter dives again.
  void StateAirHang();
  // Move 62: turns around and jumps again in the air (jump kind 3).
  void MoveAirJump();
  // Move 63: leaps away from the opponent; at the stage edge it hangs there.
  void MoveWallLeap();
  // Moves 30-32.
  void MoveDive(const TDiveMove& m);
  // The normals' frames the classes share: stand A's second slash (its request runs
  // before the hit-pause gate), crouch A's narrow box, crouch C's jump cancel once its
  // sweep connected (with an after-image emitter of `emitterLife` frames), air B's
  // rank steps.
  void SecondSlashRequest(const TSecondSlash& m);
  void SlashNormalFrame(int32_t move, int32_t frame, int32_t box, const TSecondSlash& m, int32_t emitterLife);
  // What the slash boxes (kinds 1-9) do after their hit landed or was guarded: the air
  // boxes lower the rank, air C throws a launched opponent on, the sweep launches higher
  // and scales the combo unless guarded.
  void SlashBoxAfterHit(const TBattleObject& o, uint8_t result);
  // Move 105.
  void MoveCounterDash(const TCounterMove& m);

  // The shared kinds.
  void InitSlash(int32_t slot, const TSpawnArgs& a);     // trail and burst: Direction p4, angle p4 × p5
  void UpdateTrail(int32_t slot);
  void UpdateBurst(int32_t slot);
  void InitRing(int32_t slot, const TSpawnArgs& a);
  void UpdateRing(int32_t slot);
  void InitParticle(int32_t slot, const TSpawnArgs& a);  // p4 0: upward and forward, else backward
  void UpdateParticle(int32_t slot);
  void InitPlain(int32_t slot, const TSpawnArgs& a);     // X, Y, Scale := p5, no hits
  void UpdateSplash(int32_t slot);
  void InitAngled(int32_t slot, const TSpawnArgs& a);    // plain, FxAngle := Direction × p5
  void UpdateGlint(int32_t slot);
  // A sprite that fades out at its angle: sheet, cell, x offset (× Direction), x
  // scale (× Direction), layer, the age past which it goes, the fade step.
  struct TFadingSprite {
    int32_t Sheet;
    TRect Cell;
    int32_t Dx;
    float ScaleX;
    int32_t Layer;
    int32_t Life;
    uint32_t Step;
  };
  void UpdateFading(int32_t slot, const TFadingSprite& f);
  // Whether a held frame ends a shared effect's update after its drawing (only for a
  // class whose effects take the hold test).
  bool EffectHeld(int32_t slot);
  // The life and the hold test of a shared effect after its drawing, by the class's
  // rules (HangEffects): freed once its age has passed `life`; false when a held frame
  // ends its update there.
  bool EffectGoesOn(int32_t slot, int32_t life);
  void InitKick(int32_t slot, const TSpawnArgs& a);
  void UpdateKick(int32_t slot);
  void InitFan(int32_t slot, const TSpawnArgs& a);
  void UpdateFan(int32_t slot);
  void InitSuperGrab(int32_t slot, const TSpawnArgs& a);
  void UpdateSuperGrab(int32_t slot);
  // The fan's hit, once it meets the opponent (the class's own values).
  virtual void FanHit(int32_t slot) = 0;
  // While true the trail and the burst stand still (their age goes back each frame
  // and they do not fade); a class whose hits pause its sparks says when.
  virtual bool SparksPaused() const { return false; }

  // Pieces: a class's object at (dx × D, dy) from the object, D its Direction;
  // the after-image of the body with its angle; the after-image emitter; plays
  // effect wave `slot`; turns Facing towards the opponent (unchanged when level).
  // An object's place and box from its spawn, and its hits (the common
  // initialisation leaves HitsLeft 1).
  TBattleObject& PlaceBox(int32_t slot, const TSpawnArgs& a, int32_t w, int32_t h, int32_t ax, int32_t ay,
                          int32_t hitsLeft);
  int32_t SpawnNear(const TBattleObject& o, int32_t kind, int32_t dx, int32_t dy, int32_t p4 = 0, TSpawnWord p5 = 0);
  void BodyAfterImage();
  void AfterImageEmitter(int32_t life);
  void FaceOpponent();
  // The hit of an object that takes no clash test and counts its own budget: the
  // body test, TakeHit and the sparks; the result, or nothing without contact.
  std::optional<uint8_t> StrikeWithoutClash(int32_t slot, const THitSpec& hit);
  // Hover, rise and dive: the fighter moves v pixels down a frame (0: it stays).
  void AirDrift(int32_t v);
};
