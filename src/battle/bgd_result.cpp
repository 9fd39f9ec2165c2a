// The two closing screens of a match, drawn over the still-running battle: the result
// screen (a panel with its three-item menu, up to six result lines about the winner,
// the replay save dialog) and the continue screen of a lost story match.
#include <string>

#include "battle/bgd.h"
#include "battle/effects.h"
#include "battle/fighter_base.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "media/alpha32.h"
#include "media/random.h"
#include "platform/text_encoding.h"
#include "platform/texture.h"
#include "state/game_state.h"

namespace {

// Plays both closing screens from a frame counter: MatchResult and ContinueScreen each add one to
// Round.PhaseFrame per call, and its value decides what is drawn and which input is read. On the
// result screen the panel slides in, ShowResultLine reveals the lines one after another, and the
// counter is then held at 100 until a menu choice moves it to 200, where the fade to black begins.
// The line drawers run at the end of every MatchResult call and do nothing until their entry in
// ResultLines is shown. The screens share MenuCursor, KeyLatch and TextColour, and both end by
// putting the counter back to 0 and the phase to bpIntro.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kTextWhite = 0xFFFFFF;       // Windows colour
constexpr uint32_t kLineShadow = 0x226622;      // Windows colour
constexpr int32_t kLayerBacking = 220;
constexpr int32_t kLayerPieces = 222;
constexpr int32_t kLayerHighlight = 225;
constexpr int32_t kLayerFade = 250;
constexpr int32_t kLayerContinueBand = 200;
constexpr int32_t kLayerContinueHighlight = 205;
constexpr int32_t kLayerContinuePieces = 210;

// Menu items of the result screen.
constexpr int32_t kItemBack = 0;
constexpr int32_t kItemSave = 1;
constexpr int32_t kItemTitle = 2;

// Buttons (index into ButtonHold).
constexpr int kButtonA = 0;
constexpr int kButtonB = 1;

// Source edges in texels, in the order Piece hands them to the canvas.
struct Src {
  float L, T, R, B;
};
// Pieces of the result picture.
constexpr Src kPanelBacking{0, 3, 119, 104};
constexpr Src kPanelEdge{0, 104, 121, 106};
constexpr Src kPanelRightEdge{119, 2, 121, 104};
constexpr Src kStoryEmblemTop{122, 62, 197, 85};
constexpr Src kStoryEmblemBottom{121, 20, 222, 62};
constexpr Src kEmblem{121, 0, 222, 62};
constexpr Src kWinnerLabel{85, 145, 117, 162};
constexpr Src kStoryLabel{51, 145, 82, 162};
// Entry 0 is an empty placeholder, so the winner's number, 1 or 2, indexes the table directly.
constexpr Src kPlayerLabel[3] = {{0, 0, 0, 0}, {0, 145, 25, 162}, {25, 145, 50, 162}};
constexpr Src kMenuHighlight{0, 107, 104, 126};
constexpr Src kLineBacking{0, 237, 188, 255};
constexpr Src kLineEdge{0, 255, 188, 256};
constexpr Src kLineLeftEdge{119, 55, 120, 74};
constexpr Src kLineGlint{0, 0, 79, 1};
constexpr Src kHitsLabel{0, 162, 90, 178};
constexpr Src kDamageLabel{0, 181, 96, 199};
constexpr Src kMoveLabel{0, 219, 48, 235};
constexpr Src kRecordLabel{0, 200, 98, 215};
// Pieces of the round picture for the continue screen.
constexpr Src kContinueQuestion{0, 146, 132, 172};
constexpr Src kContinueYes{0, 173, 76, 194};
constexpr Src kContinueNo{0, 194, 104, 211};

void Piece(TTexture* tex, Src s, int32_t cx, int32_t cy, int32_t blend, int32_t layer, uint32_t colour = kWhite,
           float scaleX = 1.0f) {
  BattleCanvas->Draw(tex, colour, s.L, s.T, s.R, s.B, static_cast<float>(cx), static_cast<float>(cy), scaleX,
                     1.0f, 0.0f, blend, layer, 0);
}

void Fill(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t layer) {
  BattleCanvas->FillRect(colour, BlendAlpha, static_cast<float>(x1), static_cast<float>(y1),
                         static_cast<float>(x2), static_cast<float>(y2), layer);
}

void FillScreen(uint32_t colour) { Fill(colour, 0, 0, 320, 240, kLayerFade); }

// The alpha goes into the top byte and is cut to eight bits, so 256 would wrap to fully clear. The
// fades here reach at most 5 * 49 = 245 and then use a plain opaque black.
uint32_t BlackWithAlpha(int32_t alpha) { return static_cast<uint32_t>(alpha & 0xFF) << 24; }

void PlaySystem(int32_t wave, float pitch) { SystemSounds->PlaySystemSound(SystemSounds->SystemWave(wave), 3, pitch); }

bool IsPlayer(int32_t p) { return p == 1 || p == 2; }
// Any Winner other than 1 or 2 is treated as player 1, which keeps every player-indexed array
// below within its player entries.
int32_t WinnerPlayer() { return IsPlayer(Winner) ? Winner : 1; }

// Compares the hold count with exactly 1 instead of testing for nonzero, so a higher count is not
// taken for a new press.
bool WentDown(int32_t p, int button) { return PlayerControl[p].ButtonHold[button] == 1; }

// A held direction moves a cursor once: +1 for `next`, −1 for `prev`, 0 while the
// latch holds or no direction is held (which clears the latch).
int32_t LatchedStep(uint8_t& latch, bool next, bool prev) {
  // The latch clears only when neither direction is held. Rolling from down straight to up
  // therefore gives no second step, and when both are held `next` wins.
  if (!next && !prev) {
    latch = 0;
    return 0;
  }
  if (latch != 0) return 0;
  latch = 1;
  return next ? 1 : -1;
}

const std::string& WinnerMoveName() {
  // The result is a reference, so a static empty string stands in when the winner has no fighter.
  // Otherwise it refers into the fighter and is valid only as long as that object lives.
  static const std::string none;
  const Tcch* f = Fighters[WinnerPlayer()];
  return f != nullptr ? f->MoveName : none;
}

// A number in digit pieces of the result picture, its units centred at x: at most
// `places` digits, 11 pixels apart, without leading zeros.
void Number(TTexture* tex, int32_t n, int32_t places, int32_t x, int32_t cy) {
  if (n < 0) n = 0;
  int32_t power = 1;
  // The loop leaves 10^(places - 1), the weight of the leftmost digit: 1000 for four places.
  for (int32_t k = 1; k < places; ++k) power *= 10;
  for (int32_t k = places - 1; k >= 0; --k, power /= 10) {
    // The test for k > 0 lets the units through, so 0 is drawn as a single 0. With two places, 5
    // skips the tens and draws only the 5, while 123 loses its hundreds and shows as 23.
    if (k > 0 && n < power) continue;
    // The digits lie side by side from texel 55, each 11 wide: a 7 is cut from 132 to 143.
    const float l = static_cast<float>(55 + 11 * (n / power % 10));
    Piece(tex, Src{l, 221, l + 11, 234}, x - 11 * k, cy, BlendAlpha, kLayerPieces);
  }
}

}  // namespace

// --- the result screen ------------------------------------------------------------------

void TBGd::MatchResult() {
  const int32_t w = WinnerPlayer();
  PlayerStatus[w].Invulnerable = 1;
  Round.PhaseFrame += 1;
  const int32_t f = Round.PhaseFrame;

  if (f >= 31 && f <= 44) {
    if (ReplayPlayback != 0) {
      // A playback shows no panel or menu: the next call counts to 201 and starts the fade, with
      // the cursor on the first item so that Scene is left alone at the end.
      Round.PhaseFrame = 200;
      MenuCursor = 0;
    } else {
      LineCount = 0;
      LineBaseY = 40;
      PanelFrame = 0;
      MenuCursor = 0;
      // Slides in from the left by 10 pixels a frame: x is -85 at frame 31, 45 at frame 44, and
      // rests at 55 from frame 45.
      DrawResultPanel(55 - 10 * (45 - f), 66);
      if (f == 44) PlaySystem(swSha00, 1.0f);
    }
  } else if (f >= 45 && f <= 200) {  // held at 100 until an item is chosen
    TextColour = kTextWhite;
    DrawResultPanel(55, 66);
    if (f == 58) ShowResultLine(0, 0);
    if (f == 63) ShowResultLine(1, 22);
    // True at frames 68, 73, 78 and 83, one chance for each of the four remaining lines. Each
    // chance takes the first line that is not yet shown and has something to say, so a skipped
    // line leaves no gap.
    if (f >= 66 && f <= 84 && f % 5 == 3) {
      // Two lines are already up at frame 68, so the third goes to 44, and each further one 22
      // lower.
      const int32_t y = 22 * LineCount;
      if (ResultLines[2].Shown == 0 && !WinnerMoveName().empty()) {
        ShowResultLine(2, y);
      } else if (ResultLines[3].Shown == 0 && Round.NewComboRecord != 0) {
        ShowResultLine(3, y);
      } else if (ResultLines[4].Shown == 0) {
        ShowResultLine(4, y);
      } else if (ResultLines[5].Shown == 0 && MatchStats.Streak[w] > 1) {
        ShowResultLine(5, y);
      }
    }
    // Has to stand before the menu code: placed after it, the cap would pull the 200 set by a
    // choice back to 100 and the fade would never start.
    if (Round.PhaseFrame > 100) Round.PhaseFrame = 100;
    // With five or six lines the whole stack creeps up one pixel a frame, from 40 to 24 for five
    // lines or to 16 for six, to make room at the bottom.
    if (LineCount > 4 && LineBaseY > 8 + 8 * (7 - LineCount)) LineBaseY -= 1;

    if (SaveMode == 0) {
      // Either player may work the menu, each with an own latch, and the cursor is held in range
      // after each player's step.
      for (int32_t i = 1; i <= 2; ++i) {
        if (WentDown(i, kButtonA)) {
          if (MenuCursor == kItemBack || MenuCursor == kItemTitle) {
            // Only the counter changes; the local f keeps its value, so this frame is still
            // finished as a menu frame and the fade begins with the next call.
            Round.PhaseFrame = 200;
          } else if (ReplayRecording != 0) {
            // Remembers who opened the dialog, because only that player's keys are read while
            // SaveMode is set.
            SavePlayer = static_cast<uint8_t>(i);
            SaveMode = 1;
            ReadReplaySlotTitle(SaveSlot);
          } else {
            PlaySystem(swDeny, 1.0f);
          }
        }
        const TPlayerControl& c = PlayerControl[i];
        MenuCursor += LatchedStep(KeyLatch[i], c.KeyDown != 0, c.KeyUp != 0);
        if (MenuCursor > kItemTitle) MenuCursor = kItemTitle;
        if (MenuCursor < kItemBack) MenuCursor = kItemBack;
      }
    } else {
      const int32_t s = IsPlayer(SavePlayer) ? SavePlayer : 1;
      const TPlayerControl& c = PlayerControl[s];
      const bool next = c.KeyDown != 0 || c.KeyRight != 0;
      const bool prev = c.KeyUp != 0 || c.KeyLeft != 0;
      const int32_t step = LatchedStep(KeyLatch[s], next, prev);
      if (step != 0) {
        // Up and down move ten slots, left and right one. If a vertical and a horizontal key point
        // the same way, the vertical one counts.
        const bool vertical = step > 0 ? c.KeyDown != 0 : c.KeyUp != 0;
        SaveSlot += step * (vertical ? 10 : 1);
        // One correction by the slot count is enough for a step of at most ten: going up from slot
        // 3 gives -7, which becomes the seventh slot from the end.
        if (SaveSlot > kReplaySlotCount - 1) SaveSlot -= kReplaySlotCount;
        if (SaveSlot < 0) SaveSlot += kReplaySlotCount;
        ReadReplaySlotTitle(SaveSlot);
      }
      if (WentDown(s, kButtonA)) {
        // A save that failed is refused aloud; the slot keeps what it held.
        const bool saved = SaveReplaySlot(SaveSlot);
        // The dialog closes whether or not the save worked; only the sound tells the difference.
        // The B button closes it too, but leaves the cursor where it was.
        SaveMode = 0;
        PlaySystem(saved ? swPiron : swDeny, 1.0f);
        MenuCursor = 0;
      } else if (WentDown(s, kButtonB)) {
        SaveMode = 0;
      }
    }
  } else if (f >= 201 && f <= 249) {
    FillScreen(BlackWithAlpha(5 * (f - 200)));
    // Fades the text along with the picture. Every colour byte loses 5 a frame, at most 245 of its
    // 255, so no byte borrows from its neighbour.
    TextColour = kTextWhite - static_cast<uint32_t>(f - 200) * 0x050505u;
  } else if (f == 250) {
    FillScreen(0xFF000000u);
    // Only the title item changes Scene; otherwise the battle ends with the Scene it was run
    // under.
    if (MenuCursor == kItemTitle) Scene = scBattleToMenuClose;
    BattleRunning = 0;
    Round.PhaseFrame = 0;
    BattlePhase = bpIntro;
  }

  // These run in every frame of the screen, the fade included, since the lines age and slide
  // inside their drawers. They come after the menu code so that a line or dialog opened above
  // appears in the same frame.
  DrawComboHitsLine();
  DrawComboDamageLine();
  DrawFinishingMoveName();
  DrawNewRecordLine();
  DrawWinLossRecord();
  DrawWinStreak();
  DrawReplaySlotLine();
  DrawScreenFlash();
}

void TBGd::DrawResultPanel(int32_t x, int32_t y) {
  // Advances the glint's clock, so the panel must be drawn exactly once a frame.
  PanelFrame += 1;
  TTexture* pic = Round.ResultPicture;
  Piece(pic, kPanelBacking, x, y, BlendDarken, kLayerBacking);
  Piece(pic, kPanelEdge, x + 1, y - 50, BlendAlpha, kLayerBacking);
  Piece(pic, kPanelEdge, x + 1, y + 51, BlendAlpha, kLayerBacking);
  Piece(pic, kPanelRightEdge, x + 61, y, BlendAlpha, kLayerBacking);
  if (Scene == scStoryBattleOver) {
    Piece(pic, kStoryEmblemTop, x - 8, y - 8, BlendAlpha, kLayerPieces);
    Piece(pic, kStoryEmblemBottom, x + 3, y + 23, BlendAlpha, kLayerPieces);
  } else {
    Piece(pic, kEmblem, x + 2, y + 13, BlendAlpha, kLayerPieces);
  }
  Piece(pic, kWinnerLabel, x + 22, y - 33, BlendAlpha, kLayerPieces);
  // In the story the label is the story one, whoever won.
  Piece(pic, MenuChoice.MainMenu == 0 ? kStoryLabel : kPlayerLabel[WinnerPlayer()], x - 22, y - 33, BlendAlpha,
        kLayerPieces);
  Piece(pic, kMenuHighlight, x + 2, y - 9 + 21 * MenuCursor, BlendAdd, kLayerHighlight);

  // The glint sweeps along the top edge leftwards, then along the bottom edge rightwards.
  const int32_t p = PanelFrame;
  auto sweep = [pic](float l, float r, int32_t cx, int32_t cy) {
    Piece(pic, Src{l, 0, r, 2}, cx, cy, BlendAdd, kLayerPieces);
  };
  // Each sweep has three parts. On the top edge the glint first grows with its right end pinned at
  // x + 61, then travels at its full 79 texels by 6 pixels a frame, then shrinks with its left end
  // pinned near x - 60. The bottom edge does the same mirrored, 20 frames later, so both are
  // visible from 61 to 75.
  if (p >= 41 && p <= 75) {
    const int32_t g = p - 40;
    if (p <= 53) {
      sweep(0, static_cast<float>(6 * g), x + 61 - 3 * g, y - 50);
    } else if (p <= 63) {
      sweep(0, 79, x + 100 - 6 * g, y - 50);
    } else {
      sweep(static_cast<float>(6 * g - 138), 79, x + 48 - 3 * g, y - 50);
    }
  }
  if (p >= 61 && p <= 95) {
    const int32_t g = p - 60;
    if (p <= 73) {
      sweep(static_cast<float>(79 - 6 * g), 79, x - 60 + 3 * g, y + 51);
    } else if (p <= 83) {
      sweep(0, 79, x + 6 * g - 99, y + 51);
    } else {
      sweep(0, static_cast<float>(217 - 6 * g), x + 3 * g - 48, y + 51);
    }
  }
  if (PanelFrame > 100) PanelFrame = 0;
}

void TBGd::DrawResultLineFrame(int32_t x, int32_t y, int32_t index) {
  TTexture* pic = Round.ResultPicture;
  Piece(pic, kLineBacking, x, y, BlendDarken, kLayerBacking);
  Piece(pic, kLineEdge, x, y - 10, BlendAlpha, kLayerBacking);
  Piece(pic, kLineEdge, x, y + 9, BlendAlpha, kLayerBacking);
  Piece(pic, kLineLeftEdge, x - 94, y, BlendAlpha, kLayerBacking);
  // Any other index still gets its frame, but no glint, because there is no entry to keep its
  // state in.
  if (index < 0 || index > 5) return;
  TResultLine& line = ResultLines[index];
  if (Random(50) == 0) {
    const int32_t side = Random(2);
    // GlintY is a screen position fixed when the glint starts, while GlintX is an offset from the
    // line and follows it as it slides.
    line.GlintY = side == 0 ? y - 9 : y + 10;
    const int32_t along = Random(45);
    line.GlintX = 3 * along;
    line.GlintTimer = 3;
  }
  if (line.GlintTimer > 0) {
    // Over its three frames the glint shrinks from 4/3 to 1 to 2/3 of its width while its alpha
    // falls through 246, 164 and 82. A timer above 3 would overflow the alpha byte.
    const float scale = static_cast<float>(line.GlintTimer + 1) / 3.0f;
    const uint32_t colour = static_cast<uint32_t>(0x52 * line.GlintTimer) << 24 | 0x00FFFFFFu;
    Piece(pic, kLineGlint, x + line.GlintX - 15, line.GlintY, BlendAdd, kLayerPieces, colour, scale);
    line.GlintTimer -= 1;
  }
}

void TBGd::ShowResultLine(int32_t index, int32_t y) {
  if (index < 0 || index > 5) return;
  // Only marks the line; its drawer does the rest. LineCount also sets where later lines go, so a
  // line must be shown once only.
  TResultLine& line = ResultLines[index];
  line.Shown = 1;
  line.Age = 0;
  line.Y = y;
  LineCount += 1;
  PlaySystem(swSha00, 0.8f);
}

// --- the result lines ---------------------------------------------------------------------

namespace {

// Ages a shown line, slides it in and draws its frame; the line's centre y.
int32_t StepLine(TBGd& bgd, int32_t index) {
  TResultLine& line = bgd.ResultLines[index];
  line.Age += 1;
  // Comes in from the right by 10 pixels a frame: 417 at age 1, 237 at age 19, then 227 for good.
  line.X = line.Age < 20 ? 427 - 10 * line.Age : 227;
  const int32_t y = bgd.LineBaseY + line.Y;
  bgd.DrawResultLineFrame(line.X, y, index);
  return y;
}

void LineText(const TBGd& bgd, const TResultLine& line, int32_t x, const std::string& text) {
  AddOverlayText(1, x, bgd.LineBaseY + line.Y - 7, 11, bgd.TextColour, kLineShadow, text);
}

}  // namespace

void TBGd::DrawComboHitsLine() {
  TResultLine& line = ResultLines[0];
  if (line.Shown == 0) return;
  const int32_t y = StepLine(*this, 0);
  Piece(Round.ResultPicture, kHitsLabel, line.X - 41, y, BlendAlpha, kLayerPieces);
  // Two digits at most, so a count above 99 shows only its last two.
  Number(Round.ResultPicture, PlayerStatus[WinnerPlayer()].MaxComboHits, 2, line.X + 73, y);
}

void TBGd::DrawComboDamageLine() {
  TResultLine& line = ResultLines[1];
  if (line.Shown == 0) return;
  const int32_t y = StepLine(*this, 1);
  Piece(Round.ResultPicture, kDamageLabel, line.X - 38, y, BlendAlpha, kLayerPieces);
  Number(Round.ResultPicture, PlayerStatus[WinnerPlayer()].MaxComboDamage, 4, line.X + 73, y);
}

void TBGd::DrawFinishingMoveName() {
  TResultLine& line = ResultLines[2];
  if (line.Shown == 0) return;
  const int32_t y = StepLine(*this, 2);
  Piece(Round.ResultPicture, kMoveLabel, line.X - 62, y - 1, BlendAlpha, kLayerPieces);
  // Right-aligned by its width in the game's text code: 6 pixels a byte.
  const std::string& name = WinnerMoveName();
  // Counted in CP932 bytes because a full-width character has two there but usually three in
  // UTF-8. Four such characters make 8 bytes or 48 pixels, so at rest the name starts at 249 and
  // ends at 297, 70 right of the line's centre.
  const auto bytes = static_cast<int32_t>(text::Utf8ToCp932(name).size());
  LineText(*this, line, line.X - 6 * bytes + 70, name);
}

void TBGd::DrawNewRecordLine() {
  TResultLine& line = ResultLines[3];
  if (line.Shown == 0) return;
  const int32_t y = StepLine(*this, 3);
  Piece(Round.ResultPicture, kRecordLabel, line.X - 38, y, BlendAlpha, kLayerPieces);
}

void TBGd::DrawWinLossRecord() {
  TResultLine& line = ResultLines[4];
  if (line.Shown == 0) return;
  StepLine(*this, 4);
  const int32_t w = WinnerPlayer();
  const std::string text = std::to_string(MatchStats.Matches) + "戦 " + std::to_string(MatchStats.Wins[w]) +
                           "勝 " + std::to_string(MatchStats.Wins[3 - w]) + "敗";
  LineText(*this, line, line.X - 84, text);
}

void TBGd::DrawWinStreak() {
  TResultLine& line = ResultLines[5];
  if (line.Shown == 0) return;
  StepLine(*this, 5);
  LineText(*this, line, line.X - 84, std::to_string(MatchStats.Streak[WinnerPlayer()]) + "連勝");
}

void TBGd::DrawReplaySlotLine() {
  if (SaveMode == 0) return;
  Fill(0x88000000u, 0, 140, 320, 200, kLayerFade);
  AddOverlayText(2, 104, 150, 11, 0xFFFFFF, 0, "ReplayData:" + std::to_string(SaveSlot));
  AddOverlayText(2, 55, 174, 11, 0xFFDDCC, 0, ReplaySlotTitle);
}

// --- the continue screen -------------------------------------------------------------------

void TBGd::ContinueScreen() {
  Round.PhaseFrame += 1;
  int32_t f = Round.PhaseFrame;
  TTexture* pic = Round.Rounds2Picture;

  if (f == 1) {
    // TextColour serves as the band's fill colour on this screen, so it starts fully clear.
    TextColour = 0;
  } else if (f >= 2 && f <= 40) {
    // Adds 4 to the alpha byte in each of 39 frames, ending at 156, while the band closes in from
    // nearly the whole height to rows 80 to 160.
    TextColour += 0x04000000u;
    Fill(TextColour, 0, 2 * f, 320, 240 - 2 * f, kLayerContinueBand);
  } else if (f >= 41 && f <= 100) {
    // The local f is set back together with the counter; otherwise it would read 81 while the
    // screen waits, and the f == 80 branch with the menu would run only once.
    if (f > 80) f = Round.PhaseFrame = 80;
    Fill(TextColour, 0, 80, 320, 160, kLayerContinueBand);
    Piece(pic, kContinueQuestion, 160, 96, BlendAlpha, kLayerContinuePieces);
    const TPlayerControl& c1 = PlayerControl[1];
    // Only mode 1 offers the two answers. In any other mode the question stands alone and button A
    // moves on.
    if (ContinueMode == 1) {
      if (f >= 61 && f <= 79) {
        const uint32_t colour = static_cast<uint32_t>(12 * (f - 60)) << 24 | 0x00FFFFFFu;
        Piece(pic, kContinueYes, 158, 123, BlendAlpha, kLayerContinuePieces, colour);
        Piece(pic, kContinueNo, 158, 145, BlendAlpha, kLayerContinuePieces, colour);
      } else if (f == 80) {
        Piece(pic, kContinueYes, 158, 123, BlendAlpha, kLayerContinuePieces);
        Piece(pic, kContinueNo, 158, 145, BlendAlpha, kLayerContinuePieces);
        Fill(0x8899BBFFu, 0, 111 + 26 * MenuCursor, 320, 133 + 23 * MenuCursor, kLayerContinueHighlight);
        AddOverlayText(1, 220, 120, 9, 0xFFFFFF, 0x884422, "credit  " + std::to_string(4 - MatchStats.Continues));
        if (WentDown(1, kButtonA)) Round.PhaseFrame = 100;
        const int32_t step = LatchedStep(KeyLatch[1], c1.KeyDown != 0, c1.KeyUp != 0);
        // Adding 2 before the remainder keeps it from going negative, so up from the first answer
        // wraps to the second: (0 - 1 + 2) % 2 = 1.
        MenuCursor = (MenuCursor + step + 2) % 2;
      }
    } else if (WentDown(1, kButtonA)) {
      Round.PhaseFrame = 100;
    }
  } else if (f >= 101 && f <= 149) {
    FillScreen(BlackWithAlpha(5 * (f - 100)));
  } else if (f == 150) {
    FillScreen(0xFF000000u);
    if (ContinueMode == 2) {
      if (MatchStats.Continues > 4) Scene = scBattleToMenuClose;
      BattleRunning = 0;
    } else if (MenuCursor == 0) {
      // The only outcome that leaves BattleRunning as it is: the round is reset and the same
      // battle goes back through the intro, at the cost of one continue.
      ResetRound(true);
      MatchStats.Continues += 1;
    } else {
      Scene = scBattleToMenuClose;
      BattleRunning = 0;
    }
    Round.PhaseFrame = 0;
    BattlePhase = bpIntro;
  }
}
