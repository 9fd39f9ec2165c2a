// Tchako2's data: the files her constructor opens (other entries of Tchako's archive
// "04.nrla", ten effect waves, Tchako's voices), her constant block and her cell table.
//
// Her cell table holds the pictures of her own poses and effects, by role, with the
// sheet slot and rectangle (left, top, right, bottom); every rectangle is the game's
// own. The states, normals and throw she shares with Tchako show Tchako's cells
// (TchakoCellTable) on her body sheets, so her fixture body sheets draw both tables.
// Body sheets are 0, 1, 2 and 7, effect sheets 3 to 6, the cut-in face 12; sheets 5,
// 6, 7 and the face are Tchako's pictures.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/tchako/tchako_data.h"

inline constexpr TSheetEntry Tchako2SheetEntries[] = {
    {0, "bm040E.bmp", true},   {1, "bm041E.bmp", true}, {2, "bm042E.bmp", true},
    {3, "bm045ex.bmp", false}, {4, "bm046ex.bmp", false}, {5, "bm047.bmp", false},
    {6, "bm048.bmp", false},   {7, "bm043.bmp", true},  {12, "04face1.bmp", false}};

// The sheets that are hers alone (the rest are Tchako's pictures).
inline constexpr TSheetEntry Tchako2OwnSheetEntries[] = {{0, "bm040E.bmp", true},
                                                         {1, "bm041E.bmp", true},
                                                         {2, "bm042E.bmp", true},
                                                         {3, "bm045ex.bmp", false},
                                                         {4, "bm046ex.bmp", false}};

// Effect waves by slot, loaded from the data folder; the routines name them by file.
inline constexpr std::pair<int32_t, const char*> Tchako2EffectWaves[] = {
    {2, "wslash01.wav"}, {3, "wbom09.wav"},  {4, "wthund2.wav"},  {5, "BoomB@11.wav"}, {6, "mecha07.wav"},
    {7, "wshine.wav"},   {8, "wice1.wav"},   {9, "freeze04.wav"}, {10, "air02.wav"},   {11, "Explos.wav"}};

// Tchako's archive and voices with her own sheets and waves.
inline constexpr TFighterFiles Tchako2Files{TchakoArchive,      TchakoPaletteEntry, Tchako2SheetEntries,
                                             Tchako2EffectWaves, TchakoVoiceArchive, TchakoVoices};

// The constant block her constructor writes into her player record: Tchako's with her
// own reaches, move choices and costs, and no EX for her first special slot.
inline constexpr TConstantBlock Tchako2Constants = [] {
  TConstantBlock c = TchakoConstants;
  c.NormalReach = {0, 50, 57, 78, 47, 68, 73, 60, 45, 49};
  c.SpecialReach = {{{}, {0, 999, 999, 999}, {0, 999, 999, 999}, {0, 90, 90, 999}}};
  c.AiMoveChoices = {0, 24, 22, 27, 27, 28, 24};
  SetSpecialCosts(c, {{20000, 20000, 40000}, {28000, 28000, 38000}, {30000, 30000, 42000}});
  c.SpecialHasEx[1] = 0;
  return c;
}();

inline constexpr TSheetSize Tchako2SheetSizes[] = {
    {0, 512, 512}, {1, 512, 512}, {2, 512, 512}, {3, 256, 256}, {4, 256, 256}, {7, 512, 512}};

// The names her specials and super show on the result screen.
inline constexpr const char* Chako2NameFog = "アイスフォーガス";
inline constexpr const char* Chako2NameMonolith = "アイスモノリス";
inline constexpr const char* Chako2NameLight = "ラピッドライト";
inline constexpr const char* Chako2NameExLight = "EXラピッドライト";
inline constexpr const char* Chako2NameSummon = "神風召喚α";
inline constexpr const char* Chako2NameSuper = "アストラルフレア";

inline constexpr TCellRole Tchako2CellTable[] = {
    // sheet 0
    {"idle 1", 0, ChakoBounds(46, 8, 48, 92), true},  // also the fighter base's default cell
    {"idle 2", 0, ChakoBounds(92, 8, 54, 92), true},
    {"idle 3", 0, ChakoBounds(148, 8, 50, 92), true},
    {"idle 4", 0, ChakoBounds(199, 8, 48, 92), true},
    {"idle 5", 0, ChakoBounds(248, 8, 48, 92), true},
    {"idle 6", 0, ChakoBounds(296, 8, 46, 92), true},
    {"idle 7", 0, ChakoBounds(0, 8, 46, 92), true},
    {"blink 1", 0, ChakoBounds(340, 8, 54, 92), true},
    {"blink 2", 0, ChakoBounds(395, 8, 50, 92), true},
    {"walk back 1", 0, ChakoBounds(0, 320, 62, 80), true},
    {"walk back 2", 0, ChakoBounds(62, 320, 60, 80), true},
    {"walk back 3", 0, ChakoBounds(122, 320, 60, 80), true},
    {"walk back 4", 0, ChakoBounds(182, 320, 62, 80), true},
    {"walk back 5", 0, ChakoBounds(244, 320, 52, 80), true},
    {"walk back 6", 0, ChakoBounds(450, 20, 58, 80), true},
    {"fade", 0, ChakoBounds(449, 25, 59, 76), true},
    {"stand guard", 0, ChakoBounds(351, 215, 50, 86), true},
    {"dive start", 0, ChakoBounds(200, 410, 51, 62), true},
    {"light start", 0, ChakoBounds(302, 215, 44, 86), true},
    {"release start", 0, ChakoBounds(301, 214, 42, 86), true},
    // sheet 1
    {"fade start", 1, ChakoBounds(469, 118, 43, 82), true},
    {"landing", 1, ChakoBounds(426, 214, 67, 87), true},  // the jump, the air jump and bsLanding
    {"intro landing", 1, ChakoBounds(428, 215, 66, 86), true},
    {"jab 1", 1, ChakoBounds(332, 8, 56, 92), true},
    {"jab 2", 1, ChakoBounds(0, 8, 70, 92), true},
    {"jab 3", 1, ChakoBounds(69, 8, 70, 92), true},
    {"jab 4", 1, ChakoBounds(138, 8, 60, 92), true},
    {"jab 5", 1, ChakoBounds(198, 8, 70, 92), true},
    {"jab 6", 1, ChakoBounds(267, 8, 66, 92), true},
    {"breath 1", 1, ChakoBounds(0, 108, 47, 92), true},
    {"breath 2", 1, ChakoBounds(46, 108, 52, 92), true},
    {"blade 1", 1, ChakoBounds(98, 115, 54, 85), true},
    {"blade 2", 1, ChakoBounds(152, 115, 55, 85), true},
    {"blade 3", 1, ChakoBounds(208, 115, 57, 85), true},
    {"blade 4", 1, ChakoBounds(263, 115, 60, 85), true},
    {"blade 5", 1, ChakoBounds(322, 115, 73, 85), true},
    {"blade 6", 1, ChakoBounds(395, 115, 72, 85), true},
    {"shards 1", 1, ChakoBounds(382, 316, 65, 82), true},
    {"shards 2", 1, ChakoBounds(446, 312, 66, 88), true},
    {"light raise", 1, ChakoBounds(1, 121, 46, 80), true},
    {"monolith 1", 1, ChakoBounds(2, 318, 46, 82), true},
    {"monolith 2", 1, ChakoBounds(381, 321, 66, 78), true},
    {"monolith 3", 1, ChakoBounds(448, 311, 64, 88), true},
    {"fog 1", 1, ChakoBounds(466, 116, 45, 84), true},
    {"fog 2", 1, ChakoBounds(207, 118, 56, 82), true},
    {"fog 3", 1, ChakoBounds(221, 218, 60, 82), true},
    {"fog 4", 1, ChakoBounds(0, 218, 74, 82), true},
    {"fog 5", 1, ChakoBounds(74, 213, 78, 87), true},
    {"fog 6", 1, ChakoBounds(151, 213, 72, 87), true},
    {"fog 7", 1, ChakoBounds(280, 213, 72, 87), true},
    {"fog 8", 1, ChakoBounds(350, 213, 72, 87), true},
    {"fog landing", 1, ChakoBounds(426, 215, 67, 85), true},
    {"air burst 1", 1, ChakoBounds(1, 317, 48, 83), true},
    {"air burst 2", 1, ChakoBounds(382, 321, 66, 76), true},
    {"air burst 3", 1, ChakoBounds(445, 313, 67, 86), true},
    // sheet 2
    {"air burst start", 2, ChakoBounds(400, 210, 50, 91), true},
    {"fade end", 2, ChakoBounds(360, 331, 50, 70), true},
    {"spike 1", 2, ChakoBounds(0, 103, 60, 53), true},
    {"spike 2", 2, ChakoBounds(60, 103, 66, 53), true},
    {"spike 3", 2, ChakoBounds(0, 160, 72, 53), true},
    {"spike 4", 2, ChakoBounds(79, 160, 56, 53), true},
    {"throw land", 2, ChakoBounds(3, 103, 57, 54), true},
    {"dive 1", 2, ChakoBounds(263, 106, 47, 89), true},
    {"dive 2", 2, ChakoBounds(198, 103, 66, 96), true},
    {"dive land 1", 2, ChakoBounds(304, 334, 56, 67), true},
    {"dive land 2", 2, ChakoBounds(361, 332, 50, 69), true},
    // sheet 7 (Tchako's picture)
    {"burst start", 7, ChakoBounds(40, 213, 41, 88), true},
    {"burst 1", 7, ChakoBounds(0, 117, 52, 84), true},
    {"burst 2", 7, ChakoBounds(51, 118, 65, 83), true},
    {"burst 3", 7, ChakoBounds(116, 116, 55, 85), true},
    {"burst 4", 7, ChakoBounds(352, 116, 44, 85), true},
    // sheet 3: ice and frost
    {"breath puff", 3, TRect{124, 209, 183, 255}, true},
    {"breath", 3, TRect{0, 234, 50, 252}, true},  // also the ice shard
    {"ice blade 1", 3, TRect{0, 166, 38, 225}, true},
    {"ice blade 2", 3, TRect{0, 119, 80, 164}, true},
    {"ice blade 3", 3, TRect{1, 2, 105, 35}, true},
    {"ice blade 4", 3, TRect{1, 35, 106, 74}, true},
    {"ice blade 5", 3, TRect{4, 76, 50, 113}, true},
    {"ice blade 6", 3, TRect{62, 76, 110, 111}, true},
    {"spike", 3, TRect{39, 166, 97, 230}, true},  // grows from its top: (39, 166) to (97, bottom)
    {"sparkle", 3, TRect{128, 130, 157, 160}, true},
    {"dust 1", 3, TRect{99, 213, 108, 222}, true},
    {"dust 2", 3, TRect{111, 213, 121, 223}, true},
    {"frost wave 1", 3, TRect{104, 166, 146, 206}, true},
    {"frost wave 2", 3, TRect{205, 214, 252, 253}, true},
    {"chip 1", 3, TRect{113, 65, 132, 89}, true},
    {"chip 2", 3, TRect{112, 91, 134, 116}, true},
    {"fog puff", 3, TRect{85, 124, 125, 163}, true},
    {"light column", 3, TRect{110, 0, 199, 64}, true},
    {"light ray", 3, TRect{55, 231, 120, 255}, true},
    {"pillar", 3, TRect{159, 62, 252, 182}, true},  // grows from its top: (159, 62) to (252, bottom)
    {"pillar foot", 3, TRect{157, 182, 253, 209}, true},
    // sheet 4
    {"spike flash", 4, TRect{193, 1, 245, 47}, true},
    {"pillar side", 4, TRect{5, 2, 79, 65}, true},  // grows from its top: (5, 2) to (79, bottom)
    {"frost mote", 4, TRect{85, 2, 187, 35}, true},
    {"monolith", 4, TRect{3, 2, 81, 67}, true},  // rises from its right edge: (81 − w, 2) to (81, 2 + h)
    {"flare", 4, TRect{0, 156, 204, 255}, true},
    {"flare streak", 4, TRect{226, 161, 245, 253}, true},
    {"flare spark", 4, TRect{2, 71, 44, 113}, true},
};

// The cell of `role` in her table; a missing role does not compile.
consteval TRect Chako2Cell(std::string_view role) { return CellOf(Tchako2CellTable, role); }

// Normals 4 and 5 (EndFrame: the last frame before the one that ends the move):
// Tchako's crouching light as it is, her crouching medium with more charge and a
// shorter startup.
inline constexpr TNormalMove Chako2CrouchB = [] {
  TNormalMove m = ChakoCrouchB;
  m.Charge = 6;
  m.Startup = 4;
  return m;
}();

// The summon's cells by frame: Tchako's, a frame later and quicker to recover.
inline constexpr TKeyCell Chako2SummonKeys[] = {
    {1, ChakoCell("summon stand"), 0},  {6, ChakoCell("summon 1"), 2, 5}, {12, ChakoCell("summon 2"), -1, 10},
    {18, ChakoCell("summon 3")},        {24, ChakoCell("summon 4")},      {30, ChakoCell("summon 5")},
    {55, ChakoCell("summon 1"), -1, 5}, {61, ChakoCell("summon stand"), 0, 0}};

// The stance of her motion command: Tchako's, leaning one pixel forward on frames 15,
// 26 and 35.
inline constexpr TKeyCell Chako2StanceKeys[] = {
    {1, ChakoCell("stance 1"), 7},        {5, ChakoCell("stance 2")},           {9, ChakoCell("stance 3"), -1, -1},
    {15, ChakoCell("stance 4"), -1, 1},   {26, ChakoCell("stance 5"), -1, 1},   {30, ChakoCell("stance 6"), -1, 4},
    {35, ChakoCell("stance 7"), -1, 1},   {101, ChakoCell("charge 1"), -1, -1}, {104, ChakoCell("stance 3")},
    {107, ChakoCell("stance 4")},         {112, ChakoCell("stance 3")},         {115, ChakoCell("stance 8")},
    {201, ChakoCell("charge 1"), -1, -1}, {207, ChakoCell("charge 2"), -1, 1},  {213, ChakoCell("charge 3"), -1, 0},
    {217, ChakoCell("charge 4"), -1, 1},  {246, ChakoCell("charge 5"), -1, 2},  {250, ChakoCell("charge 6")},
    {261, ChakoCell("charge 5")},         {268, ChakoCell("stance 8")}};
