// The log window and text input on a desktop with a window manager, as a player meets
// them: an X server in memory with a window manager on it, the game in a process of its
// own there, and a player typing and clicking through the X server (XTest). Where the
// log window stands, what it is for the window manager and which window keeps the
// keyboard are the window manager's to say: the player reads them from the desktop.
// Whether the keys pass through the desktop's input method is SDL's text input: on only
// while a text field has the keyboard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fakes/temp_dir.h"
#include "frontend/launcher.h"
#include "frontend/launcher_view.h"
#include "frontend/net_setup.h"
#include "frontend/net_views.h"
#include "platform/text_input.h"
#include "platform/video.h"

// Last: it brings Xlib's names (None, Bool, Status...), which are macros.
#include "shell/desktop_game.h"

namespace {

using namespace desktop;
using Manager = virtual_desktop::Manager;
using Rect = Player::Rect;

// ---------------------------------------------------------------------------
// What the desktop says of a window, read through a connection of the test's own.

class Desk {
 public:
  Desk() : x_(XOpenDisplay(nullptr)) {}
  ~Desk() {
    if (x_) XCloseDisplay(x_);
  }
  // A property of 32-bit items (cardinals, atoms, windows).
  std::vector<long> Longs(Window w, const char* name, Atom type) {
    std::vector<long> out;
    Atom got = 0;
    int format = 0;
    unsigned long n = 0, rest = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x_, w, XInternAtom(x_, name, False), 0, 1024, False, type, &got, &format, &n, &rest,
                           &data) == Success &&
        data) {
      if (format == 32)
        for (unsigned long i = 0; i < n; ++i) out.push_back(reinterpret_cast<long*>(data)[i]);
      XFree(data);
    }
    return out;
  }
  bool HasAtom(Window w, const char* property, const char* atom) {
    const std::vector<long> atoms = Longs(w, property, XA_ATOM);
    return std::find(atoms.begin(), atoms.end(), static_cast<long>(XInternAtom(x_, atom, False))) != atoms.end();
  }
  // The atoms of a property, named ("(none)" for none).
  std::string AtomNames(Window w, const char* property) {
    std::string names;
    for (long atom : Longs(w, property, XA_ATOM)) {
      char* name = XGetAtomName(x_, static_cast<Atom>(atom));
      names += (names.empty() ? "" : " ") + std::string(name ? name : "?");
      if (name) XFree(name);
    }
    return names.empty() ? "(none)" : names;
  }
  // As the window's minimise button or a taskbar does: asks for the window to be
  // minimised (ICCCM's WM_CHANGE_STATE to IconicState).
  void Minimise(Window w) {
    XIconifyWindow(x_, w, DefaultScreen(x_));
    XFlush(x_);
  }
  // The work area of the desktop (its first), the whole screen when none is stated.
  Rect WorkArea() {
    const std::vector<long> a = Longs(DefaultRootWindow(x_), "_NET_WORKAREA", XA_CARDINAL);
    if (a.size() >= 4) return Rect{static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]),
                                   static_cast<int>(a[3])};
    return Rect{0, 0, DisplayWidth(x_, 0), DisplayHeight(x_, 0)};
  }
  // The window's outer rectangle: `inside` (its place and size) with the frame round it.
  Rect Outer(Window w, const Rect& inside) {
    const std::vector<long> f = Longs(w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (f.size() < 4) return inside;
    return Rect{inside.X - static_cast<int>(f[0]), inside.Y - static_cast<int>(f[2]),
                inside.W + static_cast<int>(f[0] + f[1]), inside.H + static_cast<int>(f[2] + f[3])};
  }
  // The smallest size its size hints allow, and whether they let it grow.
  bool Sizeable(Window w, int& minW, int& minH) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(x_, w, &hints, &supplied)) return false;
    minW = (hints.flags & PMinSize) ? hints.min_width : 0;
    minH = (hints.flags & PMinSize) ? hints.min_height : 0;
    return !(hints.flags & PMaxSize) || (hints.max_width > minW && hints.max_height > minH);
  }
  // As the player drags its frame: asks for the window's inside to be w × h.
  void Resize(Window w, int width, int height) {
    XResizeWindow(x_, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(x_);
  }
  // A key held down until `done` (up to kWaitMs), then let go, with `press` (when
  // given) pressed and let go once it is down; whether `done` came.
  bool Hold(KeySym key, const std::function<bool()>& done, KeySym press = 0) {
    const KeyCode code = XKeysymToKeycode(x_, key);
    XTestFakeKeyEvent(x_, code, True, 0);
    XFlush(x_);
    if (press != 0) {
      for (const bool down : {true, false}) {
        clk::SleepMs(30);
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, press), down ? True : False, 0);
        XFlush(x_);
      }
    }
    const bool came = Until(done);
    XTestFakeKeyEvent(x_, code, False, 0);
    XFlush(x_);
    clk::SleepMs(30);
    return came;
  }
  // The window's pixels within `r` (window coordinates), as 0xRRGGBB.
  std::vector<uint32_t> Pixels(Window w, const Rect& r) {
    std::vector<uint32_t> out;
    XImage* image = XGetImage(x_, w, r.X, r.Y, static_cast<unsigned>(r.W), static_cast<unsigned>(r.H), AllPlanes,
                              ZPixmap);
    if (!image) return out;
    for (int y = 0; y < r.H; ++y)
      for (int x = 0; x < r.W; ++x) out.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return out;
  }

 private:
  Display* x_;
};

int Overlap(int a, int aw, int b, int bw) { return std::max(0, std::min(a + aw, b + bw) - std::max(a, b)); }
long Covered(const Rect& a, const Rect& b) {
  return static_cast<long>(Overlap(a.X, a.W, b.X, b.W)) * Overlap(a.Y, a.H, b.Y, b.H);
}
// The least of `game` that a window of `log`'s size can cover anywhere within `area`:
// its overlap across and down are each least at one end of its range of places.
long LeastCover(const Rect& game, const Rect& log, const Rect& area) {
  const int acrossLeft = Overlap(area.X, log.W, game.X, game.W);
  const int acrossRight = Overlap(area.X + area.W - log.W, log.W, game.X, game.W);
  const int downTop = Overlap(area.Y, log.H, game.Y, game.H);
  const int downBottom = Overlap(area.Y + area.H - log.H, log.H, game.Y, game.H);
  return static_cast<long>(std::min(acrossLeft, acrossRight)) * std::min(downTop, downBottom);
}

std::string Show(const Rect& r) {
  return std::to_string(r.W) + "x" + std::to_string(r.H) + "+" + std::to_string(r.X) + "+" + std::to_string(r.Y);
}

// ---------------------------------------------------------------------------
// In the child: the cases.

// Where the log window stands against the game window once it has settled.
struct Standing {
  Rect game, log, area;  // outer rectangles, and the work area
  bool inArea = false, above = false, gameKeeps = false;
  long covered = -1, leastCover = -1;
  std::string Say() const {
    return "game " + Show(game) + ", log " + Show(log) + ", work area " + Show(area) + ", covers " +
           std::to_string(covered) + " (least " + std::to_string(leastCover) + ")";
  }
};

Standing Stands(Player& p, Desk& d, Window game, Window log) {
  Standing s;
  s.area = d.WorkArea();
  // The window manager may still be moving it: until two looks agree.
  Rect before{};
  Until([&] {
    const Rect now = d.Outer(log, p.Where(log));
    const bool same = now.X == before.X && now.Y == before.Y && now.W == before.W && now.H == before.H;
    before = now;
    if (!same) clk::SleepMs(100);
    return same;
  });
  s.game = d.Outer(game, p.Where(game));
  s.log = d.Outer(log, p.Where(log));
  s.inArea = s.log.X >= s.area.X && s.log.Y >= s.area.Y && s.log.X + s.log.W <= s.area.X + s.area.W &&
             s.log.Y + s.log.H <= s.area.Y + s.area.H;
  s.covered = Covered(s.game, s.log);
  s.leastCover = LeastCover(s.game, s.log, s.area);
  s.above = p.StandsAbove(log, game);
  s.gameKeeps = p.Active() == game;
  return s;
}

// The log window's chat line, where the layout of the window's size puts it: within
// the window, and on the desktop.
struct ChatLine {
  Rect inWindow, onDesktop;
  int X() const { return onDesktop.X + onDesktop.W / 2; }
  int Y() const { return onDesktop.Y + onDesktop.H / 2; }
};
ChatLine ChatLineOf(Player& p, Window log) {
  const Rect inside = p.Where(log);
  const gui::TRect e = TNetWinLayout::Of(inside.W, inside.H).Edit1;
  return ChatLine{Rect{e.X, e.Y, e.W, e.H}, Rect{inside.X + e.X, inside.Y + e.Y, e.W, e.H}};
}

// The game window and the log window once both stand on the desktop; false when
// either did not come.
bool GameAndLog(Player& p, Window& game, Window& log) {
  game = p.Find("Kirameth");
  log = p.Find("ログウィンドウ");
  if (!game || !log) return false;
  clk::SleepMs(kSettleMs);
  return true;
}

// A point of the game window that the log window leaves uncovered (desktop pixels).
std::pair<int, int> UncoveredPoint(const Rect& game, const Rect& log) {
  for (int y : {game.Y + game.H - 10, game.Y + game.H / 2, game.Y + 40})
    for (int x : {game.X + 10, game.X + game.W / 2, game.X + game.W - 10})
      if (!(x >= log.X && x < log.X + log.W && y >= log.Y && y < log.Y + log.H)) return {x, y};
  return {game.X + 10, game.Y + game.H - 10};
}

// The log window beside a windowed game, on a desktop the size the runner gave it:
// where it opens and comes back with F4, what it is for the window manager, the
// keyboard and text input as the game window and the chat line take it, the chat
// line's caret, and its layout as the player sizes it.
void LogBesideCase(bool roomBeside) {
  GameSeen seen;
  Window game = 0, log = 0;
  Standing opened, again, clicked;
  bool utility = false, transient = false, offTaskbar = false, sizeable = false;
  std::string gameActions;  // what the window manager lets the player do with the game window
  int minW = 0, minH = 0;
  bool textOffAtOpen = false, chatTakes = false, textOnInChat = false, caretShown = false, textOffAfterClick = false,
       noCaretAfterClick = false;
  Rect grown{};
  bool grownChatTakes = false;
  const bool ended = HostAndPlay(2, seen, [&](Player& p) {
    Desk d;
    if (!GameAndLog(p, game, log)) return;
    opened = Stands(p, d, game, log);
    textOffAtOpen = Until([&] { return !seen.textInput; });
    utility = d.HasAtom(log, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY");
    transient = p.TransientFor(log) == game;
    offTaskbar = d.HasAtom(log, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR");
    sizeable = d.Sizeable(log, minW, minH);
    gameActions = d.AtomNames(game, "_NET_WM_ALLOWED_ACTIONS");

    // F4 hides it and brings it back: beside the game again.
    p.Key(XK_F4);
    Until([&] { return !seen.logShown; });
    p.Key(XK_F4);
    if (!Until([&] { return seen.logShown.load(); }) || p.Find("ログウィンドウ") == 0) return;
    clk::SleepMs(kSettleMs);
    again = Stands(p, d, game, log);

    // A click on the game window where the log leaves it: the log stays above.
    const auto [gx, gy] = UncoveredPoint(again.game, again.log);
    p.Click(gx, gy);
    clicked = Stands(p, d, game, log);

    const Rect inside = p.Where(log);
    const ChatLine line = ChatLineOf(p, log);
    const Rect chat = line.inWindow;
    const std::vector<uint32_t> idle = d.Pixels(log, chat);
    p.Click(line.X(), line.Y());
    chatTakes = p.Active() == log && Until([&] { return seen.chatTaken.load(); });
    textOnInChat = Until([&] { return seen.textInput.load(); });
    p.Type("one");
    p.Key(XK_Return);
    Until([&] { return seen.chatLines == 1; });
    clk::SleepMs(kSettleMs);
    caretShown = d.Pixels(log, chat) != idle;  // the emptied line keeps the keyboard
    p.Click(gx, gy);
    textOffAfterClick = Until([&] { return !seen.textInput; });
    noCaretAfterClick = Until([&] { return d.Pixels(log, chat) == idle; });

    // The player moves it to the desktop's corner and makes it larger there.
    p.Move(log, 40, 40);
    Until([&] { return p.Where(log).X < 200; });
    d.Resize(log, inside.W + 120, inside.H + 80);
    Until([&] { return p.Where(log).W == inside.W + 120 && p.Where(log).H == inside.H + 80; });
    clk::SleepMs(kSettleMs);
    grown = p.Where(log);
    const ChatLine grownLine = ChatLineOf(p, log);
    p.Click(grownLine.X(), grownLine.Y());
    grownChatTakes = Until([&] { return seen.chatTaken.load(); });

    const auto [ex, ey] = UncoveredPoint(d.Outer(game, p.Where(game)), d.Outer(log, p.Where(log)));
    p.Click(ex, ey);
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(seen.started);
  ASSERT_NE(game, 0u);
  ASSERT_NE(log, 0u) << "the log window did not open";
  for (const auto& [when, s] : {std::pair<const char*, const Standing&>{"as it opened", opened},
                                {"shown again with F4", again},
                                {"after a click on the game window", clicked}}) {
    EXPECT_TRUE(s.inArea) << when << ": outside the work area: " << s.Say();
    EXPECT_EQ(s.covered, s.leastCover) << when << ": covers more of the game than it must: " << s.Say();
    if (roomBeside) {
      EXPECT_EQ(s.covered, 0) << when << ": " << s.Say();
      EXPECT_GE(s.log.X, s.game.X + s.game.W) << when << ": not right of the game window: " << s.Say();
    }
    EXPECT_TRUE(s.above) << when << ": beneath the game window: " << s.Say();
    EXPECT_TRUE(s.gameKeeps) << when << ": the game window has not the keyboard";
  }
  EXPECT_TRUE(utility) << "no utility window for the window manager";
  EXPECT_TRUE(transient) << "no tool window of the game window";
  EXPECT_TRUE(offTaskbar) << "it asks for a taskbar entry";
  EXPECT_TRUE(sizeable) << "its size hints fix its size";
  // The game window cannot change its size: its frame offers no maximise button.
  EXPECT_EQ(gameActions.find("MAXIMIZE"), std::string::npos) << gameActions;
  EXPECT_EQ(gameActions.find("RESIZE"), std::string::npos) << gameActions;
  EXPECT_EQ(minW, kNetWinMinW);
  EXPECT_EQ(minH, kNetWinMinH);
  EXPECT_TRUE(textOffAtOpen) << "text input is on while the game window has the keyboard";
  EXPECT_TRUE(chatTakes) << "a click on the chat line did not give it the keyboard";
  EXPECT_TRUE(textOnInChat) << "text input is off while the chat line has the keyboard";
  EXPECT_EQ(seen.chatLines, 1) << "\"one\" and Enter in the chat line sent nothing";
  EXPECT_TRUE(caretShown) << "the chat line with the keyboard shows no caret";
  EXPECT_TRUE(textOffAfterClick) << "text input stayed on after a click on the game window";
  EXPECT_TRUE(noCaretAfterClick) << "the chat line shows a caret after a click on the game window";
  EXPECT_TRUE(grownChatTakes) << "made " << Show(grown) << ", the chat line is not where its layout puts it";
  EXPECT_TRUE(ended) << "Esc in the game window did not end the game";
}

// The set-up dialog over the game window: text input is on while one of its text
// fields has the keyboard, off on its other fields and buttons, and off again once the
// game window has the keyboard back; a message box has no text field.
void TextFieldsCase() {
  GameWindowOnDesktop game;
  ASSERT_TRUE(game.Display()) << game.Error();
  bool textInGame = true;
  game.Run(1000, [&] { textInGame = textin::On(); });

  std::vector<std::pair<std::string, bool>> seen;  // what, text input on
  std::thread player([&] {
    Player p;
    if (!p.Connected()) return;
    const Window dialog = p.Find("ネット対戦準備ウィンドウ");
    if (!dialog) return;
    clk::SleepMs(kSettleMs);
    // Text input is SDL's one flag, read here as the dialog's loop sets it.
    auto look = [&](const char* what, bool expected) {
      Until([&] { return (textin::On()) == expected; });
      seen.emplace_back(what, textin::On());
    };
    look("the name field, which has the keyboard as the dialog appears", true);
    p.Key(XK_Tab);
    look("the role (option buttons)", false);
    p.Key(XK_Tab);
    look("the precision (a drop-down list)", false);
    p.Key(XK_Tab);
    p.Key(XK_Tab);
    look("the Cancel button", false);
    p.Key(XK_Tab);
    look("the name field again", true);
    p.Key(XK_Escape);
    Until([&] { return p.Shown("ネット対戦準備ウィンドウ") == 0; });
  });
  RunNetSetupDialog();
  player.join();
  bool textAfter = true;
  game.Run(600, [&] { textAfter = textin::On(); });
  ASSERT_EQ(seen.size(), 5u) << "the dialog did not come up";
  const bool expected[] = {true, false, false, false, true};
  for (size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i].second, expected[i]) << seen[i].first << ": text input " << (seen[i].second ? "on" : "off");
  EXPECT_FALSE(textInGame) << "text input is on while the game window has the keyboard";
  EXPECT_FALSE(textAfter) << "text input stayed on once the game window had the keyboard back";
}

// ---------------------------------------------------------------------------
// An input method on the test's desktop: ibus with its Japanese engine (anthy), on a
// D-Bus session of its own, for this process (which then finds it as a player's
// program does). Debian's python runs the engine.

class InputMethod {
 public:
  // Ends ibus and its bus (their process groups), at once if they linger.
  ~InputMethod() {
    for (pid_t pid : {ibus_, bus_}) {
      if (pid <= 0) continue;
      kill(-pid, SIGTERM);
      const uint32_t start = clk::NowMs();
      while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (clk::NowMs() - start > 2000) {
          kill(-pid, SIGKILL);
          waitpid(pid, nullptr, 0);
          break;
        }
        clk::SleepMs(10);
      }
    }
  }
  // Empty when ibus and its Japanese engine are installed, else what is missing.
  static std::string Missing() {
    if (access("/usr/bin/ibus-daemon", X_OK) != 0 || access("/usr/bin/ibus", X_OK) != 0)
      return "ibus is not installed (scripts/deps.sh installs it)";
    if (!std::filesystem::exists("/usr/share/ibus/component/anthy.xml"))
      return "ibus-anthy is not installed (scripts/deps.sh installs it)";
    if (access("/usr/bin/dbus-daemon", X_OK) != 0) return "dbus-daemon is not installed";
    return {};
  }
  // False with the reason when the input method cannot start here.
  bool Start(std::string& why) {
    if (why = Missing(); !why.empty()) return false;
    // Its settings, and the file through which SDL finds it, stay in the test's folder;
    // SDL reads IBUS_ADDRESS as a file name, so that is left unset.
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    unsetenv("IBUS_ADDRESS");
    const char* path = std::getenv("PATH");
    setenv("PATH", (std::string("/usr/bin:/bin:") + (path ? path : "")).c_str(), 1);
    std::string address;
    bus_ = virtual_desktop::SpawnTelling(
        [](const char* fd) {
          execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address", fd,
                 static_cast<char*>(nullptr));
        },
        address);
    if (address.empty()) return Fail(why, "no D-Bus session could start (dbus-daemon)");
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    ibus_ = virtual_desktop::Spawn([] {
      execlp("ibus-daemon", "ibus-daemon", "--panel=disable", "--emoji-extension=disable", "--config=disable",
             static_cast<char*>(nullptr));
    });
    // It has started once it writes where it listens.
    const std::string busFiles = dir_ / "config/ibus/bus";
    bool listening = false;
    for (uint32_t start = clk::NowMs(); !listening && clk::NowMs() - start < 15000; clk::SleepMs(50)) {
      std::error_code ec;
      listening = std::filesystem::is_directory(busFiles, ec) && !std::filesystem::is_empty(busFiles, ec);
    }
    if (!listening) return Fail(why, "ibus-daemon did not start");
    // Its engine, run and taking keys: ibus says so once the engine is there.
    for (uint32_t start = clk::NowMs(); clk::NowMs() - start < 20000; clk::SleepMs(200)) {
      Run("ibus engine anthy");
      if (Run("ibus engine") == "anthy") return true;
    }
    return Fail(why, "ibus could not start its Japanese engine (anthy)");
  }

 private:
  static bool Fail(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
  }
  // A command's first line of output.
  static std::string Run(const std::string& command) {
    std::string out;
    if (FILE* f = popen((command + " 2>/dev/null").c_str(), "r")) {
      char line[256];
      if (fgets(line, sizeof line, f)) out = line;
      pclose(f);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

  TempDir dir_;
  pid_t bus_ = -1, ibus_ = -1;
};

// Each key typed through the input method goes through its engine, a program of its
// own that a busy machine (the whole test suite at once) runs late.
constexpr uint32_t kInputMethodWaitMs = 30000;

// Whether the input method was told a caret within `field` (window pixels): its top
// is the field's, and it stands within the field's width.
::testing::AssertionResult CaretIn(const textin::TPlacedCaret& caret, const Rect& field) {
  if (caret.Window != nullptr && caret.X >= field.X && caret.X <= field.X + field.W && caret.Y == field.Y &&
      caret.H > 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the input method's candidates go to "
                                       << Show(Rect{caret.X, caret.Y, caret.W, caret.H}) << ", not to "
                                       << Show(field) << " of";
}

// Enter types what is composed in the chat line and Enter sends it; then a click on the
// game window gives it the keyboard back.
void SendAndBackToTheGame(Player& p, GameSeen& seen, Window game) {
  p.Key(XK_Return);
  p.Key(XK_Return);
  // Each key goes through the input method's engine, a program of its own that a busy
  // machine (the whole test suite at once) runs late.
  Until([&] { return seen.chatLineCount == 1; }, kInputMethodWaitMs);
  const Rect g = p.Where(game);
  p.Click(g.X + 10, g.Y + 10);
  Until([&] { return !seen.chatTaken; });
}

// The game hosting with the input method in kana input, and its player in the chat
// line: the windows, where the chat line stands in the log window, and whether Esc in
// the game window ended the game once `play` was done.
struct KanaChat {
  GameSeen seen;
  Window game = 0, log = 0;
  Rect chat{};
  bool ended = false;
};
// The player clicks the chat line, which takes the keyboard, turns kana input on
// (Ctrl+J), does `play` (which gives the game window the keyboard back), then presses
// Esc. `chatLine` is the line of the log the case looks for.
void HostAndChatInKana(KanaChat& k, const char* chatLine, const std::function<void(Player&, Desk&)>& play) {
  InputMethod im;
  std::string why;
  ASSERT_TRUE(im.Start(why)) << "the input method did not start on the test desktop: " << why;
  k.seen.chatLine = chatLine;
  k.ended = HostAndPlay(2, k.seen, [&](Player& p) {
    Desk d;
    if (!GameAndLog(p, k.game, k.log)) return;
    const ChatLine line = ChatLineOf(p, k.log);
    k.chat = line.inWindow;
    p.Click(line.X(), line.Y());
    Until([&] { return k.seen.chatTaken.load(); });
    clk::SleepMs(kSettleMs);
    p.Key(XK_j, XK_Control_L);
    play(p, d);
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(k.seen.started);
  ASSERT_NE(k.log, 0u);
}

// With the input method in kana (hiragana) input: the chat line types kana through it,
// showing what is being composed before it is typed, with the input method's caret in
// the line; and the game window's keys act as they are pressed (Z, player 1's button
// A, and Esc), which the input method would otherwise take to compose text.
void KanaCase() {
  KanaChat k;
  bool zActs = false, composingShown = false;
  textin::TPlacedCaret caret;
  HostAndChatInKana(k, "ホスト: か", [&](Player& p, Desk& d) {
    const std::vector<uint32_t> idle = d.Pixels(k.log, k.chat);
    // "ka" composes か, which shows in the line before Enter takes it into the line.
    p.Type("ka");
    composingShown = Until([&] { return d.Pixels(k.log, k.chat) != idle; }, kInputMethodWaitMs);
    caret = textin::PlacedCaret();
    SendAndBackToTheGame(p, k.seen, k.game);
    zActs = d.Hold(XK_z, [&] { return k.seen.keyZ.load(); });
  });
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(composingShown) << "what was being composed did not show in the chat line";
  EXPECT_TRUE(CaretIn(caret, k.chat)) << "the chat line";
  ASSERT_EQ(k.seen.chatLineCount, 1) << "the chat line did not type か through the input method";
  EXPECT_TRUE(zActs) << "Z in the game window did not reach the game";
  EXPECT_TRUE(k.ended) << "Esc in the game window did not end the game";
}

// The longest run of text-black pixels in rows of `width` pixels (0xRRGGBB) from `fromRow`
// to before `toRow`: its length, first column and row (the topmost of the longest).
struct BlackRun {
  int Length = 0, X = 0, Y = 0;
};
BlackRun LongestBlackRun(const std::vector<uint32_t>& pixels, int width, int fromRow, int toRow) {
  auto black = [](uint32_t p) { return (p >> 16 & 0xFF) < 64 && (p >> 8 & 0xFF) < 64 && (p & 0xFF) < 64; };
  BlackRun longest;
  for (int y = fromRow; y < toRow && static_cast<size_t>((y + 1) * width) <= pixels.size(); ++y)
    for (int x = 0, run = 0; x < width; ++x) {
      run = black(pixels[static_cast<size_t>(y * width + x)]) ? run + 1 : 0;
      if (run > longest.Length) longest = {run, x - run + 1, y};
    }
  return longest;
}
// The clause being converted as the chat line shows it (its pixels, `line` of the
// window): drawn inverted, the longest run of black above the composition's underline
// (the longest of all). Within the line; length 0: none.
BlackRun ClauseShown(const std::vector<uint32_t>& pixels, const Rect& line) {
  const BlackRun underline = LongestBlackRun(pixels, line.W, 0, line.H);
  return LongestBlackRun(pixels, line.W, 0, underline.Y);
}

// With the input method in kana input, a sentence wider than the chat line converted a
// clause at a time: as the player moves to its last clause, that clause shows whole in
// the line, drawn inverted apart from the rest, and the candidates go beside it; Enter
// types the sentence as converted.
void KanaClauseCase() {
  KanaChat k;
  constexpr int kPadX = 3;  // the text's distance from the line's left and right edges
  BlackRun first, last;
  textin::TPlacedCaret caret;
  // As anthy converts it: 私は|日本語の|勉強を|しています.
  HostAndChatInKana(k, "ホスト: 私は日本語の勉強をしています", [&](Player& p, Desk& d) {
    p.Type("watashihanihongonobenkyouwoshiteimasu");
    // Space converts it, the first clause (two characters, 私は) being converted; Right
    // three times goes to the last (five, しています).
    p.Key(XK_space);
    auto clause = [&] { return ClauseShown(d.Pixels(k.log, k.chat), k.chat); };
    Until([&] { return (first = clause()).Length >= 2 * 8; }, kInputMethodWaitMs);
    for (int i = 0; i < 3; ++i) p.Key(XK_Right);
    Until([&] { return std::abs(2 * (last = clause()).Length - 5 * first.Length) <= 2 * 3; }, kInputMethodWaitMs);
    caret = textin::PlacedCaret();
    SendAndBackToTheGame(p, k.seen, k.game);
  });
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_GE(first.Length, 2 * 8) << "no clause shown apart as the sentence was converted";
  EXPECT_NEAR(first.X, kPadX, 2) << "the first clause is not at the line's start";
  EXPECT_NEAR(2 * last.Length, 5 * first.Length, 2 * 3)
      << "the last clause is not shown whole apart from the rest: " << last.Length << " pixels wide at " << last.X;
  EXPECT_NEAR(last.X + last.Length, k.chat.W - kPadX, 2) << "the last clause does not end at the line's right edge";
  EXPECT_TRUE(CaretIn(caret, k.chat)) << "the chat line";
  EXPECT_NEAR(caret.X, k.chat.X + last.X, 2) << "the candidates do not go beside the clause being converted";
  EXPECT_EQ(k.seen.chatLineCount, 1) << "Enter did not type the sentence as converted";
  EXPECT_TRUE(k.ended) << "Esc in the game window did not end the game";
}

// The set-up dialog with the input method in kana input: what is being composed in the
// name field, which has the keyboard as the dialog appears, shows before it is typed,
// with the input method's caret in the field; Esc first ends the composition and
// leaves the dialog up, as a desktop's field does, and the next Esc closes it.
void SetupKanaCase() {
  InputMethod im;
  std::string why;
  ASSERT_TRUE(im.Start(why)) << "the input method did not start on the test desktop: " << why;
  GameWindowOnDesktop game;
  ASSERT_TRUE(game.Display()) << game.Error();
  game.Run(1000);
  constexpr const char* kTitle = "ネット対戦準備ウィンドウ";
  const Rect name{18, 24, 264, 16};  // the name field on the 300-wide dialog
  bool found = false, composingShown = false, endedByEsc = false, upAfterEsc = false, closedByEsc = false;
  textin::TPlacedCaret caret;
  std::thread player([&] {
    Player p;
    const Window dialog = p.Find(kTitle);
    // Drawn (until then the game window shows through), with text input on.
    found = dialog != 0 && Until([&] { return p.Unlike(dialog, GameWindowOnDesktop::kRed) > 0; }) &&
            Until([] { return textin::On(); });
    if (!found) return;
    const std::vector<uint32_t> idle = p.SettledPixels(dialog);
    p.Key(XK_j, XK_Control_L);
    p.Type("ka");
    composingShown = Until([&] { return p.Pixels(dialog) != idle; }, kInputMethodWaitMs);
    caret = textin::PlacedCaret();
    p.Key(XK_Escape);
    endedByEsc = Until([&] { return p.Pixels(dialog) == idle; }, kInputMethodWaitMs);
    upAfterEsc = p.Shown(kTitle) != 0;
    p.Key(XK_Escape);
    closedByEsc = Until([&] { return p.Shown(kTitle) == 0; });
    if (!closedByEsc) p.Close(dialog);
  });
  RunNetSetupDialog();
  player.join();
  ASSERT_TRUE(found) << "the dialog did not come up with text input on";
  EXPECT_TRUE(composingShown) << "what was being composed did not show in the name field";
  EXPECT_TRUE(CaretIn(caret, name)) << "the name field";
  EXPECT_TRUE(endedByEsc) << "Esc did not end the composition";
  EXPECT_TRUE(upAfterEsc) << "Esc during a composition closed the dialog";
  EXPECT_TRUE(closedByEsc) << "Esc after the composition did not close the dialog";
}

// The set-up dialog with the input method in kana input, where a digit key types its
// full-width form and the period key "。": the port typed in the port prompt (Shift
// with OK) is the port the game opens its session on; as a watcher, the host's address
// typed in the connection path ("IPアドレス") and its port in the prompt are where the
// game joins.
void SetupDigitsKanaCase(bool join) {
  InputMethod im;
  std::string why;
  ASSERT_TRUE(im.Start(why)) << "the input method did not start on the test desktop: " << why;
  GameWindowOnDesktop game;
  ASSERT_TRUE(game.Display()) << game.Error();
  net::TDXPlay local, host;
  // The port typed: the other PC's, or (closed again) one that no session holds now.
  ASSERT_TRUE(host.Open("親", net::kAnyFreePort, "127.0.0.1"));
  const int port = host.BoundPort();
  if (!join) host.Close();
  DXPlay = &local;
  std::atomic<bool> dialogGone{false};
  std::thread hostRuns([&] {  // the other PC answers the join
    net::SessionEvent ev;
    while (join && !dialogGone) {
      while (host.Poll(ev)) {
      }
      clk::SleepMs(2);
    }
  });
  game.Run(1000);
  constexpr const char* kTitle = "ネット対戦準備ウィンドウ";
  bool found = false, promptUp = false;
  std::thread player([&] {
    Player p;
    Desk d;
    const Window dialog = p.Find(kTitle);
    found = dialog != 0 && Until([&] { return p.Unlike(dialog, GameWindowOnDesktop::kRed) > 0; }) &&
            Until([] { return textin::On(); });
    if (!found) return;
    clk::SleepMs(kSettleMs);
    p.Key(XK_j, XK_Control_L);  // kana input on, in the name field
    if (join) {
      // The role "観戦する" (its arrow keys), then the address in the connection path,
      // read as an address (the option buttons under it).
      p.Key(XK_Tab);
      Until([] { return !textin::On(); });
      p.Key(XK_Down);
      p.Key(XK_Down);
      p.Key(XK_Tab);
      Until([] { return textin::On(); });  // the path has the keyboard
      p.Type("127.0.0.1");
      p.Key(XK_Return);  // ends the composition: the address is typed
      clk::SleepMs(kSettleMs);
      p.Key(XK_Tab);
      Until([] { return !textin::On(); });
      p.Key(XK_Down);
    }
    const std::vector<uint32_t> form = p.SettledPixels(dialog);
    // OK (Enter) with Shift held until the prompt is up.
    promptUp = d.Hold(XK_Shift_L, [&] { return p.Pixels(dialog) != form; }, XK_Return);
    if (promptUp) {
      Until([] { return textin::On(); });  // the port field has the keyboard
      p.Key(XK_End);
      p.Key(XK_BackSpace);  // its "0"
      p.Type(std::to_string(port));
      p.Key(XK_Return);  // ends the composition
      p.Key(XK_Return);  // the prompt's OK
    }
    if (!Until([&] { return p.Shown(kTitle) == 0; }, kInputMethodWaitMs)) p.Close(dialog);
  });
  RunNetSetupDialog();
  player.join();
  dialogGone = true;
  hostRuns.join();
  const bool opened = local.Opened(), hosting = local.IsHost();
  const int listening = local.BoundPort();
  const size_t hostsPlayers = host.Players().size();
  local.Close();
  PollSessionEvents();
  DXPlay = nullptr;
  ASSERT_TRUE(found) << "the dialog did not come up with text input on";
  ASSERT_TRUE(promptUp) << "Shift with OK did not bring the port prompt up";
  if (!join) {
    ASSERT_TRUE(opened && hosting) << "the game did not open a session";
    EXPECT_EQ(listening, port) << "the game listens on another port than the one typed";
  } else {
    EXPECT_TRUE(opened && !hosting) << "the game did not join the host at the address and port typed";
    EXPECT_EQ(hostsPlayers, 2u) << "the host did not see the game join";
  }
}

// A key pressed in a key box (with `held` held, or with Caps Lock on), on a keyboard
// layout (setxkbmap's name): what the box shows, and the key number bound (-1: none).
struct TypedRow {
  const char* Layout;
  KeySym Key, Held;
  bool CapsLock;
  const char* Shown;
  int Bound;
};

// What the keys type on a US and a Japanese layout: the layout's character for the key
// with Shift, Caps Lock or neither, which binds when it is one of the box's characters.
constexpr TypedRow kTypedRows[] = {
    {"us", XK_1, XK_Shift_L, false, "!", -1},
    {"us", XK_semicolon, XK_Shift_L, false, ":", 0x92},
    {"us", XK_2, XK_Shift_L, false, "@", 0x29},
    {"us", XK_6, XK_Shift_L, false, "^", 0x0D},
    {"us", XK_a, 0, false, "A", 0x1E},
    {"us", XK_a, XK_Shift_L, false, "A", -1},
    {"us", XK_a, 0, true, "A", -1},
    {"us", XK_space, 0, false, " ", -1},
    {"jp", XK_colon, 0, false, ":", 0x92},
    {"jp", XK_at, 0, false, "@", 0x29},
    {"jp", XK_2, XK_Shift_L, false, "\"", -1},
};

// The launcher on its key page, the input method at hand in kana input: a key box takes
// keys, not text, so the input method stays off there (Ctrl+J, which turns kana input
// on where it has the keys, is a key like any other). p binds P and shows another
// picture, k, a and Enter bind A and show it, never か; each key of kTypedRows shows
// and binds what its layout types; the first pad edit shows what the Japanese layout's
// ':' key types and binds no key; and Alt+S there after a k (which would start a
// composition) starts the game, typing nothing.
void LauncherKanaCase() {
  InputMethod im;
  std::string why;
  ASSERT_TRUE(im.Start(why)) << "the input method did not start on the test desktop: " << why;
  // The video runs from the program's start on, as the game's entry has it (and the
  // GL driver stays loaded once the launcher has gone).
  std::string noVideo;
  ASSERT_TRUE(video::Start(&noVideo)) << noVideo;
  TForm2 form(TLauncherDevices{nullptr, nullptr, KIRAMETH_BUILD_DIR});
  form.FormCreate();
  TempDir exe;  // where the start button saves the settings
  files::SetExeDir(exe.path());
  form.Page = launcher::kPageKeys;
  std::string error;
  std::unique_ptr<TLauncherWindow> window = TLauncherWindow::Open(form, &error);
  ASSERT_TRUE(window) << error;

  // What the launcher shows, published between its passes.
  std::atomic<int> focus{0}, up{0}, logo{0};
  std::atomic<bool> kanaShown{false}, started{false}, playerDone{false};
  std::atomic<bool> toPadEdit{false};
  std::mutex boxLock;
  std::string box, padBox;  // 1P's "上", and the pad page's "弱"
  std::vector<int32_t> bindings;  // both players' keys
  // What it showed and bound, each time either changed.
  using Seen = std::pair<std::string, int>;
  std::vector<Seen> boxSeen;
  auto publish = [&] {
    focus = form.Focus;
    up = KeyBindings[1].Keys[0];
    logo = form.LogoSerial;
    kanaShown = kanaShown || form.Edits[0] == "か";
    started = form.Result == TForm2::TResult::Started;
    std::lock_guard lock(boxLock);
    box = form.Edits[0];
    padBox = form.EditsP[0];
    bindings.assign(std::begin(KeyBindings[1].Keys), std::end(KeyBindings[1].Keys));
    bindings.insert(bindings.end(), std::begin(KeyBindings[2].Keys), std::end(KeyBindings[2].Keys));
    if (boxSeen.empty() || boxSeen.back() != Seen{box, up}) boxSeen.emplace_back(box, up);
  };
  auto boxShows = [&](const char* text) {
    std::lock_guard lock(boxLock);
    return box == text;
  };
  auto padShows = [&](const char* text) {
    std::lock_guard lock(boxLock);
    return padBox == text;
  };
  auto boundNow = [&] {
    std::lock_guard lock(boxLock);
    return bindings;
  };
  // What each row's key did between an up arrow before it and a down arrow after it
  // (which show "↑" and "↓" as they come up): empty when it did nothing.
  std::vector<std::vector<Seen>> rowsSeen;
  auto typeRow = [&](Player& p, const TypedRow& row) {
    const Seen reset{"↑", 0xC8}, after{"↓", 0xD0};
    p.Key(XK_Up);
    Until([&] { return boxShows(reset.first.c_str()) && up == reset.second; });
    size_t from = 0;
    {
      std::lock_guard lock(boxLock);
      from = boxSeen.size();
    }
    if (row.CapsLock) p.Key(XK_Caps_Lock);
    p.Key(row.Key, row.Held);
    if (row.CapsLock) p.Key(XK_Caps_Lock);
    p.Key(XK_Down);
    Until([&] { return boxShows(after.first.c_str()) && up == after.second; });
    std::lock_guard lock(boxLock);
    std::vector<Seen> seen(boxSeen.begin() + static_cast<std::ptrdiff_t>(from), boxSeen.end());
    if (!seen.empty() && seen.back() == after) seen.pop_back();
    rowsSeen.push_back(std::move(seen));
  };
  publish();
  bool found = false, offAtFirst = false, offInBox = false, pActs = false, aBinds = false, padColon = false,
       altSStarts = false;
  std::string shownAtStart;
  std::vector<int32_t> boundBeforePad, boundAtStart;
  std::thread player([&] {
    Player p;
    const Window launcherWindow = p.Find(launcher_text::kCaption);
    found = launcherWindow != 0;
    if (found) {
      clk::SleepMs(kSettleMs);
      offAtFirst = Until([] { return !textin::On(); });
      const Rect at = p.Where(launcherWindow);
      const int x0 = form.ClientWidth - launcher::kPanelWidth;
      p.Click(at.X + x0 + 84 + 37, at.Y + 72 + 10);  // 1P's key box "上"
      Until([&] { return focus == launcher::kFocusEdit1; });
      clk::SleepMs(kSettleMs);
      offInBox = !textin::On();
      p.Key(XK_j, XK_Control_L);
      const int logoBefore = logo;
      p.Key(XK_p);
      pActs = Until([&] { return up == 0x19 && logo != logoBefore && boxShows("P"); }, kInputMethodWaitMs);
      p.Type("ka");
      p.Key(XK_Return);
      aBinds = Until([&] { return up == 0x1E && boxShows("A"); }, kInputMethodWaitMs);
      std::string layout = "us";
      for (const TypedRow& row : kTypedRows) {
        // A connection of the player's own made after the layout changed reads its keys.
        if (row.Layout != layout) {
          layout = row.Layout;
          EXPECT_EQ(std::system(("setxkbmap " + layout).c_str()), 0) << "setxkbmap " << layout;
        }
        Player onLayout;
        typeRow(onLayout, row);
      }
      Player onJp;
      boundBeforePad = boundNow();
      toPadEdit = true;
      Until([&] { return focus == launcher::kFocusEditP1; });
      onJp.Key(XK_colon);
      padColon = Until([&] { return padShows(":"); });
      onJp.Key(XK_k);
      Until([&] { return padShows("K"); });
      onJp.Key(XK_s, XK_Alt_L);
      altSStarts = Until([&] { return started.load(); }, kInputMethodWaitMs);
      std::lock_guard lock(boxLock);
      shownAtStart = padBox;
      boundAtStart = bindings;
    }
    playerDone = true;
  });
  while (form.Result == TForm2::TResult::Open && !playerDone) {
    if (toPadEdit.exchange(false)) {  // as a pad listed first, clicked, and its "弱" clicked
      form.PadListClick(0);
      form.Page = launcher::kPagePad;
      form.SetFocus(launcher::kFocusEditP1);
    }
    window->Pass(clk::NowMs());
    publish();
    window->Wait(clk::NowMs());
  }
  player.join();
  ASSERT_TRUE(found) << "the launcher did not come up";
  EXPECT_TRUE(offAtFirst) << "text input is on with no key box focused";
  EXPECT_TRUE(offInBox) << "text input is on while a key box has the focus";
  EXPECT_TRUE(pActs) << "p in the key box did not bind P and show another picture";
  EXPECT_TRUE(aBinds) << "k, a, Enter in the key box did not leave A bound and shown";
  EXPECT_FALSE(kanaShown) << "the key box showed か";
  ASSERT_EQ(rowsSeen.size(), std::size(kTypedRows));
  for (size_t i = 0; i < rowsSeen.size(); ++i) {
    const TypedRow& row = kTypedRows[i];
    const std::vector<Seen> expected{{row.Shown, row.Bound >= 0 ? row.Bound : 0xC8}};
    std::string seen;
    for (const auto& [shown, bound] : rowsSeen[i]) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", bound);
      seen += " \"" + shown + "\" binding " + code;
    }
    EXPECT_EQ(rowsSeen[i], expected) << row.Layout << ": " << XKeysymToString(row.Key)
                                     << (row.Held ? std::string(" with ") + XKeysymToString(row.Held) : "")
                                     << (row.CapsLock ? " with Caps Lock" : "") << " gave"
                                     << (seen.empty() ? " nothing" : seen) << " (0xC8: the up arrow's, before it)";
  }
  EXPECT_TRUE(padColon) << "jp: colon in the pad edit did not show \":\"";
  EXPECT_TRUE(altSStarts) << "Alt+S did not start the game";
  EXPECT_EQ(shownAtStart, "K") << "Alt+S typed into the pad edit";
  EXPECT_EQ(boundAtStart, boundBeforePad) << "keys typed into the pad edit bound a key";
}


// Over a full-screen game: a click on the panel's chat line, then one on the game,
// gives the game every key after it: each of three Enters saves snap.bmp; a paused
// game's first Space after a line typed in the chat goes on.
void FullScreenChatCase() {
  GameSeen seen;
  std::vector<bool> saved;
  bool paused = false, resumed = false;
  const bool ended = HostAndPlay(0, seen, [&](Player& p) {
    if (!Until([&] { return seen.logShown.load(); })) return;
    const Window game = p.Find("Kirameth");
    if (!game) return;
    clk::SleepMs(kSettleMs);
    const Player::Rect g = p.Where(game);
    // The panel stands 8 pixels off the window's top-left corner.
    const gui::TRect chat = TNetWinLayout::Of(kNetWinW, kNetWinH).Edit1;
    auto toChat = [&] {
      p.Click(g.X + 8 + chat.X + chat.W / 2, g.Y + 8 + chat.Y + chat.H / 2);
      return Until([&] { return seen.chatTaken.load(); });
    };
    // The pointer leaves the panel, as a hand moves it, before it clicks the game.
    auto toGame = [&] {
      p.Point(g.X + g.W / 2, g.Y + g.H / 2);
      p.Click(g.X + g.W - 20, g.Y + g.H - 20);
    };
    const std::string snap = ExeDir + "snap.bmp";
    if (!toChat()) return;
    toGame();
    for (int i = 0; i < 3; ++i) {
      p.Key(XK_Return);
      saved.push_back(Until([&] { return files::Exists(snap); }, 3000));
      std::filesystem::remove(snap);
    }
    p.Key(XK_space);
    paused = Until([&] { return seen.paused == 1; });
    if (!paused || !toChat()) return;
    p.Type("ab");
    toGame();
    p.Key(XK_space);
    resumed = Until([&] { return seen.paused == 0; }, 3000);
    if (!resumed) p.Key(XK_space);
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(seen.started);
  ASSERT_EQ(saved.size(), 3u) << "the chat line did not take the keyboard on a click";
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_TRUE(saved[i]) << "Enter " << i + 1 << " saved no snap.bmp";
  EXPECT_TRUE(paused) << "Space did not pause";
  EXPECT_TRUE(resumed) << "the first Space after the chat did not go on";
  EXPECT_TRUE(ended) << "Esc did not end the game";
}

// ---------------------------------------------------------------------------
// The log window's habits across showings: F4, the game minimised and restored, the
// game moved, a size it is given.

// F4 hides the log window and shows it again; true once it stands on the desktop again.
bool HideAndShow(Player& p, GameSeen& seen) {
  p.Key(XK_F4);
  if (!Until([&] { return !seen.logShown && p.Shown("ログウィンドウ") == 0; })) return false;
  p.Key(XK_F4);
  if (!Until([&] { return seen.logShown.load(); }) || p.Find("ログウィンドウ") == 0) return false;
  clk::SleepMs(kSettleMs);
  return true;
}

// At each showing, the first and each after F4, the log window is off the taskbar and
// the pager as the window manager states it, wants no attention (icewm gives a window
// that does a taskbar button all the same), and Alt+Tab leaves it out.
void OffTaskbarCase() {
  GameSeen seen;
  Window game = 0, log = 0;
  std::vector<std::string> listed;  // each showing that the window manager listed, and its state
  const bool ended = HostAndPlay(2, seen, [&](Player& p) {
    Desk d;
    if (!GameAndLog(p, game, log)) return;
    auto look = [&](const std::string& when) {
      const bool off = Until([&] {
        return d.HasAtom(log, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR") &&
               d.HasAtom(log, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_PAGER") &&
               !d.HasAtom(log, "_NET_WM_STATE", "_NET_WM_STATE_DEMANDS_ATTENTION");
      });
      if (!off) listed.push_back(when + ": " + d.AtomNames(log, "_NET_WM_STATE"));
      // Alt+Tab from the game window does not go to it (icewm's Alt+Tab goes to every
      // window that takes the keyboard, on the taskbar or not).
      if (ChildManager() == Manager::Icewm) return;
      p.Key(XK_Tab, XK_Alt_L);
      clk::SleepMs(kSettleMs);
      if (p.Active() == log) {
        listed.push_back(when + ": Alt+Tab went to it");
        const auto [gx, gy] = UncoveredPoint(d.Outer(game, p.Where(game)), d.Outer(log, p.Where(log)));
        p.Click(gx, gy);
      }
    };
    look("as it opened");
    for (const char* when : {"shown again with F4", "shown a third time with F4"}) {
      if (!HideAndShow(p, seen)) return;
      log = p.Shown("ログウィンドウ");
      look(when);
    }
    const auto [gx, gy] = UncoveredPoint(d.Outer(game, p.Where(game)), d.Outer(log, p.Where(log)));
    p.Click(gx, gy);
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(seen.started);
  ASSERT_NE(log, 0u) << "the log window did not open";
  for (const std::string& l : listed) ADD_FAILURE() << "on the taskbar or the pager, " << l;
  EXPECT_TRUE(ended) << "Esc in the game window did not end the game";
}

// The log's lines within its frame, clear of its scroll bar (window pixels).
Rect LogLines(Player& p, Window log) {
  const Rect inside = p.Where(log);
  const gui::TRect l = TNetWinLayout::Of(inside.W, inside.H).List1;
  constexpr int kMargin = 4, kScrollBar = 24;
  return Rect{l.X + kMargin, l.Y + kMargin, l.W - 2 * kMargin - kScrollBar, l.H - 2 * kMargin};
}

// The log window's pixels within `r` once they stand still.
std::vector<uint32_t> SettledPixels(Desk& d, Window w, const Rect& r) {
  std::vector<uint32_t> last = d.Pixels(w, r);
  Until([&] {
    clk::SleepMs(150);
    std::vector<uint32_t> now = d.Pixels(w, r);
    const bool same = now == last;
    last = std::move(now);
    return same;
  });
  return last;
}

// A click on the log window's chat line once the window stands still; whether the chat
// line took the keyboard.
bool ClickChatLine(Player& p, Desk& d, GameSeen& seen, Window game, Window log) {
  Stands(p, d, game, log);
  const ChatLine line = ChatLineOf(p, log);
  p.Click(line.X(), line.Y());
  return Until([&] { return seen.chatTaken.load(); });
}

// With more lines than it shows and the log at its newest: the game minimised (its
// log window goes with it) and restored, the log still shows its newest lines, and a
// new chat line scrolls it on.
void MinimisedCase() {
  constexpr int kLines = 20;
  GameSeen seen;
  Window game = 0, log = 0;
  bool filled = false, gone = false, back = false;
  std::vector<uint32_t> before, restored, later;
  const bool ended = HostAndPlay(2, seen, [&](Player& p) {
    Desk d;
    if (!GameAndLog(p, game, log)) return;
    if (!ClickChatLine(p, d, seen, game, log)) return;
    for (int i = 0; i < kLines; ++i) {
      p.Type("one");
      p.Key(XK_Return);
    }
    filled = Until([&] { return seen.chatLines == kLines; });
    if (!filled) return;
    before = SettledPixels(d, log, LogLines(p, log));

    d.Minimise(game);
    gone = Until([&] { return p.Shown("Kirameth") == 0 && p.Shown("ログウィンドウ") == 0; });
    clk::SleepMs(kSettleMs);
    p.Activate(game);  // as the game's taskbar button does
    back = Until([&] { return p.Shown("Kirameth") != 0 && p.Shown("ログウィンドウ") != 0; });
    if (!back) return;
    clk::SleepMs(kSettleMs);
    restored = SettledPixels(d, log, LogLines(p, log));

    if (!ClickChatLine(p, d, seen, game, log)) return;
    p.Type("two");
    p.Key(XK_Return);
    Until([&] { return seen.chatLines == kLines + 1; });
    later = SettledPixels(d, log, LogLines(p, log));

    const auto [gx, gy] = UncoveredPoint(d.Outer(game, p.Where(game)), d.Outer(log, p.Where(log)));
    p.Click(gx, gy);
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(seen.started);
  ASSERT_NE(log, 0u) << "the log window did not open";
  ASSERT_TRUE(filled) << "the chat lines did not come";
  ASSERT_TRUE(gone) << "the game and its log window were not minimised";
  ASSERT_TRUE(back) << "the game and its log window did not come back";
  EXPECT_TRUE(restored == before) << "restored, the log shows other lines than its newest";
  EXPECT_TRUE(later != restored) << "a new chat line did not scroll the log on";
  EXPECT_TRUE(ended) << "Esc in the game window did not end the game";
}

// The log window narrowed to the room beside the game comes back at its own size once
// the game leaves it room, at every showing after.
void WidensAgainCase() {
  constexpr int kNarrowX = 330, kWideX = 100, kRounds = 4, kWidePairs = 4;
  GameSeen seen;
  Window game = 0, log = 0;
  Standing narrowed;
  bool moved = false;
  std::vector<std::string> wrong;  // the showings at another width, and where
  const bool ended = HostAndPlay(2, seen, [&](Player& p) {
    Desk d;
    if (!GameAndLog(p, game, log)) return;
    // Moves the game window's frame to x, as the player drags it.
    auto moveGame = [&](int x) {
      const Rect outer = d.Outer(game, p.Where(game));
      p.Move(game, x, outer.Y);
      return Until([&] { return d.Outer(game, p.Where(game)).X == x; });
    };
    // The report of a size the game asked for may come after it asked again (as it
    // does once the frame is known): the narrowing is where that happens, and a busy
    // desktop makes it likelier, so the game goes there and back a few times.
    for (int round = 1; round <= kRounds; ++round) {
      if (!moveGame(kNarrowX) || !HideAndShow(p, seen)) return;
      log = p.Shown("ログウィンドウ");
      narrowed = Stands(p, d, game, log);
      if (!moveGame(kWideX)) return;
      moved = true;
      for (int i = 1; i <= kWidePairs; ++i) {
        if (!HideAndShow(p, seen)) return;
        log = p.Shown("ログウィンドウ");
        const Standing s = Stands(p, d, game, log);
        if (p.Where(log).W != kNetWinW)
          wrong.push_back("round " + std::to_string(round) + ", showing " + std::to_string(i) + ": " + s.Say());
      }
    }
    const auto [gx, gy] = UncoveredPoint(d.Outer(game, p.Where(game)), d.Outer(log, p.Where(log)));
    p.Click(gx, gy);
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(seen.started);
  ASSERT_NE(log, 0u) << "the log window did not open";
  const int room = narrowed.area.X + narrowed.area.W - (narrowed.game.X + narrowed.game.W);
  ASSERT_LT(room, kNetWinW) << "no narrowing: " << narrowed.Say();
  EXPECT_EQ(narrowed.log.W, room) << "not narrowed to the room beside the game: " << narrowed.Say();
  ASSERT_TRUE(moved) << "the game window did not move";
  for (const std::string& w : wrong) ADD_FAILURE() << "not " << kNetWinW << " wide again, " << w;
  EXPECT_TRUE(ended) << "Esc in the game window did not end the game";
}

// A program asks for the log window to be smaller than its least size (a window
// manager may grant it): it comes back to its least size, and the chat line takes a
// click where its layout puts it.
void UnderLeastSizeCase() {
  GameSeen seen;
  Window game = 0, log = 0;
  Rect settled{};
  bool chatTakes = false;
  const bool ended = HostAndPlay(2, seen, [&](Player& p) {
    Desk d;
    if (!GameAndLog(p, game, log)) return;
    d.Resize(log, 200, 100);
    Until([&] { return p.Where(log).W < kNetWinMinW; }, 2000);  // granted, or not
    Until([&] { return p.Where(log).W >= kNetWinMinW && p.Where(log).H >= kNetWinMinH; });
    clk::SleepMs(kSettleMs);
    settled = p.Where(log);
    const ChatLine line = ChatLineOf(p, log);
    p.Click(line.X(), line.Y());
    chatTakes = Until([&] { return seen.chatTaken.load(); });
    const auto [gx, gy] = UncoveredPoint(d.Outer(game, p.Where(game)), d.Outer(log, p.Where(log)));
    p.Click(gx, gy);
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(seen.started);
  ASSERT_NE(log, 0u) << "the log window did not open";
  EXPECT_GE(settled.W, kNetWinMinW) << "left at " << Show(settled);
  EXPECT_GE(settled.H, kNetWinMinH) << "left at " << Show(settled);
  EXPECT_TRUE(chatTakes) << "at " << Show(settled) << ", a click on the chat line did not give it the keyboard";
  EXPECT_TRUE(ended) << "Esc in the game window did not end the game";
}

// The keyboard moved by the desktop, not by a click: the game window taken to another
// workspace and the desktop gone there, back again, another program's window over the
// game closed, and the game minimised and restored. After each the game window has the
// keyboard (its log window takes it only for a click) and Enter saves snap.bmp.
void DesktopMovesCase() {
  GameSeen seen;
  Window game = 0, log = 0;
  std::vector<std::string> lost;  // each move after which the game's Enter did nothing
  const bool ended = HostAndPlay(2, seen, [&](Player& p) {
    Desk d;
    if (!GameAndLog(p, game, log)) return;
    const std::string snap = ExeDir + "snap.bmp";
    const std::vector<std::pair<const char*, std::function<bool()>>> moves = {
        {"to workspace 2", [&] {
           p.ToWorkspace(game, 1);
           return Until([&] { return p.Shown("Kirameth") != 0; });
         }},
        {"back to workspace 1", [&] {
           p.ToWorkspace(game, 0);
           return Until([&] { return p.Shown("Kirameth") != 0; });
         }},
        {"another window closed", [&] {
           const Window other = p.OpenOther("another program");
           const bool came = Until([&] { return p.Active() == other; });
           p.CloseOther(other);
           return came && Until([&] { return p.Active() != other; });
         }},
        {"minimised and restored", [&] {
           d.Minimise(game);
           if (!Until([&] { return p.Shown("Kirameth") == 0; })) return false;
           clk::SleepMs(kSettleMs);
           p.Activate(game);  // as the game's taskbar button does
           return Until([&] { return p.Shown("Kirameth") != 0; });
         }},
    };
    for (const auto& [what, move] : moves) {
      if (!move()) {
        lost.push_back(std::string(what) + ": the desktop did not do it");
        return;
      }
      clk::SleepMs(2 * kSettleMs);  // the window manager's focus settles
      p.Key(XK_Return);
      if (!Until([&] { return files::Exists(snap); }, 3000)) {
        const Window active = p.Active();
        lost.push_back(std::string(what) + ": no snap.bmp (" +
                       (active == log    ? "the log window has the keyboard"
                        : active == game ? "the game window is active"
                        : active == 0    ? "no window has the keyboard"
                                         : "another window has the keyboard") +
                       ")");
      }
      std::filesystem::remove(snap);
    }
    const auto [gx, gy] = UncoveredPoint(d.Outer(game, p.Where(game)), d.Outer(log, p.Where(log)));
    p.Click(gx, gy);
    p.Key(XK_Escape);
  });
  ASSERT_TRUE(seen.started);
  ASSERT_NE(log, 0u) << "the log window did not open";
  for (const std::string& l : lost) ADD_FAILURE() << l;
  EXPECT_TRUE(ended) << "Esc in the game window did not end the game";
}

const std::vector<std::pair<std::string, std::function<void()>>>& Cases() {
  static const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"log-beside", [] { LogBesideCase(true); }},
      {"log-no-room", [] { LogBesideCase(false); }},
      {"text-fields", TextFieldsCase},
      {"launcher-kana", LauncherKanaCase},
      {"kana", KanaCase},
      {"kana-clause", KanaClauseCase},
      {"setup-kana", SetupKanaCase},
      {"setup-port-kana", [] { SetupDigitsKanaCase(false); }},
      {"setup-address-kana", [] { SetupDigitsKanaCase(true); }},
      {"off-taskbar", OffTaskbarCase},
      {"minimised", MinimisedCase},
      {"widens-again", WidensAgainCase},
      {"under-least-size", UnderLeastSizeCase},
      {"desktop-moves", DesktopMovesCase},
      {"full-screen-chat", FullScreenChatCase},
  };
  return cases;
}

TEST(LogWindowDesktop, Child) { RunChildCase("LogWindowDesktop", Cases()); }

// ---------------------------------------------------------------------------
// In the test: each case in a child on a desktop of its own.

void RunOnDesktop(const std::string& name, Manager manager, int w = 1280, int h = 1024) {
  RunCaseOnDesktop("LogWindowDesktop.Child", name, manager, w, h);
}

class UnderEachManager : public ::testing::TestWithParam<Manager> {};

// On a 1280-wide desktop a windowed game leaves room on its right for the log window,
// narrowed.
TEST_P(UnderEachManager, TheLogWindowIsASizeableToolWindowBesideTheGameThatLeavesItTheKeyboard) {
  RunOnDesktop("log-beside", GetParam());
}
// A 1024 × 768 desktop leaves room on neither side.
TEST_P(UnderEachManager, WithNoRoomBesideTheGameTheLogWindowCoversTheLeastOfItAndStaysAbove) {
  RunOnDesktop("log-no-room", GetParam(), 1024, 768);
}

INSTANTIATE_TEST_SUITE_P(LogWindowDesktop, UnderEachManager,
                         ::testing::Values(Manager::Openbox, Manager::Xfwm4, Manager::Metacity, Manager::Icewm),
                         ManagerParamName);

// openbox and icewm drop a window's state as it is hidden; xfwm4 and metacity keep it.
class WhereTheStateGoes : public ::testing::TestWithParam<Manager> {};
TEST_P(WhereTheStateGoes, EveryShowingOfTheLogWindowStaysOffTheTaskbarAndThePager) {
  RunOnDesktop("off-taskbar", GetParam());
}
INSTANTIATE_TEST_SUITE_P(LogWindowDesktop, WhereTheStateGoes, ::testing::Values(Manager::Openbox, Manager::Icewm),
                         ManagerParamName);

TEST_P(UnderEachManager, TheLogKeepsItsNewestLineAfterTheGameIsMinimisedAndRestored) {
  RunOnDesktop("minimised", GetParam());
}
TEST(LogWindowDesktop, ALogWindowNarrowedBesideTheGameWidensAgainWhenTheGameLeavesItRoom) {
  RunOnDesktop("widens-again", Manager::Openbox);
}
// icewm grants a program's request for a size under the window's least.
TEST(LogWindowDesktop, GivenASizeUnderItsLeastTheLogWindowAsksForItsLeastAndItsChatLineTakesAClick) {
  RunOnDesktop("under-least-size", Manager::Icewm);
}

// metacity and icewm gave the log window the keyboard after a workspace switch.
class WhereTheDesktopMovesTheKeyboard : public ::testing::TestWithParam<Manager> {};
TEST_P(WhereTheDesktopMovesTheKeyboard, AfterAWorkspaceSwitchOrARestoreTheGameKeepsTheKeyboard) {
  RunOnDesktop("desktop-moves", GetParam());
}
INSTANTIATE_TEST_SUITE_P(LogWindowDesktop, WhereTheDesktopMovesTheKeyboard,
                         ::testing::Values(Manager::Metacity, Manager::Icewm), ManagerParamName);

// xfwm4 and metacity (and icewm) lost the first key after the chat line.
class AfterTheChat : public ::testing::TestWithParam<Manager> {};
TEST_P(AfterTheChat, OverAFullScreenGameEveryKeyAfterAClickOnTheGameReachesIt) {
  RunOnDesktop("full-screen-chat", GetParam());
}
INSTANTIATE_TEST_SUITE_P(LogWindowDesktop, AfterTheChat, ::testing::Values(Manager::Xfwm4, Manager::Metacity),
                         ManagerParamName);

TEST(LogWindowDesktop, TextInputIsOnOnlyWhileATextFieldOfTheSetupDialogHasTheKeyboard) {
  RunOnDesktop("text-fields", Manager::Openbox);
}
// With the input method in kana input, where it is installed.
void RunInKana(const std::string& name) {
  if (const std::string missing = InputMethod::Missing(); !missing.empty())
    GTEST_SKIP() << "no input method for the test desktop: " << missing;
  RunOnDesktop(name, Manager::Openbox);
}
TEST(LogWindowDesktop, WithTheInputMethodInKanaTheChatLineShowsWhatIsComposedAndTheGameWindowsKeysStillAct) {
  RunInKana("kana");
}
TEST(LogWindowDesktop, WithTheInputMethodInKanaTheChatLineKeepsTheClauseBeingConvertedInViewAndMarked) {
  RunInKana("kana-clause");
}
TEST(LogWindowDesktop, WithTheInputMethodInKanaTheNameFieldShowsWhatIsComposedAndEscEndsThatFirst) {
  RunInKana("setup-kana");
}
TEST(LogWindowDesktop, WithTheInputMethodInKanaThePortTypedInThePortPromptIsThePortTheGameOpensOn) {
  RunInKana("setup-port-kana");
}
TEST(LogWindowDesktop, WithTheInputMethodInKanaTheAddressAndPortTypedAreWhereTheGameJoins) {
  RunInKana("setup-address-kana");
}
TEST(LogWindowDesktop, WithTheInputMethodInKanaTheLaunchersKeyBoxesShowAndBindWhatTheLayoutTypesAndAltSStarts) {
  RunInKana("launcher-kana");
}

}  // namespace
