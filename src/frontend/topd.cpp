// The title object: creation, the per-frame input and dispatch, the sounds, and the
// title states (intro, main menu, battle menu, versus menu, transitions).
#include "frontend/topd.h"
#include "frontend/topd_draw.h"

#include <string>

#include "battle/input_sources.h"
#include "battle/records.h"
#include "frontend/net_input_hooks.h"
#include "frontend/net_session.h"
#include "frontend/shell_hooks.h"
#include "media/alpha32.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "state/game_state.h"

void (*ShowNetSetupDialog)() = nullptr;

namespace {

constexpr uint32_t kFrameLineColor = 0xFF798E77;
// The order is the wave number that PlaySound takes, because LoadCommon fills Waves by the same
// index.
constexpr const char* kWaveNames[3] = {"wpiron.wav", "wdeny.wav", "pi64.wav"};

// The title object that receives the network receiver's writes.
TopD* g_current = nullptr;

// The network hooks are plain function pointers without an object, so they reach the title through
// g_current and do nothing when there is none.
void SetVariantsFromNet(uint8_t v1, uint8_t v2) {
  if (!g_current) return;
  g_current->Variant[1] = v1;
  g_current->Variant[2] = v2;
}

void SkipTransitionFromNet() {
  // This only raises a flag; StepToCharSelect acts on it and clears it.
  if (g_current) g_current->SkipTransition = 1;
}

uint32_t White(int32_t alpha) {
  // The alpha is masked, not clamped, so 256 would turn fully transparent; callers have to keep it
  // within 0 to 255.
  return (static_cast<uint32_t>(alpha & 0xFF) << 24) | 0x00FFFFFFu;
}

// The cursor bar's alpha: 0x44 plus a pulse that rises and falls over 100 frames.
uint32_t CursorColor(int32_t clock) {
  // Clock 0 gives a pulse of 0, 50 gives 100 and 99 gives 2, so the alpha runs from 68 up to 168
  // and back. The clock must stay within 0 to 99, as PulseClock keeps it.
  int32_t pulse = clock < 50 ? 2 * clock : 2 * (100 - clock);
  return White(0x44 + pulse);
}

void Line(float x1, float y1, float x2, float y2) {
  if (Alpha32) Alpha32->Line(kFrameLineColor, BlendAlpha, x1, y1, x2, y2, 1, 90);
}

// Moves a menu cursor by player 1's vertical input; true when it moved.
bool MoveMenuCursor(int16_t& item, int32_t count, int32_t repeat) {
  const TPlayerControl& c = PlayerControl[1];
  // The cursor moves when the hold count is 1 and then once every `repeat` counts: with 30, at 1,
  // 31, 61 and so on.
  if (c.AxisY == 0 || c.AxisYHold % repeat != 1) return false;
  int32_t v = item + (c.AxisY > 0 ? 1 : -1);
  v %= count;
  // The remainder keeps its sign in C++, so moving up from item 0 of 4 gives -1, which becomes 3.
  if (v < 0) v += count;
  item = static_cast<int16_t>(v);
  return true;
}

}  // namespace

using topd::BlackScreen;
using topd::Draw;
using topd::Pressed;

TTexture* LoadMenuTexture(const std::string& name, bool keyAlpha) {
  if (!Alpha32) return nullptr;
  // KeyAlpha belongs to the shared renderer, so it is changed for this one load and then put back
  // for whoever loads next.
  uint8_t was = Alpha32->KeyAlpha;
  Alpha32->KeyAlpha = keyAlpha ? 1 : 0;
  TTexture* tex = Alpha32->LoadTexture(DataDir + name);
  Alpha32->KeyAlpha = was;
  return tex;
}

// The pointer is taken by reference and set to null, so freeing the same member twice is harmless.
// Without a renderer only the pointer is dropped.
void FreeMenuTexture(TTexture*& tex) {
  if (!tex) return;
  if (Alpha32) Alpha32->FreeTexture(tex);
  tex = nullptr;
}

// ---------------------------------------------------------------------------
// Creation

TopD::TopD() {
  // The newest title object takes over the network receiver's writes from any earlier one.
  g_current = this;
  NetTitleSetVariants = &SetVariantsFromNet;
  NetTitleSkipTransition = &SkipTransitionFromNet;
  // The menus read and send their input through the same network hooks as the battle.
  InstallNetInputHooks();
}

void TopD::LoadCommon() {
  if (Alpha32) {
    uint8_t was = Alpha32->KeyAlpha;
    Alpha32->KeyAlpha = 0;
    Background = Alpha32->LoadTextureFromArchive(DataDir + "100.rla", "all02.bmp");
    Alpha32->KeyAlpha = was;
  }
  Noise = LoadMenuTexture("noize.bmp", false);
  if (DDSD) {
    for (int i = 0; i < 3; ++i) {
      // Each wave has its own try block, so one that fails to load does not keep the others from
      // loading.
      try {
        Waves[i] = TDDSDWaveData::FromFile(*DDSD, DataDir + kWaveNames[i]);
      } catch (const ESoundError&) {
        Waves[i].reset();  // logged by the loader; the sound stays silent
      }
    }
  }
}

std::unique_ptr<TopD> TopD::CreateTitle() {
  std::unique_ptr<TopD> t(new TopD());
  MenuScreen = msTitle;
  t->State = tsIntro;
  ReplaySlot = 0;
  CursorCell[1] = 1;
  CursorCell[2] = 2;
  t->LoadCommon();
  t->PictureA = LoadMenuTexture("title1.bmp");
  t->PictureB = LoadMenuTexture("title2.bmp");
  // The hook may be unset, so it is tested before the call.
  if (MenuMusicStop) MenuMusicStop();
  return t;
}

std::unique_ptr<TopD> TopD::CreateCharSelect() {
  std::unique_ptr<TopD> t(new TopD());
  ReplaySlot = 0;
  t->LoadCommon();
  t->ResetSelect();
  t->StartSelectMusic("charsel2.mid");
  return t;
}

TopD::~TopD() {
  // No queued sprite may refer to a picture released here.
  topd::ClearQueue();
  for (auto& w : Waves) w.reset();
  FreeMenuTexture(Background);
  FreeMenuTexture(PictureA);
  FreeMenuTexture(PictureB);
  FreeMenuTexture(OptionsBack);
  FreeMenuTexture(Noise);
  FreeMenuTexture(Portrait[1]);
  FreeMenuTexture(Portrait[2]);
  // If a newer title object was created before this one is destroyed, the hooks already belong to
  // it, and clearing them here would cut it off from the network.
  if (g_current == this) {
    g_current = nullptr;
    NetTitleSetVariants = nullptr;
    NetTitleSkipTransition = nullptr;
  }
}

// ---------------------------------------------------------------------------
// Per frame

void TopD::ReadInputs() {
  if (!NetBattle) {
    ReadDeviceInput(1);
    ReadDeviceInput(2);
  } else if (!NetSkipFrame) {
    if (NetRole == nrHost) {
      ReadDeviceInput(1);
      // On the host, player 2 comes from the network only in player-versus-player mode; in the
      // other modes both players are read locally.
      if (MenuChoice.VersusMenu == vmVsPlayer)
        ReadNetInput(2);
      else
        ReadDeviceInput(2);
    } else {
      // A machine that is not the host takes both players from the network, its own included. The
      // opponent also sends its local input.
      ReadNetInput(1);
      ReadNetInput(2);
      if (NetRole == nrOpponent) NetSendLocalInput();
    }
  }
  // Decoding runs even on a skipped network frame, when nothing is read or sent.
  DecodeInput(1);
  DecodeInput(2);
  // The host sends the inputs it read (decoding leaves the bits as they are).
  if (NetBattle && !NetSkipFrame && NetRole == nrHost) NetSendInputs(1, 2);
}

void TopD::Update() {
  // Input is read first so that the screen works on this frame's controls. A screen change made by
  // a handler takes effect on the next frame.
  ReadInputs();
  switch (MenuScreen) {
    case msTitle: UpdateTitle(); break;
    case msCharSelect: UpdateCharSelect(); break;
    case msOptions: UpdateOptions(); break;
    default: break;
  }
}

void TopD::PlaySound(int32_t channel, int32_t wave, double pitch) {
  // Numbers outside the channels and waves are ignored, which also guards the index into Waves
  // below.
  if (channel < 0 || channel > 1 || wave < 0 || wave > 2) return;
  if (!DDSD || !Waves[wave]) return;
  // The channel is stopped and rewound before playing, so a sound asked for again while it still
  // plays starts over.
  DDSD->Stop(channel);
  DDSD->Attach(channel, Waves[wave].get());
  // The pitch multiplies the wave's own rate: 1.0 plays it as recorded, 2.0 at double speed and an
  // octave higher.
  DDSD->SetFrequency(channel, static_cast<int64_t>(Waves[wave]->Frequency() * pitch));
  DDSD->Rewind(channel);
  DDSD->PlayOnce(channel);
}

void TopD::DrawFrame() {
  // These lines and both pictures stand where StepIntro's animation ends, so the picture does not
  // jump when the main menu takes over.
  Line(20, 0, 20, 240);
  Line(30, 0, 30, 240);
  Line(290, 0, 290, 240);
  Line(300, 0, 300, 240);
  Line(0, 10, 320, 10);
  Line(0, 60, 320, 60);
  Draw(PictureA, 0xFFFFFFFF, 0, 0, 219, 39, 160, 38, 1, 1, 0, BlendAlpha, 80);
  Draw(PictureA, 0xFFFFFFFF, 0, 160, 240, 182, 161, 218, 1, 1, 0, BlendAlpha, 80);
}

// ---------------------------------------------------------------------------
// Title

void TopD::UpdateTitle() {
  Draw(Background, 0xFFFFFFFF, 0, 0, 320, 240, 160, 120, 1, 1, 0, BlendAlpha, 0);
  // A step that changes State has its successor drawn from the next frame on, so exactly one state
  // runs per frame.
  switch (State) {
    case tsIntro: StepIntro(); break;
    case tsMainMenu: StepMainMenu(); break;
    case tsBattleMenu: StepBattleMenu(); break;
    case tsVsMenu: StepVsMenu(); break;
    case tsReplayList: StepReplayList(); break;
    case tsToCharSelect: StepToCharSelect(); break;
    case tsToOptions: StepToOptions(); break;
    default: break;
  }
}

void TopD::StepIntro() {
  // The clock is raised before use, so the division by `f` below cannot be by zero.
  AnimClock += 1;
  const int32_t n = AnimClock;
  const float f = static_cast<float>(n);
  // Vertical lines grow 6 units a frame and horizontal ones 8, so 240 and 320 are both reached at
  // frame 40.
  Line(20, 0, 20, 6 * f);
  Line(300, 0, 300, 6 * f);
  Line(30, 240, 30, 240 - 6 * f);
  Line(290, 240, 290, 240 - 6 * f);
  Line(0, 10, 8 * f, 10);
  Line(320, 60, 320 - 8 * f, 60);
  const uint32_t color = White(4 * n + 2);
  // The title starts 48 times as wide and narrows to about 1.07 times at frame 45, while its alpha
  // climbs from 6 to 182.
  Draw(PictureA, color, 0, 0, 219, 39, 160, 38, 48.0f / f, 1, 0, BlendAlpha, 80);
  Draw(PictureA, color, 0, 41, 130, 160, 160, 140, 1, 1, 0, BlendAlpha, 80);
  Draw(PictureA, color, 0, 160, 240, 182, 161, 218, 1, 1, 0, BlendAlpha, 80);
  // AnimClock is left at 45 on purpose of the next state: StepMainMenu counts it down for its
  // opening flash.
  if (n > 44) {
    State = tsMainMenu;
    Clock = 0;
  }
}

namespace {
void PulseClock(int32_t& clock) {
  clock += 1;
  if (clock >= 100) clock = 0;
}
}  // namespace

void TopD::StepMainMenu() {
  PulseClock(Clock);
  // The value 45 is seen only on the first frame after the intro, so this stretched picture
  // flashes for a single frame.
  if (AnimClock == 45) Draw(PictureA, 0xEEFFFFFF, 0, 180, 144, 219, 160, 120, 4, 8, 0, BlendAdd, 80);
  if (AnimClock > 0) {
    AnimClock -= 1;
    // As AnimClock falls from 44 to 0, the glowing title grows from 1.225 to 2.6 times its size
    // and its alpha fades from 178 to 2.
    const float s = (48.0f - static_cast<float>(AnimClock)) / 32.0f + 1.1f;
    Draw(PictureA, White(4 * AnimClock + 2), 0, 0, 219, 39, 160, 38, s, s, 0, BlendAdd, 90);
  }
  if (MoveMenuCursor(MenuChoice.MainMenu, 4, 30)) PlaySound(0, 2, 1.0);
  DrawFrame();
  Draw(PictureA, 0xFFFFFFFF, 0, 41, 130, 160, 160, 140, 1, 1, 0, BlendAlpha, 80);
  // The bar moves 30 units per item, from 95 for the first to 185 for the fourth.
  Draw(PictureA, CursorColor(Clock), 0, 180, 144, 219, 160, 95.0f + 30.0f * MenuChoice.MainMenu, 1, 1, 0,
       BlendAdd, 85);
  // The button is tested after drawing, so the menu is still drawn complete on the frame that
  // leaves it.
  if (!Pressed(1, 0)) return;
  switch (MenuChoice.MainMenu) {
    case mmStory:
      MenuChoice.BattleMenu = 0;
      PlaySound(0, 2, 1.0);
      ReplayRecording = Settings.NoRecord ? 0 : 1;
      Scene = scStartStory;
      break;
    case mmBattle:
      PlaySound(0, 2, 1.0);
      State = tsBattleMenu;
      Clock = 0;
      break;
    case mmOptions:
      PlaySound(0, 2, 1.0);
      State = tsToOptions;
      Clock = 0;
      break;
    // Quitting only sets a flag; the object goes on running until its owner reads it.
    case mmQuit: QuitRequested = true; break;
    default: break;
  }
}

namespace {
// Frame, heading and dark band shared by the battle and versus menus.
void DrawSubMenuBack(TopD& t) {
  t.DrawFrame();
  Draw(t.PictureA, 0xFFFFFFFF, 0, 71, 124, 100, 160, 92, 1, 1, 0, BlendAlpha, 80);
  Draw(t.PictureA, 0x66FFFFFF, 0, 180, 144, 219, 158, 110, -0.6f, 9.1f, 0, BlendDarken, 75);
}
}  // namespace

void TopD::StepBattleMenu() {
  PulseClock(Clock);
  if (MoveMenuCursor(MenuChoice.BattleMenu, 3, 20)) PlaySound(0, 2, 1.0);
  DrawSubMenuBack(*this);
  Draw(PictureB, 0xFFFFFFFF, 0, 0, 88, 72, 157, 150, 1, 1, 0, BlendAlpha, 80);
  Draw(PictureA, CursorColor(Clock), 0, 180, 144, 219, 160, 127.0f + 24.0f * MenuChoice.BattleMenu, 1, 0.72f,
       0, BlendAdd, 85);
  if (Pressed(1, 0)) {
    switch (MenuChoice.BattleMenu) {
      case bmVersus:
        ReplayRecording = Settings.NoRecord ? 0 : 1;
        State = tsVsMenu;
        break;
      case bmTraining:
        // Training skips the versus menu, so the mode that menu would have chosen is set here.
        MenuChoice.VersusMenu = vmVsCpu;
        ReplayRecording = 0;
        State = tsToCharSelect;
        break;
      case bmReplay:
        ReplayRecording = 0;
        // The slot's title has to be described before the list is first shown.
        DescribeReplay(ReplaySlot);
        State = tsReplayList;
        break;
      default: return;
    }
    // The next state counts from zero: StepToCharSelect plays its sound at clock 1 and would start
    // partway through on a leftover value.
    Clock = 0;
  } else if (Pressed(1, 1)) {
    State = tsMainMenu;
    Clock = 0;
  }
}

void TopD::StepVsMenu() {
  PulseClock(Clock);
  if (MoveMenuCursor(MenuChoice.VersusMenu, 4, 20)) PlaySound(0, 2, 1.0);
  DrawSubMenuBack(*this);
  Draw(PictureA, 0xFFFFFFFF, 160, 182, 244, 251, 157, 145, 1, 1, 0, BlendAlpha, 80);
  Draw(PictureA, 0xFFFFFFFF, 162, 142, 242, 163, 157, 191, 1, 1, 0, BlendAlpha, 80);
  Draw(PictureA, CursorColor(Clock), 0, 180, 144, 219, 160, 122.0f + 24.0f * MenuChoice.VersusMenu, 1, 0.72f,
       0, BlendAdd, 85);
  if (Pressed(1, 0)) {
    if (MenuChoice.VersusMenu != vmNetwork) {
      State = tsToCharSelect;
      Clock = 0;
      return;
    }
    // Both flags are set before the dialog opens, and the waiting flag is taken back below if no
    // session came of it.
    WaitingForGuest = 1;
    NetBattle = 0;
    // The dialog is modal: no frame runs until it closes.
    if (ShowNetSetupDialog) ShowNetSetupDialog();
    if (NetSessionIsOpen()) {
      State = tsToCharSelect;
      Clock = 0;
      // A network game counts as player versus player, which is also what makes ReadInputs take
      // player 2 from the network on the host.
      MenuChoice.VersusMenu = vmVsPlayer;
      CursorCell[1] = 1;
      CursorCell[2] = 2;
    } else {
      WaitingForGuest = 0;
    }
  } else if (Pressed(1, 1)) {
    State = tsBattleMenu;
    Clock = 0;
  }
}

void TopD::StepToCharSelect() {
  Clock += 1;
  if (SkipTransition) {
    // Jumping to 31 makes the final branch below run in this same frame.
    Clock = 31;
    PlaySound(0, 0, 1.0);
    SkipTransition = 0;
  }
  const int32_t c = Clock;
  if (c == 1) {
    PlaySound(0, 0, 1.0);
    DrawFrame();
    return;
  }
  if (c >= 31) {
    EnterCharSelect();
    BlackScreen(255, 200);
    Clock = 0;
    return;
  }
  DrawFrame();
  // The black cover rises from 24 at frame 20 to 240 at frame 29, and is full at frame 30, before
  // the screens are exchanged.
  if (c >= 20) BlackScreen(c < 30 ? 24 * (c - 19) : 255, 200);
  // Bit 1 of the clock changes every two frames, so the noise is mirrored back and forth and seems
  // to flicker.
  const float f = (c & 2) ? 1.0f : -1.0f;
  const uint32_t color = White(c < 20 ? 11 * c : 255);
  // The noise picture is narrower than the screen: this piece covers the first 255 units, and the
  // 66-unit strip below fills the rest up to 320.
  Draw(Noise, color, 0, 0, 255, 240, 127, 120, f, f, 0, BlendAlpha, 130);
  Draw(Noise, color, 0, 0, 66, 240, 287, 120, f, -1, 0, BlendAlpha, 130);
}

void TopD::StepToOptions() {
  Clock += 1;
  if (Clock >= 21) {
    EnterOptions();
    BlackScreen(255, 200);
    return;
  }
  DrawFrame();
  // The cover goes from 36 at frame 1 to 245 at frame 20; frame 21 enters the options under full
  // black.
  BlackScreen(11 * Clock + 25, 200);
}
