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
// log window). Asked to wait, it sleeps until something comes: a window key or a
// session event end the wait; anything else that wakes it (an event of another
// window, the end of a tune, something of the window the game does not answer) is
// handled and the wait goes on. Meanwhile the other windows and the session's network
// are looked at when they are due, and at no other time.
class TWindowEventPump : public IEventPump {
 public:
  std::function<void()> PollSession;  // the session component's queued events
  // Waits up to the given milliseconds (kWaitForEvent: with no limit) for anything
  // to come (an event of any window, the session's network, the end of a tune), then
  // services the session's network; true when a session event is queued. Without it
  // the pump waits for the windows' events alone.
  std::function<bool(uint32_t)> WaitEvents;
  std::function<void()> PollMusic;    // the music players' end-of-tune events
  std::function<void()> PollWindows;  // the other windows' frames
  // How long the other windows can be left alone (kWaitForEvent: until an event of
  // theirs comes); asked after PollWindows.
  std::function<uint32_t()> WindowsDueInMs;
  std::function<void()> LogKey;       // F4: shows or hides the network log
  // The window asks to be drawn again: the last shown picture is shown again, with no
  // pass run (a paused game stays paused).
  std::function<void()> Redraw;
  void PumpEvents(TForm1& form, uint32_t waitMs) override;

 private:
  // Hands the game window's pending events to the form; true when there was one.
  bool HandleWindowEvents(TForm1& form);
};

// The shortest wait for the other windows: one that says it is due at once right after
// it was looked at is looked at again after this, not at once over and over.
inline constexpr uint32_t kWindowLookMs = 4;
