// The options screen: nine rows over a field of drifting particles; the settings
// change in place and are saved on leaving.
#include <array>

#include "battle/records.h"
#include "frontend/settings_file.h"
#include "frontend/shell_hooks.h"
#include "frontend/topd.h"
#include "frontend/topd_draw.h"
#include "media/alpha32.h"
#include "media/random.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

// One settings row: where its marker stands for each value (0 = the value has no
// marker), and how wide the marker is.
struct TOptionRow {
  int32_t MarkerY;
  float MarkerScale;
  // Subtracted from the setting to index MarkerX: WinsPerMatch 2 with MinValue 1 reads entry 1, x
  // = 191.
  int32_t MinValue;
  std::array<int32_t, 5> MarkerX;  // for MinValue, MinValue + 1, ...
};

// Indexed by OptionsRow, so the order must match the cases of RowValue and ChangeRow. DetailLevel
// lists its positions from right to left: 1 stands at 262 and 3 at 178.
constexpr TOptionRow kRows[7] = {
    {22, 1.2f, 1, {166, 183, 200, 216, 233}},  // CpuLevel 1..5
    {42, 2.4f, 0, {171, 213, 0, 0, 0}},        // Fps30 0..1
    {62, 4.0f, 0, {178, 219, 262, 0, 0}},      // BgmMode 0..2
    {82, 4.0f, 1, {262, 219, 178, 0, 0}},      // DetailLevel 1..3
    {102, 1.2f, 1, {166, 191, 216, 0, 0}},     // WinsPerMatch 1..3
    {122, 3.2f, 0, {175, 208, 0, 0, 0}},       // NoRecord 0..1
    {142, 3.2f, 0, {175, 208, 0, 0, 0}},       // NoVoice 0..1
};

// Source rectangles in PictureB, from small to large; InitParticles gives the larger ones more
// speed.
constexpr TRect kParticleRects[5] = {
    {235, 151, 245, 161}, {232, 165, 247, 178}, {230, 182, 250, 200}, {229, 200, 253, 226}, {226, 227, 253, 254},
};

int32_t RowValue(int32_t row) {
  switch (row) {
    case 0: return Settings.CpuLevel;
    case 1: return Settings.Fps30;
    case 2: return Settings.BgmMode;
    case 3: return Settings.DetailLevel;
    case 4: return Settings.WinsPerMatch;
    case 5: return Settings.NoRecord;
    case 6: return Settings.NoVoice;
    default: return 0;
  }
}

// Cycles value v one step up (+1) or down (−1) over lo..hi.
int32_t Cycle(int32_t v, int32_t step, int32_t lo, int32_t hi) {
  // A value already out of range is brought back too: over 1..5, 5 + 1 gives 1, and so does 9 − 1,
  // because 8 is still above the top.
  v += step;
  if (v > hi) return lo;
  if (v < lo) return hi;
  return v;
}

// Right (+1) or left (−1) on a settings row.
void ChangeRow(int32_t row, int32_t dir) {
  TGameSettings& s = Settings;
  switch (row) {
    case 0: s.CpuLevel = static_cast<int16_t>(Cycle(s.CpuLevel, dir, 1, 5)); break;
    // The two-value rows do not cycle: right sets 1 and left sets 0, so repeating a direction
    // changes nothing.
    case 1: s.Fps30 = dir > 0 ? 1 : 0; break;
    case 2: s.BgmMode = static_cast<uint8_t>(Cycle(s.BgmMode, dir, 0, 2)); break;
    // The step is negated because this row's markers run from right to left: pressing right takes
    // 3 to 2, which moves the marker right from 178 to 219.
    case 3: s.DetailLevel = static_cast<uint8_t>(Cycle(s.DetailLevel, -dir, 1, 3)); break;
    case 4: s.WinsPerMatch = static_cast<int16_t>(Cycle(s.WinsPerMatch, dir, 1, 3)); break;
    case 5: s.NoRecord = dir > 0 ? 1 : 0; break;
    case 6: s.NoVoice = dir > 0 ? 1 : 0; break;
    default: break;
  }
}

void Draw(TTexture* tex, uint32_t color, float l, float t, float r, float b, float cx, float cy, float sx,
          float sy, int32_t layer) {
  topd::Draw(tex, color, l, t, r, b, cx, cy, sx, sy, 0, BlendAlpha, layer);
}

// Layer 200 lies above the layers 50 to 75 used by DrawOptions, so the fade covers the whole
// picture.
void BlackScreen(int32_t alpha) { topd::BlackScreen(alpha, 200); }

}  // namespace

void TopD::InitParticles() {
  for (int32_t i = 0; i < kParticleCount; ++i) {
    // Division truncates toward zero, so particles 0 to 5 share group 0 and each later group has
    // five. Group 4 ends at particle 25; a kParticleCount above 26 would index past
    // kParticleRects.
    const int32_t g = (i - 1) / 5;
    TParticle& p = Particles[i];
    p.Src = kParticleRects[g];
    const float r = static_cast<float>(RandomFraction());
    // Negative, so particles drift left: with r = 0, group 0 moves 1.25 a frame and group 4 moves
    // 3.75.
    p.VX = -(r + 2.0f + static_cast<float>(g)) / 1.6f;
    p.VY = p.VX / 3.8f;
    p.X = static_cast<float>(8 * Random(40));
    p.Y = static_cast<float>(8 * Random(30));
  }
}

void TopD::EnterOptions() {
  if (DDSD) DDSD->Stop(0);
  MenuScreen = msOptions;
  State = osFadeIn;
  AnimClock = 0;
  Clock = 0;
  InitParticles();
  // Queued sprites hold bare texture pointers that the flush reads, so the queue is emptied before
  // PictureA is released. PictureB stays loaded because DrawOptions still draws from it.
  topd::ClearQueue();
  FreeMenuTexture(PictureA);
  OptionsBack = LoadMenuTexture("opt0.bmp", false);
  PictureA = LoadMenuTexture("opt1.bmp");
  topd::ClearQueue();
}

// Moves the particles as well as drawing them, so a second call in a frame would double their
// speed.
void TopD::DrawOptions() {
  Draw(OptionsBack, 0xFFFFFFFF, 0, 0, 255, 240, 160, 120, 1.255f, 1, 50);
  Draw(PictureB, 0xFFFFFFFF, 1, 73, 102, 212, 86, 80, 1, 1, 60);
  Draw(PictureB, 0xFFFFFFFF, 103, 73, 226, 212, 222, 80, 1, 1, 60);
  Draw(PictureB, 0xFFFFFFFF, 1, 236, 43, 255, 56, 183, 1, 1, 60);
  Draw(PictureB, 0xFFFFFFFF, 44, 237, 61, 251, 27, 21.0f + 20.0f * OptionsRow, 1, 1, 61);
  topd::Fill(0x9ED7D9F1, BlendAlpha, 0, 0, 10, 240, 75);
  Draw(PictureA, 0xFFFFFFFF, 1, 1, 150, 25, 90, 219, 1, 1, 60);
  Draw(PictureA, 0xFFFFFFFF, 0, 1, 149, 25, 239, 219, -1, 1, 60);
  // The sheet holds one 18-texel strip per row: row 2 shows texels 65 to 83.
  Draw(PictureA, 0xFFFFFFFF, 0, 29.0f + 18.0f * OptionsRow, 250, 47.0f + 18.0f * OptionsRow, 150, 219, 1, 1,
       60);
  for (int32_t row = 0; row < 7; ++row) {
    const TOptionRow& r = kRows[row];
    // A value the settings file brought from outside the row's range has no marker.
    const int32_t index = RowValue(row) - r.MinValue;
    // The bounds tests must come before the read of MarkerX. BgmMode 3 passes them but finds a 0
    // and is skipped.
    if (index < 0 || index >= static_cast<int32_t>(r.MarkerX.size()) || r.MarkerX[index] == 0) continue;
    Draw(PictureB, 0xAAFFFFFF, 65, 236, 75, 256, static_cast<float>(r.MarkerX[index]),
         static_cast<float>(r.MarkerY), r.MarkerScale, 1, 56);
  }
  for (TParticle& p : Particles) {
    Draw(PictureB, 0xAAFFFFFF, static_cast<float>(p.Src.Left), static_cast<float>(p.Src.Top),
         static_cast<float>(p.Src.Right), static_cast<float>(p.Src.Bottom), p.X, p.Y, 1, 1, 55);
    p.X += p.VX;
    p.Y += p.VY;
    if (p.Y < -30) {
      p.Y = 270;
    } else if (p.Y > 270) {
      p.Y = -30;
    }
    // VX stays negative, so the left edge is the one that needs wrapping; VY can change sign
    // through StepOptions and wraps both ways.
    if (p.X < -30) p.X = 350;
  }
}

void TopD::UpdateOptions() {
  DrawOptions();
  switch (State) {
    case osFadeIn: FadeInOptions(); break;
    case osRows: StepOptions(); break;
    case osFadeOut: FadeOutOptions(); break;
    default: break;
  }
}

void TopD::FadeInOptions() {
  Clock += 1;
  if (Clock >= 21) {
    Clock = 0;
    State = osRows;
    return;
  }
  // Clock runs from 1 to 20 here, so the alpha falls from 220 to 11 before the rows take input.
  BlackScreen(11 * (21 - Clock));
}

void TopD::FadeOutOptions() {
  Clock += 1;
  if (Clock >= 21) {
    LeaveOptions();
    return;
  }
  BlackScreen(11 * Clock);
}

void TopD::StepOptions() {
  const TPlayerControl& c = PlayerControl[1];
  if (c.KeyRight && c.AxisXHold == 1) {
    ChangeRow(OptionsRow, +1);
    PlaySound(0, 2, 1.0);
  } else if (c.KeyLeft && c.AxisXHold == 1) {
    ChangeRow(OptionsRow, -1);
    PlaySound(0, 2, 1.0);
  } else if (c.KeyUp && c.AxisYHold == 1) {
    OptionsRow -= 1;
    if (OptionsRow < 0) OptionsRow = kOptionsExitRow;
    // Row 7 does not exist: moving up onto it goes on to 6, and moving down onto it goes on to the
    // exit row.
    if (OptionsRow == 7) OptionsRow = 6;
    // Cursor moves push the particles the same way; the pushes add up until InitParticles sets new
    // speeds.
    for (TParticle& p : Particles) p.VY -= 0.03f;
    PlaySound(0, 2, 1.0);
  } else if (c.KeyDown && c.AxisYHold == 1) {
    OptionsRow += 1;
    if (OptionsRow > kOptionsExitRow) OptionsRow = 0;
    if (OptionsRow == 7) OptionsRow = kOptionsExitRow;
    for (TParticle& p : Particles) p.VY += 0.03f;
    PlaySound(0, 2, 1.0);
  }
  // A leaves from the exit row, B from any row. The test sees the row as just moved above.
  if ((OptionsRow == kOptionsExitRow && c.ButtonHold[0] == 1) || c.ButtonHold[1] == 1) {
    Clock = 0;
    State = osFadeOut;
  }
}

void TopD::LeaveOptions() {
  MenuScreen = msTitle;
  State = tsIntro;
  AnimClock = 0;
  Clock = 0;
  topd::ClearQueue();
  FreeMenuTexture(PictureA);
  FreeMenuTexture(OptionsBack);
  // Puts back the title's picture that EnterOptions replaced; PictureB was kept throughout.
  PictureA = LoadMenuTexture("title1.bmp");
  SaveSettings();  // a failure is told to the player by the writer; the title comes back
  if (MenuMusicApplyBgmMode) MenuMusicApplyBgmMode(BgmModeInRange());
  VoicesOn = Settings.NoVoice ? 0 : 1;
  topd::ClearQueue();
}
