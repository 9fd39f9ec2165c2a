// Tsoma's data: the files his constructor opens (sheets of "10.nrla", four effect
// waves, the voices of "10v.nrla"), his constant block and his cell table.
//
// The cell table holds every picture his states and moves show, by role, with its
// sheet slot and rectangle (left, top, right, bottom); every rectangle is the game's
// own. Body sheets are 0 to 2 (selected by SheetIndex; sheet 0 also holds the HUD
// pieces and the knife), effect sheets 4 and 5, the cut-in face 12; slot 3 stays
// empty. The code takes its cells from here and the fixture data builder draws the
// sheets from the same table.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/common/frame_rows.h"
#include "fighters/common/rows.h"

// Describes one fighter entirely as compile-time data: the files to load, the constants for his
// moves, the rectangles of his pictures and the timing of his normals. SomaCell turns a role name
// into a rectangle while compiling, so the key tables hold finished rectangles and a misspelt role
// stops the build. Each normal's row points to its key and rank tables, MoveTable in the source
// file registers the rows, and NormalFrame adds what they do not hold. Rows and NormalFrame share
// frame numbers, so a frame moved in one must be moved in the other. Sheet slots likewise tie the
// file list, the cells and the keys together.
inline constexpr const char* TsomaArchive = "10.nrla";
inline constexpr const char* TsomaPaletteEntry = "bm10~.bmp";  // the alternate colours
inline constexpr const char* TsomaVoiceArchive = "10v.nrla";

// The first number is the slot that cells and keys refer to, not a position in the list, which is
// why 4 can follow 2. The same six slots must appear in TsomaSheetSizes, and a cell that names
// another slot would have no picture behind it. The flag is set for the body sheets 0 to 2 alone.
inline constexpr TSheetEntry TsomaSheetEntries[] = {{0, "bm100.bmp", true},   {1, "bm101.bmp", true},
                                                    {2, "bm102.bmp", true},   {4, "bm105.bmp", false},
                                                    {5, "bm106.bmp", false},  {12, "10face1.bmp", false}};

// Effect waves by slot; the routines name them by these names.
inline constexpr const char* SomaWaveMecha = "dat\\mecha07.wav";
// AirKnifeFrame plays this once on frame 15 for both knives it throws there, not once per knife.
inline constexpr const char* SomaWaveKnives = "dat\\wice1.wav";  // knife throws
inline constexpr const char* SomaWaveBomb = "dat\\bom04a.wav";   // explosions
inline constexpr const char* SomaWaveToss = "dat\\don13_a.wav";  // the floating bomb's toss
inline constexpr std::pair<int32_t, const char*> TsomaEffectWaves[] = {
    {2, SomaWaveMecha}, {3, SomaWaveKnives}, {4, SomaWaveBomb}, {5, SomaWaveToss}};

// Voice number and entry of "10v.nrla", in loading order (19, 20, 30 and 33 have none).
inline constexpr std::pair<int32_t, const char*> TsomaVoices[] = {
    {1, "hia.wav"},         {2, "hia2.wav"},        {3, "ora.wav"},           {4, "horayo.wav"},
    {5, "uraa.wav"},        {6, "hihhi.wav"},       {7, "syaa.wav"},          {8, "gatu.wav"},
    {9, "ugu.wav"},         {10, "ugua.wav"},       {11, "tuu.wav"},          {12, "guhaa.wav"},
    {13, "kusso.wav"},      {14, "tteena.wav"},     {15, "amaize.wav"},       {16, "dokomite.wav"},
    {17, "bukkorosu.wav"},  {18, "tikusho.wav"},    {21, "tobitire.wav"},     {22, "kottida.wav"},
    {23, "soraa.wav"},      {24, "uketore.wav"},    {25, "kokoda.wav"},       {26, "atokatamo.wav"},
    {27, "kesiteyaru.wav"}, {28, "joutouda.wav"},   {29, "hihhihhi.wav"},     {31, "inotigoiwo.wav"},
    {32, "kirainanda.wav"}, {34, "hyahahaha1.wav"}, {35, "hyahahaha2.wav"},   {36, "soryasinusika.wav"}};

// The members are filled by position. The archive and the palette entry are both plain strings, so
// swapping them would still compile and only show up when the files are opened. The voice archive
// has to stand before the voices for the same reason of order.
inline constexpr TFighterFiles TsomaFiles{TsomaArchive,  TsomaPaletteEntry, TsomaSheetEntries,
                                          TsomaEffectWaves, TsomaVoiceArchive, TsomaVoices};

// The constant block his constructor writes into his player record. Slot 3 (the
// floating bomb) has no EX version: button C requests move 29 like A and B and pays
// as much.
inline constexpr TConstantBlock TsomaConstants = [] {
  // Starts from the shared block, so a field or element not assigned below keeps its base value.
  TConstantBlock c = BaseConstants();
  // One row for each special slot 1 to 3, with the buttons A, B and C across. In slot 1, A and B
  // cost 21000 and C costs 36000. The third row is flat, which goes with the cleared
  // SpecialHasEx[3] below; change the two together.
  SetSpecialCosts(c, {{21000, 21000, 36000}, {24000, 24000, 36000}, {24000, 24000, 24000}});
  // Only element 1 is replaced; the other elements of SuperCost stay as BaseConstants left them.
  c.SuperCost[1] = 50000;
  // The index is the special slot, counted from 1, so element 0 is a filler. The value is the
  // first move of a group of three in MoveTable: slot 2 gives 24, and the group runs to 26. A
  // number entered here needs its rows in that table.
  c.GroundSpecial = {0, 21, 24, 27, 0, 0};
  // Indexed like GroundSpecial. Slots 2 and 3 name the same moves as on the ground, so the
  // routines for 24 to 29 must cope with starting in the air as well as standing.
  c.AirSpecial = {0, 0, 24, 27, 0, 0};  // the vanishing hop only on the ground
  // The index is the slot number, not a zero-based position: 3 is the group that starts at move
  // 27.
  c.SpecialHasEx[3] = 0;
  // Indexed by move number, with element 0 as filler: standing A (move 1) has 54, standing C (move
  // 3) has 82, the largest, and air C (move 9) has 52. The air knife toss, move 11, lies beyond
  // the end of this list.
  c.NormalReach = {0, 54, 80, 82, 54, 62, 78, 57, 67, 52};
  // The first index is the slot and the second the button, both counted from 1, so the empty first
  // row and the leading zeros are fillers. Slot 1 reads 0 for A, 90 for B and 120 for C, while
  // slots 2 and 3 hold one value for all their buttons.
  c.SpecialReach = {{{}, {0, 0, 90, 120}, {0, 999, 999, 999}, {0, 0, 0, 0}}};
  // After the leading 0 these are move numbers, with repeats: 27 stands once, 24 three times and
  // 25 twice. The group from 21 to 23 is not among them, nor is 26.
  c.AiMoveChoices = {0, 27, 24, 25, 24, 25, 24};
  // The lambda is called on the spot to initialise a constexpr object, so everything it does,
  // BaseConstants and SetSpecialCosts included, must be possible during compilation.
  return c;
}();

// Within a sheet a later cell is drawn over an earlier one where two share a region.
inline constexpr TCellRole TsomaCellTable[] = {
    // sheet 0: neutral, movement, guard and damage poses, HUD, the knife
    {"default", 0, Bounds(1, 4, 48, 96), true},  // the fighter base's default cell
    {"stand 1", 0, Bounds(0, 6, 50, 94), true},
    {"stand 2", 0, Bounds(50, 6, 50, 94), true},
    {"stand 3", 0, Bounds(100, 6, 50, 94), true},
    {"stand 4", 0, Bounds(150, 6, 50, 94), true},
    {"walk 1", 0, Bounds(0, 106, 48, 94), true},
    {"walk 2", 0, Bounds(48, 106, 48, 94), true},
    {"walk 3", 0, Bounds(98, 106, 46, 94), true},
    {"walk 4", 0, Bounds(142, 106, 42, 94), true},
    {"crouch down 1", 0, Bounds(186, 118, 50, 82), true},
    {"back dash end", 0, Bounds(186, 120, 52, 80), true},
    {"air recovery", 0, Bounds(185, 116, 52, 85), true},
    {"super release 1", 0, Bounds(186, 116, 52, 85), true},
    {"crouch down 2", 0, Bounds(243, 128, 54, 72), true},
    {"landing", 0, Bounds(244, 132, 54, 68), true},
    {"slide", 0, Bounds(240, 125, 59, 75), true},
    {"get up 2", 0, Bounds(242, 130, 56, 70), true},
    {"back dash hop", 0, Bounds(301, 126, 53, 74), true},
    {"crouch", 0, Bounds(464, 138, 44, 62), true},
    {"get up 1", 0, Bounds(464, 139, 45, 61), true},
    {"lying launch", 0, Bounds(358, 173, 100, 27), true},
    {"lying down", 0, Bounds(359, 137, 96, 27), true},
    {"high hit 1", 0, Bounds(0, 206, 50, 94), true},
    {"high hit 2", 0, Bounds(55, 214, 59, 86), true},
    {"body hit 1", 0, Bounds(205, 212, 51, 88), true},
    {"down tumble 1", 0, Bounds(205, 213, 51, 87), true},
    {"thrown short", 0, Bounds(205, 212, 51, 58), true},
    {"body hit 2", 0, Bounds(257, 219, 50, 81), true},
    {"down tumble 2", 0, Bounds(257, 219, 52, 81), true},
    {"dash start", 0, Bounds(370, 206, 50, 94), true},
    {"stand guard", 0, Bounds(370, 205, 48, 95), true},
    {"dash end", 0, Bounds(312, 218, 58, 82), true},
    {"flip front", 0, Bounds(57, 304, 50, 96), true},
    {"jump rise", 0, Bounds(108, 304, 46, 96), true},
    {"airborne", 0, Bounds(109, 304, 46, 96), true},  // the fighter base's airborne cell
    {"prejump", 0, Bounds(155, 310, 49, 91), true},
    {"jump fall", 0, Bounds(156, 312, 48, 88), true},
    {"flip roll", 0, Bounds(3, 328, 56, 72), true},
    {"flip back 1", 0, Bounds(205, 312, 58, 88), true},
    {"flip back 2", 0, Bounds(264, 304, 44, 96), true},
    {"dash fly 1", 0, Bounds(309, 312, 78, 78), true},
    {"dash fly 2", 0, Bounds(389, 322, 78, 78), true},
    {"launched", 0, Bounds(0, 413, 51, 87), true},
    {"thrown tumble", 0, Bounds(55, 412, 72, 71), true},
    {"tumble", 0, Bounds(54, 412, 73, 71), true},
    {"crouch guard", 0, Bounds(251, 451, 44, 60), true},
    {"crouch hit 1", 0, Bounds(302, 450, 44, 62), true},
    {"crouch hit 2", 0, Bounds(308, 390, 57, 58), true},
    {"air C 1", 0, Bounds(449, 3, 63, 79), true},
    {"air C 2", 0, Bounds(452, 82, 60, 48), true},
    {"air knife 5", 0, Bounds(157, 309, 46, 91), true},
    {"knife", 0, TRect{4, 308, 36, 313}, true},
    {"vanish 1", 0, Bounds(243, 129, 54, 71), true},
    {"flip 2", 0, Bounds(243, 129, 56, 72), true},
    {"vanish 2", 0, Bounds(130, 423, 55, 77), true},
    {"jackknife 1", 0, Bounds(127, 432, 56, 69), true},
    {"jackknife stop", 0, Bounds(128, 430, 57, 70), true},
    {"vanish rise", 0, Bounds(188, 411, 49, 89), true},
    {"jackknife turn", 0, Bounds(190, 410, 48, 91), true},
    {"vanish fall", 0, Bounds(157, 311, 47, 89), true},
    {"vanish ex 4", 0, Bounds(156, 312, 46, 89), true},
    {"flip 1", 0, Bounds(154, 311, 50, 90), true},
    {"flip 3", 0, Bounds(3, 327, 56, 74), true},
    {"jackknife dash", 0, Bounds(390, 320, 78, 81), true},
    {"super dash", 0, Bounds(389, 321, 78, 79), true},
    {"hud badge", 0, TRect{51, 498, 77, 511}, true},
    {"hud strip", 0, TRect{2, 500, 41, 510}, true},
    // sheet 1: the normals
    {"stand A 1", 1, Bounds(0, 0, 50, 100), true},
    {"stand A 2", 1, Bounds(50, 0, 74, 100), true},
    {"stand A 3", 1, Bounds(124, 0, 62, 100), true},
    {"stand B 1", 1, Bounds(185, 10, 62, 90), true},
    {"stand B 2", 1, Bounds(247, 10, 84, 90), true},
    {"stand B 3", 1, Bounds(330, 0, 68, 100), true},
    {"stand B 4", 1, Bounds(400, 0, 68, 100), true},
    {"stand C 1", 1, Bounds(0, 100, 44, 100), true},
    {"stand C 2", 1, Bounds(44, 100, 56, 100), true},
    {"stand C 3", 1, Bounds(100, 110, 88, 90), true},
    {"stand C 4", 1, Bounds(188, 110, 88, 90), true},
    {"air A 1", 1, Bounds(2, 206, 66, 94), true},
    {"air A 2", 1, Bounds(68, 208, 72, 92), true},
    {"air A 3", 1, Bounds(142, 212, 54, 88), true},
    {"air knife 0", 1, Bounds(143, 212, 51, 88), true},
    {"air B 1", 1, Bounds(198, 217, 52, 82), true},
    {"air knife 4", 1, Bounds(199, 216, 51, 85), true},
    {"air B 2", 1, Bounds(251, 218, 44, 82), true},
    {"air B 3", 1, Bounds(295, 222, 80, 76), true},
    {"air C 3", 1, Bounds(376, 237, 40, 62), true},
    {"air C 4", 1, Bounds(419, 205, 90, 94), true},
    {"air C 5", 1, Bounds(423, 118, 88, 84), true},
    {"crouch B 2", 1, Bounds(48, 299, 61, 68), true},
    {"crouch A 1", 1, Bounds(0, 302, 44, 62), true},
    {"crouch A 2", 1, Bounds(0, 369, 72, 60), true},
    {"crouch C 1", 1, Bounds(110, 300, 50, 68), true},
    {"crouch C 3", 1, Bounds(159, 300, 50, 84), true},
    {"crouch C 2", 1, Bounds(109, 370, 46, 88), true},
    {"crouch C 4", 1, Bounds(185, 420, 86, 80), true},
    {"crouch C 5", 1, Bounds(107, 461, 76, 50), true},
    {"crouch B 3", 1, Bounds(51, 433, 49, 66), true},
    {"crouch B 1", 1, Bounds(0, 437, 44, 62), true},
    {"vanish ex 5", 1, Bounds(198, 218, 52, 81), true},
    {"super 63", 1, Bounds(331, 8, 67, 92), true},
    {"super 65", 1, Bounds(400, 9, 64, 91), true},
    {"dance 248", 1, Bounds(187, 23, 60, 77), true},
    {"dance 252", 1, Bounds(248, 21, 81, 79), true},
    {"dance 256", 1, Bounds(331, 9, 68, 91), true},
    // sheet 2: the win poses, the release moves, the bombs
    {"win start", 2, Bounds(0, 6, 50, 94), true},
    {"release toggle 1", 2, Bounds(0, 4, 48, 96), true},
    {"win second 2", 2, Bounds(48, 2, 48, 98), true},
    {"release toggle 2", 2, Bounds(48, 2, 48, 98), true},
    {"win second 1", 2, Bounds(50, 2, 47, 98), true},
    {"win second 3", 2, Bounds(95, 2, 46, 98), true},
    {"release toggle 3", 2, Bounds(96, 2, 44, 98), true},
    {"super release 3", 2, Bounds(42, 2, 44, 98), true},
    {"super release 2", 2, Bounds(181, 126, 61, 75), true},
    {"super release pose", 2, Bounds(0, 113, 62, 88), true},
    {"win first 1", 2, Bounds(0, 302, 50, 98), true},
    {"win first 2", 2, Bounds(50, 302, 60, 98), true},
    {"win first 3", 2, Bounds(108, 302, 56, 98), true},
    {"win first 4", 2, Bounds(163, 302, 56, 98), true},
    {"win second 4", 2, Bounds(216, 304, 44, 96), true},
    {"win second 5", 2, Bounds(259, 304, 48, 96), true},
    {"win second 6", 2, Bounds(308, 304, 60, 96), true},
    {"air knife 1", 2, Bounds(3, 222, 58, 78), true},
    {"air knife 2", 2, Bounds(65, 205, 52, 95), true},
    {"air knife 3", 2, Bounds(118, 206, 67, 94), true},
    {"air knife 3b", 2, Bounds(187, 206, 60, 94), true},
    {"toss 1", 2, Bounds(0, 4, 46, 96), true},
    {"dance 232", 2, Bounds(0, 5, 48, 95), true},
    {"toss 2", 2, Bounds(50, 2, 46, 98), true},
    {"toss 3", 2, Bounds(98, 2, 42, 98), true},
    {"dance 236", 2, Bounds(98, 2, 40, 98), true},
    {"toss 4", 2, Bounds(140, 2, 54, 98), true},
    {"dance 240", 2, Bounds(140, 7, 53, 93), true},
    {"toss ground", 2, Bounds(196, 2, 86, 98), true},
    {"dance 243", 2, Bounds(197, 7, 84, 93), true},
    {"toss air", 2, Bounds(281, 2, 80, 98), true},
    {"knife ground 1", 2, Bounds(0, 110, 60, 90), true},
    {"super 2", 2, Bounds(0, 112, 62, 88), true},
    {"super 4", 2, Bounds(0, 114, 61, 86), true},
    {"super 5", 2, Bounds(0, 114, 63, 86), true},
    {"knife 3", 2, Bounds(66, 106, 50, 94), true},
    {"knife ground 4", 2, Bounds(117, 112, 64, 88), true},
    {"dance 223", 2, Bounds(118, 117, 61, 83), true},
    {"super 1", 2, Bounds(181, 128, 62, 72), true},
    {"knife ground 5", 2, Bounds(182, 124, 58, 76), true},
    {"dance 227", 2, Bounds(182, 124, 63, 76), true},
    {"dance 260", 2, Bounds(182, 128, 60, 73), true},
    {"super land", 2, Bounds(183, 125, 59, 75), true},
    {"knife air 1", 2, Bounds(250, 114, 49, 86), true},
    {"dance 215", 2, Bounds(252, 114, 47, 86), true},
    {"knife air 4", 2, Bounds(302, 117, 68, 83), true},
    {"knife air 5", 2, Bounds(373, 125, 57, 75), true},
    {"vanish ex 1", 2, Bounds(64, 205, 53, 96), true},
    {"dance 202", 2, Bounds(65, 206, 50, 94), true},
    {"vanish ex 2", 2, Bounds(117, 206, 70, 95), true},
    {"dance 206", 2, Bounds(119, 206, 66, 94), true},
    {"vanish ex 3", 2, Bounds(187, 205, 60, 95), true},
    {"dance 210", 2, Bounds(187, 206, 61, 94), true},
    {"jackknife end", 2, Bounds(307, 306, 62, 95), true},
    {"knife ground 2", 2, Bounds(0, 405, 52, 107), true},
    {"super 3", 2, Bounds(1, 407, 47, 105), true},
    {"dance 219", 2, Bounds(2, 407, 48, 104), true},
    {"super 6", 2, Bounds(3, 408, 47, 103), true},
    {"knife air 2", 2, Bounds(51, 407, 56, 104), true},
    {"bomb rest", 2, TRect{475, 1, 486, 22}, true},
    {"bomb hand", 2, TRect{472, 25, 488, 46}, true},
    {"spin A", 2, TRect{489, 0, 510, 20}, true},
    {"spin B", 2, TRect{490, 20, 511, 36}, true},
    {"spin C", 2, TRect{489, 37, 511, 48}, true},
    {"spin E", 2, TRect{489, 49, 511, 64}, true},
    // sheet 4: slashes and the burst
    {"stand B slash 1", 4, TRect{0, 0, 108, 46}, true},
    {"stand B slash 2", 4, TRect{110, 0, 214, 50}, true},
    {"stand B slash 3", 4, TRect{0, 45, 83, 93}, true},
    {"stand B slash 4", 4, TRect{86, 50, 148, 94}, true},
    {"air A slash 3", 4, TRect{66, 102, 100, 134}, true},
    {"air A slash 1", 4, TRect{108, 104, 173, 163}, true},
    {"air A slash 2", 4, TRect{179, 110, 236, 157}, true},
    {"burst", 4, TRect{168, 168, 253, 254}, true},
    // sheet 5: slashes, sparks, the knife trail, smoke
    {"air C slash 1", 5, TRect{0, 0, 78, 44}, true},
    {"air C slash 2", 5, TRect{78, 0, 195, 54}, true},
    {"air C slash 3a", 5, TRect{199, 2, 253, 57}, true},
    {"air C slash 3b", 5, TRect{2, 47, 58, 102}, true},
    {"crouch B slash 1", 5, TRect{59, 56, 138, 102}, true},
    {"crouch B slash 2", 5, TRect{140, 60, 219, 100}, true},
    {"spark", 5, TRect{228, 60, 242, 81}, true},
    {"stand A slash 1", 5, TRect{64, 103, 145, 132}, true},
    {"stand A slash 2", 5, TRect{1, 104, 61, 132}, true},
    {"crouch B slash 3", 5, TRect{0, 104, 63, 132}, true},
    {"trail", 5, TRect{157, 103, 255, 114}, true},
    {"smoke", 5, TRect{0, 133, 45, 178}, true},
    {"twinkle 1", 5, TRect{46, 136, 86, 176}, true},
    {"twinkle 2", 5, TRect{90, 134, 134, 181}, true},
    {"twinkle 3", 5, TRect{1, 200, 54, 253}, true},
    // sheet 12: the cut-in face
    {"face", 12, TRect{121, 13, 255, 251}, true},
};

// Width and height for each slot of TsomaSheetEntries. Cells may touch the edge but not pass it:
// "crouch hit 1" starts at row 450 and is 62 high, which ends exactly at 512. Check the sum when
// adding a cell near the border.
inline constexpr TSheetSize TsomaSheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {2, 512, 512},
                                                 {4, 256, 256}, {5, 256, 256}, {12, 256, 256}};

// The cell of a role; a missing role does not compile.
consteval TRect SomaCell(std::string_view role) { return CellOf(TsomaCellTable, role); }

// The names his specials and super show on the result screen.
inline constexpr const char* SomaNameKnife = "ｴｲﾐﾝｸﾞﾅｲﾌ";
// Written in full-width katakana, unlike the half-width names before and after it.
inline constexpr const char* SomaNameJackknife = "ジャックナイフ";
// In half-width katakana a voicing mark is a character of its own, so this name is 13 characters
// long although it reads as 9 signs. Count it that way when fitting it into a space.
inline constexpr const char* SomaNameSuper = "ﾃﾞｽﾍﾟﾗｰﾄﾞﾀﾞﾝｽ";

// --- the normals as rows ------------------------------------------------------------------

namespace soma_rows {
// A key holds the frame on which a picture starts, its cell, the sheet to select and a last number
// for placing it; -1 as the sheet keeps the current one. The first key selects sheet 1, where all
// three cells lie. A cell from another sheet needs that sheet's number here, or its rectangle is
// cut out of the wrong picture. Frame 5 is also the row's BoxFrame.
constexpr TKeyCell StandAKeys[] = {
    {1, SomaCell("stand A 1"), 1, 0}, {5, SomaCell("stand A 2"), -1, 17}, {9, SomaCell("stand A 3"), -1, 12}};
// Pairs of a frame and the rank that holds from it on. The row starts at 6, which lasts through
// frame 8; frame 9 makes it 2, and from frame 10 it is 1 until the move ends.
constexpr TRankKey StandARanks[] = {{9, 2}, {10, 1}};

// The picture of frame 8 comes with the hit box (BoxFrame 8) and the voice in NormalFrame. Moving
// this key alone would separate the picture from the hit.
constexpr TKeyCell StandBKeys[] = {{1, SomaCell("stand B 1"), 1, 0},
                                   {8, SomaCell("stand B 2"), -1, 10},
                                   {14, SomaCell("stand B 3"), -1, 6},
                                   {20, SomaCell("stand B 4"), -1, 6}};
// The rank falls whenever a new picture starts: 9 at first, 5 from frame 8, 4 from 14 and 3 from
// 20.
constexpr TRankKey StandBRanks[] = {{8, 5}, {14, 4}, {20, 3}};

// NormalFrame steps him forward on frames 5 and 15, exactly where the second and third pictures
// start, so feet and picture move together. The last key goes back to the first cell from frame 39
// to the end at 45.
constexpr TKeyCell StandCKeys[] = {{1, SomaCell("stand C 1"), 1, 0},
                                   {5, SomaCell("stand C 2"), -1, 5},
                                   {15, SomaCell("stand C 3"), -1, 20},
                                   {19, SomaCell("stand C 4"), -1, 20},
                                   {39, SomaCell("stand C 1"), -1, 7}};
// From 12 the rank drops to 7 with the hit box on frame 15 and to 6 on frame 19. It goes no lower,
// so the long recovery keeps rank 6.
constexpr TRankKey StandCRanks[] = {{15, 7}, {19, 6}};

// The strike picture covers frames 5 to 11, then the opening cell returns with its last number
// back at 0, so he ends as he began.
constexpr TKeyCell CrouchAKeys[] = {
    {1, SomaCell("crouch A 1"), 1, 0}, {5, SomaCell("crouch A 2"), -1, 12}, {12, SomaCell("crouch A 1"), -1, 0}};
// Here the rank drops on the strike frame itself, from 9 to 3 on frame 5, and to 2 when the arm
// comes back on frame 12. Standing A waits four frames after its box before its first drop.
constexpr TRankKey CrouchARanks[] = {{5, 3}, {12, 2}};

// The strike picture starts with the box on frame 7 and gives way on frame 11. The opening cell
// returns on 18, this time with 0 instead of 1 as its last number.
constexpr TKeyCell CrouchBKeys[] = {{1, SomaCell("crouch B 1"), 1, 1},
                                    {7, SomaCell("crouch B 2"), -1, 5},
                                    {11, SomaCell("crouch B 3"), -1, -1},
                                    {18, SomaCell("crouch B 1"), -1, 0}};
// A single step: the starting rank of 11 lasts through the strike picture and becomes 5 on frame
// 11, where the next picture starts.
constexpr TRankKey CrouchBRanks[] = {{11, 5}};

// The box arrives on frame 15 with "crouch C 4". NormalFrame tests the jump cancel from frame 17,
// so a cancel can leave this list during that picture's last frame, and the keys from 18 on are
// not sure to be shown.
constexpr TKeyCell CrouchCKeys[] = {{1, SomaCell("crouch C 1"), 1, 0},   {5, SomaCell("crouch C 2"), -1, -4},
                                    {9, SomaCell("crouch C 3"), -1, -7},  {15, SomaCell("crouch C 4"), -1, 15},
                                    {18, SomaCell("crouch C 5"), -1, 11}, {30, SomaCell("crouch C 1"), -1, 0}};
// The rank goes from 12 to 9 on frame 18, one frame after the first test of the jump cancel.
constexpr TRankKey CrouchCRanks[] = {{18, 9}};

// The second picture starts on frame 7, where NormalFrame spawns the relative box. There is no
// rank table beside this list: NormalFrame subtracts 12 on frame 8 instead, which takes the
// starting 15 down to 3.
constexpr TKeyCell AirAKeys[] = {
    {1, SomaCell("air A 1"), 1}, {7, SomaCell("air A 2"), 1, 10}, {11, SomaCell("air A 3"), -1, 10}};

// Frame 4 carries the wind-up picture, the swing and the voice, and frame 8 the kick picture and
// its box. Frame 17 returns to the wind-up cell as NormalFrame lowers the rank a last time.
constexpr TKeyCell AirBKeys[] = {{1, SomaCell("air B 1"), 1},
                                 {4, SomaCell("air B 2"), -1, 0},
                                 {8, SomaCell("air B 3"), -1, 16},
                                 {17, SomaCell("air B 2"), -1, 0}};
// Only the first drop is here, from 15 to 6 on frame 8. NormalFrame then takes off 2 on frame 9
// and 2 on frame 17, giving 4 and 2; since it subtracts, changing this 6 shifts both later values
// as well.
constexpr TRankKey AirBRanks[] = {{8, 6}};

// The pictures start on sheet 0, move to sheet 1 on frame 6 and return to sheet 0 on frame 26.
// AirCFrame sets DrawShiftY on the frames where the cells change height: 4, -4 and 0 on frames 1,
// 3 and 6, then -4 and 4 on 26 and 29. A key moved without its shift would make him jump up or
// down on screen.
constexpr TKeyCell AirCKeys[] = {{1, SomaCell("air C 1"), 0},         {3, SomaCell("air C 2"), -1, 0},
                                 {6, SomaCell("air C 3"), 1, 0},      {14, SomaCell("air C 4"), -1, 4},
                                 {17, SomaCell("air C 5"), -1, 4},    {26, SomaCell("air C 2"), 0, 0},
                                 {29, SomaCell("air C 1")}};
// The rank stays 15 until three frames after the box of frame 14, then is 9 from frame 17 to the
// end.
constexpr TRankKey AirCRanks[] = {{17, 9}};

// No key stands at frame 1 because AirCFrame itself shows "air knife 0" from sheet 1 as it changes
// the move. The count goes on from there, so the first key is at 4. The sheet then goes to 2, back
// to 1 on frame 25 and to 0 on frame 29. Frame 15 is also where the knives leave and DrawShiftY
// returns from 7 to 0.
constexpr TKeyCell AirKnifeKeys[] = {{4, SomaCell("air knife 1"), 2, 0},  {11, SomaCell("air knife 2")},
                                     {15, SomaCell("air knife 3"), -1, 0}, {18, SomaCell("air knife 3b"), -1, 0},
                                     {25, SomaCell("air knife 4"), 1, 0},  {29, SomaCell("air knife 5"), 0, 0}};
// The row gives no StartRank, as the toss grows out of air C. The first drop, to 9, comes three
// frames after the knives are thrown on frame 15, and the second, to 5, with the picture of frame
// 25.
constexpr TRankKey AirKnifeRanks[] = {{18, 9}, {25, 5}};

// Numbers from TsomaVoices for the first frame, which is why they sit in the row and not in
// NormalFrame. Only 6 and 1 name a voice; -1 matches no entry.
constexpr int32_t VoicesAirA[] = {6, 1, -1, -1};
}  // namespace soma_rows

// Normals 1 to 9 and the air knife toss (11). EndFrame is the last frame before the
// one that ends the move; the crouching heavy ends itself (its jump cancel is tested
// on the frame it returns to the crouch too), and the air knife toss only lands. The
// standing and air normals take their tail on the frame they end too, a landing
// included.
// Voices after the first frame, the relative boxes of the air normals (kinds 4 to 6),
// the crouching light's box values and the knives are the class's (NormalFrame).
inline constexpr TNormalMove SomaStandA{.Move = 1, .Tail = TNormalTail::Stand, .PauseBuffer = 12, .StartRank = 6,
                                        .Startup = 4, .Charge = 3, .SwingPitch = 1.12f, .BoxFrame = 5, .BoxKind = 1,
                                        .BoxDx = 25, .BoxDy = 51, .BoxBuffer = 9, .EndFrame = 15,
                                        .Keys = soma_rows::StandAKeys, .Ranks = soma_rows::StandARanks,
                                        .TailOnEnd = true};
// Startup is one less than BoxFrame: seven frames pass and the box comes on the eighth. Shift both
// together, along with the key, the rank and the voice of frame 8. EndFrame 31 means the move ends
// on frame 32.
inline constexpr TNormalMove SomaStandB{.Move = 2, .Tail = TNormalTail::Stand, .PauseBuffer = 10, .StartRank = 9,
                                        .Startup = 7, .Charge = 4, .BoxFrame = 8, .BoxKind = 2, .BoxDx = 42,
                                        .BoxDy = 30, .BoxBuffer = 12, .EndFrame = 31, .Keys = soma_rows::StandBKeys,
                                        .Ranks = soma_rows::StandBRanks, .TailOnEnd = true};
// The slowest of the standing normals, with its box on frame 15 and its end after frame 45. It
// gives KeepBufferWindow where standing A and B give a number.
inline constexpr TNormalMove SomaStandC{.Move = 3, .Tail = TNormalTail::Stand, .PauseBuffer = 12, .StartRank = 12,
                                        .Startup = 14, .Charge = 5, .SwingPitch = 0.8f, .BoxFrame = 15, .BoxKind = 13,
                                        .BoxDx = 59, .BoxDy = 46, .BoxBuffer = KeepBufferWindow, .EndFrame = 45,
                                        .Keys = soma_rows::StandCKeys, .Ranks = soma_rows::StandCRanks,
                                        .TailOnEnd = true};
// BoxFrame has to stay equal to the frame 5 tested in NormalFrame, which writes Damage and
// GuardMask into the box it is handed on that frame. If only one of them moved, those values would
// no longer reach this move's new box.
inline constexpr TNormalMove SomaCrouchA{.Move = 4, .Kind = TNormalKind::Crouch, .PauseBuffer = 9, .StartRank = 9,
                                         .Startup = 4, .Charge = 3, .SwingPitch = 1.1f, .BoxFrame = 5, .BoxKind = 1,
                                         .BoxDx = 25, .BoxDy = 10, .BoxBuffer = 9, .EndFrame = 18,
                                         .Keys = soma_rows::CrouchAKeys, .Ranks = soma_rows::CrouchARanks};
// The row does nearly all the work here, and NormalFrame adds only the voice, on the box's frame
// 7. With EndFrame 23 the move ends on frame 24.
inline constexpr TNormalMove SomaCrouchB{.Move = 5, .Kind = TNormalKind::Crouch, .PauseBuffer = 11, .StartRank = 11,
                                         .Startup = 6, .Charge = 4, .BoxFrame = 7, .BoxKind = 8, .BoxDx = 32,
                                         .BoxDy = 31, .BoxBuffer = 10, .EndFrame = 23, .Keys = soma_rows::CrouchBKeys,
                                         .Ranks = soma_rows::CrouchBRanks};
// NormalFrame reads EndFrame from this row and returns him to the crouch on frame 36 itself. The
// jump cancel is tested first and leaves the function, so on that frame a successful jump wins
// over the return. Startup is 12 and BoxFrame 15, so these two do not follow each other as in the
// other ground normals.
inline constexpr TNormalMove SomaCrouchC{.Move = 6, .Kind = TNormalKind::Crouch, .PauseBuffer = 11, .StartRank = 12,
                                         .Startup = 12, .Charge = 5, .SwingPitch = 0.86f, .BoxFrame = 15,
                                         .BoxKind = 7, .BoxDx = 39, .BoxDy = 23, .BoxBuffer = KeepBufferWindow,
                                         .EndFrame = 36, .Keys = soma_rows::CrouchCKeys,
                                         .Ranks = soma_rows::CrouchCRanks};
// No BoxFrame is given, because NormalFrame spawns the box on frame 7, right after the 6 frames of
// Startup. The drift tail also runs on the ending frame and on a landing, so he does not lose a
// frame of movement there.
inline constexpr TNormalMove SomaAirA{.Move = 7, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                      .PauseBuffer = 9, .StartRank = 15, .Startup = 6, .Charge = 3, .SwingFrame = 1,
                                      .SwingPitch = 1.1f, .EndFrame = 16, .Keys = soma_rows::AirAKeys,
                                      .Voices = soma_rows::VoicesAirA, .TailOnEnd = true,
                                      .TailOnLanding = true};
// The swing on frame 4 falls together with the voice and comes before the box that NormalFrame
// spawns on frame 8, one past Startup.
inline constexpr TNormalMove SomaAirB{.Move = 8, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                      .PauseBuffer = 11, .StartRank = 15, .Startup = 7, .Charge = 4, .SwingFrame = 4,
                                      .EndFrame = 22, .Keys = soma_rows::AirBKeys, .Ranks = soma_rows::AirBRanks,
                                      .TailOnEnd = true, .TailOnLanding = true};
// The swing shares frame 14 with the box that AirCFrame spawns. The row may be left on its first
// frame: with up held, AirCFrame changes Move to 11 and SomaAirKnife takes over.
inline constexpr TNormalMove SomaAirC{.Move = 9, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                      .PauseBuffer = 12, .StartRank = 15, .Startup = 13, .Charge = 5,
                                      .SwingFrame = 14, .SwingPitch = 0.9f, .EndFrame = 32, .Keys = soma_rows::AirCKeys,
                                      .Ranks = soma_rows::AirCRanks, .TailOnEnd = true,
                                      .TailOnLanding = true};
// EndFrame is the largest 32-bit signed value, so the frame count does not reach it in play and
// the landing ends the move, going to bsLanding. It has no swing or box fields: AirKnifeFrame
// spawns the box and the knives and plays the sound on frame 15. If he lands before that, nothing
// is thrown.
inline constexpr TNormalMove SomaAirKnife{.Move = 11, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                          .PauseBuffer = 12, .EndFrame = 0x7FFFFFFF, .Keys = soma_rows::AirKnifeKeys,
                                          .Ranks = soma_rows::AirKnifeRanks, .LandState = bsLanding,
                                          .TailOnLanding = true};
