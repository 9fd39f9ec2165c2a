// Tlucy's data: the loose pictures and effect waves her constructor opens, the
// constants it writes into her player's record, her cell table and her normals as
// rows. The fighter code and the fixture data builder both read them from here.
//
// Cells are kept as (left, top, right, bottom) on their sheet slot; every rectangle is
// the game's own, so all are marked given. Sheets 0 to 2 are body sheets of 512 × 512
// that take the alternate colours. Her effects name sheets 5 to 7, which she never
// loads: those draws show nothing (the table still lists their cells, so that the
// fixture pictures and the code agree on them).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/common/frame_rows.h"
#include "fighters/common/rows.h"

// --- files ---------------------------------------------------------------------------

// Loose pictures of the folder "13" of the data folder (found whatever the case).
inline constexpr const char* TlucyPalette = "13/bm13~.bmp";  // the alternate colours, sheets 0-2
inline constexpr TSheetEntry TlucySheetEntries[] = {
    {0, "13/bm130.bmp", true}, {1, "13/bm131.bmp", true}, {2, "13/bm132.bmp", true}};
inline constexpr TSheetSize TlucySheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {2, 512, 512}};

// Effect waves by slot; "mecha07.wav" is named by the folder "dat" itself.
inline constexpr std::pair<int32_t, const char*> TlucyEffectWaves[] = {
    {2, "hit14_b.wav"}, {3, "freeze04.wav"}, {4, "chari15_b.wav"},
    {5, "wice1.wav"},   {6, "wbom09.wav"},   {7, "dat\\mecha07.wav"}};
constexpr int32_t lwHit = 2, lwFreeze = 3, lwChari = 4, lwIce = 5, lwBomb = 6, lwMecha = 7;

// No voices: every voice request of hers is silent (its random draw still happens).
inline constexpr TFighterFiles TlucyFiles{nullptr, TlucyPalette, TlucySheetEntries, TlucyEffectWaves};

// --- constants of her player record ------------------------------------------------

// Four special slots on the ground and in the air ("ﾋﾚﾝｿｳ", "ｹﾞｯｶﾋｼﾞﾝ", "ｷﾞﾝｾﾝｶ",
// "ﾊﾙｼﾞｵﾝ"), slot 5 unavailable; motions 2 and 3 turn in the air and dash.
inline constexpr TConstantBlock TlucyConstants = [] {
  TConstantBlock c = BaseConstants();
  c.NormalReach = {0, 55, 68, 79, 59, 67, 76, 46, 55, 67};
  c.SpecialReach = {{{}, {0, 110, 110, 110}, {0, 90, 90, 90}, {0, 120, 130, 150}}};
  c.AiMoveChoices = {0, 24, 63, 28, 24, 28, 28};
  NumberSpecials(c, 4);
  c.MotionMove = {0, 0, 62, 63, 0};
  SetSpecialCosts(c, {{21000, 21000, 36000}, {24000, 24000, 36000}, {22000, 22000, 26000}, {24000, 24000, 24000}});
  c.SuperCost[1] = 50000;
  return c;
}();
// Super release: the meter she gains a frame, and its cap.
inline constexpr int32_t TlucyReleaseMeterGain = 800;
inline constexpr int32_t TlucyReleaseMeterCap = 80000;

// --- cells -------------------------------------------------------------------------

inline constexpr TCellRole TlucyCellTable[] = {
    // sheet 0: stand, walk, crouch, guard, damage
    {"Stand1", 0, Bounds(0, 8, 56, 92), true},
    {"Stand2", 0, Bounds(56, 10, 60, 90), true},
    {"Stand3", 0, Bounds(116, 10, 58, 90), true},
    {"Stand4", 0, Bounds(174, 10, 58, 90), true},
    {"Stand5", 0, Bounds(230, 10, 58, 90), true},
    {"Walk1", 0, Bounds(0, 110, 55, 90), true},
    {"Walk2", 0, Bounds(55, 110, 54, 90), true},
    {"Walk3", 0, Bounds(109, 110, 50, 90), true},
    {"Walk4", 0, Bounds(159, 110, 52, 90), true},
    {"Walk5", 0, Bounds(211, 110, 62, 90), true},
    {"Walk6", 0, Bounds(273, 110, 60, 90), true},
    {"Back1", 0, Bounds(0, 210, 52, 90), true},
    {"Back2", 0, Bounds(52, 210, 52, 90), true},
    {"Back3", 0, Bounds(106, 210, 84, 90), true},
    {"Back4", 0, Bounds(192, 210, 64, 90), true},
    {"Back5", 0, Bounds(256, 210, 64, 90), true},
    {"Back6", 0, Bounds(320, 210, 70, 90), true},
    {"Back7", 0, Bounds(390, 210, 60, 90), true},
    {"FastBack1", 0, Bounds(184, 304, 44, 92), true},
    {"FastBack2", 0, Bounds(226, 302, 44, 94), true},
    {"FastBack3", 0, Bounds(270, 302, 46, 94), true},
    {"FastBack4", 0, Bounds(316, 302, 46, 94), true},
    {"FastBack5", 0, Bounds(362, 302, 46, 94), true},
    {"FastBack6", 0, Bounds(408, 302, 48, 94), true},
    {"FastBack7", 0, Bounds(456, 302, 54, 94), true},
    {"CrouchDown1", 0, Bounds(138, 410, 48, 90), true},
    {"CrouchDown2", 0, Bounds(184, 430, 52, 70), true},
    {"CrouchDown3", 0, Bounds(238, 396, 56, 58), true},
    {"Crouch", 0, Bounds(236, 455, 56, 56), true},
    {"CrouchA", 0, Bounds(354, 398, 56, 56), true},
    {"CrouchB", 0, Bounds(298, 454, 56, 58), true},
    {"CrouchC", 0, Bounds(354, 454, 56, 58), true},
    {"CrouchD", 0, Bounds(298, 398, 56, 56), true},
    {"CrouchHold", 0, Bounds(133, 456, 50, 56), true},  // ReturnToCrouch
    {"AirGuard", 0, Bounds(389, 117, 46, 83), true},
    {"CrouchGuard", 0, Bounds(408, 450, 52, 60), true},
    {"StandGuard", 0, Bounds(335, 115, 52, 86), true},
    {"CrouchJust", 0, Bounds(402, 453, 48, 55), true},
    {"StandJust", 0, Bounds(188, 415, 51, 85), true},
    {"HighHit", 0, Bounds(0, 312, 57, 88), true},
    {"HighHit2", 0, Bounds(57, 323, 67, 77), true},  // also the hit slide
    {"BodyHit", 0, Bounds(450, 213, 60, 87), true},
    {"BodyHit2", 0, Bounds(122, 318, 61, 82), true},
    {"CrouchHit", 0, Bounds(459, 397, 52, 57), true},
    {"CrouchHit2", 0, Bounds(460, 454, 50, 57), true},
    {"Thrown0", 0, Bounds(63, 410, 76, 74), true},  // also the launched fall
    {"Launch", 0, Bounds(1, 403, 62, 94), true},
    {"ThrownShort", 0, Bounds(451, 213, 58, 48), true},
    {"Lying", 0, Bounds(405, 37, 104, 38), true},
    {"LyingDown", 0, Bounds(406, 3, 102, 31), true},
    {"DownTumble1", 0, Bounds(396, 301, 54, 83), true},
    {"DownTumble2", 0, Bounds(450, 309, 54, 75), true},
    {"GetUp1", 0, Bounds(185, 429, 51, 71), true},
    {"GetUp2", 0, Bounds(0, 209, 52, 91), true},
    {"IntroEnd", 0, Bounds(63, 121, 65, 80), true},
    {"WinEnd", 0, Bounds(400, 395, 51, 52), true},
    {"Badge", 0, TRect{50, 498, 79, 511}, true},
    {"Strip", 0, TRect{2, 500, 41, 510}, true},
    // sheet 1: jump, dashes, landing, hang, air recovery
    {"JumpUp", 1, Bounds(0, 320, 58, 80), true},
    {"JumpFwd", 1, Bounds(0, 210, 56, 90), true},
    {"JumpBack", 1, Bounds(0, 110, 52, 90), true},
    {"JumpUp2", 1, Bounds(58, 330, 56, 70), true},
    {"JumpFwd2", 1, Bounds(58, 220, 64, 80), true},
    {"JumpBack2", 1, Bounds(51, 110, 56, 90), true},
    {"RiseUp1", 1, Bounds(114, 310, 44, 90), true},
    {"RiseUp2", 1, Bounds(155, 310, 44, 90), true},
    {"RiseUp3", 1, Bounds(198, 310, 48, 90), true},
    {"RiseUp4", 1, Bounds(246, 310, 50, 90), true},
    {"RiseFwd1", 1, Bounds(124, 216, 60, 84), true},
    {"RiseFwd2", 1, Bounds(184, 236, 60, 64), true},
    {"RiseFwd3", 1, Bounds(242, 218, 68, 82), true},
    {"RiseFwd4", 1, Bounds(310, 202, 66, 98), true},
    {"RiseBack1", 1, Bounds(107, 110, 60, 90), true},
    {"RiseBack2", 1, Bounds(166, 110, 66, 90), true},
    {"RiseBack3", 1, Bounds(234, 110, 56, 90), true},
    {"RiseBack4", 1, Bounds(292, 110, 60, 90), true},
    {"Land", 1, Bounds(296, 320, 66, 80), true},
    {"Land2", 1, Bounds(362, 320, 52, 80), true},
    {"LandBack2", 1, Bounds(354, 110, 64, 90), true},
    {"Dash1", 1, Bounds(0, 10, 52, 90), true},
    {"Dash2", 1, Bounds(52, 10, 64, 90), true},
    {"Dash3", 1, Bounds(117, 10, 64, 90), true},
    {"Dash4", 1, Bounds(180, 10, 64, 90), true},
    {"Dash5", 1, Bounds(241, 10, 64, 90), true},
    {"DashStop1", 1, Bounds(305, 10, 54, 90), true},
    {"DashStop2", 1, Bounds(360, 10, 68, 90), true},
    {"BackDash1", 1, Bounds(0, 416, 56, 84), true},
    {"BackDash2", 1, Bounds(56, 416, 64, 84), true},
    {"BackDash3", 1, Bounds(117, 416, 68, 84), true},
    {"BackDash4", 1, Bounds(187, 416, 70, 84), true},
    {"BackDash5", 1, Bounds(258, 400, 80, 112), true},
    {"BackDashLand", 1, Bounds(340, 416, 58, 84), true},
    {"Hang", 1, Bounds(262, 261, 49, 47), true},
    {"AirRecovery", 1, Bounds(50, 316, 50, 84), true},
    {"Toggle", 1, Bounds(0, 15, 61, 85), true},
    // the dive, the rising dash and the counter (sheet 2; their landings sheet 1)
    {"LeapStart", 2, Bounds(0, 136, 55, 64), true},
    {"Leap1", 2, Bounds(0, 220, 72, 80), true},
    {"Leap2", 2, Bounds(72, 228, 72, 72), true},
    {"Leap3", 2, Bounds(0, 460, 74, 52), true},
    {"Leap4", 2, Bounds(72, 228, 69, 72), true},
    {"Leap5", 2, Bounds(328, 14, 53, 86), true},
    {"Leap6", 2, Bounds(77, 457, 66, 55), true},
    {"LeapLanding", 1, Bounds(252, 206, 72, 54), true},
    {"CounterStart", 2, Bounds(0, 138, 58, 62), true},
    {"CounterStep", 2, Bounds(58, 125, 62, 75), true},
    {"CounterDash", 2, Bounds(328, 15, 52, 85), true},
    {"CounterDashEnd", 2, Bounds(0, 459, 72, 53), true},
    {"CounterTurn", 1, Bounds(262, 261, 50, 48), true},
    {"CounterSpin", 2, Bounds(459, 245, 50, 54), true},
    {"CounterFall1", 2, Bounds(393, 238, 65, 62), true},
    {"CounterFall2", 2, Bounds(189, 314, 55, 87), true},
    {"DiveStart", 2, Bounds(0, 461, 73, 51), true},
    {"DiveBody", 2, Bounds(329, 14, 50, 86), true},
    {"DiveLand1", 1, Bounds(203, 206, 48, 64), true},
    {"DiveLand2", 1, Bounds(252, 207, 72, 54), true},
    // sheet 2: intro and win poses, the air turn
    {"AirTurn", 2, Bounds(1, 122, 48, 79), true},
    {"Intro", 2, Bounds(199, 421, 56, 80), true},
    {"Win1", 2, Bounds(124, 325, 63, 75), true},
    {"Win2", 2, Bounds(61, 326, 64, 74), true},
    {"Win3", 2, Bounds(0, 333, 59, 67), true},
    // sheet 0 and 2: the super release
    {"ReleaseStart", 0, Bounds(63, 120, 64, 80), true},
    {"Release1", 2, Bounds(200, 420, 54, 80), true},
    {"Release2", 2, Bounds(255, 413, 50, 87), true},
    {"Release3", 2, Bounds(305, 413, 58, 87), true},
    {"Release4", 2, Bounds(362, 415, 50, 85), true},
    // sheet 1 and 2: the normals
    {"StandA1", 1, Bounds(0, 10, 62, 90), true},
    {"StandA2", 1, Bounds(61, 10, 78, 90), true},
    {"StandA3", 1, Bounds(138, 10, 66, 90), true},
    {"StandA4", 1, Bounds(204, 10, 66, 90), true},
    {"StandA5", 1, Bounds(268, 10, 70, 90), true},
    {"StandA6", 1, Bounds(339, 10, 58, 90), true},
    {"StandB1", 1, Bounds(0, 128, 48, 72), true},
    {"StandB2", 1, Bounds(50, 104, 72, 96), true},
    {"StandB3", 1, Bounds(123, 104, 62, 96), true},
    {"StandB4", 1, Bounds(399, 4, 62, 96), true},
    {"StandC2", 1, Bounds(185, 110, 66, 90), true},
    {"StandC3", 1, Bounds(250, 110, 60, 90), true},
    {"StandC4", 1, Bounds(310, 110, 78, 90), true},
    {"StandC5", 1, Bounds(388, 130, 60, 70), true},
    {"StandC6", 1, Bounds(451, 130, 58, 70), true},
    {"CrouchA1", 1, Bounds(323, 210, 52, 56), true},
    {"CrouchA2", 1, Bounds(374, 210, 64, 56), true},
    {"CrouchA3", 1, Bounds(440, 210, 50, 56), true},
    {"CrouchB1", 1, Bounds(-2, 276, 42, 58), true},
    {"CrouchB2", 1, Bounds(42, 276, 42, 58), true},
    {"CrouchB3", 1, Bounds(86, 280, 86, 50), true},
    {"CrouchB4", 1, Bounds(170, 280, 86, 50), true},
    {"CrouchC1", 1, Bounds(0, 342, 50, 58), true},
    {"CrouchC2", 1, Bounds(49, 342, 50, 58), true},
    {"CrouchC3", 1, Bounds(100, 342, 52, 58), true},
    {"CrouchC4", 1, Bounds(72, 458, 74, 48), true},
    {"CrouchC5", 1, Bounds(75, 404, 68, 52), true},
    {"CrouchC6", 1, Bounds(0, 410, 68, 46), true},
    {"CrouchC7", 1, Bounds(0, 460, 68, 46), true},
    {"CrouchC8", 1, Bounds(100, 344, 52, 56), true},
    {"AirA1", 1, Bounds(154, 346, 52, 74), true},
    {"AirA2", 1, Bounds(150, 432, 54, 70), true},
    {"AirB1", 1, Bounds(208, 344, 56, 72), true},
    {"AirB2", 1, Bounds(266, 312, 62, 82), true},
    {"AirB3", 1, Bounds(204, 418, 50, 90), true},
    {"AirB4", 2, Bounds(260, 112, 52, 88), true},
    {"AirC1", 2, Bounds(0, 8, 52, 92), true},
    {"AirC2", 2, Bounds(52, 8, 58, 92), true},
    {"AirC3", 2, Bounds(110, 8, 86, 92), true},
    {"AirC4", 2, Bounds(196, 8, 70, 92), true},
    {"AirC5", 2, Bounds(266, 8, 60, 92), true},
    {"AirC6", 2, Bounds(195, 118, 64, 82), true},
    // the rising burst (moves 21-23)
    {"BurstStart", 2, Bounds(0, 136, 58, 64), true},
    {"BurstCrouch", 2, Bounds(60, 130, 62, 70), true},
    {"BurstRise", 2, Bounds(124, 114, 70, 86), true},
    {"BurstFlight1", 1, Bounds(205, 420, 48, 88), true},
    {"BurstFlight2", 2, Bounds(194, 116, 64, 84), true},
    {"BurstFlight3", 2, Bounds(258, 116, 54, 84), true},
    {"BurstFall", 2, Bounds(310, 108, 49, 92), true},
    {"BurstLand1", 2, Bounds(0, 334, 60, 66), true},
    {"BurstLand2", 0, Bounds(265, 311, 60, 74), true},
    // the leap and strike (moves 24-26; its start and flight are the rising dash's)
    {"LeapStrike", 2, Bounds(0, 404, 68, 54), true},
    {"LeapReach", 2, Bounds(144, 230, 92, 68), true},
    {"LeapGrab", 2, Bounds(236, 230, 78, 70), true},
    {"LeapDrop", 2, Bounds(384, 8, 40, 92), true},
    {"Rebound1", 2, Bounds(393, 238, 63, 61), true},
    {"Rebound2", 2, Bounds(460, 247, 48, 52), true},
    {"Rebound3", 2, Bounds(189, 313, 54, 87), true},
    // the ice shards (moves 27-29)
    {"ShardStart", 0, Bounds(325, 315, 64, 70), true},
    {"ShardStartEx", 1, Bounds(449, 136, 62, 53), true},
    {"ShardLeap1", 2, Bounds(362, 112, 58, 88), true},
    {"ShardLeap2", 2, Bounds(433, 28, 69, 71), true},
    {"ShardLeap3", 2, Bounds(393, 242, 64, 58), true},
    {"ShardLeap4", 2, Bounds(190, 313, 53, 87), true},
    {"ShardLeap5", 2, Bounds(243, 310, 62, 90), true},
    {"ShardRise1", 0, Bounds(1, 312, 48, 86), true},
    {"ShardRise2", 0, Bounds(49, 318, 51, 81), true},
    {"ShardDash1", 2, Bounds(74, 227, 69, 74), true},
    {"ShardDash2", 2, Bounds(458, 246, 51, 53), true},
    {"ShardDash3", 2, Bounds(391, 239, 68, 63), true},
    {"ShardDash4", 2, Bounds(187, 312, 57, 87), true},
    {"ShardDash5", 2, Bounds(243, 311, 64, 89), true},
    // the super (its dash and turn are the counter's)
    {"SuperFlash", 2, Bounds(200, 417, 55, 83), true},
    {"SuperReady", 2, Bounds(59, 131, 62, 70), true},
    // sheets 5 and 6 (never loaded): the slashes of the normals' boxes
    {"LightSlash1", 5, TRect{0, 0, 79, 38}, true},
    {"LightSlash2", 5, TRect{81, 0, 144, 46}, true},
    {"LightSlash3", 5, TRect{147, 0, 177, 47}, true},
    {"Swing1", 5, TRect{1, 43, 72, 151}, true},
    {"Swing2", 5, TRect{75, 50, 126, 159}, true},
    {"Swing3", 5, TRect{129, 55, 165, 150}, true},
    {"HeavySlash1", 5, TRect{181, 0, 254, 50}, true},
    {"HeavySlash2", 5, TRect{173, 51, 253, 151}, true},
    {"HeavySlash3", 5, TRect{172, 154, 255, 254}, true},
    {"HeavySlash4", 5, TRect{0, 185, 78, 255}, true},
    {"LowSlash", 5, TRect{82, 226, 160, 254}, true},
    {"LowSlashFade", 5, TRect{0, 162, 66, 186}, true},
    {"AirSlash1", 5, TRect{0, 0, 68, 95}, true},
    {"AirSlash2", 5, TRect{70, 0, 136, 78}, true},
    {"AirArc1", 6, TRect{146, 1, 225, 60}, true},
    {"AirArc2", 6, TRect{155, 65, 229, 136}, true},
    {"AirArc3", 6, TRect{85, 83, 153, 147}, true},
    {"AirArc4", 6, TRect{0, 95, 79, 147}, true},
    {"SweepFlash1", 6, TRect{0, 197, 44, 255}, true},
    {"SweepFlash2", 6, TRect{46, 198, 87, 255}, true},
    {"Kick", 6, TRect{0, 148, 58, 194}, true},
    // sheets 6 and 7 (never loaded): the effects of the specials
    {"Trail", 7, TRect{204, 0, 254, 91}, true},
    {"Burst1", 7, TRect{0, 0, 87, 74}, true},
    {"Burst2", 7, TRect{88, 0, 201, 62}, true},
    {"Burst3", 7, TRect{0, 75, 114, 143}, true},
    {"Burst4", 7, TRect{114, 67, 205, 143}, true},
    {"Flash", 7, TRect{0, 146, 104, 225}, true},
    {"Particle", 7, TRect{3, 231, 15, 253}, true},
    {"Shard1", 7, TRect{135, 143, 171, 220}, true},
    {"Shard2", 7, TRect{103, 144, 133, 223}, true},
    {"Smoke1", 6, TRect{0, 196, 43, 255}, true},
    {"Smoke2", 6, TRect{88, 197, 133, 255}, true},
    {"Smoke3", 6, TRect{134, 197, 184, 255}, true},
    {"Streak", 6, TRect{65, 148, 149, 193}, true},
    {"Crystal", 6, TRect{192, 170, 239, 210}, true},
    {"Spike1", 6, TRect{210, 138, 249, 169}, true},
    {"Spike2", 6, TRect{185, 138, 249, 169}, true},
    {"Spike3", 6, TRect{160, 138, 249, 169}, true},
    {"Glint1", 6, TRect{244, 175, 253, 184}, true},
    {"Glint2", 6, TRect{244, 187, 253, 196}, true},
    {"Strike1", 5, TRect{2, 40, 71, 151}, true},
    {"Strike2", 5, TRect{72, 46, 130, 146}, true},
    {"Strike3", 5, TRect{132, 52, 172, 133}, true},
};

// The rectangle and the sheet slot of a role (a missing role does not compile).
consteval TRect LC(std::string_view role) { return CellOf(TlucyCellTable, role); }
consteval int32_t LCSheet(std::string_view role) {
  for (const TCellRole& c : TlucyCellTable) {
    if (c.Role == role) return c.Sheet;
  }
  throw "no such cell role";
}

// --- timelines -----------------------------------------------------------------------

// Stand: restarts after frame 68 (no cell that frame). Cells without a shift keep
// the draw shift they find.
inline constexpr TCycleKey TlucyStandCycle[] = {
    {1, LC("Stand1"), -1, 0},  {13, LC("Stand2"), -1, -2}, {23, LC("Stand3"), -1, 0}, {33, LC("Stand4")},
    {39, LC("Stand5")},        {46, LC("Stand4")},         {54, LC("Stand3")},        {63, LC("Stand2"), -1, -2}};
inline constexpr int32_t TlucyStandLength = 68;
// Walk: after frame 43 it goes on from frame 8 (StateFrame := 7, no cell).
inline constexpr TCycleKey TlucyWalkCycle[] = {{1, LC("Walk1")},  {8, LC("Walk2")},  {15, LC("Walk3")},
                                               {22, LC("Walk4")}, {29, LC("Walk5")}, {37, LC("Walk6")}};
inline constexpr int32_t TlucyWalkLength = 43, TlucyWalkLoop = 7;
// Walking back: a slow phase (1-45) and a fast one from 46, looping over 52-106.
inline constexpr TCycleKey TlucyBackCycle[] = {
    {1, LC("Back1"), -1, 0},         {10, LC("Back2"), -1, -3},       {19, LC("Back3"), -1, -18},
    {25, LC("Back4"), -1, -22},      {30, LC("Back5"), -1, -19},      {37, LC("Back6"), -1, -18},
    {43, LC("Back7"), -1, -14},      {52, LC("FastBack1"), -1, -10},
    {59, LC("FastBack2"), -1, -8},   {67, LC("FastBack3"), -1, -10},  {75, LC("FastBack4"), -1, -8},
    {83, LC("FastBack5"), -1, -7},   {91, LC("FastBack6"), -1, -8},   {99, LC("FastBack7"), -1, -10}};
inline constexpr int32_t TlucyBackLength = 106, TlucyBackLoop = 51, TlucyBackFastFrom = 46;
// The back dash held back goes on walking back at this frame (the fast phase).
inline constexpr int32_t TlucyBackDashWalk = 50;
// Crouch: loops over 29-99 (after 99 StateFrame := 28, no cell).
inline constexpr TCycleKey TlucyCrouchCycle[] = {
    {1, LC("CrouchDown1")},         {5, LC("CrouchDown2")},      {9, LC("CrouchDown3"), -1, -2},
    {15, LC("Crouch"), -1, -1},     {29, LC("CrouchA"), -1, 0},  {39, LC("CrouchB"), -1, 0},
    {51, LC("CrouchC"), -1, 0},     {65, LC("CrouchB"), -1, 0},  {75, LC("CrouchA"), -1, 0},
    {86, LC("CrouchD"), -1, 0}};
inline constexpr int32_t TlucyCrouchLength = 99, TlucyCrouchLoop = 28;

// The jump by its direction (HitReaction 0 straight, 1 forward, 2 back): the first
// two cells, the rising cells from frame 11 on, the landing cells (at the landing and
// at frame 107).
struct TLucyJumpCells {
  TRect Start;
  int32_t StartShift;
  TRect Crouch;
  int32_t CrouchShift;
  int32_t RiseFrames[4];
  TRect Rise[4];
  TRect Landing;
  TRect Landing2;
};
inline constexpr TLucyJumpCells TlucyJumps[3] = {
    {LC("JumpUp"), 0, LC("JumpUp2"), 0, {11, 16, 21, 29},
     {LC("RiseUp1"), LC("RiseUp2"), LC("RiseUp3"), LC("RiseUp4")}, LC("Land"), LC("Land2")},
    {LC("JumpFwd"), 0, LC("JumpFwd2"), 0, {11, 26, 34, 43},
     {LC("RiseFwd1"), LC("RiseFwd2"), LC("RiseFwd3"), LC("RiseFwd4")}, LC("JumpFwd2"), LC("JumpFwd")},
    {LC("JumpBack"), 2, LC("JumpBack2"), 5, {11, 19, 24, 32},
     {LC("RiseBack1"), LC("RiseBack2"), LC("RiseBack3"), LC("RiseBack4")}, LC("Land2"), LC("LandBack2")},
};
// Take-off by jump kind (HitStunFrames): velocity, gravity divisor, sideways speed
// factor (times AxisX).
struct TLucyTakeOff {
  int32_t Velocity, Gravity, SpeedX;
};
inline constexpr TLucyTakeOff TlucyTakeOffs[4] = {{-8, 38, 3}, {-7, 43, 3}, {-6, 36, 5}, {-5, 32, 3}};
inline constexpr int32_t TlucyWeakTurnVelocity = -1;  // the air turn's jump from the third turn on
inline constexpr int32_t TlucyWeakTurnFrom = 3;

// --- normals ---------------------------------------------------------------------------

constexpr TKeyCell LKey(int32_t frame, TRect cell, std::optional<int32_t> shift, int32_t sheet = -1) {
  return TKeyCell{frame, cell, sheet, shift};
}
inline constexpr TKeyCell TlucyStandAKeys[] = {LKey(1, LC("StandA1"), 0, 1), LKey(5, LC("StandA2"), 12),
                                               LKey(9, LC("StandA3"), 8), LKey(34, LC("StandA5"), 8),
                                               LKey(38, LC("StandA6"), 1), LKey(44, LC("StandA1"), 2)};
inline constexpr TRankKey TlucyStandARanks[] = {{9, 2}, {38, 2}, {44, 1}};
inline constexpr TKeyCell TlucyStandBKeys[] = {LKey(1, LC("StandB1"), 6, 1), LKey(7, LC("StandB2"), 14),
                                               LKey(11, LC("StandB3"), 8), LKey(15, LC("StandB4"), 8),
                                               LKey(22, LC("StandA1"), 1)};
inline constexpr TRankKey TlucyStandBRanks[] = {{7, 5}, {11, 4}, {15, 3}};
inline constexpr TKeyCell TlucyStandCKeys[] = {LKey(1, LC("StandA4"), 2, 1), LKey(5, LC("StandC2"), 2),
                                               LKey(10, LC("StandC3"), 5),   LKey(13, LC("StandC4"), 14),
                                               LKey(17, LC("StandC5"), 10),  LKey(20, LC("StandC6"), 10),
                                               LKey(30, LC("StandB1"), 2),   LKey(34, LC("StandA1"), 1)};
inline constexpr TRankKey TlucyStandCRanks[] = {{13, 7}, {20, 6}};
inline constexpr TKeyCell TlucyCrouchAKeys[] = {LKey(1, LC("CrouchA1"), 0, 1), LKey(4, LC("CrouchA2"), 8),
                                                LKey(9, LC("CrouchA3"), 1)};
inline constexpr TRankKey TlucyCrouchARanks[] = {{4, 3}, {9, 2}};
inline constexpr TKeyCell TlucyCrouchBKeys[] = {LKey(1, LC("CrouchB1"), 0, 1), LKey(4, LC("CrouchB2"), 2),
                                                LKey(7, LC("CrouchB3"), 14), LKey(12, LC("CrouchB4"), 11),
                                                LKey(23, LC("CrouchB2"), 0)};
inline constexpr TRankKey TlucyCrouchBRanks[] = {{8, 5}};
inline constexpr TKeyCell TlucyCrouchCKeys[] = {LKey(1, LC("CrouchC1"), 0, 1), LKey(5, LC("CrouchC2"), 0),
                                                LKey(9, LC("CrouchC3"), 0),   LKey(13, LC("CrouchC4"), 14),
                                                LKey(17, LC("CrouchC5"), 12), LKey(20, LC("CrouchC6"), 13),
                                                LKey(24, LC("CrouchC7"), 13), LKey(34, LC("CrouchC8"), 0)};
inline constexpr TRankKey TlucyCrouchCRanks[] = {{17, 9}};
inline constexpr TKeyCell TlucyAirAKeys[] = {LKey(1, LC("AirA1"), 3, 1), LKey(6, LC("AirA2"), 5),
                                             LKey(13, LC("AirA1"), 3)};
inline constexpr TRankKey TlucyAirARanks[] = {{6, 3}};
inline constexpr TKeyCell TlucyAirBKeys[] = {LKey(1, LC("AirB1"), std::nullopt, 1), LKey(6, LC("AirB2"), 8),
                                             LKey(10, LC("AirB3"), 6), LKey(18, LC("AirB4"), 0, 2)};
inline constexpr TRankKey TlucyAirBRanks[] = {{10, 6}};  // frames 11 and 18 lower it by 2 from what it is
inline constexpr TKeyCell TlucyAirCKeys[] = {LKey(1, LC("AirC1"), 0, 2), LKey(6, LC("AirC2"), 0),
                                             LKey(10, LC("AirC3"), 14), LKey(15, LC("AirC4"), 18),
                                             LKey(20, LC("AirC5"), 13), LKey(26, LC("AirC6"), 0)};
inline constexpr TRankKey TlucyAirCRanks[] = {{10, 9}};

// Move, kind, tail, buffer in hit pause, rank, startup, charge, swing frame and pitch,
// box frame, kind, dx, dy (above the feet), argument, buffer, end (the last frame
// before the move ends), keys, ranks. Air normals that land end standing, after the
// landing frame's own keys (its charge, rank, start-up, box). Crouch C ends itself on its
// frame 39, after that frame's jump cancel. Each one takes its tail on the frame it ends
// too, a landing included.
inline constexpr std::array<TNormalMove, 9> TlucyNormals = [] {
  std::array<TNormalMove, 9> rows = {{
    {1, TNormalKind::Stand, TNormalTail::StandEveryFourth, 12, 6, 4, 3, 0, 1.2f, 5, 1, 21, 52, 0, 9, 47,
     TlucyStandAKeys, TlucyStandARanks},
    {2, TNormalKind::Stand, TNormalTail::StandEveryFourth, 10, 9, 6, 4, 0, 1.0f, 7, 2, 30, 57, 0, 12, 24,
     TlucyStandBKeys, TlucyStandBRanks},
    {3, TNormalKind::Stand, TNormalTail::StandEveryFourth, 12, 12, 9, 5, 13, 0.8f, 10, 3, 40, 31, 0,
     KeepBufferWindow, 40, TlucyStandCKeys, TlucyStandCRanks},
    {4, TNormalKind::Crouch, TNormalTail::None, 9, 9, 3, 3, 0, 1.1f, 4, 9, 23, 30, 0, 9, 14, TlucyCrouchAKeys,
     TlucyCrouchARanks},
    {5, TNormalKind::Crouch, TNormalTail::None, 11, 11, 6, 4, 0, 1.0f, 7, 8, 32, 14, 0, 10, 26, TlucyCrouchBKeys,
     TlucyCrouchBRanks},
    {6, TNormalKind::Crouch, TNormalTail::None, 11, 12, 12, 5, 0, 0.86f, 13, 7, 35, 23, 0, KeepBufferWindow, 39,
     TlucyCrouchCKeys, TlucyCrouchCRanks},
    {7, TNormalKind::Air, TNormalTail::Drift, 9, 9, 5, 3, 1, 1.1f, 6, 4, 22, 14, 0, 10, 17, TlucyAirAKeys,
     TlucyAirARanks},
    {8, TNormalKind::Air, TNormalTail::Drift, 11, 15, 9, 4, 6, 1.0f, 10, 5, 24, 49, 0, KeepBufferWindow, 23,
     TlucyAirBKeys, TlucyAirBRanks},
    {9, TNormalKind::Air, TNormalTail::Drift, 12, 15, 9, 5, 0, 0.9f, 10, 6, 25, 28, 0, KeepBufferWindow, 31,
     TlucyAirCKeys, TlucyAirCRanks},
  }};
  for (TNormalMove& m : rows) m.TailOnEnd = m.TailOnLanding = m.LandsAfterKeys = true;
  return rows;
}();
// Stand A's second swing: A pressed again on frames 6-14 sends frame 14 on to 30; no voice.
inline constexpr TSecondSlash TlucySecondSlash{6, 14, 30, 5, LKey(14, LC("StandA4"), 9), 17, 34, 89};

// --- release moves ---------------------------------------------------------------------

inline constexpr TKeyCell TlucyToggleKeys[] = {LKey(1, LC("Toggle"), 0, 1)};
inline constexpr TKeyCell TlucySuperReleaseKeys[] = {
    LKey(1, LC("ReleaseStart"), 0, 0), LKey(4, LC("Release1"), 0, 2), LKey(10, LC("Release2"), 0),
    LKey(15, LC("Release3"), 0),       LKey(20, LC("Release4"), 2),   LKey(24, LC("Release3"), 0),
    LKey(28, LC("Release4"), 2),       LKey(40, LC("Release1"), 0)};

// --- object kinds --------------------------------------------------------------------

// Kinds 1-9 are the normals' boxes (their numbers are their moves' box kinds).
constexpr int32_t lkBurst = 10;      // the rising burst of moves 21-23
constexpr int32_t lkSpark = 11;      // slash spark (the air-hang fighters' trail)
constexpr int32_t lkSparkBurst = 12; // the air-hang fighters' burst
constexpr int32_t lkFlash = 13;      // rising flash
constexpr int32_t lkParticle = 14;
constexpr int32_t lkSmoke = 15;
constexpr int32_t lkStrike = 16;     // moves 24 and 25
constexpr int32_t lkStreak = 17;
constexpr int32_t lkCrystal = 18;    // ice crystal: fires a spike at age 14
constexpr int32_t lkSpike = 19;
constexpr int32_t lkShard = 30;      // moves 27-29
constexpr int32_t lkShardEmitter = 31;  // move 29
constexpr int32_t lkGlint = 32;
constexpr int32_t lkGrab = 33;       // move 26
constexpr int32_t lkDive = 34;       // moves 30-32
constexpr int32_t lkFlyingHit = 35;  // move 105
constexpr int32_t lkSuperGrab = 36;  // the super
constexpr int32_t lkThrowThrough = 37;  // the super, at the stage edges
constexpr int32_t lkSuperEmitter = 38;  // the super's crystals
// The burst's life by strength (0, 1, 2) and its hits, opened at age 4.
inline constexpr int32_t TlucyBurstLife[3] = {22, 26, 43};
inline constexpr int32_t TlucyBurstHits[3] = {3, 4, 6};
inline constexpr int32_t TlucyLock = 3;  // frames a box waits after a hit
inline constexpr int32_t TlucySpikeAge = 14;  // a crystal fires its spike at this age
// The move frame at which the EX leap and the super let a caught opponent go.
inline constexpr int32_t TlucyCatchRelease = 312;
