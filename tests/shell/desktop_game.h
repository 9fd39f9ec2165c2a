// The game on a desktop no one sees, for the tests of its windows there: a dialog or box
// shown over the game window, and the game hosting a session with its log window, each
// with a player (fakes/desktop_player.h) acting on its own thread while the game runs.
// Included last by the tests (it brings Xlib's macros).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fakes/display_parts.h"
#include "fakes/game_sandbox.h"
#include "fakes/laid_fixture.h"
#include "frontend/net_session.h"
#include "frontend/net_views.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input_devices.h"
#include "platform/message_box.h"
#include "platform/session.h"
#include "platform/text_input.h"
#include "platform/window_events.h"
#include "shell/display_link.h"
#include "shell/game_app.h"
#include "shell/main_window.h"
#include "shell/net_events.h"
#include "shell/picture_links.h"
#include "state/game_state.h"

#include "fakes/desktop_player.h"

namespace desktop {

// A dialog or box of the game shown over the game window, red, in a 640×480 window or
// full screen; with `logBeside` the log window stands beside the windowed game, as it
// stays after a session. The player goes to the game window in each way a desktop
// gives (a click on it beside the dialog, Alt+Tab, a taskbar's request), moves the
// dialog off a windowed game, passes a window of its own over the log window, then
// presses Esc.
struct DialogSeen {
  bool found = false, owned = false, keyboardAtFirst = false, aboveAtFirst = false, closedByEsc = false;
  // Each way of going to the game window after which the dialog did not have the
  // keyboard or did not stand above the game window, with what was wrong.
  std::vector<std::string> lost;
  int staleAfterMove = -1;  // pixels of the game window that are not its picture
  int logStale = -1;        // pixels of the log window not drawn again after the pass
};

// The game window, red, windowed (640×480) or full screen, for the dialogs and boxes
// shown over it: drawn again as it asks, while they are up too.
class GameWindowOnDesktop {
 public:
  static constexpr uint32_t kRed = 0xFF0000;
  explicit GameWindowOnDesktop(bool fullScreen = false) {
    DisplayOptions options;
    options.WindowMode = fullScreen ? 0 : 2;
    display_ = CreateDisplay(options, &error_);
    if (!display_) return;
    DDDD = display_.get();
    winev::SetGameWindow(display_->NativeWindow());
    winev::SetRedrawUnderDialogs([this] { display_->PresentAgain(); });
    display_->ClearPicture(kRed);
    display_->Present();
  }
  ~GameWindowOnDesktop() {
    winev::SetRedrawUnderDialogs({});
    winev::SetGameWindow(nullptr);
    DDDD = nullptr;
  }
  // Null with the reason in Error() when it could not open.
  TDDDD* Display() const { return display_.get(); }
  const std::string& Error() const { return error_; }
  // The game's own loop for `ms`, calling `pass` after each of its passes.
  void Run(uint32_t ms, const std::function<void()>& pass = {}) {
    for (uint32_t start = clk::NowMs(); clk::NowMs() - start < ms;) {
      for (const winev::Event& e : winev::Poll(20))
        if (e.type == winev::Event::Type::Redraw) display_->PresentAgain();
      if (pass) pass();
    }
  }

 private:
  GameSandbox sandbox_;
  std::string error_;
  std::unique_ptr<TDDDD> display_;
};

inline void ShowDialogOverTheGame(const std::string& title, const std::function<void()>& show, DialogSeen& seen,
                                  bool fullScreen = false, bool logBeside = false) {
  GameWindowOnDesktop gameWindow(fullScreen);
  ASSERT_TRUE(gameWindow.Display()) << gameWindow.Error();
  TDDDD* display = gameWindow.Display();
  constexpr uint32_t kRed = GameWindowOnDesktop::kRed;
  auto log = std::make_unique<TNetWinHost>(logBeside ? display->NativeWindow() : nullptr, false);
  NetWinF.Visible = logBeside;
  // The game's own loop until the windows stand on the desktop, the game's with the
  // keyboard.
  gameWindow.Run(1000, [&] { log->Service(clk::NowMs()); });

  std::thread player([&] {
    Player p;
    if (!p.Connected()) return;
    const Window game = p.Find("Kirameth");
    const Window dialog = p.Find(title);
    seen.found = game != 0 && dialog != 0;
    if (!seen.found) return;
    seen.owned = p.TransientFor(dialog) == game;
    clk::SleepMs(kSettleMs);
    auto keeps = [&] { return p.Active() == dialog && p.StandsAbove(dialog, game); };
    seen.keyboardAtFirst = Until([&] { return p.Active() == dialog; });
    seen.aboveAtFirst = p.StandsAbove(dialog, game);
    const Player::Rect at = p.Where(game);
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"a click on the game window", [&] { p.Click(at.X + 10, at.Y + 10); }},
        {"Alt+Tab", [&] { p.Key(XK_Tab, XK_Alt_L); }},
        {"a taskbar's request to activate the game window", [&] { p.Activate(game); }},
    };
    for (const auto& [what, go] : ways) {
      go();
      clk::SleepMs(kSettleMs);
      if (!Until(keeps))
        seen.lost.push_back(std::string(what) + (p.Active() != dialog ? ": the keyboard left the dialog"
                                                                      : ": the dialog stands beneath the game window"));
    }
    if (!fullScreen) {
      p.Move(dialog, 0, 0);  // off the game window
      clk::SleepMs(kSettleMs);
      Until([&] { return p.Unlike(game, kRed) == 0; });
      seen.staleAfterMove = p.Unlike(game, kRed);
    }
    if (const Window logWindow = logBeside ? p.Find("ログウィンドウ") : 0) {
      const std::vector<uint32_t> before = p.SettledPixels(logWindow);
      p.PassOver(p.Where(logWindow));
      Until([&] { return p.Changed(logWindow, before) == 0; });
      seen.logStale = p.Changed(logWindow, before);
    }
    p.Key(XK_Escape);
    seen.closedByEsc = Until([&] { return p.Shown(title) == 0; });
    if (!seen.closedByEsc) p.Close(dialog);  // a dialog that does not close on Esc
  });
  show();
  player.join();
  log.reset();
  NetWinF.Visible = false;
}

// The game hosting a session, waiting for its guest, with the log window (beside a
// windowed game, a panel over a full-screen one); what the player does runs on its own
// thread while the game runs here.
struct GameSeen {
  // Published by the game between its passes.
  std::atomic<bool> logShown{false}, chatTaken{false}, started{false}, confirming{false}, inSession{false};
  std::atomic<bool> gameOver{false};  // the game's loop has ended
  std::atomic<int> chatLines{0}, paused{0}, limiter{1}, period{16}, testMode{0}, training{0}, movie{0};
  // SDL's text input is on; Z (player 1's button A) reads as held; lines of the log
  // that are `chatLine` (when set before the game runs).
  std::atomic<bool> textInput{false}, keyZ{false};
  const char* chatLine = nullptr;
  std::atomic<int> chatLineCount{0};
  // Set by the player.
  std::atomic<bool> done{false};
};

// Runs the game; false when it did not end by itself (a key) within its time after
// the player was done.
inline bool HostAndPlay(int32_t windowMode, GameSeen& seen, const std::function<void(Player&)>& play) {
  GameSandbox sandbox;
  std::string error;
  EXPECT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  Settings.WindowMode = windowMode;
  Settings.AllowBmpOutput = 1;
  files::CreateFolder(ExeDir + "bmps");
  DisplayOptions options;
  options.WindowMode = windowMode;
  std::unique_ptr<TDDDD> display = CreateDisplay(options, &error);
  EXPECT_TRUE(display) << error;
  if (!display) return false;
  DDDD = display.get();
  winev::SetGameWindow(display->NativeWindow());
  bool gaveUp = false;
  {
    TNetLogJoin log(*display, windowMode == 0);
    TDisplayLink link(*display);
    TGameAppParts parts = PartsOnDisplay(*display, link);
    TForm1* form = nullptr;
    parts.AfterStart = [&](TForm1& f) {
      form = &f;
      // The set-up dialog's OK on "親として待機", as the versus menu's network item leaves it.
      WaitingForGuest = 1;
      NetBattle = 0;
      NetRole = nrHost;
      if (!DXPlay->Open("ホスト", net::kAnyFreePort, "127.0.0.1")) return;
      for (uint32_t start = clk::NowMs(); !NetSessionIsOpen() && clk::NowMs() - start < kWaitMs;) {
        PollSessionEvents();
        clk::SleepMs(2);
      }
      seen.started = NetSessionIsOpen();
    };
    log.Join(parts);
    uint32_t doneAt = 0;
    parts.PollWindows = [&, logWindow = parts.PollWindows] {
      logWindow();
      if (form == nullptr) return;
      seen.logShown = NetWinF.Visible;
      seen.chatTaken = NetWinF.ChatFocused;
      seen.confirming = NetWinF.ConfirmingClose;
      seen.inSession = NetSessionIsOpen();
      int lines = 0;
      for (const std::string& line : NetWinF.List1) lines += line == "ホスト: one" || line == "ホスト: two";
      seen.chatLines = lines;
      seen.textInput = textin::On();
      seen.keyZ = InputDevices().KeyDown(0x2C);
      if (seen.chatLine != nullptr)
        seen.chatLineCount = static_cast<int>(std::count(NetWinF.List1.begin(), NetWinF.List1.end(), seen.chatLine));
      seen.paused = form->Paused;
      seen.limiter = form->LimiterOn;
      seen.period = form->FramePeriod;
      seen.testMode = TestMode;
      seen.training = TrainingOptions.Mode;
      seen.movie = form->MovieRecording;
      if (!seen.done) return;
      if (doneAt == 0) doneAt = clk::NowMs();
      if (clk::NowMs() - doneAt > 2000) {
        gaveUp = true;
        form->Terminated = true;
      }
    };
    std::thread player([&] {
      Player p;
      if (p.Connected() && Until([&] { return seen.started.load(); })) play(p);
      seen.done = true;
    });
    RunGame(parts);
    seen.gameOver = true;
    seen.done = true;
    player.join();
  }
  winev::SetGameWindow(nullptr);
  DDDD = nullptr;
  return !gaveUp;
}

}  // namespace desktop
