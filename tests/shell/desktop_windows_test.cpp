// The game's windows on a desktop with a window manager, as a player meets them: an X
// server in memory with openbox on it, started by each test for itself, the game in a
// process of its own there, and a player typing and clicking through the X server
// (XTest) on a thread of that process. Which window stays above which, and which one
// the keyboard goes to, is the window manager's to say: the player reads it from the
// desktop (_NET_ACTIVE_WINDOW, _NET_CLIENT_LIST_STACKING) and the game's pixels from
// the X server.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes/display_parts.h"
#include "fakes/game_sandbox.h"
#include "fakes/laid_fixture.h"
#include "fakes/virtual_desktop.h"
#include "frontend/net_session.h"
#include "frontend/net_views.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/session.h"
#include "platform/window_events.h"
#include "shell/display_link.h"
#include "shell/game_app.h"
#include "shell/main_window.h"
#include "shell/net_events.h"
#include "shell/picture_links.h"
#include "state/game_state.h"

// Last: Xlib's names (None, Bool, Status...) are macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

constexpr const char* kCaseVariable = "KIRAMETH_DESKTOP_CASE";
constexpr auto kChildTime = std::chrono::seconds(120);  // bounds a child that hangs
constexpr uint32_t kWaitMs = 5000;   // the longest the player waits for the game to answer
constexpr uint32_t kSettleMs = 400;  // for the window manager to act on a click or a map

// ---------------------------------------------------------------------------
// The player: its own connection to the X server.

class Player {
 public:
  Player() : x_(XOpenDisplay(nullptr)) {
    // A window may go at any moment (a dialog closes): what is asked of it then fails,
    // and the player goes on.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~Player() {
    if (x_) XCloseDisplay(x_);
  }
  bool Connected() const { return x_ != nullptr; }

  // The mapped top-level window titled `title`, waiting up to kWaitMs for it; 0 for none.
  Window Find(const std::string& title) {
    for (uint32_t start = clk::NowMs(); clk::NowMs() - start < kWaitMs; clk::SleepMs(20))
      if (Window w = Shown(title)) return w;
    return 0;
  }
  // The same, now.
  Window Shown(const std::string& title) {
    for (Window w : RootList("_NET_CLIENT_LIST"))
      if (Title(w) == title && Viewable(w)) return w;
    return 0;
  }
  Window Active() {
    auto list = RootList("_NET_ACTIVE_WINDOW");
    return list.empty() ? 0 : list[0];
  }
  Window TransientFor(Window w) {
    Window owner = 0;
    return XGetTransientForHint(x_, w, &owner) ? owner : 0;
  }
  // Whether `a` stands above `b` on the desktop.
  bool StandsAbove(Window a, Window b) {
    auto stack = RootList("_NET_CLIENT_LIST_STACKING");  // bottom first
    int at = -1, bt = -1;
    for (int i = 0; i < static_cast<int>(stack.size()); ++i) {
      if (stack[i] == a) at = i;
      if (stack[i] == b) bt = i;
    }
    return at >= 0 && bt >= 0 && at > bt;
  }
  // The window's place on the screen and its size.
  struct Rect {
    int X = 0, Y = 0, W = 0, H = 0;
  };
  Rect Where(Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(x_, w, &a);
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
    return Rect{x, y, a.width, a.height};
  }
  void Move(Window w, int x, int y) {
    XMoveWindow(x_, w, x, y);
    XFlush(x_);
  }
  // The window's close button.
  void Close(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    XSendEvent(x_, w, False, NoEventMask, &e);
    XFlush(x_);
  }
  // Pixels of the window, as 0xRRGGBB, whose colour is not `rgb`.
  int Unlike(Window w, uint32_t rgb) {
    const Rect r = Where(w);
    XImage* image = XGetImage(x_, w, 0, 0, static_cast<unsigned>(r.W), static_cast<unsigned>(r.H), AllPlanes, ZPixmap);
    if (!image) return -1;
    int unlike = 0;
    for (int y = 0; y < r.H; ++y)
      for (int x = 0; x < r.W; ++x) unlike += (XGetPixel(image, x, y) & 0xFFFFFF) != rgb;
    XDestroyImage(image);
    return unlike;
  }

  // Input, as the keyboard and the mouse give it.
  void Click(int x, int y) {
    XTestFakeMotionEvent(x_, -1, x, y, 0);
    XTestFakeButtonEvent(x_, 1, True, 0);
    XTestFakeButtonEvent(x_, 1, False, 0);
    XFlush(x_);
    clk::SleepMs(kSettleMs);
  }
  // A key pressed and let go (with Shift held, or another key first: `held`).
  void Key(KeySym key, KeySym held = 0) {
    if (held) Press(held, true);
    Press(key, true);
    Press(key, false);
    if (held) Press(held, false);
  }
  void Type(const std::string& letters) {
    for (char c : letters) Key(static_cast<KeySym>(c));
  }

 private:
  void Press(KeySym key, bool down) {
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, key), down ? True : False, 0);
    XFlush(x_);
    clk::SleepMs(30);
  }
  std::vector<Window> RootList(const char* name) {
    std::vector<Window> out;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, rest = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x_, DefaultRootWindow(x_), XInternAtom(x_, name, False), 0, 1024, False, XA_WINDOW,
                           &type, &format, &n, &rest, &data) == Success &&
        data) {
      for (unsigned long i = 0; i < n; ++i) out.push_back(reinterpret_cast<Window*>(data)[i]);
      XFree(data);
    }
    return out;
  }
  std::string Title(Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, rest = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(x_, w, XInternAtom(x_, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(x_, "UTF8_STRING", False), &type, &format, &n, &rest, &data) == Success &&
        data) {
      title.assign(reinterpret_cast<char*>(data), n);
      XFree(data);
    }
    return title;
  }
  bool Viewable(Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(x_, w, &a) && a.map_state == IsViewable;
  }

  Display* x_;
};

// Waits up to kWaitMs for `done`; true when it came.
bool Until(const std::function<bool()>& done) {
  for (uint32_t start = clk::NowMs(); clk::NowMs() - start < kWaitMs; clk::SleepMs(10))
    if (done()) return true;
  return done();
}

// ---------------------------------------------------------------------------
// In the child: the cases.

// A dialog or box of the game shown over the game window, red: the player clicks the
// game window beside it, moves it off the game window, then closes it with Esc.
struct DialogSeen {
  bool found = false, owned = false, aboveAfterClick = false, keyboardAfterClick = false;
  int staleAfterMove = -1;  // pixels of the game window that are not its picture
};

void ShowDialogOverTheGame(const std::string& title, const std::function<void()>& show, DialogSeen& seen) {
  GameSandbox sandbox;
  std::string error;
  DisplayOptions options;
  options.WindowMode = 2;
  std::unique_ptr<TDDDD> display = CreateDisplay(options, &error);
  ASSERT_TRUE(display) << error;
  DDDD = display.get();
  winev::SetGameWindow(display->NativeWindow());
  winev::SetRedrawUnderDialogs([&display] { display->PresentAgain(); });
  constexpr uint32_t kRed = 0xFF0000;
  display->ClearPicture(kRed);
  display->Present();
  // The game's own loop until the window stands on the desktop with the keyboard.
  for (uint32_t start = clk::NowMs(); clk::NowMs() - start < 1000;)
    for (const winev::Event& e : winev::Poll(20))
      if (e.type == winev::Event::Type::Redraw) display->PresentAgain();

  std::thread player([&] {
    Player p;
    if (!p.Connected()) return;
    const Window game = p.Find("Kirameth");
    const Window dialog = p.Find(title);
    seen.found = game != 0 && dialog != 0;
    if (!seen.found) return;
    seen.owned = p.TransientFor(dialog) == game;
    const Player::Rect at = p.Where(game);
    p.Click(at.X + 10, at.Y + 10);  // the game window's corner, beside the dialog
    seen.aboveAfterClick = p.StandsAbove(dialog, game);
    seen.keyboardAfterClick = p.Active() == dialog;
    p.Move(dialog, 0, 0);  // off the game window
    clk::SleepMs(kSettleMs);
    seen.staleAfterMove = p.Unlike(game, kRed);
    p.Click(20, 40);  // on the dialog: the keyboard is its own
    p.Key(XK_Escape);
    // A dialog that does not close on Esc is closed by its close button.
    if (!Until([&] { return p.Shown(title) == 0; })) p.Close(dialog);
  });
  show();
  player.join();
  winev::SetRedrawUnderDialogs({});
  winev::SetGameWindow(nullptr);
  DDDD = nullptr;
}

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

// The game hosting a session, waiting for its guest, with the log window (beside a
// windowed game, a panel over a full-screen one); what the player does runs on its own
// thread while the game runs here.
struct GameSeen {
  // Published by the game between its passes.
  std::atomic<bool> logShown{false}, chatTaken{false}, started{false};
  std::atomic<int> chatLines{0}, paused{0}, limiter{1}, period{16}, testMode{0}, training{0}, movie{0};
  // Set by the player.
  std::atomic<bool> done{false};
};

// Runs the game; false when it did not end by itself (a key) within its time after
// the player was done.
bool HostAndPlay(int32_t windowMode, GameSeen& seen, const std::function<void(Player&)>& play) {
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
      int lines = 0;
      for (const std::string& line : NetWinF.List1) lines += line == "ホスト: one" || line == "ホスト: two";
      seen.chatLines = lines;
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
    seen.done = true;
    player.join();
  }
  winev::SetGameWindow(nullptr);
  DDDD = nullptr;
  return !gaveUp;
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
    p.Click(at.X + 140, at.Y + 224);  // its chat line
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
  const char* name = std::getenv(kCaseVariable);
  if (name == nullptr) GTEST_SKIP() << "a case of the DesktopWindows tests, run in a process of its own";
  for (const auto& [caseName, run] : Cases())
    if (caseName == name) return run();
  FAIL() << "no case " << name;
}

// ---------------------------------------------------------------------------
// In the test: the desktop, and the child on it.

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the case in a child process on a desktop of its own; its output on failure.
void RunOnDesktop(const std::string& name) {
  virtual_desktop::Desktop desktop;
  ASSERT_TRUE(desktop.Start(1280, 1024)) << desktop.Reason();
  GameSandbox sandbox;  // a folder for the child's output
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("GTEST_", 0) != 0 &&
        v.rfind(kCaseVariable, 0) != 0)
      env.push_back(v);
  }
  env.push_back("DISPLAY=" + desktop.Display());
  env.push_back("SDL_VIDEODRIVER=x11");
  env.push_back(std::string(kCaseVariable) + "=" + name);
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = "/proc/self/exe", filter = "--gtest_filter=DesktopWindows.Child";
  char* argv[] = {exe.data(), filter.data(), nullptr};
  const std::string out = sandbox.dir.path() + "/child.out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(rc, 0);
  int status = -1;
  const auto deadline = std::chrono::steady_clock::now() + kChildTime;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << name << ": out of time";
      break;
    }
    clk::SleepMs(20);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ":\n" << ReadText(out);
}

// Item by item as a player meets them: each in a child on a desktop of its own.
TEST(DesktopWindows, TheSetupDialogStaysAboveTheGameWindowWhichShowsItsOwnPicture) { RunOnDesktop("setup-dialog"); }
TEST(DesktopWindows, AMessageBoxTakesTheKeyboardFromItsOwnerWhichShowsItsOwnPicture) { RunOnDesktop("message-box"); }
TEST(DesktopWindows, TheLogWindowLeavesTheKeyboardWithTheGameAndItsChatLineKeepsIt) { RunOnDesktop("log-window"); }
TEST(DesktopWindows, OverAFullScreenGameEveryKeyActsOnItsFirstPressAfterThePanelCameAndWent) {
  RunOnDesktop("full-screen-panel");
}

}  // namespace
