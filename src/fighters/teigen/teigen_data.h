// Teigen's data: the loose pictures and effect waves her constructor opens, her
// constant block, her cell table, the hits her objects deal, her normals as rows and
// the tables of her flame kicks and her super.
//
// The cell table holds every picture her states, moves and objects show, by role,
// with its sheet slot and rectangle (left, top, right, bottom); every rectangle is the
// game's own. Body sheets are 0, 1 and 2 (selected by SheetIndex; sheet 0 also holds
// the HUD pieces and the floating lights, sheet 2 the dash trail), effect sheets 3 and
// 4, the cut-in face 12. The code takes its cells from here and the fixture data
// builder draws the sheets from the same table.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/common/frame_rows.h"
#include "fighters/common/rows.h"

inline constexpr const char* TeigenPalette = "bm03~.bmp";  // the alternate colours

inline constexpr TSheetEntry TeigenSheetEntries[] = {{0, "bm030.bmp", true},  {1, "bm031.bmp", true},
                                                     {2, "bm032.bmp", true},  {3, "bm035.bmp", false},
                                                     {4, "bm036.bmp", false}, {12, "03face1.bmp", false}};

// Effect waves by slot; the routines name them by these names.
inline constexpr const char* EigenWaveBurst = "dat\\don13_a.wav";  // shot explosion, palm strike
inline constexpr const char* EigenWaveFlame = "dat\\wflm.wav";     // the flame kicks
inline constexpr const char* EigenWaveShot = "dat\\gun10_f.wav";   // the fireball
inline constexpr const char* EigenWaveSuper = "dat\\wpan.wav";     // the super's shots
inline constexpr std::pair<int32_t, const char*> TeigenEffectWaves[] = {
    {2, EigenWaveBurst}, {3, EigenWaveFlame}, {4, EigenWaveShot}, {5, EigenWaveSuper}};

// No voices: she never speaks.
inline constexpr TFighterFiles TeigenFiles{nullptr, TeigenPalette, TeigenSheetEntries, TeigenEffectWaves};

// The constant block her constructor writes into her player record.
inline constexpr TConstantBlock TeigenConstants = [] {
  TConstantBlock c = BaseConstants();
  c.NormalReach = {0, 56, 68, 74, 50, 60, 71, 43, 54, 63};
  c.SpecialReach = {{{}, {0, 90, 90, 90}, {0, 209, 209, 209}, {0, 80, 80, 80}}};
  c.AiMoveChoices = {0, 24, 25, 0, 21, 6, 28};
  c.GroundSpecial = {0, 21, 24, 27, 0, 0};
  c.AirSpecial = {0, 21, 24, 30, 0, 0};
  c.SpecialHasEx[1] = 0;  // the third variant of the rising flame kick is no EX move
  SetSpecialCosts(c, {{20000, 25000, 25000}, {22000, 22000, 40000}, {20000, 20000, 35000}});
  c.SuperCost[1] = 50000;
  return c;
}();

// The names her specials and super show on the result screen.
inline constexpr const char* EigenNameEnsho = "炎翔脚";
inline constexpr const char* EigenNameRekko = "烈光弾";
inline constexpr const char* EigenNameRekkoEx = "EX烈光弾";
inline constexpr const char* EigenNameHagan = "破岩衝";
inline constexpr const char* EigenNameRakuyo = "落陽脚";
inline constexpr const char* EigenNameRakuyoRen = "落陽連脚";
inline constexpr const char* EigenNameSoha = "双破";
inline constexpr const char* EigenNameSuper = "滅砕双破弾";

// Within a sheet a later cell is drawn over an earlier one where two share a region.
inline constexpr TCellRole TeigenCellTable[] = {
    // sheet 0: neutral, guard and damage poses, the intro and win poses, HUD, lights
    {"default", 0, Bounds(0, 10, 50, 90), true},  // the fighter base's default cell
    {"stand 1", 0, Bounds(50, 5, 50, 95), true},
    {"stand 2", 0, Bounds(100, 5, 50, 95), true},
    {"stand 3", 0, Bounds(150, 5, 50, 95), true},
    {"stand 4", 0, Bounds(50, 0, 50, 100), true},
    {"stand 5", 0, Bounds(0, 5, 50, 95), true},
    {"walk back 1", 0, Bounds(200, 0, 50, 100), true},
    {"walk back 2", 0, Bounds(250, 0, 50, 100), true},
    {"walk back 3", 0, Bounds(300, 0, 50, 100), true},
    {"walk back 4", 0, Bounds(350, 0, 50, 100), true},
    {"walk back 5", 0, Bounds(400, 0, 50, 100), true},
    {"walk back 6", 0, Bounds(450, 0, 50, 100), true},
    {"walk 1", 0, Bounds(0, 100, 50, 100), true},
    {"walk 2", 0, Bounds(50, 100, 50, 100), true},
    {"walk 3", 0, Bounds(100, 100, 50, 100), true},
    {"walk 4", 0, Bounds(150, 100, 50, 100), true},
    {"walk 5", 0, Bounds(200, 100, 50, 100), true},
    {"walk 6", 0, Bounds(250, 100, 50, 100), true},
    {"walk 7", 0, Bounds(300, 100, 50, 100), true},
    {"stand A end", 0, Bounds(107, 100, 50, 100), true},
    {"crouch down", 0, Bounds(250, 100, 50, 100), true},
    {"enshou start", 0, Bounds(255, 110, 45, 90), true},
    {"back dash", 0, Bounds(258, 111, 43, 89), true},
    {"get up 2", 0, Bounds(306, 109, 43, 91), true},
    {"crouch half", 0, Bounds(353, 115, 45, 85), true},
    {"prejump", 0, Bounds(353, 116, 50, 84), true},
    {"get up 1", 0, Bounds(353, 118, 45, 82), true},
    {"dash", 0, Bounds(355, 118, 40, 82), true},
    {"air recovery", 0, Bounds(360, 125, 50, 75), true},
    {"slide", 0, Bounds(361, 125, 50, 75), true},
    {"crouch", 0, Bounds(405, 130, 45, 70), true},
    {"high hit 1", 0, Bounds(0, 200, 50, 100), true},
    {"high hit 2", 0, Bounds(50, 200, 50, 100), true},
    {"thrown high 1", 0, TRect{0, 211, 50, 300}, true},
    {"thrown high 2", 0, TRect{50, 211, 100, 300}, true},
    {"rise back", 0, Bounds(100, 208, 41, 93), true},
    {"rise forward", 0, Bounds(146, 210, 53, 90), true},
    {"body hit 1", 0, Bounds(200, 211, 50, 90), true},
    {"body hit 2", 0, Bounds(250, 211, 50, 90), true},
    {"thrown body 1", 0, TRect{200, 211, 250, 300}, true},
    {"thrown body 2", 0, TRect{250, 211, 300, 300}, true},
    {"thrown short", 0, TRect{200, 211, 250, 260}, true},
    {"air end", 0, Bounds(301, 217, 46, 77), true},
    {"air low", 0, Bounds(302, 220, 44, 75), true},
    {"rakuyo start", 0, Bounds(302, 223, 46, 69), true},
    {"airborne", 0, Bounds(302, 210, 44, 90), true},  // the fighter base's airborne cell
    {"landing", 0, Bounds(348, 220, 44, 80), true},
    {"rakuyo dive", 0, Bounds(351, 226, 41, 74), true},
    {"lying down", 0, Bounds(402, 223, 96, 35), true},
    {"lying", 0, Bounds(403, 266, 93, 35), true},
    {"intro 1", 0, Bounds(1, 303, 32, 97), true},
    {"intro 2", 0, Bounds(33, 305, 32, 95), true},
    {"release 2", 0, Bounds(65, 303, 32, 97), true},
    {"intro 3", 0, Bounds(65, 305, 32, 95), true},
    {"release 1", 0, Bounds(0, 304, 33, 96), true},
    {"stand guard", 0, Bounds(129, 311, 44, 89), true},
    {"crouch guard", 0, Bounds(173, 337, 48, 63), true},
    {"release pose", 0, Bounds(222, 311, 38, 89), true},
    {"intro 4", 0, Bounds(223, 309, 38, 92), true},
    {"launched", 0, Bounds(0, 410, 59, 87), true},
    {"falling", 0, Bounds(61, 411, 63, 80), true},
    {"crouch hit 1", 0, Bounds(341, 392, 59, 64), true},
    {"crouch hit 2", 0, Bounds(341, 456, 59, 55), true},
    {"hud badge", 0, TRect{51, 498, 77, 511}, true},
    {"hud strip", 0, TRect{2, 500, 41, 510}, true},
    // the floating light as it grows (ages 0 to 104 and on)
    {"light 1", 0, Bounds(303, 307, 4, 4), true},
    {"light 2", 0, Bounds(307, 305, 6, 8), true},
    {"light 3", 0, Bounds(313, 303, 8, 10), true},
    {"light 4", 0, Bounds(320, 301, 14, 12), true},
    {"light 5", 0, Bounds(335, 301, 14, 12), true},
    {"light 6", 0, Bounds(301, 318, 14, 12), true},
    {"light 7", 0, Bounds(317, 316, 16, 14), true},
    {"light 8", 0, Bounds(333, 314, 18, 16), true},
    {"light 9", 0, Bounds(300, 331, 20, 18), true},
    {"light 10", 0, Bounds(320, 331, 20, 18), true},
    {"light 11", 0, Bounds(301, 353, 20, 22), true},
    {"light 12", 0, Bounds(325, 351, 22, 26), true},
    {"light 13", 0, Bounds(300, 375, 22, 26), true},
    {"light 14", 0, Bounds(351, 302, 22, 24), true},
    {"light 15", 0, Bounds(377, 302, 22, 24), true},
    // sheet 1: the standing, crouching and air normals, the heavy strikes
    {"stand A 1", 1, Bounds(0, 0, 40, 100), true},
    {"stand A 2", 1, Bounds(39, 0, 72, 100), true},
    {"stand A 3", 1, Bounds(110, 0, 74, 100), true},
    {"stand C 1", 1, Bounds(0, 8, 40, 92), true},
    {"soha recoil", 1, Bounds(0, 7, 40, 94), true},
    {"air A 1", 1, Bounds(185, 11, 57, 88), true},
    {"air A 2", 1, Bounds(243, 11, 57, 88), true},
    {"air A 3", 1, Bounds(300, 11, 43, 88), true},
    {"air B 3", 1, Bounds(344, 11, 64, 81), true},
    {"air C 3", 1, Bounds(410, 25, 105, 74), true},
    {"stand B 1", 1, Bounds(0, 109, 40, 91), true},
    {"stand B 2", 1, Bounds(40, 108, 61, 92), true},
    {"stand B 3", 1, Bounds(101, 110, 70, 90), true},
    {"stand B 4", 1, Bounds(170, 110, 73, 90), true},
    {"stand B 5", 1, Bounds(242, 110, 71, 90), true},
    {"stand B 6", 1, Bounds(312, 110, 46, 90), true},
    {"air C 1", 1, Bounds(357, 110, 55, 90), true},
    {"air C 2", 1, Bounds(411, 110, 88, 80), true},
    {"stand C 5", 1, Bounds(171, 200, 87, 100), true},
    {"stand C 2", 1, Bounds(0, 208, 47, 92), true},
    {"stand C 3", 1, Bounds(45, 205, 40, 95), true},
    {"stand C 4", 1, Bounds(84, 210, 88, 90), true},
    {"stand C 6", 1, Bounds(260, 210, 87, 90), true},
    {"air C 4", 1, Bounds(348, 232, 89, 68), true},
    {"crouch B 1", 1, Bounds(0, 320, 45, 80), true},
    {"crouch B 1b", 1, Bounds(0, 320, 44, 80), true},
    {"crouch B 2b", 1, Bounds(44, 320, 60, 80), true},
    {"crouch B 2", 1, Bounds(104, 320, 57, 80), true},
    {"crouch B 4", 1, Bounds(160, 320, 68, 80), true},
    {"crouch B 5", 1, Bounds(227, 320, 54, 80), true},
    {"crouch B 3", 1, Bounds(227, 321, 54, 80), true},
    {"air B 2", 1, Bounds(227, 321, 54, 78), true},
    {"crouch B 4b", 1, Bounds(281, 320, 67, 80), true},
    {"crouch B 5b", 1, Bounds(346, 319, 63, 80), true},
    {"crouch B 3b", 1, Bounds(347, 320, 63, 80), true},
    {"crouch A 1", 1, Bounds(0, 427, 45, 73), true},
    {"crouch A 4", 1, Bounds(1, 427, 45, 73), true},
    {"crouch A 2", 1, Bounds(48, 427, 75, 73), true},
    {"crouch A 3", 1, Bounds(123, 427, 78, 73), true},
    // sheet 2: the crouching heavy, the specials and the super
    {"crouch C 1", 2, Bounds(0, 40, 60, 60), true},
    {"crouch C 7", 2, Bounds(0, 40, 58, 60), true},
    {"air B 1", 2, Bounds(1, 41, 58, 60), true},
    {"crouch C 2", 2, Bounds(58, 37, 84, 63), true},
    {"crouch C 3", 2, Bounds(140, 15, 96, 85), true},
    {"crouch C 4", 2, Bounds(234, 6, 82, 94), true},
    {"crouch C 5", 2, Bounds(314, 6, 72, 94), true},
    {"enshou 1", 2, Bounds(0, 113, 65, 87), true},
    {"enshou 3", 2, Bounds(64, 110, 61, 69), true},
    {"apex", 2, Bounds(126, 112, 44, 85), true},
    {"rekko 1", 2, Bounds(169, 104, 50, 96), true},
    {"soha palm 1", 2, Bounds(218, 115, 65, 85), true},
    {"rekko 2", 2, Bounds(219, 110, 65, 90), true},
    {"rekko 3", 2, Bounds(336, 110, 85, 90), true},
    {"soha palm 2", 2, Bounds(338, 115, 83, 86), true},
    {"rekko 3b", 2, Bounds(421, 113, 78, 87), true},
    {"enshou 2", 2, Bounds(1, 214, 83, 85), true},
    {"hagan 1", 2, Bounds(83, 205, 36, 95), true},
    {"hagan 2", 2, Bounds(118, 204, 76, 96), true},
    {"hagan 3", 2, Bounds(194, 207, 41, 93), true},
    {"hagan 4", 2, Bounds(234, 207, 47, 93), true},
    {"hagan 5", 2, Bounds(281, 207, 42, 93), true},
    {"hagan 6", 2, Bounds(321, 207, 56, 93), true},
    {"hagan 7", 2, Bounds(376, 207, 84, 93), true},
    {"hagan 9", 2, Bounds(459, 210, 52, 90), true},
    {"hagan 10", 2, Bounds(234, 210, 47, 90), true},
    {"hagan 11", 2, Bounds(279, 210, 44, 90), true},
    {"hagan 8", 2, Bounds(0, 314, 84, 90), true},
    {"rakuyo 3", 2, Bounds(89, 310, 58, 77), true},
    {"hagan ex 2", 2, Bounds(439, 304, 72, 70), true},
    {"hagan ex 1", 2, Bounds(439, 374, 72, 70), true},
    {"rakuyo 2", 2, Bounds(439, 446, 72, 66), true},
    {"dash trail 1", 2, TRect{119, 212, 193, 299}, true},
    {"dash trail 2", 2, TRect{387, 12, 462, 99}, true},
    // sheet 3: hand flash, shots, explosions, sparks, flames
    {"flame 1", 3, TRect{125, 0, 255, 64}, true},
    {"flame 2", 3, TRect{125, 63, 255, 127}, true},
    {"flame end", 3, TRect{210, 172, 254, 254}, true},
    {"super burst", 3, TRect{52, 10, 122, 80}, true},
    {"flash 2", 3, TRect{49, 117, 94, 172}, true},
    {"burst 1", 3, TRect{93, 145, 147, 199}, true},
    {"spark", 3, TRect{150, 152, 184, 185}, true},
    {"burst glow", 3, TRect{141, 185, 205, 251}, true},
    {"burst 2", 3, TRect{84, 199, 138, 253}, true},
    {"flash 1", 3, TRect{53, 180, 81, 206}, true},
    {"flash 3", 3, TRect{5, 179, 40, 213}, true},
    {"shot 2", 3, TRect{5, 180, 39, 213}, true},
    {"flash glow", 3, TRect{3, 217, 41, 252}, true},
    {"shot 1", 3, TRect{55, 220, 79, 246}, true},
    // sheet 4: the EX blast
    {"blast ring", 4, TRect{0, 0, 118, 121}, true},
    {"blast core", 4, TRect{119, 12, 214, 106}, true},
    // sheet 12: the cut-in face
    {"face", 12, TRect{0, 16, 198, 256}, true},
};

inline constexpr TSheetSize TeigenSheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {2, 512, 512},
                                                  {3, 256, 256}, {4, 256, 256}, {12, 256, 256}};

// The cell of a role; a missing role does not compile.
consteval TRect EigenCell(std::string_view role) { return CellOf(TeigenCellTable, role); }

// --- the tables of the flame kicks and the super --------------------------------------

// Where each flame of the rising kick (x forward, y up from her feet) and of the
// diving kick appears, by the flame counter.
struct TFlameOffset {
  int32_t X, Y;
};
inline constexpr TFlameOffset EnshoFlameOffsets[] = {{3, 23},   {31, 25},  {38, 42}, {12, 53},
                                                     {-10, 51}, {-33, 40}, {-60, 25}};
inline constexpr TFlameOffset RakuyoFlameOffsets[] = {{-28, 20}, {-18, 50}, {12, 52},
                                                      {26, 55},  {46, 51},  {27, 24}};
// Extra travel frames of the super's shots, cycled.
inline constexpr int32_t MessaiShotDelays[] = {0, 4, 8, 2, 6};

// --- the normals as rows ------------------------------------------------------------------

namespace eigen_rows {
constexpr TKeyCell StandAKeys[] = {{1, EigenCell("stand A 1"), 1, 3},
                                   {5, EigenCell("stand A 2"), -1, 23},
                                   {8, EigenCell("stand A 3")},
                                   {15, EigenCell("stand A end"), 0, 10}};
constexpr TRankKey StandARanks[] = {{8, 2}, {10, 1}};

constexpr TKeyCell StandBKeys[] = {{1, EigenCell("stand B 1"), 1, -10}, {4, EigenCell("stand B 2"), -1, -6},
                                   {9, EigenCell("stand B 3"), -1, 14},  {12, EigenCell("stand B 4"), -1, 20},
                                   {16, EigenCell("stand B 5"), -1, 25}, {19, EigenCell("stand B 6"), -1, 5}};
constexpr TRankKey StandBRanks[] = {{9, 5}, {16, 4}, {19, 3}};

constexpr TKeyCell CrouchAKeys[] = {{1, EigenCell("crouch A 1"), 1},
                                    {5, EigenCell("crouch A 2"), -1, 18},
                                    {8, EigenCell("crouch A 3"), -1, 19},
                                    {15, EigenCell("crouch A 4"), -1, 0}};
constexpr TRankKey CrouchARanks[] = {{5, 3}, {8, 2}, {15, 1}};

constexpr TKeyCell CrouchCKeys[] = {{1, EigenCell("crouch C 1"), 2, 3},   {7, EigenCell("crouch C 2"), -1, 5},
                                    {10, EigenCell("crouch C 3")},         {14, EigenCell("crouch C 4"), -1, 0},
                                    {18, EigenCell("crouch C 5"), -1, -7}, {28, EigenCell("crouch C 2"), -1, 1},
                                    {33, EigenCell("crouch C 7")}};
constexpr TRankKey CrouchCRanks[] = {{18, 9}};

constexpr TKeyCell AirAKeys[] = {{1, EigenCell("air A 1"), 1, 4},
                                 {4, EigenCell("air A 2"), -1, 6},
                                 {7, EigenCell("air A 3"), -1, -1},
                                 {14, EigenCell("air end"), 0, 0}};
constexpr TRankKey AirARanks[] = {{14, 0}};

constexpr TKeyCell AirBKeys[] = {
    {1, EigenCell("air B 1"), 2, 2}, {5, EigenCell("air B 2"), 1, 8}, {9, EigenCell("air B 3")}, {20, EigenCell("air end"), 0}};
constexpr TRankKey AirBRanks[] = {{5, 6}};

constexpr TKeyCell AirCKeys[] = {
    {1, EigenCell("air C 1"), 1}, {7, EigenCell("air C 2")}, {10, EigenCell("air C 3")}, {14, EigenCell("air C 4"), -1, -2}};
constexpr TRankKey AirCRanks[] = {{10, 9}};
}  // namespace eigen_rows

// Normals 1, 2, 4 and 6 to 9 (EndFrame: the last frame before the one that ends the
// move). The boxes of the standing medium and the crouching heavy leave BufferWindow
// as it stands (the swing's 12, the start's 5, or the widening of a hold). The air
// normals' boxes follow her and are spawned by the class, and they end on the frame
// she lands, the first too; their drift moves her on the frame they end as well.
inline constexpr TNormalMove EigenStandA{.Move = 1, .PauseBuffer = 9, .StartRank = 6, .Startup = 4, .Charge = 3,
                                         .SwingPitch = 1.12f, .BoxFrame = 5, .BoxKind = 1, .BoxDx = 34, .BoxDy = 50,
                                         .BoxArg = 83, .BoxBuffer = 9, .EndFrame = 18, .Keys = eigen_rows::StandAKeys,
                                         .Ranks = eigen_rows::StandARanks};
inline constexpr TNormalMove EigenStandB{.Move = 2, .PauseBuffer = 10, .StartRank = 9, .Startup = 8, .Charge = 4,
                                         .SwingFrame = 4, .BoxFrame = 9, .BoxKind = 2, .BoxDx = 36, .BoxDy = 65,
                                         .BoxArg = 121, .BoxBuffer = KeepBufferWindow, .EndFrame = 30, .Keys = eigen_rows::StandBKeys,
                                         .Ranks = eigen_rows::StandBRanks};
inline constexpr TNormalMove EigenCrouchA{.Move = 4, .Kind = TNormalKind::Crouch, .PauseBuffer = 9, .StartRank = 9,
                                          .Startup = 4, .Charge = 3, .SwingPitch = 1.1f, .BoxFrame = 5, .BoxKind = 1,
                                          .BoxDx = 28, .BoxDy = 27, .BoxArg = 95, .BoxBuffer = 9, .EndFrame = 18,
                                          .Keys = eigen_rows::CrouchAKeys, .Ranks = eigen_rows::CrouchARanks};
inline constexpr TNormalMove EigenCrouchC{.Move = 6, .Kind = TNormalKind::Crouch, .PauseBuffer = 11, .StartRank = 12,
                                          .Startup = 9, .Charge = 5, .SwingPitch = 0.8f, .BoxFrame = 10, .BoxKind = 7,
                                          .BoxDx = 30, .BoxDy = 43, .BoxArg = 0, .BoxBuffer = KeepBufferWindow, .EndFrame = 38,
                                          .Keys = eigen_rows::CrouchCKeys, .Ranks = eigen_rows::CrouchCRanks};
inline constexpr TNormalMove EigenAirA{.Move = 7, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                       .PauseBuffer = 9, .StartRank = 15, .Startup = 3, .Charge = 3, .SwingFrame = 1,
                                       .SwingPitch = 1.1f, .EndFrame = 18, .Keys = eigen_rows::AirAKeys,
                                       .Ranks = eigen_rows::AirARanks, .LandsFrom = 1, .TailOnEnd = true,
                                       .TailOnLanding = true};
inline constexpr TNormalMove EigenAirB{.Move = 8, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                       .PauseBuffer = 9, .StartRank = 15, .Startup = 7, .Charge = 4, .SwingFrame = 5,
                                       .EndFrame = 24, .Keys = eigen_rows::AirBKeys, .Ranks = eigen_rows::AirBRanks,
                                       .LandsFrom = 1, .TailOnEnd = true, .TailOnLanding = true};
inline constexpr TNormalMove EigenAirC{.Move = 9, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                       .PauseBuffer = 12, .StartRank = 15, .Startup = 9, .Charge = 5, .SwingFrame = 7,
                                       .SwingPitch = 0.9f, .EndFrame = 30, .Keys = eigen_rows::AirCKeys,
                                       .Ranks = eigen_rows::AirCRanks, .LandsFrom = 1, .TailOnEnd = true,
                                       .TailOnLanding = true};

// The standing heavy and the tapped crouching medium, by frame.
inline constexpr TKeyCell EigenStandCKeys[] = {
    {1, EigenCell("stand C 1"), 1, 4},   {3, EigenCell("stand C 2"), -1, 10}, {9, EigenCell("stand C 3"), -1, 5},
    {19, EigenCell("stand C 4"), -1, 25}, {24, EigenCell("stand C 5")},       {30, EigenCell("stand C 6"), -1, 24},
    {44, EigenCell("stand C 2"), -1, 9}};
inline constexpr TKeyCell EigenCrouchBKeys[] = {
    {1, EigenCell("crouch B 1"), 1, 3},    {3, EigenCell("crouch B 2")},         {5, EigenCell("crouch B 3"), -1, 8},
    {7, EigenCell("crouch B 4"), -1, 10},  {15, EigenCell("crouch B 5"), -1, 6}, {19, EigenCell("crouch B 1"), -1, 0},
    {51, EigenCell("crouch B 1b"), 1, 3},  {53, EigenCell("crouch B 2b")},       {55, EigenCell("crouch B 3b"), -1, 8},
    {57, EigenCell("crouch B 4b"), -1, 9}, {65, EigenCell("crouch B 5b"), -1, 6}, {69, EigenCell("crouch B 1b"), -1, 0}};
