// A player at a desktop no one sees (fakes/virtual_desktop.h): its own connection to
// the X server, through which it reads what the window manager decided (which window
// is active, which stands above which, where each is) and types and clicks as the
// keyboard and the mouse do (XTest). And the runner of a desktop test: each case in a
// child process of its own (the test program run again with a filter for its child
// test), on a desktop of its own under the window manager asked for.
//
// Include it last: Xlib's names (None, Bool, Status...) are macros.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/game_process.h"
#include "fakes/temp_dir.h"
#include "fakes/virtual_desktop.h"
#include "platform/clock.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace desktop {

constexpr const char* kCaseVariable = "KIRAMETH_DESKTOP_CASE";
constexpr const char* kManagerVariable = "KIRAMETH_DESKTOP_MANAGER";
constexpr auto kChildTime = std::chrono::seconds(120);  // bounds a child that hangs
// The longest the player waits for the game (or the window manager) to answer. Every
// wait is for what must come; a busy machine (the whole test suite at once, with the
// sanitizers) has been seen to take past five seconds to redraw a window.
constexpr uint32_t kWaitMs = 15000;
constexpr uint32_t kSettleMs = 400;  // for the window manager to act on a click or a map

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
  // The window the X server sends the keys to, and the keyboard given to a window
  // straight, as the window manager gives it (with no request of its own to it).
  Window Focused() {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(x_, &w, &revert);
    return w;
  }
  void Focus(Window w) {
    XSetInputFocus(x_, w, RevertToPointerRoot, CurrentTime);
    XFlush(x_);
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
  // What a taskbar or a pager asks of the window manager for the window: to give it
  // the keyboard (_NET_ACTIVE_WINDOW), or to close it as its own close button does
  // (_NET_CLOSE_WINDOW: the manager sends the window the close request).
  void Activate(Window w) { AskManager(w, "_NET_ACTIVE_WINDOW", 2, CurrentTime); }
  void CloseByManager(Window w) { AskManager(w, "_NET_CLOSE_WINDOW", CurrentTime, 2); }
  // Ends the X connection of the program that made `w`, as the server does for a
  // program whose display goes away.
  void KillClientOf(Window w) {
    XKillClient(x_, w);
    XFlush(x_);
  }
  // What a pager does (as wmctrl -i -r w -t n; wmctrl -s n): moves the window to the
  // workspace `n` (from 0), and once it has left the screen, goes there. (Asked at
  // once after the move, metacity at times focuses no window there, whatever windows
  // it holds: no player switches within the same millisecond.)
  void ToWorkspace(Window w, long n) {
    AskManager(w, "_NET_WM_DESKTOP", n, 2);
    for (uint32_t start = clk::NowMs(); Viewable(w) && clk::NowMs() - start < kWaitMs;) clk::SleepMs(10);
    clk::SleepMs(kSettleMs / 4);
    AskManager(DefaultRootWindow(x_), "_NET_CURRENT_DESKTOP", n, CurrentTime);
  }
  // A window of another program, opened over the others (the window manager places it
  // and gives it the keyboard), and closed again.
  Window OpenOther(const std::string& title) {
    const Window w = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 200, 150, 0, 0, 0x808080);
    XChangeProperty(x_, w, XInternAtom(x_, "_NET_WM_NAME", False), XInternAtom(x_, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    XMapRaised(x_, w);
    XFlush(x_);
    return w;
  }
  void CloseOther(Window w) {
    XDestroyWindow(x_, w);
    XFlush(x_);
  }
  // The window's pixels as 0xRRGGBB, row by row (empty when it cannot be read).
  std::vector<uint32_t> Pixels(Window w) {
    const Rect r = Where(w);
    std::vector<uint32_t> out;
    XImage* image = XGetImage(x_, w, 0, 0, static_cast<unsigned>(r.W), static_cast<unsigned>(r.H), AllPlanes, ZPixmap);
    if (!image) return out;
    out.reserve(static_cast<size_t>(r.W) * r.H);
    for (int y = 0; y < r.H; ++y)
      for (int x = 0; x < r.W; ++x) out.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return out;
  }
  // The window's pixels once they stand still: the same at two looks in a row, a tenth
  // of a second apart (at most kWaitMs).
  std::vector<uint32_t> SettledPixels(Window w) {
    std::vector<uint32_t> last = Pixels(w);
    for (uint32_t start = clk::NowMs(); clk::NowMs() - start < kWaitMs;) {
      clk::SleepMs(100);
      std::vector<uint32_t> now = Pixels(w);
      if (now == last) break;
      last = std::move(now);
    }
    return last;
  }
  // Pixels of the window that are not as `before` (its Pixels then); all when its size
  // changed.
  int Changed(Window w, const std::vector<uint32_t>& before) {
    const std::vector<uint32_t> now = Pixels(w);
    if (now.size() != before.size()) return static_cast<int>(std::max(now.size(), before.size()));
    int changed = 0;
    for (size_t i = 0; i < now.size(); ++i) changed += now[i] != before[i];
    return changed;
  }
  // A window of the player's own, green, over the rectangle and then taken away, as a
  // window dragged across it: what it uncovers is the windows' own to draw again.
  void PassOver(const Rect& r) {
    XSetWindowAttributes a{};
    a.override_redirect = True;  // the manager neither places nor focuses it
    a.background_pixel = 0x00FF00;
    const Window over = XCreateWindow(x_, DefaultRootWindow(x_), r.X, r.Y, static_cast<unsigned>(r.W),
                                      static_cast<unsigned>(r.H), 0, CopyFromParent, InputOutput, CopyFromParent,
                                      CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(x_, over);
    XSync(x_, False);
    clk::SleepMs(kSettleMs);
    XDestroyWindow(x_, over);
    XSync(x_, False);
  }
  // Pixels of the window, as 0xRRGGBB, whose colour is not `rgb` (-1: it cannot be read).
  int Unlike(Window w, uint32_t rgb) {
    const std::vector<uint32_t> pixels = Pixels(w);
    if (pixels.empty()) return -1;
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [rgb](uint32_t p) { return p != rgb; }));
  }

  // Input, as the keyboard and the mouse give it.
  void Point(int x, int y) {
    XTestFakeMotionEvent(x_, -1, x, y, 0);
    XFlush(x_);
    clk::SleepMs(kSettleMs);
  }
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
  void AskManager(Window w, const char* request, long first, long second) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(x_, request, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = first;
    e.xclient.data.l[1] = second;
    XSendEvent(x_, DefaultRootWindow(x_), False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    XFlush(x_);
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

// Waits up to kWaitMs for `done`, looking every `everyMs`; true when it came.
inline bool Until(const std::function<bool()>& done, uint32_t waitMs = kWaitMs, uint32_t everyMs = 10) {
  for (uint32_t start = clk::NowMs(); clk::NowMs() - start < waitMs; clk::SleepMs(everyMs))
    if (done()) return true;
  return done();
}

// ---------------------------------------------------------------------------
// The runner.

// In the child: the case it runs (null in the test program itself, whose child tests
// then skip), and the window manager its desktop runs.
inline const char* ChildCase() { return std::getenv(kCaseVariable); }
inline virtual_desktop::Manager ChildManager() {
  const char* name = std::getenv(kManagerVariable);
  for (auto m : {virtual_desktop::Manager::Openbox, virtual_desktop::Manager::Xfwm4,
                 virtual_desktop::Manager::Metacity, virtual_desktop::Manager::Icewm})
    if (name != nullptr && std::string(name) == virtual_desktop::ManagerName(m)) return m;
  return virtual_desktop::Manager::Openbox;
}

// The name of a case run under each of several window managers: the manager's
// (INSTANTIATE_TEST_SUITE_P's name generator).
inline std::string ManagerParamName(const ::testing::TestParamInfo<virtual_desktop::Manager>& info) {
  return virtual_desktop::ManagerName(info.param);
}

// The child test of a suite: runs the case the runner named from `cases` (pairs of a
// name and what runs it); skipped in the test program itself.
template <typename Cases>
void RunChildCase(const char* suite, const Cases& cases) {
  const char* name = ChildCase();
  if (name == nullptr) GTEST_SKIP() << "a case of the " << suite << " tests, run in a process of its own";
  for (const auto& [caseName, run] : cases)
    if (caseName == name) return run();
  FAIL() << "no case " << name;
}

// Runs the case `name` in a child process (this test program with the filter
// `childTest`, "Suite.Child") on a desktop of its own, w × h under `manager`; fails
// with the child's output when the child fails or hangs.
inline void RunCaseOnDesktop(const std::string& childTest, const std::string& name,
                             virtual_desktop::Manager manager = virtual_desktop::Manager::Openbox,
                             int w = 1280, int h = 1024) {
  virtual_desktop::Desktop desktop;
  ASSERT_TRUE(desktop.Start(w, h, manager)) << desktop.Reason();
  TempDir dir;  // for the child's output
  const std::vector<std::string> env = game_process::Environment(
      {"GTEST_*"}, {"DISPLAY=" + desktop.Display(), "SDL_VIDEODRIVER=x11", std::string(kCaseVariable) + "=" + name,
                    std::string(kManagerVariable) + "=" + virtual_desktop::ManagerName(manager)});
  const std::string out = dir.path() + "child.out";
  const pid_t pid = game_process::Start("/proc/self/exe", {"--gtest_filter=" + childTest}, env, out);
  ASSERT_GT(pid, 0);
  const game_process::TRun run = game_process::Await(pid, out, kChildTime);
  if (!run.Ended) ADD_FAILURE() << name << " under " << virtual_desktop::ManagerName(manager) << ": out of time";
  EXPECT_TRUE(game_process::Succeeded(run))
      << name << " under " << virtual_desktop::ManagerName(manager) << ":\n" << run.Output;
}

}  // namespace desktop
