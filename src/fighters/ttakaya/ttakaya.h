// Ttakaya: the fighter class of character 3, and of 11, 12 and every id the battle
// manager does not know; a brawler with fangs, a thrown rock, ground waves, a rising
// moon scratch and a lunging grab super.
//
// Besides the framework's frame he cannot guard in release mode, his super release
// costs the opponent charge for every hit point it loses, and in release mode he may
// dash in the air.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

#include "fighters/common/fighter.h"
#include "fighters/ttakaya/ttakaya_data.h"

// Object kinds (21, 22, 51 and 52 are the framework's).
namespace takaya {
constexpr int32_t okSmallBox = 1;     // standing A, crouching A and B
constexpr int32_t okSwingB = 2;       // standing B, drawn
constexpr int32_t okSwingC = 3;       // standing C, drawn
constexpr int32_t okAirBox = 4;       // the air normals, follows the owner
constexpr int32_t okTwoHitBox = 5;    // air down C, follows the owner
constexpr int32_t okSweep = 6;        // crouching C, knocks down
constexpr int32_t okLauncher = 7;     // forward C
constexpr int32_t okFang = 10;        // the first fang
constexpr int32_t okRock = 11;        // the EX follow-up's rock
constexpr int32_t okFang2 = 12;       // the second fang
constexpr int32_t okBlast = 13;       // where the rock lands
constexpr int32_t okWave = 14;        // the ground wave, never drawn
constexpr int32_t okDebris = 15;
constexpr int32_t okPillar = 16;      // laid by the wave
constexpr int32_t okScratch = 17;     // the moon scratch
constexpr int32_t okGrabBox = 31;     // the super's grab
constexpr int32_t okPanels = 32;      // the super's screen-wide panels
constexpr int32_t okBurst = 33;
constexpr int32_t okFlare = 34;
constexpr int32_t okClosing = 35;     // the picture over the knock-out pose
constexpr int32_t okConfetti = 36;
constexpr int32_t okStrike = 37;      // the guard cancel's strike

// Moves of his own beyond the common numbering.
constexpr int32_t mvArkFollowUp = 13;
constexpr int32_t mvAirDownC = 11;
constexpr int32_t mvForwardC = 12;
constexpr int32_t mvConfetti = 63;
constexpr int32_t mvConfettiToo = 101;

// The values taken from the object: its damage or stun.
constexpr int32_t FromObject = -1;

// The hits of his kinds in TakeHit's order; the push is per unit of the object's
// Direction and the hit height is the object's Y. The pauses of each contact are in
// the kind's update.
constexpr THitSpec HitSmallBox = HitOf(bsHitStun, FromObject, FromObject, 4, 0, 2, 17, 0, 1, 1);
constexpr THitSpec HitSwingB = HitOf(bsHitStun, 117, 80, 4, 0, 3, 23, 0, 1, 2);
constexpr THitSpec HitSwingC = HitOf(bsHitStun, 179, 100, 4, 0, 4, 26, 0, 1, 2);
constexpr THitSpec HitAirBox = HitOf(bsHitStun, FromObject, FromObject, 4, 0, 2, 22, 2, 1, 1);
constexpr THitSpec HitTwoHitBox = HitOf(bsHitStun, 112, 67, 4, 0, 2, 24, 2, 1, 2);
constexpr THitSpec HitSweep = HitOf(bsDown, 183, 146, 3, 0, 2, 17, 5, 1, 2);
constexpr THitSpec HitLauncher = HitOf(bsLaunched, 166, 156, 5, 0, 2, 22, 0, 1, 2);
constexpr THitSpec HitFang = HitOf(bsLaunched, 179, 104, 3, 0, 4, 18, 0, 1, 3);
constexpr THitSpec HitFang2 = HitOf(bsHitStun, 186, 122, 7, 0, 4, 18, 0, 1, 3);
constexpr THitSpec HitRock = HitOf(bsHitStun, 41, 20, 6, 0, 3, 23, 0, 1, 3);
constexpr THitSpec HitBlast = HitOf(bsLaunched, 141, 99, 0, 0, 3, 23, 0, 1, 3);
constexpr THitSpec HitPillar = HitOf(bsHitStun, 93, 39, 3, 0, 4, 18, 0, 0, 3);
constexpr THitSpec HitScratch = HitOf(bsLaunched, FromObject, FromObject, 5, 0, 3, 18, 0, 1, 3);
constexpr THitSpec HitStrike = HitOf(bsLaunched, 310, 410, 2, 0, 2, 17, 0, 1, 3);
constexpr THitSpec HitGrab = HitOf(bsHitStun, 66, -100, 4, 0, 2, 26, 0, 1, 3);

// The hits the throw and the super deal themselves, not through an object: the
// throw's slam and its release (push per unit of his SpriteDir), the super's two
// strikes. Their hit height is his Y.
constexpr THitSpec HitThrowSlam = HitOf(bsThrown, 122, 50, 0, 0, 4, 24, 7, 1, 0);
constexpr THitSpec HitThrowRelease = HitOf(bsThrown, 143, 260, 8, 0, 4, 24, 7, 1, 0);
constexpr THitSpec HitSuperStrike1 = HitOf(bsThrown, 1323, 300, 0, 0, 4, 24, 7, 1, 0);
constexpr THitSpec HitSuperStrike2 = HitOf(bsThrown, 791, 350, 0, 0, 4, 24, 7, 1, 0);
constexpr THitSpec AtHeight(THitSpec h, int32_t y) {
  h.HitY = y;
  return h;
}
constexpr THitSpec Facing(THitSpec h, int32_t dir) {
  h.PushX *= dir;
  return h;
}

// Clash reactions: the boxes pause their owner 9 frames; the fangs, the scratch and
// the grab also hold themselves; the rock and the wave go once their hits are gone;
// the blast and the pillar only lose a hit.
constexpr TClashReaction ClashBox{9, 0, 1, 0, false, false};
constexpr TClashReaction ClashHeld{9, 9, 1, 0, false, false};
constexpr TClashReaction ClashUntilGone{0, 0, 1, 0, false, true};
constexpr TClashReaction ClashLoseHit{0, 0, 1, 0, false, false};
}  // namespace takaya

// His one own field.
struct TTakayaFields {
  // The opponent's HP remembered when a release starts, lowered as the opponent loses
  // HP in super release.
  int32_t OpponentHpMark = 0;
};

class Ttakaya : public TFighter {
 public:
  Ttakaya(uint8_t player, uint8_t altColour);

  TTakayaFields Own;

  // Walking back he turns his back but still faces the opponent: holding back guards.
  int32_t GuardFacing() const override;

 protected:
  // --- hooks -----------------------------------------------------------------------
  // The state and move tables: his own states and moves.
  static std::span<const TStateRow> StateTable();
  static std::span<const TMoveRow> MoveTable();
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;
  bool MayDash() override;
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  void ReleaseBefore() override;
  void ReleaseBetween() override;
  void ReleaseMoveFrame(int32_t move, int32_t frame) override;

  // --- states (ttakaya_states.cpp) -------------------------------------------------
  void StateStand();
  void StateWalk(bool forward);
  void StateAirborne();
  void StateCrouch();
  void StateRun(bool back);
  void StateLanding();
  void StateWalkForward() { StateWalk(true); }
  void StateWalkBack() { StateWalk(false); }
  void StateRunForward() { StateRun(false); }
  void StateRunBack() { StateRun(true); }
  void StateRoundOver();

  // --- moves (ttakaya_moves.cpp, ttakaya_moves_special.cpp, ttakaya_moves_super.cpp) -
  void MoveStandC();
  void MoveForwardC();
  void MoveAirDownC();
  void MoveCrouchB();
  void MoveCrouchC();
  void MoveAirNormal();
  void MoveThrow();
  void ThrowHold(int32_t f);
  void MoveTwinFang();
  void MoveArkFollowUp();
  void MoveLetsTheRock();
  void MoveMoonScratch();
  void MoveConfetti();
  void MoveHoshiNiNare();
  void SuperArashi();
  void SuperLunge(int32_t f);
  void SuperCinematic(int32_t f);
  void SuperFinish(int32_t f);
  // The special moves' landing from their frame 42 to 80.
  void SpecialLanding();
  void Confetti(std::initializer_list<std::pair<int32_t, int32_t>> offsets);

  // --- objects (ttakaya_objects.cpp, ttakaya_objects_super.cpp) ----------------------
  // The hit step of a kind: the row aimed by the object (push × Direction, height Y,
  // its own damage and stun where the row says so).
  std::optional<uint8_t> HitStep(int32_t slot, THitSpec hit, const TRect* box = nullptr);
  // Draws a piece of the table centred at stage point (x, y).
  void DrawAt(const TCellRole& piece, uint32_t colour, int32_t x, int32_t y, float sx, float sy, float angle,
              int32_t blend, int32_t layer);
  // Draws a piece of the table centred at screen point (x, y).
  void DrawOnScreen(const TCellRole& piece, uint32_t colour, int32_t x, int32_t y, float sx, float sy, float angle,
                    int32_t blend, int32_t layer);

  void InitSmallBox(int32_t slot, const TSpawnArgs& a);
  void InitSwingB(int32_t slot, const TSpawnArgs& a);
  void InitSwingC(int32_t slot, const TSpawnArgs& a);
  void InitAirBox(int32_t slot, const TSpawnArgs& a);
  void InitTwoHitBox(int32_t slot, const TSpawnArgs& a);
  void InitSweep(int32_t slot, const TSpawnArgs& a);
  void InitLauncher(int32_t slot, const TSpawnArgs& a);
  void InitFang(int32_t slot, const TSpawnArgs& a);
  void InitRock(int32_t slot, const TSpawnArgs& a);
  void InitBlast(int32_t slot, const TSpawnArgs& a);
  void InitWave(int32_t slot, const TSpawnArgs& a);
  void InitDebris(int32_t slot, const TSpawnArgs& a);
  void InitPillar(int32_t slot, const TSpawnArgs& a);
  void InitScratch(int32_t slot, const TSpawnArgs& a);
  void InitConfetti(int32_t slot, const TSpawnArgs& a);
  void InitStrike(int32_t slot, const TSpawnArgs& a);
  void InitGrabBox(int32_t slot, const TSpawnArgs& a);
  void InitCinematic(int32_t slot, const TSpawnArgs& a);

  void UpdateSmallBox(int32_t slot);
  void UpdateSwingB(int32_t slot);
  void UpdateSwingC(int32_t slot);
  void UpdateAirBox(int32_t slot);
  void UpdateTwoHitBox(int32_t slot);
  void UpdateSweep(int32_t slot);
  void UpdateLauncher(int32_t slot);
  void UpdateFang(int32_t slot);
  void UpdateFang2(int32_t slot);
  void FangContact(int32_t slot, bool second);
  void UpdateRock(int32_t slot);
  void UpdateBlast(int32_t slot);
  void UpdateWave(int32_t slot);
  void UpdateDebris(int32_t slot);
  void UpdatePillar(int32_t slot);
  void UpdateScratch(int32_t slot);
  void UpdateConfetti(int32_t slot);
  void UpdateStrike(int32_t slot);
  void UpdateGrabBox(int32_t slot);
  void UpdatePanels(int32_t slot);
  void UpdateBurst(int32_t slot);
  void UpdateFlare(int32_t slot);
  void UpdateClosing(int32_t slot);

  // The kind table: every kind's initialiser, update and clash reaction.
  static const TKindRow KindTable[22];
};
