#include "shell/game_app.h"

#include <algorithm>

#include "frontend/net_input_hooks.h"
#include "frontend/net_views.h"
#include "frontend/net_session.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/event_router.h"
#include "platform/input_devices.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/music.h"
#include "platform/session.h"
#include "platform/sound.h"
#include "platform/window_events.h"
#include "shell/bgms.h"
#include "shell/game_factory.h"
#include "shell/game_links.h"
#include "shell/main_window.h"
#include "shell/net_events.h"
#include "shell/window_pump.h"
#include "state/game_state.h"

int RunGame(const TGameAppParts& parts) {
  // Sound channels and music, as the launcher makes them.
  TDDSD sound;
  sound.OpenDevice();
  DDSD = &sound;
  TMusicStream stream(sound);
  stream.OnQueued = [] { evroute::Wake(); };  // the end of a tune wakes the waiting loop
  stream.StartFeeder();
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  TMusicPlayer midi(stream, TMusicPlayer::Kind::Midi);
  mp3.OnEnd = [](bool stopped) { MP3EndPlay(stopped); };
  midi.OnEnd = [](bool stopped) { MPlayer1Notify(!stopped); };
  TBGMs music(&mp3, &midi);
  MusicPlayer = &music;

  net::TDXPlay session;
  DXPlay = &session;

  // Keyboard by the bound key numbers, pads, and the network's input hooks.
  std::unique_ptr<IInputDevices> devices = CreateSdlInputDevices(keyboard::KeyNumberFromScancode);
  SetInputDevices(devices.get());
  joystick::Open();
  InstallNetInputHooks();

  int code = 0;
  {
    TSystemClock systemClock;
    IFrameClock* clock = parts.Clock ? parts.Clock : &systemClock;
    TGameFactory factory;
    factory.MakeRenderer = parts.MakeRenderer;
    TNetSessionLink netLink;
    TGameSoundLink soundLink;
    TForm1 form(TWindowServices{clock, parts.Display, &factory, &netLink, &soundLink, parts.Pads});
    if (form.DDDD1Init()) {
      if (parts.AfterStart) parts.AfterStart(form);
      TWindowEventPump pump;
      pump.PollSession = [] { PollSessionEvents(); };
      // The session meets its own needs within the wait (its keep-alive, resends and
      // time-outs): it wants no looks of its own.
      pump.WaitEvents = [&session](uint32_t ms) { return session.WaitWithWindows(ms, QuietSessionMessages()); };
      pump.PollMusic = [&stream] { stream.PollEvents(); };
      pump.PollWindows = parts.PollWindows;
      pump.WindowsDueInMs = parts.WindowsDueInMs;
      pump.LogKey = parts.LogKey;
      pump.Redraw = [display = parts.Display] { display->PresentAgain(); };
      winev::SetRedrawUnderDialogs(pump.Redraw);  // the set-up dialog, the message boxes
      RunMessageLoop(form, pump, parts.QuitAfterPasses);
      winev::SetRedrawUnderDialogs({});
      if (parts.AfterLoop) parts.AfterLoop(form);
    } else {
      code = 1;
    }
    if (session.Opened()) session.Close();
  }

  DXPlay = nullptr;
  joystick::Close();
  SetInputDevices(nullptr);
  MusicPlayer = nullptr;
  music.Stop();
  stream.StopFeeder();
  DDSD = nullptr;
  return code;
}

static_assert(gui::FramePace::kNotDue == kWaitForEvent);

TNetLogJoin::TNetLogJoin(TDDDD& display, bool fullScreen)
    : display_(display), window_(std::make_unique<TNetWinHost>(display.NativeWindow(), fullScreen)) {
  TNetWinHost& window = *window_;
  display_.SetPresentOverlay([&window] { window.DrawPanel(); }, [&window] { return window.PanelDue(); });
}

TNetLogJoin::~TNetLogJoin() { display_.SetPresentOverlay({}); }

void TNetLogJoin::Join(TGameAppParts& parts) {
  TNetWinHost& window = *window_;
  TDDDD& display = display_;
  parts.PollWindows = [&window, &display] {
    const uint32_t now = clk::NowMs();
    window.Service(now);
    // A paused or waiting full-screen game shows no new picture: the last one is
    // shown again for the panel (the game is not stepped).
    if (window.PanelFrameDue(now)) display.PresentAgain();
  };
  parts.WindowsDueInMs = [&window] { return window.DueInMs(clk::NowMs()); };
  parts.LogKey = [&window] { window.LogKey(); };
}
