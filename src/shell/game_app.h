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

class TDDDD;
class TNetWinHost;

// The network log window as the program joins it to the game: a window beside the
// game window, or a panel over a full-screen game drawn with each picture shown;
// serviced between passes, shown and hidden by the log key. The display's picture
// goes without it again once this is gone.
class TNetLogJoin {
 public:
  TNetLogJoin(TDDDD& display, bool fullScreen);
  ~TNetLogJoin();
  TNetLogJoin(const TNetLogJoin&) = delete;
  TNetLogJoin& operator=(const TNetLogJoin&) = delete;
  // Sets the parts' PollWindows, WindowsDueInMs and LogKey.
  void Join(TGameAppParts& parts);

 private:
  TDDDD& display_;
  std::unique_ptr<TNetWinHost> window_;
};
