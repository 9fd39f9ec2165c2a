// Tchain's data: the files its constructor loads (picture archive and sheets, effect
// waves, voices), its cell table and the cells of its moves. The constructor, the
// routines and the fixture data builder all read them from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/common/rows.h"

// Tchain's constant block.
inline constexpr TConstantBlock TchainConstants = [] {
  // The lambda runs at compile time and its result becomes the constant. It starts from the
  // framework's defaults, so a field not touched below keeps its base value, and where two lines
  // write the same entry the later one wins.
  TConstantBlock c = BaseConstants();
  // Ten numbers, indexes 0 to 9, with 0 in the place no normal uses: the Move numbers of the
  // normals below run from 1 to 9. ChainStandA, Move 1, has 54 at index 1. The whole list is
  // replaced, so a shorter one would not keep base values at its end.
  c.NormalReach = {0, 54, 62, 75, 59, 67, 76, 61, 65, 65};
  // Row 0 is empty and index 0 of each later row is 0, so both numbers count from 1. Row 2 has 999
  // throughout, where rows 1 and 3 stay between 75 and 90.
  c.SpecialReach = {{{}, {0, 75, 78, 75}, {0, 999, 999, 999}, {0, 90, 90, 90}}};
  // 63 is also the move that MotionMove[3] is given below; renumbering that move means changing
  // both lines.
  c.AiMoveChoices = {0, 25, 63, 26, 28, 0, 25};
  // Runs before the single entries below are set, so those lines have the last word over anything
  // it writes.
  NumberSpecials(c, 4);
  // Entries 2 and 4 are cleared one by one; entries 1 and 3 keep what the steps above left in
  // them.
  c.SpecialHasEx[2] = 0;
  c.SpecialHasEx[4] = 0;
  // 62 and 63 are the numbers under which TChainMoveCells groups the cells of these two moves.
  c.MotionMove[2] = 62;
  c.MotionMove[3] = 63;
  // Four rows, as many as the count given to NumberSpecials(), with three costs each. Within a row
  // the costs do not fall from left to right; the last row has 28000 twice, then 36000.
  SetSpecialCosts(c, {{20000, 25000, 38000}, {25000, 32000, 40000}, {18000, 20000, 35000}, {28000, 28000, 36000}});
  // Replaces one entry; the rest of SuperCost is left as it stood.
  c.SuperCost[1] = 50000;
  return c;
}();

// The protected constructor names this archive itself, so a later version that passes its own
// sheet list still has the entries looked up here at that step.
inline constexpr const char* TchainArchive = "01.nrla";
inline constexpr const char* TchainPaletteEntry = "bm01~.bmp";  // the alternate colours
// TchainVoices names the entries to take from it. The constructor's ReleaseMoves.SuperVoice, 55,
// is one of the numbers in that list (haaa.wav), so the list and the constructor have to agree.
inline constexpr const char* TchainVoiceArchive = "01v.nrla";

// The three-lotus strike's names (both versions), plain and EX.
inline constexpr const char* ChainNameSanrenge = "三蓮華";
inline constexpr const char* ChainNameGorenbotaru = "五連火(ｺﾞﾚﾝﾎﾞﾀﾙ)";

// The slots 0 to 4 and 12 are the ones TchainCellTable puts its cells on, so a cell given another
// slot needs an entry here and one in TchainSheetSizes. The public constructor passes this list
// on; a later version hands its own to the protected constructor.
inline constexpr TSheetEntry TchainSheetEntries[] = {{0, "bm010.bmp", true},  {1, "bm011.bmp", true},
                                                     {2, "bm012.bmp", true},  {3, "bm015.bmp", false},
                                                     {4, "bm016.bmp", false}, {12, "01face1.bmp", false}};

// The first number is the key of a wave, not its position: the list starts at 2, and a wave added
// in the middle need not renumber the rest.
inline constexpr std::pair<int32_t, const char*> TchainEffectWaves[] = {
    {2, "wpan.wav"}, {3, "wsydon.wav"}, {4, "wflm.wav"}, {5, "wshuoo.wav"}};

// Voice number, entry of the voice archive (27 and 29 share one entry).
inline constexpr std::pair<int32_t, const char*> TchainVoices[] = {
    {1, "hu.wav"}, {2, "hu2.wav"}, {3, "ha2.wav"}, {4, "si.wav"},
    {5, "sei.wav"}, {6, "tua.wav"}, {7, "sokoka.wav"}, {8, "atare.wav"},
    {9, "tomare.wav"}, {20, "gu.wav"}, {21, "gua.wav"}, {22, "uwa.wav"},
    {23, "tu.wav"}, {24, "ku.wav"}, {25, "guwaa.wav"}, {26, "haiboku_02.wav"},
    {27, "abunai.wav"}, {28, "ti.wav"}, {29, "abunai.wav"}, {30, "moero.wav"},
    {31, "ensho.wav"}, {32, "ensho2.wav"}, {33, "retukyaku.wav"}, {34, "metushou.wav"},
    {35, "messenkou.wav"}, {36, "sanrenge.wav"}, {37, "goren.wav"}, {38, "botaru.wav"},
    {39, "rakuhou.wav"}, {40, "deyaaa.wav"}, {41, "houou.wav"}, {42, "genyoku.wav"},
    {43, "moetukiro.wav"}, {44, "korede.wav"}, {45, "owarini.wav"}, {46, "wilbring_yo.wav"},
    {47, "sonotikara2.wav"}, {48, "sonotikara3.wav"}, {49, "tokihanate2.wav"}, {50, "kaihouseyo.wav"},
    {51, "todome.wav"}, {55, "haaa.wav"}, {56, "amai.wav"}, {57, "amai2.wav"},
    {58, "ara.wav"}, {59, "otto.wav"}, {60, "kokodeantawo.wav"}, {61, "zenryokude.wav"},
    {62, "chottomate.wav"}, {63, "kyakka.wav"}, {64, "huu.wav"}, {65, "waruiga.wav"},
    {66, "yosi2.wav"},
};

// Tchain's sprite cells: every cell the class draws, by role, with its sheet slot and
// rectangle (left, top, right, bottom). The code takes its cells from here, and the
// fixture data builder draws the sheets from the same table, so the two agree.
//
// Cells marked given keep their rectangles exactly (HalfHeight comes from the cell,
// so they are gameplay); the others are laid out on the sheets by us, on the sheet
// the fighter uses them from. Sheet sizes: 0 is 768 × 512, 1 and 2 are 1024 × 512
// (Tchain2's cells lie on them too), 3, 4 and the face (12) are 256 × 256.
inline constexpr TCellRole TchainCellTable[] = {
    // sheet 0
    {"default", 0, {0, 10, 50, 100}, true},  // the fighter base's
    {"stand 1", 0, {1, 3, 50, 101}, true},
    {"stand 2", 0, {51, 3, 100, 101}, true},
    {"stand 3", 0, {101, 3, 150, 101}, true},
    {"stand 4", 0, {151, 3, 200, 101}, true},
    {"walk 1", 0, {201, 3, 250, 101}, false},
    {"walk 2", 0, {251, 3, 300, 101}, false},
    {"walk 3", 0, {301, 3, 350, 101}, false},
    {"walk 4", 0, {351, 3, 400, 101}, false},
    {"walk 5", 0, {401, 3, 450, 101}, false},
    {"walk 6", 0, {451, 3, 500, 101}, false},
    {"win 1", 0, {512, 3, 561, 101}, false},
    {"win 2", 0, {562, 3, 611, 101}, false},
    {"win 3", 0, {612, 3, 661, 101}, false},
    {"win 4", 0, {662, 3, 711, 101}, false},
    {"crouch down 1", 0, {1, 121, 50, 200}, false},
    {"crouch down 2", 0, {51, 135, 100, 200}, false},
    {"pre-jump", 0, {101, 125, 150, 200}, false},
    {"rise", 0, {151, 130, 200, 200}, false},
    {"crouch guard", 0, {201, 145, 250, 200}, false},
    {"crouch hit 1", 0, {251, 140, 299, 200}, false},
    {"crouch", 0, {300, 145, 350, 200}, true},
    {"crouch hit 2", 0, {351, 140, 400, 200}, false},
    {"stand guard", 0, {401, 103, 450, 200}, false},
    {"high hit 1", 0, {451, 104, 500, 200}, false},
    {"high hit 2", 0, {1, 204, 50, 301}, false},
    {"body hit 1", 0, {51, 206, 100, 301}, false},
    {"airborne", 0, {101, 201, 151, 301}, true},
    {"body hit 2", 0, {152, 208, 201, 301}, false},
    {"rising A", 0, {202, 211, 251, 301}, false},
    {"rising B", 0, {252, 211, 301, 301}, false},
    {"roll 1", 0, {302, 241, 351, 301}, false},
    {"roll 2", 0, {352, 251, 401, 301}, false},
    {"roll 3", 0, {402, 251, 451, 301}, false},
    {"roll 4", 0, {452, 241, 501, 301}, false},
    {"roll end", 0, {1, 325, 50, 400}, false},
    {"back dash end 1", 0, {51, 315, 100, 400}, false},
    {"back dash end 2", 0, {101, 310, 150, 400}, false},
    {"short body", 0, {151, 330, 200, 400}, false},
    {"intro 1", 0, {201, 303, 250, 400}, false},
    {"intro 2", 0, {251, 303, 300, 400}, false},
    {"intro 3", 0, {301, 303, 350, 400}, false},
    {"intro 4", 0, {351, 303, 400, 400}, false},
    {"intro 5", 0, {401, 303, 450, 400}, false},
    {"intro 6", 0, {451, 303, 500, 400}, false},
    {"flight", 0, {1, 436, 91, 496}, false},
    {"tumble", 0, {92, 441, 182, 496}, false},
    {"lying launch", 0, {183, 456, 283, 496}, false},
    {"lying down", 0, {284, 456, 384, 496}, false},
    {"thrown lying", 0, {385, 456, 485, 496}, false},
    {"hud badge", 0, {51, 498, 77, 511}, true},
    {"hud strip", 0, {2, 500, 41, 510}, true},
    {"stand A 1", 0, {512, 103, 561, 201}, false},
    {"stand A 2", 0, {562, 103, 611, 201}, false},
    {"stand C 1", 0, {612, 103, 661, 201}, false},
    {"stand C 2", 0, {662, 103, 711, 201}, false},
    {"stand C 3", 0, {712, 103, 761, 201}, false},
    {"stand C 4", 0, {512, 203, 561, 301}, false},
    {"stand C 5", 0, {562, 203, 611, 301}, false},
    {"air B 1", 0, {612, 203, 661, 301}, false},
    {"air B 2", 0, {662, 203, 711, 301}, false},
    {"air B 3", 0, {712, 203, 761, 301}, false},
    {"command 1", 0, {512, 303, 561, 401}, false},
    {"super cast", 0, {562, 303, 611, 401}, false},
    {"release start", 0, {612, 303, 661, 401}, false},
    {"crouch B", 0, {662, 346, 711, 401}, false},
    // sheet 1
    {"fall", 1, {1, 3, 50, 93}, false},
    {"air dash", 1, {51, 3, 131, 63}, false},
    {"back dash", 1, {132, 3, 181, 93}, false},
    {"stand B 1", 1, {184, 3, 224, 101}, false},
    {"stand B 2", 1, {225, 3, 265, 101}, false},
    {"stand B 3", 1, {266, 3, 306, 101}, false},
    {"stand B 4", 1, {307, 3, 347, 101}, false},
    {"stand B 5", 1, {348, 3, 388, 101}, false},
    {"air A 1", 1, {389, 3, 429, 101}, false},
    {"air A 2", 1, {430, 3, 470, 101}, false},
    {"air C 1", 1, {471, 3, 511, 101}, false},
    {"air C 2", 1, {1, 103, 39, 201}, false},
    {"air C 3", 1, {40, 103, 78, 201}, false},
    {"air C 4", 1, {79, 103, 117, 201}, false},
    {"air C 5", 1, {118, 103, 156, 201}, false},
    {"air C 6", 1, {157, 103, 195, 201}, false},
    {"air C 7", 1, {196, 103, 234, 201}, false},
    {"command 2", 1, {235, 103, 273, 201}, false},
    {"command 3", 1, {274, 103, 312, 201}, false},
    {"command 4", 1, {313, 103, 351, 201}, false},
    {"command 5", 1, {352, 103, 390, 201}, false},
    {"rising", 1, {391, 103, 429, 201}, false},
    {"kick A", 1, {430, 103, 468, 201}, false},
    {"kick B", 1, {469, 103, 507, 201}, false},
    {"charge 1", 1, {1, 203, 39, 301}, false},
    {"charge 2", 1, {40, 203, 78, 301}, false},
    {"release", 1, {79, 203, 117, 301}, false},
    {"fireball recovery", 1, {118, 203, 156, 301}, false},
    {"rush 1", 1, {157, 203, 195, 301}, false},
    {"rush 2", 1, {196, 203, 234, 301}, false},
    {"rush 3", 1, {235, 203, 273, 301}, false},
    {"rush 4", 1, {274, 203, 312, 301}, false},
    {"rush 5", 1, {313, 203, 351, 301}, false},
    {"rush 6", 1, {352, 203, 390, 301}, false},
    {"rush 7", 1, {391, 203, 429, 301}, false},
    {"rush 8", 1, {430, 203, 468, 301}, false},
    {"ground finish", 1, {469, 203, 507, 301}, false},
    {"air finish", 1, {1, 303, 39, 401}, false},
    {"rush end", 1, {40, 303, 78, 401}, false},
    {"summon 1", 1, {79, 303, 117, 401}, false},
    {"summon 2", 1, {118, 303, 156, 401}, false},
    {"casting", 1, {157, 303, 195, 401}, false},
    {"wide casting", 1, {196, 303, 234, 401}, false},
    {"pillar recovery", 1, {235, 303, 273, 401}, false},
    {"cast 1", 1, {274, 303, 312, 401}, false},
    {"cast 2", 1, {313, 303, 351, 401}, false},
    {"holding", 1, {352, 303, 390, 401}, false},
    {"reading recovery", 1, {391, 303, 429, 401}, false},
    {"gathering", 1, {430, 303, 468, 401}, false},
    {"focusing", 1, {469, 303, 507, 401}, false},
    {"charge-up 2", 1, {1, 403, 39, 501}, false},
    {"strike ready 1", 1, {40, 403, 78, 501}, false},
    {"strike ready 2", 1, {79, 403, 117, 501}, false},
    {"strike", 1, {118, 403, 156, 501}, false},
    {"recoil 1", 1, {157, 403, 195, 501}, false},
    {"recoil 2", 1, {196, 403, 234, 501}, false},
    {"release cell", 1, {235, 403, 273, 501}, false},
    {"release end", 1, {274, 403, 312, 501}, false},
    {"power-up", 1, {313, 403, 351, 501}, false},
    {"crouch A 1", 1, {352, 403, 390, 451}, false},
    {"crouch A 2", 1, {352, 453, 390, 501}, false},
    {"kick landing", 1, {391, 403, 429, 451}, false},
    {"crouch start", 1, {391, 453, 429, 501}, false},
    // sheet 2
    {"long intro 1", 2, {1, 3, 50, 101}, false},
    {"long intro 2", 2, {51, 3, 100, 101}, false},
    {"long intro pose A", 2, {101, 3, 150, 101}, false},
    {"long intro pose B", 2, {151, 3, 200, 101}, false},
    {"long intro close 1", 2, {201, 3, 250, 101}, false},
    {"long intro close 2", 2, {251, 3, 300, 101}, false},
    {"win A 5", 2, {301, 3, 350, 101}, false},
    {"win A 6", 2, {351, 3, 400, 101}, false},
    {"win A 7", 2, {401, 3, 450, 101}, false},
    {"win A 8", 2, {451, 3, 500, 101}, false},
    {"win A 9", 2, {1, 103, 50, 200}, false},
    {"win A 10", 2, {51, 103, 100, 200}, false},
    {"win A 11", 2, {101, 103, 150, 200}, false},
    {"win B 1", 2, {151, 103, 200, 200}, false},
    {"win B 2", 2, {201, 103, 250, 200}, false},
    {"win B 3", 2, {251, 103, 300, 200}, false},
    {"win B 4", 2, {301, 103, 350, 200}, false},
    {"win B 5", 2, {351, 103, 400, 200}, false},
    {"throw 1", 2, {1, 226, 50, 324}, false},
    {"throw 2", 2, {51, 226, 110, 324}, false},
    {"throw 3", 2, {111, 226, 170, 324}, false},
    {"throw 4", 2, {171, 226, 220, 324}, false},
    {"throw miss", 2, {221, 226, 270, 324}, false},
    {"reading 1", 2, {272, 226, 330, 324}, false},
    {"reading 2", 2, {332, 226, 390, 324}, false},
    {"charge-up 1", 2, {392, 226, 450, 324}, false},
    {"air release", 2, {452, 226, 510, 324}, false},
    {"crouch C 1", 2, {1, 326, 50, 399}, false},
    {"crouch C 2", 2, {52, 326, 101, 399}, false},
    {"air charge 1", 2, {103, 326, 152, 399}, false},
    {"air charge 2", 2, {154, 326, 203, 399}, false},
    {"spin 1", 2, {205, 326, 254, 399}, false},
    {"spin 2", 2, {256, 326, 305, 399}, false},
    {"spin 3", 2, {307, 326, 356, 399}, false},
    {"spin 4", 2, {358, 326, 407, 399}, false},
    {"prop 1", 2, {251, 202, 274, 223}, true},
    {"prop 2", 2, {277, 202, 299, 224}, true},
    {"prop 3", 2, {301, 202, 322, 223}, true},
    {"held item 1", 2, {0, 420, 49, 429}, true},
    {"held item 2", 2, {0, 430, 49, 441}, true},
    {"held item 3", 2, {0, 442, 49, 457}, true},
    {"held item 4", 2, {0, 457, 49, 472}, true},
    {"held item 5", 2, {0, 472, 49, 487}, true},
    {"held item 6", 2, {0, 488, 49, 503}, true},
    {"held item 7", 2, {50, 401, 99, 418}, true},
    {"held item 8", 2, {50, 418, 99, 435}, true},
    {"dropped item 1", 2, {50, 437, 63, 455}, true},
    {"dropped item 2", 2, {67, 438, 89, 462}, true},
    {"dropped item 3", 2, {50, 467, 80, 503}, true},
    {"dropped item 4", 2, {101, 400, 133, 445}, true},
    {"dropped item 5", 2, {101, 445, 134, 509}, true},
    {"dropped item 6", 2, {139, 400, 174, 461}, true},
    {"dropped item 7", 2, {135, 461, 174, 511}, true},
    {"long item 1", 2, {0, 430, 49, 442}, true},
    {"long item 3", 2, {378, 474, 511, 491}, true},
    {"long item 4", 2, {378, 457, 511, 474}, true},
    {"long item 5", 2, {378, 419, 511, 436}, true},
    {"long item 6", 2, {378, 400, 511, 418}, true},
    // sheet 3
    {"wind slash 1", 3, {0, 0, 87, 68}, true},
    {"wind slash 2", 3, {0, 69, 87, 128}, true},
    {"wind slash 3", 3, {0, 134, 45, 170}, true},
    {"heavy slash high", 3, {54, 130, 146, 204}, true},
    {"heavy slash low", 3, {48, 204, 143, 254}, true},
    {"heavy slash fade", 3, {146, 143, 196, 192}, true},
    {"flame 1", 3, {215, 0, 255, 131}, true},
    {"flame 1 shade", 3, {215, 5, 255, 131}, true},
    {"flame 2", 3, {155, 0, 217, 141}, true},
    {"charge glow", 3, {204, 145, 249, 190}, true},
    {"fireball", 3, {173, 203, 255, 255}, true},
    {"trail puff", 3, {92, 96, 150, 128}, true},
    {"muzzle flash", 3, {0, 173, 43, 255}, true},
    {"blaze", 3, {92, 0, 151, 94}, true},
    {"final flame", 3, {0, 174, 43, 255}, true},
    {"stock icon", 3, {151, 223, 166, 238}, true},
    // sheet 4
    {"rising slash 1", 4, {0, 108, 29, 146}, true},
    {"rising slash 2", 4, {99, 88, 149, 144}, true},
    {"rising slash 3", 4, {151, 74, 197, 143}, true},
    {"rising slash 4", 4, {198, 73, 253, 145}, true},
    {"blast", 4, {0, 149, 170, 255}, true},
    {"spark 1", 4, {131, 0, 145, 13}, true},
    {"spark 2", 4, {134, 14, 141, 21}, true},
    {"beam", 4, {0, 0, 128, 23}, true},
    // sheet 12
    {"cut-in top", 12, {0, 0, 256, 81}, true},
    {"cut-in side", 12, {191, 81, 256, 161}, true},
    {"cut-in face", 12, {5, 81, 190, 256}, true},
};

// One entry for each slot of TchainSheetEntries. The rectangles of TchainCellTable have to fit
// inside: stand C 3 ends at x 761 on sheet 0, which is 768 wide, so another cell of its width
// would not fit to its right.
inline constexpr TSheetSize TchainSheetSizes[] = {{0, 768, 512}, {1, 1024, 512}, {2, 1024, 512},
                                                  {3, 256, 256}, {4, 256, 256}, {12, 256, 256}};

// The cell of a role; a missing role does not compile.
consteval TRect ChainCell(std::string_view role) { return CellOf(TchainCellTable, role); }

// A forward declaration is enough to declare a function that returns the struct by value, and it
// spares this header the struct's definition. Code that defines or calls the function needs the
// full type, which tchain_cells.cpp gets through tchain.h.
struct TStateCells;
// The cells of the common basic states, from the table.
TStateCells TchainStateCells();

// Tchain's move scripts: the cells of the moves by role, and the few values in which
// the character's second version runs the same scripts differently.
// A cell of a move and the sheet it lies on.
struct TMoveCell {
  // Slot 0 is a real sheet, so this default does not mark a missing cell.
  int32_t Sheet = 0;
  // A cell left unset keeps this default rectangle and nothing here reports it. MoveCell() fills
  // both members from one table row, which keeps a rectangle with its proper sheet.
  TRect Rect{};
};

// The cells of the moves, from the cell table. The standing cell of the specials and
// motion moves is the first cell of the stand cycle; the fall cell of the flame kicks
// is the basic states' fall cell (sheet 1); the throw's cells are the throw's data.
struct TChainMoveCells {
  // StandA and StandC lie on sheet 0 and StandB on sheet 1, so a script cannot rely on the sheet
  // that another standing attack left behind.
  TMoveCell StandA[2], StandB[5], StandC[5];
  // The three crouching attacks are on three sheets: CrouchA on 1, CrouchB on 0 and CrouchC on 2.
  // CrouchA[0] also opens the other two, which makes their key lists change sheets on the way.
  TMoveCell CrouchA[2], CrouchB, CrouchC[2];
  // The lengths have to match the key lists that index these arrays: AirCKeys takes AirC[0] to
  // AirC[6], so dropping a cell here breaks the list. AirB is on sheet 0, the other two on sheet
  // 1.
  TMoveCell AirA[2], AirB[3], AirC[7];
  // On sheet 2, while the cells of AirC are on sheet 1. The spin is move 11, which
  // AdjustRequestedMove() puts in the place of move 9 when down is held.
  TMoveCell Spin[4];
  // Command[0] lies on sheet 0 and the other four on sheet 1, so a script that set the rectangle
  // alone after the first cell would draw from the wrong picture.
  TMoveCell Command[5];
  // Taken from the role stand 1, like Stand[0] in TchainStateCells(), so a change to that table
  // row reaches both.
  TMoveCell Standing;
  // Flame kicks.
  TMoveCell Rising, KickA, KickB, KickLanding;
  // Fireball: ground (sheet 1) and air (sheet 2).
  TMoveCell ChargeGround[2], ChargeAir[2], ReleaseGround, ReleaseAir, FireballRecovery;
  // Flame rush.
  TMoveCell CrouchStart, Rush[8], GroundFinish, AirFinish, RushEnd;
  // Phoenix pillar.
  TMoveCell Summon[2], Casting, WideCasting, PillarRecovery;
  // Move 62.
  TMoveCell Cast62[2], Holding62, Reading62[2], Recovery62;
  // Move 63.
  TMoveCell Gathering, Focusing;
  // The super.
  TMoveCell ChargeUp[2], SuperCast, StrikeReady[2], Strike, Recoil[2];
  // Moves 111 and 112.
  TMoveCell ReleaseStart, ReleaseCell, ReleaseEnd, PowerUp;
};

// The cell of a role of Tchain's cell table, with its sheet.
consteval TMoveCell MoveCell(std::string_view role) {
  // A linear search that takes the first row with the role; were a role listed twice, the later
  // row would be out of reach. The compiler bears the cost, as the function is consteval.
  for (const TCellRole& c : TchainCellTable) {
    // For the role rising this gives sheet 1 with {391, 103, 429, 201}. ChainCell() would return
    // the rectangle alone.
    if (c.Role == role) return TMoveCell{c.Sheet, c.Cell};
  }
  // A constant evaluation may not throw, so reaching this line stops the build; nothing is ever
  // thrown at run time.
  throw "no such cell role";
}

// The initialisers follow the order in which TChainMoveCells declares its members, as C++
// requires; a member left out would still compile and get a default cell. Cells of one move may
// lie on different sheets: ChargeUp goes from sheet 2 to sheet 1, and SuperCast is on sheet 0.
// Tchain::MoveCells points here by default, so a later version can be given another table without
// a change to code that reads through the pointer.
inline constexpr TChainMoveCells ChainMoveCells = {
    .StandA = {MoveCell("stand A 1"), MoveCell("stand A 2")},
    .StandB = {MoveCell("stand B 1"), MoveCell("stand B 2"), MoveCell("stand B 3"), MoveCell("stand B 4"),
               MoveCell("stand B 5")},
    .StandC = {MoveCell("stand C 1"), MoveCell("stand C 2"), MoveCell("stand C 3"), MoveCell("stand C 4"),
               MoveCell("stand C 5")},
    .CrouchA = {MoveCell("crouch A 1"), MoveCell("crouch A 2")},
    .CrouchB = MoveCell("crouch B"),
    .CrouchC = {MoveCell("crouch C 1"), MoveCell("crouch C 2")},
    .AirA = {MoveCell("air A 1"), MoveCell("air A 2")},
    .AirB = {MoveCell("air B 1"), MoveCell("air B 2"), MoveCell("air B 3")},
    .AirC = {MoveCell("air C 1"), MoveCell("air C 2"), MoveCell("air C 3"), MoveCell("air C 4"), MoveCell("air C 5"),
             MoveCell("air C 6"), MoveCell("air C 7")},
    .Spin = {MoveCell("spin 1"), MoveCell("spin 2"), MoveCell("spin 3"), MoveCell("spin 4")},
    .Command = {MoveCell("command 1"), MoveCell("command 2"), MoveCell("command 3"), MoveCell("command 4"),
                MoveCell("command 5")},
    .Standing = MoveCell("stand 1"),
    .Rising = MoveCell("rising"),
    .KickA = MoveCell("kick A"),
    .KickB = MoveCell("kick B"),
    .KickLanding = MoveCell("kick landing"),
    .ChargeGround = {MoveCell("charge 1"), MoveCell("charge 2")},
    .ChargeAir = {MoveCell("air charge 1"), MoveCell("air charge 2")},
    .ReleaseGround = MoveCell("release"),
    .ReleaseAir = MoveCell("air release"),
    .FireballRecovery = MoveCell("fireball recovery"),
    .CrouchStart = MoveCell("crouch start"),
    .Rush = {MoveCell("rush 1"), MoveCell("rush 2"), MoveCell("rush 3"), MoveCell("rush 4"), MoveCell("rush 5"),
             MoveCell("rush 6"), MoveCell("rush 7"), MoveCell("rush 8")},
    .GroundFinish = MoveCell("ground finish"),
    .AirFinish = MoveCell("air finish"),
    .RushEnd = MoveCell("rush end"),
    .Summon = {MoveCell("summon 1"), MoveCell("summon 2")},
    .Casting = MoveCell("casting"),
    .WideCasting = MoveCell("wide casting"),
    .PillarRecovery = MoveCell("pillar recovery"),
    .Cast62 = {MoveCell("cast 1"), MoveCell("cast 2")},
    .Holding62 = MoveCell("holding"),
    .Reading62 = {MoveCell("reading 1"), MoveCell("reading 2")},
    .Recovery62 = MoveCell("reading recovery"),
    .Gathering = MoveCell("gathering"),
    .Focusing = MoveCell("focusing"),
    .ChargeUp = {MoveCell("charge-up 1"), MoveCell("charge-up 2")},
    .SuperCast = MoveCell("super cast"),
    .StrikeReady = {MoveCell("strike ready 1"), MoveCell("strike ready 2")},
    .Strike = MoveCell("strike"),
    .Recoil = {MoveCell("recoil 1"), MoveCell("recoil 2")},
    .ReleaseStart = MoveCell("release start"),
    .ReleaseCell = MoveCell("release cell"),
    .ReleaseEnd = MoveCell("release end"),
    .PowerUp = MoveCell("power-up"),
};

// Where the second version of the character runs a shared script differently; the
// defaults are Tchain's.
struct TChainMoveStyle {
  // Buffer windows: set while a move holds in hit pause (none: unchanged).
  std::optional<int32_t> StandCPauseBuffer = 8;
  // Empty, so the air spin leaves the buffer window alone in hit pause, unlike stand C, which sets
  // 8.
  std::optional<int32_t> AirSpinPauseBuffer;
  // Equals the Charge of ChainAirC, the move the spin replaces; the two are separate numbers, and
  // changing one leaves the other as it is.
  int32_t AirSpinCharge = 5;
  // Empty as well. Giving it 0 would not be the same, since a 0 that is present is a window to
  // set.
  std::optional<int32_t> JdcPauseBuffer;
  // The basic state an air move lands in.
  int32_t AirLandingState = 9;  // bsLanding
  // Air C: the frame of its second, heavy slash.
  int32_t AirCSlashFrame = 13;
  // Flame kicks: the landing sets rank 15; the second kick is invulnerable from its
  // frame 7 to its frame 16; in super release a burst ring and this rank on frame 30
  // of the first kick and frame 45 of the second.
  bool KickLandingRank = true;
  // Off for Tchain, so the span from frame 7 to 16 named above counts just for a version that
  // turns this on.
  bool KickMidInvulnerable = false;
  // An optional because 0 is itself a rank, used by AirARanks on frame 13, and so could not stand
  // for no release effect.
  std::optional<int32_t> KickReleaseRank;
  // Kept apart from KickReleaseRank, so either kick can have its release effect without the other.
  std::optional<int32_t> KickMidReleaseRank;
};

// Keys of a move cell: with its sheet or the cell alone, the draw shift by SpriteDir
// or (FacingKey) by Facing.
constexpr TKeyCell SheetKey(int32_t frame, const TMoveCell& c, std::optional<int32_t> shift = {}) {
  // The sheet comes from the cell itself, so the key follows when a role moves to another sheet in
  // the table. The first key of each normal below is made this way, as the sheet left by whatever
  // came before may be a different one.
  return {frame, c.Rect, c.Sheet, shift};
}
// Drops the sheet of c without a check, so it fits just where the key before it is on the same
// sheet. AirCKeys sets sheet 1 on frame 1, and its other six cells are on sheet 1 too.
constexpr TKeyCell CellKey(int32_t frame, const TMoveCell& c, std::optional<int32_t> shift = {}) {
  // -1 is no sheet slot; it marks a key that gives the rectangle alone. The shift stays an
  // optional, so no shift and a shift of 0 remain different things.
  return {frame, c.Rect, -1, shift};
}
// Takes the key by value and returns the changed copy, so it can be wrapped round SheetKey() or
// CellKey() inside a constant list. Facing and SpriteDir are separate fields that may differ for a
// time, which is when the choice shows.
constexpr TKeyCell FacingKey(TKeyCell k) {
  k.ShiftByFacing = true;
  return k;
}
// Gives a key a last frame: HeldKey(CellKey(4, ...), 6) spans frames 4 to 6. The end is not
// compared with the next key, so whoever edits a list has to keep the spans from overlapping.
constexpr TKeyCell HeldKey(TKeyCell k, int32_t to) {
  k.To = to;
  return k;
}

// Tchain's normals (kinds: 1 light box, 2 wind slash, 4 air box, 5 rising slash; the
// raw boxes place themselves by him). What is one move's own (the boxes' words, the
// glow, the high jump, the second slash, the spin) is in NormalFrame.
namespace chain_rows {
// A short name for the key lists below. They bind to Tchain's own cells at compile time, so
// pointing Tchain::MoveCells at another table does not change them; a version with other cells
// needs lists of its own.
inline constexpr const TChainMoveCells& C = ChainMoveCells;
// Both cells are on sheet 0, so the sheet is set once. The first cell returns on frame 9 with a
// shift of 3 instead of 2, and by Facing instead of SpriteDir.
inline constexpr TKeyCell StandAKeys[] = {SheetKey(1, C.StandA[0], 2), CellKey(2, C.StandA[1], 8),
                                          FacingKey(CellKey(9, C.StandA[0], 3))};
// Each row begins with its frame. ChainStandA starts with rank 15 and goes to 2 on frame 4, two
// frames after its box appears, then to 1 when the first cell returns on frame 9.
inline constexpr TRankKey StandARanks[] = {{4, 2}, {9, 1}};
// The numbers are keys of TchainVoices, 2 being hu2.wav and 4 si.wav; -1 is no key there. Both 4
// and -1 are repeated, so removing a repeat changes the mix of the list.
inline constexpr int32_t StandAVoices[] = {2, 4, 4, -1, -1};
// One row for a single frame: it starts and ends on frame 2, the frame of the box.
inline constexpr TStepKey StandASteps[] = {{2, 2, 1, true}};
// All five cells are on sheet 1. The holds leave no gap from frame 11 to 27, and the last one ends
// on the EndFrame of ChainStandB, so a change to the move's length has to be made in both places.
inline constexpr TKeyCell StandBKeys[] = {SheetKey(1, C.StandB[0]), HeldKey(CellKey(4, C.StandB[1]), 6),
                                          CellKey(7, C.StandB[2], 9), HeldKey(CellKey(11, C.StandB[3]), 17),
                                          HeldKey(CellKey(18, C.StandB[4]), 27)};
// The third number, where present, is the frame on which the cell's hold ends: 6 for StandB[1],
// held from 4, and 27 for StandB[4], held from 18 to the end of the move.
inline constexpr TRankKey StandBRanks[] = {{4, 7, 6}, {7, 6}, {9, 4}, {18, 3, 27}};
// Four places against the five of StandAVoices; the lists have no common length. 3 is ha2.wav.
inline constexpr int32_t StandBVoices[] = {2, 3, -1, -1};
// The rows join without gap or overlap, 4 to 6, 7 to 10 and 11 to 27, and their last number falls
// from 3 to 2 to 1. Moving a boundary means editing both neighbouring rows.
inline constexpr TStepKey StandBSteps[] = {{4, 6, 3}, {7, 10, 2}, {11, 27, 1}};
// The shift of 0 on frame 9 is given outright, after the 13 of frame 4. Leaving it out would make
// a key with no shift, which is not the same.
inline constexpr TKeyCell CrouchAKeys[] = {SheetKey(1, C.CrouchA[0]), CellKey(4, C.CrouchA[1], 13),
                                           CellKey(9, C.CrouchA[0], 0)};
// Rank frames need not be cell frames: 6 lies inside the attack cell shown from 4, while 9 is
// where the first cell comes back.
inline constexpr TRankKey CrouchARanks[] = {{6, 3}, {9, 2}};
inline constexpr int32_t CrouchAVoices[] = {4, -1, -1};
// Each key sets its sheet because each one changes it: CrouchA[0] is on sheet 1, CrouchB on sheet
// 0, then CrouchA[0] on sheet 1 again. With CellKey() the rectangle would be cut from the wrong
// picture.
inline constexpr TKeyCell CrouchBKeys[] = {SheetKey(1, C.CrouchA[0], 3), SheetKey(5, C.CrouchB, 19),
                                           SheetKey(13, C.CrouchA[0], 3)};
// The first and last rows share their frames with the attack cell and the return to CrouchA[0];
// the middle one, on 9, changes the rank under an unchanged cell.
inline constexpr TRankKey CrouchBRanks[] = {{5, 9}, {9, 5}, {13, 4}};
inline constexpr int32_t CrouchBVoices[] = {2, 3, -1};
// Frame 4 goes from sheet 1 to sheet 2, so it needs SheetKey(); CrouchC[1] on frame 12 is on sheet
// 2 as well and can use the cell alone. No key follows it, although the move runs on to frame 33.
inline constexpr TKeyCell CrouchCKeys[] = {SheetKey(1, C.CrouchA[0], 3), SheetKey(4, C.CrouchC[0], 11),
                                           CellKey(12, C.CrouchC[1], 6)};
// One voice against one -1, where CrouchBVoices has two voices against one.
inline constexpr int32_t CrouchCVoices[] = {2, -1};
// The first key has neither a shift nor FacingKey(); the later two shift by Facing, to 8 on frame
// 3 and back to 0 on frame 13.
inline constexpr TKeyCell AirAKeys[] = {SheetKey(1, C.AirA[0]), FacingKey(CellKey(3, C.AirA[1], 8)),
                                        FacingKey(CellKey(13, C.AirA[0], 0))};
// Frame 13 gives rank 0 as a value in its own right, on the same frame as the first cell returns.
// The first row comes on frame 6, three frames after the box.
inline constexpr TRankKey AirARanks[] = {{6, 11, 0, true}, {10, 2, 0, true}, {13, 0}};
inline constexpr int32_t AirAVoices[] = {2, 4, -1};
// Here the first key shifts by Facing as well and still sets its sheet: FacingKey() changes the
// direction flag and leaves the sheet from SheetKey() in place.
inline constexpr TKeyCell AirBKeys[] = {FacingKey(SheetKey(1, C.AirB[0], 2)), FacingKey(CellKey(4, C.AirB[1], 8)),
                                        FacingKey(CellKey(18, C.AirB[2], 3))};
// The rows of 4 and 8 both fall under the attack cell shown from 4; the row of 18 comes with the
// last cell and repeats rank 2.
inline constexpr TRankKey AirBRanks[] = {{4, 6}, {8, 2, 0, true}, {18, 2, 0, true}};
inline constexpr int32_t AirBVoices[] = {2, 3, -1, -1};
// AirC[2] comes on frame 9 with the box. AirC[3] comes on 13, which is also the default of
// TChainMoveStyle::AirCSlashFrame; a version that changes the style value does not move this cell.
// The last hold ends on EndFrame 38 of ChainAirC.
inline constexpr TKeyCell AirCKeys[] = {SheetKey(1, C.AirC[0]),
                                        CellKey(5, C.AirC[1]),
                                        FacingKey(CellKey(9, C.AirC[2], 9)),
                                        CellKey(13, C.AirC[3]),
                                        HeldKey(CellKey(17, C.AirC[4]), 19),
                                        HeldKey(CellKey(20, C.AirC[5]), 23),
                                        HeldKey(CellKey(24, C.AirC[6]), 38)};
// The second row spans 20 to 23, the same frames as the hold of AirC[5], so moving that hold means
// editing both lists. No row comes before frame 9, where the box appears.
inline constexpr TRankKey AirCRanks[] = {{9, 10}, {20, 5, 23, true}};
// 5 is sei.wav. ChainAirC has its VoiceFrame on 5, ahead of its box on 9, while ChainAirA and
// ChainAirB have both on one frame.
inline constexpr int32_t AirCVoices[] = {3, 5, -1};
}  // namespace chain_rows

// The box is not raw, so BoxDx 20 and BoxDy 47 place it. The attack cell, the voice and the step
// row all share frame 2 with the box, so moving the box alone would pull them apart. BoxBuffer
// gives a window of 5 here, where most of the other rows use KeepBufferWindow.
inline constexpr TNormalMove ChainStandA{.Move = 1, .PauseBuffer = 12, .StartRank = 15, .Startup = 2, .Charge = 3,
                                         .SwingPitch = 1.1f, .BoxFrame = 2, .BoxKind = 1, .BoxDx = 20, .BoxDy = 47,
                                         .BoxBuffer = 5, .EndFrame = 12, .Keys = chain_rows::StandAKeys,
                                         .Ranks = chain_rows::StandARanks, .Voices = chain_rows::StandAVoices,
                                         .VoiceFrame = 2, .Steps = chain_rows::StandASteps};
// The box appears on frame 7 together with StandB[2], one frame after the Startup of 6. It is raw
// and the row gives no BoxDx or BoxDy, as kind 2 finds its own place. SwingFrame -1 matches no
// frame of the script, whose keys start at 1.
inline constexpr TNormalMove ChainStandB{.Move = 2, .PauseBuffer = 12, .StartRank = 15, .Startup = 6, .Charge = 4,
                                         .SwingFrame = -1, .BoxFrame = 7, .BoxKind = 2,
                                         .BoxBuffer = KeepBufferWindow, .EndFrame = 27, .Keys = chain_rows::StandBKeys,
                                         .Ranks = chain_rows::StandBRanks, .Voices = chain_rows::StandBVoices,
                                         .BoxRaw = true, .Steps = chain_rows::StandBSteps};
// Uses the same box kind as ChainStandA, lower at BoxDy 25, with damage and guard mask of its own
// in BoxWords. Naming the two members leaves the other words at their defaults.
inline constexpr TNormalMove ChainCrouchA{.Move = 4, .Kind = TNormalKind::Crouch, .PauseBuffer = 9, .StartRank = 15,
                                          .Startup = 3, .Charge = 3, .SwingPitch = 1.1f, .BoxFrame = 4, .BoxKind = 1,
                                          .BoxDx = 23, .BoxDy = 25, .BoxBuffer = 4, .EndFrame = 12,
                                          .Keys = chain_rows::CrouchAKeys, .Ranks = chain_rows::CrouchARanks,
                                          .Voices = chain_rows::CrouchAVoices, .VoiceFrame = 4,
                                          .BoxWords = {.Damage = 69, .GuardMask = 5}};
// BoxWords is filled by position here, so reordering the members of that struct would change what
// the four numbers mean without an error; ChainCrouchA names its members instead. BoxFrame,
// VoiceFrame and the attack cell all fall on frame 5.
inline constexpr TNormalMove ChainCrouchB{.Move = 5, .Kind = TNormalKind::Crouch, .PauseBuffer = 10, .StartRank = 15,
                                          .Startup = 4, .Charge = 4, .BoxFrame = 5, .BoxKind = 1, .BoxDx = 27,
                                          .BoxDy = 10, .BoxBuffer = KeepBufferWindow, .EndFrame = 15,
                                          .Keys = chain_rows::CrouchBKeys, .Ranks = chain_rows::CrouchBRanks,
                                          .Voices = chain_rows::CrouchBVoices, .VoiceFrame = 5,
                                          .BoxWords = {102, 91, 5, 50}};
// BoxFrame and VoiceFrame are both 8, inside the time of CrouchC[0], which is shown from 4 until
// 12. The row has no Ranks, so the StartRank of 21 is the one rank it lists.
inline constexpr TNormalMove ChainCrouchC{.Move = 6, .Kind = TNormalKind::Crouch, .PauseBuffer = 12, .StartRank = 21,
                                          .Startup = 9, .Charge = 5, .SwingFrame = -1, .BoxFrame = 8, .BoxKind = 5,
                                          .BoxBuffer = KeepBufferWindow, .EndFrame = 33,
                                          .Keys = chain_rows::CrouchCKeys, .Voices = chain_rows::CrouchCVoices,
                                          .VoiceFrame = 8, .BoxRaw = true};
// LandsFrom 1 lets a landing count from the first frame, even before the box of frame 3 appears.
// The landing state is fixed here as bsLanding and does not read TChainMoveStyle::AirLandingState.
// The tail flags cover both ways out, the end on frame 20 and the landing.
inline constexpr TNormalMove ChainAirA{.Move = 7, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                       .PauseBuffer = 10, .StartRank = 15, .Startup = 2, .Charge = 3,
                                       .SwingFrame = -1, .BoxFrame = 3, .BoxKind = 4, .BoxDx = 74, .BoxDy = -26,
                                       .BoxBuffer = KeepBufferWindow, .EndFrame = 20, .Keys = chain_rows::AirAKeys,
                                       .Ranks = chain_rows::AirARanks, .Voices = chain_rows::AirAVoices,
                                       .LandState = bsLanding, .LandsFrom = 1, .VoiceFrame = 3, .BoxRaw = true,
                                       .TailOnEnd = true, .TailOnLanding = true};
// Shares box kind 4 with the other two air normals, so a change to that kind or to the AirBox
// values of TChainObjectTuning reaches all three. The offsets differ: 130 and -10 here, 74 and -26
// for ChainAirA.
inline constexpr TNormalMove ChainAirB{.Move = 8, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                       .PauseBuffer = 10, .StartRank = 15, .Startup = 3, .Charge = 4,
                                       .SwingFrame = -1, .BoxFrame = 4, .BoxKind = 4, .BoxDx = 130, .BoxDy = -10,
                                       .BoxBuffer = KeepBufferWindow, .EndFrame = 24, .Keys = chain_rows::AirBKeys,
                                       .Ranks = chain_rows::AirBRanks, .Voices = chain_rows::AirBVoices,
                                       .LandState = bsLanding, .LandsFrom = 1, .VoiceFrame = 4, .BoxRaw = true,
                                       .TailOnEnd = true, .TailOnLanding = true};
// Move 9 is the number AdjustRequestedMove() tests: with down held it returns 11 and the spin runs
// in place of this row. The row describes one box, on frame 9; the second slash is not in it, so
// changing BoxFrame leaves that slash where it is.
inline constexpr TNormalMove ChainAirC{.Move = 9, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                       .PauseBuffer = 12, .StartRank = 21, .Startup = 8, .Charge = 5,
                                       .SwingFrame = -1, .BoxFrame = 9, .BoxKind = 4, .BoxDx = 50, .BoxDy = -32,
                                       .BoxBuffer = KeepBufferWindow, .EndFrame = 38, .Keys = chain_rows::AirCKeys,
                                       .Ranks = chain_rows::AirCRanks, .Voices = chain_rows::AirCVoices,
                                       .LandState = bsLanding, .LandsFrom = 1, .VoiceFrame = 5, .BoxRaw = true,
                                       .TailOnEnd = true, .TailOnLanding = true};
