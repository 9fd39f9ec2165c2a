// Ttakaya's data: the files his constructor opens (the sheets of "07.nrla", his effect
// waves, the voices of "07v.nrla"), his constant block, his cell table and the tables
// his moves and objects read.
//
// The cell table holds every picture his states, moves and objects show, by role,
// with its sheet slot and rectangle (left, top, right, bottom). Every rectangle is the
// game's own (all marked given). Body sheets are 0, 1, 2 and 6 (the alternate colours
// recolour them), effect sheets 3, 4 and 5 (5: the super's cinematic pictures), the
// cut-in face 12. The code takes its cells from here and the fixture data builder
// draws the sheets from the same table.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/common/frame_rows.h"

// Builds one fighter's whole description out of compile-time constants, so nothing here runs or
// changes during play. The file lists are gathered into TakayaFiles, and the constant block starts
// from shared base values and overrides part of them. The cell table is the hub: the move rows
// further down ask for pictures by role through TakayaCell (rectangle alone) or TakayaPiece (sheet
// slot too), so the table and both lookups must stand before the rows. A misspelt role stops the
// build. Each move row ties frame-keyed pictures and ranks to one move number, and Trail turns a
// piece into a span of frames drawn beside him.
inline constexpr const char* TakayaArchive = "07.nrla";
inline constexpr const char* TakayaPaletteEntry = "bm07~.bmp";  // the alternate colours
inline constexpr const char* TakayaVoiceArchive = "07v.nrla";

// Each entry is slot, file and recolour flag. The slot is not the file's number: slot 3 opens
// "bm075.bmp" while "bm073.bmp" sits in slot 6, so a cell must name the slot. The flag is true on
// the body sheets 0, 1, 2 and 6 and false on the effect sheets and the face, which keep their own
// colours.
inline constexpr TSheetEntry TakayaSheetEntries[] = {
    {0, "bm070.bmp", true},  {1, "bm071.bmp", true},  {2, "bm072.bmp", true},  {3, "bm075.bmp", false},
    {4, "bm076.bmp", false}, {5, "bm077.bmp", false}, {6, "bm073.bmp", true},  {12, "face1.bmp", false}};

// Effect waves by slot, loaded from the data folder; the routines name them by file.
inline constexpr std::pair<int32_t, const char*> TakayaEffectWaves[] = {
    {2, "wwind01.wav"}, {3, "wbom03.wav"}, {5, "gun11.wav"}, {6, "gun17.wav"}};
// Must stay spelt exactly like the entry for slot 3 in TakayaEffectWaves, since the routines ask
// for a wave by its file name and not by its slot.
inline constexpr const char* TakayaBlastWave = "wbom03.wav";
// The same file as slot 5 of TakayaEffectWaves; rename both together.
inline constexpr const char* TakayaAscentWave = "gun11.wav";
// The same file as slot 6 of TakayaEffectWaves; rename both together.
inline constexpr const char* TakayaLandingWave = "gun17.wav";

// Voice number and entry of "07v.nrla".
inline constexpr std::pair<int32_t, const char*> TakayaVoices[] = {
    {1, "oraa.wav"}, {2, "hahha.wav"}, {3, "amaindayo.wav"}, {4, "gu.wav"}, {5, "kuraina.wav"}};

// The values are matched by position. The archive, the palette entry and the voice archive are all
// plain strings, so swapping two of them would still compile and open the wrong file.
inline constexpr TFighterFiles TakayaFiles{TakayaArchive, TakayaPaletteEntry, TakayaSheetEntries,
                                           TakayaEffectWaves, TakayaVoiceArchive, TakayaVoices};

// The constant block his constructor writes into his player record.
inline constexpr TConstantBlock TakayaConstants = [] {
  // Starts from the shared defaults, so a field not assigned below keeps its base value. This has
  // to come first: a later copy of the base would wipe out his own numbers.
  TConstantBlock c = BaseConstants();
  // Replaces the whole list, so none of the base's reaches survive. Keep all ten values, because a
  // shorter list would leave zeros at its end.
  c.NormalReach = {0, 56, 70, 93, 65, 65, 88, 41, 55, 69};
  // The empty first row becomes zeros and each later row also opens with a zero, so the real
  // values sit at indices 1 to 3 both ways: [1][1] is 110, [2][1] is 999 and [3][1] is 120.
  c.SpecialReach = {{{}, {0, 110, 110, 110}, {0, 999, 999, 999}, {0, 120, 120, 120}}};
  // The entries are move numbers: 6 is the crouch C's row below, while 21 and 24 are the first two
  // ground specials. 21 fills three of the seven places, so renumbering a move means changing it
  // here too.
  c.AiMoveChoices = {0, 24, 21, 0, 6, 21, 21};
  // Used from index 1, like the reach rows: 21, 24 and 27 are his three ground specials, three
  // numbers apart. The zeros mark places without a move.
  c.GroundSpecial = {0, 21, 24, 27, 0, 0};
  // Keeps the same places as GroundSpecial, so index 2 stays 0 instead of the list closing up: he
  // has the first and third special in the air, but not the second.
  c.AirSpecial = {0, 21, 0, 27, 0, 0};
  // Changes c in place, one row for each of the three specials and three costs in a row. The costs
  // never fall along a row, though its first two can be equal, as with 27000, 27000, 30000.
  SetSpecialCosts(c, {{27000, 27000, 30000}, {21000, 22000, 26000}, {23000, 23000, 34000}});
  // Sets one element only, unlike the lists assigned whole above; the other super costs remain
  // those of BaseConstants.
  c.SuperCost[1] = 50000;
  // Again a single element, so the other motions keep the moves the base gave them.
  c.MotionMove[3] = 63;
  return c;
}();

// The names his specials and super show on the result screen.
inline constexpr const char* TakayaNameTwinFang = "ツインファング";
// These names are narrow strings with Japanese text, so their bytes depend on the encoding the
// compiler is told to use. Keep the file's encoding and the build's setting in step, or the result
// screen receives different bytes.
inline constexpr const char* TakayaNameArkFang = "アークファング";
inline constexpr const char* TakayaNameRock = "Let's the Rock!!";
inline constexpr const char* TakayaNameMoonScratch = "ムーンスクラッチ";
// Written in half-width katakana, where a voiced kana takes two characters (ﾀﾞ is ﾀ followed by
// ﾞ), unlike the full-width names above. Converting it to full width would change both its length
// and its bytes.
inline constexpr const char* TakayaNameDoubleMoon = "ﾀﾞﾌﾞﾙﾑｰﾝｽｸﾗｯﾁ";
inline constexpr const char* TakayaNameHoshi = "星になれ";
// Mixes full-width text with half-width dots and plain Latin letters. Keep the mixture as it is
// when editing, since a text normaliser would alter the string without any warning.
inline constexpr const char* TakayaNameSuper = "愛と感動のA･RA･SHI!";

// The screen shake of the super's strikes, one value every second frame.
inline constexpr int32_t SuperShakeTable[12] = {20, 0, -20, -16, 16, -12, 12, -6, 6, -4, 0, 0};

// Where the moon scratch's picture stands from its anchor, by picture set (upright,
// upside down) and phase.
inline constexpr int32_t ScratchOffsetX[2][6] = {{33, -7, -13, -26, -45, -43}, {-40, -18, -3, 8, 20, 18}};
// Read with the same two indices as ScratchOffsetX, so the tables must keep the same shape.
// Upright at phase 4, for example, gives x -45 and y -37. The phase has to lie in 0 to 5 and the
// set in 0 to 1, as nothing here checks them.
inline constexpr int32_t ScratchOffsetY[2][6] = {{-15, 0, -5, -19, -37, -37}, {-20, -41, -36, -35, -20, -20}};

// The confetti's colours, by a draw of 7.
inline constexpr uint32_t ConfettiColours[7] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                                                0xFF00CCCC, 0xFFCC00CC, 0xFFFFFFFF};

// Slot, width and height, covering the same slots as TakayaSheetEntries; a new sheet needs a row
// in both. Slots 3, 4 and 12 are only 256 square, so their cells must end within that: "scratch 2"
// already reaches x 255.
inline constexpr TSheetSize TakayaSheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {2, 512, 512}, {3, 256, 256},
                                                  {4, 256, 256}, {5, 512, 512}, {6, 512, 512}, {12, 256, 256}};

// Rectangles come in two notations. TRect gives right and bottom, Bounds gives width and height:
// "crouch" is Bounds(300, 140, 50, 60) and so ends at 350, 200, the same corner as "crouch held",
// which starts five pixels lower. Several roles share almost the same picture with slightly
// different edges, so don't merge them; changing one role's crop must not move another's. Role
// names are the lookup keys and must be unique.
inline constexpr TCellRole TakayaCellTable[] = {
    // sheet 0: standing, walking, jumping, guarding, damage
    {"hud badge", 0, TRect{51, 498, 77, 511}, true},
    {"hud strip", 0, TRect{2, 500, 44, 510}, true},
    {"stand 1", 0, TRect{0, 5, 50, 100}, true},
    {"stand 2", 0, TRect{50, 5, 100, 100}, true},
    {"stand 3", 0, TRect{100, 5, 150, 100}, true},
    {"blink", 0, TRect{150, 5, 200, 100}, true},
    {"default", 0, Bounds(0, 10, 50, 90), true},
    {"walk 1", 0, TRect{1, 101, 50, 200}, true},
    {"walk 2", 0, TRect{51, 101, 100, 200}, true},
    {"walk 3", 0, TRect{101, 101, 150, 200}, true},
    {"walk 4", 0, TRect{151, 101, 200, 200}, true},
    {"squat", 0, Bounds(350, 123, 50, 78), true},  // before a jump, crouching down, the recovery
    {"airborne", 0, Bounds(100, 220, 50, 70), true},
    {"landing", 0, Bounds(401, 33, 55, 67), true},
    {"landing rise", 0, Bounds(455, 33, 57, 67), true},
    {"crouch", 0, Bounds(300, 140, 50, 60), true},
    {"crouch held", 0, TRect{300, 145, 350, 200}, true},  // ReturnToCrouch, the first get-up cell
    {"run start", 0, Bounds(0, 100, 50, 100), true},
    {"run 1", 0, Bounds(304, 216, 62, 85), true},
    {"run 2", 0, Bounds(366, 221, 63, 79), true},
    {"run 3", 0, Bounds(429, 224, 71, 76), true},
    {"crouch guard", 0, Bounds(245, 142, 48, 58), true},
    {"stand guard", 0, Bounds(204, 9, 43, 91), true},
    {"sliding", 0, TRect{350, 127, 400, 200}, true},  // also the second get-up cell
    {"high hit 1", 0, Bounds(0, 200, 50, 100), true},
    {"high hit 2", 0, Bounds(50, 200, 50, 100), true},
    {"body hit 1", 0, Bounds(200, 211, 50, 90), true},
    {"body hit 2", 0, Bounds(250, 211, 50, 90), true},
    {"crouch hit 1", 0, Bounds(206, 455, 44, 54), true},
    {"crouch hit 2", 0, Bounds(201, 400, 49, 55), true},
    {"falling", 0, Bounds(50, 409, 71, 76), true},
    {"launched", 0, Bounds(0, 409, 50, 91), true},
    {"thrown body 1", 0, TRect{200, 211, 250, 300}, true},
    {"thrown body 2", 0, TRect{250, 211, 300, 300}, true},
    {"thrown high 1", 0, TRect{0, 211, 50, 300}, true},
    {"thrown high 2", 0, TRect{50, 211, 100, 300}, true},
    {"thrown short", 0, TRect{200, 211, 250, 260}, true},
    {"lying", 0, Bounds(371, 359, 88, 40), true},
    {"lying down", 0, Bounds(371, 308, 91, 46), true},
    {"intro stand", 0, Bounds(0, 0, 50, 100), true},
    {"win 2", 0, Bounds(150, 0, 50, 100), true},
    {"win 3", 0, Bounds(200, 310, 50, 90), true},
    {"stand A 1", 0, Bounds(201, 310, 50, 90), true},
    {"stand A 2", 0, Bounds(250, 310, 67, 90), true},
    {"stand B 1", 0, Bounds(0, 312, 50, 88), true},
    {"stand B 2", 0, Bounds(62, 307, 59, 93), true},
    {"stand B 3", 0, Bounds(123, 324, 76, 76), true},
    {"stand B 4", 0, Bounds(437, 424, 76, 76), true},
    {"stand C 2", 0, Bounds(460, 320, 50, 80), true},  // also the fang's and the rock's windup
    {"stand C 3", 0, Bounds(250, 413, 50, 87), true},
    {"stand C 4", 0, Bounds(300, 413, 67, 87), true},
    {"stand C 5", 0, Bounds(368, 413, 71, 87), true},
    {"trail arm", 0, TRect{147, 421, 201, 439}, true},
    {"trail fist", 0, TRect{150, 400, 182, 419}, true},
    {"trail fist long", 0, TRect{147, 400, 186, 420}, true},
    {"air down C end", 0, Bounds(351, 118, 50, 83), true},
    {"throw start", 0, Bounds(354, 110, 45, 90), true},
    {"moon start", 0, Bounds(353, 120, 46, 79), true},
    {"release 1", 0, Bounds(201, 312, 49, 88), true},
    {"release 2", 0, Bounds(381, 4, 76, 96), true},
    {"release 3", 0, Bounds(456, 112, 54, 88), true},
    {"super dash 1", 0, Bounds(302, 216, 64, 84), true},
    {"super dash 2", 0, Bounds(367, 221, 60, 79), true},
    {"super dash 3", 0, Bounds(427, 224, 71, 76), true},
    {"super slide", 0, Bounds(370, 307, 91, 46), true},
    {"super landing", 0, Bounds(403, 32, 53, 67), true},
    // sheet 1
    {"crouch A 1", 1, Bounds(0, 239, 50, 61), true},
    {"crouch A 2", 1, Bounds(50, 239, 76, 61), true},
    {"crouch B 1", 1, Bounds(51, 342, 48, 58), true},
    {"crouch B 2", 1, Bounds(101, 342, 48, 58), true},
    {"crouch C 1", 1, Bounds(50, 437, 50, 63), true},
    {"crouch C 2", 1, Bounds(100, 437, 50, 63), true},
    {"crouch C 3", 1, Bounds(150, 440, 68, 60), true},
    {"crouch C 4", 1, Bounds(218, 442, 56, 58), true},
    {"air A 1", 1, Bounds(0, 18, 50, 76), true},
    {"air A 2", 1, Bounds(50, 10, 50, 79), true},
    {"air A 3", 1, Bounds(100, 10, 50, 84), true},
    {"air B 1", 1, Bounds(150, 24, 50, 71), true},
    {"air B 2", 1, Bounds(200, 12, 70, 80), true},
    {"air C 1", 1, Bounds(0, 128, 68, 73), true},
    {"air C 2", 1, Bounds(123, 222, 60, 79), true},
    {"air C 3", 1, Bounds(270, 317, 46, 83), true},
    {"air C 4", 1, Bounds(315, 317, 37, 83), true},
    {"air C 5", 1, Bounds(0, 17, 49, 75), true},
    {"air down C 1", 1, Bounds(182, 237, 51, 63), true},
    {"air down C 2", 1, Bounds(236, 209, 66, 93), true},
    {"air down C 3", 1, Bounds(305, 211, 69, 89), true},
    {"air down C 4", 1, Bounds(374, 212, 73, 87), true},
    {"throw hop", 1, Bounds(200, 108, 50, 92), true},
    {"throw reach", 1, Bounds(260, 106, 50, 94), true},
    {"throw miss", 1, Bounds(142, 106, 58, 91), true},
    {"throw slam 1", 1, Bounds(276, 410, 59, 90), true},
    {"throw slam 2", 1, Bounds(338, 410, 56, 90), true},
    {"throw slam 3", 1, Bounds(391, 410, 56, 90), true},
    {"throw lift", 1, Bounds(202, 106, 48, 91), true},
    {"throw turn", 1, Bounds(1, 126, 66, 75), true},
    {"throw land", 1, Bounds(424, 118, 80, 78), true},
    {"throw dust", 1, TRect{279, 445, 311, 510}, true},
    {"fang 1", 1, Bounds(0, 126, 70, 74), true},
    {"fang 2", 1, Bounds(70, 126, 71, 74), true},
    {"fang 3", 1, Bounds(142, 115, 58, 85), true},
    {"fang 4", 1, Bounds(200, 110, 50, 90), true},
    {"fang 5", 1, Bounds(250, 103, 56, 94), true},
    {"fang 6", 1, Bounds(307, 103, 60, 93), true},
    {"fang 7", 1, Bounds(369, 114, 53, 70), true},
    {"rock throw", 1, Bounds(269, 20, 49, 77), true},
    {"rock windup", 1, Bounds(150, 315, 55, 85), true},
    {"rock slam", 1, Bounds(204, 324, 66, 76), true},
    {"moon leap", 1, Bounds(425, 130, 75, 66), true},
    {"hoshi strike", 1, Bounds(271, 316, 43, 84), true},
    {"win 4", 1, Bounds(454, 208, 40, 92), true},
    {"win 5", 1, Bounds(4, 410, 43, 90), true},
    {"win 6", 1, Bounds(458, 410, 40, 90), true},
    {"super start", 1, Bounds(277, 419, 58, 81), true},
    {"super crouch", 1, Bounds(203, 322, 64, 78), true},
    {"super flash", 1, Bounds(149, 316, 53, 84), true},
    {"super reach", 1, Bounds(425, 128, 75, 68), true},
    // sheet 2
    {"forward C 1", 2, Bounds(0, 17, 49, 83), true},
    {"forward C 2", 2, Bounds(53, 18, 57, 82), true},
    {"forward C 3", 2, Bounds(110, 20, 46, 80), true},
    {"forward C 4", 2, Bounds(159, 20, 89, 80), true},
    {"forward C 5", 2, Bounds(247, 20, 88, 80), true},
    {"throw crouch", 2, Bounds(5, 247, 85, 55), true},
    {"throw release", 2, Bounds(6, 115, 78, 79), true},
    {"moon 1", 2, Bounds(0, 201, 99, 44), true},
    {"moon 2", 2, Bounds(7, 247, 82, 54), true},
    {"moon 3", 2, Bounds(210, 102, 67, 62), true},
    {"moon 4", 2, Bounds(211, 168, 70, 84), true},
    {"moon 5", 2, Bounds(13, 303, 59, 52), true},
    {"special landing", 2, Bounds(209, 259, 64, 64), true},
    {"confetti pose", 2, Bounds(457, 112, 54, 88), true},
    {"confetti throw", 2, Bounds(382, 0, 79, 100), true},
    {"hoshi 1", 2, Bounds(210, 263, 62, 58), true},
    {"hoshi 2", 2, Bounds(211, 173, 66, 74), true},
    {"hoshi 3", 2, Bounds(12, 245, 75, 55), true},
    {"hoshi flip", 2, Bounds(9, 117, 70, 73), true},
    {"release 3 air", 2, Bounds(456, 112, 54, 88), true},
    {"release charge", 2, Bounds(381, 4, 81, 96), true},
    {"super grab", 2, Bounds(209, 102, 68, 60), true},
    {"super dive", 2, Bounds(5, 204, 93, 39), true},
    {"super carry", 2, Bounds(336, 10, 44, 90), true},
    {"super pose front", 2, Bounds(396, 136, 58, 64), true},
    {"super pose", 2, Bounds(383, 4, 79, 96), true},
    {"trail swipe", 2, TRect{50, 362, 134, 398}, true},
    {"trail claw", 2, TRect{53, 415, 125, 483}, true},
    {"trail claw wide", 2, TRect{55, 412, 124, 483}, true},
    {"trail claw short", 2, TRect{55, 417, 124, 480}, true},
    {"trail arc", 2, TRect{52, 365, 133, 399}, true},
    {"trail low 1", 2, TRect{0, 348, 54, 395}, true},
    {"trail low 2", 2, TRect{4, 430, 50, 479}, true},
    {"trail low 3", 2, TRect{11, 401, 32, 425}, true},
    {"trail sweep 1", 2, TRect{0, 349, 50, 395}, true},
    {"trail sweep 2", 2, TRect{49, 365, 133, 399}, true},
    {"trail sweep 3", 2, TRect{138, 348, 226, 399}, true},
    {"trail sweep 4", 2, TRect{228, 347, 298, 401}, true},
    {"trail sweep 5", 2, TRect{301, 347, 365, 401}, true},
    {"trail spark", 2, TRect{2, 487, 46, 506}, true},
    {"trail spark wide", 2, TRect{2, 486, 47, 508}, true},
    {"trail swing 1", 2, TRect{227, 349, 295, 402}, true},
    {"trail swing 2", 2, TRect{302, 349, 363, 402}, true},
    {"trail swing 3", 2, TRect{231, 347, 295, 402}, true},
    {"trail dive", 2, TRect{150, 400, 222, 509}, true},
    {"trail fang 1", 2, TRect{300, 344, 365, 404}, true},
    {"trail fang 2", 2, TRect{139, 346, 226, 400}, true},
    {"trail fang 3", 2, TRect{138, 346, 226, 400}, true},
    {"trail grip", 2, TRect{227, 407, 240, 447}, true},
    {"trail grip 2", 2, TRect{226, 409, 241, 447}, true},
    {"trail slam", 2, TRect{56, 418, 123, 480}, true},
    {"trail toss", 2, TRect{131, 402, 218, 506}, true},
    {"trail rock 1", 2, TRect{227, 455, 281, 502}, true},
    {"trail rock 2", 2, TRect{251, 401, 273, 448}, true},
    {"confetti 1", 2, TRect{48, 487, 60, 498}, true},
    {"confetti 2", 2, TRect{63, 487, 75, 498}, true},
    {"confetti 3", 2, TRect{78, 487, 90, 498}, true},
    {"confetti 4", 2, TRect{48, 500, 61, 510}, true},
    {"confetti 5", 2, TRect{63, 499, 77, 510}, true},
    {"confetti 6", 2, TRect{78, 499, 90, 510}, true},
    // sheet 3: the swings and fangs
    {"swing B late", 3, TRect{0, 124, 50, 165}, true},
    {"swing B peak", 3, TRect{0, 0, 67, 47}, true},
    {"swing B early", 3, TRect{4, 170, 41, 232}, true},
    {"swing tail", 3, TRect{0, 167, 45, 234}, true},
    {"swing head", 3, TRect{84, 0, 130, 81}, true},
    {"fang blade", 3, TRect{52, 119, 91, 231}, true},
    {"scratch 3", 3, TRect{133, 2, 250, 92}, true},
    {"scratch 4", 3, TRect{131, 98, 253, 172}, true},
    {"scratch 5", 3, TRect{164, 180, 253, 251}, true},
    // sheet 4: the rock's blast, debris, pillars, scratches
    {"blast low", 4, TRect{50, 156, 151, 200}, true},
    {"blast", 4, TRect{50, 156, 151, 255}, true},
    {"debris 1", 4, TRect{1, 0, 27, 32}, true},
    {"debris 2", 4, TRect{28, 4, 51, 32}, true},
    {"pillar low", 4, TRect{2, 48, 20, 83}, true},
    {"pillar high", 4, TRect{52, 2, 97, 83}, true},
    {"pillar mid", 4, TRect{24, 33, 51, 84}, true},
    {"scratch 1", 4, TRect{0, 127, 47, 231}, true},
    {"scratch 2", 4, TRect{150, 135, 255, 222}, true},
    // sheet 6: the intro and the rock
    {"intro 1", 6, Bounds(1, 10, 44, 90), true},
    {"intro 2", 6, Bounds(43, 10, 50, 90), true},
    {"intro 3", 6, Bounds(92, 10, 42, 90), true},
    {"intro 4", 6, Bounds(134, 0, 48, 100), true},
    {"intro 5", 6, Bounds(180, 0, 50, 100), true},
    {"intro 6", 6, Bounds(228, 0, 46, 100), true},
    {"intro 7", 6, Bounds(274, 0, 42, 100), true},
    {"intro 8", 6, Bounds(315, 0, 72, 100), true},
    {"intro 9", 6, Bounds(0, 100, 68, 100), true},
    {"rock", 6, TRect{0, 430, 72, 502}, true},
    // sheet 5: the super's cinematic pictures
    {"panel floor", 5, TRect{0, 74, 183, 110}, true},
    {"panel bottom", 5, TRect{0, 438, 319, 473}, true},
    {"panel bar small", 5, TRect{0, 115, 43, 208}, true},
    {"panel bar middle", 5, TRect{48, 115, 99, 282}, true},
    {"panel bar full", 5, TRect{103, 115, 164, 356}, true},
    {"panel upper", 5, TRect{0, 402, 247, 433}, true},
    {"panel title", 5, TRect{1, 474, 312, 511}, true},
    {"panel top", 5, TRect{0, 0, 183, 73}, true},
    {"burst 1", 5, TRect{209, 17, 278, 50}, true},
    {"burst 2", 5, TRect{198, 51, 279, 87}, true},
    {"burst 3", 5, TRect{189, 89, 290, 130}, true},
    {"burst 4", 5, TRect{173, 130, 292, 172}, true},
    {"burst 5", 5, TRect{377, 212, 511, 259}, true},
    {"burst 6", 5, TRect{357, 152, 511, 210}, true},
    {"burst 7", 5, TRect{331, 441, 511, 507}, true},
    {"burst 8", 5, TRect{299, 77, 511, 150}, true},
    {"burst 9", 5, TRect{285, 6, 511, 75}, true},
    {"flare", 5, TRect{409, 265, 506, 438}, true},
    {"closing", 5, TRect{168, 179, 350, 395}, true},
    // sheet 12: the cut-in's face
    {"face", 12, TRect{38, 6, 255, 255}, true},
};

// The cell of a role; a missing role does not compile.
consteval TRect TakayaCell(std::string_view role) { return CellOf(TakayaCellTable, role); }
// The whole row of a role (its sheet and its cell).
consteval TCellRole TakayaPiece(std::string_view role) {
  // Walks the table from the top and returns the first exact match, so a second row with the same
  // role would be ignored here. Case and spaces count. The search happens while compiling and
  // costs nothing in play.
  for (const TCellRole& c : TakayaCellTable)
    if (c.Role == role) return c;
  // Reached only when no row matched. A consteval call that throws is not a constant expression,
  // so the misspelt role becomes a build error and no exception can occur in play.
  throw "no such cell role";
}

// --- the moves as rows --------------------------------------------------------------
#include "fighters/common/attached_sprite.h"
#include "fighters/common/rows.h"

// One picture of a move's trail: drawn while the move's frame lies in [from, to], at
// (X + kx × SpriteDir, Y + ky), x scale xSign × SpriteDir (× Facing with byFacing),
// y scale scaleY, angle × SpriteDir turns.
constexpr TSpriteSpan Trail(int32_t from, int32_t to, const TCellRole& piece, int32_t kx, int32_t ky,
                            float angle = 0.0f, int32_t layer = 102, float scaleY = 1.0f, int32_t xSign = 1,
                            bool byFacing = false, uint32_t colour = 0xFFFFFFFF) {
  // Stores the offsets, angle and scale unmirrored and only records which direction should mirror
  // them, so one table serves both sides. Designated fields must keep the order in which their
  // type declares them. The arguments before them are positional, so a call that wants byFacing
  // has to spell out angle, layer, scaleY and xSign first, as the crouch trails do.
  return {from, to,
          {.Sheet = piece.Sheet, .Cell = piece.Cell, .Dx = kx, .Dy = ky, .Angle = angle,
           .ScaleX = static_cast<float>(xSign), .ScaleY = scaleY, .Colour = colour, .Layer = layer,
           .Mirror = byFacing ? TSpriteMirror::Facing : TSpriteMirror::SpriteDir}};
}

namespace takaya_rows {

// A key gives the frame from which its cell shows, and the cell stays until the next key. Here the
// arm is out on frames 2 to 6, and the opening cell returns on frame 7.
constexpr TKeyCell StandAKeys[] = {
    {1, TakayaCell("stand A 1"), 0, 2}, {2, TakayaCell("stand A 2"), -1, 10}, {7, TakayaCell("stand A 1"), -1, 2}};
// Frame, then rank. The move opens at its StartRank of 12, drops to 2 on frame 4 and to 1 on frame
// 7, the frame on which the picture goes back.
constexpr TRankKey StandARanks[] = {{4, 2}, {7, 1}};
// BoxFrame 2 is also the key frame of "stand A 2", so the box comes with the stretched arm; shift
// one and the other must follow. No Startup is given here, unlike the slower B and C normals.
constexpr TNormalMove StandA{.Move = 1, .Kind = TNormalKind::Stand, .PauseBuffer = 11, .StartRank = 12, .Charge = 3,
                             .SwingPitch = 1.1f, .BoxFrame = 2, .BoxKind = 1, .BoxDx = 20, .BoxDy = 55,
                             .BoxBuffer = KeepBufferWindow, .EndFrame = 12, .Keys = StandAKeys, .Ranks = StandARanks};

// Five keys over 24 frames. The second falls on frame 5, straight after the Startup of 4, and the
// last brings back the opening cell on frame 19.
constexpr TKeyCell StandBKeys[] = {{1, TakayaCell("stand B 1"), 0},       {5, TakayaCell("stand B 2")},
                                   {8, TakayaCell("stand B 3"), -1, 14},  {12, TakayaCell("stand B 4")},
                                   {19, TakayaCell("stand B 1"), -1, 2}};
// The rank steps down with the pictures: 12 at the start, 4 with "stand B 3" on frame 8 and 3 with
// "stand B 4" on frame 12. The last step, to 2, comes on frame 22, two frames before the end.
constexpr TRankKey StandBRanks[] = {{8, 4}, {12, 3}, {22, 2}};
// Sets no box fields, so these keep the defaults of TNormalMove, and no swing pitch either. Don't
// read the missing BoxFrame as an attack on frame 1.
constexpr TNormalMove StandB{.Move = 2, .Kind = TNormalKind::Stand, .PauseBuffer = 11, .StartRank = 12, .Startup = 4,
                             .Charge = 4, .EndFrame = 24, .Keys = StandBKeys, .Ranks = StandBRanks};

// Built like the stand A, but the middle cell lasts longer, from frame 3 to 8, and the opening
// cell comes back on frame 9.
constexpr TKeyCell CrouchAKeys[] = {
    {1, TakayaCell("crouch A 1"), 1, 2}, {3, TakayaCell("crouch A 2"), -1, 18}, {9, TakayaCell("crouch A 1"), -1, 2}};
// From 12 down to 3 on frame 5 and to 2 on frame 9, the frame of the returning cell.
constexpr TRankKey CrouchARanks[] = {{5, 3}, {9, 2}};
// The box is tied to frame 3, the key of "crouch A 2". Its BoxDy is 10 where the stand A has 55,
// and like the stand A it uses KeepBufferWindow instead of a window of its own.
constexpr TNormalMove CrouchA{.Move = 4, .Kind = TNormalKind::Crouch, .PauseBuffer = 12, .StartRank = 12, .Charge = 3,
                              .SwingPitch = 1.1f, .BoxFrame = 3, .BoxKind = 1, .BoxDx = 30, .BoxDy = 10, .BoxArg = 5,
                              .BoxBuffer = KeepBufferWindow, .EndFrame = 12, .Keys = CrouchAKeys,
                              .Ranks = CrouchARanks};

// The strike cell holds from frame 5 to 12 and the opening cell closes the move from 13. The box
// frame and the second trail piece also start on 5.
constexpr TKeyCell CrouchBKeys[] = {
    {1, TakayaCell("crouch B 1"), 1, 2}, {5, TakayaCell("crouch B 2"), -1, 2}, {13, TakayaCell("crouch B 1"), -1, 3}};
// The first step shares frame 5 with the box and the strike cell: the rank goes from 15 to 9
// there, to 5 on frame 9 and to 4 on frame 13.
constexpr TRankKey CrouchBRanks[] = {{5, 9}, {9, 5}, {13, 4}};
// Startup 4 leads into the box on frame 5, so these two and the key on 5 move together. This is
// the one row that gives BoxWords, and the one with a plain number as BoxBuffer: 10, the same as
// its PauseBuffer.
constexpr TNormalMove CrouchB{.Move = 5, .Kind = TNormalKind::Crouch, .PauseBuffer = 10, .StartRank = 15, .Startup = 4,
                              .Charge = 4, .SwingPitch = 1.0f, .BoxFrame = 5, .BoxKind = 1, .BoxDx = 35, .BoxDy = 26,
                              .BoxArg = 5, .BoxBuffer = 10, .EndFrame = 15, .Keys = CrouchBKeys,
                              .Ranks = CrouchBRanks, .BoxWords = {133, 91, 5, 40}};
// The spans include both ends, so each starts one frame after the last one stops: 1 to 4, 5 to 9,
// 10 to 12. Overlapping them would draw two pieces at once. Nothing is drawn from 13, when the
// opening cell returns.
constexpr TSpriteSpan CrouchBTrail[] = {
    Trail(1, 4, TakayaPiece("trail low 1"), 5, -20, -0.11f, 102, 1.0f, 1, true),
    Trail(5, 9, TakayaPiece("trail low 2"), 28, -29, 0.0f, 102, 1.0f, 1, true),
    Trail(10, 12, TakayaPiece("trail low 3"), 20, -42, 0.0f, 102, 1.0f, 1, true),
};

// The last cell, from frame 13, stays until the move ends on 33: there is no key back to the
// opening picture, and the trail carries the motion instead.
constexpr TKeyCell CrouchCKeys[] = {{1, TakayaCell("crouch C 1"), 1},
                                    {5, TakayaCell("crouch C 2")},
                                    {9, TakayaCell("crouch C 3"), -1, 11},
                                    {13, TakayaCell("crouch C 4"), -1, 5}};
// A single step: the rank stays at its opening 21 through the strike on frame 9 and falls to 9
// with the last cell on frame 13.
constexpr TRankKey CrouchCRanks[] = {{13, 9}};
// Startup 8 is followed by the box on frame 9, where "crouch C 3" appears. The swing is set apart
// from it by SwingFrame 5, so it comes four frames before the box, with the second cell.
constexpr TNormalMove CrouchC{.Move = 6, .Kind = TNormalKind::Crouch, .PauseBuffer = 12, .StartRank = 21, .Startup = 8,
                              .Charge = 5, .SwingFrame = 5, .SwingPitch = 0.9f, .BoxFrame = 9, .BoxKind = 6,
                              .BoxDx = 47, .BoxDy = 20, .BoxBuffer = KeepBufferWindow, .EndFrame = 33,
                              .Keys = CrouchCKeys, .Ranks = CrouchCRanks};
// Covers all 33 frames without a gap. The first three spans follow the body's keys at 1, 5 and 9,
// while the four from frame 13 on sweep over a body that no longer changes. The last must reach
// EndFrame, or the trail would vanish early. Only the first piece is on layer 99.
constexpr TSpriteSpan CrouchCTrail[] = {
    Trail(1, 4, TakayaPiece("trail fist"), -26, -35, 0.01f, 99, 1.0f, 1, true),
    Trail(5, 8, TakayaPiece("trail sweep 1"), 1, -23, 0.0f, 102, 1.0f, 1, true),
    Trail(9, 12, TakayaPiece("trail sweep 2"), 33, -12, 0.0f, 102, 1.0f, 1, true),
    Trail(13, 15, TakayaPiece("trail sweep 3"), 43, -23, 0.0f, 102, 1.0f, 1, true),
    Trail(16, 18, TakayaPiece("trail sweep 4"), 54, -23, 0.0f, 102, 1.0f, 1, true),
    Trail(19, 21, TakayaPiece("trail sweep 5"), 51, -23, 0.0f, 102, 1.0f, 1, true),
    Trail(22, 33, TakayaPiece("trail spark"), 39, -40, 0.0f, 102, 1.0f, 1, true),
};

// The air normals and the air down C end on the frame he lands, the first too, and
// their drift still moves him on the frame they end.
constexpr TKeyCell AirAKeys[] = {{1, TakayaCell("air A 1"), 1},
                                 {3, TakayaCell("air A 2")},
                                 {6, TakayaCell("air A 3")},
                                 {19, TakayaCell("air A 1")}};
// From the opening 6 to 3 on frame 5, then to 1 on frame 14, well before the picture changes back
// on 19.
constexpr TRankKey AirARanks[] = {{5, 3}, {14, 1}};
// LandsFrom 1 lets a landing end the move from its first frame, while TailOnEnd and TailOnLanding
// keep the drift running on the frame it stops. Without those two he would lose one frame of
// movement at the end. The three air rows set these fields alike.
constexpr TNormalMove AirA{.Move = 7, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift, .PauseBuffer = 12,
                           .StartRank = 6, .Startup = 3, .Charge = 3, .EndFrame = 25, .Keys = AirAKeys,
                           .Ranks = AirARanks, .LandsFrom = 1, .TailOnEnd = true, .TailOnLanding = true};

// The kick cell holds from frame 5, right after the Startup of 4, to 21. A landing can cut the
// move off before the closing key on 22.
constexpr TKeyCell AirBKeys[] = {
    {1, TakayaCell("air B 1"), 1}, {5, TakayaCell("air B 2"), -1, 5}, {22, TakayaCell("air B 1")}};
// The drop to 6 comes with the kick cell on frame 5 and the drop to 1 with the opening cell on 22,
// so keys and ranks change on the same frames.
constexpr TRankKey AirBRanks[] = {{5, 6}, {22, 1}};
// EndFrame 26 matters only for a jump long enough to reach it, since a landing ends the move
// sooner.
constexpr TNormalMove AirB{.Move = 8, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift, .PauseBuffer = 12,
                           .StartRank = 15, .Startup = 4, .Charge = 4, .EndFrame = 26, .Keys = AirBKeys,
                           .Ranks = AirBRanks, .LandsFrom = 1, .TailOnEnd = true, .TailOnLanding = true};

// Five cells, none returning to the first: the move closes on "air C 5" from frame 25, the frame
// after its trail stops.
constexpr TKeyCell AirCKeys[] = {{1, TakayaCell("air C 1"), 1},
                                 {4, TakayaCell("air C 2"), -1, 6},
                                 {7, TakayaCell("air C 3"), -1, 0},
                                 {11, TakayaCell("air C 4")},
                                 {25, TakayaCell("air C 5")}};
// One step, to 11 on frame 7, which is the first frame after the Startup of 6 and the key of "air
// C 3".
constexpr TRankKey AirCRanks[] = {{7, 11}};
// The slowest start of the three air normals, with a Startup of 6 against 3 and 4. Its first frame
// is also where the air down C takes over, so that move depends on this one being entered first.
constexpr TNormalMove AirC{.Move = 9, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift, .PauseBuffer = 12,
                           .StartRank = 15, .Startup = 6, .Charge = 5, .EndFrame = 28, .Keys = AirCKeys,
                           .Ranks = AirCRanks, .LandsFrom = 1, .TailOnEnd = true, .TailOnLanding = true};
// Starts with the second cell on frame 4, changes with the keys on 7 and 11 and ends on 24, just
// before the closing cell. The pieces mirror with SpriteDir, the default of Trail, while the air
// down C's use Facing. From frame 11 the pieces go to layer 99.
constexpr TSpriteSpan AirCTrail[] = {
    Trail(4, 6, TakayaPiece("trail claw"), 38, -19, 0.0f),
    Trail(7, 10, TakayaPiece("trail claw"), 35, -60, -0.1f),
    Trail(11, 13, TakayaPiece("trail swing 1"), 25, -78, -0.1f, 99),
    Trail(14, 17, TakayaPiece("trail swing 2"), 25, -78, -0.1f, 99),
    Trail(18, 24, TakayaPiece("trail spark wide"), 10, -86, -0.1f, 99),
};

// Entered from the air C on its first frame: it runs from frame 2.
constexpr TKeyCell AirDownCKeys[] = {{5, TakayaCell("air down C 2"), -1, 5},
                                     {9, TakayaCell("air down C 3")},
                                     {15, TakayaCell("air down C 4"), -1, 10},
                                     {28, TakayaCell("air down C 2")},
                                     {33, TakayaCell("air down C end"), 0}};
// No StartRank stands in the row, so these two steps are all it says about rank: 9 with "air down
// C 4" on frame 15 and 2 with the closing cell on 33.
constexpr TRankKey AirDownCRanks[] = {{15, 9}, {33, 2}};
// Frame 1 belongs to the air C, so no key, rank or trail here names it, and LandsFrom is left at
// the type's default. The first key and the swing both come on frame 5; on frames 2 to 4 this row
// changes no picture.
constexpr TNormalMove AirDownC{.Move = 11, .Kind = TNormalKind::Air, .Tail = TNormalTail::Drift, .PauseBuffer = 12,
                               .SwingFrame = 5, .SwingPitch = 0.9f, .EndFrame = 38, .Keys = AirDownCKeys,
                               .Ranks = AirDownCRanks, .TailOnEnd = true, .TailOnLanding = true};
// "trail dive" appears on frame 14, one frame ahead of the body's key on 15. Its colour 0xDDFFFFFF
// keeps white but lowers the top byte, the alpha, from 255 to 221, so the piece is slightly
// see-through. The trail ends on 27, before the recovery cell on 28.
constexpr TSpriteSpan AirDownCTrail[] = {
    Trail(9, 13, TakayaPiece("trail fist"), 8, -78, -0.05f, 102, 1.0f, 1, true),
    Trail(14, 19, TakayaPiece("trail dive"), 33, -53, 0.0f, 102, 1.0f, 1, true, 0xDDFFFFFF),
    Trail(20, 27, TakayaPiece("trail arm"), 53, -17, 0.1f, 102, 1.0f, 1, true),
};

// Six spans joined end to end from frame 4 to 36; frames 1 to 3 have no piece. The angles are in
// turns, so the opening 0.41 is about 148 degrees, and the arm piece comes back on frame 20 at
// almost no angle.
constexpr TSpriteSpan StandCTrail[] = {
    Trail(4, 7, TakayaPiece("trail arm"), -22, -22, 0.41f),  Trail(8, 10, TakayaPiece("trail fist"), 20, -18, 0.27f),
    Trail(11, 13, TakayaPiece("trail swipe"), 36, -39, -0.07f), Trail(14, 19, TakayaPiece("trail claw"), 44, -39, 0.0f),
    Trail(20, 30, TakayaPiece("trail arm"), 58, -65, -0.05f), Trail(31, 36, TakayaPiece("trail fist"), 44, -43, 0.05f),
};

// The throw's arm, before its hold and after its release.
constexpr TSpriteSpan ThrowTrail[] = {
    Trail(5, 14, TakayaPiece("trail grip"), 19, -94, 0.11f, 99, 1.0f, 1, true),
    Trail(15, 22, TakayaPiece("trail grip"), -6, -108, 0.0f, 99, 1.0f, 1, true),
    Trail(101, 110, TakayaPiece("trail grip"), -6, -108, 0.0f, 99, 1.0f, 1, true),
    Trail(23, 34, TakayaPiece("trail slam"), 32, -70, 0.0f, 102, -1.0f, 1, true),
    Trail(114, 120, TakayaPiece("trail slam"), 32, -70, 0.0f, 102, -1.0f, 1, true),
    Trail(35, 39, TakayaPiece("trail grip"), 27, -20, -0.125f, 99, -1.0f, 1, true),
    Trail(40, 100, TakayaPiece("trail grip"), 19, -20, -0.12f, 99, -1.0f, 1, true),
    Trail(111, 113, TakayaPiece("trail grip"), 19, -94, 0.08f, 99, -1.0f, 1, true),
    Trail(121, 138, TakayaPiece("trail grip"), 38, -46, 0.25f, 102, -1.0f, 1, true),
    Trail(144, 148, TakayaPiece("trail toss"), -14, -20, -0.12f, 99, 1.0f, 1, true),
};

// Listed from the last span to the first. They cover frames 16 to 46 without overlapping, so at
// most one matches a frame and the order does not matter. From frame 29 on the y scale is -1,
// which turns the same kind of pieces upside down for the second half: "trail fang 1" stands
// upright on 25 to 28 and flipped on 42 to 46.
constexpr TSpriteSpan TwinFangTrail[] = {
    Trail(42, 46, TakayaPiece("trail fang 1"), 14, -10, 0.19f, 102, -1.0f),
    Trail(37, 41, TakayaPiece("trail fang 2"), 14, -10, 0.19f, 102, -1.0f),
    Trail(33, 36, TakayaPiece("trail claw"), 39, -63, 0.06f, 102, -1.0f),
    Trail(29, 32, TakayaPiece("trail fist long"), -33, -91, -0.39f, 102, -1.0f),
    Trail(25, 28, TakayaPiece("trail fang 1"), 18, -108, -0.22f),
    Trail(21, 24, TakayaPiece("trail fang 3"), 32, -87, -0.153f),
    Trail(16, 20, TakayaPiece("trail claw"), 39, -28, 0.0f),
};

// Also latest first, covering frames 18 to 42. Up to frame 25 the pieces are flipped vertically by
// the y scale; from 26 on they are upright but flipped sideways by xSign -1, so "trail claw wide"
// can serve three spans. Change the sign and the offset together, as each offset fits its own
// flip.
constexpr TSpriteSpan MoonScratchTrail[] = {
    Trail(31, 42, TakayaPiece("trail claw wide"), -21, -59, 0.11f, 102, 1.0f, -1),
    Trail(26, 30, TakayaPiece("trail claw wide"), -11, -16, -0.11f, 102, 1.0f, -1),
    Trail(22, 25, TakayaPiece("trail claw wide"), 58, -24, 0.13f, 102, -1.0f),
    Trail(18, 21, TakayaPiece("trail arc"), 50, -40, -0.02f, 102, -1.0f),
};

// Runs from frame 5 to 19, again listed backwards. The middle piece has an angle of 0.5, a half
// turn, which reverses it both ways, unlike the -1 y scale of frames 5 to 9, which only turns it
// upside down.
constexpr TSpriteSpan HoshiTrail[] = {
    Trail(16, 19, TakayaPiece("trail claw short"), 31, -56, 0.0f),
    Trail(10, 15, TakayaPiece("trail swing 3"), 8, -24, 0.5f),
    Trail(5, 9, TakayaPiece("trail grip 2"), -10, -50, 0.1f, 102, -1.0f),
};

}  // namespace takaya_rows
