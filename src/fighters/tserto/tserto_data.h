// Tserto's data: the files its constructor opens (sheets of "05.nrla", its one effect
// wave, the voices of "05v.nrla"), its constant block, its cell table and the rows of
// its cycles and normals.
//
// The cell table holds every picture its states, moves and objects show, by role, with
// its sheet slot and rectangle (left, top, right, bottom); every rectangle is the
// game's own. Body sheets are 0 to 3 (selected by SheetIndex), the weapon trails,
// blades and blasts 4 to 7, the cut-in face 12. The code takes its cells from here and
// the fixture data builder draws the sheets from the same table.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/common/frame_rows.h"
#include "fighters/common/rows.h"

inline constexpr const char* TsertoArchive = "05.nrla";
inline constexpr const char* TsertoPaletteEntry = "bm05~.bmp";  // the alternate colours
inline constexpr const char* TsertoVoiceArchive = "05v.nrla";
// Its one effect wave (slot 2), played on the roll, the neck-hanging dash and the
// guard cancel.
inline constexpr const char* TsertoWave = "dat\\mecha07.wav";

inline constexpr TSheetEntry TsertoSheetEntries[] = {
    {0, "bm050.bmp", true},  {1, "bm051.bmp", true},  {2, "bm052.bmp", true},  {3, "bm053.bmp", true},
    {4, "bm055.bmp", false}, {5, "bm056.bmp", false}, {6, "bm057.bmp", false}, {7, "bm058.bmp", false},
    {12, "05face1.bmp", false}};

inline constexpr std::pair<int32_t, const char*> TsertoEffectWaves[] = {{2, TsertoWave}};

// Voice number and entry of "05v.nrla", in loading order.
inline constexpr std::pair<int32_t, const char*> TsertoVoices[] = {
    {1, "フッ.wav"},
    {2, "ハッ.wav"},
    {3, "ha.wav"},
    {4, "haa.wav"},
    {5, "はぁっ！.wav"},
    {6, "シッ（有声）.wav"},
    {7, "甘い！2.wav"},
    {8, "くらえ！２.wav"},
    {9, "そらっ！２.wav"},
    {10, "なにっ・・・！2.wav"},
    {11, "ちぃっ！.wav"},
    {12, "くっ！.wav"},
    {13, "ぐっ・・・！.wav"},
    {14, "ぐはっ・・・！.wav"},
    {15, "ぐはっ・・・！２.wav"},
    {16, "うっ・・・！.wav"},
    {17, "やるな・・・！.wav"},
    {18, "それだけか.wav"},
    {19, "お返しだ！2.wav"},
    {20, "まだだ！.wav"},
    {21, "本気でいくぞ.wav"},
    {22, "馬鹿な・・・！.wav"},
    {23, "不覚・・・だった・・・！.wav"},
    {24, "そこか！.wav"},
    {25, "スラッシュバイパー！2.wav"},
    {26, "スラッシュフォール.wav"},
    {27, "サウザンドスラッシュ！.wav"},
    {28, "サウザンドスラッシュ！２.wav"},
    {29, "捉えた！.wav"},
    {30, "遅い！２.wav"},
    {31, "寝ていろ！.wav"},
    {32, "neteiro.wav"},
    {33, "終わりだ！.wav"},
    {34, "とどめだ！2.wav"},
    {35, "ストラマッシュブラスト！.wav"},
    {36, "はああああぁぁぁぁ！！.wav"},
    {37, "ミリオン.wav"},
    {38, "ダラー！.wav"},
    {39, "さあ、始めよう.wav"},
    {40, "恨みは無いが、消えてもらう.wav"},
    {41, "アンタ、ただ者じゃないな.wav"},
    {42, "いや、悪くは無いが・・・２.wav"},
    {43, "その余裕も、いつまで続くかな？２.wav"},
    {44, "サラ・・・！２.wav"},
    {45, "不本意だが・・・仕方ない.wav"},
    {46, "yareyare.wav"},
    {47, "こんなところだな.wav"},
    {48, "あー、大丈夫か？.wav"},
    {49, "さ、うちに帰るぞ.wav"},
};

inline constexpr TFighterFiles TsertoFiles{TsertoArchive, TsertoPaletteEntry, TsertoSheetEntries,
                                           TsertoEffectWaves, TsertoVoiceArchive, TsertoVoices};

// The constant block its constructor writes into its player record.
inline constexpr TConstantBlock TsertoConstants = [] {
  TConstantBlock c = BaseConstants();
  c.NormalReach = {0, 58, 74, 75, 50, 62, 84, 46, 67, 66};
  c.SpecialReach = {{{}, {0, 80, 80, 80}, {0, 90, 90, 90}, {0, 140, 140, 150}}};
  c.AiMoveChoices = {0, 0, 0, 0, 27, 0, 0};
  c.GroundSpecial = {0, 21, 24, 27, 0, 0};
  c.AirSpecial = {0, 21, 30, 27, 0, 0};
  c.SpecialHasEx[1] = 0;
  SetSpecialCosts(c, {{28000, 28000, 28000}, {28000, 28000, 36000}, {24000, 28000, 33000}});
  c.SuperCost[1] = 50000;
  return c;
}();

// The names its specials and super show on the result screen.
inline constexpr const char* SertoNameRollSwitch = "ロールスイッチ";
inline constexpr const char* SertoNameNeckHanging = "ﾈｯｸﾊﾝｸﾞｽﾛｰ";
inline constexpr const char* SertoNameSpear = "サウザンスピア";
inline constexpr const char* SertoNameSpearEx = "ｻｳｻﾞﾝｽﾗｯｼｭ";
inline constexpr const char* SertoNameDualSlash = "ﾃﾞｭｱﾙｽﾗｯｼｭ";
inline constexpr const char* SertoNameViper = "ｽﾗｯｼｭｳﾞｧｲﾊﾟｰ";
inline constexpr const char* SertoNameFall = "スラッシュフォール";
inline constexpr const char* SertoNameStardust = "ｽﾀｰﾀﾞｽﾄﾌｫｰﾙ";
inline constexpr const char* SertoNameGuardCancel = "グランザッパー";
inline constexpr const char* SertoNameSuper = "ｽﾄﾗﾏｯｼｭﾌﾞﾗｽﾄ";

// Within a sheet, cells that share a region with a common pose come first, so that the
// fixture's picture of that region is labelled with the common pose.
inline constexpr TCellRole TsertoCellTable[] = {
    // sheet 0: neutral, guard and damage poses, and a few move poses
    {"stand 1", 0, Bounds(0, 12, 64, 88), true},
    {"stand 2", 0, Bounds(64, 12, 64, 88), true},
    {"stand 3", 0, Bounds(128, 12, 64, 88), true},
    {"stand 4", 0, Bounds(192, 12, 64, 88), true},
    {"stand 5", 0, Bounds(256, 12, 64, 88), true},
    {"stand 6", 0, Bounds(320, 12, 64, 88), true},
    {"default", 0, Bounds(450, 13, 51, 87), true},  // the fighter base's default cell
    {"walk 1", 0, Bounds(0, 110, 50, 90), true},     // also stand B's first pose
    {"walk 2", 0, Bounds(50, 110, 50, 90), true},
    {"walk 3", 0, Bounds(100, 108, 50, 92), true},
    {"walk 4", 0, Bounds(150, 108, 50, 92), true},
    {"walk 5", 0, Bounds(200, 108, 50, 92), true},
    {"walk 6", 0, Bounds(250, 108, 50, 92), true},   // also the airborne cell
    {"crouch down", 0, Bounds(2, 110, 46, 90), true},
    {"intro end", 0, Bounds(1, 110, 48, 90), true},
    {"crouch half", 0, Bounds(355, 124, 44, 76), true},
    {"crouch", 0, Bounds(300, 134, 50, 66), true},
    {"get up 1", 0, Bounds(300, 145, 50, 55), true},
    {"landing 2", 0, Bounds(353, 116, 50, 84), true},
    {"hit slide", 0, Bounds(353, 120, 47, 80), true},
    {"get up 2", 0, Bounds(350, 127, 50, 73), true},
    {"prejump", 0, Bounds(100, 228, 52, 72), true},  // also the back dash's start and the roll
    {"rise fast", 0, Bounds(155, 208, 48, 92), true},
    {"rise forward", 0, Bounds(402, 106, 48, 94), true},
    {"rise back", 0, Bounds(452, 106, 48, 94), true},
    {"apex", 0, Bounds(300, 206, 46, 94), true},     // also the air recovery
    {"fall", 0, Bounds(350, 206, 50, 94), true},
    {"roll end", 0, Bounds(348, 210, 52, 90), true},
    {"air slash end", 0, Bounds(346, 208, 54, 92), true},
    {"landing", 0, Bounds(63, 328, 60, 72), true},   // also the forward dash's start
    {"super 1", 0, Bounds(63, 330, 59, 71), true},
    {"dash", 0, Bounds(122, 328, 66, 72), true},
    {"back dash", 0, Bounds(381, 20, 64, 80), true},
    {"neck throw 2", 0, Bounds(381, 19, 63, 81), true},
    {"neck throw 1", 0, Bounds(353, 104, 44, 96), true},
    {"air guard", 0, Bounds(258, 310, 38, 90), true},
    {"crouch guard", 0, Bounds(351, 322, 44, 62), true},
    {"crouch just defence", 0, Bounds(349, 322, 46, 62), true},
    {"stand guard", 0, Bounds(1, 320, 60, 80), true},
    {"high hit 1", 0, Bounds(0, 200, 50, 100), true},
    {"high hit 2", 0, Bounds(50, 200, 50, 100), true},
    {"thrown high 1", 0, Bounds(0, 205, 50, 95), true},
    {"thrown high 2", 0, Bounds(50, 205, 50, 95), true},
    {"body hit 1", 0, Bounds(200, 211, 50, 90), true},
    {"body hit 2", 0, Bounds(250, 211, 50, 90), true},
    {"down tumble 1", 0, Bounds(200, 211, 50, 89), true},
    {"down tumble 2", 0, Bounds(250, 211, 50, 89), true},
    {"thrown short", 0, Bounds(200, 211, 50, 49), true},
    {"crouch hit 1", 0, Bounds(350, 449, 47, 63), true},
    {"crouch hit 2", 0, Bounds(349, 386, 53, 63), true},
    {"launched", 0, Bounds(0, 409, 50, 91), true},
    {"bounce", 0, Bounds(0, 409, 50, 90), true},
    {"falling", 0, Bounds(50, 409, 71, 76), true},
    {"lying", 0, Bounds(403, 266, 93, 34), true},
    {"thrown lying", 0, Bounds(403, 266, 93, 35), true},
    {"lying down", 0, Bounds(403, 220, 96, 34), true},
    {"air A 1", 0, Bounds(201, 325, 46, 74), true},
    {"roll land", 0, Bounds(199, 324, 50, 74), true},
    {"spark", 0, TRect{0, 0, 6, 6}, true},
    {"hud badge", 0, TRect{51, 498, 77, 511}, true},
    {"hud strip", 0, TRect{2, 500, 41, 510}, true},
    // sheet 1: normals, the throw, the spear, the roll and the neck-hanging throw
    {"stand A 1", 1, Bounds(0, 12, 58, 88), true},  // also the spear's stance
    {"stand A 2", 1, Bounds(58, 12, 76, 88), true},
    {"stand A 3", 1, Bounds(134, 12, 76, 88), true},
    {"neck throw end", 1, Bounds(0, 18, 58, 82), true},
    {"stand B 2", 1, Bounds(0, 116, 52, 84), true},
    {"stand B 3", 1, Bounds(53, 116, 80, 84), true},
    {"stand B 4", 1, Bounds(0, 216, 78, 84), true},
    {"stand C 1", 1, Bounds(212, 20, 64, 80), true},
    {"throw turn", 1, Bounds(215, 30, 60, 71), true},
    {"stand C 2", 1, Bounds(276, 20, 68, 80), true},
    {"throw carry", 1, Bounds(276, 23, 68, 77), true},
    {"stand C 3", 1, Bounds(342, 20, 76, 80), true},
    {"throw fling", 1, Bounds(343, 20, 77, 81), true},
    {"crouch A 1", 1, Bounds(2, 390, 48, 64), true},
    {"crouch A 2", 1, Bounds(0, 454, 72, 58), true},
    {"crouch B 1", 1, Bounds(50, 390, 52, 64), true},
    {"crouch B 2", 1, Bounds(72, 454, 58, 58), true},
    {"crouch B 3", 1, Bounds(102, 394, 54, 60), true},
    {"crouch C 1", 1, Bounds(158, 398, 46, 56), true},
    {"dual slash 4", 1, Bounds(158, 401, 47, 52), true},
    {"crouch C 2", 1, Bounds(206, 398, 60, 56), true},
    {"crouch C 3", 1, Bounds(266, 396, 74, 58), true},
    {"crouch C 4", 1, Bounds(130, 454, 102, 58), true},
    {"crouch C 5", 1, Bounds(232, 454, 88, 58), true},
    {"crouch C 6", 1, Bounds(320, 454, 56, 58), true},
    {"air A 2", 1, Bounds(133, 123, 71, 72), true},
    {"air B 1", 1, Bounds(204, 113, 69, 87), true},
    {"air B 2", 1, Bounds(273, 115, 82, 82), true},
    {"air B 3", 1, Bounds(422, 118, 88, 82), true},
    {"air B 4", 1, Bounds(355, 118, 67, 82), true},
    {"air C 1", 1, Bounds(3, 313, 42, 61), true},
    {"roll spin", 1, Bounds(2, 311, 44, 62), true},
    {"air slash fall", 1, Bounds(2, 310, 44, 66), true},
    {"air C 2", 1, Bounds(51, 312, 72, 71), true},
    {"air C 3", 1, Bounds(124, 312, 71, 72), true},
    {"spear 4", 1, Bounds(359, 322, 66, 78), true},
    {"neck throw dash", 1, Bounds(435, 216, 70, 84), true},
    {"neck throw grab", 1, Bounds(77, 214, 86, 86), true},
    {"neck throw run", 1, Bounds(162, 214, 96, 86), true},
    {"neck throw slow", 1, Bounds(360, 324, 66, 76), true},
    {"neck throw lift", 1, Bounds(258, 204, 64, 96), true},
    {"guard cancel end", 1, Bounds(258, 201, 64, 100), true},
    {"neck throw hang", 1, Bounds(320, 202, 52, 98), true},
    {"neck throw swing", 1, Bounds(372, 202, 64, 98), true},
    {"neck throw slam", 1, Bounds(194, 299, 106, 98), true},
    {"neck throw press", 1, Bounds(300, 299, 60, 98), true},
    {"neck throw rise", 1, Bounds(428, 312, 62, 88), true},
    // sheet 2: the throw's grab, the roll switch, the spear, the slashes, the counter, the super
    {"throw 1", 2, Bounds(339, 314, 56, 86), true},
    {"throw grab", 2, Bounds(259, 313, 80, 87), true},
    {"roll start", 2, Bounds(0, 120, 70, 80), true},
    {"roll light", 2, Bounds(69, 98, 64, 102), true},
    {"roll strong", 2, Bounds(132, 114, 84, 86), true},
    {"switch 1", 2, Bounds(216, 104, 62, 96), true},
    {"switch 2", 2, Bounds(278, 124, 64, 78), true},
    {"spear dash", 2, Bounds(0, 320, 60, 80), true},
    {"spear thrust 1", 2, Bounds(60, 320, 68, 80), true},
    {"spear thrust 2", 2, Bounds(192, 320, 68, 80), true},
    {"slash 0", 2, Bounds(0, 7, 70, 90), true},
    {"slash 1", 2, Bounds(70, 7, 80, 88), true},
    {"slash 2", 2, Bounds(150, 6, 100, 94), true},
    {"slash 3", 2, Bounds(249, 14, 66, 82), true},
    {"viper 1", 2, Bounds(0, 204, 62, 96), true},
    {"viper 2", 2, Bounds(62, 214, 88, 86), true},
    {"viper 3", 2, Bounds(148, 220, 82, 80), true},
    {"viper 4", 2, Bounds(228, 220, 66, 80), true},
    {"blast 1", 2, Bounds(0, 420, 74, 80), true},  // the counter's and the super's poses
    {"blast 2", 2, Bounds(73, 420, 76, 80), true},
    {"blast 3", 2, Bounds(149, 400, 82, 100), true},
    {"blast 4", 2, Bounds(294, 201, 64, 100), true},
    {"blast 5", 2, Bounds(232, 420, 72, 80), true},
    {"blast 6", 2, Bounds(315, 420, 74, 80), true},
    {"blast 7", 2, Bounds(391, 400, 98, 100), true},
    {"blast 8", 2, Bounds(361, 201, 66, 100), true},
    // sheet 3: the intro, the win pose and the release moves
    {"pose 1", 3, Bounds(0, 2, 42, 98), true},
    {"pose 2", 3, Bounds(42, 2, 44, 98), true},
    {"pose 3", 3, Bounds(86, 2, 44, 98), true},
    {"pose 4", 3, Bounds(132, 2, 44, 98), true},
    {"pose 5", 3, Bounds(174, 2, 68, 98), true},
    {"pose 6", 3, Bounds(240, 2, 64, 98), true},
    {"pose 7", 3, Bounds(303, 2, 44, 98), true},
    {"win", 3, Bounds(347, 2, 44, 98), true},
    // sheet 4: the sword trails
    {"trail A", 4, TRect{110, 39, 178, 80}, true},
    {"trail B", 4, TRect{178, 41, 254, 80}, true},
    {"trail C", 4, TRect{160, 1, 254, 38}, true},
    {"trail D", 4, TRect{0, 164, 75, 197}, true},
    {"glint", 4, TRect{2, 57, 26, 81}, true},
    {"air B trail 5", 4, TRect{49, 1, 99, 81}, true},
    {"air B trail 4", 4, TRect{145, 90, 226, 168}, true},
    {"air B trail 3", 4, TRect{72, 89, 144, 163}, true},
    {"air B trail 2", 4, TRect{1, 81, 72, 158}, true},
    {"air B trail 1", 4, TRect{2, 1, 48, 56}, true},
    {"air C trail 4", 4, TRect{0, 206, 92, 251}, true},
    {"air C trail 3", 4, TRect{164, 176, 254, 250}, true},
    // sheet 5: blades and dust
    {"air C trail 2", 5, TRect{0, 0, 91, 96}, true},
    {"air C trail 1", 5, TRect{98, 0, 165, 109}, true},
    {"dust 0", 5, TRect{102, 107, 158, 172}, true},
    {"dust 4", 5, TRect{144, 172, 215, 255}, true},
    {"dust 3", 5, TRect{74, 172, 144, 255}, true},
    {"dust 2", 5, TRect{170, 1, 255, 115}, true},
    {"dust 1", 5, TRect{1, 158, 74, 255}, true},
    {"thrust", 5, TRect{162, 116, 255, 156}, true},
    {"thrust tip", 5, TRect{217, 193, 255, 250}, true},
    // sheet 6: the EX thrust and the blast glows
    {"ex thrust 3", 6, TRect{0, 65, 74, 96}, true},
    {"ex thrust 2", 6, TRect{0, 35, 121, 65}, true},
    {"ex thrust 1", 6, TRect{0, 0, 125, 34}, true},
    {"blast glow", 6, TRect{1, 137, 63, 256}, true},
    {"pillar glow", 6, TRect{1, 137, 63, 251}, true},
    // sheet 7: the falling blade, the flames and the super's blast
    {"blade", 7, TRect{0, 80, 91, 255}, true},
    {"flame B", 7, TRect{0, 82, 92, 255}, true},
    {"flame A", 7, TRect{92, 80, 163, 255}, true},
    {"super blast", 7, TRect{160, 90, 255, 255}, true},
    // sheet 12: the cut-in face
    {"face", 12, TRect{0, 0, 256, 256}, true},
};

inline constexpr TSheetSize TsertoSheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {2, 512, 512}, {3, 512, 128},
                                                  {4, 256, 256}, {5, 256, 256}, {6, 256, 256}, {7, 256, 256},
                                                  {12, 256, 256}};

// The cell of a role; a missing role does not compile.
consteval TRect SertoCell(std::string_view role) { return CellOf(TsertoCellTable, role); }

// --- cycles and timelines as rows ----------------------------------------------------------
namespace serto_rows {

// Standing: six cells over 45 frames, then the cycle starts over.
inline constexpr int32_t StandLength = 45;
inline constexpr TCycleKey StandKeys[] = {{1, SertoCell("stand 1")},  {8, SertoCell("stand 2")},
                                          {15, SertoCell("stand 3")}, {22, SertoCell("stand 4")},
                                          {31, SertoCell("stand 5")}, {39, SertoCell("stand 6")}};
// Walking: six cells over 65 frames; backwards the same spans with the cells reversed.
inline constexpr int32_t WalkLength = 65;
inline constexpr TCycleKey WalkKeys[] = {{1, SertoCell("walk 1")},  {12, SertoCell("walk 2")},
                                         {23, SertoCell("walk 3")}, {34, SertoCell("walk 4")},
                                         {45, SertoCell("walk 5")}, {56, SertoCell("walk 6")}};
inline constexpr TCycleKey WalkBackKeys[] = {{1, SertoCell("walk 6")},  {12, SertoCell("walk 5")},
                                             {23, SertoCell("walk 4")}, {34, SertoCell("walk 3")},
                                             {45, SertoCell("walk 2")}, {56, SertoCell("walk 1")}};

// The intro: sheet 3 from frame 1, sheet 0 from frame 105.
inline constexpr TKeyCell IntroKeys[] = {
    {1, SertoCell("pose 1"), 3, 0},   {27, SertoCell("pose 2"), -1, 0},  {32, SertoCell("pose 7"), -1, 0},
    {36, SertoCell("pose 3"), -1, 0}, {53, SertoCell("pose 4"), -1, 0},  {58, SertoCell("pose 5"), -1, 11},
    {63, SertoCell("pose 6"), -1, 10}, {100, SertoCell("pose 1"), -1, 0}, {105, SertoCell("intro end"), 0, -2}};
inline constexpr TKeyCell WinKeys[] = {
    {24, SertoCell("pose 1"), 3, 0},  {30, SertoCell("pose 2"), -1, 0},  {36, SertoCell("pose 3"), -1, 0},
    {53, SertoCell("pose 4"), -1, 0}, {58, SertoCell("pose 5"), -1, 11}, {63, SertoCell("pose 6"), -1, 10},
    {120, SertoCell("win"), -1, 0}};

// --- the normals ------------------------------------------------------------------------
inline constexpr TKeyCell StandAKeys[] = {{1, SertoCell("stand A 1"), 1, 2},
                                          {4, SertoCell("stand A 2"), -1, 14},
                                          {8, SertoCell("stand A 3")},
                                          {16, SertoCell("stand A 1"), -1, 2}};
inline constexpr TRankKey StandARanks[] = {{8, 2}, {10, 1}};
inline constexpr int32_t StandAVoices[] = {1, 1, 6, -1};

inline constexpr TKeyCell StandBKeys[] = {{1, SertoCell("walk 1"), 0, 6},      {5, SertoCell("stand B 2"), 1},
                                          {8, SertoCell("stand B 3"), -1, 28}, {11, SertoCell("stand B 4")},
                                          {20, SertoCell("stand B 2"), -1, 6}, {24, SertoCell("walk 1"), 0}};
inline constexpr TRankKey StandBRanks[] = {{8, 5}, {11, 4}, {20, 3}};
inline constexpr int32_t StandBVoices[] = {1, 2, -1};

inline constexpr TKeyCell StandCKeys[] = {{1, SertoCell("stand C 1"), 1, -2},
                                          {11, SertoCell("stand C 2"), -1, 11},
                                          {14, SertoCell("stand C 3"), -1, 15},
                                          {30, SertoCell("stand A 1"), -1, 2}};
inline constexpr TRankKey StandCRanks[] = {{14, 7}, {18, 6}};

inline constexpr TKeyCell CrouchAKeys[] = {
    {1, SertoCell("crouch A 1"), 1, -5}, {5, SertoCell("crouch A 2"), -1, 10}, {11, SertoCell("crouch A 1"), -1, -5}};
inline constexpr TRankKey CrouchARanks[] = {{5, 3}, {11, 2}};
inline constexpr int32_t CrouchAVoices[] = {6, 1, -1, -1};

inline constexpr TKeyCell CrouchBKeys[] = {{1, SertoCell("crouch B 1"), 1, -2},
                                           {7, SertoCell("crouch B 2"), -1, 6},
                                           {11, SertoCell("crouch B 3"), -1, 2},
                                           {19, SertoCell("crouch A 1"), -1, -3}};
inline constexpr TRankKey CrouchBRanks[] = {{11, 5}};
inline constexpr int32_t CrouchBVoices[] = {2, 1, -1};

inline constexpr TKeyCell CrouchCKeys[] = {{1, SertoCell("crouch C 1"), 1, 0},   {7, SertoCell("crouch C 2"), -1, -6},
                                           {11, SertoCell("crouch C 3"), -1, 6}, {14, SertoCell("crouch C 4"), -1, 28},
                                           {18, SertoCell("crouch C 5"), -1, 36}, {28, SertoCell("crouch C 6"), -1, 16}};
inline constexpr TRankKey CrouchCRanks[] = {{18, 9}};
inline constexpr int32_t CrouchCVoices[] = {7, 5, 9, -1};

inline constexpr TKeyCell AirAKeys[] = {
    {1, SertoCell("air A 1"), 0}, {5, SertoCell("air A 2"), 1, 8}, {12, SertoCell("air A 1"), 0, 0}};
inline constexpr int32_t AirAVoices[] = {1, 3, -1};

inline constexpr TKeyCell AirBKeys[] = {{1, SertoCell("air B 1"), 1},
                                        {5, SertoCell("air B 2"), -1, 8},
                                        {9, SertoCell("air B 3"), -1, 16},
                                        {13, SertoCell("air B 4"), -1, 6}};
inline constexpr TRankKey AirBRanks[] = {{5, 6}};
inline constexpr int32_t AirBVoices[] = {3, 4, -1};

inline constexpr TKeyCell AirCKeys[] = {
    {1, SertoCell("air C 1"), 1}, {9, SertoCell("air C 2"), -1, 4}, {12, SertoCell("air C 3"), -1, 11}};
inline constexpr TRankKey AirCRanks[] = {{15, 9}};
inline constexpr int32_t AirCVoices[] = {5, 9, -1};

// Rows: boxes whose frame also sets the buffer window are spawned by the row; the
// others (placed by their own rule, or on a frame with no buffer) by the move's hook.
// The standing and air normals move by their tail on the frame they end too (past
// their last frame or on landing); the crouching ones do not move.
inline constexpr TNormalMove StandA = TailToTheEnd(
    {1, TNormalKind::Stand, TNormalTail::Stand, 12, 6, 3, 3, 0, 1.12f, 4, 1, 33, 52, 83, 9, 20, StandAKeys, StandARanks,
     StandAVoices});
inline constexpr TNormalMove StandB = TailToTheEnd(
    {2, TNormalKind::Stand, TNormalTail::Stand, 10, 9, 7, 4, 5, 1.0f, 0, 0, 0, 0, 0, 0, 28, StandBKeys, StandBRanks,
     StandBVoices});
inline constexpr TNormalMove StandC = TailToTheEnd(
    {3, TNormalKind::Stand, TNormalTail::Stand, 12, 12, 10, 5, 14, 0.7f, 0, 0, 0, 0, 0, 0, 35, StandCKeys, StandCRanks,
     {}});
inline constexpr TNormalMove CrouchA{4, TNormalKind::Crouch, TNormalTail::None, 9, 9, 4, 3, 0, 1.1f,
                                     5, 1, 25, 30, 0, 9, 18, CrouchAKeys, CrouchARanks, CrouchAVoices};
inline constexpr TNormalMove CrouchB{5, TNormalKind::Crouch, TNormalTail::None, 11, 11, 4, 4, 7, 1.0f,
                                     0, 0, 0, 0, 0, 0, 22, CrouchBKeys, CrouchBRanks, CrouchBVoices};
inline constexpr TNormalMove CrouchC{6, TNormalKind::Crouch, TNormalTail::None, 11, 12, 13, 5, 14, 0.84f,
                                     0, 0, 0, 0, 0, 0, 33, CrouchCKeys, CrouchCRanks, CrouchCVoices};
inline constexpr TNormalMove AirA = TailToTheEnd(
    {7, TNormalKind::Air, TNormalTail::Drift, 9, 15, 4, 3, 1, 1.1f, 0, 0, 0, 0, 0, 0, 17, AirAKeys, {}, AirAVoices});
inline constexpr TNormalMove AirB = TailToTheEnd(
    {8, TNormalKind::Air, TNormalTail::Drift, 11, 15, 4, 4, 5, 1.0f, 0, 0, 0, 0, 0, 0, 22, AirBKeys, AirBRanks,
     AirBVoices});
inline constexpr TNormalMove AirC = TailToTheEnd(
    {9, TNormalKind::Air, TNormalTail::Drift, 12, 15, 12, 5, 9, 0.9f, 0, 0, 0, 0, 0, 0, 33, AirCKeys, AirCRanks,
     AirCVoices});

}  // namespace serto_rows

// --- the specials, the super and the release moves: cells by frame ------------------------
namespace serto_rows {

// The guard cancel (105).
inline constexpr TKeyCell GuardCancelKeys[] = {
    {1, SertoCell("blast 1"), 2},           {6, SertoCell("blast 2")},
    {16, SertoCell("blast 3")},             {20, SertoCell("blast 4"), -1, -9},
    {47, SertoCell("guard cancel end"), 1, -4}, {53, SertoCell("neck throw end")}};

// The roll switch (21-23): the start, the roll's spin and its end; the switch from 101.
// Frame 15's cell and frame 30's depend on the move and the catch.
inline constexpr TKeyCell RollKeys[] = {{1, SertoCell("prejump"), 0, -4},  {7, SertoCell("roll start"), 2, -10},
                                        {35, SertoCell("roll spin"), 1, 0}, {50, SertoCell("roll end"), 0, 0},
                                        {101, SertoCell("switch 1"), 2, 0}, {106, SertoCell("switch 2"), -1, 0}};

// The neck-hanging throw (24-26): the dash, the light throw from 101 and the medium
// and EX throw from 201.
inline constexpr TKeyCell NeckThrowKeys[] = {
    {1, SertoCell("neck throw 1"), 0, -4},       {5, SertoCell("neck throw 2"), -1, -9},
    {8, SertoCell("neck throw dash"), 1, -12},   {15, SertoCell("neck throw grab"), -1, 4},
    {29, SertoCell("neck throw run"), -1, 8},    {42, SertoCell("neck throw slow"), -1, 1},
    {101, SertoCell("neck throw run"), -1, 8},   {105, SertoCell("neck throw lift"), -1, 9},
    {110, SertoCell("neck throw hang"), -1, 9},  {123, SertoCell("neck throw swing"), -1, 9},
    {128, SertoCell("neck throw slam"), -1, -9}, {132, SertoCell("neck throw press"), -1, -12},
    {142, SertoCell("neck throw rise"), -1, 9},  {148, SertoCell("neck throw end"), -1, 4},
    {201, SertoCell("neck throw run"), -1, 8},   {205, SertoCell("neck throw lift"), -1, 9},
    {210, SertoCell("neck throw hang"), -1, 9},  {226, SertoCell("neck throw swing"), -1, 9},
    {231, SertoCell("neck throw slam"), -1, -9}, {235, SertoCell("neck throw press"), -1, -12},
    {245, SertoCell("neck throw rise"), -1, 9},  {251, SertoCell("neck throw end"), -1, 4}};

// The thousand spear (27-29) and the dual slash from 101 (its first cells keep the
// sheet the spear showed last; its last is on sheet 1).
inline constexpr TKeyCell SpearKeys[] = {
    {1, SertoCell("stand A 1"), 1, 0},        {4, SertoCell("spear 4"), 1},
    {9, SertoCell("spear dash"), 2},          {20, SertoCell("spear thrust 1"), -1, 4},
    {23, SertoCell("spear dash"), -1, 0},     {26, SertoCell("spear thrust 2"), -1, 4},
    {29, SertoCell("spear dash"), -1, 0},     {32, SertoCell("spear thrust 2"), -1, 4},
    {35, SertoCell("spear dash"), -1, 0},     {38, SertoCell("spear thrust 1"), -1, 4},
    {41, SertoCell("spear dash"), -1, 0},     {44, SertoCell("spear thrust 2"), -1, 4},
    {48, SertoCell("spear dash"), -1, 0},     {64, SertoCell("stand A 1"), 1, 2},
    {105, SertoCell("slash 1"), -1},          {110, SertoCell("slash 2"), -1, 18},
    {117, SertoCell("slash 3"), -1, 3},       {124, SertoCell("dual slash 4"), 1}};

// The thrusts of the spear: frame, height above the feet, angle in turns.
struct TSpearThrust {
  int32_t Frame;
  int32_t Rise;
  float Angle;
};
inline constexpr TSpearThrust SpearThrusts[] = {
    {20, 53, 0.0f}, {26, 35, 0.065f}, {32, 71, -0.065f}, {38, 40, 0.04f}, {44, 61, -0.02f}};

// The air slash (30-32): move 30's slash, the aimed strike of 31 and 32, the fall.
inline constexpr TKeyCell AirSlashKeys[] = {
    {9, SertoCell("viper 2")},             {14, SertoCell("viper 3"), -1, 6},
    {19, SertoCell("viper 4"), -1, 14},    {154, SertoCell("slash 2"), -1, 18},
    {159, SertoCell("slash 3"), -1, 3},    {237, SertoCell("air slash fall"), 1},
    {242, SertoCell("air slash end"), 0}};

// The super (66): the start, the flash, and the five passes of frames 49-78.
inline constexpr TKeyCell SuperKeys[] = {
    {1, SertoCell("super 1"), 0},         {5, SertoCell("blast 1"), 2},
    {49, SertoCell("blast 2"), -1, 0},    {53, SertoCell("blast 3")},
    {57, SertoCell("blast 4"), -1, -9},   {62, SertoCell("blast 5"), -1, 0},
    {66, SertoCell("blast 6")},           {70, SertoCell("blast 7")},
    {75, SertoCell("blast 8"), -1, -13}};

// The release toggle (111) and the super release (112).
inline constexpr TKeyCell ReleaseToggleKeys[] = {
    {1, SertoCell("pose 1"), 3, 0}, {4, SertoCell("pose 3"), -1, 0}, {12, SertoCell("pose 2"), -1, 0}};
inline constexpr TKeyCell SuperReleaseKeys[] = {{1, SertoCell("pose 1"), 3, 0},
                                                {6, SertoCell("pose 2"), -1, 0},
                                                {10, SertoCell("pose 3"), -1, 0},
                                                {40, SertoCell("pose 2"), -1, 0}};

}  // namespace serto_rows
