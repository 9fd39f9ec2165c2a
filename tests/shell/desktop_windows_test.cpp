// The game's windows on a desktop with a window manager, as a player meets them: an X
// server in memory with a window manager on it, started by each test for itself, the
// game in a process of its own there, and a player typing and clicking through the X
// server (XTest) on a thread of that process. Which window stays above which, and which
// one the keyboard goes to, is the window manager's to say: the player reads it from
// the desktop (_NET_ACTIVE_WINDOW, _NET_CLIENT_LIST_STACKING) and the game's pixels
// from the X server.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Last: it brings Xlib's names (None, Bool, Status...), which are macros.
#include "shell/desktop_game.h"

namespace {

using namespace desktop;

// ---------------------------------------------------------------------------
// In the child: the cases.

void SetupDialogCase() {
  DialogSeen seen;
  ASSERT_NO_FATAL_FAILURE(ShowDialogOverTheGame("ネット対戦準備ウィンドウ", RunNetSetupDialog, seen));
  ASSERT_TRUE(seen.found);
  EXPECT_TRUE(seen.owned) << "the dialog is no dialog of the game window";
  EXPECT_TRUE(seen.aboveAfterClick) << "a click on the game window raised it over the dialog";
  EXPECT_TRUE(seen.keyboardAfterClick) << "a click on the game window took the keyboard from the dialog";
  EXPECT_EQ(seen.staleAfterMove, 0) << "the uncovered game window kept a copy of the dialog";
}

void MessageBoxCase() {
  DialogSeen seen;
  ASSERT_NO_FATAL_FAILURE(ShowDialogOverTheGame(
      "Kirameth: box", [] { ui::ShowMessageBox("<一旦切断します>", "Kirameth: box"); }, seen));
  ASSERT_TRUE(seen.found);
  EXPECT_TRUE(seen.owned);
  EXPECT_TRUE(seen.aboveAfterClick);
  EXPECT_TRUE(seen.keyboardAfterClick) << "a click on the game window took the keyboard from the box";
  EXPECT_EQ(seen.staleAfterMove, 0) << "the uncovered game window kept a copy of the box";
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
      {"log-window", LogWindowCase},
      {"full-screen-panel", FullScreenPanelCase},
  };
  return cases;
}

TEST(DesktopWindows, Child) {
  const char* name = ChildCase();
  if (name == nullptr) GTEST_SKIP() << "a case of the DesktopWindows tests, run in a process of its own";
  for (const auto& [caseName, run] : Cases())
    if (caseName == name) return run();
  FAIL() << "no case " << name;
}

// ---------------------------------------------------------------------------
// In the test: each case in a child on a desktop of its own.

void RunOnDesktop(const std::string& name) { RunCaseOnDesktop("DesktopWindows.Child", name); }

// Item by item as a player meets them: each in a child on a desktop of its own.
TEST(DesktopWindows, TheSetupDialogStaysAboveTheGameWindowWhichShowsItsOwnPicture) { RunOnDesktop("setup-dialog"); }
TEST(DesktopWindows, AMessageBoxTakesTheKeyboardFromItsOwnerWhichShowsItsOwnPicture) { RunOnDesktop("message-box"); }
TEST(DesktopWindows, TheLogWindowLeavesTheKeyboardWithTheGameAndItsChatLineKeepsIt) { RunOnDesktop("log-window"); }
TEST(DesktopWindows, OverAFullScreenGameEveryKeyActsOnItsFirstPressAfterThePanelCameAndWent) {
  RunOnDesktop("full-screen-panel");
}

}  // namespace
