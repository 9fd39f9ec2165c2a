// Tchoin's data: the files her constructor opens (the sheets of "14.nrla", eight effect
// waves of the data folder, the voices of "14v.nrla"), the constant block of her player
// record, her cell table and her normals as rows.
//
// The cell table holds every picture her states, moves and objects show, by role, with
// its sheet slot and rectangle (left, top, right, bottom). Sheets 0 and 1 are body
// sheets of 512 × 512 that take the alternate colours (sheet 0 also holds the gauge
// pieces and the beam emitter); sheets 5 and 6 are effect sheets of 256 × 256. The code
// takes its cells from here and the fixture data builder draws the sheets from it.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/common/frame_rows.h"
#include "fighters/common/rows.h"

// --- files ---------------------------------------------------------------------------

inline constexpr const char* TchoinArchive = "14.nrla";
inline constexpr const char* TchoinPaletteEntry = "bm14~.bmp";  // the alternate colours, sheets 0 and 1
inline constexpr const char* TchoinVoiceArchive = "14v.nrla";

inline constexpr TSheetEntry TchoinSheetEntries[] = {
    {0, "bm140.bmp", true}, {1, "bm141.bmp", true}, {5, "bm145.bmp", false}, {6, "bm146.bmp", false}};
inline constexpr TSheetSize TchoinSheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {5, 256, 256}, {6, 256, 256}};

// Effect waves by slot, in loading order.
inline constexpr std::pair<int32_t, const char*> TchoinEffectWaves[] = {
    {2, "wpan.wav"},  {3, "bom04a.wav"}, {4, "mecha05.wav"},  {5, "swing36_a.wav"},
    {6, "wbom09.wav"}, {7, "lip01.wav"},  {8, "wSfA1@11.wav"}, {9, "wkira.wav"}};
// Effect-wave slots by name.
constexpr int32_t cwPan = 2, cwBeam = 3, cwMecha = 4, cwSwing = 5, cwBomb = 6, cwLip = 7, cwDream = 8,
                  cwKira = 9;

// Voice number and entry of "14v.nrla", in loading order.
inline constexpr std::pair<int32_t, const char*> TchoinVoices[] = {
    {1, "atare.wav"},         {2, "darasinai.wav"},  {3, "ei.wav"},           {4, "eternal.wav"},
    {5, "haha.wav"},          {6, "iyan.wav"},       {7, "kakkoii.wav"},      {8, "kyoha_yakiniku.wav"},
    {9, "kyuiiin.wav"},       {10, "mahiruno.wav"},  {11, "messenko.wav"},    {12, "messhodan2.wav"},
    {13, "messhodan.wav"},    {14, "obu.wav"},       {15, "order.wav"},       {16, "sekaihaheiwa.wav"},
    {17, "wagasimobe.wav"},   {18, "yaa.wav"},       {19, "konnnitiwa.wav"},  {20, "choiiin.wav"},
    {25, "wchain1.wav"},      {26, "wchain2.wav"},   {27, "wchain3.wav"},     {28, "wchain4.wav"},
    {29, "wchain5.wav"},      {30, "wchain6.wav"},   {31, "wchain7.wav"},     {32, "wchain8.wav"},
    {33, "wchain9.wav"},      {34, "wchain10.wav"},  {35, "wchain11.wav"},    {36, "wchain12.wav"},
    {37, "wchain13.wav"},     {40, "wkanna1.wav"},   {41, "wkanna2.wav"},     {42, "wkanna3.wav"},
    {43, "wkanna4.wav"},      {44, "wkanna5.wav"},   {45, "wkanna6.wav"},     {46, "wkanna7.wav"},
    {47, "wkanna8.wav"},      {48, "wkanna9.wav"}};

inline constexpr TFighterFiles TchoinFiles{TchoinArchive, TchoinPaletteEntry, TchoinSheetEntries,
                                           TchoinEffectWaves, TchoinVoiceArchive, TchoinVoices};

// --- constants of her player record ------------------------------------------------

// Specials: the ice frog (21-23, ground), the shot or beam (24-26, also in the air), the
// daydream volley (27-29, ground); no EX versions, so button C asks for the third move
// of a group like the other buttons.
inline constexpr TConstantBlock TchoinConstants = [] {
  TConstantBlock c = BaseConstants();
  c.NormalReach = {0, 55, 65, 78, 58, 66, 82, 50, 54, 75};
  c.SpecialReach = {{{}, {0, 120, 140, 0}, {0, 999, 999, 999}, {0, 320, 150, 150}}};
  c.AiMoveChoices = {0, 24, 25, 27, 21, 25, 27};
  c.GroundSpecial = {0, 21, 24, 27, 0, 0};
  c.AirSpecial = {0, 0, 24, 0, 0, 0};
  c.SpecialHasEx[1] = 0;
  c.SpecialHasEx[2] = 0;
  c.SpecialHasEx[3] = 0;
  SetSpecialCosts(c, {{21000, 21000, 21000}, {24000, 24000, 24000}, {20000, 20000, 20000}});
  c.SuperCost[1] = 50000;
  return c;
}();
// The vertical draw shift while an opponent's throw holds her.
constexpr int32_t TchoinThrownShiftY = 15;

// --- cells ---------------------------------------------------------------------------

// A body cell by corner and size; a source rectangle by its corners.
constexpr TCellRole ChoinBody(std::string_view role, int32_t sheet, int32_t l, int32_t t, int32_t w, int32_t h) {
  return TCellRole{role, sheet, Bounds(l, t, w, h), true};
}
constexpr TCellRole ChoinSource(std::string_view role, int32_t sheet, int32_t l, int32_t t, int32_t r, int32_t b) {
  return TCellRole{role, sheet, TRect{l, t, r, b}, true};
}

inline constexpr TCellRole TchoinCellTable[] = {
    // Sheet 0: the gauge pieces, the basic states, the volley and the beam emitter.
    ChoinSource("hud badge", 0, 50, 498, 79, 511),
    ChoinSource("hud strip", 0, 2, 500, 41, 510),
    ChoinBody("stand 1", 0, 0, 0, 60, 125),
    ChoinBody("stand 2", 0, 62, 0, 60, 125),
    ChoinBody("stand 3", 0, 126, 0, 60, 125),
    ChoinBody("walk 1", 0, 188, 0, 60, 125),
    ChoinBody("walk 2", 0, 247, 0, 64, 125),
    ChoinBody("walk 3", 0, 316, 0, 92, 125),  // also the jump's crouch and the air recovery
    ChoinBody("walk 4", 0, 0, 130, 60, 120),
    ChoinBody("walk 5", 0, 58, 130, 68, 120),
    ChoinBody("walk 6", 0, 129, 130, 94, 120),
    ChoinBody("air", 0, 420, 0, 66, 125),
    ChoinBody("crouch 1", 0, 0, 255, 66, 85),
    ChoinBody("crouch 2", 0, 66, 255, 66, 85),
    ChoinBody("crouch 3", 0, 130, 255, 64, 85),
    ChoinBody("crouch low", 0, 0, 256, 66, 85),
    ChoinBody("landing", 0, 298, 150, 96, 100),
    ChoinBody("dash", 0, 228, 130, 66, 120),  // also the super's pose
    ChoinBody("stand guard", 0, 140, 380, 66, 119),
    ChoinBody("low guard", 0, 209, 405, 66, 95),  // in the air and crouching
    ChoinBody("hit 1", 0, 202, 261, 63, 114),
    ChoinBody("hit 2", 0, 273, 262, 66, 113),
    ChoinBody("crouch hit 1", 0, 0, 405, 68, 87),
    ChoinBody("crouch hit 2", 0, 70, 403, 68, 89),
    ChoinBody("hit slide", 0, 314, 8, 95, 115),
    ChoinBody("tumble", 0, 343, 259, 82, 108),
    ChoinBody("flight", 0, 397, 135, 106, 97),
    ChoinBody("thrown short", 0, 202, 261, 63, 62),
    ChoinBody("lying", 0, 3, 345, 115, 59),
    ChoinBody("get up 1", 0, 134, 257, 61, 85),
    ChoinBody("get up 2", 0, 299, 154, 93, 93),
    ChoinBody("volley 1", 0, 247, 8, 62, 117),
    ChoinBody("volley 2", 0, 316, 10, 92, 112),
    ChoinBody("volley 3", 0, 229, 130, 64, 120),
    ChoinSource("beam emitter", 0, 441, 230, 499, 300),
    // Sheet 1: the normals, the specials, the release moves and the win pose.
    ChoinBody("stand a 1", 1, 0, 10, 74, 115),
    ChoinBody("stand a 2", 1, 80, 10, 70, 115),
    ChoinBody("stand b 1", 1, 149, 5, 60, 120),
    ChoinBody("stand b 2", 1, 270, 5, 82, 120),
    ChoinBody("stand b 3", 1, 210, 5, 62, 120),
    ChoinBody("stand c 1", 1, 351, 5, 64, 120),
    ChoinBody("stand c 2", 1, 424, 140, 86, 110),
    ChoinBody("stand c 3", 1, 421, 30, 90, 95),
    ChoinBody("crouch a 1", 1, 0, 150, 62, 100),
    ChoinBody("crouch a 2", 1, 70, 150, 86, 100),
    ChoinBody("crouch b", 1, 156, 160, 90, 89),
    ChoinBody("crouch c 1", 1, 365, 160, 60, 90),
    ChoinBody("crouch c 2", 1, 248, 160, 66, 90),
    ChoinSource("crouch c wave right", 1, 314, 194, 363, 250),
    ChoinSource("crouch c wave left", 1, 314, 135, 364, 192),
    ChoinBody("air a 1", 1, 0, 256, 66, 85),
    ChoinBody("air b 1", 1, 0, 280, 60, 95),  // also the ice frog's
    ChoinBody("air b 2", 1, 60, 280, 100, 95),
    ChoinBody("air b 3", 1, 166, 280, 78, 95),
    ChoinBody("air c 1", 1, 72, 380, 64, 121),
    ChoinBody("air c hover", 1, 258, 250, 64, 121),
    ChoinBody("shot 1", 1, 137, 382, 61, 119),
    ChoinBody("shot 2", 1, 73, 381, 62, 120),
    ChoinBody("shot 3", 1, 6, 379, 66, 122),
    ChoinBody("beam", 1, 263, 390, 48, 110),
    ChoinBody("toggle 1", 1, 0, 278, 61, 96),
    ChoinBody("toggle 2", 1, 327, 276, 94, 97),
    ChoinBody("release 1", 1, 351, 9, 63, 116),
    ChoinBody("release 2", 1, 425, 34, 83, 90),
    ChoinBody("win 1", 1, 8, 379, 62, 121),
    ChoinBody("win 2", 1, 72, 379, 63, 120),
    ChoinBody("win 3", 1, 136, 379, 60, 120),
    // Sheet 5: sparkles, the shot, sparks, the ice frog and its chips.
    ChoinSource("sparkle", 5, 3, 38, 25, 60),
    ChoinSource("shot", 5, 174, 2, 246, 75),
    ChoinSource("shot spark", 5, 95, 71, 114, 90),
    ChoinSource("ground spark 1", 5, 74, 199, 143, 253),
    ChoinSource("ground spark 2", 5, 60, 3, 127, 64),
    ChoinSource("glow", 5, 67, 95, 112, 139),
    ChoinSource("frog 1", 5, 0, 89, 63, 219),
    ChoinSource("frog 2", 5, 145, 153, 187, 254),
    ChoinSource("frog 3", 5, 187, 171, 254, 254),
    ChoinSource("frog 4", 5, 111, 74, 252, 149),
    ChoinSource("chip 1", 5, 28, 47, 60, 86),
    ChoinSource("chip 2", 5, 0, 58, 25, 85),
    // Sheet 6: the air C burst, the beam, the daydream objects.
    ChoinSource("air c burst", 6, 135, 0, 221, 116),
    ChoinSource("beam ray", 6, 225, 0, 249, 131),
    ChoinSource("dream wide 1", 6, 0, 131, 93, 246),
    ChoinSource("dream wide 2", 6, 96, 129, 196, 244),
    ChoinSource("dream 1", 6, 0, 0, 64, 121),
    ChoinSource("dream 2", 6, 63, 0, 130, 120),
};

// A cell of her table by its role (a role missing from the table does not compile).
consteval TRect ChoinCell(std::string_view role) { return CellOf(TchoinCellTable, role); }

// --- the normals as rows ---------------------------------------------------------------
namespace choin_rows {

inline constexpr int32_t StandAVoices[] = {3, -1, -1};
inline constexpr int32_t MidVoices[] = {3, 18, -1, -1};  // stand B, crouch B, air B

inline constexpr TKeyCell StandAKeys[] = {
    {1, ChoinCell("stand a 1"), 1, 5}, {3, ChoinCell("stand a 2"), -1, 14}, {13, ChoinCell("stand a 1"), -1, 5}};
inline constexpr TRankKey StandARanks[] = {{3, 2}, {9, 1}};
inline constexpr TKeyCell StandBKeys[] = {{1, ChoinCell("stand b 1"), 1, 1},
                                          {5, ChoinCell("stand b 2"), -1, 25},
                                          {13, ChoinCell("stand b 3"), -1, 10},
                                          {19, ChoinCell("stand b 1"), -1, 0}};
inline constexpr TRankKey StandBRanks[] = {{5, 4}};
inline constexpr TKeyCell StandCKeys[] = {
    {1, ChoinCell("stand c 1"), 1, 2}, {7, ChoinCell("stand c 2"), -1, 28}, {12, ChoinCell("stand c 3"), -1, 27}};
inline constexpr TRankKey StandCRanks[] = {{7, 6}};
inline constexpr TKeyCell CrouchAKeys[] = {
    {1, ChoinCell("crouch a 1"), 1, 0}, {4, ChoinCell("crouch a 2"), -1, 10}, {10, ChoinCell("crouch a 1"), -1, 0}};
inline constexpr TRankKey CrouchARanks[] = {{10, 3}};
inline constexpr TKeyCell CrouchBKeys[] = {{1, ChoinCell("crouch b"), 1, 13},
                                           {6, ChoinCell("crouch 1"), 0, 0},
                                           {10, ChoinCell("crouch b"), 1, 13},
                                           {15, ChoinCell("crouch low"), 0, 0}};
inline constexpr TRankKey CrouchBRanks[] = {{10, 5}, {15, 4}};
inline constexpr TKeyCell CrouchCKeys[] = {{1, ChoinCell("crouch c 1"), 1, 7}, {10, ChoinCell("crouch c 2"), -1, 0}};
inline constexpr TRankKey CrouchCRanks[] = {{25, 9}};
inline constexpr TKeyCell AirAKeys[] = {{1, ChoinCell("air a 1"), 1, 0},
                                        {3, ChoinCell("crouch a 1"), -1, 0},
                                        {5, ChoinCell("crouch a 2"), -1, 10},
                                        {11, ChoinCell("crouch a 1"), -1, 0}};
inline constexpr TRankKey AirARanks[] = {{5, 3}, {11, 1}};
inline constexpr TKeyCell AirBKeys[] = {
    {1, ChoinCell("air b 1"), 1}, {5, ChoinCell("air b 2"), -1, 3}, {13, ChoinCell("air b 3"), -1, 0}};
inline constexpr TRankKey AirBRanks[] = {{18, 5}};
inline constexpr TKeyCell AirCKeys[] = {{1, ChoinCell("air c 1"), 1}, {5, ChoinCell("air c hover"), -1, 0}};

// Her normals end on their last frame, which has no keys of its own: the rows' end
// frame is the one before it (air C ends on frame 47 itself, after its last sparkles,
// through NormalFrame); air moves end at once when they land, from frame 1 on. The
// standing and air normals move by their tail on the frame they end too. The
// swing of stand C (an effect wave), crouch B's second box, crouch C's voice and jump
// cancel, and air C's hover and sparkles are hers (NormalFrame).
constexpr int32_t kNoSwing = -1;
// clang-format off
inline constexpr TNormalMove StandA = TailToTheEnd(
    {1, TNormalKind::Stand, TNormalTail::StandEveryFourth, 8, 6, 0, 3, 0, 1.16f, 3, 1, 36, 50, 0, KeepBufferWindow, 17,
     StandAKeys, StandARanks, StandAVoices});
inline constexpr TNormalMove StandB = TailToTheEnd(
    {2, TNormalKind::Stand, TNormalTail::StandEveryFourth, 10, 9, 0, 6, 0, 1.06f, 5, 2, 34, 35, 0, KeepBufferWindow, 23,
     StandBKeys, StandBRanks, MidVoices});
inline constexpr TNormalMove StandC = TailToTheEnd(
    {3, TNormalKind::Stand, TNormalTail::StandEveryFourth, 12, 12, 0, 9, kNoSwing, 0.8f, 7, 3, 41, 55, 0,
     KeepBufferWindow, 26, StandCKeys, StandCRanks, {}});
inline constexpr TNormalMove CrouchA{4, TNormalKind::Crouch, TNormalTail::None, 9, 9, 0, 3, 0, 1.2f,
                                     4, 7, 22, 15, 0, 10, 19, CrouchAKeys, CrouchARanks, {}};
inline constexpr TNormalMove CrouchB{5, TNormalKind::Crouch, TNormalTail::None, 11, 9, 0, 6, 0, 1.0f,
                                     1, 8, 27, 24, 0, KeepBufferWindow, 25, CrouchBKeys, CrouchBRanks, MidVoices};
inline constexpr TNormalMove CrouchC{6, TNormalKind::Crouch, TNormalTail::None, 11, 12, 0, 9, 0, 0.9f,
                                     10, 9, 37, 28, 0, KeepBufferWindow, 44, CrouchCKeys, CrouchCRanks, {}};
inline constexpr TNormalMove AirA = TailToTheEnd(
    {7, TNormalKind::Air, TNormalTail::Drift, 9, 9, 0, 4, 1, 1.1f, 5, 4, 30, 27, 0, 10, 18, AirAKeys, AirARanks, {},
     bsLanding});
inline constexpr TNormalMove AirB = TailToTheEnd(
    {8, TNormalKind::Air, TNormalTail::Drift, 9, 9, 4, 7, 1, 1.0f, 5, 5, 30, 27, 0, KeepBufferWindow, 26, AirBKeys,
     AirBRanks, MidVoices, bsLanding});
inline constexpr TNormalMove AirC = TailToTheEnd(
    {9, TNormalKind::Air, TNormalTail::Drift, 12, 15, 0, 10, kNoSwing, 1.0f, 0, 0, 0, 0, 0, KeepBufferWindow, 47,
     AirCKeys, {}, {}, bsLanding});
// clang-format on

}  // namespace choin_rows
