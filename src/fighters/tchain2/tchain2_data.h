// Tchain2's cell table: every sprite cell its states, moves and objects use, by role,
// with the sheet slot it lies on. Sheets 0 ("bm010ex.bmp"), 4 ("bm016ex.bmp"), 5
// ("bm013.bmp") and the face picture ("01face2.bmp") are Tchain2's own pictures;
// the cells of sheets 1 and 2 ("bm011.bmp", "bm012.bmp") lie on the pictures both
// versions of the character share, which the fixture builder draws from Tchain's
// table; it draws Tchain2's own sheets from this one. Cells marked given keep the
// rectangles of the game's documents.
#pragma once

#include <cstdint>

#include "fighters/common/cell_table.h"
#include "fighters/tchain/tchain_data.h"

// Tchain2's constant block: Tchain's with the second version's differences.
inline constexpr TConstantBlock Tchain2Constants = [] {
  TConstantBlock c = TchainConstants;
  c.NormalReach[6] = 90;
  c.SpecialReach[2] = {0, 72, 100, 100};
  c.AiMoveChoices = {0, 0, 0, 0, 28, 6, 25};
  c.GroundSpecial[4] = 0;
  c.AirSpecial[4] = 0;
  c.SpecialHasEx[4] = 1;
  constexpr int32_t burstCosts[3] = {20000, 22000, 24000};
  for (int v = 1; v <= 3; ++v) {
    c.SpecialCost[v][2] = burstCosts[v - 1];
    c.SpecialCost[v][4] = 99999;
  }
  c.MotionMove[2] = 0;
  c.MotionMove[3] = 0;
  return c;
}();

enum TChain2Cell : int32_t {
  c2HudBadge,
  c2HudStrip,
  c2Crouch,
  c2Airborne,
  c2Stand1,
  c2Stand2,
  c2Stand3,
  c2Stand4,
  c2Stand5,
  c2Walk1,
  c2Walk2,
  c2Walk3,
  c2Walk4,
  c2Walk5,
  c2Walk6,
  c2CrouchDown1,
  c2CrouchDown2,
  c2PreJump,
  c2RiseA,
  c2RiseB,
  c2Rise,
  c2Roll1,
  c2Roll2,
  c2Roll3,
  c2Roll4,
  c2RollEnd,
  c2BackDashRecovery1,
  c2BackDashRecovery2,
  c2StandGuard,
  c2CrouchGuard,
  c2H1,
  c2H2,
  c2B1,
  c2B2,
  c2C1,
  c2C2,
  c2Flight,
  c2Tumble,
  c2ShortBody,
  c2ThrownLying,
  c2LyingLaunch,
  c2LyingDown,
  c2Intro1,
  c2Intro2,
  c2Intro3,
  c2Intro4,
  c2Intro5,
  c2Intro6,
  c2Win1,
  c2Win2,
  c2Win3,
  c2Win4,
  c2StandA1,
  c2StandA2,
  c2StandC1,
  c2StandC2,
  c2StandC3,
  c2StandC4,
  c2StandC5,
  c2CrouchB,
  c2AirB1,
  c2AirB2,
  c2AirB3,
  c2SlideKick,
  c2SpecialStand,
  c2Opening1,
  c2Opening2,
  c2Rush1,
  c2Rush2,
  c2Rush3,
  c2Rush4,
  c2Follow1,
  c2Follow2,
  c2Flight1,
  c2ReleaseStart,
  c2PowerUp,
  c2Release1,
  c2Release2,
  c2Release3,
  c2Burst1,
  c2Burst2,
  c2Burst3,
  c2Burst4,
  c2Burst5,
  c2SlideStart,
  c2SlideKickStart,
  c2Slide1,
  c2Slide2,
  c2Slide3,
  c2Slide4,
  c2Flash,
  c2Opening4,
  c2Ember,
  c2Launcher1,
  c2Launcher2,
  c2Launcher3,
  c2Ember13,
  c2BurstObj1,
  c2BurstObj2,
  c2BurstObj3,
  c2BurstObj4,
  c2BurstObj5,
  c2BurstObj6,
  c2BurstObj7,
  c2BurstObj8,
  c2BurstObj9,
  c2Spark,
  c2Face,
  c2SuperLanding,
  c2Fall,
  c2AirDash,
  c2BackDash,
  c2AirA1,
  c2AirA2,
  c2AirC1,
  c2AirC2,
  c2AirC3,
  c2AirC4,
  c2AirC5,
  c2AirC6,
  c2AirC7,
  c2StandB1,
  c2StandB2,
  c2StandB3,
  c2StandB4,
  c2StandB5,
  c2CrouchA1,
  c2CrouchA2,
  c2Rising,
  c2KickA,
  c2KickB,
  c2KickLanding,
  c2SpinA,
  c2Spin1,
  c2Spin2,
  c2Spin3,
  c2Spin4,
  c2CrouchStart,
  c2RushC1,
  c2RushC2,
  c2RushC3,
  c2RushC4,
  c2RushC5,
  c2RushC6,
  c2RushC7,
  c2FinishGround,
  c2FinishAir,
  c2GroundRecovery,
  c2SlideRecovery,
  c2Opening3,
  c2Opening5,
  c2Opening6,
  c2Flight2,
  c2ToggleRelease,
  c2ThrowMiss,
  c2Throw1,
  c2Throw2,
  c2Throw3,
  c2Throw4,
  c2Somersault1,
  c2Somersault2,
  c2Somersault3,
  c2Somersault4,
  c2Follow3,
  c2Follow4,
  c2ReleaseEnd,
  c2WinB1,
  c2WinB2,
  c2WinB3,
  c2WinB4,
  c2WinB5,
  c2WinB6,
  c2WinB7,
  c2Pose1,
  c2Pose2,
  c2Pose3,
  c2Pose4,
  c2Pose5,
  c2Pose6,
  c2Pose7,
  c2Pose8,
  c2Pose9,
  c2LongIntro1,
  c2LongIntro2,
  c2LongIntro3,
  c2LongIntro4,
  c2LongIntro5,
  c2Count
};

// One row per role, in the order of TChain2Cell.
inline constexpr TCellRole Tchain2CellTable[] = {
    {"HudBadge", 0, {51, 498, 77, 511}, true},  // c2HudBadge
    {"HudStrip", 0, {2, 500, 41, 510}, true},  // c2HudStrip
    {"Crouch", 0, {300, 145, 350, 200}, true},  // c2Crouch
    {"Airborne", 0, {101, 201, 151, 301}, true},  // c2Airborne
    {"Stand1", 0, {1, 1, 50, 99}, false},  // c2Stand1
    {"Stand2", 0, {52, 1, 101, 99}, false},  // c2Stand2
    {"Stand3", 0, {103, 1, 152, 99}, false},  // c2Stand3
    {"Stand4", 0, {154, 1, 203, 99}, false},  // c2Stand4
    {"Stand5", 0, {205, 1, 254, 99}, false},  // c2Stand5
    {"Walk1", 0, {256, 1, 306, 97}, false},  // c2Walk1
    {"Walk2", 0, {308, 1, 358, 97}, false},  // c2Walk2
    {"Walk3", 0, {360, 1, 410, 97}, false},  // c2Walk3
    {"Walk4", 0, {412, 1, 462, 97}, false},  // c2Walk4
    {"Walk5", 0, {464, 1, 514, 97}, false},  // c2Walk5
    {"Walk6", 0, {516, 1, 566, 97}, false},  // c2Walk6
    {"CrouchDown1", 0, {568, 1, 618, 81}, false},  // c2CrouchDown1
    {"CrouchDown2", 0, {620, 1, 670, 67}, false},  // c2CrouchDown2
    {"PreJump", 0, {672, 1, 722, 91}, false},  // c2PreJump
    {"RiseA", 0, {724, 1, 774, 91}, false},  // c2RiseA
    {"RiseB", 0, {776, 1, 826, 91}, false},  // c2RiseB
    {"Rise", 0, {828, 1, 878, 81}, false},  // c2Rise
    {"Roll1", 0, {880, 1, 940, 61}, false},  // c2Roll1
    {"Roll2", 0, {942, 1, 1002, 61}, false},  // c2Roll2
    {"Roll3", 0, {1, 101, 61, 161}, false},  // c2Roll3
    {"Roll4", 0, {63, 101, 123, 161}, false},  // c2Roll4
    {"RollEnd", 0, {125, 101, 175, 181}, false},  // c2RollEnd
    {"BackDashRecovery1", 0, {177, 101, 227, 191}, false},  // c2BackDashRecovery1
    {"BackDashRecovery2", 0, {229, 101, 279, 197}, false},  // c2BackDashRecovery2
    {"StandGuard", 0, {353, 101, 403, 199}, false},  // c2StandGuard
    {"CrouchGuard", 0, {405, 101, 455, 165}, false},  // c2CrouchGuard
    {"H1", 0, {457, 101, 512, 199}, false},  // c2H1
    {"H2", 0, {514, 101, 569, 199}, false},  // c2H2
    {"B1", 0, {571, 101, 626, 199}, false},  // c2B1
    {"B2", 0, {628, 101, 683, 199}, false},  // c2B2
    {"C1", 0, {685, 101, 740, 165}, false},  // c2C1
    {"C2", 0, {742, 101, 797, 165}, false},  // c2C2
    {"Flight", 0, {799, 101, 879, 151}, false},  // c2Flight
    {"Tumble", 0, {881, 101, 951, 161}, false},  // c2Tumble
    {"ShortBody", 0, {953, 101, 1003, 171}, false},  // c2ShortBody
    {"ThrownLying", 0, {153, 201, 253, 237}, false},  // c2ThrownLying
    {"LyingLaunch", 0, {255, 201, 355, 237}, false},  // c2LyingLaunch
    {"LyingDown", 0, {357, 201, 457, 237}, false},  // c2LyingDown
    {"Intro1", 0, {459, 201, 514, 301}, false},  // c2Intro1
    {"Intro2", 0, {516, 201, 571, 301}, false},  // c2Intro2
    {"Intro3", 0, {573, 201, 628, 301}, false},  // c2Intro3
    {"Intro4", 0, {630, 201, 685, 301}, false},  // c2Intro4
    {"Intro5", 0, {687, 201, 742, 301}, false},  // c2Intro5
    {"Intro6", 0, {744, 201, 799, 301}, false},  // c2Intro6
    {"Win1", 0, {801, 201, 856, 301}, false},  // c2Win1
    {"Win2", 0, {858, 201, 913, 301}, false},  // c2Win2
    {"Win3", 0, {915, 201, 970, 301}, false},  // c2Win3
    {"Win4", 0, {1, 303, 56, 403}, false},  // c2Win4
    {"StandA1", 0, {58, 303, 118, 401}, false},  // c2StandA1
    {"StandA2", 0, {120, 303, 195, 401}, false},  // c2StandA2
    {"StandC1", 0, {197, 303, 277, 401}, false},  // c2StandC1
    {"StandC2", 0, {279, 303, 359, 401}, false},  // c2StandC2
    {"StandC3", 0, {361, 303, 441, 401}, false},  // c2StandC3
    {"StandC4", 0, {443, 303, 523, 401}, false},  // c2StandC4
    {"StandC5", 0, {525, 303, 605, 401}, false},  // c2StandC5
    {"CrouchB", 0, {607, 303, 687, 363}, false},  // c2CrouchB
    {"AirB1", 0, {689, 303, 759, 383}, false},  // c2AirB1
    {"AirB2", 0, {761, 303, 831, 383}, false},  // c2AirB2
    {"AirB3", 0, {833, 303, 903, 383}, false},  // c2AirB3
    {"SlideKick", 0, {905, 303, 995, 363}, false},  // c2SlideKick
    {"SpecialStand", 0, {81, 405, 131, 503}, false},  // c2SpecialStand
    {"Opening1", 0, {133, 405, 193, 503}, false},  // c2Opening1
    {"Opening2", 0, {195, 405, 255, 503}, false},  // c2Opening2
    {"Rush1", 0, {257, 405, 337, 495}, false},  // c2Rush1
    {"Rush2", 0, {339, 405, 419, 495}, false},  // c2Rush2
    {"Rush3", 0, {421, 405, 501, 495}, false},  // c2Rush3
    {"Rush4", 0, {503, 405, 583, 495}, false},  // c2Rush4
    {"Follow1", 0, {585, 405, 645, 505}, false},  // c2Follow1
    {"Follow2", 0, {647, 405, 707, 505}, false},  // c2Follow2
    {"Flight1", 0, {709, 405, 769, 505}, false},  // c2Flight1
    {"ReleaseStart", 0, {771, 405, 831, 505}, false},  // c2ReleaseStart
    {"PowerUp", 0, {833, 405, 893, 505}, false},  // c2PowerUp
    {"Release1", 0, {895, 405, 955, 505}, false},  // c2Release1
    {"Release2", 0, {957, 405, 1017, 505}, false},  // c2Release2
    {"Release3", 0, {81, 507, 141, 607}, false},  // c2Release3
    {"Burst1", 5, {1, 111, 41, 200}, true},  // c2Burst1
    {"Burst2", 5, {1, 1, 71, 91}, false},  // c2Burst2
    {"Burst3", 5, {73, 1, 143, 91}, false},  // c2Burst3
    {"Burst4", 5, {145, 1, 215, 91}, false},  // c2Burst4
    {"Burst5", 5, {217, 1, 287, 91}, false},  // c2Burst5
    {"SlideStart", 5, {289, 1, 349, 61}, false},  // c2SlideStart
    {"SlideKickStart", 5, {351, 1, 411, 61}, false},  // c2SlideKickStart
    {"Slide1", 5, {413, 1, 503, 51}, false},  // c2Slide1
    {"Slide2", 5, {45, 93, 135, 143}, false},  // c2Slide2
    {"Slide3", 5, {137, 93, 227, 143}, false},  // c2Slide3
    {"Slide4", 5, {229, 93, 319, 143}, false},  // c2Slide4
    {"Flash", 5, {321, 93, 381, 193}, false},  // c2Flash
    {"Opening4", 5, {383, 93, 443, 193}, false},  // c2Opening4
    {"Ember", 5, {45, 195, 115, 285}, false},  // c2Ember
    {"Launcher1", 5, {117, 195, 177, 305}, false},  // c2Launcher1
    {"Launcher2", 5, {179, 195, 239, 305}, false},  // c2Launcher2
    {"Launcher3", 5, {241, 195, 301, 305}, false},  // c2Launcher3
    {"Ember13", 4, {5, 96, 15, 108}, true},  // c2Ember13
    {"BurstObj1", 4, {0, 216, 31, 254}, true},  // c2BurstObj1
    {"BurstObj2", 4, {1, 1, 45, 41}, false},  // c2BurstObj2
    {"BurstObj3", 4, {47, 1, 93, 41}, false},  // c2BurstObj3
    {"BurstObj4", 4, {95, 1, 143, 41}, false},  // c2BurstObj4
    {"BurstObj5", 4, {145, 1, 195, 41}, false},  // c2BurstObj5
    {"BurstObj6", 4, {197, 1, 249, 41}, false},  // c2BurstObj6
    {"BurstObj7", 4, {1, 43, 55, 83}, false},  // c2BurstObj7
    {"BurstObj8", 4, {57, 43, 113, 83}, false},  // c2BurstObj8
    {"BurstObj9", 4, {115, 43, 173, 83}, false},  // c2BurstObj9
    {"Spark", 4, {175, 43, 191, 59}, false},  // c2Spark
    {"Face", 12, {0, 0, 128, 128}, false},  // c2Face
    {"SuperLanding", 1, {1, 210, 53, 299}, true},  // c2SuperLanding
    {"Fall", 1, CellOf(TchainCellTable, "fall"), false},  // c2Fall
    {"AirDash", 1, CellOf(TchainCellTable, "air dash"), false},  // c2AirDash
    {"BackDash", 1, CellOf(TchainCellTable, "back dash"), false},  // c2BackDash
    {"AirA1", 1, ChainMoveCells.AirA[0].Rect, false},  // c2AirA1
    {"AirA2", 1, ChainMoveCells.AirA[1].Rect, false},  // c2AirA2
    {"AirC1", 1, ChainMoveCells.AirC[0].Rect, false},  // c2AirC1
    {"AirC2", 1, ChainMoveCells.AirC[1].Rect, false},  // c2AirC2
    {"AirC3", 1, ChainMoveCells.AirC[2].Rect, false},  // c2AirC3
    {"AirC4", 1, ChainMoveCells.AirC[3].Rect, false},  // c2AirC4
    {"AirC5", 1, ChainMoveCells.AirC[4].Rect, false},  // c2AirC5
    {"AirC6", 1, ChainMoveCells.AirC[5].Rect, false},  // c2AirC6
    {"AirC7", 1, ChainMoveCells.AirC[6].Rect, false},  // c2AirC7
    {"StandB1", 1, {875, 1, 955, 99}, false},  // c2StandB1
    {"StandB2", 1, {1, 101, 81, 199}, false},  // c2StandB2
    {"StandB3", 1, {83, 101, 163, 199}, false},  // c2StandB3
    {"StandB4", 1, {165, 101, 245, 199}, false},  // c2StandB4
    {"StandB5", 1, {247, 101, 327, 199}, false},  // c2StandB5
    {"CrouchA1", 1, {329, 101, 389, 165}, false},  // c2CrouchA1
    {"CrouchA2", 1, {391, 101, 471, 165}, false},  // c2CrouchA2
    {"Rising", 1, ChainMoveCells.Rising.Rect, false},  // c2Rising
    {"KickA", 1, ChainMoveCells.KickA.Rect, false},  // c2KickA
    {"KickB", 1, ChainMoveCells.KickB.Rect, false},  // c2KickB
    {"KickLanding", 1, ChainMoveCells.KickLanding.Rect, false},  // c2KickLanding
    {"SpinA", 1, {726, 101, 786, 181}, false},  // c2SpinA
    {"Spin1", 1, {788, 101, 858, 181}, false},  // c2Spin1
    {"Spin2", 1, {860, 101, 930, 181}, false},  // c2Spin2
    {"Spin3", 1, {932, 101, 1002, 181}, false},  // c2Spin3
    {"Spin4", 1, {57, 203, 127, 283}, false},  // c2Spin4
    {"CrouchStart", 1, ChainMoveCells.CrouchStart.Rect, false},  // c2CrouchStart
    {"RushC1", 1, ChainMoveCells.Rush[0].Rect, false},  // c2RushC1
    {"RushC2", 1, ChainMoveCells.Rush[1].Rect, false},  // c2RushC2
    {"RushC3", 1, ChainMoveCells.Rush[2].Rect, false},  // c2RushC3
    {"RushC4", 1, ChainMoveCells.Rush[3].Rect, false},  // c2RushC4
    {"RushC5", 1, ChainMoveCells.Rush[4].Rect, false},  // c2RushC5
    {"RushC6", 1, ChainMoveCells.Rush[5].Rect, false},  // c2RushC6
    {"RushC7", 1, ChainMoveCells.Rush[6].Rect, false},  // c2RushC7
    {"FinishGround", 1, {760, 203, 830, 299}, false},  // c2FinishGround
    {"FinishAir", 1, {832, 203, 902, 293}, false},  // c2FinishAir
    {"GroundRecovery", 1, {904, 203, 959, 299}, false},  // c2GroundRecovery
    {"SlideRecovery", 1, {961, 203, 1021, 273}, false},  // c2SlideRecovery
    {"Opening3", 1, {1, 301, 61, 401}, false},  // c2Opening3
    {"Opening5", 1, {63, 301, 123, 401}, false},  // c2Opening5
    {"Opening6", 1, {125, 301, 185, 401}, false},  // c2Opening6
    {"Flight2", 1, {187, 301, 247, 401}, false},  // c2Flight2
    {"ToggleRelease", 1, {249, 301, 309, 401}, false},  // c2ToggleRelease
    {"ThrowMiss", 1, {311, 301, 371, 399}, false},  // c2ThrowMiss
    {"Throw1", 2, {1, 1, 71, 99}, false},  // c2Throw1
    {"Throw2", 2, {73, 1, 153, 99}, false},  // c2Throw2
    {"Throw3", 2, {155, 1, 235, 99}, false},  // c2Throw3
    {"Throw4", 2, {237, 1, 317, 99}, false},  // c2Throw4
    {"Somersault1", 2, {319, 1, 389, 81}, false},  // c2Somersault1
    {"Somersault2", 2, {391, 1, 461, 81}, false},  // c2Somersault2
    {"Somersault3", 2, {463, 1, 533, 81}, false},  // c2Somersault3
    {"Somersault4", 2, {535, 1, 605, 81}, false},  // c2Somersault4
    {"Follow3", 2, {607, 1, 667, 101}, false},  // c2Follow3
    {"Follow4", 2, {669, 1, 729, 101}, false},  // c2Follow4
    {"ReleaseEnd", 2, {731, 1, 791, 101}, false},  // c2ReleaseEnd
    {"WinB1", 2, CellOf(TchainCellTable, "win A 5"), false},  // c2WinB1
    {"WinB2", 2, CellOf(TchainCellTable, "win A 6"), false},  // c2WinB2
    {"WinB3", 2, CellOf(TchainCellTable, "win A 7"), false},  // c2WinB3
    {"WinB4", 2, CellOf(TchainCellTable, "win A 8"), false},  // c2WinB4
    {"WinB5", 2, CellOf(TchainCellTable, "win A 9"), false},  // c2WinB5
    {"WinB6", 2, CellOf(TchainCellTable, "win A 10"), false},  // c2WinB6
    {"WinB7", 2, CellOf(TchainCellTable, "win A 11"), false},  // c2WinB7
    {"Pose1", 2, {172, 103, 232, 203}, false},  // c2Pose1
    {"Pose2", 2, {234, 103, 294, 203}, false},  // c2Pose2
    {"Pose3", 2, {296, 103, 356, 203}, false},  // c2Pose3
    {"Pose4", 2, {358, 103, 418, 203}, false},  // c2Pose4
    {"Pose5", 2, {420, 103, 480, 203}, false},  // c2Pose5
    {"Pose6", 2, {482, 103, 542, 203}, false},  // c2Pose6
    {"Pose7", 2, {544, 103, 604, 203}, false},  // c2Pose7
    {"Pose8", 2, {606, 103, 666, 203}, false},  // c2Pose8
    {"Pose9", 2, {668, 103, 728, 203}, false},  // c2Pose9
    {"LongIntro1", 2, {730, 103, 785, 203}, false},  // c2LongIntro1
    {"LongIntro2", 2, {787, 103, 842, 203}, false},  // c2LongIntro2
    {"LongIntro3", 2, {844, 103, 899, 203}, false},  // c2LongIntro3
    {"LongIntro4", 2, {901, 103, 956, 203}, false},  // c2LongIntro4
    {"LongIntro5", 2, {958, 103, 1013, 203}, false},  // c2LongIntro5
};
static_assert(sizeof(Tchain2CellTable) / sizeof(Tchain2CellTable[0]) == c2Count);

// The rectangle of a role.
constexpr const TRect& C2(TChain2Cell role) { return Tchain2CellTable[role].Cell; }
// The sheet a role lies on.
constexpr int32_t C2Sheet(TChain2Cell role) { return Tchain2CellTable[role].Sheet; }

// The sizes of Tchain2's own sheets (the others are Tchain's).
inline constexpr TSheetSize Tchain2OwnSheetSizes[] = {{0, 1024, 640}, {4, 256, 256}, {5, 512, 320}, {12, 128, 128}};

// Tchain2's sheets in their load order: texture slot, entry of "01.nrla", body sheet.
inline constexpr TSheetEntry Tchain2SheetEntries[] = {{0, "bm010ex.bmp", true}, {1, "bm011.bmp", true},
                                                      {2, "bm012.bmp", true},   {5, "bm013.bmp", true},
                                                      {3, "bm015.bmp", false},  {4, "bm016ex.bmp", false},
                                                      {12, "01face2.bmp", false}};

// Tchain's move cells with Tchain2's own sheet-0 pictures, for the moves it runs as
// Tchain's.
constexpr TChainMoveCells Chain2MoveCells = [] {
  TChainMoveCells c = ChainMoveCells;
  const auto own = [](TChain2Cell role) { return TMoveCell{C2Sheet(role), C2(role)}; };
  c.StandA[0] = own(c2StandA1);
  c.StandA[1] = own(c2StandA2);
  for (int i = 0; i < 5; ++i) c.StandC[i] = own(static_cast<TChain2Cell>(c2StandC1 + i));
  c.CrouchB = own(c2CrouchB);
  for (int i = 0; i < 3; ++i) c.AirB[i] = own(static_cast<TChain2Cell>(c2AirB1 + i));
  c.Standing = own(c2SpecialStand);
  c.ReleaseStart = own(c2ReleaseStart);
  return c;
}();

// Tchain2's normals where they differ from Tchain's: his own pictures, buffer windows
// and landing (he lands standing), air A and air C rebuilt (Tchain's hook runs them:
// the air boxes' sparks, air C's heavy slash on the frame his style names, the spin).
namespace chain2_rows {
inline constexpr const TChainMoveCells& C = Chain2MoveCells;
constexpr TMoveCell Own(TChain2Cell role) { return TMoveCell{C2Sheet(role), C2(role)}; }
inline constexpr TKeyCell StandAKeys[] = {SheetKey(1, C.StandA[0], 2), CellKey(2, C.StandA[1], 8),
                                          FacingKey(CellKey(9, C.StandA[0], 3))};
inline constexpr TKeyCell CrouchBKeys[] = {SheetKey(1, C.CrouchA[0], 3), SheetKey(5, C.CrouchB, 19),
                                           SheetKey(13, C.CrouchA[0], 3)};
inline constexpr TKeyCell AirBKeys[] = {FacingKey(SheetKey(1, C.AirB[0], 2)), FacingKey(CellKey(4, C.AirB[1], 8)),
                                        FacingKey(CellKey(18, C.AirB[2], 3))};
inline constexpr TRankKey AirBRanks[] = {{4, 6}, {18, 2, 0, true}};
inline constexpr TKeyCell AirAKeys[] = {SheetKey(1, Own(c2AirA1)), FacingKey(SheetKey(3, Own(c2AirA2), 8)),
                                        FacingKey(SheetKey(12, Own(c2AirA1), 0))};
inline constexpr TRankKey AirARanks[] = {{3, 5}, {12, 2, 0, true}};
inline constexpr TKeyCell AirCKeys[] = {SheetKey(1, Own(c2AirC1)),
                                        SheetKey(5, Own(c2AirC2)),
                                        FacingKey(SheetKey(9, Own(c2AirC3), 9)),
                                        SheetKey(13, Own(c2AirC4)),
                                        SheetKey(17, Own(c2AirC5)),
                                        HeldKey(SheetKey(20, Own(c2AirC6)), 23),
                                        SheetKey(24, Own(c2AirC7))};
inline constexpr TRankKey AirCRanks[] = {{5, 10}, {20, 5, 23, true}};
}  // namespace chain2_rows

inline constexpr TNormalMove Chain2StandA = [] {
  TNormalMove m = ChainStandA;
  m.Keys = chain2_rows::StandAKeys;
  m.BoxBuffer = 9;
  return m;
}();
inline constexpr TNormalMove Chain2CrouchA = [] {
  TNormalMove m = ChainCrouchA;
  m.PauseBuffer = 10;
  m.BoxBuffer = 8;
  return m;
}();
inline constexpr TNormalMove Chain2CrouchB = [] {
  TNormalMove m = ChainCrouchB;
  m.Keys = chain2_rows::CrouchBKeys;
  m.PauseBuffer = 11;
  m.BoxBuffer = 10;
  return m;
}();
inline constexpr TNormalMove Chain2AirB = [] {
  TNormalMove m = ChainAirB;
  m.Keys = chain2_rows::AirBKeys;
  m.Ranks = chain2_rows::AirBRanks;
  m.PauseBuffer = 9;
  m.BoxBuffer = 10;
  m.LandState = bsStand;
  return m;
}();
inline constexpr TNormalMove Chain2AirA = [] {
  TNormalMove m = ChainAirA;
  m.PauseBuffer = 9;
  m.BoxDx = 76;
  m.BoxDy = -20;
  m.BoxBuffer = 12;
  m.Keys = chain2_rows::AirAKeys;
  m.Ranks = chain2_rows::AirARanks;
  m.LandState = bsStand;
  return m;
}();
inline constexpr TNormalMove Chain2AirC = [] {
  TNormalMove m = ChainAirC;
  m.Startup = 4;
  m.BoxFrame = 5;
  m.EndFrame = 32;
  m.Keys = chain2_rows::AirCKeys;
  m.Ranks = chain2_rows::AirCRanks;
  m.LandState = bsStand;
  return m;
}();
