// Tcolne's specials, their follow-ups, her super and her guard-cancel counter, each a
// script on MoveFrame. Her bird specials show the prop beside her; her summons act on
// their own once called (tcolne_objects_summons.cpp).
#include "battle/effects.h"
#include "fighters/tcolne/tcolne.h"
#include "fighters/tcolne/tcolne_data.h"
#include "state/game_state.h"

namespace {

// Each name points to a string literal, which lives as long as the program, so MoveName and the
// static openings can keep the pointer without owning it. kHiddenTalentName is used twice, in the
// opening at frame 1 and by hand at frame 201.
constexpr const char* kRageCatName = "ﾚｰｼﾞｷｬｯﾄ";
constexpr const char* kBirthName = "緋鳥の誕生";
constexpr const char* kSummonName = "理解し(以下略";
constexpr const char* kHiddenTalentName = "緋鳥の隠し芸";
constexpr const char* kGlideName = "緋鳥の滑空";
constexpr const char* kLeapName = "緋鳥の躍動";
constexpr const char* kTriDisasterName = "トライディザスター";
constexpr const char* kHousesName = "家屋半壊分の不幸";

// The smoke puffs of "ﾚｰｼﾞｷｬｯﾄ" across the screen, from the camera's left edge.
constexpr int32_t kPuffColumns[] = {10, 70, 130, 220};

// The first number in each entry is the MoveFrame its cell belongs to. It has to stay in step with
// the cases in the move's switch: here 4, 24 and 28 are both cell changes and spawn frames.
constexpr TKeyCell kRageCat[] = {{1, ColneCell("cast"), 2, -3},      {4, ColneCell("rage 2"), -1, 0},
                                 {20, ColneCell("rage 3"), -1, 0},   {24, ColneCell("rage 4"), -1, 0},
                                 {28, ColneCell("rage 5"), -1, 0},   {52, ColneCell("rage 6"), 0, 0},
                                 {55, ColneCell("rage 7"), -1, 1}};

constexpr TKeyCell kBirth[] = {{1, ColneCell("birth 1"), 3, 12},
                               {14, ColneCell("birth 2"), -1, 9},
                               {17, ColneCell("birth 3"), -1, 6},
                               {23, ColneCell("birth 4"), -1, 12},
                               {59, ColneCell("birth 5"), 1, 5}};
// The first number here is the last frame of a range, not its start: the range ending at 13 gives
// way just as "birth 2" begins at 14. No range covers frame 59 onward, where "birth 5" takes over.
constexpr TPropRange kBirthProps[] = {
    {13, kPropEndOn, -18, -57, -0.11f, 102, 1.0f, ColneCell("hand hold"), -6, -50},
    {16, kPropShort, -4, -27, -0.3f, 102, 1.0f, ColneCell("hand thrust"), 16, -41},
    {22, kPropLong, -9, -75, -0.25f, 99},
    {58, kPropLong, -14, -75, -0.27f, 99}};

constexpr TKeyCell kGlide[] = {{1, ColneCell("glide move 1"), 3, 11},  {11, ColneCell("swing"), -1, 15},
                               {15, ColneCell("glide move 3"), -1, 12}, {19, ColneCell("glide move 4"), -1, 6},
                               {25, ColneCell("glide move 5"), -1, 7},  {30, ColneCell("glide move 6"), -1, 7},
                               {52, ColneCell("glide move 7"), -1, 7},  {58, ColneCell("glide move 8"), 1, 5}};
constexpr TPropRange kGlideProps[] = {
    {5, kPropLong, -17, -74, -0.29f, 99},
    {10, kPropLong, -17, -73, -0.31f, 99},
    {14, kPropShort, 46, -75, 0.122f, 102, 1.0f, ColneCell("hand raised"), 32, -59},
    {18, kPropLong, 31, -23, 0.35f, 102, 1.0f, ColneCell("hand low"), 8, -38},
    {21, kPropShort, -25, -39, 0.55f, 99},
    {50, kPropShort, -26, -39, 0.58f, 99}};

constexpr TKeyCell kLeap[] = {{1, ColneCell("leap 1"), 3, 6},    {6, ColneCell("leap 2"), -1, 10},
                              {11, ColneCell("leap 3"), -1, 10}, {22, ColneCell("leap 4"), -1, 22},
                              {24, ColneCell("leap 5"), -1, 22}, {27, ColneCell("leap 5"), -1, 22},
                              {32, ColneCell("leap 6"), -1, 22}, {37, ColneCell("leap 7"), -1, 22},
                              {57, ColneCell("leap 8"), -1, 22}, {62, ColneCell("swing"), 3, 14},
                              {67, ColneCell("leap 10"), -1, 6}};
constexpr TPropRange kLeapProps[] = {
    {5, kPropEndOnLeap, -10, -62, -0.06f, 99},
    {10, kPropShort, -8, -42, -0.33f, 99},
    {15, kPropLong, 23, -42, 0.1f, 102, 1.0f, ColneCell("hand leap"), 21, -37},
    {21, kPropLong, 23, -41, 0.11f, 102, 1.0f, ColneCell("hand leap"), 21, -37},
    {31, kPropLong, 45, -83, 0.1f, 102, 1.0f, ColneCell("hand leap"), 44, -78},
    {61, kPropLong, 45, -82, 0.0f, 102, 1.0f, ColneCell("hand leap"), 44, -77, 3, true},  // the angle stays
    {65, kPropLong, 33, -62, 0.12f, 102}};

constexpr TKeyCell kSummon[] = {{1, ColneCell("cast"), 2, -4},       {5, ColneCell("summon 2"), -1, -2},
                                {8, ColneCell("summon 3"), -1, 5},   {13, ColneCell("summon 4"), -1, 10},
                                {17, ColneCell("summon 5"), -1, 8},  {24, ColneCell("summon 6"), -1, 5},
                                {40, ColneCell("summon 2"), -1, 0},  {45, ColneCell("cast"), -1, -1},
                                {49, ColneCell("pose"), -1, -5}};

// The 201 entry repeats the "talent 6" cell of frame 30, because the late entry shows one tick at
// 201 and then joins the script at 31.
constexpr TKeyCell kTalent[] = {{1, ColneCell("air c 1"), 3},        {6, ColneCell("air c 2"), -1, -1},
                                {12, ColneCell("air c 3"), -1, -2},  {20, ColneCell("air c 4"), -1, 16},
                                {25, ColneCell("air c 5"), -1, 15},  {30, ColneCell("talent 6"), 2, 3},
                                {38, ColneCell("talent 7"), -1, 6},  {41, ColneCell("talent 8"), -1, 6},
                                {47, ColneCell("talent 9"), -1, 12}, {201, ColneCell("talent 6"), 2, 3}};
// The last range ends at INT32_MAX because the move has no fixed last frame; it loops until she
// lands and the prop has to stay with her.
constexpr TPropRange kTalentProps[] = {
    {11, kPropLong, -7, -69, -0.155f, 99},
    {19, kPropLong, -8, -67, -0.182f, 99},
    {25, kPropLong, 12, -29, 0.43f, 102, 0.85f, ColneCell("hand dive"), 4, -41},
    {29, kPropLong, -6, -34, 0.53f, 102, 0.85f, ColneCell("hand dive"), 4, -41},
    {37, kPropEndOn, -24, -53, -0.35f, 99},
    {40, kPropShort, -4, -27, -0.33f, 102, 1.0f, ColneCell("hand thrust"), 17, -45},
    {46, kPropLong, -11, -71, -0.23f, 99},
    {52, kPropLong, -16, -71, -0.265f, 99},
    {INT32_MAX, kPropLong, -16, -70, -0.29f, 99}};

// The frame numbers fall into three blocks, from 1, 240 and 501. Counting up from 1 never reaches
// 240, since frame 90 ends the move, and 499 closes the second block in the same way. Each later
// stage needs MoveFrame to be set to its first frame.
constexpr TKeyCell kTriDisaster[] = {
    {1, ColneCell("super 1"), 3, 3},      {5, ColneCell("super 2"), 2, 2},      {11, ColneCell("super 3"), -1, 2},
    {48, ColneCell("super 4"), 1, -2},    {52, ColneCell("super 5"), 0, -8},    {56, ColneCell("super 6"), -1, -7},
    {60, ColneCell("super 5"), -1, -8},   {65, ColneCell("super 6"), -1, -7},   {70, ColneCell("super 7"), -1, -5},
    {240, ColneCell("super 4"), 1, -2},   {245, ColneCell("super 8"), 2, 0},    {250, ColneCell("super 9"), -1, 4},
    {258, ColneCell("super 10"), -1, 7},  {264, ColneCell("super 11"), -1, 3},  {269, ColneCell("super 12"), -1, 1},
    {352, ColneCell("hidden")},           {501, ColneCell("super 13"), 3, 3},   {511, ColneCell("super 14")},
    {518, ColneCell("super 15"), 0},      {525, ColneCell("super 16"), 1},      {532, ColneCell("super 17"), -1, 1}};

constexpr TKeyCell kHouses[] = {{1, ColneCell("houses 1"), 2, 0}, {6, ColneCell("pose"), -1, -1},
                                {10, ColneCell("call 2"), -1, -1}, {28, ColneCell("call 3"), -1, -3},
                                {34, ColneCell("call 4"), -1, -3}, {39, ColneCell("call 5"), -1, -3},
                                {44, ColneCell("call 6"), -1, -5}, {49, ColneCell("call 2"), -1, -1}};

}  // namespace

// "ﾚｰｼﾞｷｬｯﾄ": sparks fall, blue flares, smoke across the floor and a quake that knocks
// down an opponent standing anywhere on the ground.
void Tcolne::MoveRageCat() {
  // A true result skips the keys and the switch, so no frame event runs on that tick. Moves with a
  // prop call DrawProps before this test, so the prop is still drawn while the move is held.
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  // Horizontal offsets are multiplied by the facing, so one script serves both sides: 16 * d is 16
  // in front of her whether d is 1 or -1. Y grows downward, so s.Y - 48 is above her origin.
  const int32_t d = s.SpriteDir;
  MoveKeys(kRageCat);
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 30, .Name = kRageCatName, .Charge = 20};
      OpenMove(kOpening);
      s.VelocityX = 0;
      break;
    }
    case 4:
      SpawnObject(ckFallingSpark, s.X + 16 * d, s.Y - 48, 0, 1.5f);
      break;
    case 24:
      SpawnObject(ckBlueFlare, s.X + 28 * d, s.Y - 21, -d, 1.0f);
      SpawnObject(ckBlueFlare, s.X - 22 * d, s.Y - 21, d, 1.0f);
      break;
    case 28: {
      // The shift runs from 0 to 62 in steps of 2, so the row of puffs varies with the fight
      // clock. With FightFrame 40 the remainder is 8 and t is 16, which puts the puffs 26, 86, 146
      // and 236 from the camera's left edge.
      const int32_t t = 2 * Mod(FightFrame, 32);
      for (const int32_t x : kPuffColumns) SpawnObject(ckSmoke, CameraX + t + x, 353, 0, 1.0f);
      BattleEffects->SpawnEffect(9, 0, 16, 20);
      PlayWave(cwBomb, 1.0f);
      break;
    }
    case 31:
      // Only the height is tested, never the distance. An opponent above 367 at this one frame
      // escapes the quake, the effects and the pause.
      if (o.Y >= 367) {  // the quake reaches an opponent on the ground wherever it stands
        const uint8_t r = TakeHit(Opponent, bsDown, 155, 50, 2 * d, s.Y, 3, 25, 5, 1);
        // Every result other than hrGuarded takes the second branch, which also throws the
        // opponent upward, as a negative JumpVelocity points up.
        if (r == hrGuarded) {
          BattleEffects->SpawnEffect(6, o.X - 5 * d, s.Y - 5, Opponent);
        } else {
          BattleEffects->SpawnEffect(3, o.X - 5 * d, s.Y - 5, d);
          o.JumpVelocity = -4;
        }
        // Set after TakeHit and for both outcomes, so these values are the ones that stand. The
        // opponent's pause is two longer than hers.
        s.HitPause = 5;
        o.HitPause = 7;
      }
      break;
    case 61:
      EndMove();
      break;
    default:
      break;
  }
}

// "緋鳥の誕生": a diving strike with the prop, and its follow-ups.
void Tcolne::MoveBirth() {
  DrawProps(kBirthProps);
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  const float fd = F32(d);
  const int32_t f = s.MoveFrame;
  MoveKeys(kBirth);
  // Each burst of this move is turned round.
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 15, .Name = kBirthName, .Charge = 20};
      OpenMove(kOpening);
      break;
    }
    case 14:
      PlayWave(cwSwing, 0.8f);
      break;
    case 17:
      SpawnObject(ckDivingStrike, s.X + 45 * d, s.Y - 50);
      // The bursts follow the prop's swing: from 70 in front at frame 17 they climb and move back
      // to 15 behind her at height 92 by frame 33. The angle is multiplied by fd so that it
      // mirrors with her facing.
      Burst(s.X + 70 * d, s.Y - 50, -0.5f * fd, true);
      Burst(s.X + 55 * d, s.Y - 25, -0.4f * fd, true);
      c.BufferWindow = 12;
      break;
    case 23:
      Burst(s.X + 55 * d, s.Y - 75, -0.62f * fd, true);
      break;
    case 28:
      Burst(s.X + 28 * d, s.Y - 88, -0.78f * fd, true);
      break;
    case 33:
      Burst(s.X - 15 * d, s.Y - 92, -0.85f * fd, true);
      break;
    case 66:
      EndMove();
      return;
    default:
      break;
  }
  // The follow-ups: meter above 0 and the motion again; C wins over B, B over A.
  if (f < 29 || f > 57 || s.Meter <= 0 || s.MotionState[2] != 10) return;
  // A button counts only while its value is exactly 1. B and C lead to the same move at the same
  // cost; A alone leads to the other one.
  if (c.ButtonHold[2] == 1 || c.ButtonHold[1] == 1) {
    StartMove(37);
    SpendMeter(s.SpecialCost[2][2]);
  } else if (c.ButtonHold[0] == 1) {
    StartMove(36);
    SpendMeter(s.SpecialCost[1][2]);
  } else {
    return;
  }
  // Reached only when a follow-up has started. The facing is read again instead of using d, which
  // was taken before StartMove ran.
  s.DrawShiftX = 12 * s.SpriteDir;
}

// "緋鳥の滑空": the prop swung forward, a glide flash and the gliding carrier.
void Tcolne::MoveGlide() {
  DrawProps(kGlideProps);
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  const float fd = F32(d);
  MoveKeys(kGlide);
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 25, .Name = kGlideName, .Charge = 20};
      OpenMove(kOpening);
      break;
    }
    case 11:
      Burst(s.X + 40 * d, s.Y - 85, -0.13f * fd);
      PlayWave(cwFlame, 1.0f);
      break;
    case 15:
      // The step comes before the spawns, so their offsets count from the new position: from X 100
      // facing right she moves to 102 and the flash appears at 138.
      s.X += 2 * d;
      SpawnObject(ckGlideFlash, s.X + 36 * d, s.Y - 55);
      Burst(s.X + 62 * d, s.Y - 51, 0.0f);
      break;
    case 19:
      // The bursts trace the downswing, from above and in front at frame 11, through the front at
      // 15, to low behind her at 30, while the angle turns from -0.13 to 0.31.
      Burst(s.X + 22 * d, s.Y - 22, 0.13f * fd);
      SpawnObject(ckCarrier, s.X + 40 * d, s.Y - 42);
      BattleEffects->SpawnEffect(9, 0, 5, 10);
      break;
    case 25:
      Burst(s.X + 8 * d, s.Y - 21, 0.23f * fd);
      break;
    case 30:
      Burst(s.X - 19 * d, s.Y - 24, 0.31f * fd);
      break;
    case 64:
      EndMove();
      break;
    default:
      break;
  }
}

// "緋鳥の躍動": a leap of the prop with its strike, wing trails and motes.
void Tcolne::MoveLeap() {
  DrawProps(kLeapProps);
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  MoveKeys(kLeap);
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 15, .Name = kLeapName, .Charge = 20};
      OpenMove(kOpening);
      break;
    }
    case 11:
      // MoveKeys has already run with 11 and f still holds 11, so the jump changes only the stored
      // frame. Any event added at frame 12 or 13 would not run.
      s.MoveFrame = 13;  // frames 12 and 13 are skipped
      break;
    case 22:
      SpawnObject(ckLeapStrike, s.X + 52 * d, s.Y - 91);
      SpawnObject(ckWingTrail, s.X + 51 * d, s.Y - 83);
      SpawnObject(ckWingTrail2, s.X + 51 * d, s.Y - 83);
      BattleEffects->SpawnEffect(8, s.X + 70 * d, s.Y, -d);
      BattleEffects->SpawnEffect(8, s.X, s.Y, d);
      PlayWave(cwSwing, 0.7f);
      break;
    case 24:
    case 27:
      // Three motes on each of the two frames, six in all, from the same point.
      for (int i = 0; i < 3; ++i) SpawnObject(ckMote, s.X + 65 * d, s.Y - 111, 0, 1.0f);
      break;
    case 72:
      EndMove();
      return;
    default:
      break;
  }
  // Six steps of 1 forward while the leap winds up, 6 in total. The test uses f, the frame as it
  // was on entry, so the jump at frame 11 does not affect it.
  if (f >= 5 && f <= 10) s.X += d;
}

// "理解し(以下略": a sign, motes and a summon chosen by the battle clock.
void Tcolne::MoveSummon() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  MoveKeys(kSummon);
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 15, .Name = kSummonName, .Charge = 20};
      OpenMove(kOpening);
      break;
    }
    case 2:
      // Only move 29 thaws here; the same move passes 2 as the first argument of SpawnSummon at
      // frame 17.
      if (s.Move == 29) ThawFlashObjects();
      break;
    case 8:
      PlayWave(cwDon, 0.7f);
      break;
    case 13:
      SpawnObject(ckRisingSign, s.X + 36 * d, s.Y - 30, 0, 1.0f);
      for (int i = 0; i < 3; ++i) SpawnObject(ckMote, s.X + 36 * d, s.Y - 37, 0, 1.0f);
      break;
    case 17:
      for (int i = 0; i < 3; ++i) SpawnObject(ckMote, s.X + 36 * d, s.Y - 37, 0, 1.0f);
      // The first argument comes from the move number, so 27 gives 0 and 29 gives 2. The second is
      // 0 to 11 from the fight clock: at FightFrame 31 it is 7. The outcome therefore depends on
      // the exact tick on which frame 17 runs.
      SpawnSummon(s.Move - 27, Mod(FightFrame, 12), s.X + 40 * d, s.Y - 37);
      break;
    default:
      break;
  }
  // Called last because it may end the move at frame 54; anything placed after it would still run
  // on that tick.
  SummonRecoil();
}

// The closing part of a summon script, driven only by MoveFrame. It does not call MoveHeld, so the
// caller must test that first, and the caller's script must leave frames 45, 49 and 54 for the
// recovery. She steps back 1 twice.
void Tcolne::SummonRecoil() {
  TPlayerStatus& s = Self();
  switch (s.MoveFrame) {
    case 45:
      Ctl().ActionRank = 4;  // normals may cancel the rest
      s.X -= s.SpriteDir;
      s.SpecialTimer = 20;
      break;
    case 49:
      s.X -= s.SpriteDir;
      break;
    case 54:
      EndMove();
      break;
    default:
      break;
  }
}

// "緋鳥の隠し芸": an air move in two entries (frame 1, or 201 when the air heavy normal
// turns into it late); a strike, then a runner whose strikes share one cooldown; it
// loops until she lands.
void Tcolne::MoveHiddenTalent() {
  DrawProps(kTalentProps);
  if (MoveHeld(12)) return;
  if (LandedFromAirMove()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  const float fd = F32(d);
  MoveKeys(kTalent);
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Name = kHiddenTalentName, .Charge = 2};
      OpenMove(kOpening);
      s.VelocityX = 0;
      StartExFlash();  // every strength flashes, and she does not stop for it
      // Must follow StartExFlash, so that 0 is the value left in HitPause.
      s.HitPause = 0;
      break;
    }
    // Both entries thaw after the flash they started: frame 12 follows the flash at 1, and frame
    // 32 follows the one at 201, which continues from 31.
    case 12:
    case 32:
      ThawFlashObjects();
      break;
    case 20:
      SpawnObject(ckTalentStrike, s.X + 50 * d, s.Y - 55);
      Burst(s.X + 48 * d, s.Y - 42, 0.02f * fd);
      Burst(s.X + 39 * d, s.Y - 15, 0.17f * fd);
      PlayWave(cwSwing, 0.8f);
      // These three lines start a new, slow arc after the hang. Frame 38 does it again with a
      // larger divisor.
      s.JumpVelocity = -2;
      s.AirTime = -2;
      s.GravityDivisor = 56;
      break;
    case 22:
      Burst(s.X + 28 * d, s.Y - 70, -0.11f * fd);
      PlayWave(cwFlame, 1.0f);
      break;
    case 38:
      s.VelocityX = -d;
      s.JumpVelocity = -2;
      s.AirTime = -2;
      s.GravityDivisor = 68;
      break;
    case 41:
      PlayWave(cwSlash, 0.9f);
      SpawnObject(ckRunner, s.X - 2 * d, s.Y - 45);
      // Cleared as the runner appears, so a value left from earlier hits cannot delay its first
      // strike.
      HitCooldown = 0;
      // VelocityX already includes the facing in this move. She is pushed back 4 a tick from frame
      // 41, 2 from 47 and 1 from 55 on.
      s.VelocityX = -4 * d;
      break;
    case 47:
      s.VelocityX = -2 * d;
      break;
    case 55:
      s.VelocityX = -d;
      break;
    case 90:
      // No case lies between 56 and 89, so the loop spawns nothing again and only keeps her
      // drifting back.
      s.MoveFrame = 60;  // frames 60 to 90 repeat until she lands
      break;
    case 201:
      // The late entry does not call OpenMove, so rank and name are set by hand. Joining at 31
      // skips the strike and bursts of frames 20 and 22, but still leads to the runner at 41.
      c.ActionRank = 99;
      MoveName = kHiddenTalentName;
      s.VelocityX = 0;
      s.MoveFrame = 31;
      StartExFlash();
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
  // MoveFrame is read afresh after the switch. At frame 20 the test fails, so the arc set there
  // survives; the late entry has already become 31 and never hangs.
  if (s.MoveFrame < 20) {  // she hangs in the air until frame 20
    s.JumpVelocity = 0;
    s.AirTime = 0;
  }
}

// "トライディザスター", the super in three stages: the opening strike; on its hit the
// trap and the approach under a falling house; the house's landing hops her back.
void Tcolne::MoveTriDisaster() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t d = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  MoveKeys(kTriDisaster);
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Name = kTriDisasterName};
      OpenMove(kOpening);
      s.VelocityX = 0;
      break;
    }
    case 5:
      // The opening gives no Charge value, unlike the other moves here; the super halves the
      // stored charge at this point instead.
      s.Charge = s.Charge / 2;
      StartSuperFlash();
      break;
    case 45:
      EndFlash();
      break;
    case 52:
      SpawnObject(ckOpeningStrike, s.X + 32 * d, s.Y - 45, 0, 0.17f * F32(d));
      PlayWave(cwHit, 1.15f);
      // VelocityX is relative to her facing in this move, since the step below multiplies it by d.
      // Negative means backward on either side.
      s.VelocityX = -3;  // she recoils
      break;
    case 90:  // the strike missed or was guarded
    case 499:
      EndMove();
      return;
    case 240:
      PlayWave(cwNoise, 1.0f);
      SpawnObject(ckTrap, o.X, o.Y + 10);
      Flash(30, 0x33330055);
      break;
    case 264:
      BattleInfo.FlashTimer = 60;
      break;
    case 269:
      // Both flags go up one frame before the approach starts at 270 and come down at 511, during
      // the hop.
      s.Invulnerable = 1;
      s.NoPush = 1;
      break;
    case 352:
      // The house takes the opponent's X at this frame, not the place where the trap was set.
      SpawnObject(ckSuperHouse, o.X, 45);
      break;
    case 501:
      // Undoes the fade of the approach, so she is fully visible when she hops out.
      s.BodyColor = 0xFFFFFFFF;
      s.Airborne = 1;
      s.GravityDivisor = 60;
      s.JumpVelocity = -5;
      s.AirTime = -2;
      s.VelocityX = 0;
      break;
    case 511:
      s.NoPush = 0;
      s.Invulnerable = 0;
      break;
    default:
      break;
  }
  if (f >= 270 && f <= 351) {  // she closes in while the sprite stays put, fading out
    // DrawShiftX takes back each step, so her position moves while the picture stays. She gains 1
    // a tick while the opponent is in front, and 2 more while the gap exceeds 360 - f. At f = 300
    // with a gap of 100, the first step leaves 99, which is above 60, so the second leaves 97. By
    // 351 the limit has shrunk to 9.
    if ((o.X - s.X) * d > 0) {
      s.X += d;
      s.DrawShiftX -= d;
    }
    if ((o.X - s.X) * d > 360 - f) {
      s.X += 2 * d;
      s.DrawShiftX -= 2 * d;
    }
    // Each byte falls at its own rate with no borrow between bytes. At f = 351 the factor is 47,
    // the fastest byte has lost 235, and the colour is 0xD0721472. Beyond 51 steps that byte would
    // pass 255 and disturb its neighbour.
    if (f >= 304) s.BodyColor = 0xFFFFFFFFu - static_cast<uint32_t>(f - 304) * 0x01030503u;
  }
  s.X += s.VelocityX * d;
  // Tested after the step, so the recoil from frame 52 is 3 a tick through 56, 2 through 61 and 1
  // through 66: 30 in all, and then it stops.
  if (s.VelocityX < 0 && f % 5 == 1) s.VelocityX += 1;
  if (f > 500) {  // the third stage: she hops back and lands
    s.X -= 3 * d;
    // This stage has no fixed last frame; landing ends it. Frame 501 sets Airborne in the switch
    // above, so the test cannot end the hop on its first tick.
    if (s.Airborne == 0) EndMove(bsLanding);
  }
}

// "家屋半壊分の不幸": three houses fall farther and farther in front of her.
void Tcolne::MoveHouses() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  MoveKeys(kHouses);
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Invulnerable = 1, .Name = kHousesName, .Charge = 20};
      OpenMove(kOpening);
      break;
    }
    case 2:
      // The three houses start at 35, 87 and 137 in front of her, each higher than the one before:
      // Y 65, 35 and 15.
      SpawnObject(ckHouse, s.X + 35 * d, 65, 0, 1.0f);
      break;
    case 14:
      SpawnObject(ckHouse, s.X + 87 * d, 35);
      break;
    case 28:
      SpawnObject(ckHouse, s.X + 137 * d, 15);
      break;
    case 34:
      // Ends the invulnerability given by the opening, so frames 34 to 52 leave her open after the
      // third house is out.
      s.Invulnerable = 0;
      break;
    case 52:
      EndMove();
      break;
    default:
      break;
  }
}
