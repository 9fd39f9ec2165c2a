/*
 * Sets up a fighter almost entirely by data: the constructor loads her pictures and fills the
 * tables through which the inherited air-hang code shows her cells, spawns her objects and runs
 * her states and moves. Object kinds tie the parts together, since the numbers given to the
 * inherited moves must also have a row in the kind table, which names the routines that start and
 * update each object. Outside the constructor, only the meter gain during super release and the
 * choice of voice requests are handled here.
 */
#include "fighters/tlucy/tlucy.h"

#include <algorithm>

#include "fighters/common/own_fields.h"
#include "state/game_state.h"

// The base is built first, from the row found under her name. The result of the lookup is
// dereferenced without a test, so that row has to exist.
Tlucy::Tlucy(uint8_t player, uint8_t altColour)
    : TAirHangFighter(player, altColour, FrameFromRow(*FrameRowOf("Tlucy"), TlucyCellTable)) {
  LoadFiles(TlucyFiles, altColour);

  ApplyConstants(TlucyConstants);
  // The cast passes only her own field block, whose RoundFields names the members to clear. A
  // field added to TLucyFields must be added to that tuple as well.
  OwnFields(static_cast<TLucyFields&>(*this));
  SetStates(StateTable());
  SetMoves(MoveTable());
  ApplyRowSettings(*FrameRowOf("Tlucy"));

  // A reference, so each line writes straight into the inherited table. Some slots share a
  // picture: HitSlide repeats H2, Tumble is also the first thrown pose, and LyingLaunch and
  // ThrownLying both use Lying.
  TStateCells& c = StateCells;
  c.PreJump = LC("JumpUp");
  c.StandGuard = LC("StandGuard");
  c.CrouchGuard = LC("CrouchGuard");
  c.AirGuard = LC("AirGuard");
  c.JustDefence = LC("StandJust");
  c.CrouchJustDefence = LC("CrouchJust");
  c.H1 = LC("HighHit");
  c.H2 = LC("HighHit2");
  c.B1 = LC("BodyHit");
  c.B2 = LC("BodyHit2");
  c.C1 = LC("CrouchHit");
  c.C2 = LC("CrouchHit2");
  c.HitSlide = LC("HighHit2");
  c.Flight = LC("Launch");
  c.Tumble = LC("Thrown0");
  c.LyingLaunch = LC("Lying");
  c.LyingDown = LC("LyingDown");
  c.DownTumble[0] = LC("DownTumble1");
  c.DownTumble[1] = LC("DownTumble2");
  c.GetUp[0] = LC("GetUp1");
  c.GetUp[1] = LC("GetUp2");
  c.ShortBody = LC("ThrownShort");
  c.ThrownLying = LC("Lying");
  // The position in this list is the pose index, so the order matters: ThrownPose[6] is
  // ThrownShort and ThrownPose[7] is Lying.
  constexpr TRect kThrown[8] = {LC("Thrown0"),  LC("Launch"),   LC("BodyHit"),     LC("BodyHit2"),
                                LC("HighHit"), LC("HighHit2"), LC("ThrownShort"), LC("Lying")};
  for (int i = 0; i < 8; ++i) c.ThrownPose[i] = kThrown[i];

  THangCells& h = HangCells;
  h.Hang = LC("Hang");
  h.AirJump = LC("AirTurn");
  // LeapStart takes index 0, so from there the number in the name equals the index: Leap[3] is
  // Leap3.
  constexpr TRect kLeap[7] = {LC("LeapStart"), LC("Leap1"), LC("Leap2"), LC("Leap3"),
                              LC("Leap4"),     LC("Leap5"), LC("Leap6")};
  for (int i = 0; i < 7; ++i) h.Leap[i] = kLeap[i];
  h.LeapLanding = LC("LeapLanding");
  h.Counter[0] = LC("CounterStart");
  h.Counter[1] = LC("CounterStep");
  h.Counter[2] = LC("CounterDash");
  h.Counter[3] = LC("CounterDashEnd");
  h.CounterTurn = LC("CounterTurn");
  h.CounterFall[0] = LC("CounterSpin");
  h.CounterFall[1] = LC("CounterFall1");
  h.CounterFall[2] = LC("CounterFall2");
  h.Dive[0] = LC("DiveStart");
  h.Dive[1] = LC("DiveBody");
  h.DiveLanding[0] = LC("DiveLand1");
  h.DiveLanding[1] = LC("DiveLand2");
  h.Trail = LC("Trail");
  h.Burst[0] = LC("Burst1");
  h.Burst[1] = LC("Burst2");
  h.Burst[2] = LC("Burst3");
  h.Burst[3] = LC("Burst4");
  h.Ring = LC("Flash");
  h.Particle = LC("Particle");
  h.Splash[0] = LC("Smoke1");
  h.Splash[1] = LC("Smoke2");
  h.Splash[2] = LC("Smoke3");
  h.Glint = LC("Streak");
  // Gives the inherited moves her own kind numbers for their effects and hits. Each needs a
  // matching row in kLucyKinds: Trail is lkSpark, whose row runs UpdateTrail. Glint is lkStreak
  // here; lkGlint is another kind, with UpdateIceGlint.
  THangKinds& k = HangKinds;
  k.Trail = lkSpark;
  k.Burst = lkSparkBurst;
  k.Ring = lkFlash;
  k.Particle = lkParticle;
  k.Splash = lkSmoke;
  k.Glint = lkStreak;
  k.Kick = lkFlyingHit;
  k.Fan = lkDive;
  k.SuperGrab = lkSuperGrab;
  SuperGrabRelease = TlucyCatchRelease;
  // Her sparks, flash, particles, smoke and streak take no hold test (they age, move and
  // fade on held frames too; her sparks wait only for the burst's hit); her spark is
  // drawn unfiltered and her smoke's first picture faces its direction.
  HangEffects = {.Hold = false, .TrailFilter = 0, .SplashMirrorsYoung = false};

  // The key lists are copied into the inherited release settings, so the arrays themselves are not
  // referred to afterwards.
  ReleaseMoves.ToggleKeys.assign(std::begin(TlucyToggleKeys), std::end(TlucyToggleKeys));
  ReleaseMoves.ToggleFrame = 4;
  ReleaseMoves.ToggleEndFrame = 16;
  ReleaseMoves.SuperKeys.assign(std::begin(TlucySuperReleaseKeys), std::end(TlucySuperReleaseKeys));
  ReleaseMoves.SuperStartFrame = 10;
  ReleaseMoves.SuperFlashEndFrame = 40;
  ReleaseMoves.SuperEndFrame = 47;

  // Each row gives the kind, its start routine, its update and, where wanted, what a clash does;
  // rows with three entries leave the clash handler at its default. Kinds may share a start
  // routine and differ in the update, as lkGrab and lkThrowThrough do with InitGrab. Static, so
  // the rows still exist after the constructor returns.
  static constexpr TKindRow kLucyKinds[] = {
      {1, Init<&Tlucy::InitBox>(), Update<&Tlucy::UpdateBox>(), &ClashOwnerPause},
      {2, Init<&Tlucy::InitBox>(), Update<&Tlucy::UpdateBox>(), &ClashOwnerPause},
      {3, Init<&Tlucy::InitBox>(), Update<&Tlucy::UpdateBox>(), &ClashOwnerPause},
      {4, Init<&Tlucy::InitBox>(), Update<&Tlucy::UpdateBox>(), &ClashOwnerPause},
      {5, Init<&Tlucy::InitBox>(), Update<&Tlucy::UpdateBox>(), &ClashOwnerPause},
      {6, Init<&Tlucy::InitBox>(), Update<&Tlucy::UpdateBox>(), &ClashOwnerPause},
      {7, Init<&Tlucy::InitBox>(), Update<&Tlucy::UpdateBox>(), &ClashOwnerPause},
      {8, Init<&Tlucy::InitBox>(), Update<&Tlucy::UpdateBox>(), &ClashOwnerPause},
      {9, Init<&Tlucy::InitBox>(), Update<&Tlucy::UpdateBox>()},  // a clash leaves crouch A's box as it is
      {lkBurst, Init<&Tlucy::InitRisingBurst>(), Update<&Tlucy::UpdateRisingBurst>(), &ClashOwnerPause},
      {lkSpark, Init<&Tlucy::InitSlash>(), Update<&Tlucy::UpdateTrail>()},
      {lkSparkBurst, Init<&Tlucy::InitSlash>(), Update<&Tlucy::UpdateBurst>()},
      {lkFlash, Init<&Tlucy::InitRing>(), Update<&Tlucy::UpdateRing>()},
      {lkParticle, Init<&Tlucy::InitParticle>(), Update<&Tlucy::UpdateParticle>()},
      {lkSmoke, Init<&Tlucy::InitPlain>(), Update<&Tlucy::UpdateSplash>()},
      {lkStrike, Init<&Tlucy::InitStrike>(), Update<&Tlucy::UpdateStrike>(), &ClashOwnerPause},
      {lkStreak, Init<&Tlucy::InitAngled>(), Update<&Tlucy::UpdateGlint>()},
      {lkCrystal, Init<&Tlucy::InitCrystal>(), Update<&Tlucy::UpdateCrystal>()},
      {lkSpike, Init<&Tlucy::InitSpike>(), Update<&Tlucy::UpdateSpike>(), &ClashObjectPause},
      {lkShard, Init<&Tlucy::InitShard>(), Update<&Tlucy::UpdateShard>()},
      {lkShardEmitter, Init<&Tlucy::InitPlain>(), Update<&Tlucy::UpdateShardEmitter>()},
      {lkGlint, Init<&Tlucy::InitPlain>(), Update<&Tlucy::UpdateIceGlint>()},
      {lkGrab, Init<&Tlucy::InitGrab>(), Update<&Tlucy::UpdateGrab>(), &ClashOwnerPause},
      {lkDive, Init<&Tlucy::InitFan>(), Update<&Tlucy::UpdateFan>(), &ClashOwnerPause},
      {lkFlyingHit, Init<&Tlucy::InitKick>(), Update<&Tlucy::UpdateKick>()},
      {lkSuperGrab, Init<&Tlucy::InitSuperGrab>(), Update<&Tlucy::UpdateSuperGrab>(), &ClashOwnerPause},
      {lkThrowThrough, Init<&Tlucy::InitGrab>(), Update<&Tlucy::UpdateThrowThrough>(), &ClashHoldOnly},
      {lkSuperEmitter, Init<&Tlucy::InitPlain>(), Update<&Tlucy::UpdateSuperEmitter>()},
  };
  SetKinds(kLucyKinds);
}

// Super release: meter on every frame of mode 2, also on the frame it runs out.
void Tlucy::ReleaseBetween() {
  TPlayerStatus& s = Self();
  // The gain is added before the cap is applied, so the last step cannot overshoot. A meter
  // already above the cap would be brought down to it.
  s.Meter = std::min(s.Meter + TlucyReleaseMeterGain, TlucyReleaseMeterCap);
}

// She has no voices: the launch and the air recovery still ask for one (their draws
// happen, nothing plays); the hurt and just-defence voices are not asked for.
void Tlucy::StateVoice(TStateVoice list) {
  // Other requests end here without reaching the base class. Dropping these three as well would
  // also drop their random draws.
  if (list == TStateVoice::Launch || list == TStateVoice::LaunchKo || list == TStateVoice::AirRecovery) {
    TFighter::StateVoice(list);
  }
}
