// Tsarah2's data: the files her constructor opens, her record constants, the cells of
// her own table and the timelines of her regular animations. The fighter code and the
// fixture data builder both read them from here.
//
// Her sheets share Tsarah's layout: every cell the routines she takes over from Tsarah
// draw is a row of Tsarah's table (the same rectangles on these sheets), and this
// table holds only the cells Tsarah has not. Cells are (left, top, right, bottom) on
// their sheet slot, all the game's own. Sheets 0 to 4 are body sheets of 512 × 512
// that take the alternate colours; sheets 5 to 10 are effect sheets of 256 × 256.
#pragma once

#include <cstdint>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/files.h"
#include "fighters/common/rows.h"
#include "fighters/tsarah/tsarah_data.h"

// --- files ---------------------------------------------------------------------------

inline constexpr const char* Tsarah2Archive = "06e2.nrla";
inline constexpr const char* Tsarah2PaletteEntry = "bm06ex~.bmp";  // the alternate colours, sheets 0-4
inline constexpr const char* Tsarah2VoiceArchive = "06v2.nrla";

// Slot 11 and the face slot 12 stay empty: she has no face picture (her super shows
// the portrait of sheet 10).
inline constexpr TSheetEntry Tsarah2SheetEntries[] = {
    {0, "bm060ex.bmp", true}, {1, "bm061ex.bmp", true}, {2, "bm062ex.bmp", true},  {3, "bm063ex.bmp", true},
    {4, "bm064ex.bmp", true}, {5, "bm065.bmp", false},  {6, "bm066.bmp", false},   {7, "bm067.bmp", false},
    {8, "bm068.bmp", false},  {9, "bm069.bmp", false},  {10, "bm06a.bmp", false}};
inline constexpr TSheetSize Tsarah2SheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {2, 512, 512}, {3, 512, 512},
                                                   {4, 512, 512}, {5, 256, 256}, {6, 256, 256}, {7, 256, 256},
                                                   {8, 256, 256}, {9, 256, 256}, {10, 256, 256}};

// Effect waves by slot, loaded from the data folder in this order.
inline constexpr std::pair<int32_t, const char*> Tsarah2EffectWaves[] = {
    {2, "hit14_b.wav"}, {3, "freeze04.wav"}, {4, "chari15_b2.wav"}, {5, "wice1.wav"},  {6, "wbom09.wav"},
    {7, "mecha07.wav"}, {8, "wsrash.wav"},   {9, "crash16_s.wav"},  {10, "gun17.wav"}, {11, "wstatus1.wav"}};
// Her own effect-wave slots by name (slots 2 to 8 are Tsarah's names).
constexpr int32_t swCrash = 9, swGun = 10, swStatus = 11;

// Voice number, entry of "06v2.nrla"; 9, 55, 56 and 57 are not loaded.
inline constexpr std::pair<int32_t, const char*> Tsarah2Voices[] = {
    {1, "z_hu.wav"},
    {2, "z_ya.wav"},
    {3, "z_yaa1.wav"},
    {4, "z_yaa2.wav"},
    {5, "z_ei2.wav"},
    {6, "z_sore.wav"},
    {7, "z_nyaa.wav"},
    {8, "z_nyatu3.wav"},
    {10, "z_yotto.wav"},
    {11, "z_okaesi.wav"},
    {12, "z_u.wav"},
    {13, "z_u2.wav"},
    {14, "z_uu.wav"},
    {15, "z_uu2.wav"},
    {16, "z_uu3.wav"},
    {17, "z_kya.wav"},
    {18, "z_ita.wav"},
    {19, "z_nyatu1.wav"},
    {20, "z_itatata.wav"},
    {21, "z_okorimasuyo.wav"},
    {22, "z_makemasita.wav"},
    {23, "z_iyaaaaa.wav"},
    {24, "z_ikimasu.wav"},
    {25, "z_koore.wav"},
    {26, "z_koorituke.wav"},
    {27, "z_sagatte.wav"},
    {28, "z_osoidesu.wav"},
    {29, "z_falsion.wav"},
    {30, "z_gekkahijin.wav"},
    {31, "z_gekkahyoujin.wav"},
    {32, "z_ginsenka.wav"},
    {33, "z_hirensou.wav"},
    {34, "z_todome.wav"},
    {35, "z_todomedesu.wav"},
    {36, "z_konohayasani.wav"},
    {37, "z_tuitekoremasuka.wav"},
    {38, "z_dounattemo.wav"},
    {39, "z_watasidatte.wav"},
    {40, "z_heartswinger.wav"},
    {41, "z_nackle.wav"},
    {42, "z_nyakkuru.wav"},
    {43, "z_chottokowai.wav"},
    {44, "z_oteyawarakani.wav"},
    {45, "z_yorosikuonegai.wav"},
    {46, "z_yapparitatakau.wav"},
    {47, "z_kikennnanioi.wav"},
    {48, "z_mounidoto.wav"},
    {49, "z_anatajatikara.wav"},
    {50, "z_nanchatte.wav"},
    {51, "z_hu_kyuushoha.wav"},
    {52, "z_kacchaimasita.wav"},
    {53, "z_unyaa.wav"},
    {54, "z_daijoubu.wav"},
    {58, "z_are1.wav"},
    {59, "z_are2.wav"},
    {60, "z_watasittara2a.wav"},
};

inline constexpr TFighterFiles Tsarah2Files{Tsarah2Archive,      Tsarah2PaletteEntry, Tsarah2SheetEntries,
                                            Tsarah2EffectWaves, Tsarah2VoiceArchive, Tsarah2Voices};

// --- constants of her player record ------------------------------------------------

// Tsarah's block with her own costs and air specials: slot 2 has no EX version, so
// C there costs what A and B do; slot 4 (moves 30-32) is priced but never used; slot
// 5 stays unavailable; slot 3 (moves 27-29) works in the air too.
inline constexpr TConstantBlock Tsarah2Constants = [] {
  TConstantBlock c = TsarahConstants;
  c.AirSpecial[3] = 27;
  SetSpecialCosts(c, {{20000, 20000, 32000}, {23000, 23000, 23000}, {24000, 24000, 26000}, {24000, 24000, 24000}});
  return c;
}();

// --- cells -------------------------------------------------------------------------

enum TSarah2Cell : int32_t {
  s2Stand1,
  s2Stand2,
  s2Stand3,
  s2Stand4,
  s2Stand5,
  s2Stand6,
  s2Walk1,
  s2Walk2,
  s2Walk3,
  s2Walk4,
  s2WalkBack1,
  s2WalkBack2,
  s2WalkBack3,
  s2WalkBack4,
  s2WalkBack5,
  s2WalkBack6,
  s2WalkBack7,
  s2CrouchGuard,
  s2CrouchGuardLow,
  s2HighHit,
  s2GetUp1,
  s2GetUp2,
  s2DashStart,
  s2AirDash1,
  s2AirDash2,
  s2AirDash3,
  s2AirDash4,
  s2Intro1,
  s2Intro2,
  s2Intro3,
  s2Intro4,
  s2Win1,
  s2Win2,
  s2Win3,
  s2Win4,
  s2WinBlink,
  s2WinWink,
  s2WinLast,
  s2Mark,
  s2Mark2,
  s2Shard,
  s2Sparkle1,
  s2Sparkle2,
  s2Snow,
  s2SnowDrift,
  s2Dust,
  s2Toggle1,
  s2Toggle2,
  s2Toggle3,
  s2ReleaseStart,
  s2ReleasePose,
  s2Release1,
  s2Release2,
  s2StandA1,
  s2StandA2,
  s2StandA3,
  s2StandB1,
  s2StandB2,
  s2StandB3,
  s2StandC1,
  s2StandC2,
  s2StandC3,
  s2StandC4,
  s2StandC5,
  s2StandC6,
  s2AirA1,
  s2AirA2,
  s2AirC1,
  s2AirC2,
  s2LightSlash1,
  s2LightSlash2,
  s2HeavySlash1,
  s2HeavySlash2,
  s2HeavySlash3,
  s2HeavySlash4,
  s2Kick1,
  s2Kick2,
  s2IceArc1,
  s2IceArc2,
  s2SweepFlash1,
  s2SweepFlash2,
  s2Swing1,
  s2Swing2,
  s2Swing3,
  s2LowKick,
  s2LowSlash1,
  s2LowSlash2,
  s2DiveFlash,
  s2Puff,
  s2Ring,
  s2RingDot,
  s2Shard1,
  s2Shard2,
  s2ThrowHop1,
  s2ThrowHop2,
  s2ThrowGrab,
  s2Slam1,
  s2Slam2,
  s2Slam3,
  s2Slam4,
  s2Slam5,
  s2SlamTurn,
  s2Slam6,
  s2Slam7,
  s2Slam8,
  s2Lift1,
  s2Lift2,
  s2Lift3,
  s2Lift4,
  s2Lift5,
  s2Lift6,
  s2Lift7,
  s2Lift8,
  s2FollowUp1,
  s2FollowUp2,
  s2FollowUp3,
  s2FollowUp4,
  s2FollowUp5,
  s2FollowUp6,
  s2FollowUpLanding,
  s2FollowUp7,
  s2FollowUp8,
  s2FollowUp9,
  s2FollowUp10,
  s2ThrowSwing1,
  s2ThrowSwing2,
  s2ThrowSwing3,
  s2ThrowSwing4,
  s2FrostBlade,
  s2Frost1,
  s2Frost2,
  s2Frost3,
  s2ClawOpen,
  s2ClawSlash1,
  s2ClawSlash2,
  s2ClawSlash3,
  s2ClawSlash4,
  s2FlashRing1,
  s2FlashRing2,
  s2IceBlade1,
  s2IceBlade2,
  s2IceBlade3,
  s2Lance,
  s2IceBlock,
  s2RapidFist1,
  s2RapidFist2,
  s2ColourSpark,
  s2Portrait,
  s2LightBeam,
  s2Claw1,
  s2Claw2,
  s2Claw3,
  s2Claw4,
  s2Claw5,
  s2ClawRise,
  s2ClawFall1,
  s2ClawFall2,
  s2ClawFall3,
  s2ClawFall4,
  s2ClawLanding,
  s2ClawRecover,
  s2Ginsenka1,
  s2GinsenkaRise,
  s2Ginsenka2,
  s2Ginsenka3,
  s2Ginsenka4,
  s2Ginsenka5,
  s2GinsenkaUp1,
  s2GinsenkaUp2,
  s2GinsenkaUp3,
  s2GinsenkaUp4,
  s2GinsenkaUp5,
  s2GinsenkaUp6,
  s2Falsion1,
  s2Falsion2,
  s2Falsion3,
  s2FalsionLanding1,
  s2FalsionLanding2,
  s2Gekka1,
  s2Gekka2,
  s2Gekka3,
  s2Gekka4,
  s2Gekka5,
  s2Gekka6,
  s2GekkaSlash,
  s2Gekka7,
  s2GekkaDive,
  s2GekkaIceDive,
  s2GekkaImpact1,
  s2GekkaImpact2,
  s2GekkaRecover,
  s2Counter1,
  s2Counter2,
  s2Counter3,
  s2Counter4,
  s2Counter5,
  s2Counter6,
  s2Counter7,
  s2Counter8,
  s2Super1,
  s2Super2,
  s2Super3,
  s2SuperDash1,
  s2SuperDash2,
  s2SuperDash3,
  s2SuperDash4,
  s2SuperDash5,
  s2SuperHold,
  s2SuperPass,
  s2SuperLaunch,
  s2SuperAfter,
  s2SuperWait1,
  s2SuperWait2,
  s2SuperWait3,
  s2SuperWait4,
  s2SuperFinish1,
  s2SuperFinish2,
  s2Count
};

// One row per role, in the order of TSarah2Cell: sheet slot, (left, top, right, bottom).
inline constexpr TCellRole Tsarah2CellTable[] = {
    {"Stand1", 0, {2, 6, 50, 100}, true},
    {"Stand2", 0, {52, 6, 100, 100}, true},
    {"Stand3", 0, {102, 6, 150, 100}, true},
    {"Stand4", 0, {152, 6, 200, 100}, true},
    {"Stand5", 0, {202, 6, 250, 100}, true},
    {"Stand6", 0, {252, 6, 300, 100}, true},
    {"Walk1", 0, {0, 110, 66, 200}, true},
    {"Walk2", 0, {66, 110, 134, 200}, true},
    {"Walk3", 0, {134, 110, 202, 200}, true},
    {"Walk4", 0, {202, 110, 268, 200}, true},
    {"WalkBack1", 0, {0, 210, 50, 300}, true},
    {"WalkBack2", 0, {50, 210, 100, 300}, true},
    {"WalkBack3", 0, {100, 210, 150, 300}, true},
    {"WalkBack4", 0, {150, 210, 200, 300}, true},
    {"WalkBack5", 0, {200, 210, 250, 300}, true},
    {"WalkBack6", 0, {250, 210, 298, 300}, true},
    {"WalkBack7", 0, {300, 210, 348, 300}, true},
    {"CrouchGuard", 0, {350, 398, 400, 454}, true},     // the crouching guard from frame 3; just defence
    {"CrouchGuardLow", 0, {350, 455, 400, 511}, true},  // the crouching guard's frames 1 and 2
    {"HighHit", 0, {391, 111, 444, 201}, true},         // also thrown pose 4
    {"GetUp1", 0, {328, 317, 388, 385}, true},
    {"GetUp2", 0, {262, 312, 326, 385}, true},
    {"DashStart", 2, {74, 400, 134, 460}, true},
    {"AirDash1", 0, {100, 316, 154, 398}, true},
    {"AirDash2", 1, {261, 261, 313, 313}, true},
    {"AirDash3", 2, {1, 460, 73, 512}, true},
    {"AirDash4", 2, {76, 459, 144, 512}, true},
    {"Intro1", 3, {250, 106, 300, 200}, true},  // the intro's long pose
    {"Intro2", 3, {100, 106, 150, 200}, true},
    {"Intro3", 3, {50, 106, 100, 200}, true},
    {"Intro4", 3, {0, 106, 50, 200}, true},
    {"Win1", 3, {0, 100, 50, 200}, true},
    {"Win2", 3, {50, 100, 100, 200}, true},
    {"Win3", 3, {100, 100, 150, 200}, true},
    {"Win4", 3, {150, 100, 200, 200}, true},  // also the first variant's open eyes
    {"WinBlink", 3, {200, 100, 250, 200}, true},
    {"WinWink", 3, {250, 100, 300, 200}, true},
    {"WinLast", 2, {467, 404, 511, 500}, true},
    {"Mark", 3, {420, 1, 441, 16}, true},    // drawn over her head in the intro and the win pose
    {"Mark2", 3, {420, 85, 441, 100}, true},  // the win pose's second mark
    {"Shard", 6, {65, 148, 149, 193}, true},     // kind 18
    {"Sparkle1", 6, {244, 175, 253, 184}, true}, // kind 37, young
    {"Sparkle2", 6, {244, 187, 253, 196}, true}, // kind 37, older
    {"Snow", 6, {243, 22, 253, 46}, true},       // kind 40 while it flies
    {"SnowDrift", 6, {239, 66, 253, 79}, true},  // kind 40 while it drifts
    {"Dust", 6, {239, 48, 253, 61}, true},       // kind 64
    {"Toggle1", 3, {52, 104, 100, 200}, true},   // the release toggle
    {"Toggle2", 3, {252, 104, 300, 200}, true},
    {"Toggle3", 3, {102, 104, 150, 200}, true},
    {"ReleaseStart", 0, {266, 110, 320, 200}, true},  // super release
    {"ReleasePose", 1, {394, 110, 452, 200}, true},
    {"Release1", 0, {348, 6, 408, 100}, true},
    {"Release2", 0, {408, 6, 468, 100}, true},
    {"StandA1", 1, {1, 4, 49, 100}, true},  // also stand A's recovery
    {"StandA2", 1, {50, 4, 114, 100}, true},
    {"StandA3", 1, {112, 4, 176, 100}, true},
    {"StandB1", 1, {175, 14, 233, 100}, true},
    {"StandB2", 1, {234, 14, 320, 100}, true},
    {"StandB3", 1, {320, 14, 406, 100}, true},
    {"StandC1", 1, {0, 104, 48, 200}, true},
    {"StandC2", 1, {49, 104, 101, 200}, true},
    {"StandC3", 1, {100, 116, 166, 200}, true},
    {"StandC4", 1, {165, 108, 243, 200}, true},
    {"StandC5", 1, {241, 108, 317, 200}, true},
    {"StandC6", 1, {317, 108, 395, 200}, true},
    {"AirA1", 1, {350, 312, 406, 398}, true},
    {"AirA2", 1, {410, 312, 474, 398}, true},
    {"AirC1", 3, {300, 20, 354, 100}, true},
    {"AirC2", 3, {354, 20, 410, 100}, true},
    {"LightSlash1", 5, {80, 226, 159, 255}, true},  // kind 1
    {"LightSlash2", 5, {0, 163, 68, 186}, true},
    {"HeavySlash1", 5, {181, 0, 254, 50}, true},    // kind 3
    {"HeavySlash2", 5, {173, 51, 253, 151}, true},
    {"HeavySlash3", 5, {172, 154, 255, 254}, true},
    {"HeavySlash4", 5, {0, 185, 78, 255}, true},
    {"Kick1", 6, {0, 0, 68, 95}, true},             // kind 5
    {"Kick2", 6, {70, 0, 136, 78}, true},
    {"IceArc1", 9, {103, 36, 139, 70}, true},       // kind 6
    {"IceArc2", 9, {99, 76, 168, 148}, true},
    {"SweepFlash1", 6, {0, 197, 44, 255}, true},    // kind 7
    {"SweepFlash2", 6, {46, 198, 87, 255}, true},
    {"Swing1", 5, {1, 43, 72, 151}, true},
    {"Swing2", 5, {75, 50, 126, 159}, true},
    {"Swing3", 5, {129, 55, 165, 150}, true},
    {"LowKick", 6, {0, 148, 58, 194}, true},        // kind 8
    {"LowSlash1", 5, {82, 226, 160, 254}, true},    // kind 9
    {"LowSlash2", 5, {0, 162, 66, 186}, true},
    {"DiveFlash", 9, {0, 152, 75, 242}, true},      // kind 34
    {"Puff", 6, {189, 215, 252, 244}, true},        // kind 35
    {"Ring", 6, {189, 170, 239, 209}, true},        // kind 36
    {"RingDot", 6, {239, 49, 253, 61}, true},
    {"Shard1", 9, {76, 116, 97, 141}, true},        // kind 38
    {"Shard2", 9, {57, 113, 74, 144}, true},
    // The throw: the hop and grab, the slam, the lift, the follow-up dash (move 36).
    {"ThrowHop1", 0, {50, 314, 100, 400}, true},
    {"ThrowHop2", 0, {100, 310, 154, 392}, true},
    {"ThrowGrab", 3, {0, 416, 54, 500}, true},
    {"Slam1", 3, {54, 420, 128, 500}, true},
    {"Slam2", 3, {128, 430, 200, 505}, true},
    {"Slam3", 3, {200, 400, 258, 500}, true},
    {"Slam4", 3, {258, 406, 340, 500}, true},
    {"Slam5", 3, {338, 460, 402, 512}, true},
    {"SlamTurn", 0, {328, 310, 388, 386}, true},
    {"Slam6", 0, {262, 310, 324, 386}, true},  // also the air jump's turn
    {"Slam7", 3, {404, 420, 458, 512}, true},
    {"Slam8", 3, {458, 420, 510, 512}, true},
    {"Lift1", 4, {0, 0, 54, 86}, true},
    {"Lift2", 4, {53, 0, 125, 85}, true},
    {"Lift3", 4, {126, 0, 198, 85}, true},
    {"Lift4", 4, {0, 87, 64, 161}, true},
    {"Lift5", 4, {62, 84, 118, 166}, true},
    {"Lift6", 4, {116, 84, 170, 164}, true},
    {"Lift7", 4, {169, 84, 223, 164}, true},
    {"Lift8", 4, {0, 169, 68, 249}, true},
    {"FollowUp1", 2, {0, 220, 72, 300}, true},
    {"FollowUp2", 2, {72, 228, 144, 300}, true},
    {"FollowUp3", 2, {0, 460, 74, 512}, true},
    {"FollowUp4", 2, {72, 228, 141, 300}, true},
    {"FollowUp5", 2, {328, 14, 381, 100}, true},
    {"FollowUp6", 2, {77, 457, 143, 512}, true},
    {"FollowUpLanding", 1, {252, 200, 324, 262}, true},
    {"FollowUp7", 0, {328, 318, 388, 386}, true},
    {"FollowUp8", 4, {68, 180, 122, 256}, true},
    {"FollowUp9", 4, {122, 164, 162, 256}, true},
    {"FollowUp10", 4, {161, 164, 201, 256}, true},
    {"ThrowSwing1", 6, {146, 1, 225, 60}, true},
    {"ThrowSwing2", 6, {155, 65, 229, 136}, true},
    {"ThrowSwing3", 6, {85, 83, 153, 147}, true},
    {"ThrowSwing4", 6, {0, 95, 79, 147}, true},
    {"FrostBlade", 6, {192, 170, 239, 210}, true},
    {"Frost1", 6, {210, 138, 249, 169}, true},
    {"Frost2", 6, {185, 138, 249, 169}, true},
    {"Frost3", 6, {160, 138, 249, 169}, true},
    {"ClawOpen", 8, {185, 145, 252, 212}, true},  // kind 41, young
    {"ClawSlash1", 8, {4, 96, 81, 182}, true},  // kinds 11 and 41
    {"ClawSlash2", 8, {82, 96, 163, 182}, true},
    {"ClawSlash3", 8, {159, 1, 253, 80}, true},
    {"ClawSlash4", 8, {166, 85, 248, 141}, true},
    {"FlashRing1", 7, {135, 143, 171, 220}, true},  // kind 31
    {"FlashRing2", 7, {103, 144, 133, 223}, true},
    {"IceBlade1", 5, {2, 40, 71, 151}, true},  // kind 39
    {"IceBlade2", 5, {72, 46, 130, 146}, true},
    {"IceBlade3", 5, {132, 52, 172, 133}, true},
    {"Lance", 9, {144, 48, 252, 78}, true},  // kinds 42 and 46
    {"IceBlock", 9, {0, 0, 96, 113}, true},  // kind 43
    {"RapidFist1", 1, {475, 318, 508, 356}, true},  // kind 48
    {"RapidFist2", 1, {475, 356, 508, 390}, true},
    {"ColourSpark", 6, {237, 80, 253, 97}, true},  // kinds 49 and 63
    {"Portrait", 10, {0, 0, 177, 240}, true},  // kind 61
    {"LightBeam", 10, {181, 2, 206, 122}, true},  // kind 62
    {"Claw1", 3, {448, 14, 512, 100}, true},  // the claw rush; also the anti-air counter's start
    {"Claw2", 3, {296, 210, 366, 300}, true},
    {"Claw3", 3, {236, 210, 296, 300}, true},
    {"Claw4", 3, {164, 210, 232, 300}, true},
    {"Claw5", 3, {370, 210, 438, 300}, true},
    {"ClawRise", 3, {458, 100, 512, 200}, true},
    {"ClawFall1", 3, {0, 204, 50, 300}, true},
    {"ClawFall2", 3, {164, 204, 232, 300}, true},
    {"ClawFall3", 3, {296, 216, 366, 300}, true},
    {"ClawFall4", 3, {239, 212, 294, 301}, true},
    {"ClawLanding", 3, {0, 320, 70, 400}, true},
    {"ClawRecover", 0, {264, 310, 326, 386}, true},  // also the super's frame 45
    {"Ginsenka1", 2, {362, 112, 420, 200}, true},  // the low form
    {"GinsenkaRise", 0, {1, 312, 49, 398}, true},  // the rising form
    {"Ginsenka2", 2, {433, 28, 502, 99}, true},
    {"Ginsenka3", 2, {393, 242, 457, 300}, true},
    {"Ginsenka4", 2, {190, 313, 243, 400}, true},
    {"Ginsenka5", 2, {243, 310, 305, 400}, true},
    {"GinsenkaUp1", 0, {49, 318, 100, 399}, true},
    {"GinsenkaUp2", 2, {52, 8, 110, 100}, true},
    {"GinsenkaUp3", 2, {110, 8, 196, 100}, true},
    {"GinsenkaUp4", 2, {196, 8, 266, 100}, true},
    {"GinsenkaUp5", 2, {266, 8, 326, 100}, true},
    {"GinsenkaUp6", 2, {195, 118, 259, 200}, true},
    {"Falsion1", 2, {0, 404, 68, 458}, true},
    {"Falsion2", 2, {144, 230, 236, 298}, true},
    {"Falsion3", 2, {236, 230, 314, 300}, true},
    {"FalsionLanding1", 1, {203, 206, 251, 270}, true},
    {"FalsionLanding2", 1, {252, 207, 324, 261}, true},
    {"Gekka1", 3, {0, 328, 72, 400}, true},
    {"Gekka2", 3, {72, 352, 164, 406}, true},
    {"Gekka3", 3, {166, 310, 228, 400}, true},
    {"Gekka4", 3, {422, 302, 498, 356}, true},
    {"Gekka5", 3, {228, 310, 290, 400}, true},
    {"Gekka6", 3, {337, 390, 403, 462}, true},
    {"GekkaSlash", 3, {290, 320, 356, 400}, true},
    {"Gekka7", 3, {356, 306, 416, 390}, true},
    {"GekkaDive", 3, {230, 315, 292, 400}, true},
    {"GekkaIceDive", 3, {292, 318, 356, 398}, true},
    {"GekkaImpact1", 1, {201, 207, 251, 269}, true},
    {"GekkaImpact2", 1, {253, 203, 325, 260}, true},
    {"GekkaRecover", 0, {328, 316, 390, 385}, true},
    {"Counter1", 3, {0, 10, 66, 100}, true},
    {"Counter2", 3, {64, 30, 134, 100}, true},
    {"Counter3", 3, {132, 42, 240, 100}, true},
    {"Counter4", 1, {200, 206, 250, 270}, true},
    {"Counter5", 3, {238, 30, 298, 100}, true},
    {"Counter6", 3, {450, 19, 512, 100}, true},
    {"Counter7", 1, {404, 10, 458, 100}, true},
    {"Counter8", 1, {460, 6, 510, 100}, true},
    {"Super1", 2, {74, 398, 134, 460}, true},
    {"Super2", 2, {458, 240, 510, 300}, true},
    {"Super3", 1, {252, 202, 324, 260}, true},
    {"SuperDash1", 2, {145, 410, 211, 500}, true},
    {"SuperDash2", 2, {210, 410, 276, 500}, true},
    {"SuperDash3", 2, {275, 410, 341, 500}, true},
    {"SuperDash4", 2, {340, 410, 406, 500}, true},
    {"SuperDash5", 2, {404, 410, 468, 500}, true},
    {"SuperHold", 2, {53, 110, 121, 200}, true},
    {"SuperPass", 2, {0, 110, 54, 200}, true},
    {"SuperLaunch", 1, {0, 10, 48, 100}, true},
    {"SuperAfter", 0, {326, 314, 388, 386}, true},
    {"SuperWait1", 3, {298, 104, 380, 152}, true},
    {"SuperWait2", 3, {298, 153, 380, 201}, true},
    {"SuperWait3", 3, {377, 153, 459, 201}, true},
    {"SuperWait4", 3, {377, 104, 459, 152}, true},
    {"SuperFinish1", 1, {256, 399, 342, 457}, true},
    {"SuperFinish2", 2, {131, 104, 195, 200}, true},
};
static_assert(sizeof(Tsarah2CellTable) / sizeof(Tsarah2CellTable[0]) == s2Count);

constexpr const TRect& SC2(TSarah2Cell role) { return Tsarah2CellTable[role].Cell; }

// The cells of Tsarah's table that the routines she shares with Tsarah draw on her
// sheets (her jump, crouch, dash run and braking, back dash, damage states, crouching
// normals and air B), and the effects of her specials she shares with Tsarah.
inline constexpr TSarahCell Tsarah2BorrowedCells[] = {
    scTakeOff,   scFallA,     scFallB,     scApex,       scAirborne,  scRiseFast,  scSettle,    scCrouchDown,
    scCrouch,    scAirGuard,  scStandGuard, scHighHit2,  scBodyHit,   scBodyHit2,  scCrouchHit, scCrouchHit2,
    scHitSlide,  scTumble,    scLaunch,    scThrownShort, scLying,    scLyingDown, scRun1,      scRun2,
    scRun3,      scRun4,      scRun5,      scRun6,       scBrake,     scBackDash1, scBackDash2, scBackDash3,
    scFlip1,     scFlip2,     scCrouchA1,  scCrouchA2,   scCrouchA3,  scCrouchB1,  scCrouchB2,  scCrouchB3,
    scCrouchB4,  scCrouchC1,  scCrouchC2,  scCrouchC3,   scCrouchC4,  scCrouchC5,  scCrouchC6,  scCrouchC7,
    scCrouchC8,  scAirB1,     scAirB2,     scAirB3,      scAirBEnd,
    // The specials' sweep, rising flash, ice spark and ground burst.
    scBurst1,    scBurst2,    scBurst3,    scBurst4,     scRing,      scParticle,  scSplash1,   scSplash2,
    scSplash3};

// --- timelines -----------------------------------------------------------------------

constexpr TCycleKey Cycle2(int32_t from, TSarah2Cell cell) { return TCycleKey{from, SC2(cell)}; }
constexpr TCycleKey Cycle2(int32_t from, TSarah2Cell cell, int32_t shift) {
  return TCycleKey{from, SC2(cell), -1, shift};
}

// Stand: the cycle restarts on frame 62 (no cell that frame).
inline constexpr TCycleKey Tsarah2StandCycle[] = {Cycle2(1, s2Stand1),  Cycle2(12, s2Stand2), Cycle2(23, s2Stand3),
                                                  Cycle2(32, s2Stand4), Cycle2(39, s2Stand5), Cycle2(48, s2Stand6)};
inline constexpr int32_t Tsarah2StandLength = 61;
// Walking forward: restarts on frame 27; two pixels on even frames, three on odd ones.
inline constexpr TCycleKey Tsarah2WalkCycle[] = {Cycle2(1, s2Walk1), Cycle2(8, s2Walk2), Cycle2(14, s2Walk3),
                                                 Cycle2(21, s2Walk4)};
inline constexpr int32_t Tsarah2WalkLength = 26;
inline constexpr int32_t Tsarah2WalkStep = 2;
// Walking back: restarts on frame 70; one pixel on even frames, two on odd ones.
inline constexpr TCycleKey Tsarah2WalkBackCycle[] = {
    Cycle2(1, s2WalkBack1, 0),  Cycle2(11, s2WalkBack2, 0), Cycle2(21, s2WalkBack3, 0), Cycle2(31, s2WalkBack4, 0),
    Cycle2(41, s2WalkBack5, 0), Cycle2(51, s2WalkBack6, 0), Cycle2(61, s2WalkBack7, 0)};
inline constexpr int32_t Tsarah2WalkBackLength = 69;

// The jump by kind (HitStunFrames when the airborne state takes off at frame 5); the
// third air jump of a flight is Tsarah's weak one.
inline constexpr TSarahJump Tsarah2Jumps[4] = {
    {-9, 38, 3},  // 0: a plain jump
    {-8, 43, 3},  // 1: the jump cancel of crouch C
    {-6, 38, 5},  // 2: the dash jump
    {-5, 36, 3},  // 3: the air jump
};

// --- the release moves -----------------------------------------------------------------

constexpr TKeyCell Key2(int32_t frame, TSarah2Cell cell, int32_t sheet = -1) { return TKeyCell{frame, SC2(cell), sheet}; }
constexpr TKeyCell Key2S(int32_t frame, TSarah2Cell cell, int32_t shift, int32_t sheet = -1) {
  return TKeyCell{frame, SC2(cell), sheet, shift};
}

// Every cell of her release moves is set shifted (by 0 unless given).
inline constexpr TKeyCell Tsarah2ToggleKeys[] = {Key2S(1, s2Toggle1, 0, 3), Key2S(4, s2Toggle2, 0),
                                                 Key2S(12, s2Toggle3, 0)};
inline constexpr TKeyCell Tsarah2SuperReleaseKeys[] = {
    Key2S(1, s2ReleaseStart, 0, 0), Key2S(3, s2ReleasePose, -3, 1), Key2S(10, s2Release1, 0, 0),
    Key2S(16, s2Release2, 0),       Key2S(22, s2Release1, 0),       Key2S(28, s2Release2, 0),
    Key2S(34, s2Release1, 0),       Key2S(40, s2ReleasePose, -3, 1)};

// --- normal attacks ------------------------------------------------------------------

inline constexpr TKeyCell Tsarah2StandAKeys[] = {Key2S(1, s2StandA1, 3, 1), Key2S(5, s2StandA2, 13),
                                                 Key2S(9, s2StandA3, 12), Key2S(16, s2StandA1, 3)};
inline constexpr TRankKey Tsarah2StandARanks[] = {{7, 1}};
inline constexpr TKeyCell Tsarah2StandBKeys[] = {Key2S(1, s2StandB1, 0, 1), Key2S(6, s2StandB2, 12),
                                                 Key2S(11, s2StandB3, 12), Key2S(20, s2StandB1, 0)};
inline constexpr TRankKey Tsarah2StandBRanks[] = {{6, 5}, {11, 4}, {20, 3}};
inline constexpr TKeyCell Tsarah2StandCKeys[] = {
    Key2S(1, s2StandC1, 0, 1), Key2S(6, s2StandC2, 0),    Key2S(11, s2StandC3, 13),
    Key2S(16, s2StandC4, -14), Key2S(22, s2StandC5, -15), Key2S(26, s2StandC6, -14),
    Key2S(30, s2StandC5, -15), Key2S(34, s2StandC6, -14), Key2S(38, s2StandC4, -14)};
inline constexpr TRankKey Tsarah2StandCRanks[] = {{16, 7}, {26, 6}};
inline constexpr TKeyCell Tsarah2AirAKeys[] = {Key2S(1, s2AirA1, 0, 1), Key2S(5, s2AirA2, 10), Key2S(13, s2AirA1, 0)};
inline constexpr TRankKey Tsarah2AirARanks[] = {{5, 4}};
inline constexpr TKeyCell Tsarah2AirCKeys[] = {Key2S(1, s2AirC1, 0, 3), Key2S(12, s2AirC2, 0)};
inline constexpr TRankKey Tsarah2AirCRanks[] = {{12, 9}};

inline constexpr int32_t Tsarah2VoicesStandAB[] = {1, 2, -1, -1};
inline constexpr int32_t Tsarah2VoicesStandC[] = {3, 6, -1};  // at frame 6
inline constexpr int32_t Tsarah2VoicesCrouchB[] = {1, 6, -1};
inline constexpr int32_t Tsarah2VoicesCrouchC[] = {4, 5, 7, -1};  // at frame 5
inline constexpr int32_t Tsarah2VoicesAirA[] = {1, 2, -1};
inline constexpr int32_t Tsarah2VoicesAirB[] = {2, 3, -1, -1};
inline constexpr int32_t Tsarah2VoicesAirC[] = {5, 6, 8, -1};  // at frame 6

// Moves 1-9: {move, kind, tail, BufferWindow in hit pause, rank, startup, charge,
// swing frame (0: with the box), pitch, box frame, kind, dx, dy (up), argument, box
// BufferWindow, end (after this frame), keys, ranks, voices, landing state, landing
// from}. Her crouching normals are Tsarah's (crouch B with its own voices); the air
// boxes (kinds 4-6) and the air C flash keep an offset from her and are spawned by
// her own frame step. Air C's landing is her own step too.
inline constexpr TNormalMove Tsarah2Normals[9] = {
    StandingNormal({1, TNormalKind::Stand, TNormalTail::StandEveryFourth, 12, 6, 4, 3, 0, 1.2f, 5, 1, 21, 52, 86,
                    KeepBufferWindow, 20, Tsarah2StandAKeys, Tsarah2StandARanks, Tsarah2VoicesStandAB}),
    StandingNormal({2, TNormalKind::Stand, TNormalTail::StandEveryFourth, 10, 9, 6, 4, 0, 1.0f, 6, 2, 30, 47, 0, 12, 24,
                    Tsarah2StandBKeys, Tsarah2StandBRanks, Tsarah2VoicesStandAB}),
    StandingNormal({3, TNormalKind::Stand, TNormalTail::StandEveryFourth, 12, 12, 9, 5, 0, 0.8f, 16, 3, 40, 31, 0,
                    KeepBufferWindow, 50, Tsarah2StandCKeys, Tsarah2StandCRanks}),
    TsarahNormals[3],
    [] {
      TNormalMove m = TsarahNormals[4];
      m.Voices = Tsarah2VoicesCrouchB;
      return m;
    }(),
    [] {
      TNormalMove m = TsarahNormals[5];
      m.Voices = Tsarah2VoicesCrouchC;
      return m;
    }(),
    TailToTheEnd({7, TNormalKind::Air, TNormalTail::Drift, 9, 9, 4, 3, 1, 1.1f, 0, 0, 0, 0, 0, KeepBufferWindow, 18,
                  Tsarah2AirAKeys, Tsarah2AirARanks, Tsarah2VoicesAirA}),
    [] {
      TNormalMove m = TsarahNormals[7];
      m.BoxFrame = 0;
      m.Voices = Tsarah2VoicesAirB;
      return m;
    }(),
    StandingNormal({9, TNormalKind::Air, TNormalTail::Drift, 12, 15, 9, 5, 12, 0.9f, 0, 0, 0, 0, 0, KeepBufferWindow,
                    38, Tsarah2AirCKeys, Tsarah2AirCRanks}),  // its landing is her own step
};
// The throw test of stand C on its first frame: a direction held and this box (from
// Facing) on the opponent's body while it does not guard.
inline constexpr int32_t Tsarah2ThrowTestDx = 5, Tsarah2ThrowTestW = 34, Tsarah2ThrowTestH = 60;

// --- the specials' and the super's objects ----------------------------------------------

// The claw slashes' steps: (angle in turns, radius in pixels) of the draw offset.
struct TClawStep {
  float Angle, Radius;
};
inline constexpr TClawStep Tsarah2ClawSteps[5] = {
    {0.625f, 12.728f}, {0.0f, 0.0f}, {0.5f, 2.0f}, {0.4312f, 14.3178f}, {0.408f, 23.8537f}};
// The colours of the super's particles (kinds 49 and 63).
inline constexpr uint32_t Tsarah2ParticleColours[10] = {0xCCFF4444, 0xCC44FF44, 0xCC4444FF, 0xCCCCCC22,
                                                        0xCCCC22CC, 0xCCEEEEEE, 0xCC22CCCC, 0xCCEE8844,
                                                        0xCC88EE44, 0xCC8844EE};
// The super's impact on the battle's shared effect sheet 0.
inline constexpr TRect Tsarah2ImpactCell{77, 111, 224, 255};
