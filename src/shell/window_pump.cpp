/*
 * Turns platform events into calls on the main form and sleeps between passes of the calling loop.
 * Each round of the pump hands over pending window events first, then looks at the music and other
 * windows, then waits for the nearest deadline. However the loop ends, the session, music and
 * window callbacks run once more after it.
 */
#include "shell/window_pump.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/event_router.h"
#include "platform/window_events.h"

// PumpEvents hands its limit to evroute::WaitAny unconverted, so both no-limit values must be the
// same number.
static_assert(kWaitForEvent == evroute::kNoLimit);

uint32_t TSystemClock::NowMs() { return clk::NowMs(); }
void TSystemClock::SleepMs(uint32_t ms) { clk::SleepMs(ms); }
void TSystemClock::SleepToNextMs() { clk::SleepToNextMs(); }

namespace {
WindowKey ToWindowKey(winev::Key k) {
  switch (k) {
    case winev::Key::Escape: return WindowKey::Escape;
    case winev::Key::Enter: return WindowKey::Enter;
    case winev::Key::Space: return WindowKey::Space;
    case winev::Key::Control: return WindowKey::Control;
    case winev::Key::F1: return WindowKey::F1;
    case winev::Key::F2: return WindowKey::F2;
    case winev::Key::F3: return WindowKey::F3;
    default: return WindowKey::Other;
  }
}
}  // namespace

bool TWindowEventPump::HandleWindowEvents(TForm1& form) {
  std::vector<winev::Event> events = winev::Poll(0);
  bool redraw = false;  // once for all the requests that came together
  for (const winev::Event& e : events) {
    if (e.type == winev::Event::Type::Quit) form.FormClose();
    else if (e.type == winev::Event::Type::Redraw) redraw = true;
    else if (e.key == winev::Key::F4) {
      if (LogKey) LogKey();
    } else {
      form.FormKeyDown(ToWindowKey(e.key), e.shift);
    }
  }
  if (redraw && Redraw) Redraw();
  // Redraw requests and F4 count as well, so they end the wait in PumpEvents too.
  return !events.empty();
}

void TWindowEventPump::PumpEvents(TForm1& form, uint32_t waitMs) {
  const uint32_t start = clk::NowMs();
  for (;;) {
    if (HandleWindowEvents(form) || form.Terminated) break;
    uint32_t wait = waitMs;
    if (waitMs != kWaitForEvent) {
      // Unsigned subtraction survives the clock's wrap: start 0xFFFFFFF0 and now 0x10 give 32.
      const uint32_t waited = clk::NowMs() - start;
      if (waited >= waitMs) break;
      wait = waitMs - waited;
    }
    // What came with the last wake-up, before the next wait.
    if (PollMusic) PollMusic();
    if (PollWindows) PollWindows();
    if (form.Terminated) break;
    // With 11 ms left and a window due in 0, the wait is 4; with only 2 ms left it is 2, so the
    // caller's limit still wins.
    if (WindowsDueInMs) wait = std::min(wait, std::max(WindowsDueInMs(), kWindowLookMs));
    if (WaitEvents) {
      if (WaitEvents(wait)) break;
    } else {
      evroute::WaitAny(wait);
    }
  }
  if (PollSession) PollSession();
  if (PollMusic) PollMusic();
  if (PollWindows) PollWindows();
}
