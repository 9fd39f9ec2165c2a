// Tchako's data: the files her constructor opens (sheets of "04.nrla", effect waves,
// the voices of "04v.nrla"), her constant block and her cell table.
//
// The cell table holds every picture her states, moves and objects show, by role,
// with its sheet slot and rectangle (left, top, right, bottom). Every rectangle is
// the game's own (all marked given). Body sheets are 0, 1, 2 and 7 (selected by
// SheetIndex), effect sheets 3 to 6, the cut-in face 12; −1 and −2 are the battle
// driver's effect pictures 0 and 1 (not drawn by this fighter's fixture). The code
// takes its cells from here and the fixture data builder draws the sheets from the
// same table, so the two always agree.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"

// Builds the fighter's data as compile-time constants: what to load, the numbers her rules use,
// the pictures on each sheet, and the frame-by-frame rows of her moves. A role name in the cell
// table is the key: ChakoCell turns it into a rectangle while compiling, and the key rows store
// that rectangle with a start frame. The lookup returns the rectangle without its sheet, so a row
// has to name the matching sheet itself or keep the one already selected. The TNormalMove records
// then tie together a move's keys, rank changes and voices with its timing. Moving a role to
// another sheet therefore means updating both the table and the rows that use it.
inline constexpr const char* TchakoArchive = "04.nrla";
inline constexpr const char* TchakoPaletteEntry = "bm04~.bmp";  // the alternate colours
// The entry names in TchakoVoices belong to this archive, while the names in TchakoSheetEntries
// belong to TchakoArchive. A file moved from one archive to the other has to change lists too.
inline constexpr const char* TchakoVoiceArchive = "04v.nrla";

// Each row gives the slot, the entry name and a flag. The slot is what the cell table and the key
// rows refer to, and it does not follow the number in the file name: bm045.bmp goes into slot 3,
// while bm043.bmp goes into slot 7. The flag is true for exactly slots 0, 1, 2 and 7, the body
// sheets, and false for the effect sheets and the face.
inline constexpr TSheetEntry TchakoSheetEntries[] = {
    {0, "bm040.bmp", true},  {1, "bm041.bmp", true},  {2, "bm042.bmp", true},
    {3, "bm045.bmp", false}, {4, "bm046.bmp", false}, {5, "bm047.bmp", false},
    {6, "bm048.bmp", false}, {7, "bm043.bmp", true},  {12, "04face1.bmp", false}};

// Effect waves by slot, loaded from the data folder; the routines name them by file.
inline constexpr std::pair<int32_t, const char*> TchakoEffectWaves[] = {
    {2, "wslash01.wav"}, {3, "wbom09.wav"}, {4, "wthund2.wav"},
    {5, "BoomB@11.wav"}, {6, "wslash01b.wav"}, {7, "WindF@11.wav"}};

// Voice number and entry of "04v.nrla", in loading order (the numbers not listed stay empty).
inline constexpr std::pair<int32_t, const char*> TchakoVoices[] = {
    {1, "ho.wav"},          {2, "ho2.wav"},          {3, "ya2.wav"},
    {4, "yaa.wav"},         {5, "yaa2.wav"},         {6, "yaa3.wav"},
    {7, "yaa4.wav"},        {8, "hoi.wav"},          {9, "hoi2.wav"},
    {10, "hoisa.wav"},      {11, "hoisa2.wav"},      {12, "te.wav"},
    {13, "tei.wav"},        {14, "tei2.wav"},        {15, "too.wav"},
    {16, "too2.wav"},       {17, "atatata2.wav"},    {20, "au.wav"},
    {21, "au2.wav"},        {22, "ita.wav"},         {23, "ita2.wav"},
    {24, "utt.wav"},        {25, "uuu.wav"},         {27, "itta-i.wav"},
    {28, "itta--2.wav"},    {29, "ueeeen.wav"},      {30, "makechatta.wav"},
    {31, "amaiyo.wav"},     {32, "madamada.wav"},    {33, "madamada2.wav"},
    {34, "atasinoban.wav"}, {36, "are.wav"},         {37, "hau.wav"},
    {38, "senrai.wav"},     {39, "senrai2.wav"},     {40, "allow.wav"},
    {41, "attare.wav"},     {42, "atare2.wav"},      {43, "ice.wav"},
    {44, "flog.wav"},       {45, "koore.wav"},       {46, "koocchae2.wav"},
    {47, "korededouda.wav"}, {48, "ikkuyo.wav"},     {49, "herokick2.wav"},
    {50, "puchan.wav"},     {51, "puchan2.wav"},     {52, "pucha-n.wav"},
    {53, "puchanonegai.wav"}, {54, "puchan_onegai2.wav"}, {55, "puchan_honk2i.wav"},
    {56, "puchanbit.wav"},  {57, "mouokotta.wav"},   {58, "kouin.wav"},
    {59, "oroti.wav"},      {60, "tenntiwo2.wav"},   {61, "yaibatonarite2.wav"},
    {62, "trydisaster.wav"}, {63, "todome.wav"},     {64, "judgementcros.wav"},
    {65, "totteoki.wav"},   {66, "tamaya2.wav"},     {70, "yorosikuonegai.wav"},
    {71, "yorosiku2.wav"},  {72, "mushashugyou2.wav"}, {73, "sukeboy.wav"},
    {80, "yatta.wav"},      {81, "yattanepuchan.wav"}, {82, "atasinokati.wav"},
    {83, "arigatougozai.wav"}, {84, "arigatou2.wav"},
};

// The members are filled by position: archive, palette entry, sheets, waves, voice archive,
// voices. Three of these are plain strings, and the wave and voice lists share one element type,
// so the compiler may not notice two of them being swapped. The arrays live at namespace scope and
// last for the whole program, so a view of them kept in here stays valid.
inline constexpr TFighterFiles TchakoFiles{TchakoArchive, TchakoPaletteEntry, TchakoSheetEntries,
                                            TchakoEffectWaves, TchakoVoiceArchive, TchakoVoices};

// The constant block her constructor writes into her player record.
inline constexpr TConstantBlock TchakoConstants = [] {
  // Starts from the shared defaults, so a field not assigned below keeps its base value. The
  // lambda is called on the spot and its result is a constexpr object, so the whole block is
  // worked out while compiling.
  TConstantBlock c = BaseConstants();
  // Ten values with a 0 in slot 0, which fits normals being numbered from 1 in the move records
  // below. Read that way, move 1 reaches 50, move 6 reaches 75 and move 9 reaches 56.
  c.NormalReach = {0, 50, 53, 70, 47, 68, 75, 60, 45, 56};
  // The empty first row becomes all zeros, and each other row also starts with 0, so both the row
  // and the column count from 1. Row 3, column 2, for example, is 140. The three used rows of
  // three values have the same shape as the costs passed to SetSpecialCosts.
  c.SpecialReach = {{{}, {0, 100, 100, 100}, {0, 999, 999, 999}, {0, 90, 140, 999}}};
  // These are move numbers, with 0 in the first slot. Number 3 lies in the range of the normals;
  // the other five (24, 28, 25, 27 and 21) lie in the range of the specials that starts at 21.
  c.AiMoveChoices = {0, 24, 28, 25, 3, 27, 21};
  // The first move number of each special, with 0 in slot 0 and in the last two slots. The numbers
  // are three apart, which leaves room for three variants per special: 24, 25 and 26 belong
  // together, and the next one starts at 27. Renumbering a special here also affects the numbers
  // in AiMoveChoices.
  c.GroundSpecial = {0, 21, 24, 27, 0, 0};
  // The same numbers as on the ground, so a special starts from the same move number in either
  // case. The two lists are separate fields, and a change to one does not reach the other.
  c.AirSpecial = {0, 21, 24, 27, 0, 0};
  // One group per special and one cost per variant, in the same order as 21, 24 and 27 above. In
  // each group the first two variants cost the same and the third costs 42000, whatever the
  // cheaper ones cost. The helper writes into c, so it has to run after c has been set from the
  // base block.
  SetSpecialCosts(c, {{28000, 28000, 42000}, {27000, 27000, 42000}, {31000, 31000, 42000}});
  // Only entry 1 is replaced; the other entries keep what BaseConstants gave them. At 50000 it
  // costs more than the dearest special variant, which takes 42000.
  c.SuperCost[1] = 50000;
  // Only entry 3 is replaced, by move 63, which lies well outside the range of the normals and the
  // specials listed above. The other entries stay as the base block set them.
  c.MotionMove[3] = 63;
  return c;
}();
// Her lying shift after a launch.
inline constexpr int32_t TchakoDownShiftY = 15;

// The names her specials and super show on the result screen.
inline constexpr const char* ChakoNameIceFrog = "アイスフロッグ";
// These names are ordinary char strings, so their bytes depend on the encoding the compiler reads
// and writes. The source encoding and the one expected by the text drawing have to agree, or the
// Japanese text comes out garbled.
inline constexpr const char* ChakoNameIceRegion = "アイスリージョン";
// The escaped quotes are part of the name: the text shows アロー between straight double quotes.
inline constexpr const char* ChakoNameArrow = "穿雷\"アロー\"";
inline constexpr const char* ChakoNameSummon = "神風召喚";
inline constexpr const char* ChakoNameHardRime = "ハードライム";
// Written in half-width katakana, unlike the full-width names above. Here a voiced sound takes two
// characters, as in ﾃ followed by ﾞ, so the name counts twelve characters. Respelling it in
// full-width letters changes both its bytes and its drawn width.
inline constexpr const char* ChakoNameSuper = "ﾄﾗｲﾃﾞｨｽﾞｱｽﾀｰ";

// Sheet numbers of the battle driver's two effect pictures in the table.
inline constexpr int32_t ChakoEffectPicture0 = -1;
// Negative numbers cannot collide with a loaded slot, which runs from 0 to 7 or is 12. They are
// meant for the cell table only. In the key rows below, −1 in the sheet field stands where the
// sheet stays the same, so ChakoEffectPicture0 must not be used there as a sheet.
inline constexpr int32_t ChakoEffectPicture1 = -2;

// Turns a corner and a size into the edges that TRect holds. "stand 2" is (50, 10, 50, 90) and
// becomes left 50, top 10, right 100, bottom 100, so its left edge is the right edge of "stand 1".
// Rows whose four edges are already known use TRect directly; passing edges through this function
// would add the corner twice and make the cell too large.
constexpr TRect ChakoBounds(int32_t l, int32_t t, int32_t w, int32_t h) { return TRect{l, t, l + w, t + h}; }

// Within a sheet, cells that share a region with a common pose come first, so that the
// fixture's picture of that region is labelled with the common pose.
inline constexpr TCellRole TchakoCellTable[] = {
    // sheet 0: neutral, guard and damage poses
    {"throw start", 0, ChakoBounds(362, 123, 48, 78), true},
    {"throw end", 0, ChakoBounds(364, 126, 48, 75), true},
    {"slide", 0, ChakoBounds(361, 125, 50, 75), true},
    {"summon stand", 0, ChakoBounds(301, 216, 48, 84), true},
    {"ice end", 0, ChakoBounds(301, 213, 50, 87), true},
    {"super end", 0, ChakoBounds(303, 217, 46, 83), true},
    {"crouch C flat", 0, ChakoBounds(402, 222, 98, 28), true},
    {"stand 1", 0, ChakoBounds(0, 10, 50, 90), true},  // also the fighter base's default cell
    {"stand 2", 0, ChakoBounds(50, 10, 50, 90), true},
    {"stand 3", 0, ChakoBounds(100, 10, 50, 90), true},
    {"stand 4", 0, ChakoBounds(150, 10, 50, 90), true},
    {"stand 5", 0, ChakoBounds(200, 10, 50, 90), true},
    {"stand 6", 0, ChakoBounds(250, 10, 50, 90), true},
    {"stand 7", 0, ChakoBounds(300, 10, 50, 90), true},
    {"stand 8", 0, ChakoBounds(350, 10, 50, 90), true},
    {"stand 9", 0, ChakoBounds(400, 10, 50, 90), true},
    {"walk 1", 0, ChakoBounds(0, 120, 60, 80), true},
    {"walk 2", 0, ChakoBounds(60, 120, 60, 80), true},
    {"walk 3", 0, ChakoBounds(120, 120, 60, 80), true},
    {"walk 4", 0, ChakoBounds(180, 120, 60, 80), true},
    {"walk 5", 0, ChakoBounds(240, 120, 60, 80), true},
    {"walk 6", 0, ChakoBounds(300, 120, 60, 80), true},
    {"walk back 1", 0, ChakoBounds(0, 315, 48, 85), true},
    {"walk back 2", 0, ChakoBounds(50, 315, 48, 85), true},
    {"walk back 3", 0, ChakoBounds(100, 315, 48, 85), true},
    {"walk back 4", 0, ChakoBounds(150, 315, 48, 85), true},
    {"walk back 5", 0, ChakoBounds(200, 315, 48, 85), true},
    {"walk back 6", 0, ChakoBounds(250, 315, 48, 85), true},
    {"crouch down", 0, ChakoBounds(360, 125, 50, 75), true},  // also the squat and getting up
    {"crouch half", 0, ChakoBounds(410, 140, 50, 60), true},
    {"crouch", 0, ChakoBounds(460, 146, 50, 54), true},
    {"flip 1", 0, ChakoBounds(142, 403, 55, 68), true},
    {"flip 2", 0, ChakoBounds(198, 407, 54, 65), true},
    {"airborne", 0, ChakoBounds(444, 421, 68, 79), true},
    {"rise forward", 0, ChakoBounds(294, 317, 56, 83), true},
    {"rise", 0, ChakoBounds(350, 317, 49, 83), true},
    {"apex", 0, ChakoBounds(399, 317, 50, 82), true},
    {"dash", 0, ChakoBounds(448, 338, 64, 64), true},
    {"crouch guard 1", 0, ChakoBounds(250, 401, 50, 53), true},
    {"crouch guard 2", 0, ChakoBounds(250, 457, 50, 53), true},
    {"just defence", 0, ChakoBounds(352, 416, 43, 84), true},
    {"high hit 1", 0, ChakoBounds(0, 200, 50, 100), true},
    {"high hit 2", 0, ChakoBounds(50, 200, 50, 100), true},
    {"body hit 1", 0, ChakoBounds(200, 211, 50, 90), true},
    {"body hit 2", 0, ChakoBounds(250, 211, 50, 90), true},
    {"crouch hit 1", 0, ChakoBounds(300, 459, 50, 50), true},
    {"crouch hit 2", 0, ChakoBounds(300, 404, 50, 49), true},
    {"thrown falling", 0, ChakoBounds(53, 422, 82, 56), true},
    {"launched", 0, ChakoBounds(0, 409, 50, 91), true},
    {"thrown body 1", 0, TRect{200, 211, 250, 300}, true},
    {"thrown body 2", 0, TRect{250, 211, 300, 300}, true},
    {"thrown high 1", 0, TRect{0, 211, 50, 300}, true},
    {"thrown high 2", 0, TRect{50, 211, 100, 300}, true},
    {"thrown short", 0, TRect{200, 211, 250, 260}, true},
    {"lying", 0, ChakoBounds(403, 266, 93, 35), true},
    {"falling", 0, ChakoBounds(50, 409, 71, 76), true},
    {"lying down", 0, ChakoBounds(403, 220, 96, 34), true},
    {"hidden", 0, ChakoBounds(0, 0, 2, 2), true},
    {"hud badge", 0, TRect{51, 498, 77, 511}, true},
    {"hud strip", 0, TRect{2, 500, 41, 510}, true},
    // sheet 1
    {"super hop", 1, ChakoBounds(0, 108, 49, 92), true},
    {"super pillars 1", 1, ChakoBounds(2, 113, 46, 87), true},
    {"super pillars 2", 1, ChakoBounds(0, 213, 48, 87), true},
    {"super pillars 3", 1, ChakoBounds(51, 213, 48, 87), true},
    {"hard rime 1", 1, ChakoBounds(3, 217, 44, 83), true},
    {"hard rime 2", 1, ChakoBounds(4, 117, 42, 83), true},
    {"fall 1", 1, ChakoBounds(314, 411, 54, 89), true},
    {"fall 2", 1, ChakoBounds(370, 407, 52, 93), true},
    {"landing", 1, ChakoBounds(250, 112, 66, 88), true},  // also the back dash and the intro
    {"landing rise", 1, ChakoBounds(50, 312, 66, 88), true},
    {"stand guard", 1, ChakoBounds(0, 210, 50, 90), true},
    {"stand A 1", 1, ChakoBounds(0, 10, 50, 90), true},
    {"stand A 2", 1, ChakoBounds(50, 10, 65, 90), true},
    {"stand A 3", 1, ChakoBounds(450, 310, 58, 90), true},
    {"stand A 4", 1, ChakoBounds(115, 10, 42, 90), true},
    {"stand B 1", 1, ChakoBounds(156, 10, 46, 90), true},
    {"stand B 2", 1, ChakoBounds(200, 10, 50, 90), true},
    {"stand B 3", 1, ChakoBounds(250, 10, 63, 90), true},
    {"stand B 4", 1, ChakoBounds(316, 10, 63, 90), true},
    {"stand B 5", 1, ChakoBounds(380, 10, 50, 90), true},
    {"cast", 1, ChakoBounds(0, 110, 50, 90), true},  // stand C, the specials and the win pose begin here
    {"stand C 2", 1, ChakoBounds(50, 110, 50, 90), true},
    {"stand C 3", 1, ChakoBounds(100, 110, 50, 90), true},
    {"stand C 4", 1, ChakoBounds(150, 110, 50, 90), true},
    {"stand C 5", 1, ChakoBounds(200, 110, 50, 90), true},
    {"air B 3", 1, ChakoBounds(50, 417, 50, 82), true},
    {"air C 1", 1, ChakoBounds(0, 315, 50, 86), true},
    {"air C 2", 1, ChakoBounds(321, 118, 67, 82), true},
    {"air C 3", 1, ChakoBounds(390, 112, 68, 88), true},
    {"throw hop 1", 1, ChakoBounds(153, 300, 50, 79), true},
    {"throw hop 2", 1, ChakoBounds(203, 300, 59, 69), true},
    {"throw hop 3", 1, ChakoBounds(265, 300, 54, 79), true},
    {"throw hold", 1, ChakoBounds(328, 302, 53, 71), true},
    {"throw blow 1", 1, ChakoBounds(179, 378, 69, 64), true},
    {"throw blow 2", 1, ChakoBounds(248, 378, 69, 64), true},
    {"arrow draw 1", 1, ChakoBounds(50, 210, 50, 90), true},
    {"arrow draw 2", 1, ChakoBounds(100, 210, 50, 90), true},
    {"arrow draw 3", 1, ChakoBounds(150, 210, 50, 90), true},
    {"arrow aim 1", 1, ChakoBounds(200, 210, 60, 90), true},
    {"arrow aim 2", 1, ChakoBounds(260, 220, 70, 80), true},
    {"arrow aim 3", 1, ChakoBounds(331, 220, 70, 80), true},
    {"arrow shot", 1, ChakoBounds(449, 220, 62, 80), true},
    {"super finish", 1, ChakoBounds(249, 115, 69, 85), true},
    {"kick effect", 1, TRect{115, 346, 150, 399}, true},
    {"throw arm", 1, TRect{279, 445, 311, 510}, true},
    {"throw fist 1", 1, TRect{174, 445, 209, 496}, true},
    {"throw fist 2", 1, TRect{227, 445, 264, 496}, true},
    // sheet 2
    {"dive 1", 2, ChakoBounds(3, 100, 93, 44), true},
    {"dive 2", 2, ChakoBounds(153, 0, 95, 43), true},
    {"throw land", 2, ChakoBounds(47, 140, 57, 61), true},
    {"super land 1", 2, ChakoBounds(101, 418, 53, 82), true},
    {"super land 2", 2, ChakoBounds(51, 423, 49, 77), true},
    {"release end", 2, ChakoBounds(0, 319, 57, 82), true},
    {"super pillars 4", 2, ChakoBounds(245, 213, 68, 87), true},
    {"super pillars 5", 2, ChakoBounds(172, 243, 69, 57), true},
    {"kick start", 2, ChakoBounds(360, 330, 50, 70), true},
    {"hop kick 1", 2, ChakoBounds(453, 128, 58, 72), true},
    {"hop kick 2", 2, ChakoBounds(448, 30, 64, 71), true},
    {"hop kick land", 2, ChakoBounds(305, 329, 53, 71), true},
    {"crouch A 1", 2, ChakoBounds(151, 47, 37, 53), true},
    {"crouch A 2", 2, ChakoBounds(188, 47, 49, 53), true},
    {"crouch A 3", 2, ChakoBounds(237, 47, 41, 53), true},
    {"crouch B 1", 2, ChakoBounds(0, 50, 57, 50), true},
    {"crouch B 2", 2, ChakoBounds(0, 0, 74, 50), true},
    {"crouch B 3", 2, ChakoBounds(74, 0, 73, 50), true},
    {"crouch C 1", 2, ChakoBounds(0, 144, 47, 56), true},
    {"crouch C 2", 2, ChakoBounds(50, 144, 50, 56), true},
    {"crouch C 3", 2, ChakoBounds(58, 52, 74, 48), true},
    {"crouch C 4", 2, ChakoBounds(115, 154, 83, 46), true},
    {"crouch C 5", 2, ChakoBounds(9, 100, 87, 45), true},
    {"crouch C 6", 2, ChakoBounds(152, 0, 94, 40), true},
    {"crouch C 7", 2, ChakoBounds(52, 200, 94, 38), true},
    {"crouch C 8", 2, ChakoBounds(281, 19, 77, 35), true},
    {"crouch C 9", 2, ChakoBounds(283, 59, 71, 41), true},
    {"air A 1", 2, ChakoBounds(261, 104, 47, 91), true},
    {"air A 2", 2, ChakoBounds(200, 103, 64, 97), true},
    {"ice 1", 2, ChakoBounds(0, 228, 50, 72), true},
    {"ice 2", 2, ChakoBounds(50, 238, 58, 62), true},
    {"ice 3", 2, ChakoBounds(108, 242, 65, 58), true},
    {"summon 1", 2, ChakoBounds(0, 321, 56, 79), true},
    {"summon 2", 2, ChakoBounds(59, 311, 65, 89), true},
    {"summon 3", 2, ChakoBounds(123, 312, 61, 88), true},
    {"summon 4", 2, ChakoBounds(183, 312, 61, 88), true},
    {"summon 5", 2, ChakoBounds(243, 312, 61, 88), true},
    {"win land", 2, ChakoBounds(311, 112, 55, 88), true},
    {"win rise 1", 2, ChakoBounds(405, 110, 45, 89), true},
    {"win rise 2", 2, ChakoBounds(360, 110, 45, 89), true},
    {"win apex", 2, ChakoBounds(362, 10, 63, 89), true},
    {"win fall", 2, ChakoBounds(451, 201, 60, 98), true},
    {"win 1", 2, ChakoBounds(400, 209, 50, 91), true},
    {"win 2", 2, ChakoBounds(0, 410, 50, 90), true},
    {"win 3", 2, ChakoBounds(50, 410, 50, 90), true},
    {"win 4", 2, ChakoBounds(100, 410, 54, 90), true},
    {"win 5", 2, ChakoBounds(154, 410, 56, 90), true},
    {"win 6", 2, ChakoBounds(210, 410, 56, 90), true},
    {"win 7", 2, ChakoBounds(266, 410, 61, 90), true},
    {"win 8", 2, ChakoBounds(332, 410, 47, 90), true},
    {"win 9", 2, ChakoBounds(378, 410, 47, 90), true},
    {"air C flash", 2, TRect{160, 199, 225, 242}, true},
    // sheet 7
    {"win 10", 7, ChakoBounds(0, 425, 46, 75), true},
    {"win 11", 7, ChakoBounds(45, 415, 48, 85), true},
    {"win 12", 7, ChakoBounds(94, 415, 50, 85), true},
    {"win 13", 7, ChakoBounds(144, 415, 44, 85), true},
    {"win 14", 7, ChakoBounds(189, 415, 40, 85), true},
    {"arrow EX aim 1", 7, ChakoBounds(172, 114, 50, 86), true},
    {"arrow EX aim 2", 7, ChakoBounds(222, 119, 62, 81), true},
    {"arrow EX shot", 7, ChakoBounds(286, 124, 64, 76), true},
    {"hard rime 3", 7, ChakoBounds(1, 16, 60, 84), true},
    {"hard rime 4", 7, ChakoBounds(325, 18, 54, 82), true},
    {"stance 1", 7, ChakoBounds(0, 214, 40, 86), true},
    {"stance 2", 7, ChakoBounds(40, 214, 42, 86), true},
    {"stance 3", 7, ChakoBounds(81, 210, 44, 90), true},
    {"stance 4", 7, ChakoBounds(124, 210, 42, 90), true},
    {"stance 5", 7, ChakoBounds(40, 210, 42, 90), true},
    {"stance 6", 7, ChakoBounds(166, 210, 60, 90), true},
    {"stance 7", 7, ChakoBounds(226, 210, 60, 90), true},
    {"stance 8", 7, ChakoBounds(0, 210, 40, 90), true},
    {"charge 1", 7, ChakoBounds(0, 310, 42, 90), true},
    {"charge 2", 7, ChakoBounds(41, 310, 40, 90), true},
    {"charge 3", 7, ChakoBounds(81, 310, 44, 90), true},
    {"charge 4", 7, ChakoBounds(123, 310, 42, 90), true},
    {"charge 5", 7, ChakoBounds(166, 310, 40, 90), true},
    {"charge 6", 7, ChakoBounds(207, 310, 40, 90), true},
    {"super 1", 7, ChakoBounds(325, 9, 56, 91), true},
    {"super 2", 7, ChakoBounds(0, 13, 62, 87), true},
    {"super 3", 7, ChakoBounds(60, 9, 66, 91), true},
    {"super 4", 7, ChakoBounds(126, 5, 70, 95), true},
    {"super 5", 7, ChakoBounds(195, 5, 64, 95), true},
    {"super 6", 7, ChakoBounds(257, 11, 68, 89), true},
    {"super 7", 7, ChakoBounds(325, 11, 56, 89), true},
    {"super 8", 7, ChakoBounds(0, 11, 62, 89), true},
    {"super bolt 1", 7, ChakoBounds(0, 117, 53, 83), true},
    {"super bolt 2", 7, ChakoBounds(53, 118, 61, 82), true},
    {"super bolt 3", 7, ChakoBounds(117, 118, 53, 82), true},
    {"release 1", 7, ChakoBounds(353, 117, 42, 83), true},
    {"release 2", 7, ChakoBounds(444, 15, 65, 85), true},
    {"release 3", 7, ChakoBounds(380, 13, 61, 87), true},
    // sheet 3: slash, wave, ice
    {"slash 1", 3, TRect{1, 1, 29, 27}, true},
    {"slash 1 tail", 3, TRect{9, 27, 27, 58}, true},
    {"slash 2", 3, TRect{31, 1, 59, 44}, true},
    {"slash 3", 3, TRect{60, 1, 94, 63}, true},
    {"slash 4", 3, TRect{99, 0, 141, 72}, true},
    {"slash 5", 3, TRect{142, 0, 180, 70}, true},
    {"wave 1", 3, TRect{65, 96, 112, 153}, true},
    {"wave 2", 3, TRect{74, 202, 140, 254}, true},
    {"splash", 3, TRect{182, 0, 252, 58}, true},
    {"pillar", 3, TRect{0, 89, 63, 219}, true},  // grows from its top: (0, 89) to (63, bottom)
    {"ice block left", 3, TRect{145, 153, 187, 254}, true},
    {"ice block right", 3, TRect{187, 171, 254, 254}, true},
    {"frost", 3, TRect{111, 74, 252, 149}, true},
    {"shard 1", 3, TRect{28, 47, 60, 86}, true},
    {"shard 2", 3, TRect{0, 58, 25, 85}, true},
    // sheet 4: bow and arrows
    {"bow 1", 4, TRect{0, 0, 59, 51}, true},
    {"bow 2", 4, TRect{60, 0, 104, 41}, true},
    {"bow 3", 4, TRect{108, 80, 161, 134}, true},
    {"bow 4", 4, TRect{0, 144, 70, 214}, true},
    {"bow 5", 4, TRect{74, 140, 157, 224}, true},
    {"bow 6", 4, TRect{167, 5, 250, 85}, true},
    {"bow 7", 4, TRect{0, 52, 53, 142}, true},
    {"bow 8", 4, TRect{60, 45, 107, 140}, true},
    {"bow string", 4, TRect{108, 0, 164, 38}, true},
    {"bow spark", 4, TRect{116, 39, 156, 75}, true},
    {"arrow", 4, TRect{8, 211, 53, 253}, true},
    {"arrow trail", 4, TRect{53, 227, 125, 248}, true},
    {"arrow sparkle", 4, TRect{184, 182, 252, 254}, true},
    // sheet 5: thunder and summons
    {"bolt", 5, TRect{171, 0, 219, 249}, true},
    {"bolt thin", 5, TRect{145, 0, 169, 249}, true},
    {"bolt glow", 5, TRect{221, 0, 255, 255}, true},
    {"summon body", 5, TRect{0, 86, 36, 123}, true},
    {"summon face 1", 5, TRect{2, 2, 25, 25}, true},
    {"summon face 2", 5, TRect{2, 30, 25, 52}, true},
    {"swirl", 5, TRect{34, 0, 67, 113}, true},
    {"blade", 5, TRect{66, 0, 132, 61}, true},
    // sheet 6: tornado and wind
    {"tornado base", 6, TRect{0, 0, 159, 155}, true},
    {"tornado base low", 6, TRect{0, 0, 159, 75}, true},
    {"tornado veil", 6, TRect{161, 0, 310, 80}, true},
    {"tornado veil low", 6, TRect{161, 0, 310, 50}, true},
    {"tornado top", 6, TRect{0, 155, 155, 333}, true},
    {"tornado veil top", 6, TRect{161, 82, 310, 230}, true},
    {"tornado swirl", 6, TRect{11, 343, 133, 471}, true},
    {"tornado foot", 6, TRect{157, 229, 315, 289}, true},
    {"wind streak", 6, TRect{12, 346, 133, 470}, true},
    // sheet 12: the cut-in face
    {"face", 12, TRect{0, 0, 178, 240}, true},
    // the battle driver's effect pictures
    {"burst ring", ChakoEffectPicture0, TRect{65, 12, 123, 72}, true},
    {"burst flame 1", ChakoEffectPicture0, TRect{0, 0, 66, 95}, true},
    {"burst flame 2", ChakoEffectPicture0, TRect{0, 98, 76, 216}, true},
    {"puff", ChakoEffectPicture1, TRect{0, 0, 100, 100}, true},
};

// One row of slot, width and height for each slot in TchakoSheetEntries; the two negative picture
// numbers have none. The cells have to fit inside these sizes, and some use them to the last
// pixel: "airborne" on sheet 0 starts at 444 and is 68 wide, which ends at exactly 512. Check a
// new or moved rectangle against its row here.
inline constexpr TSheetSize TchakoSheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {2, 512, 512}, {3, 256, 256},
                                                  {4, 256, 256}, {5, 256, 256}, {6, 512, 512}, {7, 512, 512},
                                                  {12, 256, 256}};

// The cell of a role; a missing role does not compile.
consteval TRect ChakoCell(std::string_view role) { return CellOf(TchakoCellTable, role); }

// --- timelines as rows -----------------------------------------------------------------
#include "fighters/common/attached_sprite.h"
#include "fighters/common/rows.h"

// The flash of her air heavy's swing (its frames 10 to 14): one pixel forward on the
// stage whichever way she faces, mirrored by her Facing.
inline constexpr TSpriteSpan AirCFlash[] = {{10, 14,
                                             {.Sheet = 2, .Cell = ChakoCell("air C flash"), .Dx = 1, .Dy = -47,
                                              .Colour = 0xEEFFFFFF, .Mirror = TSpriteMirror::Facing,
                                              .OffsetMirrored = false}}};
// Her throw's arm, `reach` pixels forward and `rise` above her feet, under the body.
constexpr TAttachedSprite ThrowArm(const TRect& cell, int32_t reach, int32_t rise) {
  // The sheet is fixed to 1, so only cells from that sheet may be passed, such as "throw arm" and
  // the two "throw fist" roles. The rise is negated because y grows downward on the screen: a
  // reach of 20 and a rise of 40 give an offset of 20 and −40. Callers pass the height as a
  // positive number.
  return {.Sheet = 1, .Cell = cell, .Dx = reach, .Dy = -rise, .Layer = 99};
}

namespace chako_rows {
// The summon's cells by frame (with the sheet where it changes and the lean).
inline constexpr TKeyCell ChakoSummonKeys[] = {
    {1, ChakoCell("summon stand"), 0},  {6, ChakoCell("summon 1"), 2, 5},  {11, ChakoCell("summon 2"), -1, 10},
    {17, ChakoCell("summon 3")},        {23, ChakoCell("summon 4")},       {29, ChakoCell("summon 5")},
    {36, ChakoCell("summon 1")},        {51, ChakoCell("summon 1"), -1, 5}, {57, ChakoCell("summon stand"), 0, 0}};

// Each row holds from its frame until the next one, so the cells cover frames 1 to 3, 4 to 7, 8 to
// 11 and 12 to the end at 16. The first row names sheet 1 because the previous state may have left
// another sheet selected; the −1 rows stay on it. The second cell begins on frame 4, the same
// frame as the move's BoxFrame.
inline constexpr TKeyCell StandAKeys[] = {{1, ChakoCell("stand A 1"), 1, 4},
                                   {4, ChakoCell("stand A 2"), -1, 8},
                                   {8, ChakoCell("stand A 3"), -1, 6},
                                   {12, ChakoCell("stand A 4"), -1, -2}};
// Each row is a frame and the rank from then on. With the StartRank of 6, the move has rank 6 up
// to frame 7, rank 2 on frames 8 and 9, and rank 1 from frame 10.
inline constexpr TRankKey StandARanks[] = {{8, 2}, {10, 1}};
// Numbers 12 and 2 are entries of TchakoVoices (te.wav and ho2.wav), while −1 matches no voice
// there. The repeated −1 entries count towards the length of the list: two of five entries name a
// voice, and removing a −1 would change that share.
inline constexpr int32_t StandAVoices[] = {12, 2, -1, -1, -1};

// Frames 1 to 3, 4 to 8 and 9 to 14, all on sheet 2. The last row writes a lean of 0 explicitly,
// which takes back the 5 of the row before it.
inline constexpr TKeyCell CrouchAKeys[] = {
    {1, ChakoCell("crouch A 1"), 2}, {4, ChakoCell("crouch A 2"), -1, 5}, {9, ChakoCell("crouch A 3"), -1, 0}};
// From the StartRank of 9 the rank falls to 3 on frame 4 and to 2 on frame 9. Both frames are also
// cell changes in CrouchAKeys, and frame 4 is the BoxFrame, so retiming the move means moving
// these together.
inline constexpr TRankKey CrouchARanks[] = {{4, 3}, {9, 2}};

// The first cell returns on frame 16 with its lean of 4, so the move closes on the pose it opened
// with. The second cell starts on frame 5, which is also the BoxFrame.
inline constexpr TKeyCell CrouchBKeys[] = {{1, ChakoCell("crouch B 1"), 2, 4},
                                    {5, ChakoCell("crouch B 2"), -1, 11},
                                    {10, ChakoCell("crouch B 3"), -1, 13},
                                    {16, ChakoCell("crouch B 1"), -1, 4}};
// The rank goes from 9 to 5 on frame 7, two frames after the BoxFrame and in the middle of the
// cell that runs from frame 5 to 9. It is not tied to a change of picture.
inline constexpr TRankKey CrouchBRanks[] = {{7, 5}};
// Laid out like StandAVoices, but with six entries: 3 (ya2.wav) and 13 (tei.wav) name voices and
// four are −1, so two of six name a voice.
inline constexpr int32_t CrouchBVoices[] = {3, 13, -1, -1, -1, -1};

// The one normal here that leaves its sheet and comes back. "crouch C flat" lies on sheet 0 and
// holds from frame 27 to 35, so the row for frame 36 has to name sheet 2 again; with −1 there, the
// rectangle of "crouch C 8" would be cut from sheet 0. The lean climbs from −1 to 24 as the body
// stretches out, then falls back to 16.
inline constexpr TKeyCell CrouchCKeys[] = {{1, ChakoCell("crouch C 1"), 2, -1},     {4, ChakoCell("crouch C 2"), -1, 3},
                                    {7, ChakoCell("crouch C 3"), -1, 15},    {10, ChakoCell("crouch C 4"), -1, 16},
                                    {14, ChakoCell("crouch C 5"), -1, 18},   {19, ChakoCell("crouch C 6"), -1, 22},
                                    {23, ChakoCell("crouch C 7")},           {27, ChakoCell("crouch C flat"), 0, 24},
                                    {36, ChakoCell("crouch C 8"), 2, 20},    {42, ChakoCell("crouch C 9"), 2, 16}};
// The rank drops from the StartRank of 12 to 9 on frame 14, the frame where "crouch C 5" appears,
// and stays there through the long recovery up to frame 48.
inline constexpr TRankKey CrouchCRanks[] = {{14, 9}};

// The opening cell comes back on frame 15 with a lean of 0, which undoes the 8 of the kick cell
// shown on frames 4 to 14. All of it is on sheet 2.
inline constexpr TKeyCell AirAKeys[] = {
    {1, ChakoCell("air A 1"), 2}, {4, ChakoCell("air A 2"), -1, 8}, {15, ChakoCell("air A 1"), -1, 0}};
// From 6 the rank falls to 3 on frame 6, while the kick cell is still showing, and to 1 on frame
// 15, together with the return to the first cell.
inline constexpr TRankKey AirARanks[] = {{6, 3}, {15, 1}};

// The two flip cells lie on sheet 0 and the kick on sheet 1, so the first and third rows must name
// their sheets. The second row can leave it out because it stays on sheet 0. The kick cell then
// holds from frame 5 until the move ends after frame 18.
inline constexpr TKeyCell AirBKeys[] = {{1, ChakoCell("flip 1"), 0}, {3, ChakoCell("flip 2")}, {5, ChakoCell("air B 3"), 1}};
// Frame 9 lowers the rank by 2 (from the 6 of frame 1, less any the kick took on contact).
inline constexpr TRankKey AirBRanks[] = {{.Frame = 9, .Rank = 2, .Drop = true}};

// The third cell starts on frame 10 and holds to the end of the move. AirCFlash also starts on
// frame 10, as a separate sprite with its own sheet 2, so shifting this row without the flash
// would pull the two apart.
inline constexpr TKeyCell AirCKeys[] = {{1, ChakoCell("air C 1"), 1}, {6, ChakoCell("air C 2")}, {10, ChakoCell("air C 3")}};
// The rank falls from the StartRank of 15 to 9 on frame 10, in step with the third cell and the
// start of the flash.
inline constexpr TRankKey AirCRanks[] = {{10, 9}};
}  // namespace chako_rows

// Normals 1 and 4 to 9 (EndFrame: the last frame before the one that ends the move).
inline constexpr TNormalMove ChakoStandA{.Move = 1, .Kind = TNormalKind::Stand, .PauseBuffer = 8, .StartRank = 6,
                                         .Startup = 3, .Charge = 3, .SwingPitch = 1.16f, .BoxFrame = 4,
                                         .BoxKind = 1, .BoxDx = 17, .BoxDy = 48, .BoxBuffer = 10, .EndFrame = 16,
                                         .Keys = chako_rows::StandAKeys, .Ranks = chako_rows::StandARanks,
                                         .Voices = chako_rows::StandAVoices};
// Its box appears on frame 4, 13 pixels across and 27 for the height, against 17 and 48 for the
// standing light. EndFrame 14 means the move is over on frame 15. No voice list is given, so that
// field keeps its default. The named fields must stay in the order in which TNormalMove declares
// them, or the record does not compile.
inline constexpr TNormalMove ChakoCrouchA{.Move = 4, .Kind = TNormalKind::Crouch, .PauseBuffer = 9, .StartRank = 9,
                                          .Startup = 3, .Charge = 3, .SwingPitch = 1.1f, .BoxFrame = 4, .BoxKind = 1,
                                          .BoxDx = 13, .BoxDy = 27, .BoxArg = 5, .BoxBuffer = 9, .EndFrame = 14,
                                          .Keys = chako_rows::CrouchAKeys, .Ranks = chako_rows::CrouchARanks};
// Startup and BoxFrame are separate numbers: here Startup is 24 while the box comes on frame 5, so
// one cannot be worked out from the other. The box reaches twice as far as that of the standing
// light (34 against 17) and sits much lower (15 against 48).
inline constexpr TNormalMove ChakoCrouchB{.Move = 5, .Kind = TNormalKind::Crouch, .PauseBuffer = 11, .StartRank = 9,
                                          .Startup = 24, .Charge = 4, .SwingPitch = 1.0f, .BoxFrame = 5,
                                          .BoxKind = 1, .BoxDx = 34, .BoxDy = 15, .BoxArg = 5, .BoxBuffer = 10,
                                          .EndFrame = 21, .Keys = chako_rows::CrouchBKeys,
                                          .Ranks = chako_rows::CrouchBRanks, .Voices = chako_rows::CrouchBVoices};
// The longest of these normals: EndFrame 48 puts its end on frame 49. The box fields are left at
// their defaults, unlike in the other crouching records. SwingFrame 7 falls on the frame where
// "crouch C 3" appears, so retime the two together.
inline constexpr TNormalMove ChakoCrouchC{.Move = 6, .Kind = TNormalKind::Crouch, .PauseBuffer = 11,
                                          .StartRank = 12, .Startup = 12, .Charge = 5, .SwingFrame = 7,
                                          .SwingPitch = 0.8f, .EndFrame = 48, .Keys = chako_rows::CrouchCKeys,
                                          .Ranks = chako_rows::CrouchCRanks};
// The three air records share the Drift tail and a PauseBuffer of 12. This one names neither a box
// nor a swing, so those fields keep their defaults, and its last cell runs from frame 15 to 20.
inline constexpr TNormalMove ChakoAirA{.Move = 7, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                       .PauseBuffer = 12, .StartRank = 6, .Startup = 3, .Charge = 3, .EndFrame = 20,
                                       .Keys = chako_rows::AirAKeys, .Ranks = chako_rows::AirARanks};
// StartRank 6 is the number that the Drop row in AirBRanks counts down from. If nothing was taken
// on contact, frame 9 leaves 4; if contact had already taken 1, it leaves 3. A plain rank row
// would instead put the same value back in both cases. The swing on frame 3 goes with the second
// flip cell.
inline constexpr TNormalMove ChakoAirB{.Move = 8, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                       .PauseBuffer = 12, .StartRank = 6, .Startup = 4, .Charge = 4, .SwingFrame = 3,
                                       .SwingPitch = 1.0f, .EndFrame = 18, .Keys = chako_rows::AirBKeys,
                                       .Ranks = chako_rows::AirBRanks};
// Has the highest StartRank of these records, 15, and lasts until frame 38, so the cell that
// starts on frame 10 shows for up to 29 frames. No box or swing is named here, and the flash is
// not part of the record either: it is the separate span AirCFlash.
inline constexpr TNormalMove ChakoAirC{.Move = 9, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift,
                                       .PauseBuffer = 12, .StartRank = 15, .Startup = 7, .Charge = 5, .EndFrame = 38,
                                       .Keys = chako_rows::AirCKeys, .Ranks = chako_rows::AirCRanks};

// The win poses: the first (frames 101 to 162) and the second (from 201; it holds).
inline constexpr TKeyCell ChakoWinPoseKeys[] = {
    {102, ChakoCell("win 1")},         {106, ChakoCell("win 2")},         {112, ChakoCell("win 3"), -1, -2},
    {117, ChakoCell("win 4"), -1, -3}, {124, ChakoCell("win 5"), -1, -6}, {130, ChakoCell("win 6")},
    {136, ChakoCell("win 7"), -1, -7}, {148, ChakoCell("win 8"), -1, -1}, {152, ChakoCell("win 9"), -1, -2}};
// The first three cells are those of the first pose, 100 frames later (102 becomes 202, 112
// becomes 212). Their rows name no sheet, so sheet 2 must already be selected when frame 202
// comes. Frame 218 switches to sheet 7 for "win 10", and the −1 rows after it rely on that. No row
// follows frame 244, so "win 14" is the cell that stays.
inline constexpr TKeyCell ChakoWinPose2Keys[] = {
    {202, ChakoCell("win 1")},           {206, ChakoCell("win 2")},           {212, ChakoCell("win 3"), -1, -2},
    {218, ChakoCell("win 10"), 7, 7},    {224, ChakoCell("win 11"), -1, 12},  {230, ChakoCell("win 12"), -1, 14},
    {237, ChakoCell("win 13"), -1, 11},  {244, ChakoCell("win 14"), -1, 9}};

// The stance of the motion command and its charge-up.
inline constexpr TKeyCell ChakoStanceKeys[] = {
    {1, ChakoCell("stance 1"), 7},      {5, ChakoCell("stance 2")},         {9, ChakoCell("stance 3"), -1, -1},
    {15, ChakoCell("stance 4")},        {26, ChakoCell("stance 5")},        {30, ChakoCell("stance 6"), -1, 4},
    {35, ChakoCell("stance 7")},        {101, ChakoCell("charge 1"), -1, -1}, {104, ChakoCell("stance 3")},
    {107, ChakoCell("stance 4")},       {112, ChakoCell("stance 3")},       {115, ChakoCell("stance 8")},
    {201, ChakoCell("charge 1"), -1, -1}, {207, ChakoCell("charge 2"), -1, 1}, {213, ChakoCell("charge 3"), -1, 0},
    {217, ChakoCell("charge 4"), -1, 1}, {246, ChakoCell("charge 5"), -1, 2}, {250, ChakoCell("charge 6")},
    {261, ChakoCell("charge 5")},       {268, ChakoCell("stance 8")}};
