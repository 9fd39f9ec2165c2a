// TBcolne's data: the files her constructor opens, the constant block of her player
// record, the hits of her objects and her cell table. The fighter code and the fixture
// data builder both read them from here.
//
// Her body poses are those of her first version (Tcolne's cell table, "ColneCell")
// wherever the two agree; this table holds the cells of her own. Cells are kept as
// (left, top, right, bottom) on the sheet slot they are shown from. Sheets 0 to 2 are
// body sheets of 512 × 512 that take the alternate colours; sheets 5 to 7 are effect
// sheets of 256 × 256 (the hit effects, the creatures, the explosions).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "fighters/common/constants.h"
#include "fighters/common/files.h"
#include "fighters/tcolne/tcolne_data.h"

// --- files ---------------------------------------------------------------------------

inline constexpr const char* TBcolneArchive = "08.nrla";
inline constexpr const char* TBcolnePaletteEntry = "bm08~.bmp";  // the alternate colours, sheets 0-2

inline constexpr TSheetEntry TBcolneSheetEntries[] = {{0, "bm080.bmp", true},  {1, "bm081.bmp", true},
                                                      {2, "bm082.bmp", true},  {5, "bm085.bmp", false},
                                                      {6, "bm086.bmp", false}, {7, "bm087.bmp", false}};
inline constexpr TSheetSize TBcolneSheetSizes[] = {{0, 512, 512}, {1, 512, 512}, {2, 512, 512},
                                                   {5, 256, 256}, {6, 256, 256}, {7, 256, 256}};

// Effect waves by slot, in this order; slot 8 is a second wave of slot 3's file.
inline constexpr std::pair<int32_t, const char*> TBcolneEffectWaves[] = {
    {2, "dat\\wslash01.wav"}, {3, "dat\\wbom09.wav"}, {4, "dat\\wflm.wav"},  {5, "dat\\wSfA1@11.wav"},
    {6, "dat\\bom24.wav"},    {7, "dat\\wdgau.wav"},  {8, "dat\\wbom09.wav"}, {9, "dat\\wslash01b.wav"}};
// Effect-wave slots by name.
constexpr int32_t bwSlash = 2, bwBomb = 3, bwFlame = 4, bwSummon = 5, bwBoom = 6, bwThud = 7, bwMeteor = 8,
                  bwSlashB = 9;

inline constexpr TFighterFiles TBcolneFiles{TBcolneArchive, TBcolnePaletteEntry, TBcolneSheetEntries,
                                            TBcolneEffectWaves, nullptr, {}};

// --- constants of her player record ------------------------------------------------

inline constexpr TConstantBlock TBcolneConstants = [] {
  TConstantBlock c = BaseConstants();
  c.NormalReach = {0, 55, 65, 78, 58, 66, 82, 50, 54, 85};
  c.SpecialReach = {{{}, {0, 180, 999, 200}, {0, 120, 120, 120}, {0, 999, 140, 999}}};
  c.AiMoveChoices = {0, 21, 27, 25, 28, 24, 21};
  c.GroundSpecial = {0, 21, 24, 27, 0, 0};
  c.AirSpecial = {0, 21, 24, 27, 0, 0};
  SetSpecialCosts(c, {{20000, 20000, 35000}, {24000, 24000, 35000}, {18000, 18000, 25000}});
  c.SuperCost[1] = 50000;
  return c;
}();

// --- the hits of her normal-move objects (kinds 1 to 9) ---------------------------------

// TakeHit's arguments, the spark and the pauses of each kind (TColneHit's columns:
// state, damage, stun, push, friction, stun frames, guard mask, wall push, spark, the
// object's hold, the owner's and the opponent's pause). Kind 6's damage is the
// object's own (81 on its first pass, 175 on its second).
inline constexpr TColneHit TBcolneNormalHits[10] = {
    {},
    {11, 95, 59, 3, 2, 21, 0, 1, 1, 6, 6, 7},
    {11, 75, 58, 2, 4, 26, 0, 0, 2, 7, kNoPause, 6},
    {11, 178, 90, 4, 4, 28, 0, 0, 23, 6, 6, 9},
    {11, 83, 45, 3, 2, 22, 2, 1, 1, 7, 7, 8},
    {11, 112, 68, 4, 2, 15, 2, 1, 2, 9, 9, 9},
    {11, 0, 42, 3, 3, 29, 2, 1, 3, 5, kNoPause, 12},
    {11, 99, 63, 3, 2, 24, 5, 1, 2, 6, 6, 9},
    {11, 117, 63, 3, 3, 27, 5, 1, 2, 5, 4, 6},
    {14, 98, 83, 2, 2, 27, 5, 1, 2, kNoPause, 5, 9},
};

// The hits of her summons (TColneHit's columns as above; kNoPause: untouched). The
// explosions (14, 48) also set the shared hit lock after a hit; the claw (32) passes
// its own state, stun and push.
inline constexpr TColneHit BColneFlameStrikeHit{14, 191, 117, 3, 4, 25, 0, 0, 3, kNoPause, kNoPause, 26};
inline constexpr TColneHit BColneBlastHit{14, 88, 47, 3, 4, 25, 0, 0, 3, kNoPause, kNoPause, 8};
inline constexpr TColneHit BColneDiveHit{14, 185, 5, 3, 4, 25, 0, 0, 3, kNoPause, kNoPause, 26};
inline constexpr TColneHit BColneFlareHit{14, 84, 42, 3, 4, 25, 0, 0, 3, kNoPause, kNoPause, 5};
inline constexpr TColneHit BColneDrillHit{14, 96, 74, 1, 4, 18, 0, 0, 3, 2, kNoPause, 6};
inline constexpr TColneHit BColneShotHit{11, 69, 54, 4, 4, 22, 0, 0, 3, 5, kNoPause, 6};        // 33
inline constexpr TColneHit BColneSliderHit{14, 65, 44, 1, 4, 22, 0, 0, 3, 5, kNoPause, 6};      // 34
inline constexpr TColneHit BColneRisingShotHit{14, 75, 54, 3, 4, 22, 0, 0, 3, 5, kNoPause, 6};  // 35
inline constexpr TColneHit BColneStraightShotHit{14, 83, 24, 4, 4, 22, 0, 0, 3, 5, kNoPause, 6};  // 36, 37
inline constexpr TColneHit BColneBigShotHit{14, 439, 194, 3, 4, 22, 0, 0, 3, 5, kNoPause, 6};
inline constexpr TColneHit BColneMeteorHit{14, 215, 99, 3, 4, 22, 0, 0, 3, kNoPause, kNoPause, 14};
// The hit locks the explosions leave after a hit.
constexpr int32_t kBlastLock = 9, kFlareLock = 6;

// The fire spirits' explosions: their jitter (pixels) and start scale, by the
// emitter's counter 0..12.
inline constexpr int32_t BlastOffsetTable[13] = {2, -9, 14, -20, 10, -13, 0, 5, -9, 4, -14, 0, 12};
inline constexpr float BlastScaleTable[13] = {0.0f, 0.13f, 0.26f, 0.23f, 0.16f, 0.34f, 0.3f,
                                              0.21f, 0.31f, 0.13f, 0.26f, 0.35f, 0.19f};
// An explosion's colour and fade step by its colour index 0..5.
struct TBlastColour {
  uint32_t Tint, FadeStep;
};
inline constexpr TBlastColour BlastColours[6] = {{0xEEFF5500, 0x00080200}, {0xEEBB8844, 0x00010400},
                                                 {0xEEFFFF00, 0x00050400}, {0xEEEEEEDD, 0x00080502},
                                                 {0xEEFF8800, 0x00080900}, {0xEEDDAA00, 0x00080400}};
// The kinds of the fourth phantom's shots, by its shot counter 0..12.
inline constexpr int32_t PhantomShotTable[13] = {33, 34, 36, 37, 35, 33, 34, 35, 36, 37, 36, 33, 35};

// The super's flame dives: frame, its vertical step, its start (x from her times her
// direction, y from her feet) and its light beam (angle times her direction, y from
// her feet).
struct TDiveKey {
  int32_t Frame, Step, Dx, Dy;
  float BeamAngle;
  int32_t BeamDy;
};
inline constexpr TDiveKey BColneDives[] = {
    {48, -18, 12, -48, -0.11f, -110}, {52, -1, -52, -18, 0.01f, -40},  {56, 5, -52, -98, 0.05f, -160},
    {60, -18, -12, -48, -0.16f, -130}, {65, -6, -52, -28, -0.04f, -60}, {70, 6, 12, -98, 0.04f, -180},
    {75, 11, -12, -138, 0.11f, -130},  {80, 11, -1, -58, -0.09f, -120}, {85, -1, -52, -18, 0.01f, -40}};

// The walk forward's bob, by its counter div 3 (the same as her first version's).
inline constexpr const int32_t (&TBcolneWalkBob)[8] = TcolneWalkBob;

// --- cells ---------------------------------------------------------------------------

inline constexpr TCellRole TBcolneCellTable[] = {
    // Standing, walking back, the end of the glide.
    B("b stand 1", 0, 0, 12, 50, 88), B("b stand 2", 0, 50, 12, 50, 88), B("b stand 3", 0, 100, 12, 50, 88),
    B("b stand 4", 0, 150, 12, 50, 88), B("b stand 5", 0, 200, 12, 50, 88),
    B("b walk back 1", 0, 0, 115, 50, 85), B("b walk back 2", 0, 50, 115, 50, 85),
    B("b walk back 3", 0, 100, 115, 50, 85), B("b walk back 4", 0, 150, 115, 50, 85),
    B("b walk back 5", 0, 200, 115, 50, 85), B("b walk back 6", 0, 250, 115, 50, 85),
    B("glide step", 0, 102, 115, 46, 85),
    // Standing B and C.
    B("b stand b 1", 1, 98, 10, 42, 90), B("b stand b 2", 1, 140, 10, 42, 90), B("b stand b 3", 1, 180, 10, 50, 90),
    B("b stand b 4", 1, 230, 10, 46, 90), B("b stand b 5", 1, 276, 10, 36, 90),
    B("b stand c 1", 1, 0, 12, 46, 88), B("b stand c 2", 1, 0, 112, 56, 88), B("b stand c 3", 1, 55, 112, 40, 88),
    B("b stand c 4", 1, 94, 112, 56, 88), B("b stand c 5", 1, 149, 112, 58, 88),
    B("b stand c 6", 1, 206, 112, 58, 88), B("b stand c 7", 1, 264, 112, 74, 88),
    B("b stand c 8", 1, 336, 112, 74, 88), B("b stand c 9", 1, 0, 20, 46, 80),
    // Crouching A, the first pose of crouching C.
    B("b crouch a 1", 1, 0, 458, 38, 52), B("b crouch a 2", 1, 38, 458, 50, 52), B("b crouch a 3", 1, 88, 458, 40, 52),
    B("b crouch c 1", 1, 204, 398, 56, 56),
    // Air A and air C.
    B("b air a 1", 0, 200, 406, 52, 68), B("b air a 2", 1, 278, 220, 54, 80),
    B("b air c 4", 0, 351, 323, 50, 77), B("b air c 5", 1, 333, 223, 59, 78),
    // The fire spirits and the super.
    B("spirit 1", 2, 267, 410, 44, 90), B("spirit 2", 2, 0, 110, 54, 90), B("spirit 3", 2, 54, 110, 66, 90),
    B("spirit 4", 2, 119, 110, 58, 90), B("spirit 5", 2, 268, 410, 44, 90), B("spirit 6", 2, 38, 412, 40, 88),
    // Sheet 5: slashes, flames, bursts, sparks.
    R("slash glow", 5, 26, 0, 52, 25), R("slash", 5, 0, 0, 26, 25),
    R("flame core", 5, 74, 1, 105, 32), R("flame lick", 5, 55, 5, 73, 36), R("flame 2", 5, 106, 2, 134, 46),
    R("flame 3", 5, 137, 1, 168, 66), R("flame 4", 5, 175, 0, 216, 74), R("flame 5", 5, 220, 1, 254, 71),
    R("burst 1", 5, 0, 38, 103, 71), R("burst 2", 5, 3, 71, 104, 109), R("burst 3", 5, 4, 113, 58, 153),
    R("burst 4", 5, 63, 115, 110, 152),
    R("jab 1", 5, 62, 115, 109, 148), R("jab 2", 5, 1, 113, 57, 152),
    R("sweep 1", 5, 1, 158, 54, 211), R("sweep 2", 5, 4, 216, 53, 226),
    R("spark", 5, 27, 0, 52, 24), R("ember", 5, 158, 133, 174, 149),
    // Sheet 5: the drill and the phantom's shots.
    R("drill", 5, 1, 229, 27, 253), R("drill spiral", 5, 225, 139, 254, 254),
    R("shot 1", 5, 110, 134, 156, 161), R("shot 2", 5, 110, 161, 154, 189), R("shot 3", 5, 109, 190, 155, 217),
    R("slider 1", 5, 64, 223, 104, 247), R("slider 2", 5, 60, 160, 103, 192), R("slider 3", 5, 62, 193, 102, 222),
    R("riser 1", 5, 158, 187, 197, 223), R("riser 2", 5, 158, 150, 196, 185),
    // Sheet 6: the creature, the pillar, debris.
    R("creature", 6, 37, 104, 96, 173), R("pillar low", 6, 0, 97, 36, 127), R("pillar mid", 6, 0, 97, 36, 149),
    R("pillar high", 6, 0, 97, 36, 173), R("pillar spark", 6, 92, 57, 115, 72), R("debris", 6, 69, 57, 89, 80),
    R("big shot 2", 6, 149, 2, 235, 55), R("big shot 1", 6, 60, 2, 147, 56), R("blast", 6, 1, 177, 79, 255),
    R("phantom 1", 6, 123, 69, 187, 156), R("phantom 2", 6, 125, 158, 183, 246), R("phantom 3", 6, 187, 159, 252, 248),
    R("phantom 4", 6, 190, 73, 248, 153), R("disc", 6, 2, 2, 53, 53), R("bolt", 6, 3, 57, 62, 88),
    // Sheet 7: the explosion picture.
    R("claw unroll", 7, 0, 0, 61, 52), R("claw", 7, 67, 0, 155, 59), R("claw tip 1", 7, 206, 1, 255, 62),
    R("claw tip 2", 7, 166, 2, 202, 61), R("meteor 1", 7, 0, 56, 66, 168), R("meteor 2", 7, 67, 64, 143, 158),
    R("explosion 1", 7, 0, 170, 72, 255), R("explosion 2", 7, 75, 160, 147, 255), R("explosion 3", 7, 147, 166, 221, 255),
};

// A cell of her own table by its role (a role missing from the table does not compile).
consteval TRect BColneCell(std::string_view role) { return CellOf(TBcolneCellTable, role); }
