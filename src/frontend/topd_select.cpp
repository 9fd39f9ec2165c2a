// The character and stage select: two cursors on a grid of thirteen cells, fighter
// and version confirmation, the stage carousel with the gauge choice, and the fade
// into the battle.
#include <string>

#include "battle/records.h"
#include "frontend/net_session.h"
#include "frontend/shell_hooks.h"
#include "frontend/topd.h"
#include "frontend/topd_draw.h"
#include "media/alpha32.h"
#include "media/random.h"
#include "platform/files.h"
#include "platform/session.h"
#include "state/game_state.h"

namespace {

// One entry per grid cell, in the order of CharGridCells. Width is the source width DrawSelect
// cuts from the picture.
struct TPortrait {
  const char* File;  // nullptr: the cell has no portrait
  int32_t Width;
};
constexpr TPortrait kPortraits[kGridCells] = {
    {nullptr, 0},         {"chain_0.bmp", 150}, {"kanna_0.bmp", 150},  {nullptr, 0},
    {"chako_0.bmp", 140}, {"takaya_0.bmp", 150}, {"eigen_0.bmp", 150}, {"serto_0.bmp", 150},
    {"soma_0.bmp", 150},  {"sarah_0.bmp", 150},  {"colne_0.bmp", 150}, {"chlucy_0.bmp", 150},
    {nullptr, 0},
};

// ConfirmCharacter answers this cell with a sound and leaves the player unconfirmed, although the
// cell has a portrait.
constexpr int32_t kRefusedCell = 11;
// The cell where ConfirmCharacter may put Variant back to 0 whatever button was pressed.
constexpr int32_t kVersionCell = 10;
constexpr int32_t kNetStages = 9;  // network battles cycle stages 0..8

bool ValidCell(int32_t c) { return c >= 0 && c < kGridCells; }

// A cursor cell that came from outside (a peer's battle message) and lies off the
// grid goes back to the player's start cell.
void CheckCursorCells() {
  // Player 1 falls back to cell 1 and player 2 to cell 2. The cells index CharGridCells and the
  // portrait table, so this runs on entry and again on every frame before they are used.
  for (int p = 1; p <= 2; ++p)
    if (!ValidCell(CursorCell[p])) CursorCell[p] = static_cast<int16_t>(p);
}

}  // namespace

using topd::Draw;
using topd::Fill;
using topd::Pressed;

// Leaves the cursor cells as they were, apart from those off the grid, so the cursors keep their
// places between visits; EnterTitle is what puts them back to 1 and 2.
void TopD::ResetSelect() {
  MenuScreen = msCharSelect;
  State = 0;
  AnimClock = 0;
  Clock = 0;
  SelectClock = 0;
  SelectPhase = spFighters;
  for (int p = 1; p <= 2; ++p) {
    // A confirmation left from an earlier visit (the window's Esc key leaves the
    // screen without withdrawing it) would stand for a fighter no longer selected.
    Confirmed[p] = 0;
    ConfirmFlash[p] = 0;
    PortraitFade[p] = 0;
  }
  ChosenStage = 0;
  BigGauge = 0;
  CarouselClock = 0;
  CarouselStep = 0;
  CarouselAngle = 0;
  CarouselDir = 0;
  StageCount = 7;
  // Starts the ribbon beyond the right edge of the 320-wide screen; DrawSelect repeats these two
  // values when it wraps.
  RibbonX = 400.0f;
  RibbonAngle = -0.11f;
  topd::ClearQueue();
  FreeMenuTexture(PictureA);
  FreeMenuTexture(PictureB);
  PictureA = LoadMenuTexture("charsel.bmp");
  CheckCursorCells();
  LoadPortrait(1, CursorCell[1]);
  LoadPortrait(2, CursorCell[2]);
  topd::ClearQueue();
}

// Mode 0 plays the fixed mp3 and mode 1 the given tune; any other mode starts nothing. The hook
// may be unset, hence the first test.
void TopD::StartSelectMusic(const char* midiTune) {
  if (!MenuMusicPlay) return;
  if (BgmModeInRange() == 0) {
    MenuMusicPlay(DataDir + "battle2.mp3");
  } else if (BgmModeInRange() == 1) {
    MenuMusicPlay(DataDir + midiTune);
  }
}

void TopD::EnterCharSelect() {
  ResetSelect();
  StartSelectMusic("fatals.mid");
}

// Also the way back from the select screen: it changes MenuScreen, which UpdateCharSelect tests
// before touching the select state again.
void TopD::EnterTitle() {
  MenuScreen = msTitle;
  State = tsIntro;
  AnimClock = 0;
  Clock = 0;
  CursorCell[1] = 1;
  CursorCell[2] = 2;
  topd::ClearQueue();
  FreeMenuTexture(PictureA);
  FreeMenuTexture(PictureB);
  FreeMenuTexture(Portrait[1]);
  FreeMenuTexture(Portrait[2]);
  PictureA = LoadMenuTexture("title1.bmp");
  PictureB = LoadMenuTexture("title2.bmp");
  if (DXPlay && NetSessionIsOpen()) DXPlay->Close();
  if (MenuMusicStop) MenuMusicStop();
}

void TopD::LoadPortrait(int32_t player, int32_t cell) {
  if (player != 1 && player != 2) return;
  // The old portrait may still be queued, so the queue goes first. This drops everything queued so
  // far in the frame, which is why UpdateCharSelect moves the cursors before it draws.
  topd::ClearQueue();
  FreeMenuTexture(Portrait[player]);
  // Restarts the slide and fade-in that DrawSelect runs from this counter.
  PortraitFade[player] = 0;
  if (!ValidCell(cell)) return;
  const TPortrait& pic = kPortraits[cell];
  // A cell whose character has a 0 in SaveData, or that has no file, is left without a portrait.
  if (SaveData[CharGridCells[cell]] == 0 || pic.File == nullptr) return;
  Portrait[player] = LoadMenuTexture(pic.File);
  PortraitWidth[player] = pic.Width;
}

void TopD::ConfirmCharacter(int32_t p) {
  const int32_t c = CursorCell[p];
  if (!ValidCell(c)) return;
  if (c == kRefusedCell) {
    PlaySound(0, 1, 1.0);
    return;
  }
  int32_t id = CharGridCells[c];
  // A cell id above 13 names no fighter of its own; the player's RandomPick is taken instead.
  if (id > 13) {
    id = RandomPick[p];
    // A pick that came from a peer outside the fighters stands for the first one.
    if (id < 0 || id >= static_cast<int32_t>(CharNameTable.size())) id = 0;
  }
  // Ten per player: UpdateCharSelect opens the stage choice when the two add up to 20.
  Confirmed[p] = 10;
  ConfirmFlash[p] = 10;
  PlaySound(0, 0, 1.0);
  if (c == kVersionCell) {
    auto holdsCD = [](int q) { return PlayerControl[q].ButtonHold[2] != 0 && PlayerControl[q].ButtonHold[3] != 0; };
    // On this cell the version chosen by the button survives only if StageCount is 9 and this
    // player or player 1 holds C and D together. It must be settled before Variant is copied to
    // Selection below.
    if (!(StageCount == 9 && (holdsCD(p) || holdsCD(1)))) Variant[p] = 0;
  }
  Selection.Players[p].CharId = static_cast<int16_t>(id);
  Selection.Players[p].Variant = Variant[p];
}

void TopD::StartBattle() {
  // Stage 0 on the carousel means no fixed stage: a network battle then takes the next one from
  // its counter, other battles a random one.
  if (ChosenStage != 0) {
    BattleInfo.StageKind = static_cast<uint8_t>(ChosenStage);
  } else if (NetBattle) {
    if (NetStageCounter >= kNetStages) NetStageCounter = 0;  // a peer's counter off the list
    BattleInfo.StageKind = NetStageCounter;
    NetStageCounter += 1;
    if (NetStageCounter > 8) NetStageCounter = 0;
  } else {
    BattleInfo.StageKind = static_cast<uint8_t>(Random(StageCount - 1));
  }
  // The fade in UpdateCharSelect counts from 100, so this value and the phase must be set
  // together.
  SelectClock = 100;
  SelectPhase = spStarting;
  PlaySound(0, 0, 1.0);
  BattleInfo.StartCharge = BigGauge == 1 ? 1000 : 500;
}

// ---------------------------------------------------------------------------
// Input

void TopD::MoveCursors() {
  for (int p = 1; p <= 2; ++p) {
    int target = p;
    if (Confirmed[p]) {
      // Once player 1 has confirmed and the opponent is not a second player, player 1's controls
      // move cursor 2. In the other cases a confirmed player's cursor stays put.
      if (p == 1 && MenuChoice.VersusMenu != vmVsPlayer)
        target = 2;
      else
        continue;
    }
    const TPlayerControl& c = PlayerControl[p];
    int32_t cell = CursorCell[target];
    // True on held frames 1, 31, 61 and so on, so a held direction repeats every 30 frames.
    if (c.AxisX != 0 && c.AxisXHold % 30 == 1) {
      cell += c.AxisX > 0 ? 1 : -1;
      // Left and right run through all thirteen cells; this is how a cursor gets to cell 12.
      if (cell > 12) cell = 0;
      if (cell < 0) cell = 12;
    } else if (c.AxisY != 0 && c.AxisYHold % 30 == 1) {
      if (c.AxisY < 0) {
        cell -= 4;
        // Up and down move by four and wrap within cells 0 to 11: up from 2 gives −2, then 10.
        // From cell 12, up leads to 8 and down to 16, then 4.
        if (cell < 0) cell += 12;
      } else {
        cell += 4;
        if (cell > 11) cell -= 12;
      }
    } else {
      continue;
    }
    CursorCell[target] = static_cast<int16_t>(cell);
    PlaySound(0, 2, 1.0);
    LoadPortrait(target, cell);
  }
}

void TopD::CarouselInput() {
  // No new input until the turn under way has ended, since DrawCarousel is still moving toward
  // ChosenStage.
  if (CarouselStep != 0) return;
  for (int p = 1; p <= 2; ++p) {
    const TPlayerControl& c = PlayerControl[p];
    if (c.AxisX != 0 && c.AxisXHold % 20 == 1) {
      if (c.AxisX > 0) {
        ChosenStage -= 1;
        if (ChosenStage < 0) ChosenStage = StageCount - 1;
        // The sign follows the change of ChosenStage, because the resting angle grows with the
        // stage number.
        CarouselDir = -1;
      } else {
        ChosenStage += 1;
        if (ChosenStage >= StageCount) ChosenStage = 0;
        CarouselDir = +1;
      }
      CarouselStep = 1;
      PlaySound(0, 2, 1.0);
    } else if (c.AxisY != 0 && c.AxisYHold % 20 == 1) {
      BigGauge = 1 - BigGauge;
      PlaySound(0, 2, 1.0);
    }
  }
}

// A confirms version 0 and D version 1. Against anyone but a second player, player 1 confirms both
// fighters, one after the other.
void TopD::SelectButtons() {
  const bool vsPlayer = MenuChoice.VersusMenu == vmVsPlayer;
  // Player 1: A, D, B, C; only the first pressed acts.
  if (Pressed(1, 0) || Pressed(1, 3)) {
    const uint8_t version = Pressed(1, 0) ? 0 : 1;
    if (SelectPhase == spStage) {
      // D does nothing during the stage choice.
      if (version == 0) StartBattle();
    } else if (!Confirmed[1]) {
      Variant[1] = version;
      ConfirmCharacter(1);
    } else if (!vsPlayer) {
      Variant[2] = version;
      ConfirmCharacter(2);
    }
  } else if (Pressed(1, 1)) {
    // B takes back one step at a time: stage choice, then fighter 2 if player 1 chose it, then
    // fighter 1, then the screen itself, except in a network battle.
    if (SelectPhase == spStage) {
      SelectPhase = spFighters;
      // Makes the carousel swing in again the next time it is shown.
      CarouselClock = 0;
    } else if (Confirmed[2] && !vsPlayer) {
      Confirmed[2] = 0;
    } else if (Confirmed[1]) {
      Confirmed[1] = 0;
    } else if (!NetBattle) {
      EnterTitle();
      return;
    }
  } else if (Pressed(1, 2)) {
    ButtonCCount += 1;
    // Tests for exactly 3, so the third press extends the carousel from 7 to 9 stages and later
    // presses do nothing.
    if (ButtonCCount == 3) {
      StageCount = 9;
      PlaySound(0, 0, 0.4);
    }
  }
  // If player 1 has just started the battle, player 2's A on the same frame must not start it
  // again: that would draw another random stage or advance NetStageCounter twice.
  if (SelectPhase == spStarting) return;

  // Player 2: A, D, B.
  if (Pressed(2, 0)) {
    if (SelectPhase == spStage) {
      StartBattle();
    } else if (!Confirmed[2]) {
      Variant[2] = 0;
      ConfirmCharacter(2);
    }
  } else if (Pressed(2, 3)) {
    if (SelectPhase != spStage && !Confirmed[2]) {
      Variant[2] = 1;
      ConfirmCharacter(2);
    }
  } else if (Pressed(2, 1)) {
    // Player 2's B goes back to the fighters or withdraws a confirmation, but does not leave the
    // screen.
    if (SelectPhase == spStage)
      SelectPhase = spFighters;
    else
      Confirmed[2] = 0;
  }
}

// ---------------------------------------------------------------------------
// Frame

bool TopD::OpeningPlayed() const { return MenuScreen != msCharSelect || SelectClock >= kSelectOpeningFrames; }

// One frame: cursor or carousel input, drawing, then buttons. A button's effect is therefore drawn
// on the next frame, and input waits until the opening has run.
void TopD::UpdateCharSelect() {
  if (SkipTransition) {
    // A waiting spectator already on this screen (its battle lost a player) told that
    // the players' battle ended: the screen starts again with theirs, as the
    // transition would have entered it.
    SkipTransition = 0;
    PlaySound(0, 0, 1.0);
    EnterCharSelect();
    topd::BlackScreen(255, 200);
    return;
  }
  CheckCursorCells();
  if (SelectClock >= kSelectOpeningFrames) {
    if (SelectPhase == spFighters)
      MoveCursors();
    else if (SelectPhase == spStage)
      CarouselInput();
  }
  AnimClock += 1;
  DrawSelect();
  if (SelectPhase == spStarting) {
    SelectClock += 1;
    // SelectClock goes from 101 to 115, so the alpha climbs from 17 to 255 in 15 frames; the scene
    // changes on the last, fully black one.
    topd::BlackScreen(17 * (SelectClock - 100), 200);
    if (SelectClock > 114) {
      Scene = scStartBattle;
      AddOverlayText(1, 242, 213, 9, 0xDDDDFF, 0x004444, "Please Wait...");
    }
    return;
  }
  if (SelectClock >= kSelectOpeningFrames) {
    SelectButtons();
    if (MenuScreen != msCharSelect) return;  // back on the title
  } else {
    OpeningAnimation();
  }
  // The confirmations are cleared at once, so returning from the stage choice with B asks for both
  // fighters again.
  if (Confirmed[1] + Confirmed[2] == 20) {
    SelectPhase = spStage;
    Confirmed[1] = 0;
    Confirmed[2] = 0;
  }
}

void TopD::OpeningAnimation() {
  SelectClock += 1;
  const int32_t t = SelectClock;
  const float ft = static_cast<float>(t);
  if (t <= 30) {
    Fill(0xFF000000, BlendAlpha, 0, 0, 320, 240, 150);
    // The line grows to 192 pixels while it turns; angles count whole turns, so t = 30 is half a
    // turn and the line lies level.
    topd::DrawPlain(0xFFDDEEFF, 6.4f * ft, 1, 160, 120, ft / 60.0f, 200);
  } else {
    // Two black bars part by 4 pixels a frame around y = 120: at t = 31 the gap runs from 118 to
    // 122. The pale band in it starts at alpha 250 and loses 5 a frame.
    Fill(0xFF000000, BlendAlpha, 0, 0, 320, 180 - 2 * ft, 200);
    Fill(0xFF000000, BlendAlpha, 0, 2 * ft + 60, 320, 240, 200);
    const uint32_t alpha = static_cast<uint32_t>((255 - 5 * (t - 30)) & 0xFF);
    Fill((alpha << 24) | 0x00DDEEFF, BlendAlpha, 0, 180 - 2 * ft, 320, 2 * ft + 60, 200);
  }
}

// Advances the portrait, flash, ribbon and carousel counters while drawing, so it must run once a
// frame.
void TopD::DrawSelect() {
  TTexture* a = PictureA;
  const bool fighters = SelectPhase == spFighters;
  Draw(a, 0xFFFFFFFF, 0, 0, 80, 240, 160, 120, 4, 1, 0, BlendAlpha, 50);
  if (fighters)
    Draw(a, 0xFFFFFFFF, 1, 477, 175, 492, 160, 10, 1, 1, 0, BlendAlpha, 51);
  else
    Draw(a, 0xFFFFFFFF, 0, 493, 160, 507, 160, 10, 1, 1, 0, BlendAlpha, 51);

  for (int p = 1; p <= 2; ++p) {
    if (!Portrait[p]) continue;
    // The stop at 16 makes the alpha 15 + 15 × 16 = 255; one more step would overflow its byte.
    // Meanwhile the portrait slides 16 pixels outward and 32 down.
    if (PortraitFade[p] < 16) PortraitFade[p] += 1;
    const float f = static_cast<float>(PortraitFade[p]);
    const float cx = p == 1 ? 80 - f : 240 + f;
    Draw(Portrait[p], (static_cast<uint32_t>(15 + 15 * PortraitFade[p]) << 24) | 0xFFFFFF, 0, 0,
         static_cast<float>(PortraitWidth[p]), 255, cx, 100 + 2 * f, p == 1 ? 1.0f : -1.0f, 1, 0, BlendAlpha, 74);
  }

  if (fighters) {
    // Twelve thumbnails for thirteen cells: cell 12 can hold a cursor but has no picture here.
    for (int32_t c = 0; c < 12; ++c) {
      const TCellPos pos = CharSelCellPos(c);
      Draw(a, 0xFFFFFFFF, 23.0f * c, 437, 23.0f * c + 23, 475, static_cast<float>(pos.X), static_cast<float>(pos.Y),
           1, 1, 0, BlendAlpha, 76);
    }
    Fill(0x88000000, BlendAlpha, 136, 37, 159, 160, 75);
    Fill(0x88000000, BlendAlpha, 170, 37, 193, 160, 75);
    Fill(0x88000000, BlendAlpha, 108, 75, 131, 160, 75);
    Fill(0x88000000, BlendAlpha, 198, 75, 221, 160, 75);
    for (int p = 1; p <= 2; ++p) {
      if (ConfirmFlash[p] > 0) ConfirmFlash[p] -= 1;
      // The marker shrinks from 1.9 times its size on the first frame after confirming back to 1.
      const float s = 1.0f + static_cast<float>(ConfirmFlash[p]) / 10.0f;
      const TCellPos pos = CharSelCellPos(CursorCell[p]);
      const uint32_t color = p == 1 ? 0xEE55AAFF : 0xEEFF6688;
      if (Confirmed[p])
        Draw(a, color, 351, 391, 379, 436, pos.X + 1.0f, pos.Y - 1.0f, s, s, 0, BlendAdd, 80);
      else
        Draw(a, color, 322, 390, 349, 436, static_cast<float>(pos.X), pos.Y - 1.0f, s, s, 0, BlendAdd, 80);
    }
  }

  Draw(a, 0xFFFFFFFF, 0, 380, 46, 395, 50, 234, 1, 1, 0, BlendAlpha, 80);
  Draw(a, 0xFFFFFFFF, 0, 380, 37, 395, 260, 234, 1, 1, 0, BlendAlpha, 80);
  Draw(a, 0xFFFFFFFF, 47, 380, 53, 395, 282, 234, 1, 1, 0, BlendAlpha, 80);
  Draw(a, 0xFFFFFFFF, 0, 398, 319, 436, 160, 221, 1, 1, 0, BlendDarken, 75);
  for (int p = 1; p <= 2; ++p) {
    const float c = static_cast<float>(CursorCell[p]);
    Draw(a, 0xFFFFFFFF, 81, 23 * c + 1, 157, 23 * c + 24, p == 1 ? 60.0f : 260.0f, 215, 1, 1, 0, BlendAlpha, 80);
  }

  Draw(a, 0xEEFFFFFF, 0, 240, 29, 371, RibbonX, 120, 2.2f, 2.8f, RibbonAngle, BlendAdd, 55);
  RibbonX -= 2.4f;
  RibbonAngle += 0.001f;
  // At 2.4 pixels a frame, one crossing takes about 200 frames.
  if (RibbonX < -80) {
    RibbonX = 400.0f;
    RibbonAngle = -0.11f;
  }
  // The offset runs from 0 to 47.5 and the stripes stand 50 apart, so the jump back to 0 looks
  // like one more step of 2.5.
  const float o = static_cast<float>(AnimClock % 20) * 2.5f;
  for (int k = 0; k < 7; ++k)
    Draw(a, 0xFFFFFFFF, 33, 240, 36, 371, 50.0f * k + o, 120, 1, 1.9f, 0, BlendAdd, 55);
  for (int k = 0; k < 5; ++k)
    Draw(a, 0xFFFFFFFF, 33, 240, 36, 371, 160, 50.0f * k + o, 1, 2.5f, 0.25f, BlendAdd, 55);

  if (!fighters) {
    Draw(a, 0xFFFFFFFF, 313, 330, 391, 390, 160, 50, 1, 1, 0, BlendAlpha, 100);
    const float g = static_cast<float>(BigGauge);
    // The highlight covers y 40 to 56 for gauge 0 and 58 to 73 for gauge 1.
    Fill(0x88AADDBB, BlendAdd, 129, 40 + 18 * g, 193, 56 + 17 * g, 110);
    DrawCarousel();
  }
}

void TopD::DrawCarousel() {
  TTexture* a = PictureA;
  // Keeps the divisions below from dividing by zero.
  const int32_t n = StageCount > 0 ? StageCount : 1;
  CarouselClock += 1;
  if (CarouselClock < 31) {
    const int32_t k = CarouselClock;
    for (int32_t b = 0; b < n; ++b) {
      // Angles count 256 to a turn. At k = 30 the terms 8 × 30 − 176 give 64, the offset of the
      // resting ring, and the radii have shrunk to 105 and 43, so the swing runs into the ring's
      // 100 and 40 with little jump.
      const int32_t angle = 256 * b / n + 8 * k - CarouselAngle - 176;
      const float cs = static_cast<float>(Cos256(angle)), sn = static_cast<float>(Sin256(angle));
      const float w = sn / 4.0f + 0.75f;
      Draw(a, 0xFFFFFFFF, 40.0f * b, 391, 40.0f * b + 40, 512, 160 + cs * static_cast<float>(255 - 5 * k),
           134 + sn * static_cast<float>(133 - 3 * k), w, w, 0, BlendAlpha, 123);
    }
    return;
  }
  if (CarouselStep != 0) {
    // Whole-number steps: with 7 stages, six frames turn by 5 each, and the seventh sets the exact
    // angle, 36 for stage 1. Setting it outright removes the rounding and the extra turn left when
    // the stage wraps from 6 to 0.
    CarouselAngle += CarouselDir * 36 / n;
    if (CarouselStep == 7) {
      CarouselAngle = 256 * ChosenStage / n;
      CarouselStep = 0;
    } else {
      CarouselStep += 1;
    }
  }
  for (int32_t j = 0; j < n; ++j) {
    // The added quarter turn brings the chosen stage to the front: its angle is 64 at rest, which
    // puts it at x = 160, y = 174.
    const int32_t angle = 256 * j / n - CarouselAngle + 64;
    const float cx = 160 + 100 * static_cast<float>(Cos256(angle));
    const float cy = 134 + 40 * static_cast<float>(Sin256(angle));
    float w = static_cast<float>(Sin256(angle)) / 4.0f + 0.75f;
    // The chosen stage is drawn undimmed on a higher layer with a second picture over it; the
    // others are tinted darker behind it.
    if (j == ChosenStage) {
      if (CarouselStep == 0) w = 1.0f;
      Draw(a, 0xFFFFFFFF, 40.0f * j, 391, 40.0f * j + 40, 512, cx, cy, w, w, 0, BlendAlpha, 125);
      Draw(a, 0xFFFFFFFF, 20.0f * j, 273, 20.0f * j + 20, 390, cx, cy + 10, w, w, 0, BlendAlpha, 126);
    } else {
      Draw(a, 0xFF889988, 40.0f * j, 391, 40.0f * j + 40, 512, cx, cy, w, w, 0, BlendAlpha, 124);
    }
  }
}
