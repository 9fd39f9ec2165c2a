#include "fighters/common/frame_rows.h"

#include <array>

namespace {

namespace sc = spawn_clears;
namespace rh = release_hooks;

constexpr TRect kBadgeWide{50, 498, 79, 511};
constexpr TRect kBadgeSarah{58, 498, 85, 511};
constexpr TRect kCrouchLow = Bounds(133, 456, 50, 56);
constexpr TRect kLowAirCell = Bounds(50, 316, 50, 84);

constexpr TFrameRow Row(std::string_view name) {
  TFrameRow r;
  r.Class = name;
  return r;
}

// The guard that turns to the opponent and, at the stage edge, pushes the attacker
// back by two thirds of the victim's push, whatever the attacker is doing.
constexpr void TurningGuard(TFrameRow& r) {
  r.GuardTurns = true;
  r.GuardPushNum = 2;
  r.GuardPushDen = 3;
  r.GuardPushNeedsMove = false;
}
// Crouching down over eight frames (cells to frames 4 and 8).
constexpr void SlowCrouch(TFrameRow& r) {
  r.CrouchDownEnd[0] = 4;
  r.CrouchDownEnd[1] = 8;
}
// The crouching hit: the first pose set plain, the recoil shifted by -6.
constexpr void PlainCrouchHit(TFrameRow& r) {
  // Assigned an empty value rather than reset(): clang 14 does not take a reset
  // optional as a constant when the row is copied.
  r.HitStunCrouchShift1 = std::optional<int32_t>{};
  r.HitStunCrouchShift2 = -6;
}

// The built classes: Tchain and its second version, and Tkanna.
constexpr TFrameRow TchainRow() {
  TFrameRow r = Row("Tchain");
  r.ReleaseDrain = 9;
  r.AirborneCell = TRect{101, 201, 151, 301};
  r.JumpLandingPitch = 1.0f;
  r.CrouchCell = TRect{300, 145, 350, 200};
  r.CrouchHoldFrame = 5;
  r.SpawnClears = sc::Work14;
  r.LandingLength = 6;
  r.LaunchLyingShiftY = 0;
  r.DownTilt = 0.145f;
  r.DownFlightVelocityY = 5;
  r.AirRecoveryJump = -5;
  r.AirRecoveryAirTime = -3;
  return r;
}
constexpr TFrameRow Tchain2Row() {
  TFrameRow r = TchainRow();
  r.Class = "Tchain2";
  r.ReleaseDrain = 10;
  r.LaunchLyingShiftY = 8;
  r.RefreshOpponentAfterInput = true;
  // Five stand cells in a 44-frame cycle.
  constexpr int32_t standStarts[5] = {1, 11, 19, 27, 37};
  for (int i = 0; i < 5; ++i) r.StandStarts[i] = standStarts[i];
  r.StandCycleEnd = 43;
  // The jump lands inside the airborne state and ends an air recovery's
  // invulnerability on frame 8 with the rank its HitStunFrames say.
  r.AirborneClearFrame = 8;
  r.AirborneRankFromStunFrames = true;
  r.AirborneLandsInPlace = true;
  // The back dash is the same 5-pixel hop with or without slide mode.
  r.BackDashJumpVelocity = -3;
  r.BackDashSpeed = 5;
  r.BackDashSlideSpeed = 5;
  r.GuardCancelNeedsMeter = false;
  // The cut-in: the face slides in from just past the centre and rests 55 pixels off
  // it, with the echo.
  TCutInPath cutIn = SlidePath();
  cutIn.InX = -5;
  cutIn.RestX = 55;
  r.CutIn = {TCutInStyle::Path, TRect{}, cutIn};
  r.CutInFace = "Face";
  return r;
}
constexpr TFrameRow TkannaRow() {
  TFrameRow r = Row("Tkanna");
  r.ReleaseDrain = 11;
  r.AirborneCell = TRect{105, 316, 151, 401};
  r.CrouchCell = TRect{300, 145, 350, 200};
  r.JumpLandingPitch = 1.0f;
  r.CrouchHoldFrame = 8;
  r.SpawnClears = sc::Work14 | sc::Fade;
  r.DownLyingShiftY = 4;
  r.DownFlightVelocityY = 5;
  r.AirRecoveryJump = -6;
  r.FreeKindWithoutInit = true;
  r.AfterImageFromBody = true;
  r.HitVoiceOneList = true;
  r.HitStunCrouchRepeat = 12;
  r.HitStunCrouchShift2 = -8;
  r.ThrownPoses = 9;
  r.GuardCancelNeedsMeter = false;
  // The cut-in: the sweep from lower down, the face zooming from 25/15 to its size.
  // Her face and air recovery cell are set by her class from her cell table.
  TCutInPath cutIn = SweepPath();
  cutIn.InX = 165;
  cutIn.InStepX = -15;
  cutIn.RestX = 15;
  cutIn.InY = 270;
  cutIn.InStepY = -10;
  cutIn.RestY = 170;
  cutIn.ScaleWord = &TBattleObject::FxParam1;
  cutIn.ZoomFrom = 25;
  cutIn.ZoomDiv = 15;
  r.CutIn = {TCutInStyle::Path, TRect{}, cutIn};
  return r;
}

// The classes of the second set of descriptions: the frame as told with Teigen's values.
constexpr TFrameRow TeigenRow() {
  TFrameRow r = Row("Teigen");
  r.ReleaseHooks = rh::After;
  r.BodyLift = 1;
  r.GravityDefault = 32;
  r.AirborneCell = Bounds(302, 210, 44, 90);
  r.CrouchCell = Bounds(405, 130, 45, 70);
  r.DownGetUpCells = false;
  r.LandingPitch = 1.15f;
  r.GuardCancelCost = 30000;
  r.GuardCancelNeedsMeter = false;
  r.CutIn = {TCutInStyle::Slide, TRect{0, 16, 198, 256}};
  SlowCrouch(r);
  TurningGuard(r);
  r.HitStunCrouchShift1 = 0;
  r.HitStunCrouchShift2 = 0;
  r.HitStunCountsReaction = false;
  r.HitStunPauseHolds = true;
  r.AirRecoveryCell = "air recovery";
  return r;
}
// What both versions of Tchako's frame share besides their rows' numbers.
constexpr void ChakoFrame(TFrameRow& r) {
  TurningGuard(r);
  SlowCrouch(r);
  r.HitVoiceOneList = true;
  r.HitStunCrouchShift1 = 0;
  r.HitStunCrouchShift2 = 0;
  r.ThrownCountsReaction = true;
  r.GuardCancelNeedsMeter = false;
}
constexpr TFrameRow TchakoRow() {
  TFrameRow r = Row("Tchako");
  r.ReleaseDrain = 9;
  r.ReleaseHooks = rh::Before | rh::Between;  // before: the air-jump tracker on the ground
  r.SpawnClears = spawn_clears::Param1 | spawn_clears::Fade;
  r.BodyLift = 1;
  r.GravityDefault = 48;
  r.AirborneCell = Bounds(444, 421, 68, 79);
  r.CrouchCell = Bounds(460, 146, 50, 54);
  r.LaunchLyingShiftY = 0;  // the player's DownShiftY, which Tchako sets
  r.DownLyingShiftY = 15;
  r.DownGetUpCells = false;
  r.AirRecoveryGravity = 40;
  r.CutIn = {TCutInStyle::Slide, TRect{0, 16, 198, 256}};  // its own variant: its class
  ChakoFrame(r);
  return r;
}
constexpr TFrameRow Tchako2Row() {
  TFrameRow r = Row("Tchako2");
  r.ReleaseHooks = rh::Before | rh::After;  // before: the air-jump tracker; after: the fog clouds
  r.SpawnClears = spawn_clears::Param1 | spawn_clears::Fade;
  r.BodyLift = 1;
  r.GravityDefault = 48;
  r.AirborneCell = Bounds(444, 421, 68, 79);
  r.DefaultCell = Bounds(46, 8, 48, 92);
  r.CrouchCell = Bounds(460, 146, 50, 54);
  r.LaunchLyingShiftY = 15;
  r.DownLyingShiftY = 14;
  r.DownGetUpCells = false;
  r.AirRecoveryGravity = 40;
  r.CutIn = {TCutInStyle::Slide, TRect{0, 16, 198, 256}};  // its own variant: its class
  ChakoFrame(r);
  return r;
}
constexpr TFrameRow TtakayaRow() {
  TFrameRow r = Row("Ttakaya");
  r.ReleaseHooks = rh::Before | rh::Between;
  r.Hud.Strip = TRect{2, 500, 44, 510};
  r.AirborneCell = Bounds(100, 220, 50, 70);
  r.CrouchCell = TRect{300, 145, 350, 200};
  r.CrouchHoldFrame = 5;
  r.SpawnDirFromFacing = true;
  r.LandingLength = 8;
  r.LandingSetsRank = false;
  r.DownLyingShiftY = 14;
  r.DownFlightVelocityY = 5;
  r.AirRecoveryJump = -5;
  r.AirRecoveryAirTime = -5;
  r.SpawnClears = 0;  // Param1 too keeps the slot's last value
  r.JumpLandingPitch = 0.8f;
  r.CutIn = {TCutInStyle::Sweep, TRect{38, 6, 255, 255}};
  TurningGuard(r);
  r.HitVoiceOneList = true;
  r.HitStunCrouchShift2 = -8;
  r.HitStunPauseHolds = true;
  r.GuardCancelNeedsMeter = false;
  r.LaunchBounceTilt = 0.0f;
  r.AirRecoveryCell = "squat";
  return r;
}
constexpr TFrameRow TcolneRow() {
  TFrameRow r = Row("Tcolne");
  r.ReleaseDrain = 8;
  r.Aura = TAura::None;
  r.AfterImagesTilt = true;
  r.ReleaseHooks = rh::Before | rh::Between;  // before: the air-jump tracker on the ground
  r.SpawnClears = sc::Param1 | sc::Fade | sc::Position;
  r.Hud.Badge = kBadgeWide;
  r.Hud.StripBase = 5;
  r.Hud.StripSide = 31;
  r.GravityDefault = 28;
  r.AirborneCell = Bounds(302, 318, 49, 83);
  r.DefaultCell = Bounds(0, 10, 58, 90);
  r.CrouchCell = Bounds(360, 230, 42, 70);
  r.CrouchCellShifted = true;
  r.CrouchHoldFrame = 12;
  r.JumpFrame = 4;
  r.JumpLandingPitch = 1.2f;
  r.LandingLength = 7;
  r.LaunchLyingShiftY = 6;
  r.DownTilt = 0.145f;
  r.DownFlightVelocityY = 5;
  r.AirRecoveryAirTime = -3;
  TurningGuard(r);
  // The guard cancel spends its meter without looking at it first.
  r.GuardCancelNeedsMeter = false;
  r.AirRecoveryCell = "rise";
  PlainCrouchHit(r);
  // Voiceless, her hit stun keeps no reaction clock; during its hit pause it only
  // shows the pose.
  r.HitStunCountsReaction = false;
  r.HitStunPauseHolds = true;
  return r;
}
// Tserto stands in both sets of descriptions; the two agree on its row. The third set
// shares this much of it.
constexpr TFrameRow SertoFrame() {
  TFrameRow r = Row("Tserto");
  r.ReleaseHooks = rh::After;
  r.GravityDefault = 30;
  r.AirborneCell = Bounds(250, 108, 50, 92);
  r.DefaultCell = Bounds(450, 13, 51, 87);
  r.CrouchCell = Bounds(300, 134, 50, 66);
  r.SpawnClears = sc::Work14 | sc::Param1 | sc::Fade;
  r.CutIn = {TCutInStyle::Slide, TRect{0, 0, 256, 256}};
  r.JumpFrame = 4;
  r.DownTilt = 0.145f;
  r.DownFlightVelocityY = 5;
  // The guard of this frame turns to the opponent and pushes the attacker back at
  // the edge whatever the attacker is doing; the counter from a just defence pays its
  // 40000 whatever the meter holds.
  TurningGuard(r);
  r.GuardCancelNeedsMeter = false;
  // Its air normals end on landing from their first frame on.
  r.AirNormalsLandAtOnce = true;
  return r;
}
constexpr TFrameRow TsertoRow() {
  TFrameRow r = SertoFrame();
  SlowCrouch(r);
  r.JumpGravity = 45;
  r.HighJumpVelocity = -8;
  r.SlideJumpSpeedX = 3;
  // The jump lands in the airborne state: the landing cell, then its second cell on 49;
  // on flight frame 8 he becomes hittable with the rank the jump's kind gives.
  r.AirborneLandsInPlace = true;
  r.AirborneClearFrame = 8;
  r.AirborneRankFromStunFrames = true;
  r.AirRecoveryCell = "apex";
  return r;
}

// The classes of the third set of descriptions (Tserto's frame, other values).
constexpr TFrameRow ThirdSet(std::string_view name) {
  TFrameRow r = SertoFrame();
  r.Class = name;
  r.SpawnClears = sc::Work14 | sc::Param1 | sc::Fade;
  r.GravityDefault = 28;
  r.CrouchCell = kCrouchLow;
  r.CrouchCellShifted = true;
  r.CrouchHoldFrame = 12;
  r.AfterImagesTilt = true;
  return r;
}
constexpr TFrameRow TsomaRow() {
  TFrameRow r = ThirdSet("Tsoma");
  r.ReleaseDrain = 11;
  r.ReleaseHooks = rh::Before;
  r.AirborneCell = Bounds(109, 304, 46, 96);
  r.DefaultCell = Bounds(1, 4, 48, 96);
  r.CrouchCell = Bounds(464, 138, 44, 62);
  r.CrouchCellShifted = false;
  r.CrouchHoldFrame = 9;
  r.AfterImagesTilt = false;
  r.CutIn = {TCutInStyle::Sweep, TRect{121, 13, 255, 251}};
  r.JumpFrame = 5;
  r.AirRecoveryAirTime = -3;
  SlowCrouch(r);
  // A 35-frame breathing cycle of four cells.
  constexpr int32_t standStarts[5] = {1, 10, 19, 28, 0};
  for (int i = 0; i < 5; ++i) r.StandStarts[i] = standStarts[i];
  r.StandCycleEnd = 35;
  PlainCrouchHit(r);
  r.AirRecoveryCell = "air recovery";
  return r;
}
// What both versions of Tsarah's frame share besides their rows' numbers.
constexpr void SarahFrame(TFrameRow& r) {
  PlainCrouchHit(r);
  r.AirRecoveryCell = "Airborne";  // Tsarah's cell table, which her second version uses too
}
constexpr TFrameRow TsarahRow() {
  TFrameRow r = ThirdSet("Tsarah");
  r.Aura = TAura::Tilted;
  r.ReleaseHooks = rh::Between;
  r.Hud.Badge = kBadgeSarah;
  r.AirborneCell = kLowAirCell;
  r.DefaultCell = Bounds(0, 10, 58, 90);
  r.JumpFrame = 5;
  r.LaunchLyingShiftY = 6;
  r.AirRecoveryAirTime = -3;
  SarahFrame(r);
  r.LaunchWallBounceLast = 110;
  return r;
}
constexpr TFrameRow Tsarah2Row() {
  TFrameRow r = ThirdSet("Tsarah2");
  r.ReleaseDrain = 9;
  r.Aura = TAura::Tilted;
  r.ReleaseHooks = rh::AtEnd | rh::After;
  r.Hud.Badge = kBadgeSarah;
  r.AirborneCell = kLowAirCell;
  r.DefaultCell = Bounds(1, 4, 48, 96);
  r.JumpFrame = 5;
  r.BodyLift = 1;  // body and shadow one pixel lower
  r.ShadowLift = 1;
  r.SpawnDirFromFacing = true;
  r.LaunchLyingShiftY = 2;
  r.DownLyingShiftY = 4;
  r.AirRecoveryAirTime = -3;
  SarahFrame(r);
  // Her launched flight bounces off the edge only before its first landing.
  r.LaunchWallBounceLast = 100;
  r.AfterImageDirFromSpriteDir = true;
  return r;
}
constexpr TFrameRow TlucyRow() {
  TFrameRow r = ThirdSet("Tlucy");
  r.ReleaseHooks = rh::Between;
  r.Hud.Badge = kBadgeWide;
  r.GravityDefault = 38;
  r.AirborneCell = kLowAirCell;
  r.DefaultCell = Bounds(0, 10, 58, 90);
  r.AirStateStart = 10;
  r.JumpFrame = 10;
  r.AirRecoveryAirTime = -3;
  r.LaunchLyingShiftY = 6;
  PlainCrouchHit(r);
  r.AirRecoveryCell = "AirRecovery";
  r.UnloadedSheets = (1 << 5) | (1 << 6) | (1 << 7);  // her effects' sheets: never loaded, never drawn
  return r;
}
constexpr TFrameRow TBcolneRow() {
  TFrameRow r = ThirdSet("TBcolne");
  r.ReleaseDrain = 8;
  r.Aura = TAura::None;
  // before: the air-jump tracker on the ground; between: the charge drain (modes 1
  // and 2, the frame that ends mode 2 included); after: the idle sparks.
  r.ReleaseHooks = rh::Before | rh::Between | rh::After | rh::CoreInAnyMode;
  r.SpawnClears = sc::Param1 | sc::Fade | sc::Position;
  r.LaunchLyingShiftY = 6;
  r.Hud.Badge = kBadgeWide;
  r.Hud.StripShown = false;
  r.AirborneCell = Bounds(302, 318, 49, 83);
  r.DefaultCell = Bounds(0, 12, 50, 88);
  r.CrouchCell = Bounds(360, 230, 42, 70);
  r.AirRecoveryAirTime = -3;
  r.AirRecoveryCell = "rise";  // Tcolne's cell table, which she uses
  PlainCrouchHit(r);
  return r;
}
constexpr TFrameRow TchoinRow() {
  TFrameRow r = ThirdSet("Tchoin");
  r.ReleaseDrain = 8;
  r.Aura = TAura::None;
  r.Hud.Badge = kBadgeWide;
  r.Hud.StripBase = 5;
  r.Hud.StripSide = 31;
  r.AirborneCell = Bounds(420, 0, 66, 125);
  r.DefaultCell = Bounds(0, 0, 60, 125);
  r.CrouchCell = Bounds(0, 255, 66, 85);
  r.SpawnClears = sc::Work14 | sc::Param1 | sc::Fade | sc::Position;
  r.JumpFrame = 4;
  r.LandingLength = 7;
  r.LaunchLyingShiftY = 6;
  r.AirRecoveryAirTime = -3;
  PlainCrouchHit(r);
  r.AirRecoveryCell = "walk 3";
  return r;
}

constexpr std::array<TFrameRow, 15> kRows = {
    TchainRow(), Tchain2Row(), TkannaRow(), TeigenRow(),  TchakoRow(), Tchako2Row(), TtakayaRow(), TcolneRow(),
    TsertoRow(), TsomaRow(),   TsarahRow(), Tsarah2Row(), TlucyRow(),  TBcolneRow(), TchoinRow()};

}  // namespace

std::span<const TFrameRow> FrameRows() { return kRows; }

const TFrameRow* FrameRowOf(std::string_view className) {
  for (const TFrameRow& r : kRows)
    if (r.Class == className) return &r;
  return nullptr;
}
