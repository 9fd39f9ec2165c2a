// The game's windows on a desktop with a window manager, as a player meets them: an X
// server in memory with a window manager on it, started by each test for itself, the
// game in a process of its own there, and a player typing and clicking through the X
// server (XTest) on a thread of that process. Which window stays above which, and which
// one the keyboard goes to, is the window manager's to say: the player reads it from
// the desktop (_NET_ACTIVE_WINDOW, _NET_CLIENT_LIST_STACKING) and the game's pixels
// from the X server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fakes/driver_startup.h"
#include "fakes/fake_pads.h"
#include "fakes/game_process.h"
#include "frontend/launcher.h"
#include "frontend/launcher_view.h"
#include "frontend/settings_file.h"
#include "platform/log.h"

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

// The launcher on its key page, its key preview on: p shows another picture and the
// form's width follows it, with no key box focused (the key then brings no text: text
// input is off) and with one focused, where it binds P as well. Shift+P shows none.
void LauncherPictureKeyCase() {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  TForm2 form(TLauncherDevices{nullptr, nullptr, sandbox.dir.path()});
  form.FormCreate();
  form.Page = launcher::kPageKeys;
  std::unique_ptr<TLauncherWindow> window;
  {
    DriverStartUp quiet;
    window = TLauncherWindow::Open(form, &error);
    ASSERT_TRUE(window) << error;
    window->Frame();
  }
  // What the form shows, published by its loop here for the player.
  std::atomic<int> serial{form.LogoSerial}, width{form.ClientWidth};
  std::atomic<int32_t> bound{KeyBindings[1].Keys[0]};
  struct Press {
    const char* what;
    KeySym held = 0;
    int pictures = -1;  // new pictures it showed
    bool widthFollowed = false, pixelsChanged = false;
  };
  std::vector<Press> presses = {{"p, nothing focused"}, {"p again"}, {"p a third time"}, {"Shift+P, nothing focused",
                                                                                          XK_Shift_L}};
  Press inBox{"p in 1P's key box \"上\""};
  bool found = false;
  std::atomic<bool> played{false};
  std::thread player([&] {
    Player p;
    struct Done {
      std::atomic<bool>& played;
      ~Done() { played = true; }
    } done{played};
    const Window launcherWindow = p.Find(launcher_text::kCaption);
    found = launcherWindow != 0;
    if (!found) return;
    clk::SleepMs(kSettleMs);
    // A press with Shift is followed by a plain p: the pictures shown in between are the
    // press's and that p's.
    auto press = [&](Press& step) {
      const std::vector<uint32_t> before = p.SettledPixels(launcherWindow);
      const int first = serial;
      p.Key(XK_p, step.held);
      if (step.held) p.Key(XK_p);
      Until([&] { return serial - first >= 1; });
      clk::SleepMs(kSettleMs);
      step.pictures = serial - first - (step.held ? 1 : 0);
      step.widthFollowed = Until([&] { return p.Where(launcherWindow).W == width; });
      step.pixelsChanged = p.SettledPixels(launcherWindow) != before;
    };
    for (Press& step : presses) press(step);
    const Player::Rect at = p.Where(launcherWindow);
    const int x0 = width - launcher::kPanelWidth;
    p.Click(at.X + x0 + 84 + 37, at.Y + 72 + 10);  // 1P's key box "上"
    press(inBox);
    p.Key(XK_c, XK_Alt_L);  // "キャンセル(C)"
  });
  while (form.Result == TForm2::TResult::Open && !played) {
    window->Pass(clk::NowMs());
    serial = form.LogoSerial;
    width = form.ClientWidth;
    bound = KeyBindings[1].Keys[0];
    if (form.Result == TForm2::TResult::Open) window->Wait(clk::NowMs());
  }
  player.join();
  ASSERT_TRUE(found) << "the launcher did not come up";
  EXPECT_EQ(form.Result, TForm2::TResult::Cancelled) << "Alt+C did not cancel";
  for (const Press& step : presses) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(step.pictures, step.held ? 0 : 1) << "pictures shown";
    EXPECT_TRUE(step.widthFollowed) << "the window's width is not the form's";
  }
  // Three pictures drawn at random: one at least is another than the one before it.
  EXPECT_TRUE(presses[0].pixelsChanged || presses[1].pixelsChanged || presses[2].pixelsChanged)
      << "p three times, and the launcher's pixels stayed as they were";
  EXPECT_EQ(inBox.pictures, 1) << inBox.what << ": pictures shown";
  EXPECT_TRUE(inBox.widthFollowed) << inBox.what << ": the window's width is not the form's";
  EXPECT_EQ(bound, 0x19) << inBox.what << ": P is not bound";
  EXPECT_EQ(form.Edits[0], "P");
}

// The environment of the game started by a case: how it ends is what counts there, not
// what system libraries keep till the end (the leak check of the sanitizers' build finds
// D-Bus's and fails the run); the game's own memory is the memory check's.
std::vector<std::string> GameEnvironment() {
  return game_process::Environment({"KIRAMETH_QUIT_AFTER_FRAMES"}, {"ASAN_OPTIONS=detect_leaks=0"});
}

// The game started without its data folder, as a player starts it on the desktop: a
// box titled "Kirameth" says so and no launcher opens; its OK ends the game with an
// error.
void NoDataFolderCase() {
  TempDir folder;
  const std::string game = game_process::PlaceGame(folder.path());
  ASSERT_FALSE(game.empty());
  const std::string out = folder / "out.txt";
  const pid_t pid = game_process::Start(game, {}, GameEnvironment(), out);
  ASSERT_GT(pid, 0);
  Player p;
  bool launcher = false, ended = false;
  int status = -1;
  const Window box = p.Find("Kirameth");
  if (box != 0) {
    clk::SleepMs(kSettleMs);
    launcher = p.Shown(launcher_text::kCaption) != 0;
    p.Key(XK_Return);  // OK
    ended = Until([&] {
      launcher = launcher || p.Shown(launcher_text::kCaption) != 0;
      return game_process::Ended(pid, status);
    });
  }
  if (!ended) game_process::Kill(pid, status);
  const std::string output = game_process::ReadOutput(out);
  ASSERT_NE(box, 0u) << "no box said that the data folder is missing:\n" << output;
  EXPECT_FALSE(launcher) << "the launcher opened";
  ASSERT_TRUE(ended) << "OK did not end the game:\n" << output;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << ":\n" << output;
  EXPECT_NE(output.find("No data folder: the game reads " + folder / "dat"), std::string::npos) << output;
}

// The game itself, its keys.sav read-only: its start button says that keys.sav could
// not be saved, in a box over the launcher. A quit request (`signal`: an interrupt, the
// end of the session) while the box is up presses its OK, and the program ends there, by
// itself, the game window never opened.
void QuitOverTheSaveBoxCase(int signal) {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  // The game's folder is its executable's: the built one placed in the sandbox.
  const std::string game = game_process::PlaceGame(sandbox.dir.path());
  ASSERT_FALSE(game.empty());
  ASSERT_TRUE(SaveSettings());
  ASSERT_EQ(chmod((ExeDir + "keys.sav").c_str(), 0444), 0);
  const std::string out = sandbox.dir / "out.txt";
  const pid_t pid = game_process::Start(game, {}, GameEnvironment(), out);
  ASSERT_GT(pid, 0);

  Player p;
  Window box = 0;
  bool ended = false, gameWindow = false;
  int status = -1;
  if (const Window launcher = p.Find(launcher_text::kCaption)) {
    clk::SleepMs(kSettleMs);
    p.Key(XK_s, XK_Alt_L);  // ゲーム起動(&S)
    box = p.Find("Kirameth");
  }
  if (box != 0) {
    clk::SleepMs(kSettleMs);
    kill(pid, signal);
    // Until the game ends, a window titled "Kirameth" other than the box is the game
    // window.
    ended = Until([&] {
      if (const Window w = p.Shown("Kirameth"); w != 0 && w != box) gameWindow = true;
      return game_process::Ended(pid, status);
    });
  }
  if (!ended) game_process::Kill(pid, status);
  const std::string output = game_process::ReadOutput(out);
  ASSERT_NE(box, 0u) << "no box said that keys.sav could not be saved:\n" << output;
  EXPECT_TRUE(ended) << "the game goes on after the quit request:\n" << output;
  EXPECT_FALSE(gameWindow) << "the game window opened after the quit request";
  if (ended) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ":\n" << output;
  }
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

// Plays `rounds` against the set-up dialog over the game window from the player's own
// thread while the dialog runs, then presses Esc: the dialog came up and Esc closed it.
void PlaySetupDialog(const std::function<void(Player&, Window game, Window dialog)>& rounds) {
  bool found = false, closedByEsc = false;
  std::thread player([&] {
    Player p;
    const Window game = p.Find("Kirameth"), dialog = p.Find("ネット対戦準備ウィンドウ");
    found = game != 0 && dialog != 0;
    if (!found) return;
    rounds(p, game, dialog);
    p.Key(XK_Escape);
    closedByEsc = Until([&] { return p.Shown("ネット対戦準備ウィンドウ") == 0; });
    if (!closedByEsc) p.Close(dialog);
  });
  RunNetSetupDialog();
  player.join();
  ASSERT_TRUE(found) << "the dialog did not come up";
  EXPECT_TRUE(closedByEsc) << "Esc did not reach the dialog";
}

// The set-up dialog over a windowed game with the log window beside it (as it stays
// after a session), the player going to the game window again and again by a click and
// then Alt+Tab: the dialog has the keyboard back each time, and Esc closes it.
void SetupDialogAgainAndAgainCase() {
  constexpr int kRounds = 10;
  GameWindowOnDesktop gameWindow;
  ASSERT_TRUE(gameWindow.Display()) << gameWindow.Error();
  auto log = std::make_unique<TNetWinHost>(gameWindow.Display()->NativeWindow(), false);
  NetWinF.Visible = true;
  gameWindow.Run(1000, [&] { log->Service(clk::NowMs()); });
  std::vector<int> lost;  // the rounds after which the dialog had not the keyboard
  PlaySetupDialog([&](Player& p, Window game, Window dialog) {
    clk::SleepMs(kSettleMs);
    const Player::Rect at = p.Where(game);
    for (int round = 1; round <= kRounds; ++round) {
      p.Click(at.X + 10, at.Y + 10);
      p.Key(XK_Tab, XK_Alt_L);
      if (!Until([&] { return p.Active() == dialog; }, 4000)) lost.push_back(round);
    }
  });
  log.reset();
  NetWinF.Visible = false;
  for (int round : lost) ADD_FAILURE() << "round " << round << ": the keyboard left the dialog for 4 s";
}

// The window manager's second step after a click on the game window, taken by the
// player itself: the game window has the keyboard, the set-up dialog asks for it back
// and has it, and at once (within the millisecond, before the dialog's loop looks
// again) the game window has it once more. The dialog asks again while the game window
// keeps it, round after round, and Esc closes it.
void SetupDialogTakenAgainAtOnceCase() {
  constexpr int kRounds = 5;
  GameWindowOnDesktop gameWindow;
  ASSERT_TRUE(gameWindow.Display()) << gameWindow.Error();
  gameWindow.Run(1000);
  std::vector<std::string> lost;
  PlaySetupDialog([&](Player& p, Window game, Window dialog) {
    auto dialogHasIt = [&] { return p.Focused() == dialog; };
    Until(dialogHasIt);
    for (int round = 1; round <= kRounds; ++round) {
      clk::SleepMs(kSettleMs / 4);  // the dialog's loop has seen itself with the keyboard
      const std::string tag = "round " + std::to_string(round) + ": ";
      p.Focus(game);
      if (!Until(dialogHasIt, 4000, 1)) {
        lost.push_back(tag + "the dialog did not ask for the keyboard");
      } else {
        p.Focus(game);
        if (Until(dialogHasIt, 2000)) continue;
        lost.push_back(tag + "the keyboard stayed on the game window once it took it again");
      }
      p.Focus(dialog);  // for the next round
      Until(dialogHasIt);
    }
  });
  for (const std::string& round : lost) ADD_FAILURE() << round;
}

// An X error made on purpose while the game runs (a request on a window that is gone,
// as a window the window manager has just destroyed gives): the game writes it on the
// terminal, once for the same kind, and goes on.
void XErrorCase() {
  GameWindowOnDesktop gameWindow;
  ASSERT_TRUE(gameWindow.Display()) << gameWindow.Error();
  gameWindow.Run(300);
  // No Player here: its own error handler would stand in the game's.
  Display* x = XOpenDisplay(nullptr);
  ASSERT_NE(x, nullptr);
  const Window gone = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(x, gone);
  XSync(x, False);
  std::vector<std::string> told;  // the lines the game wrote meanwhile
  logging::SetSink([&](const std::string& line) { told.push_back(line); });
  for (int i = 0; i < 2; ++i) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = gone;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    XSendEvent(x, gone, False, NoEventMask, &e);
    XSync(x, False);
    gameWindow.Run(200);
  }
  XCloseDisplay(x);
  bool goesOn = false;
  gameWindow.Run(300, [&] { goesOn = true; });
  logging::SetSink({});
  const auto bad = std::count_if(told.begin(), told.end(),
                                 [](const std::string& line) { return line.find("BadWindow") != std::string::npos; });
  EXPECT_TRUE(goesOn);
  EXPECT_EQ(bad, 1) << "the error told " << bad << " times on the terminal";
}

// The game's connection to the X server lost (its client killed, as a server that goes
// away does): the program ends there, and says nothing of memory it did not free.
void ConnectionLostCase() {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  const std::string game = game_process::PlaceGame(sandbox.dir.path());
  ASSERT_FALSE(game.empty());
  const std::string out = sandbox.dir / "out.txt";
  // Straight to the game window, past the launcher.
  const pid_t pid = game_process::Start(
      game, {}, game_process::Environment({}, {"ASAN_OPTIONS=detect_leaks=0", "KIRAMETH_QUIT_AFTER_FRAMES=1000000"}),
      out);
  ASSERT_GT(pid, 0);
  Player p;
  const Window window = p.Find("Kirameth");
  bool ended = false;
  int status = -1;
  if (window != 0) {
    clk::SleepMs(kSettleMs);
    p.KillClientOf(window);
    ended = Until([&] { return game_process::Ended(pid, status); });
  }
  if (!ended) game_process::Kill(pid, status);
  const std::string output = game_process::ReadOutput(out);
  ASSERT_NE(window, 0u) << "the game window did not open:\n" << output;
  EXPECT_TRUE(ended) << "the game did not end with its connection:\n" << output;
  EXPECT_EQ(output.find("メモリーリークエラー"), std::string::npos) << output;
}

const std::vector<std::pair<std::string, void (*)()>>& Cases() {
  static const std::vector<std::pair<std::string, void (*)()>> cases = {
      {"setup-dialog", SetupDialogCase},
      {"message-box", MessageBoxCase},
      {"full-screen-dialogs", FullScreenDialogsCase},
      {"log-window-close", LogWindowCloseCase},
      {"launcher-under-a-box", LauncherUnderABoxCase},
      {"launcher-picture-key", LauncherPictureKeyCase},
      {"no-data-folder", NoDataFolderCase},
      {"quit-over-the-save-box-term", [] { QuitOverTheSaveBoxCase(SIGTERM); }},
      {"quit-over-the-save-box-int", [] { QuitOverTheSaveBoxCase(SIGINT); }},
      {"log-window", LogWindowCase},
      {"full-screen-panel", FullScreenPanelCase},
      {"setup-dialog-again-and-again", SetupDialogAgainAndAgainCase},
      {"setup-dialog-taken-again-at-once", SetupDialogTakenAgainAtOnceCase},
      {"x-error", XErrorCase},
      {"connection-lost", ConnectionLostCase},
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
TEST(DesktopWindows, PInTheLauncherShowsAnotherPictureWhateverHasTheFocus) { RunOnDesktop("launcher-picture-key"); }
TEST(DesktopWindows, WithoutItsDataFolderTheGameSaysSoInABoxAndEndsWithoutTheLauncher) {
  RunOnDesktop("no-data-folder");
}
// SIGTERM (the end of the desktop session, a process manager) and SIGINT (Ctrl+C).
TEST(DesktopWindows, AQuitRequestWhileTheSaveFailedBoxIsUpEndsTheGameWithoutItsWindow) {
  RunOnDesktop("quit-over-the-save-box-term");
  RunOnDesktop("quit-over-the-save-box-int");
}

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

TEST(DesktopWindows, AnXErrorIsToldOnTheTerminalAndTheGameGoesOn) { RunOnDesktop("x-error"); }
TEST(DesktopWindows, AGameThatLostItsDisplayEndsWithoutTheMemoryReport) { RunOnDesktop("connection-lost"); }

// On a busy machine icewm at times gives the clicked game window the keyboard again just
// after the dialog took it back, quicker than the dialog's loop looks: the keyboard
// then stayed on the game window (about one run of ten rounds in twelve).
TEST(DesktopWindows, UnderIcewmTheSetupDialogHasTheKeyboardBackAfterEachClickOnTheGameAndAltTab) {
  RunCaseOnDesktop("DesktopWindows.Child", "setup-dialog-again-and-again", virtual_desktop::Manager::Icewm, 1600,
                   1024);
}

// The same as it comes there, made every time: the game window takes the keyboard
// again at once after the dialog had it back.
TEST(DesktopWindows, TheSetupDialogAsksAgainForTheKeyboardWhenTheGameWindowTakesItBackAtOnce) {
  RunCaseOnDesktop("DesktopWindows.Child", "setup-dialog-taken-again-at-once", virtual_desktop::Manager::Icewm);
}

INSTANTIATE_TEST_SUITE_P(DesktopWindows, Under,
                         ::testing::Values(virtual_desktop::Manager::Openbox, virtual_desktop::Manager::Xfwm4,
                                           virtual_desktop::Manager::Metacity, virtual_desktop::Manager::Icewm),
                         ManagerParamName);

}  // namespace
