// Ending 1, the full ending: the results with score and rank scrolling over a slowly
// zooming picture; the staff roll on the right beside a framed picture show on the
// left (character scenes, then three series of pictures); then hidden messages. It
// ends by itself after its last phase or when player 1 presses C or D.
#include <cstdint>
#include <string>

#include "battle/records.h"
#include "frontend/ending.h"
#include "frontend/ending_draw.h"
#include "frontend/story.h"
#include "state/game_state.h"

namespace {

// Textures 0 to 5 of the full ending.
constexpr ending::TPicture kFullEndingPictures[] = {
    {"staffroll1.bmp", true}, {"ed0c.bmp", false}, {"bg05ed.bmp", false},
    {"EDchars.bmp", true},    {"ed2_4.bmp", false}, {"ed5_7.bmp", false}};
constexpr int32_t texResults = 1, texScene = 2, texChars = 3, texSeries1 = 4,
                  texSeries2 = 5;

struct TRankRow {
  int32_t Above;
  const char* Rank;
};
constexpr TRankRow kRankTable[] = {{25000, "GOD"}, {24000, "SSS"}, {23000, "SS"}, {22000, "S"},
                                   {20000, "A+"},  {18000, "A"},   {16000, "B+"}, {14000, "B"},
                                   {12000, "C+"},  {10000, "C"},   {8000, "D+"},  {6000, "D"},
                                   {4500, "E+"},   {3000, "E"},    {1500, "F+"}};
constexpr const char* kLowestRank = "orz";

// Overlay texts: white with a dark blue shadow (Windows colours, red lowest).
constexpr uint32_t kTextColour = 0x00FFFFFF;
constexpr uint32_t kTextShadow = 0x00880000;

void Say(int32_t x, int32_t y, int32_t size, const std::string& text) {
  AddOverlayText(1, x, y, size, kTextColour, kTextShadow, text);
}

// The character sprites' sets; a set changes only what it lists.
constexpr int32_t kKeep = INT32_MIN;
struct TSpriteRow {
  int32_t X, Y, SrcLeft, SrcTop, SrcRight, SrcBottom;
};
constexpr TSpriteRow kSpriteSets[3][3] = {
    {{50, 170, 0, 0, 44, 96}, {80, 150, 0, 94, 39, 185}, {180, 200, 0, 202, 95, 233}},
    {{kKeep, 170, 44, 2, 90, 95}, {kKeep, 150, 40, 98, 96, 188}, {kKeep, 195, 99, 189, 173, 232}},
    {{kKeep, kKeep, 89, 0, 128, 94}, {kKeep, kKeep, 95, 97, 137, 188}, {kKeep, 185, 142, 5, 183, 58}},
};

// The hidden messages after the roll, by frame of the last phase.
struct TMessage {
  int32_t From, To;
  const char* Line1;
  const char* Line2;
};
constexpr TMessage kHiddenMessages[] = {
    {1, 600, "3ボタンで最初に戻れます", nullptr},
    {1801, 2100, "このまま待っても良い事はありません", nullptr},
    {2101, 2400, "コルネが使えたりもしません", nullptr},
    {3001, 3300, "…エンディング後にしばらく待つと", "隠しメッセージが出るって、常識？"},
    {3301, 3600, "いいえ、それは非常識です", nullptr},
    {4201, 4350, "よよようこそそそveriravazivへ", nullptr},
    {5101, 5400, "FreeBattle 追加ステージ出現方法", "キャラ選択時に3ボタンを3回押す"},
};
constexpr int32_t kLastMessageFrame = 5520;

// The picture show's frame and the part of the screen the character scenes fade.
constexpr int32_t kFrameX = 10, kFrameY = 10, kFrameW = 110, kFrameH = 220;

}  // namespace

const char* EndingRank(int32_t score) {
  for (const TRankRow& row : kRankTable) {
    if (score > row.Above) return row.Rank;
  }
  return kLowestRank;
}

TEndingResults ComputeEndingResults(int32_t playFrames, int32_t penalty, int32_t continues,
                                    int32_t winnerComboDamage, int32_t cpuLevel) {
  TEndingResults r;
  const int32_t seconds = playFrames / 61;
  r.Minutes = seconds / 60;
  r.Seconds = seconds % 60;
  r.TimeText = std::to_string(r.Minutes) + "分" + std::to_string(r.Seconds) + "秒";
  // Each term fits 64 bits; the product wraps as 32-bit arithmetic would (its low
  // 32 bits are the same).
  const int64_t base = int64_t{5000} - int64_t{200} * r.Minutes - penalty / 30 - int64_t{1000} * continues +
                       (int64_t{winnerComboDamage} - 1000);
  const uint64_t product = static_cast<uint64_t>(base) * static_cast<uint64_t>(int64_t{cpuLevel});
  r.Score = static_cast<int32_t>(static_cast<uint32_t>(product));
  r.ScoreText = std::to_string(r.Score);
  r.RankText = EndingRank(r.Score);
  return r;
}

// ---------------------------------------------------------------------------

void TedD1::SetupFullEnding() {
  ending::LoadPictures(*this, kFullEndingPictures);
  const int32_t playFrames = story_ ? story_->NVars[3] : 0;
  const int32_t penalty = story_ ? story_->NVars[4] : 0;
  const int32_t combo = (Winner == 1 || Winner == 2) ? PlayerStatus[Winner].MaxComboDamage : 0;
  Results = ComputeEndingResults(playFrames, penalty, MatchStats.Continues, combo, Settings.CpuLevel);
  StartFadeIn(30);
  ending::PlayTune(Settings.BgmMode == 0 ? kEndingTune1Mp3 : kEndingTune2Midi);
  LoadRoll("stroll2a.umd");
}

void TedD1::UpdateFullEnding() {
  const int32_t n = FrameCount;
  ending::BlackScreen();
  if (n <= kFullEndingPhaseEnd[0])
    ShowResults(n);
  else if (n <= kFullEndingPhaseEnd[1])
    CharacterScenes(n, n - kFullEndingPhaseEnd[0]);
  else if (n <= kFullEndingPhaseEnd[2])
    PictureSeries(n, n - kFullEndingPhaseEnd[1], texSeries1);
  else if (n <= kFullEndingPhaseEnd[3])
    Pans(n, n - kFullEndingPhaseEnd[2]);
  else if (n <= kFullEndingPhaseEnd[4]) {
    const int32_t a = n - kFullEndingPhaseEnd[3];
    PictureSeries(n, a, texSeries2);
    // The second picture rises above the fade while the first fades out.
    if (a > 306 && a < 424) DrawFramed(texSeries2, 110, 0, ending::White(2 * (a - 306)), 102);
  } else if (n <= kFullEndingPhaseEnd[5])
    EndOfRoll(n);
  else
    HiddenMessages(n - kFullEndingPhaseEnd[5]);
  DrawRoll(kStaffRollLayer1);

  const TPlayerControl& pc = PlayerControl[1];
  if (pc.ButtonHold[2] == 1 || pc.ButtonHold[3] == 1) Scene = scEndingOver;
}

void TedD1::DrawFramed(int32_t texture, double srcX, double srcY, uint32_t colour, int32_t layer) {
  const float l = static_cast<float>(srcX), t = static_cast<float>(srcY);
  ending::Draw(Textures[texture], colour, l, t, l + kFrameW, t + kFrameH, kFrameX + kFrameW / 2.0f,
               kFrameY + kFrameH / 2.0f, BlendAlpha, layer);
}

void TedD1::SetSprites(int32_t set) {
  for (int32_t i = 0; i < 3; ++i) {
    const TSpriteRow& row = kSpriteSets[set - 1][i];
    TSprite& s = Sprites[i];
    if (row.X != kKeep) s.X = row.X;
    if (row.Y != kKeep) s.Y = row.Y;
    s.SrcLeft = row.SrcLeft;
    s.SrcTop = row.SrcTop;
    s.SrcRight = row.SrcRight;
    s.SrcBottom = row.SrcBottom;
  }
}

// Phase 1: the results roll up over the zooming picture, then the staff roll loads.
void TedD1::ShowResults(int32_t n) {
  RollScroll = n / 3;
  const double v = n > 1900 ? 950 : n / 2;
  ViewX = 256 - 75 * v / 950;
  ViewY = 320 - 210 * v / 950;
  ViewHalfW = 256 - 136 * v / 950;
  ViewHalfH = 192 - 102 * v / 950;
  ending::DrawWindow(Textures[texResults], ending::kOpaque, ViewX, ViewY, ViewHalfW, ViewHalfH, {0, 0, 320, 240},
                     50);
  Say(215, 420 - RollScroll, 12, std::to_string(MatchStats.Continues));
  Say(195, 470 - RollScroll, 12, Results.TimeText);
  Say(205, 520 - RollScroll, 12, Results.ScoreText);
  Say(210, 570 - RollScroll, 12, Results.RankText);
  if (n == 1945) StartFadeOut(15, 0, 0, 320, 240);
  if (n == 1980) {
    RollScroll = 0;
    LoadRoll("stroll2b.umd");
    StartFadeIn(30);
  }
}

// Phase 2: the characters' scenes, panned in the frame, with three pictures between.
void TedD1::CharacterScenes(int32_t n, int32_t a) {
  if (a >= 581 && n % 3 == 2) RollScroll += 1;
  if (a <= 50)
    PanX = 0;
  else if (a <= 270)
    PanX = (a - 50) / 2.0;
  else if (a <= 350)
    PanX = 110;
  else if (a <= 400)
    PanX = (405 - a) * 2;
  else if (a > 1200)
    PanX = (a - 1200) / 2.0;

  switch (a) {
    case 1: SetSprites(1); break;
    case 310: SetSprites(2); break;
    case 450: StartFadeOut(30, 0, 0, 220, 240); break;
    case 480:
      ViewX = 0;
      ViewY = 220;
      StartFadeIn(30);
      break;
    case 620: StartFadeOut(20, 0, 0, 220, 240); break;
    case 640:
      StartFadeIn(20);
      ViewX = 110;
      ViewY = 220;
      break;
    case 780: StartFadeOut(20, 0, 0, 220, 240); break;
    case 800:
      StartFadeIn(20);
      ViewX = 220;
      ViewY = 220;
      break;
    case 1170: StartFadeOut(30, 0, 0, 220, 240); break;
    case 1200:
      StartFadeIn(30);
      SetSprites(3);
      break;
    case 1390: StartFadeOut(60, 0, 0, 220, 240); break;
    default: break;
  }

  if (a > 480 && a < 1200) {
    DrawFramed(texSeries2, ViewX, ViewY, ending::kOpaque, 41);
    if (a > 920) DrawFramed(texSeries2, 330, 220, a <= 1001 ? ending::White(3 * (a - 920)) : ending::kOpaque, 42);
    return;
  }
  const float pan = static_cast<float>(PanX);
  ending::Draw(Textures[texScene], ending::kOpaque, pan, 36, pan + kFrameW, 256, 65, 120, BlendAlpha, 30);
  // Black masks around the frame.
  ending::Fill(0xFF000000u, 120, 10, 320, 230, 40);
  ending::Fill(0xFF000000u, 0, 10, 10, 230, 40);
  for (const TSprite& s : Sprites) {
    ending::Draw(Textures[texChars], ending::kOpaque, static_cast<float>(s.SrcLeft), static_cast<float>(s.SrcTop),
                 static_cast<float>(s.SrcRight), static_cast<float>(s.SrcBottom), static_cast<float>(s.X - PanX),
                 static_cast<float>(s.Y), BlendAlpha, 31);
  }
}

// Phases 3 and 5: the four pictures of a picture's first row, each faded in and out.
void TedD1::PictureSeries(int32_t n, int32_t a, int32_t texture) {
  if (n % 3 == 2) RollScroll += 1;
  if (a == 1) {
    ViewX = 0;
    ViewY = 0;
    StartFadeIn(60);
  }
  if (a % 360 == 0) {
    ViewX += 110;
    ViewY = 0;
    StartFadeIn(50);
  }
  if (a % 360 == 310) StartFadeOut(50, kFrameX, kFrameY, kFrameW, kFrameH);
  DrawFramed(texture, ViewX, ViewY, ending::kOpaque, 41);
}

// Phase 4: two slow pans along the second row of the first series' picture.
void TedD1::Pans(int32_t n, int32_t a) {
  if (n % 3 == 2) RollScroll += 1;
  if (a == 1) {
    ViewX = 0;
    ViewY = 220;
    StartFadeIn(50);
  }
  if (a >= 300 && a < 480) ViewX += 0.5;
  if (a == 380) StartFadeOut(100, kFrameX, kFrameY, kFrameW, kFrameH);
  if (a == 480) {
    ViewX = 200;
    ViewY = 220;
    StartFadeIn(50);
  }
  if (a > 480) ViewX += 0.28;
  if (a == 1070) StartFadeOut(50, kFrameX, kFrameY, kFrameW, kFrameH);
  DrawFramed(texSeries1, ViewX, ViewY, ending::kOpaque, 41);
}

// Phase 6: the roll runs to its end while the last picture fades; the first tune
// comes back.
void TedD1::EndOfRoll(int32_t n) {
  if ((n & 3) == 3 && RollScroll < kStaffRollEnd1) RollScroll += 1;
  if (n == 7550) StartFadeOut(150, kFrameX, kFrameY, kFrameW, kFrameH);
  if (n == 9100) ending::PlayTune(kEndingTune1Midi);
  DrawFramed(texSeries2, ViewX, ViewY, ending::kOpaque, 41);
}

// Phase 7: a message now and then under the finished roll, then the end.
void TedD1::HiddenMessages(int32_t a) {
  for (const TMessage& m : kHiddenMessages) {
    if (a < m.From || a > m.To) continue;
    Say(20, 200, 10, m.Line1);
    if (m.Line2) Say(20, 214, 10, m.Line2);
  }
  if (a == kLastMessageFrame) Scene = scEndingOver;
}
