#include "fighters/tchain/tchain.h"

#include "platform/files.h"
#include "shell/game_state.h"

namespace {

TFighterFrame ChainFrame() {
  TFighterFrame f;
  f.ReleaseDrain = 9;
  f.CrouchCell = TRect{300, 145, 350, 200};
  f.CrouchHoldFrame = 5;
  return f;
}

constexpr TChainSheet ChainSheets[] = {{0, "bm010.bmp", true},  {1, "bm011.bmp", true},
                                       {2, "bm012.bmp", true},  {3, "bm015.bmp", false},
                                       {4, "bm016.bmp", false}, {12, "01face1.bmp", false}};

}  // namespace

Tchain::Tchain(uint8_t player, uint8_t altColour) : Tchain(player, altColour, ChainFrame(), ChainSheets) {}

Tchain::Tchain(uint8_t player, uint8_t altColour, const TFighterFrame& frame, std::span<const TChainSheet> sheets)
    : TFighter(player, altColour, frame) {
  const std::string swap = altColour == 1 ? "bm01~.bmp" : "";
  const std::string archive = DataDir + "01.nrla";
  for (const TChainSheet& sheet : sheets) LoadSheet(sheet.Slot, archive, sheet.Entry, sheet.Swap ? swap : "");

  TPlayerStatus& s = Self();
  constexpr int32_t normalReach[10] = {0, 54, 62, 75, 59, 67, 76, 61, 65, 65};
  for (int m = 1; m <= 9; ++m) s.NormalReach[m] = normalReach[m];
  constexpr int32_t specialReach[4][4] = {{}, {0, 75, 78, 75}, {0, 999, 999, 999}, {0, 90, 90, 90}};
  for (int g = 1; g <= 3; ++g) {
    for (int v = 1; v <= 3; ++v) s.SpecialReach[g][v] = specialReach[g][v];
  }
  constexpr int32_t aiChoices[7] = {0, 25, 63, 26, 28, 0, 25};
  for (int i = 1; i <= 6; ++i) s.AiMoveChoices[i] = aiChoices[i];
  for (int k = 1; k <= 4; ++k) {
    s.GroundSpecial[k] = 21 + 3 * (k - 1);
    s.AirSpecial[k] = 21 + 3 * (k - 1);
  }
  s.SpecialHasEx[2] = 0;
  s.SpecialHasEx[4] = 0;
  s.MotionMove[2] = 62;
  s.MotionMove[3] = 63;
  constexpr int32_t costs[5][3] = {{}, {20000, 25000, 38000}, {25000, 32000, 40000}, {18000, 20000, 35000},
                                   {28000, 28000, 36000}};
  for (int k = 1; k <= 4; ++k) {
    for (int v = 1; v <= 3; ++v) s.SpecialCost[v][k] = costs[k][v - 1];
  }
  s.SuperCost[1] = 50000;

  ObjectShiftX = 0;
  AirborneCell = TRect{101, 201, 151, 301};
  StateCells.Stand[0] = TRect{1, 3, 50, 101};
  StateCells.Stand[1] = TRect{51, 3, 100, 101};
  StateCells.Stand[2] = TRect{101, 3, 150, 101};
  StateCells.Stand[3] = TRect{151, 3, 200, 101};

  LoadEffectWave(2, DataDir + "wpan.wav");
  LoadEffectWave(3, DataDir + "wsydon.wav");
  LoadEffectWave(4, DataDir + "wflm.wav");
  LoadEffectWave(5, DataDir + "wshuoo.wav");

  ReleaseMoves.ToggleEndFrame = 16;
  ReleaseMoves.SuperVoiceFrame = 5;
  ReleaseMoves.SuperVoice = 55;
  ReleaseMoves.SuperEndFrame = 49;

  LoadVoiceList(DataDir + "01v.nrla",
                {{1, "hu.wav"},           {2, "hu2.wav"},          {3, "ha2.wav"},        {4, "si.wav"},
                 {5, "sei.wav"},          {6, "tua.wav"},          {7, "sokoka.wav"},     {8, "atare.wav"},
                 {9, "tomare.wav"},       {20, "gu.wav"},          {21, "gua.wav"},       {22, "uwa.wav"},
                 {23, "tu.wav"},          {24, "ku.wav"},          {25, "guwaa.wav"},     {26, "haiboku_02.wav"},
                 {27, "abunai.wav"},      {28, "ti.wav"},          {29, "abunai.wav"},    {30, "moero.wav"},
                 {31, "ensho.wav"},       {32, "ensho2.wav"},      {33, "retukyaku.wav"}, {34, "metushou.wav"},
                 {35, "messenkou.wav"},   {36, "sanrenge.wav"},    {37, "goren.wav"},     {38, "botaru.wav"},
                 {39, "rakuhou.wav"},     {40, "deyaaa.wav"},      {41, "houou.wav"},     {42, "genyoku.wav"},
                 {43, "moetukiro.wav"},   {44, "korede.wav"},      {45, "owarini.wav"},   {46, "wilbring_yo.wav"},
                 {47, "sonotikara2.wav"}, {48, "sonotikara3.wav"}, {49, "tokihanate2.wav"}, {50, "kaihouseyo.wav"},
                 {51, "todome.wav"},      {55, "haaa.wav"},        {56, "amai.wav"},      {57, "amai2.wav"},
                 {58, "ara.wav"},         {59, "otto.wav"},        {60, "kokodeantawo.wav"}, {61, "zenryokude.wav"},
                 {62, "chottomate.wav"},  {63, "kyakka.wav"},      {64, "huu.wav"},       {65, "waruiga.wav"},
                 {66, "yosi2.wav"}});
}

void Tchain::AfterMotions() { DetectMotion4(); }

// Air C with down held is the air spin attack.
int32_t Tchain::AdjustRequestedMove(int32_t move) { return move == 9 && Ctl().AxisY == 1 ? 11 : move; }

void Tchain::DrawHudExtras() {
  const int32_t count = Self().StockCount;
  for (int32_t i = 1; i <= count; ++i) {
    DrawCell(3, 0xFFFFFFFF, TRect{151, 223, 166, 238}, StockIconX[Player] + 14 * i * HudSide[Player], 219, 1.0f,
             1.0f, 0.0f, BlendAdd, 202);
  }
}

void Tchain::ClearRoundFields() { ObjectShiftX = 0; }
