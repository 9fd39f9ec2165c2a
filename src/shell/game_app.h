// The game after the launcher: the sound component and the music players, the
// session component, the main window over the given display, and the message loop
// until the window closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "shell/window_services.h"

class TForm1;

struct TGameAppParts {
  IGameDisplay* Display = nullptr;  // the main window's display, already open
  // Makes the renderer on that display (TAlpha32 with its back end).
  std::function<std::unique_ptr<ISpriteRenderer>()> MakeRenderer;
  IPadMap* Pads = nullptr;  // may be null
  IFrameClock* Clock = nullptr;  // the system clock when null
  // Ends the loop after this many passes when above 0 (automation only).
  int64_t QuitAfterPasses = 0;
  // Between passes: the other windows (the network log window), how long they can be
  // left alone (kWaitForEvent: until an event of theirs comes), and the log key.
  std::function<void()> PollWindows;
  std::function<uint32_t()> WindowsDueInMs;
  std::function<void()> LogKey;
  // Called once the window has started, and after the last pass (tests, automation).
  std::function<void(TForm1&)> AfterStart;
  std::function<void(TForm1&)> AfterLoop;
};

// Runs the game; returns the program's exit code.
int RunGame(const TGameAppParts& parts);
