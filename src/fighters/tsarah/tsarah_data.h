// Tsarah's data: the files her constructor opens, the constants it writes into her
// player's record, the values of her frame, her cell table and the timelines of her
// regular animations. The fighter code and the fixture data builder both read them
// from here.
//
// Cells are kept as (left, top, right, bottom) on their sheet slot; every rectangle
// is the game's own (her sheets are drawn to these cells), so all are marked given.
// Sheets 0 to 3 are body sheets of 512 × 512 that take the alternate colours; sheets
// 5 to 9 are effect sheets of 256 × 256.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/common/rows.h"

// --- files ---------------------------------------------------------------------------

inline constexpr const char* TsarahArchive = "06.nrla";
inline constexpr const char* TsarahPaletteEntry = "bm06~.bmp";  // the alternate colours, sheets 0-3
inline constexpr const char* TsarahVoiceArchive = "06v.nrla";

// Slots 4, 10, 11 and the face slot 12 stay empty (she has no face picture).
inline constexpr TSheetEntry TsarahSheetEntries[] = {
    {0, "bm060.bmp", true},  {1, "bm061.bmp", true},  {2, "bm062.bmp", true},
    {3, "bm063.bmp", true},  {5, "bm065.bmp", false}, {6, "bm066.bmp", false},
    {7, "bm067.bmp", false}, {8, "bm068.bmp", false}, {9, "bm069.bmp", false}};
inline constexpr TSheetSize TsarahSheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {2, 512, 512},
                                                  {3, 512, 512}, {5, 256, 256}, {6, 256, 256},
                                                  {7, 256, 256}, {8, 256, 256}, {9, 256, 256}};

// Effect waves by slot, loaded from the data folder in this order.
inline constexpr std::pair<int32_t, const char*> TsarahEffectWaves[] = {
    {2, "hit14_b.wav"}, {3, "freeze04.wav"}, {4, "chari15_b2.wav"}, {5, "wice1.wav"},
    {6, "wbom09.wav"},  {7, "mecha07.wav"},  {8, "wsrash.wav"},     {9, "chari15_b3.wav"}};
// Effect-wave slots by name.
constexpr int32_t swHit = 2, swFreeze = 3, swChari = 4, swIce = 5, swBomb = 6, swMecha = 7, swSlash = 8,
                  swChari3 = 9;

// Voice number, entry of "06v.nrla"; 12 and 43 are not loaded, 41 loads 16's entry.
inline constexpr std::pair<int32_t, const char*> TsarahVoices[] = {
    {1, "z_hu.wav"},           {2, "z_hu2.wav"},          {3, "z_yatu.wav"},
    {4, "z_kono.wav"},         {5, "z_uwaa1.wav"},        {6, "z_uwaa4.wav"},
    {7, "z_uaaa.wav"},         {8, "z_gu.wav"},           {9, "z_u.wav"},
    {10, "z_tu.wav"},          {11, "z_uu.wav"},          {13, "z_mada2.wav"},
    {14, "z_arigato2.wav"},    {15, "z_koredeyatto.wav"}, {16, "z_konaide.wav"},
    {17, "z_koore.wav"},       {18, "z_haaa.wav"},        {19, "z_ahhahaha.wav"},
    {20, "z_gomennasai.wav"},  {21, "z_koreijouha2.wav"}, {22, "z_osae2.wav"},
    {23, "z_onegkonaide.wav"}, {24, "z_anata_makenai.wav"}, {25, "z_tometeonegai.wav"},
    {26, "z_u_uaaa.wav"},      {27, "z_oniichan2.wav"},   {28, "z_watasiwamou.wav"},
    {29, "z_i_iya.wav"},       {30, "z_u_uu_huhu.wav"},   {31, "z_osaerarenaka.wav"},
    {32, "z_kannachann.wav"},  {33, "z_guu.wav"},         {34, "z_n_atu.wav"},
    {35, "z_thaa1.wav"},       {36, "z_thaa2.wav"},       {37, "z_deyaa.wav"},
    {38, "z_hanarete.wav"},    {39, "z_hun.wav"},         {40, "z_huun.wav"},
    {41, "z_konaide.wav"},     {42, "z_onegainigete.wav"}, {44, "z_soko.wav"},
    {45, "z_huu.wav"}};

inline constexpr TFighterFiles TsarahFiles{TsarahArchive,      TsarahPaletteEntry, TsarahSheetEntries,
                                           TsarahEffectWaves, TsarahVoiceArchive, TsarahVoices};

// --- constants of her player record ------------------------------------------------

// Her constant block: slot 2 has no EX version, slot 5 stays unavailable; motions 2
// and 3 are the air jump and the wall leap.
inline constexpr TConstantBlock TsarahConstants = [] {
  TConstantBlock c = BaseConstants();
  c.NormalReach = {0, 55, 68, 79, 59, 67, 76, 46, 55, 67};
  c.SpecialReach = {{{}, {0, 55, 106, 160}, {0, 999, 199, 199}, {0, 116, 105, 100}}};
  c.AiMoveChoices = {0, 24, 25, 28, 27, 21, 28};
  c.SpecialHasEx[2] = 0;
  c.GroundSpecial = {0, 21, 24, 27, 30, 0};
  c.AirSpecial = {0, 21, 24, 0, 30, 0};
  c.MotionMove = {0, 0, 62, 63, 0};
  SetSpecialCosts(c, {{20000, 20000, 32000}, {35000, 26000, 18000}, {25000, 25000, 26000}, {24000, 24000, 24000}});
  c.SuperCost[1] = 50000;
  return c;
}();
// Her frame (drain, aura, HUD, gravity, crouch) is her row of the frame rows.
inline constexpr int32_t TsarahHpCap = 6000;  // the life drain never heals above it

// --- cells -------------------------------------------------------------------------

enum TSarahCell : int32_t {
  scStand1,
  scStand2,
  scStand3,
  scStand4,
  scStand5,
  scWalk1,
  scWalk2,
  scWalk3,
  scWalk4,
  scWalk5,
  scWalk6,
  scWalkBack1,
  scWalkBack2,
  scWalkBack3,
  scWalkBack4,
  scWalkBack5,
  scWalkBack6,
  scTakeOff,
  scFallA,
  scFallB,
  scApex,
  scAirborne,
  scRiseFast,
  scSettle,
  scCrouchDown,
  scCrouch,
  scAirGuard,
  scCrouchGuard,
  scStandGuard,
  scHighHit,
  scHighHit2,
  scBodyHit,
  scBodyHit2,
  scCrouchHit,
  scCrouchHit2,
  scHitSlide,
  scTumble,
  scLaunch,
  scThrownShort,
  scLying,
  scLyingDown,
  scGetUp1,
  scGetUp2,
  scWinKneel,
  scSpecialLanding2,
  scLowSlashEnd,
  scStandA1,
  scStandA2,
  scStandA3,
  scStandA4,
  scStandA5,
  scStandA6,
  scToggle,
  scStandB1,
  scStandB2,
  scStandB3,
  scStandB4,
  scStandC2,
  scStandC3,
  scStandC4,
  scStandC5,
  scStandC6,
  scCrouchA1,
  scCrouchA2,
  scCrouchA3,
  scCrouchB1,
  scCrouchB2,
  scCrouchB3,
  scCrouchB4,
  scCrouchC1,
  scCrouchC2,
  scCrouchC3,
  scCrouchC4,
  scCrouchC5,
  scCrouchC6,
  scCrouchC7,
  scCrouchC8,
  scAirA1,
  scAirA2,
  scAirA3,
  scAirB1,
  scAirB2,
  scAirB3,
  scPlunge1,
  scPlunge2,
  scRun1,
  scRun2,
  scRun3,
  scRun4,
  scRun5,
  scRun6,
  scBrake,
  scBackDash1,
  scBackDash2,
  scBackDash3,
  scHang,
  scCounterTurn,
  scSuperTurn,
  scWinB2,
  scWinB3,
  scWinB4,
  scSlashFall,
  scLowSlash3,
  scDiveLand1,
  scDiveLand2,
  scDashStart,
  scAirDash1,
  scAirDash2,
  scAirDash3,
  scAirDashEnd,
  scFlip1,
  scFlip2,
  scWinA1,
  scWinA2,
  scWinA3,
  scAirC1,
  scAirC2,
  scAirC3,
  scAirC4,
  scAirC5,
  scAirC6,
  scAirBEnd,
  scRelease1,
  scRelease2,
  scRelease3,
  scRelease4,
  scSlashStart,
  scRisingSlash,
  scSlashAir1,
  scSlashAir2,
  scSlashAir3,
  scSpecialLanding1,
  scDashSlash,
  scDashSpin1,
  scDashSpin2,
  scDashFall1,
  scDashFall2,
  scPlungeFall1,
  scPlungeFall2,
  scDiveStart,
  scDiveBody,
  scAirTurn,
  scLeapStart,
  scLeap1,
  scLeap2,
  scLeap3,
  scLeap4,
  scLeap5,
  scCounterStart,
  scCounterStep,
  scCounterDash,
  scCounterDashEnd,
  scCounterSpin,
  scCounterFall1,
  scCounterFall2,
  scSuperReady,
  scSuperSlam,
  scSuperLand,
  scIntro1,
  scIntro2,
  scIntro3,
  scIntro4,
  scIntro5,
  scIntro6,
  scIntro7,
  scIntro8,
  scIntro9,
  scIntro10,
  scWinB1,
  scReleaseStart,
  scWave1,
  scWave2,
  scWave3,
  scWave4,
  scWave5,
  scWave6,
  scWave7,
  scDouble1,
  scDouble2,
  scDouble3,
  scDouble4,
  scDouble5,
  scLowSlashStart,
  scLowSlash1,
  scLowSlash2,
  scLowSlash4,
  scLowSlash5,
  scSuperCast,
  scSuperKneel,
  scSuperPose1,
  scSuperPose2,
  scSuperPose3,
  scSuperPose4,
  scSuperPose5,
  scSuperPose6,
  scHudBadge,
  scHudStrip,
  scLightSlash1,
  scLightSlash2,
  scLightSlash3,
  scSwing1,
  scSwing2,
  scSwing3,
  scHeavySlash1,
  scHeavySlash2,
  scHeavySlash3,
  scHeavySlash4,
  scLowSlash,
  scLowSlashFade,
  scAirSlash1,
  scAirSlash2,
  scAirArc1,
  scAirArc2,
  scAirArc3,
  scAirArc4,
  scSweepFlash1,
  scSweepFlash2,
  scKick,
  scSplash1,
  scSplash2,
  scSplash3,
  scGlint,
  scGlintSmall,
  scSparkle1,
  scSparkle2,
  scTrail,
  scBurst1,
  scBurst2,
  scBurst3,
  scBurst4,
  scRing,
  scParticle,
  scStreak,
  scGroundWave1,
  scGroundWave2,
  scBlade1,
  scBlade2,
  scBlade3,
  scBlade4,
  scBlade5,
  scPetal,
  scBigBurst,
  scPieceA,
  scPieceB,
  scTint,
  scBeamHead,
  scBeam,
  scCard,
  scCount
};

// One row per role, in the order of TSarahCell: sheet slot, (left, top, right, bottom).
inline constexpr TCellRole TsarahCellTable[] = {
    {"Stand1", 0, {0, 10, 58, 100}, true},  // stand 1-13; the default cell
    {"Stand2", 0, {58, 10, 118, 100}, true},  // stand 14-23, 72-81
    {"Stand3", 0, {118, 10, 178, 100}, true},  // stand 24-33
    {"Stand4", 0, {177, 10, 237, 100}, true},  // stand 34-57
    {"Stand5", 0, {237, 10, 299, 100}, true},  // stand 58-71
    {"Walk1", 0, {0, 108, 50, 200}, true},
    {"Walk2", 0, {50, 108, 100, 200}, true},
    {"Walk3", 0, {100, 108, 150, 200}, true},
    {"Walk4", 0, {150, 108, 200, 200}, true},
    {"Walk5", 0, {300, 108, 350, 200}, true},
    {"Walk6", 0, {350, 108, 400, 200}, true},
    {"WalkBack1", 0, {0, 210, 54, 300}, true},
    {"WalkBack2", 0, {54, 210, 102, 300}, true},
    {"WalkBack3", 0, {102, 210, 148, 300}, true},
    {"WalkBack4", 0, {146, 210, 204, 300}, true},
    {"WalkBack5", 0, {204, 210, 252, 300}, true},
    {"WalkBack6", 0, {252, 210, 300, 300}, true},
    {"TakeOff", 0, {325, 315, 389, 385}, true},  // take-off crouch, landing, crouching down
    {"FallA", 0, {156, 312, 208, 398}, true},  // falling fast; rising backward
    {"FallB", 0, {208, 312, 260, 398}, true},  // falling fast
    {"Apex", 0, {100, 316, 156, 386}, true},
    {"Airborne", 0, {50, 316, 100, 400}, true},  // rising slowly; the airborne cell; air recovery
    {"RiseFast", 0, {0, 308, 50, 398}, true},
    {"Settle", 0, {262, 312, 324, 386}, true},  // second landing cell; first crouching-down cell
    {"CrouchDown", 0, {130, 397, 190, 455}, true},
    {"Crouch", 0, {133, 456, 183, 512}, true},  // the settled crouch
    {"AirGuard", 0, {239, 414, 280, 499}, true},
    {"CrouchGuard", 0, {402, 453, 450, 508}, true},
    {"StandGuard", 0, {188, 415, 239, 500}, true},
    {"HighHit", 0, {354, 212, 406, 300}, true},  // also thrown pose 4
    {"HighHit2", 0, {444, 118, 510, 200}, true},  // also thrown pose 5
    {"BodyHit", 0, {396, 301, 450, 384}, true},  // also thrown pose 2 and the knock-down
    {"BodyHit2", 0, {450, 309, 504, 384}, true},  // also thrown pose 3 and the knock-down
    {"CrouchHit", 0, {454, 396, 505, 455}, true},
    {"CrouchHit2", 0, {451, 455, 505, 512}, true},
    {"HitSlide", 0, {327, 316, 391, 385}, true},
    {"Tumble", 0, {55, 416, 130, 487}, true},  // thrown pose 0; launched, falling
    {"Launch", 0, {0, 414, 53, 499}, true},  // thrown pose 1; launched and knocked down
    {"ThrownShort", 0, {396, 301, 450, 358}, true},  // thrown pose 6
    {"Lying", 0, {409, 273, 495, 299}, true},  // thrown pose 7; lying after a launch
    {"LyingDown", 0, {410, 230, 498, 256}, true},  // lying after a knock-down
    {"GetUp1", 0, {401, 395, 450, 447}, true},
    {"GetUp2", 0, {329, 317, 388, 385}, true},
    {"WinKneel", 0, {400, 395, 451, 447}, true},  // last cell of the first win pose
    {"SpecialLanding2", 0, {265, 311, 325, 385}, true},  // landing of the rising and dash slashes
    {"LowSlashEnd", 0, {260, 310, 324, 386}, true},  // move 28's last cell
    {"StandA1", 1, {0, 10, 62, 100}, true},  // also the recovery of stand B and C
    {"StandA2", 1, {61, 10, 139, 100}, true},
    {"StandA3", 1, {138, 10, 204, 100}, true},
    {"StandA4", 1, {204, 10, 270, 100}, true},  // also stand C's first cell
    {"StandA5", 1, {268, 10, 338, 100}, true},
    {"StandA6", 1, {339, 10, 397, 100}, true},
    {"Toggle", 1, {0, 15, 61, 100}, true},  // release toggle
    {"StandB1", 1, {0, 128, 48, 200}, true},  // also stand C's recovery
    {"StandB2", 1, {50, 104, 122, 200}, true},
    {"StandB3", 1, {123, 104, 185, 200}, true},
    {"StandB4", 1, {399, 4, 461, 100}, true},
    {"StandC2", 1, {185, 110, 251, 200}, true},
    {"StandC3", 1, {250, 110, 310, 200}, true},
    {"StandC4", 1, {310, 110, 388, 200}, true},
    {"StandC5", 1, {388, 130, 448, 200}, true},
    {"StandC6", 1, {451, 130, 509, 200}, true},
    {"CrouchA1", 1, {323, 210, 375, 266}, true},
    {"CrouchA2", 1, {374, 200, 438, 256}, true},
    {"CrouchA3", 1, {440, 200, 490, 256}, true},
    {"CrouchB1", 1, {-2, 276, 40, 334}, true},  // reaches two pixels past the sheet's left edge
    {"CrouchB2", 1, {42, 276, 84, 334}, true},
    {"CrouchB3", 1, {86, 280, 172, 330}, true},
    {"CrouchB4", 1, {170, 280, 256, 330}, true},
    {"CrouchC1", 1, {0, 342, 50, 400}, true},
    {"CrouchC2", 1, {49, 342, 99, 400}, true},
    {"CrouchC3", 1, {100, 342, 152, 400}, true},
    {"CrouchC4", 1, {72, 458, 146, 506}, true},
    {"CrouchC5", 1, {75, 404, 143, 456}, true},
    {"CrouchC6", 1, {0, 410, 68, 456}, true},
    {"CrouchC7", 1, {0, 460, 68, 506}, true},
    {"CrouchC8", 1, {100, 344, 152, 400}, true},
    {"AirA1", 1, {151, 346, 204, 419}, true},
    {"AirA2", 1, {150, 432, 204, 502}, true},
    {"AirA3", 1, {154, 346, 206, 420}, true},
    {"AirB1", 1, {203, 345, 256, 417}, true},  // also the plunging strike's entry
    {"AirB2", 1, {266, 312, 328, 394}, true},
    {"AirB3", 1, {204, 418, 254, 508}, true},
    {"Plunge1", 1, {152, 346, 204, 419}, true},
    {"Plunge2", 1, {151, 438, 201, 501}, true},
    {"Run1", 1, {256, 400, 342, 456}, true},
    {"Run2", 1, {342, 400, 432, 456}, true},
    {"Run3", 1, {436, 400, 512, 456}, true},
    {"Run4", 1, {256, 456, 342, 512}, true},
    {"Run5", 1, {344, 456, 430, 512}, true},
    {"Run6", 1, {432, 456, 512, 512}, true},
    {"Brake", 1, {252, 206, 324, 260}, true},  // dash braking, back-dash slide, wall-leap landing
    {"BackDash1", 1, {0, 208, 60, 274}, true},
    {"BackDash2", 1, {60, 206, 122, 274}, true},
    {"BackDash3", 1, {202, 208, 252, 268}, true},
    {"Hang", 1, {262, 261, 311, 308}, true},  // the air hang
    {"CounterTurn", 1, {262, 261, 312, 309}, true},
    {"SuperTurn", 1, {260, 260, 312, 310}, true},
    {"WinB2", 1, {330, 325, 388, 395}, true},
    {"WinB3", 1, {374, 255, 424, 308}, true},
    {"WinB4", 1, {424, 255, 474, 308}, true},
    {"SlashFall", 1, {205, 420, 255, 510}, true},  // the rising slash coming down
    {"LowSlash3", 1, {200, 206, 250, 270}, true},
    {"DiveLand1", 1, {203, 206, 251, 270}, true},
    {"DiveLand2", 1, {252, 207, 324, 261}, true},
    {"DashStart", 2, {0, 136, 58, 200}, true},
    {"AirDash1", 2, {316, 227, 392, 301}, true},
    {"AirDash2", 2, {392, 241, 456, 299}, true},
    {"AirDash3", 2, {459, 246, 507, 298}, true},
    {"AirDashEnd", 2, {77, 457, 143, 512}, true},  // also the wall leap's last cell
    {"Flip1", 2, {392, 241, 458, 299}, true},
    {"Flip2", 2, {457, 245, 509, 299}, true},
    {"WinA1", 2, {124, 325, 187, 400}, true},
    {"WinA2", 2, {61, 326, 125, 400}, true},
    {"WinA3", 2, {0, 333, 59, 400}, true},
    {"AirC1", 2, {0, 8, 52, 100}, true},
    {"AirC2", 2, {52, 8, 110, 100}, true},
    {"AirC3", 2, {110, 8, 196, 100}, true},
    {"AirC4", 2, {196, 8, 266, 100}, true},
    {"AirC5", 2, {266, 8, 326, 100}, true},
    {"AirC6", 2, {195, 118, 259, 200}, true},
    {"AirBEnd", 2, {260, 112, 312, 200}, true},
    {"Release1", 2, {200, 420, 254, 500}, true},
    {"Release2", 2, {255, 413, 305, 500}, true},
    {"Release3", 2, {305, 413, 363, 500}, true},
    {"Release4", 2, {362, 415, 412, 500}, true},
    {"SlashStart", 2, {0, 130, 56, 200}, true},
    {"RisingSlash", 2, {306, 304, 376, 400}, true},
    {"SlashAir1", 2, {195, 120, 259, 200}, true},
    {"SlashAir2", 2, {257, 110, 309, 200}, true},
    {"SlashAir3", 2, {308, 110, 360, 200}, true},
    {"SpecialLanding1", 2, {0, 334, 60, 400}, true},
    {"DashSlash", 2, {383, 350, 511, 400}, true},
    {"DashSpin1", 2, {392, 240, 458, 300}, true},
    {"DashSpin2", 2, {455, 240, 509, 300}, true},
    {"DashFall1", 2, {188, 310, 244, 400}, true},
    {"DashFall2", 2, {242, 310, 306, 400}, true},
    {"PlungeFall1", 2, {190, 310, 244, 400}, true},
    {"PlungeFall2", 2, {243, 310, 305, 400}, true},
    {"DiveStart", 2, {0, 461, 73, 512}, true},
    {"DiveBody", 2, {329, 14, 379, 100}, true},
    {"AirTurn", 2, {1, 122, 49, 201}, true},
    {"LeapStart", 2, {0, 136, 55, 200}, true},
    {"Leap1", 2, {0, 220, 72, 300}, true},
    {"Leap2", 2, {72, 228, 144, 300}, true},
    {"Leap3", 2, {0, 460, 74, 512}, true},  // also the super's dive
    {"Leap4", 2, {72, 228, 141, 300}, true},
    {"Leap5", 2, {328, 14, 381, 100}, true},
    {"CounterStart", 2, {0, 138, 58, 200}, true},
    {"CounterStep", 2, {58, 125, 120, 200}, true},
    {"CounterDash", 2, {328, 15, 380, 100}, true},  // also the super's dash
    {"CounterDashEnd", 2, {0, 459, 72, 512}, true},
    {"CounterSpin", 2, {459, 245, 509, 299}, true},
    {"CounterFall1", 2, {393, 238, 458, 300}, true},
    {"CounterFall2", 2, {189, 314, 244, 401}, true},
    {"SuperReady", 2, {59, 131, 121, 201}, true},
    {"SuperSlam", 2, {306, 306, 376, 400}, true},
    {"SuperLand", 2, {236, 220, 314, 300}, true},
    {"Intro1", 3, {0, 300, 52, 385}, true},
    {"Intro2", 3, {50, 300, 102, 385}, true},
    {"Intro3", 3, {100, 300, 152, 385}, true},
    {"Intro4", 3, {150, 300, 200, 385}, true},
    {"Intro5", 3, {200, 300, 250, 385}, true},
    {"Intro6", 3, {250, 300, 300, 385}, true},
    {"Intro7", 3, {450, 210, 500, 300}, true},
    {"Intro8", 3, {300, 300, 350, 385}, true},
    {"Intro9", 3, {350, 300, 410, 385}, true},
    {"Intro10", 3, {409, 300, 467, 385}, true},
    {"WinB1", 3, {350, 305, 408, 385}, true},
    {"ReleaseStart", 3, {351, 305, 408, 385}, true},
    {"Wave1", 3, {0, 210, 50, 300}, true},
    {"Wave2", 3, {51, 210, 109, 300}, true},
    {"Wave3", 3, {108, 210, 190, 300}, true},
    {"Wave4", 3, {190, 220, 280, 300}, true},
    {"Wave5", 3, {279, 220, 365, 300}, true},
    {"Wave6", 3, {364, 230, 450, 300}, true},
    {"Wave7", 3, {350, 305, 410, 385}, true},
    {"Double1", 3, {0, 114, 72, 200}, true},
    {"Double2", 3, {72, 118, 176, 200}, true},
    {"Double3", 3, {175, 114, 257, 200}, true},
    {"Double4", 3, {256, 114, 322, 200}, true},
    {"Double5", 3, {322, 114, 388, 200}, true},
    {"LowSlashStart", 3, {0, 10, 66, 100}, true},
    {"LowSlash1", 3, {64, 30, 134, 100}, true},
    {"LowSlash2", 3, {132, 42, 240, 100}, true},
    {"LowSlash4", 3, {238, 30, 298, 100}, true},
    {"LowSlash5", 3, {256, 114, 324, 200}, true},
    {"SuperCast", 3, {408, 307, 466, 385}, true},
    {"SuperKneel", 3, {184, 385, 260, 435}, true},
    {"SuperPose1", 3, {126, 454, 192, 512}, true},
    {"SuperPose2", 3, {0, 454, 66, 512}, true},
    {"SuperPose3", 3, {62, 385, 126, 448}, true},
    {"SuperPose4", 3, {65, 448, 127, 512}, true},
    {"SuperPose5", 3, {0, 386, 60, 453}, true},
    {"SuperPose6", 3, {125, 388, 185, 454}, true},
    {"HudBadge", 0, {58, 498, 85, 511}, true},
    {"HudStrip", 0, {2, 500, 41, 510}, true},
    {"LightSlash1", 5, {0, 0, 79, 38}, true},  // kinds 1 and 4
    {"LightSlash2", 5, {81, 0, 144, 46}, true},  // kinds 1 and 4
    {"LightSlash3", 5, {147, 0, 177, 47}, true},
    {"Swing1", 5, {1, 43, 72, 151}, true},  // kinds 2 and 7
    {"Swing2", 5, {75, 50, 126, 159}, true},  // kinds 2 and 7
    {"Swing3", 5, {129, 55, 165, 150}, true},  // kinds 2 and 7
    {"HeavySlash1", 5, {181, 0, 254, 50}, true},
    {"HeavySlash2", 5, {173, 51, 253, 151}, true},
    {"HeavySlash3", 5, {172, 154, 255, 254}, true},
    {"HeavySlash4", 5, {0, 185, 78, 255}, true},
    {"LowSlash", 5, {82, 226, 160, 254}, true},  // kind 9
    {"LowSlashFade", 5, {0, 162, 66, 186}, true},  // kind 9
    {"AirSlash1", 6, {0, 0, 68, 95}, true},  // kind 5
    {"AirSlash2", 6, {70, 0, 136, 78}, true},  // kind 5
    {"AirArc1", 6, {146, 1, 225, 60}, true},  // kind 6
    {"AirArc2", 6, {155, 65, 229, 136}, true},  // kind 6
    {"AirArc3", 6, {85, 83, 153, 147}, true},  // kind 6
    {"AirArc4", 6, {0, 95, 79, 147}, true},  // kind 6
    {"SweepFlash1", 6, {0, 197, 44, 255}, true},  // kind 7
    {"SweepFlash2", 6, {46, 198, 87, 255}, true},  // kind 7
    {"Kick", 6, {0, 148, 58, 194}, true},  // kind 8
    {"Splash1", 6, {0, 196, 43, 255}, true},  // kind 15
    {"Splash2", 6, {88, 197, 133, 255}, true},  // kind 15
    {"Splash3", 6, {134, 197, 184, 255}, true},  // kind 15
    {"Glint", 6, {65, 148, 149, 193}, true},  // kind 18
    {"GlintSmall", 6, {189, 215, 252, 244}, true},  // kind 35
    {"Sparkle1", 6, {244, 175, 253, 184}, true},  // kinds 37 and 48
    {"Sparkle2", 6, {244, 187, 253, 196}, true},  // kinds 37 and 48
    {"Trail", 7, {204, 0, 254, 91}, true},  // kinds 11 and 44
    {"Burst1", 7, {0, 0, 87, 74}, true},  // kind 12
    {"Burst2", 7, {88, 0, 201, 62}, true},  // kind 12
    {"Burst3", 7, {0, 75, 114, 143}, true},  // kind 12
    {"Burst4", 7, {114, 67, 205, 143}, true},  // kind 12
    {"Ring", 7, {0, 146, 104, 225}, true},  // kind 13
    {"Particle", 7, {3, 231, 15, 253}, true},  // kind 14
    {"Streak", 8, {1, 61, 129, 93}, true},  // kind 17
    {"GroundWave1", 8, {0, 0, 78, 61}, true},  // kind 19
    {"GroundWave2", 8, {79, 0, 151, 58}, true},  // kind 19
    {"Blade1", 8, {185, 145, 252, 212}, true},  // kind 31
    {"Blade2", 8, {4, 96, 81, 182}, true},  // kind 31
    {"Blade3", 8, {82, 96, 163, 182}, true},  // kind 31
    {"Blade4", 8, {159, 1, 253, 80}, true},  // kind 31
    {"Blade5", 8, {166, 85, 248, 141}, true},  // kind 31
    {"Petal", 8, {3, 62, 129, 93}, true},  // kinds 32 and 40
    {"BigBurst", 9, {0, 0, 96, 113}, true},  // kind 36
    {"PieceA", 9, {0, 113, 22, 141}, true},  // kind 38, variant 1
    {"PieceB", 9, {24, 113, 58, 153}, true},  // kind 38, variant 0
    {"Tint", 9, {194, 0, 255, 44}, true},  // kind 47
    {"BeamHead", 9, {144, 0, 191, 31}, true},  // kind 49
    {"Beam", 9, {96, 0, 191, 31}, true},  // kind 49
    {"Card", 9, {57, 113, 74, 145}, true},  // kind 61
};
static_assert(sizeof(TsarahCellTable) / sizeof(TsarahCellTable[0]) == scCount);

// The rectangle and the sheet slot of a role.
constexpr const TRect& SC(TSarahCell role) { return TsarahCellTable[role].Cell; }
constexpr int32_t SCSheet(TSarahCell role) { return TsarahCellTable[role].Sheet; }

// --- timelines -----------------------------------------------------------------------

constexpr TCycleKey Cycle(int32_t from, TSarahCell cell) { return TCycleKey{from, SC(cell)}; }
constexpr TCycleKey Cycle(int32_t from, TSarahCell cell, int32_t shift) {
  return TCycleKey{from, SC(cell), -1, shift};
}

// Stand: the cycle restarts on frame 82 (no cell that frame).
inline constexpr TCycleKey TsarahStandCycle[] = {Cycle(1, scStand1),  Cycle(14, scStand2), Cycle(24, scStand3),
                                                 Cycle(34, scStand4), Cycle(58, scStand5), Cycle(72, scStand2)};
inline constexpr int32_t TsarahStandLength = 81;
// Walking forward: restarts on frame 60; one pixel on even frames, two on odd ones.
inline constexpr TCycleKey TsarahWalkCycle[] = {Cycle(1, scWalk1),  Cycle(11, scWalk2), Cycle(21, scWalk3),
                                                Cycle(31, scWalk4), Cycle(41, scWalk5), Cycle(51, scWalk6)};
inline constexpr int32_t TsarahWalkLength = 59;
// Walking back: restarts on frame 78.
inline constexpr TCycleKey TsarahWalkBackCycle[] = {
    Cycle(1, scWalkBack1, 2),   Cycle(13, scWalkBack2, -2), Cycle(26, scWalkBack3, 0),
    Cycle(39, scWalkBack4, -1), Cycle(52, scWalkBack5, -2), Cycle(65, scWalkBack6, 0)};
inline constexpr int32_t TsarahWalkBackLength = 77;
// Crouching down, then the settled crouch from frame 12 on (it never restarts).
inline constexpr TCycleKey TsarahCrouchCycle[] = {Cycle(1, scSettle), Cycle(4, scTakeOff),
                                                  Cycle(8, scCrouchDown, -3), Cycle(12, scCrouch, 0)};

// The jump by kind (HitStunFrames when the airborne state takes off at frame 5).
struct TSarahJump {
  int32_t Velocity, Gravity, SpeedX;
};
inline constexpr TSarahJump TsarahJumps[4] = {
    {-9, 38, 3},  // 0: a plain jump
    {-8, 43, 3},  // 1: the jump cancel of crouch C
    {-6, 36, 5},  // 2: the dash jump, a jump out of the air hang
    {-5, 32, 3},  // 3: the air jump, a high jump out of the air hang
};
inline constexpr int32_t TsarahWeakAirJumpVelocity = -1;  // from the third air jump of a flight on
inline constexpr int32_t TsarahWeakAirJumpFrom = 3;

// --- normal attacks ------------------------------------------------------------------

constexpr TKeyCell Key(int32_t frame, TSarahCell cell, int32_t sheet = -1) { return TKeyCell{frame, SC(cell), sheet}; }
constexpr TKeyCell KeyS(int32_t frame, TSarahCell cell, int32_t shift, int32_t sheet = -1) {
  return TKeyCell{frame, SC(cell), sheet, shift};
}

inline constexpr TKeyCell TsarahStandAKeys[] = {KeyS(1, scStandA1, 0, 1), KeyS(5, scStandA2, 12),
                                                KeyS(9, scStandA3, 8),    KeyS(34, scStandA5, 8),
                                                KeyS(38, scStandA6, 1),   KeyS(44, scStandA1, 2)};
inline constexpr TRankKey TsarahStandARanks[] = {{9, 2}, {38, 2}, {44, 1}};
inline constexpr TKeyCell TsarahStandBKeys[] = {KeyS(1, scStandB1, 6, 1), KeyS(7, scStandB2, 14), KeyS(11, scStandB3, 8),
                                                KeyS(15, scStandB4, 8), KeyS(22, scStandA1, 1)};
inline constexpr TRankKey TsarahStandBRanks[] = {{7, 5}, {11, 4}, {15, 3}};
inline constexpr TKeyCell TsarahStandCKeys[] = {KeyS(1, scStandA4, 2, 1), KeyS(5, scStandC2, 2),  KeyS(10, scStandC3, 5),
                                                KeyS(13, scStandC4, 14),  KeyS(17, scStandC5, 10), KeyS(20, scStandC6, 10),
                                                KeyS(30, scStandB1, 2),   KeyS(34, scStandA1, 1)};
inline constexpr TRankKey TsarahStandCRanks[] = {{13, 7}, {20, 6}};
inline constexpr TKeyCell TsarahCrouchAKeys[] = {KeyS(1, scCrouchA1, 0, 1), KeyS(4, scCrouchA2, 8), KeyS(9, scCrouchA3, 1)};
inline constexpr TRankKey TsarahCrouchARanks[] = {{4, 3}, {9, 2}};
inline constexpr TKeyCell TsarahCrouchBKeys[] = {KeyS(1, scCrouchB1, 0, 1), KeyS(4, scCrouchB2, 2),
                                                 KeyS(7, scCrouchB3, 14),   KeyS(12, scCrouchB4, 11),
                                                 KeyS(23, scCrouchB2, 0)};
inline constexpr TRankKey TsarahCrouchBRanks[] = {{8, 5}};
inline constexpr TKeyCell TsarahCrouchCKeys[] = {KeyS(1, scCrouchC1, 0, 1), KeyS(5, scCrouchC2, 0),  KeyS(9, scCrouchC3, 0),
                                                 KeyS(13, scCrouchC4, 14),  KeyS(17, scCrouchC5, 12), KeyS(20, scCrouchC6, 13),
                                                 KeyS(24, scCrouchC7, 13),  KeyS(34, scCrouchC8, 0)};
inline constexpr TRankKey TsarahCrouchCRanks[] = {{17, 9}};
inline constexpr TKeyCell TsarahAirAKeys[] = {KeyS(1, scAirA1, 3, 1), KeyS(6, scAirA2, 5), KeyS(13, scAirA3, 3)};
inline constexpr TRankKey TsarahAirARanks[] = {{6, 4}};
inline constexpr TKeyCell TsarahAirBKeys[] = {Key(1, scAirB1, 1), KeyS(6, scAirB2, 8), KeyS(10, scAirB3, 6),
                                              KeyS(18, scAirBEnd, 0, 2)};
inline constexpr TRankKey TsarahAirBRanks[] = {{10, 6}};  // frames 11 and 18 lower it by 2 from what it is
inline constexpr TKeyCell TsarahAirCKeys[] = {KeyS(1, scAirC1, 0, 2), KeyS(6, scAirC2, 0), KeyS(10, scAirC3, 14),
                                              KeyS(15, scAirC4, 18),  KeyS(20, scAirC5, 13), KeyS(26, scAirC6, 0)};
inline constexpr TRankKey TsarahAirCRanks[] = {{10, 9}};

// Voices of the normals (one PlayRandomVoice each): stand A at frame 1 and on the
// chain; stand B at 1; stand C at 5; crouch B at 1; crouch C at 5; air B at 1; air C at 6.
inline constexpr int32_t TsarahVoicesStandA[] = {1, 3, -1, -1};
inline constexpr int32_t TsarahVoicesStandB[] = {2, 3, -1, -1};
inline constexpr int32_t TsarahVoicesStandC[] = {39, 5, -1};
inline constexpr int32_t TsarahVoicesCrouchB[] = {3, 2, -1};
inline constexpr int32_t TsarahVoicesCrouchC[] = {5, 40, -1};
inline constexpr int32_t TsarahVoicesAirB[] = {1, 2, -1, -1};
inline constexpr int32_t TsarahVoicesAirC[] = {5, 6, -1};

// Her standing normals run their tail on their end frame too; her air normals' drift
// runs on the frame they end, landed or not (TailToTheEnd; they end on landing from
// their first frame on, as her frame's do).
constexpr TNormalMove StandingNormal(TNormalMove m) {
  m.TailOnEnd = true;
  return m;
}
// A normal whose voice comes on a later frame than its first.
constexpr TNormalMove VoiceOn(TNormalMove m, std::span<const int32_t> voices, int32_t frame) {
  m.Voices = voices;
  m.VoiceFrame = frame;
  return m;
}
constexpr TNormalMove StepsOf(TNormalMove m, std::span<const TStepKey> steps) {
  m.Steps = steps;
  return m;
}
// Stand B steps forward on frames 3-6, stand C on frames 1 and 13.
inline constexpr TStepKey TsarahStandBSteps[] = {{3, 6, 1}};
inline constexpr TStepKey TsarahStandCSteps[] = {{1, 1, 1}, {13, 13, 1}};

// Moves 1-9: {move, kind, tail, BufferWindow in hit pause, rank, startup, charge,
// swing frame (0: with the box), pitch, box frame, kind, dx, dy (up), argument, box
// BufferWindow, end (after this frame), keys, ranks, voices, landing state}. The air
// normals' boxes (kinds 4-6) keep their offset from the body. Stand A ends after
// frame 47 when chained (TsarahStandASingle: after frame 16 when not).
inline constexpr TNormalMove TsarahNormals[9] = {
    StandingNormal({1, TNormalKind::Stand, TNormalTail::StandEveryFourth, 12, 6, 4, 3, 0, 1.2f, 5, 1, 21, 52, 0, 9,
                    47, TsarahStandAKeys, TsarahStandARanks, TsarahVoicesStandA}),
    StandingNormal(StepsOf({2, TNormalKind::Stand, TNormalTail::StandEveryFourth, 10, 9, 6, 4, 0, 1.0f, 7, 2, 30, 57,
                            0, 12, 24, TsarahStandBKeys, TsarahStandBRanks, TsarahVoicesStandB},
                           TsarahStandBSteps)),
    StandingNormal(StepsOf(VoiceOn({3, TNormalKind::Stand, TNormalTail::StandEveryFourth, 12, 12, 9, 5, 13, 0.8f, 10,
                                    3, 40, 31, 0, -1, 40, TsarahStandCKeys, TsarahStandCRanks},
                                   TsarahVoicesStandC, 5),
                           TsarahStandCSteps)),
    {4, TNormalKind::Crouch, TNormalTail::None, 9, 9, 3, 3, 0, 1.1f, 4, 9, 23, 30, 0, 9, 14, TsarahCrouchAKeys,
     TsarahCrouchARanks},
    {5, TNormalKind::Crouch, TNormalTail::None, 11, 11, 6, 4, 0, 1.0f, 7, 8, 32, 14, 0, 10, 26, TsarahCrouchBKeys,
     TsarahCrouchBRanks, TsarahVoicesCrouchB},
    VoiceOn({6, TNormalKind::Crouch, TNormalTail::None, 11, 12, 12, 5, 0, 0.86f, 13, 7, 35, 23, 0, -1, 38,
             TsarahCrouchCKeys, TsarahCrouchCRanks},
            TsarahVoicesCrouchC, 5),
    TailToTheEnd({7, TNormalKind::Air, TNormalTail::Drift, 9, 9, 5, 3, 1, 1.1f, 6, 4, 22, 14, 0, 10, 18,
                  TsarahAirAKeys, TsarahAirARanks}),
    TailToTheEnd({8, TNormalKind::Air, TNormalTail::Drift, 11, 15, 9, 4, 6, 1.0f, 10, 5, 24, 49, 0, -1, 23,
                  TsarahAirBKeys, TsarahAirBRanks, TsarahVoicesAirB, bsLanding}),
    TailToTheEnd(VoiceOn({9, TNormalKind::Air, TNormalTail::Drift, 12, 15, 9, 5, 0, 0.9f, 10, 6, 25, 28, 0, -1, 31,
                          TsarahAirCKeys, TsarahAirCRanks, {}, bsLanding},
                         TsarahVoicesAirC, 6)),
};
// Stand A unchained: the same row ending after frame 16 (its tail runs on frame 17).
inline constexpr TNormalMove TsarahStandASingle = [] {
  TNormalMove m = TsarahNormals[0];
  m.EndFrame = 16;
  return m;
}();
// Stand A: A pressed again on frames 6-14 chains the second slash; on frame 14 the
// move jumps to frame 30 with this cell and rank; the second slash on frame 34.
inline constexpr int32_t TsarahChainFrom = 6, TsarahChainTo = 14;
inline constexpr TKeyCell TsarahChainKey = KeyS(14, scStandA4, 9);
inline constexpr int32_t TsarahChainRank = 5, TsarahChainJump = 30, TsarahSecondSlashFrame = 34;
inline constexpr int32_t TsarahSingleEnd = 17;
inline constexpr int32_t TsarahSecondSlashDamage = 89;
inline constexpr TSecondSlash TsarahSecondSlash{TsarahChainFrom,  TsarahChainTo,          TsarahChainJump,
                                                TsarahChainRank,  TsarahChainKey,         TsarahSingleEnd,
                                                TsarahSecondSlashFrame, TsarahSecondSlashDamage, TsarahVoicesStandA};

// The release moves.
inline constexpr TKeyCell TsarahToggleKeys[] = {KeyS(1, scToggle, 0, 1)};
inline constexpr TKeyCell TsarahSuperReleaseKeys[] = {
    KeyS(1, scReleaseStart, 0, 3), KeyS(4, scRelease1, 0, 2), KeyS(10, scRelease2, 0), KeyS(15, scRelease3, 0),
    KeyS(20, scRelease4, 2),       KeyS(24, scRelease3, 0),   KeyS(28, scRelease4, 2), KeyS(40, scRelease1, 0)};
