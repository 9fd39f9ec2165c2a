// The game's windows on a desktop with a window manager, as a player meets them: an X
// server in memory with a window manager on it, started by each test for itself, the
// game in a process of its own there, and a player typing and clicking through the X
// server (XTest) on a thread of that process. Which window stays above which, and which
// one the keyboard goes to, is the window manager's to say: the player reads it from
// the desktop (_NET_ACTIVE_WINDOW, _NET_CLIENT_LIST_STACKING) and the game's pixels
// from the X server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fakes/driver_startup.h"
#include "fakes/fake_pads.h"
#include "frontend/launcher.h"
#include "frontend/launcher_view.h"

// Last: it brings Xlib's names (None, Bool, Status...), which are macros.
#include "shell/desktop_game.h"

namespace {

using namespace desktop;

// ---------------------------------------------------------------------------
// In the child: the cases.

// What a dialog or box over the game window must keep: the keyboard and the top, however
// the player goes to the game window, and the game window's own picture once it is
// uncovered (and the log window's beside it).
void ExpectKept(const DialogSeen& seen, bool fullScreen, bool logBeside) {
  ASSERT_TRUE(seen.found);
  EXPECT_TRUE(seen.owned) << "the dialog is no dialog of the game window";
  EXPECT_TRUE(seen.keyboardAtFirst) << "the dialog did not take the keyboard as it appeared";
  EXPECT_TRUE(seen.aboveAtFirst) << "the dialog appeared beneath the game window";
  for (const std::string& lost : seen.lost) ADD_FAILURE() << lost;
  if (!fullScreen) {
    EXPECT_EQ(seen.staleAfterMove, 0) << "the uncovered game window kept a copy of the dialog";
  }
  if (logBeside) {
    EXPECT_EQ(seen.logStale, 0) << "the log window kept what passed over it";
  }
  EXPECT_TRUE(seen.closedByEsc) << "Esc did not reach the dialog";
}

void SetupDialogCase() {
  DialogSeen seen;
  ASSERT_NO_FATAL_FAILURE(
      ShowDialogOverTheGame("ネット対戦準備ウィンドウ", RunNetSetupDialog, seen, false, true));
  ExpectKept(seen, false, true);
}

void ShowBox() { ui::ShowMessageBox("<一旦切断します>", "Kirameth: box"); }

void MessageBoxCase() {
  DialogSeen seen;
  ASSERT_NO_FATAL_FAILURE(ShowDialogOverTheGame("Kirameth: box", ShowBox, seen));
  ExpectKept(seen, false, false);
}

// Over a full-screen game: the set-up dialog, then a message box.
void FullScreenDialogsCase() {
  for (const auto& [title, show] : std::vector<std::pair<std::string, void (*)()>>{
           {"ネット対戦準備ウィンドウ", RunNetSetupDialog}, {"Kirameth: box", ShowBox}}) {
    SCOPED_TRACE(title);
    DialogSeen seen;
    ASSERT_NO_FATAL_FAILURE(ShowDialogOverTheGame(title, show, seen, true));
    ExpectKept(seen, true, false);
  }
}

// Closed by the window manager rather than by a click of its own (another program's
// close request, the manager's own close as a taskbar asks for it) while the game window
// has the keyboard, the log window asks "通信を切ってもよろしいですか？？" and takes the
// keyboard for it, and keeps it when the game window is clicked: Esc answers いいえ and
// never reaches the game, whose session goes on.
void LogWindowCloseCase() {
  GameSeen seen;
  struct Way {
    const char* what;
    bool close = false, asked = false, keyboard = false, keptAfterClick = false, answered = false,
         goesOn = false;
  };
  std::vector<Way> ways = {{"another program's close request"}, {"the window manager's close"}};
  bool found = false;
  const bool ended = HostAndPlay(2, seen, [&](Player& p) {
    const Window game = p.Find("Kirameth"), log = p.Find("ログウィンドウ");
    found = game != 0 && log != 0;
    if (!found) return;
    const Player::Rect g = p.Where(game);
    for (Way& way : ways) {
      p.Click(g.X + 10, g.Y + 10);  // the keyboard is the game's
      way.close = Until([&] { return p.Active() == game; });
      if (!way.close) return;
      if (&way == &ways[0]) p.Close(log);
      else p.CloseByManager(log);
      way.asked = Until([&] { return seen.confirming.load(); });
      clk::SleepMs(kSettleMs);
      way.keyboard = Until([&] { return p.Active() == log; });
      p.Click(g.X + 10, g.Y + 10);
      way.keptAfterClick = Until([&] { return p.Active() == log; });
      p.Key(XK_Escape);
      way.answered = Until([&] { return !seen.confirming; });
      clk::SleepMs(kSettleMs);
      way.goesOn = !seen.gameOver && seen.inSession && seen.logShown;
    }
    p.Click(g.X + 10, g.Y + 10);
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(seen.started);
  ASSERT_TRUE(found);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    ASSERT_TRUE(way.close) << "the game window did not take the keyboard on a click";
    EXPECT_TRUE(way.asked) << "no question";
    EXPECT_TRUE(way.keyboard) << "the question did not take the keyboard";
    EXPECT_TRUE(way.keptAfterClick) << "a click on the game window took the keyboard from the question";
    EXPECT_TRUE(way.answered) << "Esc did not answer the question";
    EXPECT_TRUE(way.goesOn) << "Esc reached the game, or the session ended";
  }
  EXPECT_TRUE(ended) << "Esc in the game window did not end the game";
}

// The launcher under "keys.sav を保存できませんでした" (keys.sav cannot be written: a
// folder stands in its place), moved off it: the launcher keeps showing its form when
// a window passes over it.
void LauncherUnderABoxCase() {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  FakePads pads;
  TForm2 form(TLauncherDevices{&pads, nullptr, sandbox.dir.path()});
  form.FormCreate();
  ASSERT_TRUE(files::CreateFolder(ExeDir + "keys.sav"));
  std::unique_ptr<TLauncherWindow> window;
  {
    DriverStartUp quiet;
    window = TLauncherWindow::Open(form, &error);
    ASSERT_TRUE(window) << error;
    window->Frame();
  }
  bool boxFound = false;
  int stale = -1;
  std::thread player([&] {
    Player p;
    const Window launcher = p.Find(launcher_text::kCaption);
    if (!launcher) return;
    clk::SleepMs(kSettleMs);
    p.Key(XK_s, XK_Alt_L);  // ゲーム起動(&S)
    const Window box = p.Find("Kirameth");
    boxFound = box != 0;
    if (!boxFound) return;
    p.Move(box, 0, 0);  // off the launcher
    clk::SleepMs(kSettleMs);
    const std::vector<uint32_t> before = p.SettledPixels(launcher);
    p.PassOver(p.Where(launcher));
    Until([&] { return p.Changed(launcher, before) == 0; });
    stale = p.Changed(launcher, before);
    p.Key(XK_Return);
    if (!Until([&] { return p.Shown("Kirameth") == 0; })) p.Close(box);
  });
  window->Run();
  player.join();
  EXPECT_TRUE(boxFound) << "no box said that keys.sav could not be saved";
  EXPECT_EQ(stale, 0) << "the launcher kept what passed over it";
}

// Beside a windowed game: the log window opens without the keyboard (F4 and Esc act
// at once), a click on its chat line gives it the keyboard, and each Enter there sends
// a line and keeps the keyboard for the next.
void LogWindowCase() {
  GameSeen seen;
  Window game = 0, log = 0;
  bool activeAtOpen = false, hidden = false, shownAgain = false, activeShownAgain = false, clickedToLog = false;
  const bool ended = HostAndPlay(2, seen, [&](Player& p) {
    game = p.Find("Kirameth");
    log = p.Find("ログウィンドウ");
    if (!game || !log) return;
    clk::SleepMs(kSettleMs);
    activeAtOpen = p.Active() == game;
    p.Key(XK_F4);
    hidden = Until([&] { return !seen.logShown; });
    p.Key(XK_F4);
    shownAgain = Until([&] { return seen.logShown.load(); }) && p.Find("ログウィンドウ") != 0;
    clk::SleepMs(kSettleMs);
    activeShownAgain = p.Active() == game;
    const Player::Rect at = p.Where(log);
    const gui::TRect chat = TNetWinLayout::Of(at.W, at.H).Edit1;
    p.Click(at.X + chat.X + chat.W / 2, at.Y + chat.Y + chat.H / 2);  // its chat line
    clickedToLog = p.Active() == log;
    p.Type("one");
    p.Key(XK_Return);
    p.Type("two");
    p.Key(XK_Return);
    Until([&] { return seen.chatLines == 2; });
    const Player::Rect g = p.Where(game);
    p.Click(g.X + 10, g.Y + 10);
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(seen.started);
  ASSERT_NE(game, 0u);
  ASSERT_NE(log, 0u);
  EXPECT_TRUE(activeAtOpen) << "the log window took the keyboard as it opened";
  EXPECT_TRUE(hidden) << "F4 did not hide the log window";
  EXPECT_TRUE(shownAgain) << "F4 did not show the log window again";
  EXPECT_TRUE(activeShownAgain) << "the log window took the keyboard as it was shown again";
  EXPECT_TRUE(clickedToLog) << "a click on the log window did not give it the keyboard";
  EXPECT_EQ(seen.chatLines, 2) << "\"one\", Enter, \"two\", Enter did not send both lines";
  EXPECT_TRUE(ended) << "Esc in the game window did not end the game";
}

// Over a full-screen game the panel, shown from the start, is hidden and shown with F4;
// then every key of the game window acts on its first press, and one Esc ends the game.
void FullScreenPanelCase() {
  GameSeen seen;
  bool hidden = false, shownAgain = false;
  struct Step {
    const char* what;
    KeySym key, held;
    std::function<bool()> acted;
  };
  const std::vector<Step> steps = {
      {"Space pauses", XK_space, 0, [&] { return seen.paused == 1; }},
      {"Space goes on", XK_space, 0, [&] { return seen.paused == 0; }},
      {"Shift+Ctrl: the limiter", XK_Control_L, XK_Shift_L, [&] { return seen.limiter == 0; }},
      {"Shift+F1: slow motion", XK_F1, XK_Shift_L, [&] { return seen.period == 32; }},
      {"Shift+F2: the test display", XK_F2, XK_Shift_L, [&] { return seen.testMode == 1; }},
      {"F2: the dummy's mode", XK_F2, 0, [&] { return seen.training == 1; }},
      {"F3: recording", XK_F3, 0, [&] { return seen.movie == 1; }},
      {"Enter: the snapshot", XK_Return, 0, [] { return files::Exists(ExeDir + "snap.bmp"); }},
  };
  std::vector<bool> acted(steps.size(), false);
  const bool ended = HostAndPlay(0, seen, [&](Player& p) {
    if (!Until([&] { return seen.logShown.load(); })) return;
    clk::SleepMs(kSettleMs);
    p.Key(XK_F4);
    hidden = Until([&] { return !seen.logShown; });
    p.Key(XK_F4);
    shownAgain = Until([&] { return seen.logShown.load(); });
    clk::SleepMs(kSettleMs);
    for (size_t i = 0; i < steps.size(); ++i) {
      p.Key(steps[i].key, steps[i].held);
      acted[i] = Until(steps[i].acted);
    }
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(seen.started);
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(shownAgain);
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_TRUE(acted[i]) << steps[i].what << ": not on its first press";
  EXPECT_TRUE(ended) << "one Esc did not end the game";
}

const std::vector<std::pair<std::string, void (*)()>>& Cases() {
  static const std::vector<std::pair<std::string, void (*)()>> cases = {
      {"setup-dialog", SetupDialogCase},
      {"message-box", MessageBoxCase},
      {"full-screen-dialogs", FullScreenDialogsCase},
      {"log-window-close", LogWindowCloseCase},
      {"launcher-under-a-box", LauncherUnderABoxCase},
      {"log-window", LogWindowCase},
      {"full-screen-panel", FullScreenPanelCase},
  };
  return cases;
}

TEST(DesktopWindows, Child) { RunChildCase("DesktopWindows", Cases()); }

// ---------------------------------------------------------------------------
// In the test: each case in a child on a desktop of its own.

void RunOnDesktop(const std::string& name) { RunCaseOnDesktop("DesktopWindows.Child", name); }

// Item by item as a player meets them: each in a child on a desktop of its own.
TEST(DesktopWindows, TheLogWindowLeavesTheKeyboardWithTheGameAndItsChatLineKeepsIt) { RunOnDesktop("log-window"); }
TEST(DesktopWindows, OverAFullScreenGameEveryKeyActsOnItsFirstPressAfterThePanelCameAndWent) {
  RunOnDesktop("full-screen-panel");
}
// Nothing of the window manager's own: drawing again what was uncovered is the game's.
TEST(DesktopWindows, TheLauncherIsDrawnWhileABoxIsUpOverIt) { RunOnDesktop("launcher-under-a-box"); }

// Stacking and focus are each window manager's own: these under the four.
class Under : public ::testing::TestWithParam<virtual_desktop::Manager> {
 protected:
  // The set-up dialog's case wants the log window beside the game window, not over it.
  void Run(const std::string& name, int width = 1280) {
    RunCaseOnDesktop("DesktopWindows.Child", name, GetParam(), width, 1024);
  }
};

TEST_P(Under, TheSetupDialogKeepsTheKeyboardAndTheTopAndEveryWindowIsDrawnUnderIt) {
  Run("setup-dialog", 1600);
}
TEST_P(Under, AMessageBoxKeepsTheKeyboardAndTheTopAndItsOwnerIsDrawnUnderIt) { Run("message-box"); }
TEST_P(Under, TheSetupDialogAndAMessageBoxStandAboveAFullScreenGameWithTheKeyboard) {
  Run("full-screen-dialogs");
}
TEST_P(Under, TheLogWindowClosedByTheWindowManagerAsksWithTheKeyboardAndEscNeverReachesTheGame) {
  Run("log-window-close");
}

INSTANTIATE_TEST_SUITE_P(DesktopWindows, Under,
                         ::testing::Values(virtual_desktop::Manager::Openbox, virtual_desktop::Manager::Xfwm4,
                                           virtual_desktop::Manager::Metacity, virtual_desktop::Manager::Icewm),
                         [](const ::testing::TestParamInfo<virtual_desktop::Manager>& info) {
                           return std::string(virtual_desktop::ManagerName(info.param));
                         });

}  // namespace
