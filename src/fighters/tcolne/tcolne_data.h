// Tcolne's data: the files her constructor opens, the constants it writes into her
// player's record, the hits of her objects and her cell table. The fighter code and
// the fixture data builder both read them from here.
//
// Cells are kept as (left, top, right, bottom) on the sheet slot they are shown from;
// every rectangle is the game's own, so all are marked given. Sheets 0 to 3 are body
// sheets of 512 × 512 that take the alternate colours (sheet 3 also holds the hands
// drawn over the props); sheet 4 is an effect sheet of 512 × 512 (the summons and the
// familiar), sheets 5 to 7 effect sheets of 256 × 256.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "fighters/common/air_states.h"
#include "fighters/common/attached_sprite.h"
#include "fighters/common/cell_table.h"
#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/common/frame_rows.h"
#include "fighters/common/rows.h"

// --- files ---------------------------------------------------------------------------

inline constexpr const char* TcolneArchive = "08a.nrla";
inline constexpr const char* TcolnePaletteEntry = "bm08~.bmp";  // the alternate colours, sheets 0-3

inline constexpr TSheetEntry TcolneSheetEntries[] = {
    {0, "bm080a.bmp", true},  {1, "bm081a.bmp", true},  {2, "bm082a.bmp", true},  {3, "bm083a.bmp", true},
    {4, "bm084a.bmp", false}, {5, "bm085a.bmp", false}, {6, "bm086a.bmp", false}, {7, "bm087a.bmp", false}};
inline constexpr TSheetSize TcolneSheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {2, 512, 512}, {3, 512, 512},
                                                  {4, 512, 512}, {5, 256, 256}, {6, 256, 256}, {7, 256, 256}};

// Effect waves by slot, loaded from the data folder in this order.
inline constexpr std::pair<int32_t, const char*> TcolneEffectWaves[] = {
    {2, "wslash01.wav"},  {3, "don17_a.wav"},  {4, "fire00.wav"},    {5, "swing36_a.wav"}, {6, "bswing07.wav"},
    {7, "wflm.wav"},      {8, "wpan.wav"},     {9, "wsrash.wav"},    {10, "wbom03.wav"},   {11, "crash16_c.wav"},
    {12, "chari15_b.wav"}, {13, "noise15.wav"}, {14, "hit14_b.wav"}};
// Effect-wave slots by name (slot 2 is loaded and never played).
constexpr int32_t cwDon = 3, cwFire = 4, cwSwing = 5, cwBirdSwing = 6, cwFlame = 7, cwPan = 8, cwSlash = 9,
                  cwBomb = 10, cwCrash = 11, cwChari = 12, cwNoise = 13, cwHit = 14;

inline constexpr TFighterFiles TcolneFiles{TcolneArchive, TcolnePaletteEntry, TcolneSheetEntries, TcolneEffectWaves,
                                           nullptr, {}};

// --- constants of her player record ------------------------------------------------

// Her constant block: none of her three specials has an EX version; every variant of
// a special costs the same.
inline constexpr TConstantBlock TcolneConstants = [] {
  TConstantBlock c = BaseConstants();
  c.NormalReach = {0, 55, 59, 78, 58, 61, 82, 50, 54, 75};
  c.SpecialReach = {{{}, {0, 999, 999, 0}, {0, 120, 120, 120}, {0, 320, 150, 200}}};
  c.AiMoveChoices = {0, 24, 21, 27, 28, 25, 27};
  c.GroundSpecial = {0, 21, 24, 27, 0, 0};
  c.AirSpecial = {0, 0, 24, 0, 0, 0};
  c.SpecialHasEx = {0, 0, 0, 0, 1, 1};
  SetSpecialCosts(c, {{21000, 21000, 21000}, {24000, 24000, 24000}, {20000, 20000, 20000}});
  c.SuperCost[1] = 50000;
  return c;
}();

// --- the hits of her objects ---------------------------------------------------------

// One object kind's hit: TakeHit's arguments (the push is per frame, times the object's
// direction; the hit height is the object's Y), the hit spark, and the pauses it
// gives: the object's HoldFrames, the owner's and the opponent's HitPause (−1: not
// written).
struct TColneHit {
  int32_t State;
  int32_t Damage, Stun, Push, Friction, StunFrames;
  uint8_t GuardMask, WallPush;
  int32_t Spark;
  int32_t Hold, OwnerPause, TargetPause;
};

constexpr int32_t kNoPause = -1;

// The normal-move objects (kinds 1 to 9). Kind 4's owner pause holds only while the
// box is younger than 12 frames.
inline constexpr TColneHit TcolneNormalHits[10] = {
    {},
    {11, 91, 59, 3, 2, 21, 0, 1, 1, 6, 6, 7},
    {11, 145, 78, 0, 4, 26, 0, 0, 2, 7, kNoPause, 6},
    {11, 252, 140, 5, 4, 31, 0, 1, 23, 8, 6, 12},
    {11, 71, 45, 2, 2, 22, 2, 1, 1, 7, 8, 8},
    {11, 132, 68, 3, 2, 26, 2, 1, 2, 4, 4, 7},
    {11, 309, 122, 5, 3, 29, 2, 1, 2, 7, 7, 10},
    {11, 99, 63, 3, 2, 20, 5, 1, 1, 5, 5, 7},
    {11, 112, 63, 3, 3, 25, 5, 1, 2, 5, 4, 6},
    {14, 178, 83, 2, 2, 27, 5, 1, 2, 9, 11, 12},
};

// The bird objects and the summons.
inline constexpr TColneHit TcolneDiveHit{14, 311, 215, -1, 2, 17, 0, 1, 3, 6, kNoPause, 6};         // 19
inline constexpr TColneHit TcolneWingHit{11, 211, 40, 3, 2, 17, 0, 1, 3, 4, kNoPause, 7};           // 42
inline constexpr TColneHit TcolneLeapHit{14, 311, 100, 8, 2, 17, 0, 1, 3, 6, kNoPause, 7};          // 43
inline constexpr TColneHit TcolneTalentHit{14, 369, 172, 4, 3, 29, 2, 1, 3, 5, 2, 12};              // 66
inline constexpr TColneHit TcolneRunnerHit{14, 221, 110, 5, 2, 17, 0, 1, 3, kNoPause, kNoPause, 2}; // 68
inline constexpr TColneHit TcolneShotHit{11, 103, 75, 2, 4, 21, 0, 0, 3, 6, kNoPause, 7};           // 31
inline constexpr TColneHit TcolneJumperHit{14, 192, 98, 2, 4, 22, 0, 0, 3, 8, kNoPause, 9};         // 32
inline constexpr TColneHit TcolneHopperHit{14, 236, 315, 2, 2, 17, 0, 0, 3, 6, kNoPause, 7};        // 33
inline constexpr TColneHit TcolneLeaperHit{14, 292, 174, 4, 4, 29, 0, 0, 3, 9, kNoPause, 9};        // 36
inline constexpr TColneHit TcolneHouseHit{14, 186, 82, 4, 3, 29, 0, 1, 3, 5, kNoPause, 3};          // 64
inline constexpr TColneHit TcolneFamiliarHit{11, 110, 0, 2, 3, 29, 0, 0, 2, 9, kNoPause, 7};        // 70
inline constexpr TColneHit TcolneOpeningHit{14, 414, 600, 1, 3, 27, 0, 0, 3, kNoPause, kNoPause, 12}; // 71
inline constexpr TColneHit TcolneTrapHit{14, 154, 150, 1, 3, 27, 0, 0, 3, kNoPause, kNoPause, 0};   // 74
inline constexpr TColneHit TcolneSuperHouseHit{13, 254, 100, 1, 3, 27, 0, 0, 3, kNoPause, kNoPause, kNoPause};  // 76

// The summon tables: the kind "理解し(以下略" calls by its variant (A, B, C), indexed
// by the battle clock; the hatching mote re-rolls from table C.
inline constexpr int32_t TcolneSummons[3][12] = {
    {32, 36, 34, 33, 35, 34, 35, 36, 34, 35, 36, 34},
    {32, 33, 35, 32, 33, 34, 32, 33, 36, 32, 35, 36},
    {32, 34, 33, 32, 35, 36, 33, 34, 35, 32, 35, 36},
};

// The forward walk's bob, by counter div 3.
inline constexpr int32_t TcolneWalkBob[8] = {-1, -2, -3, -4, -4, -3, -2, -1};

// --- cells -------------------------------------------------------------------------

// A cell given by its corner and size, and one given by its corners.
constexpr TCellRole B(std::string_view role, int32_t sheet, int32_t l, int32_t t, int32_t w, int32_t h) {
  return TCellRole{role, sheet, Bounds(l, t, w, h), true};
}
constexpr TCellRole R(std::string_view role, int32_t sheet, int32_t l, int32_t t, int32_t r, int32_t b) {
  return TCellRole{role, sheet, TRect{l, t, r, b}, true};
}

inline constexpr TCellRole TcolneCellTable[] = {
    // The HUD pieces and the frame's cells.
    R("hud badge", 0, 50, 498, 79, 511),
    R("hud strip", 0, 2, 500, 41, 510),
    B("default", 0, 0, 10, 58, 90),
    B("airborne", 0, 302, 318, 49, 83),
    B("hidden", 2, 0, 0, 1, 1),
    // Standing, walking, crouching.
    B("stand 1", 0, 0, 10, 50, 90), B("stand 2", 0, 50, 10, 50, 90), B("stand 3", 0, 100, 10, 50, 90),
    B("stand 4", 0, 150, 10, 50, 90), B("stand 5", 0, 200, 10, 50, 90), B("stand 6", 0, 250, 10, 50, 90),
    B("stand 7", 0, 300, 10, 50, 90), B("stand 8", 0, 350, 10, 50, 90),
    B("walk 1", 0, 0, 216, 50, 84), B("walk 2", 0, 50, 216, 50, 84), B("walk 3", 0, 100, 216, 50, 84),
    B("walk 4", 0, 150, 216, 50, 84),
    B("walk back 1", 0, 0, 114, 48, 86), B("walk back 2", 0, 47, 114, 42, 86), B("walk back 3", 0, 88, 114, 42, 86),
    B("walk back 4", 0, 130, 114, 48, 86), B("walk back 5", 0, 178, 114, 44, 86), B("walk back 6", 0, 221, 114, 40, 86),
    B("crouch down 1", 0, 268, 226, 48, 74), B("crouch down 2", 0, 316, 226, 42, 74), B("crouch", 0, 360, 230, 42, 70),
    // The jump and the landing.
    B("take-off", 0, 266, 225, 49, 75),
    B("fall fast", 1, 450, 212, 56, 88), B("fall", 1, 392, 212, 58, 88), B("fall slow", 1, 332, 212, 60, 88),
    B("apex", 0, 352, 320, 50, 80), B("rise", 0, 302, 312, 50, 88),
    B("touch-down", 1, 446, 10, 66, 90), B("land recover", 1, 414, 110, 66, 90),
    // The glide and the vanishing back dash.
    B("glide start", 0, 265, 228, 50, 72), B("glide", 0, 200, 222, 58, 78), B("glide slow", 1, 410, 122, 66, 78),
    B("vanish start", 0, 452, 212, 44, 88), B("vanish 1", 2, 374, 212, 44, 88), B("vanish 2", 2, 176, 112, 40, 88),
    B("vanish 3", 2, 216, 112, 40, 88), B("vanish 4", 2, 256, 112, 40, 88), B("vanish 5", 2, 296, 112, 40, 88),
    B("vanish 6", 2, 336, 112, 36, 88), B("appear 1", 2, 84, 310, 66, 90), B("appear 2", 2, 336, 310, 50, 90),
    B("appear 3", 2, 42, 312, 42, 88), B("appear end", 0, 452, 212, 42, 88),
    // Guarding.
    B("guard a", 0, 400, 414, 46, 86), B("guard b", 0, 350, 414, 48, 86),
    B("crouch guard a", 0, 250, 458, 50, 52), B("crouch guard b", 0, 250, 402, 50, 52),
    // Hit and thrown poses, lying and getting up.
    B("high hit 1", 0, 0, 310, 50, 90), B("high hit 2", 0, 50, 314, 68, 86),
    B("body hit 1", 0, 200, 314, 48, 86), B("body hit 2", 0, 248, 314, 50, 86),
    B("crouch hit 1", 0, 302, 456, 48, 52), B("crouch hit 2", 0, 299, 402, 54, 50),
    B("falling", 0, 48, 416, 76, 64), B("launched", 0, 0, 414, 48, 86), B("short body", 0, 248, 314, 50, 56),
    B("lying", 0, 406, 364, 92, 34), B("lying down", 0, 400, 319, 98, 34),
    B("get up 1", 0, 360, 246, 42, 54), B("get up 2", 0, 268, 230, 48, 70),
    // The intro and the win pose.
    B("intro 1", 2, 118, 410, 36, 90), B("intro 2", 2, 78, 410, 38, 90), B("intro 3", 2, 40, 410, 38, 90),
    B("pose", 2, 0, 310, 44, 90), B("intro 5", 2, 0, 410, 40, 90), B("intro 6", 0, 450, 210, 44, 90),
    B("intro 7", 0, 0, 10, 46, 90),
    B("win 1", 0, 450, 210, 46, 90), B("win 3", 2, 0, 410, 42, 90), B("win 6", 2, 117, 410, 38, 90),
    B("win 7", 2, 154, 410, 40, 90),
    // Standing light, medium, forward medium.
    B("stand a 1", 1, 0, 14, 46, 86), B("stand a 2", 1, 46, 14, 54, 86),
    B("stand b 1", 3, 0, 218, 50, 82), B("stand b 2", 3, 49, 210, 54, 90), B("stand b 3", 3, 102, 208, 48, 92),
    B("stand b 4", 3, 149, 208, 50, 92),
    B("forward b 1", 1, 152, 310, 46, 90), B("forward b 2", 1, 198, 310, 46, 90), B("forward b 3", 1, 242, 320, 60, 80),
    B("forward b 4", 1, 304, 324, 52, 76), B("forward b 5", 1, 360, 310, 50, 90),
    // Standing heavy.
    B("stand c 1", 3, 0, 14, 76, 86), B("stand c 2", 3, 80, 14, 50, 86), B("swing", 3, 130, 14, 66, 86),
    B("stand c 4", 3, 194, 24, 54, 76), B("stand c 5", 3, 248, 24, 58, 76), B("stand c 6", 3, 306, 24, 54, 76),
    B("stand c 7", 2, 0, 20, 50, 80),
    // Crouching normals.
    B("crouch a 1", 1, 0, 402, 56, 52), B("crouch a 2", 1, 54, 402, 76, 52), B("crouch a 3", 1, 128, 402, 72, 52),
    B("crouch b 1", 1, 204, 400, 56, 54), B("crouch b 2", 1, 262, 398, 62, 56), B("crouch b 3", 1, 185, 461, 72, 50),
    B("crouch b 4", 1, 255, 461, 56, 50),
    B("crouch c 1", 1, 326, 400, 52, 55), B("crouch c 2", 1, 377, 400, 48, 55), B("crouch c 3", 1, 310, 454, 56, 58),
    B("crouch c 4", 1, 365, 454, 56, 57),
    // Air normals, move 11.
    B("air a 1", 1, 0, 212, 44, 88), B("air a 2", 1, 44, 212, 56, 88), B("air a rising 1", 1, 0, 315, 44, 86),
    B("air a rising 2", 1, 45, 315, 54, 86), B("air a rising 3", 1, 98, 316, 55, 85),
    B("air b 1", 1, 101, 217, 45, 83), B("air b 2", 1, 145, 221, 63, 79), B("air b 3", 1, 208, 214, 64, 86),
    B("air c 1", 3, 199, 214, 52, 86), B("air c 2", 3, 250, 214, 52, 86), B("air c 3", 3, 300, 214, 50, 86),
    B("air c 4", 3, 349, 214, 58, 86), B("air c 5", 3, 406, 214, 56, 86),
    B("move 11 a", 1, 199, 216, 51, 85), B("move 11 b", 0, 157, 309, 46, 91),
    // The throw.
    B("throw 1", 2, 339, 314, 56, 86), B("throw 2", 2, 259, 313, 80, 87), B("throw 3", 1, 215, 30, 60, 71),
    B("throw 4", 1, 276, 23, 68, 77), B("throw 5", 1, 343, 20, 77, 81),
    // "ﾚｰｼﾞｷｬｯﾄ" and "理解し(以下略".
    B("cast", 2, 0, 16, 50, 84), B("rage 2", 2, 0, 220, 52, 80), B("rage 3", 2, 52, 220, 58, 80),
    B("rage 4", 2, 110, 220, 64, 80), B("rage 5", 2, 174, 220, 64, 80), B("rage 6", 0, 264, 230, 52, 70),
    B("rage 7", 0, 404, 210, 45, 90),
    B("summon 2", 2, 50, 16, 46, 84), B("summon 3", 2, 94, 16, 50, 84), B("summon 4", 2, 142, 16, 54, 84),
    B("summon 5", 2, 196, 16, 46, 84), B("summon 6", 2, 240, 16, 44, 84),
    // "緋鳥の誕生", "緋鳥の滑空", "緋鳥の躍動".
    B("birth 1", 3, 0, 126, 68, 74), B("birth 2", 3, 70, 120, 66, 80), B("birth 3", 3, 134, 114, 74, 86),
    B("birth 4", 3, 206, 114, 62, 86), B("birth 5", 1, 99, 10, 42, 90),
    B("glide move 1", 3, 356, 12, 62, 88), B("glide move 3", 3, 195, 14, 52, 86), B("glide move 4", 3, 266, 124, 68, 76),
    B("glide move 5", 3, 334, 124, 68, 76), B("glide move 6", 3, 401, 124, 68, 76),
    B("glide move 7", 3, 306, 24, 52, 76), B("glide move 8", 1, 360, 324, 48, 76),
    B("leap 1", 3, 0, 320, 50, 80), B("leap 2", 3, 50, 320, 50, 80), B("leap 3", 3, 100, 334, 50, 66),
    B("leap 4", 3, 149, 314, 66, 86), B("leap 5", 3, 215, 314, 66, 86), B("leap 6", 3, 281, 314, 66, 86),
    B("leap 7", 3, 346, 314, 66, 86), B("leap 8", 3, 411, 314, 66, 86), B("leap 10", 3, 0, 214, 48, 86),
    // "緋鳥の隠し芸" (its first frames are the air heavy normal's).
    B("talent 6", 2, 400, 22, 58, 78), B("talent 7", 2, 420, 220, 66, 80), B("talent 8", 2, 373, 114, 74, 86),
    B("talent 9", 2, 446, 114, 66, 86),
    // "トライディザスター".
    B("super 1", 3, 0, 220, 50, 80), B("super 2", 2, 282, 20, 60, 80), B("super 3", 2, 342, 20, 60, 80),
    B("super 4", 1, 314, 18, 64, 82), B("super 5", 0, 264, 120, 82, 80), B("super 6", 0, 344, 120, 78, 80),
    B("super 7", 0, 421, 120, 76, 80), B("super 8", 2, 48, 24, 48, 76), B("super 9", 2, 95, 16, 48, 84),
    B("super 10", 2, 143, 12, 52, 88), B("super 11", 2, 194, 12, 46, 88), B("super 12", 2, 240, 12, 42, 88),
    B("super 13", 3, 50, 325, 50, 75), B("super 14", 3, 0, 322, 51, 78), B("super 15", 0, 200, 407, 50, 67),
    B("super 16", 1, 394, 212, 55, 88), B("super 17", 1, 450, 209, 52, 91),
    R("riding", 3, 462, 216, 511, 299),
    // "家屋半壊分の不幸", the release moves.
    B("houses 1", 2, 376, 210, 40, 90), B("call 2", 2, 42, 310, 42, 90), B("call 3", 2, 206, 310, 60, 90),
    B("call 4", 2, 150, 310, 56, 90), B("call 5", 2, 84, 310, 68, 90), B("call 6", 2, 334, 310, 52, 90),
    B("toggle", 2, 0, 24, 50, 76),
    // The props beside her and the hands drawn over them.
    R("prop long", 5, 0, 76, 17, 196), R("prop short", 6, 57, 24, 80, 108), R("prop end-on", 6, 0, 1, 17, 89),
    R("prop end-on leap", 6, 0, 0, 17, 89), R("prop ghost short", 5, 0, 76, 17, 136),
    R("prop ghost mid", 5, 0, 76, 17, 156),
    R("hand raised", 3, 483, 102, 510, 131), R("hand low", 3, 249, 0, 272, 20), R("hand rest", 3, 274, 0, 297, 22),
    R("hand dive", 3, 488, 164, 509, 200), R("hand hold", 3, 1, 101, 27, 126), R("hand thrust", 3, 33, 101, 50, 114),
    R("hand leap", 3, 176, 303, 186, 310), R("hand crouch 1", 1, 301, 301, 328, 320),
    R("hand crouch 2", 1, 330, 300, 359, 323),
    // Sheet 5: slashes, bursts, flashes, sparks.
    R("slash", 5, 1, 0, 29, 28), R("mote ring", 5, 0, 0, 30, 28), R("burst small", 5, 31, 0, 76, 52),
    R("burst", 5, 76, 0, 149, 75), R("burst fading", 5, 150, 0, 219, 76), R("burst fading tall", 5, 150, 0, 219, 78),
    R("flash", 5, 172, 78, 222, 165), R("flash end", 5, 172, 167, 213, 252),
    R("flare 1", 5, 0, 199, 52, 255), R("flare 2", 5, 54, 193, 106, 255), R("flare 3", 5, 108, 192, 169, 255),
    R("air box 1", 5, 0, 198, 52, 255), R("air box 2", 5, 55, 193, 106, 255),
    R("streak", 5, 0, 29, 28, 35), R("sparkle", 5, 1, 37, 13, 49), R("spark", 5, 3, 52, 16, 66),
    R("blast 1", 5, 18, 132, 66, 191), R("blast 2", 5, 66, 127, 116, 189), R("blast 3", 5, 19, 63, 70, 125),
    R("blast 4", 5, 120, 120, 172, 188),
    R("wisp 1", 5, 82, 78, 110, 116), R("wisp 2", 5, 111, 76, 138, 119), R("wisp 3", 5, 224, 0, 251, 49),
    R("wisp 4", 5, 223, 49, 251, 101),
    R("flash burst", 5, 213, 212, 255, 255),
    // Sheet 6: motes, trails, wings.
    R("mote", 6, 68, 4, 84, 20), R("trail", 6, 202, 142, 255, 206),
    R("leap strike 1", 6, 205, 208, 252, 253), R("leap strike 3", 6, 179, 69, 255, 141),
    R("wing trail 1", 6, 86, 0, 152, 52), R("wing trail 2", 6, 170, 0, 254, 60), R("wing trail 3", 6, 84, 54, 180, 130),
    R("wing trail 4", 6, 104, 166, 206, 255), R("wing trail 5", 6, 0, 116, 100, 192), R("wing trail 6", 6, 0, 196, 100, 255),
    R("leap streak", 6, 100, 137, 179, 164), R("wing flash 2", 6, 179, 71, 254, 141),
    R("strike trail 1", 6, 170, 0, 254, 68), R("strike trail 2", 6, 0, 116, 98, 194), R("strike trail 3", 6, 0, 195, 101, 255),
    // Sheet 7: swipes, wings, houses, shadows.
    R("swipe 1", 7, 68, 88, 142, 142), R("swipe 2", 7, 147, 87, 214, 140),
    R("wing 1", 7, 121, 145, 179, 254), R("wing 2", 7, 178, 145, 208, 254), R("wing 3", 7, 209, 145, 234, 254),
    R("leap strike 2", 7, 0, 75, 68, 144), R("leap strike 4", 7, 0, 0, 74, 71),
    R("wing flash 1", 7, 0, 75, 67, 146), R("wing flash 3", 7, 0, 0, 74, 70),
    R("sign", 7, 199, 3, 253, 81), R("jumper glow", 7, 61, 145, 121, 255), R("smoke", 7, 218, 85, 255, 139),
    R("house", 7, 0, 151, 61, 221), R("super house", 7, 1, 152, 60, 220), R("debris", 7, 1, 230, 22, 254),
    R("shadow", 7, 0, 0, 74, 72),
    // Sheet 4: the summons, the sliding shot, the familiar, the opening strike.
    R("shot", 4, 171, 111, 224, 200), R("shot flare", 4, 225, 103, 302, 200),
    R("jumper 1", 4, 201, 26, 249, 100), R("jumper 2", 4, 250, 0, 293, 100), R("jumper 3", 4, 292, 20, 339, 96),
    R("hopper 1", 4, 304, 106, 367, 200), R("hopper 2", 4, 369, 122, 446, 200), R("hopper 3", 4, 449, 110, 507, 200),
    R("shooter 1", 4, 2, 110, 47, 200), R("shooter 2", 4, 49, 106, 115, 200), R("shooter 3", 4, 115, 104, 168, 199),
    R("layer 1", 4, 0, 6, 46, 100), R("layer 2", 4, 49, 13, 114, 99), R("layer 3", 4, 115, 13, 199, 100),
    R("leaper 1", 4, 0, 200, 57, 262), R("leaper 2", 4, 0, 263, 72, 341), R("leaper 3", 4, 58, 200, 132, 253),
    R("leaper 4", 4, 0, 342, 68, 395), R("leaper 5", 4, 74, 258, 150, 334), R("leaper wing", 4, 343, 1, 418, 112),
    R("leaper 6", 4, 73, 339, 145, 396),
    R("familiar 1", 4, 0, 400, 34, 424), R("familiar 2", 4, 32, 400, 66, 424), R("familiar 3", 4, 65, 400, 97, 424),
    R("familiar 4", 4, 96, 400, 129, 424), R("familiar 5", 4, 128, 400, 161, 424),
    R("familiar attack 1", 4, 2, 425, 32, 448), R("familiar attack 2", 4, 0, 448, 43, 472),
    R("familiar attack 3", 4, 42, 424, 83, 453), R("familiar swoop a", 4, 53, 472, 106, 511),
    R("familiar swoop b", 4, 0, 472, 54, 511), R("opening strike", 4, 42, 424, 82, 453),
};

// A cell of the table by its role (a role missing from the table does not compile).
consteval TRect ColneCell(std::string_view role) { return CellOf(TcolneCellTable, role); }

// The jump's flight cells by vertical speed (both versions of the character).
inline constexpr TFlightCell TcolneFlightCells[] = {{6, ColneCell("fall fast"), 1},
                                                    {4, ColneCell("fall"), 1},
                                                    {2, ColneCell("fall slow"), 1},
                                                    {-2, ColneCell("apex"), -1},
                                                    {INT_MIN, ColneCell("rise"), -1}};

// The vanishing back dash: the cells and body colours by frame (both versions).
inline constexpr TKeyCell TcolneVanishCells[] = {
    {1, ColneCell("vanish start"), 0, -5}, {5, ColneCell("vanish 1"), 2, -7},  {8, ColneCell("vanish 2"), -1, -9},
    {11, ColneCell("vanish 3"), -1, -8},   {14, ColneCell("vanish 4"), -1, -1}, {17, ColneCell("vanish 5"), -1, 3},
    {20, ColneCell("vanish 6"), -1, 9},    {23, ColneCell("hidden"), -1, 0},    {40, ColneCell("appear 1"), -1, -7},
    {44, ColneCell("appear 2"), -1, -7},   {48, ColneCell("appear 3"), -1, -4}, {52, ColneCell("appear end"), 0, -4}};
inline constexpr TColourKey TcolneVanishColours[] = {{8, 0xDDEEBBEE}, {14, 0xBBCC88CC}, {20, 0x88CC88CC}, {44, 0xBBCC88CC}};

// The prop beside her: its sheet and picture (long, short, end-on).
struct TColneProp {
  int32_t Sheet;
  TRect Cell;
};
inline constexpr TColneProp kPropLong{5, ColneCell("prop long")};
inline constexpr TColneProp kPropShort{6, ColneCell("prop short")};
inline constexpr TColneProp kPropEndOn{6, ColneCell("prop end-on")};
inline constexpr TColneProp kPropEndOnLeap{6, ColneCell("prop end-on leap")};

// A faint copy of the long prop behind her, at (dx × dir, dy) from her feet, angle × dir.
constexpr TAttachedSprite PropGhost(const TRect& cell, uint32_t colour, int32_t dx, int32_t dy, float angle,
                                    float scaleY = 1.0f) {
  return {.Sheet = 5, .Cell = cell, .Dx = dx, .Dy = dy, .Angle = angle, .ScaleY = scaleY, .Colour = colour,
          .Layer = 99, .Filter = 1, .Mirror = TSpriteMirror::Facing};
}

// The prop over a range of a move's frames (up to To, from the previous range's end):
// at (Dx × dir, Dy) from her feet, at Angle × dir turns (the last angle when
// KeepsAngle), on Layer, y scale ScaleY; with a hand from HandSheet drawn over it at
// (HandDx × dir, HandDy) when Hand is not empty.
struct TPropRange {
  int32_t To;
  TColneProp Prop;
  int32_t Dx, Dy;
  float Angle;
  int32_t Layer;
  float ScaleY = 1.0f;
  TRect Hand{};
  int32_t HandDx = 0, HandDy = 0;
  int32_t HandSheet = 3;
  bool KeepsAngle = false;
};

// The forward walk, 31 frames a cycle (it bobs on its own count; both versions).
inline constexpr TCycleKey TcolneWalkCycle[] = {{1, ColneCell("walk 1"), -1, 0},
                                                {9, ColneCell("walk 2"), -1, 0},
                                                {17, ColneCell("walk 3"), -1, 0},
                                                {25, ColneCell("walk 4"), -1, 0}};

// The jump: one height, a take-off on frame 4 and a second jump in the air (the
// second version takes off lower).
inline constexpr TDoubleJump TcolneJump = [] {
  TDoubleJump j;
  j.TakeOffCell = ColneCell("take-off");
  j.JumpVelocity = -7;
  j.GravityDivisor = 48;
  j.FlightCells = TcolneFlightCells;
  j.TouchDownCell = ColneCell("touch-down");
  j.RecoveryCell = ColneCell("land recover");
  return j;
}();

// The vanishing back dash: she fades out, is steered unseen and fades in (the second
// version keeps her speed on its first frame).
inline constexpr TVanishingDash TcolneVanish = [] {
  TVanishingDash v;
  v.Cells = TcolneVanishCells;
  v.Colours = TcolneVanishColours;
  v.StopsOnStart = true;
  return v;
}();

