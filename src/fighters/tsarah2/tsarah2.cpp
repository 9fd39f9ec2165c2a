/*
 * Builds a fighter on top of Tsarah by replacing her data and tables and keeping her state code.
 * The constructor loads its own files and constants, fills the settings that the inherited states
 * read, such as Neutral, and registers its own states, moves and object kinds. The rest are hooks
 * around release mode that pass values on through members: ReleaseBefore notes the mode for
 * ReleaseAfter, and ReleaseMoveFrame marks in SlideTaken what ReleaseEnded has to give back.
 */
#include "fighters/tsarah2/tsarah2.h"

#include <algorithm>

#include "fighters/common/own_fields.h"
#include "state/game_state.h"

// Called while the base constructor's arguments are being worked out, before any member is set up,
// so it must not read the object's state. The Tsarah2 row has to exist, as the result is
// dereferenced at once.
TFighterFrame Tsarah2::Sarah2Frame() { return SarahFrame(*FrameRowOf("Tsarah2")); }

// Tsarah's constructor has finished before this body runs, so the values assigned here replace any
// she set.
Tsarah2::Tsarah2(uint8_t player, uint8_t altColour) : Tsarah(player, altColour, Sarah2Frame()) {
  LoadFiles(Tsarah2Files, altColour);
  ApplyConstants(Tsarah2Constants);
  ApplyRowSettings(*FrameRowOf("Tsarah2"));

  // The values are matched by position, so their order must follow the declaration of
  // TSarahNeutral. The crouch cycle is Tsarah's own and comes without a length, since StateCrouch
  // passes INT_MAX.
  Neutral = TSarahNeutral{Tsarah2StandCycle,    Tsarah2StandLength,    Tsarah2WalkCycle,  Tsarah2WalkLength,
                          Tsarah2WalkBackCycle, Tsarah2WalkBackLength, TsarahCrouchCycle, Tsarah2Jumps,
                          Tsarah2WalkStep,      true,                  true};
  CancelEmitterLife = 999;
  SetStates(Sarah2States());
  SetMoves(Sarah2Moves());
  // Goes before the single cells below, so that it cannot overwrite them.
  SetSarahStateCells();
  TStateCells& c = StateCells;
  c.CrouchGuard = SC2(s2CrouchGuard);
  c.H1 = SC2(s2HighHit);
  c.GetUp[0] = SC2(s2GetUp1);
  c.GetUp[1] = SC2(s2GetUp2);

  ReleaseMoves.ToggleKeys.assign(std::begin(Tsarah2ToggleKeys), std::end(Tsarah2ToggleKeys));
  ReleaseMoves.ToggleFrame = 4;
  ReleaseMoves.ToggleEndFrame = 16;
  ReleaseMoves.SuperKeys.assign(std::begin(Tsarah2SuperReleaseKeys), std::end(Tsarah2SuperReleaseKeys));
  ReleaseMoves.SuperVoiceFrame = 3;
  ReleaseMoves.SuperVoice = 39;
  ReleaseMoves.SuperStartFrame = 10;
  // ReleaseMoveFrame has the same 40 written out for its slide count; changing this value does not
  // move that one.
  ReleaseMoves.SuperFlashEndFrame = 40;
  ReleaseMoves.SuperEndFrame = 47;

  // Tsarah's sheets 6 and 7 hold the sweep, rising flash, ice spark and ground burst
  // she shares with her; her sweep's second picture lies under the body, and her sweep,
  // flash and burst go past their life before a held frame can keep them.
  THangCells& h = HangCells;
  // Counts up from scBurst1, so the four burst cells must stay next to each other in the enum, as
  // must the three splash cells below. A name put between them would shift the pictures without a
  // compile error.
  for (int i = 0; i < 4; ++i) h.Burst[i] = SC(static_cast<TSarahCell>(scBurst1 + i));
  h.Ring = SC(scRing);
  h.Particle = SC(scParticle);
  for (int i = 0; i < 3; ++i) h.Splash[i] = SC(static_cast<TSarahCell>(scSplash1 + i));
  HangEffects = {.FreeBeforeHold = true, .BurstSecondLayer = 98};

  // Clashes: the specials' boxes pause her and hold, her flyers hold.
  static constexpr TClashReaction kBoxClash{12, 12, 1, 0, false, false};
  // Both reactions are static because the constexpr table below stores their addresses, which a
  // constexpr pointer allows only for objects of static storage.
  static constexpr TClashReaction kFlyerClash{0, 10, 1, 0, false, false};
  // Her kinds: initialiser, update, clash reaction.
  static constexpr TKindRow kSarah2Kinds[] = {
      {s2kStandABox, Init<&Tsarah2::InitBox2>(), Update<&Tsarah2::UpdateBox2>(), &ClashOwnerPause},
      {s2kStandBBox, Init<&Tsarah2::InitBox2>(), Update<&Tsarah2::UpdateBox2>(), &ClashOwnerPause},
      {s2kStandCBox, Init<&Tsarah2::InitBox2>(), Update<&Tsarah2::UpdateBox2>(), &ClashOwnerPause},
      {s2kAirABox, Init<&Tsarah2::InitBox2>(), Update<&Tsarah2::UpdateBox2>(), &ClashOwnerPause},
      {s2kAirBBox, Init<&Tsarah2::InitBox2>(), Update<&Tsarah2::UpdateBox2>(), &ClashOwnerPause},
      {s2kAirCBox, Init<&Tsarah2::InitBox2>(), Update<&Tsarah2::UpdateAirCBox>(), &ClashOwnerPause},
      {s2kSweepBox, Init<&Tsarah2::InitBox2>(), Update<&Tsarah2::UpdateBox2>(), &ClashOwnerPause},
      {s2kCrouchBBox, Init<&Tsarah2::InitBox2>(), Update<&Tsarah2::UpdateBox2>(), &ClashOwnerPause},
      {s2kCrouchABox, Init<&Tsarah2::InitBox2>(), Update<&Tsarah2::UpdateBox2>(), &ClashOwnerPause},
      {s2kTrailEmitter, Init<&Tsarah2::InitAngled>(), Update<&Tsarah2::UpdateTrailEmitter>()},
      {s2kDiveFlash, Init<&Tsarah2::InitDiveFlash>(), Update<&Tsarah2::UpdateDiveFlash>()},
      {s2kTrailPuff, Init<&Tsarah2::InitSlash>(), Update<&Tsarah2::UpdateTrailPuff>()},
      {s2kBurstRing, Init<&Tsarah2::InitBurstRing>(), Update<&Tsarah2::UpdateBurstRing>()},
      {s2kIceShard, Init<&Tsarah2::InitIceShard>(), Update<&Tsarah2::UpdateIceShard>()},
      {s2kThrowSwing, Init<&Tsarah2::InitPlain>(), Update<&Tsarah2::UpdateThrowSwing>()},
      {s2kFrostBlade, Init<&Tsarah2::InitFrostBlade>(), Update<&Tsarah2::UpdateFrostBlade>()},
      {s2kFrostBurst, Init<&Tsarah2::InitFrostBurst>(), Update<&Tsarah2::UpdateFrostBurst>(), &ClashDestroy},
      {s2kShardTrail, Init<&Tsarah2::InitSlash>(), Update<&Tsarah2::UpdateShardTrail>()},
      {s2kSparkle, Init<&Tsarah2::InitPlain>(), Update<&Tsarah2::UpdateSparkle2>()},
      {s2kSnow, Init<&Tsarah2::InitSnow>(), Update<&Tsarah2::UpdateSnow>()},
      {s2kDustPuff, Init<&Tsarah2::InitDustPuff>(), Update<&Tsarah2::UpdateDustPuff>()},
      {s2kColumn, Init<&Tsarah2::InitColumn>(), Update<&Tsarah2::UpdateColumn>(), &kBoxClash},
      {s2kClaw, Init<&Tsarah2::InitSlash>(), Update<&Tsarah2::UpdateClaw>()},
      {s2kSweep, Init<&Tsarah2::InitSlash>(), Update<&Tsarah2::UpdateBurst>()},
      {s2kRisingFlash, Init<&Tsarah2::InitRing>(), Update<&Tsarah2::UpdateRing>()},
      {s2kIceSpark, Init<&Tsarah2::InitSnow>(), Update<&Tsarah2::UpdateParticle>()},
      {s2kGroundBurst, Init<&Tsarah2::InitPlain>(), Update<&Tsarah2::UpdateSplash>()},
      {s2kClawBox, Init<&Tsarah2::InitClawBox>(), Update<&Tsarah2::UpdateClawBox>(), &kBoxClash},
      {s2kFlashRing, Init<&Tsarah2::InitFlashRing>(), Update<&Tsarah2::UpdateFlashRing>()},
      {s2kFallingIce, Init<&Tsarah2::InitFlyer>(), Update<&Tsarah2::UpdateFallingIce>(), &kFlyerClash},
      {s2kSlashCarrier, Init<&Tsarah2::InitFlyer>(), Update<&Tsarah2::UpdateSlashCarrier>()},
      {s2kIceBlade, Init<&Tsarah2::InitIceBlade>(), Update<&Tsarah2::UpdateIceBlade>(), &kBoxClash},
      {s2kFlyingClaw, Init<&Tsarah2::InitFlyingClaw>(), Update<&Tsarah2::UpdateFlyingClaw>(), &kFlyerClash},
      {s2kIceLance, Init<&Tsarah2::InitFlyer>(), Update<&Tsarah2::UpdateIceLance>(), &kFlyerClash},
      {s2kIceBlock, Init<&Tsarah2::InitPlain>(), Update<&Tsarah2::UpdateIceBlock>()},
      {s2kImpact, Init<&Tsarah2::InitPlain>(), Update<&Tsarah2::UpdateImpact>()},
      {s2kCounterBox, Init<&Tsarah2::InitCounterBox>(), Update<&Tsarah2::UpdateCounterBox>()},
      {s2kIceSpear, Init<&Tsarah2::InitIceSpear>(), Update<&Tsarah2::UpdateIceSpear>(), &ClashDestroy},
      {s2kRapidBox, Init<&Tsarah2::InitRapidBox>(), Update<&Tsarah2::UpdateRapidBox>()},
      {s2kColourSpark, Init<&Tsarah2::InitColourSpark>(), Update<&Tsarah2::UpdateColourSpark>()},
      {s2kPortrait, Init<&Tsarah2::InitPlain>(), Update<&Tsarah2::UpdatePortrait>()},
      {s2kLightBeam, Init<&Tsarah2::InitLightBeam>(), Update<&Tsarah2::UpdateLightBeam>()},
      {s2kGatherSpark, Init<&Tsarah2::InitGatherSpark>(), Update<&Tsarah2::UpdateGatherSpark>()},
  };
  // The table is static, so its rows outlive the constructor. Several kinds share one update
  // method, UpdateBox2 above all, so a change there reaches all of those rows.
  SetKinds(kSarah2Kinds);
  // The cast passes on just the TSarah2Fields part of the object; a field declared elsewhere in
  // the class is not covered by this call.
  OwnFields(static_cast<TSarah2Fields&>(*this));
}

// Armour left by a special ends once she is back in a basic state.
void Tsarah2::ClearFrameFields() { Self().Armour = 0; }

// Repeating a number gives it more places in the list: 20 fills two of the five for AirRecovery.
void Tsarah2::StateVoice(TStateVoice list) {
  switch (list) {
    case TStateVoice::HitWhileBusy:
      PlayRandomVoice({17, 19});
      break;
    case TStateVoice::Hit:
      PlayRandomVoice({12, 13, 15, 17, 18, -1});
      break;
    case TStateVoice::LaunchKo:
      PlayRandomVoice({23, 22, -1, -1});
      break;
    case TStateVoice::Launch:
      PlayRandomVoice({13, 14, 15, -1, -1});
      break;
    case TStateVoice::JustDefence:
    case TStateVoice::Knockdown:
      break;  // she has none
    case TStateVoice::AirRecovery:
      PlayRandomVoice({20, 20, 21, 10, -1});
      break;
  }
}

// --- release mode ----------------------------------------------------------------------

// The claw slashes' pause counts down on every move step, also without a move; this
// step runs right after it on the same frames.
void Tsarah2::ReleaseBefore() {
  if (Own.ObjectPauseFrames > 0) Own.ObjectPauseFrames -= 1;
  // Noted before the mode can change in this step, so ReleaseAfter still sees super release on the
  // frame that ends it.
  modeTwoStep_ = Self().ReleaseMode == 2;
}

// The end of super release gives back the slide count its start added, and only that.
void Tsarah2::ReleaseEnded() {
  // Makes a second call harmless and skips the case where the mode ended before frame 40 of the
  // move had added anything.
  if (SlideTaken == 0) return;
  // Takes off one instead of clearing, so slides added from elsewhere stay. The lower limit
  // matters when the count has already reached 0, which would otherwise become -1.
  BattleInfo.SlideCount = std::max(BattleInfo.SlideCount - 1, 0);
  SlideTaken = 0;
}

void Tsarah2::ReleaseBetween() {}  // she drains no life

// In super release, after the aura: a sparkle every sixteenth frame and two dust puffs
// every sixty-fourth, also on the frame the mode ends.
void Tsarah2::ReleaseAfter() {
  // Leaving on even frames loses nothing, since both masks below match odd frames only. Frame 31
  // gives a sparkle; frame 63 matches both and gives the sparkle and the puffs.
  if (!modeTwoStep_ || (FightFrame & 1) == 0) return;
  const TPlayerStatus& s = Self();
  if ((FightFrame & 15) == 15) {
    // The two draws are separate statements because C++ does not fix the order in which call
    // arguments are evaluated. The first goes to the height and the second to the distance, and
    // swapping them would change the result for the same random sequence.
    const int32_t r1 = Random(25);
    const int32_t r2 = Random(20);
    SpawnObject(s2kSparkle, s.X + 7 * r2 * s.SpriteDir, 370 + r1, 1, 0.0f);
  }
  if ((FightFrame & 63) == 63) {
    // The pair is mirrored, 14 pixels to each side of her with directions 1 and -1, whichever way
    // she faces.
    SpawnObject(s2kDustPuff, s.X + 14, 370, 1, 0.0f);
    SpawnObject(s2kDustPuff, s.X - 14, 370, -1, 0.0f);
  }
}

void Tsarah2::ReleaseMoveFrame(int32_t move, int32_t frame) {
  // Acts on this one frame of the move, so the count rises once for each run through it.
  // StateDashForward reads the count, and while it is above 0 the run builds up speed more slowly.
  if (move == mvSuperRelease && frame == 40) {
    BattleInfo.SlideCount += 1;
    SlideTaken = 1;
  }
}
