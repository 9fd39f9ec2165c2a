// The real program's clock and event pump for the main window.
#pragma once

#include <functional>

#include "shell/main_window.h"
#include "shell/window_services.h"

// The system clock: CLOCK_MONOTONIC milliseconds.
class TSystemClock : public IFrameClock {
 public:
  uint32_t NowMs() override;
  void SleepMs(uint32_t ms) override;
  void SleepToNextMs() override;
};

// Between passes: the window's keys, close request and requests to be drawn again,
// then the session's events, then the music's, then the other windows (the network
// log window). Asked to wait, it waits for a window event or a session event,
// whichever comes first, looking at the window every few milliseconds.
class TWindowEventPump : public IEventPump {
 public:
  std::function<void()> PollSession;  // the session component's queued events
  // Waits up to the given milliseconds for the session to bring an event (true when
  // one is queued); without one the pump sleeps.
  std::function<bool(uint32_t)> WaitSession;
  std::function<void()> PollMusic;    // the music players' end-of-tune events
  std::function<void()> PollWindows;  // the other windows' frames
  std::function<void()> LogKey;       // F4: shows or hides the network log
  // The window asks to be drawn again: the last shown picture is shown again, with no
  // pass run (a paused game stays paused).
  std::function<void()> Redraw;
  void PumpEvents(TForm1& form, uint32_t waitMs) override;
};

// The longest a waiting pump goes without looking at the window's events.
inline constexpr uint32_t kWindowLookMs = 4;
