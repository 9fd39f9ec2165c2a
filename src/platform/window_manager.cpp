#include "platform/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace wm {
namespace {

// The X11 connection and window of an SDL window; false on another window system.
bool X11Window(SDL_Window* window, Display*& display, Window& xwindow) {
  if (window == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display != nullptr && xwindow != 0;
}

// The X server's time now: that of a property change of `window`, seen through a
// connection of its own (the window's own connection is SDL's, whose events are SDL's
// to read). 0 when it cannot be had.
Time ServerTime(Window window) {
  Display* own = XOpenDisplay(nullptr);
  if (own == nullptr) return 0;
  XSelectInput(own, window, PropertyChangeMask);
  const Atom stamp = XInternAtom(own, "_KIRAMETH_TIME", False);
  XChangeProperty(own, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XFlush(own);
  Time time = 0;
  XEvent e;
  // The change comes back at once; a window gone meanwhile sends nothing, so the wait
  // is bounded by the server's answer to a round trip.
  XSync(own, False);
  while (XPending(own) > 0) {
    XNextEvent(own, &e);
    if (e.type == PropertyNotify && e.xproperty.atom == stamp) time = e.xproperty.time;
  }
  XCloseDisplay(own);
  return time;
}

}  // namespace

void MakeModalFor(void* dialog, void* owner) {
  auto* d = static_cast<SDL_Window*>(dialog);
  auto* o = static_cast<SDL_Window*>(owner);
  if (d == nullptr || o == nullptr || d == o) return;
  // WM_TRANSIENT_FOR: above its owner.
  SDL_SetWindowModalFor(d, o);
  // _NET_WM_STATE_MODAL: the owner's clicks bring the dialog the keyboard. A window
  // not shown yet states it in its own property; the window manager reads it as the
  // window appears.
  Display* display = nullptr;
  Window window = 0;
  if (!X11Window(d, display, window)) return;
  Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
  XChangeProperty(display, window, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(&modal), 1);
  // A dialog, not a normal window: metacity stacks a normal window beneath a
  // full-screen one, its owner included, and a dialog of it above.
  Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  Atom dialogType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialogType),
                  1);
  XFlush(display);
}

void ShowWithoutFocus(void* window) {
  auto* w = static_cast<SDL_Window*>(window);
  if (w == nullptr) return;
  Display* display = nullptr;
  Window xwindow = 0;
  if (X11Window(w, display, xwindow)) {
    // A user time of 0 as the window appears: the window manager gives it no focus.
    // SDL writes the time of the player's last key or click in it again meanwhile, so
    // each showing states it anew.
    long zero = 0;
    XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&zero), 1);
    XFlush(display);
  }
  SDL_ShowWindow(w);
  if (xwindow != 0) {
    // A window that appears without the keyboard is taken by some managers (icewm) to
    // want the player's attention, which gives it a taskbar button whatever its state
    // says: it asks for none, now that the manager has it.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xwindow;
    e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 0;  // remove
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_DEMANDS_ATTENTION", False));
    e.xclient.data.l[3] = 1;  // from an application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    XFlush(display);
  }
}

void TakeKeyboard(void* window) {
  auto* w = static_cast<SDL_Window*>(window);
  if (w == nullptr) return;
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(w, display, xwindow)) {
    SDL_RaiseWindow(w);
    return;
  }
  // _NET_ACTIVE_WINDOW as the application's request, stamped with the time it is made
  // and naming the window of ours that has the keyboard. (SDL's own raise stamps it
  // with the last time the player touched this very window: for a box that has just
  // appeared none, which metacity refuses.)
  Window active = 0;
  if (SDL_Window* focus = SDL_GetKeyboardFocus(); focus != nullptr && focus != w) {
    Display* d = nullptr;
    X11Window(focus, d, active);
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = xwindow;
  e.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // from an application
  e.xclient.data.l[1] = static_cast<long>(ServerTime(xwindow));
  e.xclient.data.l[2] = static_cast<long>(active);
  XRaiseWindow(display, xwindow);
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
  XFlush(display);
}

}  // namespace wm

namespace wm {

void MakeToolWindowOf(void* tool, void* owner) {
  Display* display = nullptr;
  Window window = 0, ownerWindow = 0;
  if (!X11Window(static_cast<SDL_Window*>(owner), display, ownerWindow) ||
      !X11Window(static_cast<SDL_Window*>(tool), display, window))
    return;
  XSetTransientForHint(display, window, ownerWindow);
  XFlush(display);
}

void StayOffTaskbar(void* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(static_cast<SDL_Window*>(window), display, xwindow)) return;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  std::vector<Atom> states;
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, rest = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, xwindow, state, 0, 64, False, XA_ATOM, &type, &format, &n, &rest, &data) ==
          Success &&
      data != nullptr) {
    if (format == 32)
      for (unsigned long i = 0; i < n; ++i) states.push_back(static_cast<Atom>(reinterpret_cast<long*>(data)[i]));
    XFree(data);
  }
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    const Atom atom = XInternAtom(display, name, False);
    if (std::find(states.begin(), states.end(), atom) == states.end()) states.push_back(atom);
  }
  std::vector<long> values(states.begin(), states.end());
  XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(values.data()),
                  static_cast<int>(values.size()));
  XFlush(display);
}

namespace {

bool ReadFrame(Display* display, Window window, TFrame& frame) {
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, rest = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &n, &rest, &data) == Success &&
      data != nullptr) {
    if (format == 32 && n == 4) {
      const long* v = reinterpret_cast<const long*>(data);
      frame = TFrame{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
      found = true;
    }
    XFree(data);
  }
  return found;
}

}  // namespace

bool FrameOf(void* window, TFrame& frame, uint32_t waitMs) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(static_cast<SDL_Window*>(window), display, xwindow)) return false;
  if (ReadFrame(display, xwindow, frame)) return true;
  // _NET_REQUEST_FRAME_EXTENTS: the window manager states the frame it would draw.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = xwindow;
  e.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  e.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(display);
  const uint32_t start = SDL_GetTicks();
  do {
    XSync(display, False);
    if (ReadFrame(display, xwindow, frame)) return true;
    SDL_Delay(2);
  } while (SDL_GetTicks() - start < waitMs);
  return false;
}

void LetManagerFocus(void* window, bool let) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(static_cast<SDL_Window*>(window), display, xwindow)) return;
  // ICCCM's input models: "passive" (the manager sets the focus) or "no input" (it never
  // does). WM_TAKE_FOCUS would make it "globally active", the manager offering the
  // keyboard for the program to take or leave: it goes for good.
  XWMHints* hints = XGetWMHints(display, xwindow);
  XWMHints fresh{};
  XWMHints& h = hints != nullptr ? *hints : fresh;
  h.flags |= InputHint;
  h.input = let ? True : False;
  XSetWMHints(display, xwindow, &h);
  if (hints != nullptr) XFree(hints);
  Atom* protocols = nullptr;
  int n = 0;
  if (XGetWMProtocols(display, xwindow, &protocols, &n) != 0) {
    const Atom takeFocus = XInternAtom(display, "WM_TAKE_FOCUS", False);
    std::vector<Atom> kept;
    for (int i = 0; i < n; ++i)
      if (protocols[i] != takeFocus) kept.push_back(protocols[i]);
    if (static_cast<int>(kept.size()) != n) XSetWMProtocols(display, xwindow, kept.data(), static_cast<int>(kept.size()));
    XFree(protocols);
  }
  XFlush(display);
}

void ClaimKeyboard(void* window) {
  // The manager may focus it again, and is asked to, as a program asks for a box it
  // has put up; the window goes back to its own habit once it loses the keyboard.
  LetManagerFocus(window, true);
  TakeKeyboard(window);
}

void KeepFixedSize(void* window, bool fixed) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(static_cast<SDL_Window*>(window), display, xwindow)) return;
  // Motif's hints, which the managers of today read beside the size hints (which say
  // min = max, yet leave some a maximise button): its functions and its decorations.
  enum : long { kFunctions = 1, kDecorations = 2 };
  enum : long { kFuncMove = 4, kFuncMinimise = 8, kFuncClose = 32 };
  enum : long { kDecorAll = 1, kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimise = 32 };
  long hints[5] = {kDecorations, 0, kDecorAll, 0, 0};  // as SDL states a framed window
  if (fixed) {
    hints[0] = kFunctions | kDecorations;
    hints[1] = kFuncMove | kFuncMinimise | kFuncClose;
    hints[2] = kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimise;
  }
  const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
  XFlush(display);
}

void PlaceFrame(void* window, int x, int y, int w, int h) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(static_cast<SDL_Window*>(window), display, xwindow) || w <= 0 || h <= 0) return;
  // The place as the program's own (USPosition) in its size hints, read as the window
  // appears, and the frame's corner by the default gravity (north-west).
  XSizeHints* hints = XAllocSizeHints();
  long supplied = 0;
  if (hints != nullptr) {
    if (!XGetWMNormalHints(display, xwindow, hints, &supplied)) hints->flags = 0;
    hints->flags |= USPosition | USSize;
    hints->flags &= ~PWinGravity;
    hints->x = x;
    hints->y = y;
    hints->width = w;
    hints->height = h;
    XSetWMNormalHints(display, xwindow, hints);
    XFree(hints);
  }
  XMoveResizeWindow(display, xwindow, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XFlush(display);
}

}  // namespace wm
